// What an armature export may ask of the engine: nested displays that show themselves, nest too
// deep or fan out past the bone limit, chains of many bones, events raised from inside listeners,
// and numbers at the ends of the int range.
#include <climits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/editor-support/vexelstudio/ArmatureFixture.h"
#include "vexel/core/VXLimits.h"
#include "vexel/core/VXLog.h"
#include "vexel/editor-support/vexelstudio/VXArmature.h"
#include "vexel/editor-support/vexelstudio/VXArmatureAnimation.h"
#include "vexel/editor-support/vexelstudio/VXArmatureDatas.h"
#include "vexel/editor-support/vexelstudio/VXBone.h"
#include "vexel/editor-support/vexelstudio/VXDisplayManager.h"
#include "vexel/scene/VXScene.h"

using namespace vexelstudio;

namespace {

std::vector<std::string> g_lines;
void captureLog(const char* line) { g_lines.emplace_back(line); }

// An armature record: its bones as JSON objects.
std::string armature(const std::string& name, const std::string& bones, const std::string& version = "0.35")
{
    return R"({"name": ")" + name + R"(", "version": )" + version + R"(, "bone_data": [)" + bones + "]}";
}

std::string bone(const std::string& name, const std::string& parent = "", const std::string& displays = "[]",
                 const std::string& extra = "")
{
    return R"({"name": ")" + name + R"(", "parent": ")" + parent + R"(", "display_data": )" + displays + extra + "}";
}

std::string showing(const std::string& armatureName)
{
    return R"([{"displayType": 1, "name": ")" + armatureName + R"("}])";
}

// The armature a bone's first display built, if any.
Armature* nestedIn(Bone* bone)
{
    if (!bone || bone->getDisplayManager()->getDecorativeDisplayList().empty()) return nullptr;
    return dynamic_cast<Armature*>(bone->getDisplayManager()->getDecorativeDisplayList().at(0)->getDisplay());
}

class ArmatureLimitsTest : public vexel_test::ArmatureFileTest {
protected:
    void SetUp() override
    {
        vexel_test::ArmatureFileTest::SetUp();
        g_lines.clear();
        vexel::setLogSink(captureLog);
        scene = vexel::Scene::create();
        director->runWithScene(scene);
        tick();
    }
    void TearDown() override
    {
        vexel::setLogSink(nullptr);
        vexel_test::ArmatureFileTest::TearDown();
    }

    // Writes and loads one export holding the armature records and the movements of the one named;
    // the log holds what the load wrote.
    void load(const std::vector<std::string>& armatures, const std::string& movements = "",
              const std::string& animated = "")
    {
        g_lines.clear();
        std::string list;
        for (const std::string& a : armatures) list += (list.empty() ? "" : ", ") + a;
        const std::string animations =
            movements.empty() ? "[]" : R"([{"name": ")" + animated + R"(", "mov_data": [)" + movements + "]}]";
        write("limits.json", R"({"armature_data": [)" + list + R"(], "animation_data": )" + animations +
                                 R"(, "texture_data": []})");
        registry()->addArmatureFileInfo("limits.json");
    }

    vexel::Scene* scene = nullptr;

