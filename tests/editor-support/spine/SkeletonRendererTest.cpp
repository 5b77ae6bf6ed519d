#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/editor-support/spine/SpineFixture.h"
#include "tests/editor-support/spine/SpineGLFixture.h"
#include "vexel/editor-support/spine/VXSkeletonAnimation.h"
#include "vexel/editor-support/spine/VXSkeletonRenderer.h"

using namespace spine_test;

namespace {
// Page "a.png" holds a red and a green 16 × 16 region, page "b.png" a white one.
const char* const stageAtlas = R"(
a.png
size: 32,16
format: RGBA8888
filter: Nearest,Nearest
repeat: none
red
  rotate: false
  xy: 0, 0
  size: 16, 16
  orig: 16, 16
  offset: 0, 0
  index: -1
green
  rotate: false
  xy: 16, 0
  size: 16, 16
  orig: 16, 16
  offset: 0, 0
  index: -1

b.png
size: 16,16
format: RGBA8888
filter: Nearest,Nearest
repeat: none
white
  rotate: false
  xy: 0, 0
  size: 16, 16
  orig: 16, 16
  offset: 0, 0
  index: -1
)";

// One slot: its own bone at (x, y) below the root, showing a 16 × 16 region.
struct SlotSpec {
    const char* region;
    float x, y;
    const char* blend;
    const char* color;
};

class SpineRendererTest : public vexel_test::DirectorGLTest {
protected:
    void SetUp() override
    {
        DirectorGLTest::SetUp();
        folder = vexel_test::ownFolder("stage");
        writeText(folder + "/stage.atlas", stageAtlas);
        writePng(folder + "/a.png", 32, 16, [](int x, int) { return x < 16 ? solid(255, 0, 0) : solid(0, 255, 0); });
        writePng(folder + "/b.png", 16, 16, [](int, int) { return solid(255, 255, 255); });
        director->setClearColor(vexel::Color4F(0, 0, 0, 1));
        scene = vexel::Scene::create();
        director->runWithScene(scene);
    }

    // A skeleton file of the slots, with an animation "move" that moves the first bone 32 to the
    // right over a second, "beat" with an event at 0.25, and "still".
    std::string writeSkeleton(const std::vector<SlotSpec>& slots, const std::string& extraSkin = "")
    {
        std::string bones = R"({ "name": "root" })", slotList, skin;
        for (size_t i = 0; i < slots.size(); ++i) {
            const std::string name = "s" + std::to_string(i);
            bones += R"(, { "name": ")" + name + R"(", "parent": "root", "x": )" + std::to_string(slots[i].x)
                + R"(, "y": )" + std::to_string(slots[i].y) + " }";
            slotList += std::string(i ? ", " : "") + R"({ "name": ")" + name + R"(", "bone": ")" + name
                + R"(", "attachment": ")" + slots[i].region + "\"" + (slots[i].blend ? std::string(R"(, "blend": ")") + slots[i].blend + "\"" : "")
                + (slots[i].color ? std::string(R"(, "color": ")") + slots[i].color + "\"" : "") + " }";
            skin += std::string(i ? ", " : "") + "\"" + name + R"(": { ")" + slots[i].region + R"(": { "width": 16, "height": 16 } })";
        }
        if (!extraSkin.empty()) skin += (skin.empty() ? "" : ", ") + extraSkin;
        const std::string json = R"({ "bones": [ )" + bones + R"( ], "slots": [ )" + slotList + R"( ], "skins": { "default": { )" + skin
            + R"( } }, "events": { "tick": { "int": 4, "float": 1.5, "string": "tock" } }, "animations": {
                "move": { "bones": { "s0": { "translate": [ { "time": 0, "x": 0 }, { "time": 1, "x": 32 } ] } } },
                "beat": { "events": [ { "time": 0.25, "name": "tick" } ], "bones": { "s0": { "rotate": [ { "time": 0.5, "angle": 0 } ] } } },
                "still": {} } })";
        const std::string path = folder + "/stage.json";
        writeText(path, json);
        return path;
    }

    template <typename Node>
    Node* show(const std::string& json)
    {
        Node* node = Node::createWithFile(json, folder + "/stage.atlas");
        if (!node) return nullptr;
        node->updateWorldTransform();
        scene->addChild(node);
        return node;
    }

    bool near(const Rgba& actual, const Rgba& expected, int tolerance = 3) const
    {
        for (int i = 0; i < 3; ++i)
            if (std::abs(actual[i] - expected[i]) > tolerance) return false;
        return true;
    }

    std::string folder;
    vexel::Scene* scene = nullptr;
};
} // namespace

