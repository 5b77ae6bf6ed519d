#include <gtest/gtest.h>

#include <string>

#include "extensions/particle3d/VXPUMaterialCache.h"
#include "extensions/particle3d/VXPUMaterialTranslator.h"
#include "tests/particle3d/ParticleScriptTestSupport.h"
#include "vexel/core/VXAutoreleasePool.h"

using namespace vexel;

namespace {

// A material with one pass holding the given lines, under a name no other test uses.
std::string passMaterial(const std::string& name, const std::string& lines)
{
    return "material " + name + "\n{\n technique\n {\n  pass\n  {\n" + lines + "\n  }\n }\n}\n";
}

PUMaterial* loadOne(const std::string& name, const std::string& lines)
{
    testing::internal::CaptureStdout();
    EXPECT_TRUE(PUMaterialCache::getInstance()->loadMaterials(vexel_test::writeScriptFile(passMaterial(name, lines), ".material")));
    testing::internal::GetCapturedStdout();
    return PUMaterialCache::getInstance()->getMaterial(name);
}

} // namespace

TEST(MaterialCache, PassPropertiesSetTheMaterial)
{
    struct Case {
        const char* lines;
        bool (*check)(const PUMaterial&);
    };
    const Case cases[] = {
        {"", [](const PUMaterial& m) {
             return m.lightingEnabled && m.depthTest && m.depthWrite && m.blendFunc == BlendFunc(1, 0) &&
                    m.textureFile.empty() && m.wrapMode == 0x812Fu && m.shininess == 0;
         }},
        {"lighting off", [](const PUMaterial& m) { return !m.lightingEnabled; }},
        {"lighting yes", [](const PUMaterial& m) { return m.lightingEnabled; }},
        {"depth_check true", [](const PUMaterial& m) { return m.depthTest; }},
        {"depth_check off\ndepth_write off", [](const PUMaterial& m) { return !m.depthTest && !m.depthWrite; }},
        {"ambient 1 0 0 0.5", [](const PUMaterial& m) { return m.ambientColor == Vec4(1, 0, 0, 0.5f); }},
        {"ambient 1 0 0", [](const PUMaterial& m) { return m.ambientColor == Vec4(1, 1, 1, 1); }},
        {"ambient 1 0 0 1 1", [](const PUMaterial& m) { return m.ambientColor == Vec4(1, 1, 1, 1); }},
        {"diffuse 0 1 0 1\nemissive 0 0 1 1",
         [](const PUMaterial& m) { return m.diffuseColor == Vec4(0, 1, 0, 1) && m.emissiveColor == Vec4(0, 0, 1, 1); }},
        {"specular 1 1 1 1 20", [](const PUMaterial& m) { return m.specularColor == Vec4(1, 1, 1, 1) && m.shininess == 20; }},
        {"specular 0.5", [](const PUMaterial& m) { return m.specularColor == Vec4(0.5f, 0, 0, 0) && m.shininess == 0; }},
        {"specular x 1 y 1 9 8", [](const PUMaterial& m) { return m.specularColor == Vec4(0, 1, 0, 1) && m.shininess == 9; }},
        {"scene_blend alpha_blend", [](const PUMaterial& m) { return m.blendFunc == BlendFunc(0x302, 0x303); }},
        {"scene_blend add", [](const PUMaterial& m) { return m.blendFunc == BlendFunc(1, 1); }},
        {"scene_blend colour_blend", [](const PUMaterial& m) { return m.blendFunc == BlendFunc(0x300, 0x301); }},
        {"scene_blend modulate", [](const PUMaterial& m) { return m.blendFunc == BlendFunc(0x306, 0); }},
        {"scene_blend add\nscene_blend replace", [](const PUMaterial& m) { return m.blendFunc == BlendFunc(1, 0); }},
        {"scene_blend src_colour one", [](const PUMaterial& m) { return m.blendFunc == BlendFunc(0x300, 1); }},
        {"scene_blend dest_colour src_colour", [](const PUMaterial& m) { return m.blendFunc == BlendFunc(0x306, 0x300); }},
        {"scene_blend one zero", [](const PUMaterial& m) { return m.blendFunc == BlendFunc(1, 0); }},
        {"scene_blend add one zero", [](const PUMaterial& m) { return m.blendFunc == BlendFunc(1, 1); }},
        {"texture_unit\n{\n texture flame.png other.png\n tex_address_mode repeat\n}",
         [](const PUMaterial& m) { return m.textureFile == "flame.png" && m.wrapMode == 0x2901u; }},
        {"texture_unit\n{\n texture fx/smoke.png\n tex_address_mode mirror\n}",
         [](const PUMaterial& m) { return m.textureFile == "fx/smoke.png" && m.wrapMode == 0x8370u; }},
        {"texture_unit\n{\n tex_address_mode repeat clamp\n}", [](const PUMaterial& m) { return m.wrapMode == 0x812Fu; }},
        // Texture names from a file stay inside the texture folder.
        {"texture_unit\n{\n texture ../../secret.png\n}", [](const PUMaterial& m) { return m.textureFile.empty(); }},
        {"texture_unit\n{\n texture /etc/passwd\n}", [](const PUMaterial& m) { return m.textureFile.empty(); }},
        {"texture_unit\n{\n texture a/../b.png\n}", [](const PUMaterial& m) { return m.textureFile.empty(); }},
        {"texture_unit\n{\n texture a..b.png\n}", [](const PUMaterial& m) { return m.textureFile == "a..b.png"; }},
    };
    int serial = 0;
    for (const Case& c : cases) {
        std::string name = "pass_case_" + std::to_string(++serial);
        PUMaterial* material = loadOne(name, c.lines);
        ASSERT_NE(material, nullptr) << c.lines;
        EXPECT_TRUE(c.check(*material)) << c.lines;
        EXPECT_EQ(material->name, name);
    }
}

