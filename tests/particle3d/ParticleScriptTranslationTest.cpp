#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "extensions/particle3d/VXPUMaterialCache.h"
#include "extensions/particle3d/VXPUParticleSystem3D.h"
#include "extensions/particle3d/VXPUTranslateManager.h"
#include "tests/particle3d/ParticleScriptTestSupport.h"
#include "vexel/core/VXAutoreleasePool.h"
#include "vexel/platform/VXFileUtils.h"

using namespace vexel;

namespace {

class ParticleScriptTranslation : public ::testing::Test {
protected:
    void TearDown() override { PoolManager::getInstance()->getCurrentPool()->clear(); }

    PUParticleSystem3D* load(const std::string& text)
    {
        testing::internal::CaptureStdout();
        PUParticleSystem3D* system = PUParticleSystem3D::create(vexel_test::writeScriptFile(text));
        testing::internal::GetCapturedStdout();
        return system;
    }

    static std::vector<PUParticleSystem3D*> techniques(PUParticleSystem3D* system)
    {
        std::vector<PUParticleSystem3D*> found;
        for (Node* child : system->getChildren())
            if (auto* technique = dynamic_cast<PUParticleSystem3D*>(child)) found.push_back(technique);
        return found;
    }

    // The one technique of "system s { technique t { <lines> } }".
    PUParticleSystem3D* techniqueWith(const std::string& lines)
    {
        PUParticleSystem3D* system = load("system s\n{\n technique t\n {\n" + lines + "\n }\n}\n");
        if (!system) return nullptr;
        std::vector<PUParticleSystem3D*> found = techniques(system);
        return found.size() == 1 ? found.front() : nullptr;
    }
};

} // namespace

TEST_F(ParticleScriptTranslation, SystemGetsItsTechniquesInScriptOrder)
{
    PUParticleSystem3D* system =
        load("system fire\n{\n scale_velocity 2\n technique flames\n {\n }\n technique smoke\n {\n }\n}\n");
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->getName(), "fire");
    EXPECT_EQ(system->getParticleSystemScaleVelocity(), 2);
    std::vector<PUParticleSystem3D*> found = techniques(system);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0]->getName(), "flames");
    EXPECT_EQ(found[1]->getName(), "smoke");
}

TEST_F(ParticleScriptTranslation, SystemPropertiesApplyWhenTheirValuesFit)
{
    struct Case {
        const char* lines;
        Vec3 scale;
        bool keepLocal;
        float scaleVelocity;
    };
    const Case cases[] = {
        {"scale 2 2 2", Vec3(2, 2, 2), false, 1},
        {"scale 2 2", Vec3(1, 1, 1), false, 1},
        {"keep_local true\nscale_velocity 0.5", Vec3(1, 1, 1), true, 0.5f},
        {"keep_local true false\nscale_velocity fast\nunknown_word 3", Vec3(1, 1, 1), false, 1},
    };
    for (const Case& c : cases) {
        PUParticleSystem3D* system = load(std::string("system s\n{\n") + c.lines + "\n}\n");
        ASSERT_NE(system, nullptr) << c.lines;
        EXPECT_EQ(Vec3(system->getScaleX(), system->getScaleY(), system->getScaleZ()), c.scale) << c.lines;
        EXPECT_EQ(system->isKeepLocal(), c.keepLocal) << c.lines;
        EXPECT_EQ(system->getParticleSystemScaleVelocity(), c.scaleVelocity) << c.lines;
    }
}

TEST_F(ParticleScriptTranslation, TechniquePropertiesApplyWhenTheirValuesFit)
{
    struct Case {
        const char* lines;
        bool (*check)(const PUParticleSystem3D&);
    };
    const Case cases[] = {
        {"visual_particle_quota 1000", [](const PUParticleSystem3D& t) { return t.getParticleQuota() == 1000u; }},
        {"visual_particle_quota 10 20", [](const PUParticleSystem3D& t) { return t.getParticleQuota() == 500u; }},
        {"emitted_emitter_quota 7", [](const PUParticleSystem3D& t) { return t.getEmittedEmitterQuota() == 7u; }},
        {"emitted_technique_quota 3", [](const PUParticleSystem3D& t) { return t.getEmittedSystemQuota() == 3u; }},
        {"emitted_system_quota 3", [](const PUParticleSystem3D& t) { return t.getEmittedSystemQuota() == 10u; }},
        // Quotas past what a technique can hold are bounded, not allocated.
        {"visual_particle_quota 4000000000", [](const PUParticleSystem3D& t) { return t.getParticleQuota() == 32768u; }},
        {"emitted_emitter_quota 4000000000",
         [](const PUParticleSystem3D& t) { return t.getEmittedEmitterQuota() == 4096u; }},
        {"emitted_technique_quota 4000000000",
         [](const PUParticleSystem3D& t) { return t.getEmittedSystemQuota() == 32u; }},
        {"enabled false", [](const PUParticleSystem3D& t) { return !t.isEnabled(); }},
        {"keep_local true", [](const PUParticleSystem3D& t) { return t.isKeepLocal(); }},
        {"position 1 2 3", [](const PUParticleSystem3D& t) { return t.getPosition3D() == Vec3(1, 2, 3); }},
        {"position 1 2", [](const PUParticleSystem3D& t) { return t.getPosition3D() == Vec3(0, 0, 0); }},
        {"default_particle_width 2\ndefault_particle_height 3\ndefault_particle_depth 4",
         [](const PUParticleSystem3D& t) {
             return t.getDefaultWidth() == 2 && t.getDefaultHeight() == 3 && t.getDefaultDepth() == 4;
         }},
        {"max_velocity 6", [](const PUParticleSystem3D& t) { return t.isMaxVelocitySet() && t.getMaxVelocity() == 6; }},
        {"max_velocity", [](const PUParticleSystem3D& t) { return !t.isMaxVelocitySet(); }},
        {"material Fire", [](const PUParticleSystem3D& t) {
             return t.getMaterialName() == "Fire" && t.getBlendFunc() == BlendFunc(0x302, 0x303);
         }},
        {"lod_index 2\nuse_alias x\nspatial_hashtable_size 4\nno_such_keyword 5",
         [](const PUParticleSystem3D& t) { return t.getParticleQuota() == 500u; }},
    };
    for (const Case& c : cases) {
        PUParticleSystem3D* technique = techniqueWith(c.lines);
        ASSERT_NE(technique, nullptr) << c.lines;
        EXPECT_TRUE(c.check(*technique)) << c.lines;
    }
}

