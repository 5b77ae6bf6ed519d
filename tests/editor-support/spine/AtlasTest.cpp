#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/editor-support/spine/SpineFixture.h"
#include "tests/editor-support/spine/SpineGLFixture.h"
#include "tests/renderer/LogCapture.h"
#include "vexel/core/VXLimits.h"

using namespace spine_test;
using vexel_test::DirectorGLTest;

namespace {
// The fixture atlas with its two page images in the test's own folder.
std::string writeHeroAtlas()
{
    const std::string folder = vexel_test::ownFolder("atlas");
    writeText(folder + "/hero.atlas", readFixture("hero.atlas"));
    writePng(folder + "/hero.png", 64, 32, [](int x, int) { return x < 16 ? solid(255, 0, 0) : solid(0, 255, 0); });
    writePng(folder + "/cape.png", 16, 16, [](int, int) { return solid(0, 0, 255); });
    return folder;
}

const char* const pageLines = "page.png\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n";
const char* const regionLines = "  rotate: false\n  xy: 0, 0\n  size: 4, 4\n  orig: 4, 4\n  offset: 0, 0\n  index: -1\n";
} // namespace

TEST_F(DirectorGLTest, SpineAtlasReadsPagesAndRegions)
{
    const std::string folder = writeHeroAtlas();
    spAtlas* atlas = spAtlas_createFromFile((folder + "/hero.atlas").c_str(), nullptr);
    ASSERT_NE(atlas, nullptr);
    spAtlasPage* hero = atlas->pages;
    ASSERT_NE(hero, nullptr);
    spAtlasPage* cape = hero->next;
    ASSERT_NE(cape, nullptr);
    EXPECT_EQ(cape->next, nullptr);
    EXPECT_STREQ(hero->name, "hero.png");
    EXPECT_EQ(hero->width, 64);
    EXPECT_EQ(hero->height, 32);
    EXPECT_NE(hero->rendererObject, nullptr);
    EXPECT_EQ(hero->format, SP_ATLAS_RGBA8888);
    EXPECT_EQ(hero->minFilter, SP_ATLAS_LINEAR);
    EXPECT_EQ(hero->uWrap, SP_ATLAS_WRAP_NONE);
    EXPECT_EQ(hero->vWrap, SP_ATLAS_WRAP_NONE);
    // Without a size line the second line is the format and the size comes from the image.
    EXPECT_EQ(cape->width, 16);
    EXPECT_EQ(cape->format, SP_ATLAS_RGBA8888);
    EXPECT_EQ(cape->minFilter, SP_ATLAS_NEAREST);
    EXPECT_EQ(cape->magFilter, SP_ATLAS_MIPMAP_LINEAR_LINEAR);
    EXPECT_EQ(cape->uWrap, SP_ATLAS_REPEAT) << "xy: u repeats";
    EXPECT_EQ(cape->vWrap, SP_ATLAS_CLAMPTOEDGE) << "xy: v clamps, as with x";

    spAtlasRegion* head = spAtlas_findRegion(atlas, "head");
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->page, hero);
    EXPECT_FLOAT_EQ(head->u, 16 / 64.0f);
    EXPECT_FLOAT_EQ(head->u2, 32 / 64.0f);
    EXPECT_FLOAT_EQ(head->v2, 16 / 32.0f);
    EXPECT_EQ(head->splits, nullptr);
    spAtlasRegion* glow = spAtlas_findRegion(atlas, "glow");
    ASSERT_NE(glow, nullptr);
    EXPECT_EQ(glow->rotate, 1);
    EXPECT_FLOAT_EQ(glow->u2, (32 + 8) / 64.0f) << "rotated: the height runs along u";
    EXPECT_FLOAT_EQ(glow->v2, 16 / 32.0f);
    ASSERT_NE(glow->splits, nullptr);
    EXPECT_EQ(glow->splits[3], 4);
    EXPECT_EQ(glow->pads, nullptr) << "the line after the splits held the original size";
    EXPECT_EQ(glow->originalWidth, 18);
    EXPECT_EQ(glow->offsetY, 2);
    EXPECT_EQ(glow->index, 3);
    spAtlasRegion* capeRegion = spAtlas_findRegion(atlas, "cape");
    ASSERT_NE(capeRegion, nullptr);
    ASSERT_NE(capeRegion->pads, nullptr);
    EXPECT_EQ(capeRegion->pads[0], 1);
    EXPECT_EQ(capeRegion->originalHeight, 16);
    EXPECT_EQ(capeRegion->page, cape);
    EXPECT_EQ(spAtlas_findRegion(atlas, "Head"), nullptr);
    spAtlas_dispose(atlas);
}

