#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include "tests/editor-support/vexelstudio/UIFileFixture.h"
#include "vexel/actions/VXActionEase.h"
#include "vexel/actions/VXActionInstant.h"
#include "vexel/actions/VXActionTransform.h"
#include "vexel/core/VXLimits.h"
#include "vexel/core/VXLog.h"
#include "vexel/core/VXScheduler.h"
#include "vexel/editor-support/vexelstudio/VXActionManagerEx.h"
#include "vexel/editor-support/vexelstudio/VXGUIReader.h"
#include "vexel/ui/VXHelper.h"
#include "vexel/ui/VXWidget.h"

using vexel::Vec2;
using vexel::ui::Widget;
using vexelstudio::ActionFrame;
using vexelstudio::ActionManagerEx;
using vexelstudio::ActionNode;
using vexelstudio::ActionObject;
using vexelstudio::GUIReader;

namespace {

// The screen of tests/fixtures/editor/actions.json: two widgets with action tags 11 and 12.
// "slide" moves the first over frames 0, 10, 20 (0.1 s a frame) while fading it, and turns the
// second from 30 to 90 degrees with a quartic ease out; a second action of the same name follows,
// which lookups never find.
const std::string kScreen = vexel_test::readFileContents(VX_TEST_FIXTURES "/editor/actions.json");

class UIActionTest : public vexel_test::UIFileTest {
protected:
    Widget* load(const std::string& file, bool binary)
    {
        Widget* root = binary ? GUIReader::getInstance()->createWidgetFromBinaryFile(writeBinary(file, kScreen))
                              : GUIReader::getInstance()->createWidgetFromJsonFile(writeJson(file, kScreen));
        EXPECT_NE(root, nullptr);
        if (root) scene->addChild(root);
        return root;
    }

    static Widget* named(Widget* root, const char* name) { return vexel::ui::Helper::seekWidgetByName(root, name); }
    void step(float seconds) { director->getScheduler()->update(seconds); }

    ActionManagerEx* manager = ActionManagerEx::getInstance();
};

} // namespace

TEST_F(UIActionTest, APlayedActionMovesItsWidgetsFrameByFrameInBothForms)
{
    for (bool binary : {false, true}) {
        SCOPED_TRACE(binary ? "binary" : "json");
        const std::string file = binary ? "ui/screen.vsb" : "ui/screen.json";
        Widget* root = load(file, binary);
        Widget* mover = named(root, "mover");
        Widget* turner = named(root, "turner");
        mover->setPosition(Vec2(50, 50));
        int completions = 0;
        ActionObject* slide = manager->playActionByName(file, "slide", vexel::CallFunc::create([&] { ++completions; }));
        ASSERT_NE(slide, nullptr);
        EXPECT_FLOAT_EQ(slide->getTotalTime(), 2.0f);
        // Playing starts at the frames of time 0.
        EXPECT_EQ(mover->getPosition(), Vec2(0, 0));
        EXPECT_FLOAT_EQ(turner->getRotation(), 30);
        EXPECT_TRUE(slide->isPlaying());

        step(0); // the actions' first step counts no time
        step(0.5f);
        EXPECT_NEAR(mover->getPositionX(), 5, 0.01);
        step(1.0f);
        EXPECT_NEAR(mover->getPositionY(), 10, 0.01);
        EXPECT_NEAR(mover->getOpacity(), 105, 1);
        EXPECT_NEAR(turner->getRotation(), 90, 0.01);
        EXPECT_TRUE(slide->isPlaying());
        EXPECT_EQ(completions, 0);
        step(1.0f);
        EXPECT_EQ(mover->getPosition(), Vec2(10, 20));
        EXPECT_EQ(mover->getOpacity(), 55);
        EXPECT_EQ(completions, 1);
        EXPECT_FALSE(slide->isPlaying());
        step(1.0f);
        EXPECT_EQ(completions, 1);
        root->removeFromParent();
    }
}