TEST_F(SpineRendererTest, DrawsOneCallPerRunOfPageAndBlendMode)
{
    struct Case {
        const char* name;
        std::vector<SlotSpec> slots;
        uint64_t drawCalls;
        std::vector<Rgba> colours; // at each slot's centre
    };
    const Rgba red = solid(255, 0, 0), green = solid(0, 255, 0), white = solid(255, 255, 255);
    const Case cases[] = {
        {"one page", {{"red", 12, 12, nullptr, nullptr}, {"green", 36, 12, nullptr, nullptr}}, 1, {red, green}},
        {"two pages", {{"red", 12, 12, nullptr, nullptr}, {"white", 36, 12, nullptr, nullptr}}, 2, {red, white}},
        {"an additive slot between normal ones",
            {{"red", 12, 12, nullptr, nullptr}, {"green", 36, 12, "additive", nullptr}, {"red", 12, 40, nullptr, nullptr}}, 3,
            {red, green, red}},
        {"two additive slots in a row",
            {{"green", 12, 12, "additive", nullptr}, {"red", 36, 12, "additive", nullptr}, {"red", 12, 40, nullptr, nullptr}}, 2,
            {green, red, red}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scene->removeAllChildren();
        auto* node = show<spine::SkeletonRenderer>(writeSkeleton(c.slots));
        ASSERT_NE(node, nullptr);
        tick();
        EXPECT_EQ(nodeDrawCalls(), c.drawCalls);
        for (size_t i = 0; i < c.slots.size(); ++i) {
            Rgba at = pixel(static_cast<int>(c.slots[i].x), static_cast<int>(c.slots[i].y));
            EXPECT_TRUE(near(at, c.colours[i])) << "slot " << i << ": " << int(at[0]) << "," << int(at[1]) << "," << int(at[2]);
        }
        // Outside every slot the frame stays clear.
        EXPECT_TRUE(near(pixel(60, 60), solid(0, 0, 0)));
    }
}

TEST_F(SpineRendererTest, SlotAlphaScalesTheColourWhenPremultiplied)
{
    struct Case { bool premultiplied; int expected; };
    // White at alpha 0x80 over black, blended (1, 1 - source alpha).
    const Case cases[] = {{true, 128}, {false, 255}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.premultiplied);
        scene->removeAllChildren();
        auto* node = show<spine::SkeletonRenderer>(writeSkeleton({{"white", 24, 24, nullptr, "ffffff80"}}));
        ASSERT_NE(node, nullptr);
        node->setOpacityModifyRGB(c.premultiplied);
        tick();
        EXPECT_NEAR(pixel(24, 24)[0], c.expected, 2);
    }
}

TEST_F(SpineRendererTest, AnAnimationMovesTheSlotOnScreen)
{
    auto* node = show<spine::SkeletonAnimation>(writeSkeleton({{"red", 8, 24, nullptr, nullptr}}));
    ASSERT_NE(node, nullptr);
    ASSERT_NE(node->setAnimation(0, "move", false), nullptr);
    const auto drawnAt = [&](float x) {
        EXPECT_TRUE(near(pixel(static_cast<int>(x), 24), solid(255, 0, 0)));
        EXPECT_TRUE(near(pixel(static_cast<int>(x) - 12, 24), solid(0, 0, 0)));
    };
    for (float until : {0.25f, 0.5f, 0.75f}) {
        SCOPED_TRACE(until);
        while (node->getCurrent(0)->time < until) tick();
        // The pose drawn in this frame is the one applied at the entry's time.
        float x = node->getSkeleton()->bones[1]->worldX;
        EXPECT_NEAR(x, 8 + 32 * node->getCurrent(0)->time, 1e-3);
        drawnAt(x);
    }
    tick(30);
    EXPECT_EQ(node->getCurrent(0), nullptr) << "a finished entry without a follower leaves its track";
    EXPECT_NEAR(node->getSkeleton()->bones[1]->worldX, 40, 1e-3) << "the last pose stays";
    drawnAt(40);
}