TEST(MaterialCache, KeepsTheFirstMaterialOfAName)
{
    std::string first = vexel_test::writeScriptFile(
        passMaterial("dup_fire", "scene_blend add") + passMaterial("dup_fire", "scene_blend modulate"), ".material");
    std::string second = vexel_test::writeScriptFile(passMaterial("dup_fire", "scene_blend alpha_blend"), ".material");
    PUMaterialCache* cache = PUMaterialCache::getInstance();
    size_t before = cache->getMaterialCount();
    EXPECT_TRUE(cache->loadMaterials(first));
    EXPECT_TRUE(cache->loadMaterials(second));
    EXPECT_TRUE(cache->loadMaterials(first)) << "a compiled file loads again without adding";
    EXPECT_EQ(cache->getMaterialCount(), before + 1);
    PUMaterial* material = cache->getMaterial("dup_fire");
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(material->blendFunc, BlendFunc(1, 1));
    EXPECT_EQ(material->fileName, first);
    PoolManager::getInstance()->getCurrentPool()->clear();
    EXPECT_EQ(cache->getMaterial("dup_fire"), material);
}

TEST(MaterialCache, TechniquesAndPassesWriteIntoOneMaterial)
{
    std::string text =
        "material layered\n{\n technique\n {\n  pass\n  {\n   scene_blend add\n  }\n  pass\n  {\n   lighting off\n  }\n }\n"
        " technique\n {\n  pass\n  {\n   scene_blend modulate\n  }\n }\n stray_word\n lighting on\n}\n"
        "stray 1\n";
    EXPECT_TRUE(PUMaterialCache::getInstance()->loadMaterials(vexel_test::writeScriptFile(text, ".material")));
    PUMaterial* material = PUMaterialCache::getInstance()->getMaterial("layered");
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(material->blendFunc, BlendFunc(0x306, 0));
    EXPECT_FALSE(material->lightingEnabled);
    EXPECT_EQ(PUMaterialCache::getInstance()->getMaterial("stray"), nullptr);
}

TEST(MaterialCache, FolderWalkLoadsFilesEndingInMaterialInAnyCase)
{
    std::string folder = vexel_test::ownFolder("walk");
    vexel_test::writeFileContents(folder + "/Smoke.MATERIAL", passMaterial("walk_smoke", ""));
    vexel_test::writeFileContents(folder + "/deeper/fire.material", passMaterial("walk_fire", ""));
    vexel_test::writeFileContents(folder + "/smoke.material.bak", passMaterial("walk_backup", ""));
    vexel_test::writeFileContents(folder + "/notes.txt", passMaterial("walk_notes", ""));
    vexel_test::makeFolder(folder + "/folder.material");
    EXPECT_FALSE(PUMaterialCache::getInstance()->loadMaterialsFromFolder(folder));
    EXPECT_NE(PUMaterialCache::getInstance()->getMaterial("walk_smoke"), nullptr);
    EXPECT_NE(PUMaterialCache::getInstance()->getMaterial("walk_fire"), nullptr);
    EXPECT_EQ(PUMaterialCache::getInstance()->getMaterial("walk_backup"), nullptr);
    EXPECT_EQ(PUMaterialCache::getInstance()->getMaterial("walk_notes"), nullptr);
    EXPECT_FALSE(PUMaterialCache::getInstance()->loadMaterialsFromFolder(folder + "/none"));
}

TEST(MaterialCache, MissingOrEmptyScriptLoadsNothing)
{
    EXPECT_FALSE(PUMaterialCache::getInstance()->loadMaterials(vexel_test::ownFolder() + "/none.material"));
    EXPECT_FALSE(PUMaterialCache::getInstance()->loadMaterials(vexel_test::writeScriptFile("// empty\n", ".material")));
}