TEST_F(UIActionTest, TimesPutWidgetsIntoTheStateOfTheirFrames)
{
    const std::string file = "times.json";
    Widget* root = load(file, false);
    Widget* mover = named(root, "mover");
    ActionObject* slide = manager->getActionByName(file, "slide");
    ASSERT_NE(slide, nullptr);
    struct Case {
        float time;
        Vec2 position;
    } cases[] = {{1.0f, {10, 0}}, {1.5f, {10, 10}}, {-1.0f, {0, 0}}, {0.5f, {5, 0}}};
    for (const Case& c : cases) {
        slide->updateToFrameByTime(c.time);
        EXPECT_NEAR(mover->getPositionX(), c.position.x, 0.01) << c.time;
        EXPECT_NEAR(mover->getPositionY(), c.position.y, 0.01) << c.time;
    }
    // After the last frame nothing changes.
    mover->setPosition(Vec2(3, 4));
    slide->updateToFrameByTime(5.0f);
    EXPECT_EQ(mover->getPosition(), Vec2(3, 4));

    // A track whose first frame is number 10 snaps to it at once when played.
    ActionNode* late = ActionNode::create();
    late->setActionTag(11);
    for (int frameId : {10, 20}) {
        auto* frame = vexelstudio::ActionMoveFrame::create();
        frame->setFrameIndex(frameId);
        frame->setPosition(Vec2(float(frameId), 0));
        late->addFrame(frame);
    }
    late->bindTarget(root);
    late->setUnitTime(0.1f);
    late->updateToTime(0);
    EXPECT_EQ(mover->getPosition(), Vec2(10, 0));
    EXPECT_EQ(late->getStartFrameIndex(), 10);
    EXPECT_EQ(late->getEndFrameIndex(), 20);
}

TEST_F(UIActionTest, FramesBuildEasedActionsAndRotationsTurnByTheirDifference)
{
    auto* move = vexelstudio::ActionMoveFrame::create();
    struct Case {
        int tween;
        std::vector<float> parameters;
        bool (*kind)(vexel::ActionInterval*);
    } cases[] = {
        {0, {}, [](vexel::ActionInterval* a) { return dynamic_cast<vexel::MoveTo*>(a) != nullptr; }},
        {31, {}, [](vexel::ActionInterval* a) { return dynamic_cast<vexel::MoveTo*>(a) != nullptr; }},
        {-2, {}, [](vexel::ActionInterval* a) { return dynamic_cast<vexel::MoveTo*>(a) != nullptr; }},
        {11, {}, [](vexel::ActionInterval* a) { return dynamic_cast<vexel::EaseQuarticActionOut*>(a) != nullptr; }},
        {24, {}, [](vexel::ActionInterval* a) { return dynamic_cast<vexel::EaseElasticInOut*>(a) != nullptr; }},
        {30, {}, [](vexel::ActionInterval* a) { return dynamic_cast<vexel::EaseBounceInOut*>(a) != nullptr; }},
        {-1, {0, 0.5f, 0.5f, 1}, [](vexel::ActionInterval* a) { return dynamic_cast<vexel::EaseBezierAction*>(a) != nullptr; }},
        // A bezier ease without its four control values stays linear.
        {-1, {0, 0.5f}, [](vexel::ActionInterval* a) { return dynamic_cast<vexel::MoveTo*>(a) != nullptr; }},
    };
    for (const Case& c : cases) {
        move->setTweenType(c.tween);
        move->setTweenParameters(c.parameters);
        EXPECT_TRUE(c.kind(move->getAction(1.0f))) << c.tween;
    }

    auto* from = vexelstudio::ActionRotationFrame::create();
    from->setRotation(30);
    auto* to = vexelstudio::ActionRotationFrame::create();
    to->setRotation(90);
    Widget* widget = Widget::create();
    widget->setRotation(100);
    vexel::ActionInterval* turn = to->getAction(1.0f, from);
    ASSERT_NE(dynamic_cast<vexel::RotateBy*>(turn), nullptr);
    turn->startWithTarget(widget);
    turn->update(1.0f);
    EXPECT_FLOAT_EQ(widget->getRotation(), 160);
}