TEST_F(ParticleScriptTranslation, TechniqueTakesTheBlendFunctionOfItsMaterial)
{
    std::string folder = vexel_test::ownFolder("effect");
    vexel_test::writeFileContents(
        folder + "/materials/flame.material",
        "material translation_flame\n{\n technique\n {\n  pass\n  {\n   scene_blend add\n  }\n }\n}\n");
    std::string script = folder + "/scripts/flame.pu";
    vexel_test::writeFileContents(script, "system s\n{\n technique t\n {\n  material translation_flame\n }\n}\n");
    PUParticleSystem3D* system = PUParticleSystem3D::create(script);
    ASSERT_NE(system, nullptr);
    ASSERT_NE(PUMaterialCache::getInstance()->getMaterial("translation_flame"), nullptr)
        << "the materials folder beside the scripts folder was loaded";
    auto* technique = dynamic_cast<PUParticleSystem3D*>(system->getChildren().at(0));
    ASSERT_NE(technique, nullptr);
    EXPECT_EQ(technique->getBlendFunc(), BlendFunc(1, 1));

    // A material file named explicitly is loaded on every call.
    std::string other = folder + "/other.material";
    vexel_test::writeFileContents(other, "material translation_other\n{\n}\n");
    EXPECT_NE(PUParticleSystem3D::create(script, other), nullptr);
    EXPECT_NE(PUMaterialCache::getInstance()->getMaterial("translation_other"), nullptr);
}

TEST_F(ParticleScriptTranslation, ObjectsOutOfPlaceAreDropped)
{
    // A top-level technique is filled in as the system itself.
    PUParticleSystem3D* system = load("technique top\n{\n scale 3 3 3\n visual_particle_quota 9\n}\n");
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->getName(), "top");
    EXPECT_EQ(system->getScaleX(), 3);
    EXPECT_EQ(system->getParticleQuota(), 500u);
    EXPECT_TRUE(techniques(system).empty());

    // A technique inside a technique, a system without a name and a technique in a wrong object.
    system = load("system s\n{\n technique a\n {\n  technique nested\n  {\n  }\n }\n emitter_group g\n {\n  technique b\n  {\n  }\n }\n}\n"
                  "system\n{\n technique lost\n {\n }\n}\n");
    ASSERT_NE(system, nullptr);
    std::vector<PUParticleSystem3D*> found = techniques(system);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0]->getName(), "a");
    EXPECT_TRUE(techniques(found[0]).empty());
}

TEST_F(ParticleScriptTranslation, RoutesClassWordsByTheirParent)
{
    const vexel::PUAbstractNodeList* nodes = vexel_test::compileText(
        "system s\n{\n technique t\n {\n  renderer r\n  {\n  }\n }\n}\nalias a\n{\n technique u\n {\n }\n}\n"
        "material m\n{\n}\nrenderer loose\n{\n}\n");
    ASSERT_NE(nodes, nullptr);
    PUTranslateManager* manager = PUTranslateManager::getInstance();
    auto it = nodes->begin();
    auto* system = static_cast<PUObjectAbstractNode*>(*it++);
    auto* alias = static_cast<PUObjectAbstractNode*>(*it++);
    auto* material = *it++;
    auto* looseRenderer = *it++;
    EXPECT_TRUE(manager->translate(system)->isSystemTranslator());
    EXPECT_NE(manager->translate(system->children.front()), nullptr);
    EXPECT_NE(manager->translate(alias->children.front()), nullptr);
    EXPECT_EQ(manager->translate(alias), nullptr);
    EXPECT_NE(manager->translate(material), nullptr);
    EXPECT_EQ(manager->translate(looseRenderer), nullptr);
}