TEST_F(DirectorGLTest, SpineAtlasTakesTheFirstOfTwoRegionsOfOneName)
{
    const std::string folder = vexel_test::ownFolder("atlas");
    writePng(folder + "/page.png", 8, 8, [](int, int) { return solid(255, 255, 255); });
    const std::string text = std::string(pageLines) + "twin\n" + regionLines + "twin\n" + regionLines;
    spAtlas* atlas = spAtlas_create(text.c_str(), static_cast<int>(text.size()), folder.c_str(), nullptr);
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(spAtlas_findRegion(atlas, "twin"), atlas->regions);
    EXPECT_NE(atlas->regions->next, nullptr);
    spAtlas_dispose(atlas);
}

TEST_F(DirectorGLTest, SpineAtlasRefusesBrokenTextsAndPagesOutsideTheGame)
{
    const std::string folder = vexel_test::ownFolder("atlas");
    writePng(folder + "/page.png", 8, 8, [](int, int) { return solid(255, 255, 255); });
    struct Case { const char* name; std::string text; };
    const std::string region = std::string("r\n") + regionLines;
    const Case cases[] = {
        {"page without its lines", "page.png\nformat: RGBA8888\n"},
        {"filter line without a colon", "page.png\nformat: RGBA8888\nfilter Linear\nrepeat: none\n"},
        {"missing page image", "missing.png\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n"},
        {"page name climbing out", "../../../../../../../../../../etc/page.png\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n"},
        {"absolute page name", "/etc/page.png\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n"},
        {"position of one value", std::string(pageLines) + "r\n  rotate: false\n  xy: 0\n  size: 4, 4\n  orig: 4, 4\n  offset: 0, 0\n  index: -1\n"},
        {"region cut short", std::string(pageLines) + "r\n  rotate: false\n  xy: 0, 0\n  size: 4, 4\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(spAtlas_create(c.text.c_str(), static_cast<int>(c.text.size()), folder.c_str(), nullptr), nullptr);
    }
    // The same region, whole, and a text cut mid-line by its length: the rest is not read.
    const std::string good = std::string(pageLines) + region;
    spAtlas* atlas = spAtlas_create(good.c_str(), static_cast<int>(good.size()), folder.c_str(), nullptr);
    EXPECT_NE(atlas, nullptr);
    spAtlas_dispose(atlas);
    EXPECT_EQ(spAtlas_create(good.c_str(), static_cast<int>(good.size()) - 12, folder.c_str(), nullptr), nullptr);
    EXPECT_EQ(spAtlas_createFromFile((folder + "/none.atlas").c_str(), nullptr), nullptr);
}

// Pages and regions past their limits refuse the atlas, with one line, before any page image is
// loaded; and a file past the byte limit is not read at all.
TEST_F(DirectorGLTest, SpineAtlasRefusesCountsPastTheirLimits)
{
    namespace limits = vexel::limits;
    const std::string folder = vexel_test::ownFolder("atlas");
    writePng(folder + "/page.png", 8, 8, [](int, int) { return solid(255, 255, 255); });
    std::string pages;
    for (int i = 0; i <= limits::kMaxAtlasPages; ++i) pages += "missing" + std::to_string(i) + ".png\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n\n";
    std::string regions = pageLines;
    for (int i = 0; i <= limits::kMaxAtlasRegions; ++i) regions += "r" + std::to_string(i) + "\n" + regionLines;
    const std::pair<std::string, std::string> cases[] = {
        {pages, "Spine atlas: pages " + std::to_string(limits::kMaxAtlasPages + 1) + " is over the limit of " +
                    std::to_string(limits::kMaxAtlasPages)},
        {regions, "Spine atlas: regions " + std::to_string(limits::kMaxAtlasRegions + 1) + " is over the limit of " +
                      std::to_string(limits::kMaxAtlasRegions)},
    };
    for (const auto& [text, line] : cases) {
        LogCapture logs;
        EXPECT_EQ(spAtlas_create(text.c_str(), static_cast<int>(text.size()), folder.c_str(), nullptr), nullptr);
        EXPECT_EQ(logs.lines(), std::vector<std::string>{line + "\n"}) << "no page image looked for";
    }
    // One region fewer loads.
    regions.resize(regions.rfind("r" + std::to_string(limits::kMaxAtlasRegions) + "\n"));
    spAtlas* atlas = spAtlas_create(regions.c_str(), static_cast<int>(regions.size()), folder.c_str(), nullptr);
    ASSERT_NE(atlas, nullptr);
    EXPECT_NE(spAtlas_findRegion(atlas, ("r" + std::to_string(limits::kMaxAtlasRegions - 1)).c_str()), nullptr);
    spAtlas_dispose(atlas);

    const std::string large = folder + "/large.atlas";
    writeText(large, pageLines);
    std::filesystem::resize_file(large, limits::kMaxSkeletonFileBytes + 1); // sparse: nothing to write
    LogCapture logs;
    EXPECT_EQ(spAtlas_createFromFile(large.c_str(), nullptr), nullptr);
    EXPECT_TRUE(logs.contains("large.atlas: bytes " + std::to_string(limits::kMaxSkeletonFileBytes + 1) + " is over the limit"));
}

TEST(SpineAttachmentLoader, BindsAttachmentsToTheirRegions)
{
    ManualAtlas atlas;
    spAtlasRegion* body = atlas.add("body", 8, 4, 16, 8, true);
    body->offsetX = 2;
    body->originalWidth = 20;
    spAtlasAttachmentLoader* loader = spAtlasAttachmentLoader_create(atlas.atlas);

    spAttachment* region = spAttachmentLoader_newAttachment(loader, nullptr, SP_ATTACHMENT_REGION, "torso", "body");
    ASSERT_NE(region, nullptr);
    auto* torso = static_cast<spRegionAttachment*>(region);
    EXPECT_STREQ(torso->name, "torso");
    EXPECT_EQ(torso->rendererObject, body);
    EXPECT_EQ(torso->regionOffsetX, 2);
    EXPECT_EQ(torso->regionOriginalWidth, 20);
    EXPECT_EQ(torso->regionWidth, 16);
    EXPECT_EQ(torso->uvs[SP_VERTEX_X1], body->u2) << "rotated: corner 1 takes (u2, v2)";
    spAttachment_dispose(region);

    spAttachment* mesh = spAttachmentLoader_newAttachment(loader, nullptr, SP_ATTACHMENT_SKINNED_MESH, "m", "body");
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(static_cast<spSkinnedMeshAttachment*>(mesh)->regionRotate, 1);
    EXPECT_EQ(static_cast<spSkinnedMeshAttachment*>(mesh)->regionV2, body->v2);
    spAttachment_dispose(mesh);

    spAttachment* box = spAttachmentLoader_newAttachment(loader, nullptr, SP_ATTACHMENT_BOUNDING_BOX, "box", "no region");
    ASSERT_NE(box, nullptr);
    spAttachment_dispose(box);

    EXPECT_EQ(spAttachmentLoader_newAttachment(loader, nullptr, SP_ATTACHMENT_MESH, "m", "legs"), nullptr);
    EXPECT_STREQ(loader->error1, "Region not found: ");
    EXPECT_STREQ(loader->error2, "legs");
    EXPECT_EQ(spAttachmentLoader_newAttachment(loader, nullptr, static_cast<spAttachmentType>(9), "x", "body"), nullptr);
    EXPECT_STREQ(loader->error1, "Unknown attachment type: ");
    EXPECT_STREQ(loader->error2, "9");
    spAttachmentLoader_dispose(loader);
}