TEST_F(SpineRendererTest, ListenersHearStartEventCompleteAndEnd)
{
    auto* node = show<spine::SkeletonAnimation>(writeSkeleton({{"red", 8, 24, nullptr, nullptr}}));
    ASSERT_NE(node, nullptr);
    std::vector<std::string> heard;
    node->setStartListener([&](int track) { heard.push_back("start " + std::to_string(track)); });
    node->setEndListener([&](int track) { heard.push_back("end " + std::to_string(track)); });
    node->setCompleteListener([&](int track, int loops) { heard.push_back("complete " + std::to_string(track) + " x" + std::to_string(loops)); });
    node->setEventListener([&](int track, spEvent* event) {
        heard.push_back("event " + std::to_string(track) + " " + event->data->name + " " + std::to_string(event->intValue) + " "
            + std::to_string(event->floatValue).substr(0, 3) + " " + event->stringValue);
    });
    EXPECT_NE(node->setAnimation(1, "beat", false), nullptr);
    EXPECT_EQ(heard, std::vector<std::string>({"start 1"})) << "before setAnimation returns";
    EXPECT_EQ(node->setAnimation(1, "dance", false), nullptr);
    EXPECT_EQ(node->addAnimation(1, "dance", false), nullptr);
    EXPECT_STREQ(node->getCurrent(1)->animation->name, "beat") << "an unknown name leaves the track alone";
    tick(50);
    EXPECT_EQ(heard, std::vector<std::string>({"start 1", "event 1 tick 4 1.5 tock", "complete 1 x1", "end 1"}));
    heard.clear();
    node->addAnimation(0, "still", true);
    EXPECT_TRUE(heard.empty()) << "an entry added to an empty track plays without a start";
    node->clearTracks();
    EXPECT_EQ(heard, std::vector<std::string>({"end 0"}));
    EXPECT_EQ(node->getCurrent(-1), nullptr);
    EXPECT_EQ(node->setAnimation(-1, "beat", true), nullptr);
}

TEST_F(SpineRendererTest, BoundingBoxCoversTheDrawnPointsOnly)
{
    std::string json = writeSkeleton({{"red", -30, -20, nullptr, nullptr}, {"green", -10, -5, nullptr, nullptr}});
    auto* node = show<spine::SkeletonRenderer>(json);
    ASSERT_NE(node, nullptr);
    node->setPosition(vexel::Vec2(5, 7));
    vexel::Rect bounds = node->getBoundingBox();
    EXPECT_FLOAT_EQ(bounds.origin.x, 5 - 30 - 8);
    EXPECT_FLOAT_EQ(bounds.origin.y, 7 - 20 - 8);
    EXPECT_FLOAT_EQ(bounds.size.width, (-10 + 8) - (-30 - 8)) << "the right edge is the largest point, not 0";
    EXPECT_FLOAT_EQ(bounds.size.height, (-5 + 8) - (-20 - 8));
    node->setScale(2);
    EXPECT_FLOAT_EQ(node->getBoundingBox().size.width, 2 * 36);
}