TEST_F(UIActionTest, ActionObjectsCompleteLoopPauseAndKeepTheirCallback)
{
    const std::string file = "life.json";
    load(file, false);
    int calls = 0;
    vexel::CallFunc* count = vexel::CallFunc::create([&] { ++calls; });

    // No tracks: done at the first check (the check's timer starts its clock on the first update).
    ActionObject* empty = manager->playActionByName(file, "empty", count);
    ASSERT_NE(empty, nullptr);
    step(0);
    step(0);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(empty->isPlaying());
    // Looping, it restarts at every check and stays playing; a later plain play keeps the callback.
    empty->setLoop(true);
    empty->play();
    for (int i = 0; i < 4; ++i) step(0);
    EXPECT_EQ(calls, 4);
    EXPECT_TRUE(empty->isPlaying());
    empty->stop();
    EXPECT_FALSE(empty->isPlaying());
    step(0);
    step(0);
    EXPECT_EQ(calls, 4);

    // Paused, it is no longer playing yet runs on and completes.
    ActionObject* slide = manager->playActionByName(file, "slide", count);
    slide->pause();
    EXPECT_FALSE(slide->isPlaying());
    step(0);
    step(3.0f);
    EXPECT_EQ(calls, 5);

    // A new unit time rebuilds the tracks' durations; the total time stays as read.
    slide->setUnitTime(0.05f);
    EXPECT_FLOAT_EQ(slide->getTotalTime(), 2.0f);
    slide->play();
    step(0);
    step(1.0f);
    EXPECT_EQ(calls, 6);
}

TEST_F(UIActionTest, BinaryActionsReadTheirKeysInStoredOrder)
{
    const std::string file = writeBinary("keys.vsb", R"({"actionlist": [
      {"name": "a", "loop": "01", "actionnodelist": [{"ActionTag": "5", "actionframelist": [
        {"frameid": "3", "tweenType": "-1", "tweenParameter": ["0.25", "0.5", "0.75", "1.0000000001"],
         "scalex": "2", "scaley": "3", "colorb": "7", "colorr": "9"},
        {"frameid": "8", "scaley": "4", "positiony": "6", "positionx": "1"}]}]},
      {"name": "b", "loop": "true"}, {"name": "c", "loop": "2"}, {"name": "d", "loop": "1", "unittime": "0.25"}]})");
    const std::string bytes = vexel_test::readFileContents(folder + "/" + file);
    vexelstudio::BinaryTreeReader tree;
    ASSERT_TRUE(tree.readBuffer(vexel_test::bytesOf(bytes), bytes.size()));
    manager->initWithBinary(file, nullptr, tree, tree.getRootNode());

    ActionObject* a = manager->getActionByName(file, "a");
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->getLoop());
    EXPECT_FALSE(manager->getActionByName(file, "b")->getLoop());
    EXPECT_FALSE(manager->getActionByName(file, "c")->getLoop());
    EXPECT_TRUE(manager->getActionByName(file, "d")->getLoop());
    // Without "unittime" an object of this form keeps the constructor's 0.1 s.
    EXPECT_FLOAT_EQ(a->getUnitTime(), 0.1f);
    EXPECT_FLOAT_EQ(manager->getActionByName(file, "d")->getUnitTime(), 0.25f);

    ActionNode* track = a->getActionNodes().at(0);
    EXPECT_EQ(track->getActionTag(), 5);
    const auto& scales = track->getFrames(ActionFrame::SCALE);
    ASSERT_EQ(scales.size(), 2);
    auto* first = dynamic_cast<vexelstudio::ActionScaleFrame*>(scales.at(0));
    EXPECT_EQ(first->getFrameIndex(), 3);
    EXPECT_EQ(first->getTweenType(), -1);
    EXPECT_EQ(first->getTweenParameters(), (std::vector<float>{0.25f, 0.5f, 0.75f, 1.0f}));
    EXPECT_FLOAT_EQ(first->getScaleX(), 2);
    // The second entry has no "scalex": it takes the first entry's.
    EXPECT_FLOAT_EQ(dynamic_cast<vexelstudio::ActionScaleFrame*>(scales.at(1))->getScaleX(), 2);
    EXPECT_FLOAT_EQ(dynamic_cast<vexelstudio::ActionScaleFrame*>(scales.at(1))->getScaleY(), 4);
    EXPECT_TRUE(scales.at(1)->getTweenParameters().empty());
    // Red creates the tint: blue was read before it, green was not (255).
    const auto& tints = track->getFrames(ActionFrame::TINT);
    ASSERT_EQ(tints.size(), 1);
    const vexel::Color3B tint = dynamic_cast<vexelstudio::ActionTintFrame*>(tints.at(0))->getColor();
    EXPECT_EQ(tint.r, 9);
    EXPECT_EQ(tint.g, 255);
    EXPECT_EQ(tint.b, 7);
    // "positiony" before "positionx" made the move frame with the x of the entry before (none: 0).
    const auto& moves = track->getFrames(ActionFrame::MOVE);
    ASSERT_EQ(moves.size(), 1);
    EXPECT_EQ(dynamic_cast<vexelstudio::ActionMoveFrame*>(moves.at(0))->getPosition(), Vec2(0, 6));
}