    size_t linesWith(const std::string& text) const
    {
        size_t n = 0;
        for (const std::string& line : g_lines) n += line.find(text) != std::string::npos;
        return n;
    }
};

TEST_F(ArmatureLimitsTest, AnArmatureShownInsideItselfIsBuiltWithoutThatDisplay)
{
    struct Case {
        const char* name;
        std::vector<std::string> armatures;
        int nestedLevels; // armatures built inside "a", one within the other
    };
    const Case cases[] = {
        {"itself", {armature("a", bone("seat", "", showing("a")))}, 0},
        {"each other", {armature("a", bone("seat", "", showing("b"))), armature("b", bone("seat", "", showing("a")))}, 1},
        {"through a third",
         {armature("a", bone("seat", "", showing("b"))), armature("b", bone("seat", "", showing("c"))),
          armature("c", bone("seat", "", showing("a")))},
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        load(c.armatures);
        Armature* outer = Armature::create("a");
        ASSERT_NE(outer, nullptr);
        int levels = 0;
        for (Armature* a = nestedIn(outer->getBone("seat")); a; a = nestedIn(a->getBone("seat"))) ++levels;
        EXPECT_EQ(levels, c.nestedLevels);
        EXPECT_EQ(linesWith("\"a\" is not shown inside itself"), 1u);
        registry()->removeArmatureFileInfo("limits.json");
        vexel::PoolManager::getInstance()->getCurrentPool()->clear();
    }
}

TEST_F(ArmatureLimitsTest, NestedDisplaysStopAtTheDepthLimitAndFanOutCountsAgainstTheBoneLimit)
{
    // A chain of distinct armatures longer than the limit: built down to the limit.
    std::vector<std::string> chain;
    for (int i = 0; i <= vexel::limits::kMaxDisplayNestingDepth + 4; ++i)
        chain.push_back(armature("level" + std::to_string(i), bone("seat", "", showing("level" + std::to_string(i + 1)))));
    load(chain);
    Armature* outer = Armature::create("level0");
    ASSERT_NE(outer, nullptr);
    int levels = 0;
    for (Armature* a = nestedIn(outer->getBone("seat")); a; a = nestedIn(a->getBone("seat"))) ++levels;
    EXPECT_EQ(levels, vexel::limits::kMaxDisplayNestingDepth);
    EXPECT_EQ(linesWith("display nesting depth 17 is over the limit of 16"), 1u);
    registry()->removeArmatureFileInfo("limits.json");

    // 400 bones each showing an armature of 400: refused before a bone is built.
    std::string wide, leaf;
    for (int i = 0; i < 400; ++i) {
        wide += (i ? ", " : "") + bone("b" + std::to_string(i), "", showing("leaf"));
        leaf += (i ? ", " : "") + bone("b" + std::to_string(i));
    }
    load({armature("wide", wide), armature("leaf", leaf)});
    EXPECT_EQ(Armature::create("wide"), nullptr);
    EXPECT_EQ(linesWith("Armature: bones (with those of nested armatures) "), 1u);
    EXPECT_NE(Armature::create("leaf"), nullptr) << "one of them alone is within the limit";
}

// Bones, each the parent of the next, listed tip first so that every bone's parents are still to be
// made when it is.
std::string chainOf(int count, const std::string& prefix = "b")
{
    std::string bones;
    bones.reserve(size_t(count) * 48);
    for (int i = count - 1; i >= 0; --i)
        bones += (i == count - 1 ? "" : ", ") + bone(prefix + std::to_string(i), i ? prefix + std::to_string(i - 1) : "");
    return bones;
}

// A chain of as many bones as an armature may have nests past the levels a bone tree may
// have: the file's record is refused with one line, and an armature of that name is an empty one,
// which a running scene takes. One of as many levels as a bone tree may have is built and drawn.
TEST_F(ArmatureLimitsTest, AChainPastTheLevelsOfABoneTreeIsRefusedAndOneAtThemBuilt)
{
    const int count = vexel::limits::kMaxBonesPerArmature;
    load({armature("chain", chainOf(count)), armature("deepest", chainOf(vexel::limits::kMaxBoneDepth))});
    EXPECT_EQ(registry()->getArmatureData("chain"), nullptr);
    EXPECT_EQ(linesWith("Armature data chain: levels of bones " + std::to_string(count) + " is over the limit of " +
                        std::to_string(vexel::limits::kMaxBoneDepth)),
              1u)
        << g_lines.size();
    Armature* refused = Armature::create("chain");
    ASSERT_NE(refused, nullptr);
    EXPECT_TRUE(refused->getBoneDic().empty());
    scene->addChild(refused);
    tick();
    refused->removeFromParent();

    Armature* deepest = Armature::create("deepest");
    ASSERT_NE(deepest, nullptr);
    int depth = 0;
    for (Bone* b = deepest->getBone("b" + std::to_string(vexel::limits::kMaxBoneDepth - 1)); b; b = b->getParentBone()) ++depth;
    EXPECT_EQ(depth, vexel::limits::kMaxBoneDepth);
    deepest->update(1.0f / 60);
    deepest->visit(director->getRenderer(), vexel::Mat4::IDENTITY, 0);
    director->getRenderer()->clean();
    // Every bone is a child of the armature, and a bone's children are its child bones; a walk over
    // the tree meets each bone once, flat under the armature.
    EXPECT_EQ(deepest->getChildrenCount(), vexel::limits::kMaxBoneDepth);
    vexel::Node* node = deepest->getBone("b0");
    ASSERT_NE(node, nullptr);
    int levels = 1;
    while (node->getChildrenCount() > 0) {
        ASSERT_EQ(node->getChildrenCount(), 1);
        node = node->getChildren().at(0);
        ++levels;
    }
    EXPECT_EQ(levels, vexel::limits::kMaxBoneDepth);
    EXPECT_EQ(deepest->getSubtreeHeight(), 2);
    EXPECT_EQ(deepest->getChildrenToWalk().size(), size_t(vexel::limits::kMaxBoneDepth));
    EXPECT_TRUE(node->getChildrenToWalk().empty());
}

// The records a script makes are held to the same levels, and so is a bone hung below a chain.
TEST_F(ArmatureLimitsTest, BonesHungPastTheLevelsOfABoneTreeAreRefused)
{
    ArmatureData* data = ArmatureData::create();
    data->name = "made";
    for (int i = 0; i <= vexel::limits::kMaxBoneDepth; ++i) {
        BoneData* b = BoneData::create();
        b->name = "b" + std::to_string(i);
        if (i) b->parentName = "b" + std::to_string(i - 1);
        data->addBoneData(b);
    }
    registry()->addArmatureData("made", data);
    g_lines.clear();
    EXPECT_EQ(Armature::create("made"), nullptr);
    EXPECT_EQ(linesWith("Armature: levels of bones 8193 is over the limit of 8192"), 1u);

    Armature* armature = Armature::create();
    Bone* top = Bone::create("top");
    armature->addBone(top, "");
    Bone* last = top;
    for (int i = 1; i < vexel::limits::kMaxBoneDepth; ++i) {
        Bone* next = Bone::create("n" + std::to_string(i));
        armature->addBone(next, last->getName());
        ASSERT_EQ(next->getParentBone(), last);
        last = next;
    }
    g_lines.clear();
    Bone* over = Bone::create("over");
    armature->addBone(over, last->getName());
    EXPECT_EQ(armature->getBone("over"), nullptr);
    Bone* loose = Bone::create("loose");
    Bone* below = Bone::create("below");
    loose->addChildBone(below);
    last->addChildBone(loose);
    EXPECT_EQ(loose->getParentBone(), nullptr);
    armature->addBone(loose, "");
    armature->changeBoneParent(loose, last->getName());
    EXPECT_EQ(loose->getParentBone(), nullptr);
    EXPECT_EQ(linesWith("levels of bones 8193 is over the limit of 8192"), 1u);
    EXPECT_EQ(linesWith("levels of bones 8194 is over the limit of 8192"), 2u) << "the loose bone and the one below it";
}

// A chain of bones and an armature of many bones on one, side by side in a running scene: entered,
// stepped, drawn, left and released.
TEST_F(ArmatureLimitsTest, ManyBonesPlayInARunningScene)
{
    const int count = 10000;
    std::string wide;
    wide.reserve(size_t(count) * 48);
    for (int i = 0; i < count; ++i) wide += (i ? ", " : "") + bone("w" + std::to_string(i), i ? "w0" : "");
    load({armature("chain", chainOf(1000)), armature("wide", wide)});
    Armature* chain = Armature::create("chain");
    Armature* flat = Armature::create("wide");
    ASSERT_NE(chain, nullptr);
    ASSERT_NE(flat, nullptr);
    EXPECT_EQ(flat->getBoneDic().size(), size_t(count));
    ASSERT_EQ(flat->getChildrenCount(), count);
    EXPECT_EQ(flat->getBone("w0")->getChildrenCount(), count - 1);
    scene->addChild(chain);
    scene->addChild(flat);
    for (int i = 0; i < 3; ++i) tick();
    EXPECT_TRUE(chain->isRunning() && flat->isRunning());
    chain->removeFromParent();
    flat->removeFromParent();
    tick();
}

TEST_F(ArmatureLimitsTest, ParentNamesInACircleStartATreeOfTheirOwn)
{
    load({armature("ring", bone("a", "c") + ", " + bone("b", "a") + ", " + bone("c", "b") + ", " + bone("d", "c"))});
    Armature* ring = Armature::create("ring");
    ASSERT_NE(ring, nullptr);
    ASSERT_EQ(ring->getTopBoneList().size(), 1);
    EXPECT_EQ(ring->getBoneDic().size(), 4u);
    // Every bone reaches the one top bone.
    for (const char* name : {"a", "b", "c", "d"}) {
        Bone* b = ring->getBone(name);
        int steps = 0;
        while (b->getParentBone() && steps < 10) b = b->getParentBone(), ++steps;
        EXPECT_EQ(b, ring->getTopBoneList().at(0)) << name;
    }
}

TEST_F(ArmatureLimitsTest, AListenerRestartingItsMovementOnStartRestartsOnceAnUpdate)
{
    load({armature("spin", bone("hub"))},
         R"({"name": "turn", "dr": 4, "lp": true, "mov_bone_data": [{"name": "hub", "frame_data": [{"fi": 0}, {"fi": 3}]}]})",
         "spin");
    Armature* spin = Armature::create("spin");
    ASSERT_NE(spin, nullptr);
    int starts = 0;
    spin->getAnimation()->setMovementEventCallFunc([&starts](Armature* a, MovementEventType type, const std::string& id) {
        if (type != MOVEMENT_START) return;
        ++starts;
        a->getAnimation()->play(id, 0);
    });
    spin->getAnimation()->play("turn", 0);
    EXPECT_EQ(starts, 1);
    for (int i = 0; i < 3; ++i) spin->update(1.0f / 60);
    EXPECT_EQ(starts, 4);
}

TEST_F(ArmatureLimitsTest, ZOrdersAndFrameNumbersAtTheEndsOfTheIntRangeSaturate)
{
    // The rest z and the keyframe z add up past the int range, both ways.
    load({armature("deep", bone("up", "", "[]", R"(, "z": 2147483647)") + ", " + bone("down", "", "[]", R"(, "z": -2147483647)"))},
         R"({"name": "far", "dr": 2, "mov_bone_data": [
              {"name": "up", "frame_data": [{"fi": 0, "z": 10}]}, {"name": "down", "frame_data": [{"fi": 0, "z": -10}]}]},
            {"name": "wide", "dr": -2147483647, "lp": true, "mov_bone_data": [
              {"name": "up", "frame_data": [{"fi": -2147483647}, {"fi": 2147483647}]}]},
            {"name": "span", "dr": 2147483647, "lp": true, "mov_bone_data": [
              {"name": "up", "frame_data": [{"fi": -2147483647}, {"fi": 2147483647}]}]})",
         "deep");
    Armature* deep = Armature::create("deep");
    ASSERT_NE(deep, nullptr);
    deep->getAnimation()->play("far", 0);
    deep->update(1.0f / 60);
    EXPECT_EQ(deep->getBone("up")->getLocalZOrder(), INT_MAX);
    EXPECT_EQ(deep->getBone("down")->getLocalZOrder(), INT_MIN);
    for (const char* movement : {"wide", "span"}) {
        deep->getAnimation()->play(movement, 0);
        for (float dt : {0.0f, 1.0f / 60, 1.0f}) deep->update(dt);
    }
}

} // namespace