TEST_F(SpineRendererTest, SkinsAndAttachmentsChangeByName)
{
    auto* node = show<spine::SkeletonRenderer>(writeSkeleton({{"red", 24, 24, nullptr, nullptr}}));
    ASSERT_NE(node, nullptr);
    EXPECT_TRUE(node->setSkin(""));
    EXPECT_TRUE(node->setSkin(nullptr));
    EXPECT_FALSE(node->setSkin("gold"));
    EXPECT_FALSE(node->setAttachment("s0", "green"));
    EXPECT_TRUE(node->setAttachment("s0", ""));
    tick();
    EXPECT_EQ(nodeDrawCalls(), 0u);
    EXPECT_TRUE(node->setAttachment("s0", "red"));
    EXPECT_NE(node->getAttachment("s0", "red"), nullptr);
    EXPECT_EQ(node->findBone("s0"), node->getSkeleton()->bones[1]);
    EXPECT_EQ(node->findSlot("s9"), nullptr);
    node->setDebugSlotsEnabled(true);
    node->setDebugBonesEnabled(true);
    tick();
    // The region, with the point of its (non-root) bone drawn green over its centre.
    EXPECT_TRUE(near(pixel(19, 28), solid(255, 0, 0)));
    EXPECT_TRUE(near(pixel(24, 24), solid(0, 255, 0)));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(SpineRendererTest, LargeMeshesGrowTheBufferAndOversizedOnesAreSkipped)
{
    // A strip of `points` points along y = 24 from x = 4 to 60, two triangles per pair of columns.
    const auto mesh = [](const char* name, int points) {
        std::string vertices, uvs, triangles;
        for (int i = 0; i < points; ++i) {
            float x = 4 + 56.0f * (i / 2) / (points / 2 - 1), y = i % 2 ? 32.0f : 16.0f;
            vertices += (i ? ", " : "") + std::to_string(x - 0) + ", " + std::to_string(y);
            uvs += std::string(i ? ", " : "") + "0.5, 0.5";
        }
        for (int i = 0; i + 3 < points; i += 2)
            triangles += std::string(i ? ", " : "") + std::to_string(i) + ", " + std::to_string(i + 1) + ", " + std::to_string(i + 2)
                + ", " + std::to_string(i + 1) + ", " + std::to_string(i + 3) + ", " + std::to_string(i + 2);
        return std::string("\"") + name + R"(": { "type": "mesh", "path": "red", "vertices": [ )" + vertices + R"( ], "uvs": [ )" + uvs
            + R"( ], "triangles": [ )" + triangles + " ] }";
    };
    struct Case { int points; bool drawn; };
    const Case cases[] = {{600, true}, {2002, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.points);
        scene->removeAllChildren();
        const std::string skin = R"("m": { )" + mesh("strip", c.points) + " }";
        std::string json = writeSkeleton({}, skin);
        // The mesh's slot, on the root.
        std::string text = readFile(json);
        const std::string noSlots = R"("slots": [  ])";
        text.replace(text.find(noSlots), noSlots.size(), R"("slots": [ { "name": "m", "bone": "root", "attachment": "strip" } ])");
        writeText(json, text);
        auto* node = show<spine::SkeletonRenderer>(json);
        ASSERT_NE(node, nullptr);
        tick();
        EXPECT_EQ(nodeDrawCalls(), c.drawn ? 1u : 0u);
        EXPECT_EQ(near(pixel(50, 24), solid(255, 0, 0)), c.drawn);
    }
}

TEST_F(SpineRendererTest, FilesThatCannotBeLoadedGiveNoNode)
{
    const std::string json = writeSkeleton({{"red", 24, 24, nullptr, nullptr}});
    writeText(folder + "/broken.json", "{ \"bones\": [ ");
    writeText(folder + "/lost.atlas", std::string(stageAtlas).replace(std::string(stageAtlas).find("b.png"), 5, "c.png"));
    struct Case { std::string json, atlas; };
    const Case cases[] = {
        {json, folder + "/none.atlas"},
        {folder + "/none.json", folder + "/stage.atlas"},
        {folder + "/broken.json", folder + "/stage.atlas"},
        {json, folder + "/lost.atlas"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json + " with " + c.atlas);
        EXPECT_EQ(spine::SkeletonRenderer::createWithFile(c.json, c.atlas), nullptr);
        EXPECT_EQ(spine::SkeletonAnimation::createWithFile(c.json, c.atlas), nullptr);
    }
    // An empty node shows and updates nothing.
    auto* empty = new spine::SkeletonAnimation();
    empty->autorelease();
    scene->addChild(empty);
    EXPECT_EQ(empty->setAnimation(0, "move", true), nullptr);
    tick(2);
    EXPECT_EQ(nodeDrawCalls(), 0u);
}