TEST_F(UIActionTest, TheManagerKeepsOneListPerFileName)
{
    load("ui/a.json", false);
    ActionObject* first = manager->getActionByName("a.json", "slide");
    ASSERT_NE(first, nullptr);
    EXPECT_FLOAT_EQ(first->getUnitTime(), 0.1f); // the first of the two named "slide"
    writeJson("other/a.json", R"({"version": "1.6.0.0", "widgetTree": {"classname": "Panel"},
      "animation": {"actionlist": [{"name": "other"}]}})");
    GUIReader::getInstance()->createWidgetFromJsonFile("other/a.json");
    EXPECT_EQ(manager->getActionByName("ui/a.json", "slide"), nullptr);
    EXPECT_NE(manager->getActionByName("a.json", "other"), nullptr);
    // A file without "animation" empties its list.
    writeJson("other/a.json", R"({"version": "1.6.0.0", "widgetTree": {"classname": "Panel"}})");
    GUIReader::getInstance()->createWidgetFromJsonFile("other/a.json");
    EXPECT_EQ(manager->getActionByName("a.json", "other"), nullptr);

    load("b.json", false);
    EXPECT_EQ(manager->playActionByName("b.json", "nothing"), nullptr);
    EXPECT_EQ(manager->stopActionByName("c.json", "slide"), nullptr);
    manager->releaseActions();
    EXPECT_EQ(manager->getActionByName("b.json", "slide"), nullptr);
}

// The manager keeps a file's actions after its widgets are gone: playing them then moves nothing.
TEST_F(UIActionTest, ActionsOutliveTheWidgetsTheyMoved)
{
    Widget* root = load("gone.json", false);
    ActionObject* slide = manager->playActionByName("gone.json", "slide");
    step(0);
    step(0.5f);
    root->removeFromParent();
    vexel::PoolManager::getInstance()->getCurrentPool()->clear();
    EXPECT_EQ(slide->getActionNodes().at(0)->getTargetNode(), nullptr);
    step(0.5f);
    EXPECT_FALSE(slide->isPlaying());
    ASSERT_EQ(manager->playActionByName("gone.json", "slide"), slide);
    slide->updateToFrameByTime(1.0f);
    step(0);
    step(0);
    EXPECT_FALSE(slide->isPlaying());

    // A track's start frame counts from 99999 down.
    ActionNode* far = ActionNode::create();
    auto* frame = vexelstudio::ActionFadeFrame::create();
    frame->setFrameIndex(150000);
    far->addFrame(frame);
    EXPECT_EQ(far->getStartFrameIndex(), 99999);
    EXPECT_EQ(far->getEndFrameIndex(), 150000);
}

