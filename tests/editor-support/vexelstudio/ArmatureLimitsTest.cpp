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
#include "vexel/editor-support/vexelstudio/VXBone.h"
#include "vexel/editor-support/vexelstudio/VXDisplayManager.h"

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
    }
    void TearDown() override
    {
        vexel::setLogSink(nullptr);
        vexel_test::ArmatureFileTest::TearDown();
    }

    // Writes and loads one export holding the armature records and the movements of the one named.
    void load(const std::vector<std::string>& armatures, const std::string& movements = "",
              const std::string& animated = "")
    {
        std::string list;
        for (const std::string& a : armatures) list += (list.empty() ? "" : ", ") + a;
        const std::string animations =
            movements.empty() ? "[]" : R"([{"name": ")" + animated + R"(", "mov_data": [)" + movements + "]}]";
        write("limits.json", R"({"armature_data": [)" + list + R"(], "animation_data": )" + animations +
                                 R"(, "texture_data": []})");
        registry()->addArmatureFileInfo("limits.json");
        g_lines.clear();
    }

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

TEST_F(ArmatureLimitsTest, AChainOfOneHundredThousandBonesIsBuiltWithoutRecursion)
{
    const int count = vexel::limits::kMaxBonesPerArmature;
    std::string bones;
    bones.reserve(size_t(count) * 48);
    // Listed tip first, so that every bone's parents are still to be made when it is.
    for (int i = count - 1; i >= 0; --i)
        bones += (i == count - 1 ? "" : ", ") + bone("b" + std::to_string(i), i ? "b" + std::to_string(i - 1) : "");
    load({armature("chain", bones)});
    Armature* chain = Armature::create("chain");
    ASSERT_NE(chain, nullptr);
    EXPECT_EQ(chain->getTopBoneList().size(), 1);
    int depth = 0;
    for (Bone* b = chain->getBone("b" + std::to_string(count - 1)); b; b = b->getParentBone()) ++depth;
    EXPECT_EQ(depth, count);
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