// A track of many frames plays as a sequence of as many steps, which starts, runs and goes without
// going down a level for each; past the limit on one file's frames the file has no actions.
TEST_F(UIActionTest, AnActionOfManyFramesPlaysAndOnePastTheLimitIsRefused)
{
    // One track of the mover: each entry a move frame, and a fade frame too when `fades`.
    auto screen = [](int entries, bool fades) {
        std::string list;
        list.reserve(size_t(entries) * 64);
        for (int i = 0; i < entries; ++i) {
            list += (i ? ", " : "") + std::string(R"({"frameid": )") + std::to_string(i) + R"(, "positionx": )" +
                std::to_string(i % 100) + R"(, "positiony": 1)" + (fades ? R"(, "opacity": 9})" : "}");
        }
        return R"({"version": "1.6.0.0", "widgetTree": {"classname": "Panel", "options": {}, "children": [
            {"classname": "RadioButton", "options": {"name": "mover", "actiontag": 11}}]},
          "animation": {"actionlist": [{"name": "long", "unittime": 0.01, "actionnodelist": [
            {"ActionTag": 11, "actionframelist": [)" + list + "]}]}]}}";
    };
    const int frames = 100000;
    Widget* root = GUIReader::getInstance()->createWidgetFromJsonFile(writeJson("ui/long.json", screen(frames, false)));
    ASSERT_NE(root, nullptr);
    scene->addChild(root);
    ActionObject* longest = manager->playActionByName("ui/long.json", "long");
    ASSERT_NE(longest, nullptr);
    EXPECT_NEAR(longest->getTotalTime(), (frames - 1) * 0.01f, 0.1f);
    Widget* mover = named(root, "mover");
    step(0);
    step(1.255f); // frame 125.5: between x 25 and 26
    EXPECT_NEAR(mover->getPositionX(), 25.5f, 0.05f);
    step(900.0f); // frame 90125.5
    EXPECT_NEAR(mover->getPositionX(), 25.5f, 0.05f);
    EXPECT_TRUE(longest->isPlaying());
    step(100.0f);
    EXPECT_NEAR(mover->getPositionX(), 99, 0.01f);
    EXPECT_FALSE(longest->isPlaying());
    root->removeFromParent();
    manager->releaseActions();
    vexel::PoolManager::getInstance()->getCurrentPool()->clear();

    // Two frames an entry, with the action and its track one more each: one past the limit.
    std::vector<std::string> lines;
    static std::vector<std::string>* captured;
    captured = &lines;
    vexel::setLogSink([](const char* line) { captured->emplace_back(line); });
    root = GUIReader::getInstance()->createWidgetFromJsonFile(
        writeJson("ui/longer.json", screen(vexel::limits::kMaxActionFramesPerLoad / 2, true)));
    vexel::setLogSink(nullptr);
    ASSERT_NE(root, nullptr) << "the screen itself is built";
    EXPECT_EQ(manager->getActionByName("ui/longer.json", "long"), nullptr);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "ActionManager: ui/longer.json: keyframes, tracks and actions " +
                            std::to_string(vexel::limits::kMaxActionFramesPerLoad + 2) + " is over the limit of " +
                            std::to_string(vexel::limits::kMaxActionFramesPerLoad) + "\n");
}

// The keyframes counted ahead of reading are those read, in both forms.
TEST_F(UIActionTest, TheKeyframesCountedAheadAreThoseRead)
{
    rapidjson::Document document;
    document.Parse(kScreen.c_str());
    const rapidjson::Value& tracks = document["animation"]["actionlist"][0]["actionnodelist"];
    const std::string file = vexel_test::writeBinaryTree(kScreen);
    vexelstudio::BinaryTreeReader reader;
    ASSERT_TRUE(reader.readBuffer(vexel_test::bytesOf(file), file.size()));
    const vexelstudio::BinaryTreeNode* node = reader.getRootNode();
    for (const char* name : {"animation", "actionlist"}) node = node ? vexel_test::childNamed(reader, node, name) : nullptr;
    ASSERT_NE(node, nullptr);
    node = vexel_test::childNamed(reader, node->getChildArray(reader), "actionnodelist");
    ASSERT_NE(node, nullptr);
    ASSERT_EQ(node->getChildNum(reader), int(tracks.Size()));
    for (rapidjson::SizeType i = 0; i < tracks.Size(); ++i) {
        for (bool binary : {false, true}) {
            ActionNode* track = ActionNode::create();
            if (binary) track->initWithBinary(reader, &node->getChildArray(reader)[i], nullptr);
            else track->initWithDictionary(tracks[i], nullptr);
            long long read = 0;
            for (int kind = 0; kind < ActionFrame::KIND_COUNT; ++kind) read += track->getFrames(kind).size();
            EXPECT_GT(read, 0);
            EXPECT_EQ(binary ? ActionNode::countFrames(reader, &node->getChildArray(reader)[i])
                             : ActionNode::countFrames(tracks[i]), read);
        }
    }
}
