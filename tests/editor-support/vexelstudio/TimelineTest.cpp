// Editor timelines: key frames of every kind, timelines seeking and stepping, and the timeline
// action over a node tree with frame events and last-frame callbacks.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/DirectorGLTest.h"
#include "vexel/editor-support/vexelstudio/VXActionTimeline.h"
#include "vexel/editor-support/vexelstudio/VXBoneNode.h"
#include "vexel/editor-support/vexelstudio/VXComExtensionData.h"
#include "vexel/editor-support/vexelstudio/VXFrame.h"
#include "vexel/editor-support/vexelstudio/VXTimeline.h"
#include "vexel/scene/VXNode.h"
#include "vexel/scene/VXSprite.h"

using namespace vexelstudio::timeline;
using vexel::Node;

namespace {

constexpr float kFrame = 1.0f / 60;

class TimelineTest : public vexel_test::DirectorGLTest {
protected:
    // A node carrying the action tag in its extension component, as the editor formats make it.
    static Node* taggedNode(int actionTag)
    {
        Node* node = Node::create();
        auto* data = vexelstudio::ComExtensionData::create();
        data->setActionTag(actionTag);
        node->addComponent(data);
        return node;
    }

    template <typename F>
    static F* keyFrame(unsigned int index, bool tween = true)
    {
        F* frame = F::create();
        frame->setFrameIndex(index);
        frame->setTween(tween);
        return frame;
    }

    static Timeline* track(int tag, std::initializer_list<Frame*> frames)
    {
        Timeline* timeline = Timeline::create();
        timeline->setActionTag(tag);
        for (Frame* frame : frames) timeline->addFrame(frame);
        return timeline;
    }
};

TEST_F(TimelineTest, EveryTweeningKindWritesTheWayBetweenItsKeyFrames)
{
    struct Case {
        const char* kind;
        std::function<Timeline*()> make;
        std::function<float(Node*)> read;
        float atStart, halfway;
    };
    const Case cases[] = {
        {"position", [] { auto* a = keyFrame<PositionFrame>(0); a->setPosition({0, 10}); auto* b = keyFrame<PositionFrame>(10);
                          b->setPosition({20, 10}); return track(1, {a, b}); },
         [](Node* n) { return n->getPositionX(); }, 0, 10},
        {"scale", [] { auto* a = keyFrame<ScaleFrame>(0); a->setScale(1); auto* b = keyFrame<ScaleFrame>(10); b->setScaleX(3);
                       return track(1, {a, b}); },
         [](Node* n) { return n->getScaleX(); }, 1, 2},
        {"rotation", [] { auto* a = keyFrame<RotationFrame>(0); a->setRotation(350); auto* b = keyFrame<RotationFrame>(10);
                          b->setRotation(10); return track(1, {a, b}); },
         [](Node* n) { return n->getRotation(); }, 350, 180},
        {"skew", [] { auto* a = keyFrame<SkewFrame>(0); auto* b = keyFrame<SkewFrame>(10); b->setSkewX(30); return track(1, {a, b}); },
         [](Node* n) { return n->getSkewX(); }, 0, 15},
        {"rotation skew", [] { auto* a = keyFrame<RotationSkewFrame>(0); auto* b = keyFrame<RotationSkewFrame>(10); b->setSkewY(40);
                               return track(1, {a, b}); },
         [](Node* n) { return n->getRotationSkewY(); }, 0, 20},
        {"colour", [] { auto* a = keyFrame<ColorFrame>(0); a->setColor({0, 0, 0}); auto* b = keyFrame<ColorFrame>(10);
                        b->setColor({200, 0, 0}); return track(1, {a, b}); },
         [](Node* n) { return float(n->getColor().r); }, 0, 100},
        {"alpha", [] { auto* a = keyFrame<AlphaFrame>(0); a->setAlpha(55); auto* b = keyFrame<AlphaFrame>(10); b->setAlpha(255);
                       return track(1, {a, b}); },
         [](Node* n) { return float(n->getOpacity()); }, 55, 155},
        {"eased position", [] { auto* a = keyFrame<PositionFrame>(0); int quadIn = 4; a->setTweenType(quadIn);
                                auto* b = keyFrame<PositionFrame>(10); b->setPosition({20, 0}); return track(1, {a, b}); },
         [](Node* n) { return n->getPositionX(); }, 0, 5},
        {"held position", [] { auto* a = keyFrame<PositionFrame>(0, false); a->setPosition({4, 0}); auto* b = keyFrame<PositionFrame>(10);
                               b->setPosition({20, 0}); return track(1, {a, b}); },
         [](Node* n) { return n->getPositionX(); }, 4, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        Node* node = Node::create();
        Timeline* timeline = c.make();
        timeline->setNode(node);
        timeline->gotoFrame(0);
        EXPECT_NEAR(c.read(node), c.atStart, 1e-3);
        timeline->stepToFrame(5);
        EXPECT_NEAR(c.read(node), c.halfway, 1e-3);
        EXPECT_EQ(timeline->getNode(), node);
    }
}

TEST_F(TimelineTest, InstantKindsSetTheirValueOnEntry)
{
    vexel::Sprite* sprite = vexel::Sprite::create();
    sprite->setBlendFunc({0x302, 1});
    auto* visible = keyFrame<VisibleFrame>(0);
    visible->setVisible(false);
    auto* z = keyFrame<ZOrderFrame>(0);
    z->setZOrder(7);
    auto* anchor = keyFrame<AnchorPointFrame>(0);
    anchor->setAnchorPoint({0, 1});
    auto* blend = keyFrame<BlendFuncFrame>(2);
    blend->setBlendFunc({1, 1});
    auto* texture = keyFrame<TextureFrame>(0);
    texture->setTextureName("no-such-image.png");
    for (Timeline* timeline : {track(0, {visible}), track(0, {z}), track(0, {anchor}), track(0, {texture}), track(0, {blend})}) {
        timeline->setNode(sprite);
        timeline->gotoFrame(3);
    }
    EXPECT_FALSE(sprite->isVisible());
    EXPECT_EQ(sprite->getLocalZOrder(), 7);
    EXPECT_EQ(sprite->getAnchorPoint(), vexel::Vec2(0, 1));
    EXPECT_EQ(sprite->getBlendFunc().src, 1u) << "the blend frame, entered last, sets the blend";

    // A texture change keeps the sprite's blending; a node that is no sprite ignores the frame.
    sprite->setBlendFunc({0x302, 1});
    Timeline* again = track(0, {texture->clone()});
    again->setNode(sprite);
    again->gotoFrame(0);
    EXPECT_EQ(sprite->getBlendFunc().src, 0x302u);
    Timeline* plain = track(0, {keyFrame<TextureFrame>(0), keyFrame<BlendFuncFrame>(1)});
    plain->setNode(Node::create());
    plain->gotoFrame(1);
}

TEST_F(TimelineTest, SeeksEnterOnlyTheKeyFrameTheyLandIn)
{
    int entered = 0;
    struct CountingFrame : PositionFrame {
        int* count = nullptr;
        void enter(Frame* next, unsigned int index) override
        {
            ++*count;
            PositionFrame::enter(next, index);
        }
    };
    auto* first = new CountingFrame();
    first->autorelease();
    first->count = &entered;
    first->setFrameIndex(5);
    first->setPosition({10, 0});
    auto* second = keyFrame<PositionFrame>(15);
    second->setPosition({30, 0});
    Node* node = Node::create();
    Timeline* timeline = track(0, {first, second});
    timeline->setNode(node);

    timeline->gotoFrame(2);
    EXPECT_EQ(node->getPositionX(), 10) << "before the first key frame: its value, untweened";
    EXPECT_EQ(entered, 1);
    timeline->gotoFrame(10);
    EXPECT_EQ(entered, 2) << "the first interval re-enters the first key frame so that it tweens";
    EXPECT_NEAR(node->getPositionX(), 20, 1e-4);
    timeline->gotoFrame(12);
    EXPECT_EQ(entered, 2) << "a seek inside the interval enters nothing";
    EXPECT_NEAR(node->getPositionX(), 24, 1e-4);
    timeline->gotoFrame(40);
    EXPECT_EQ(node->getPositionX(), 30);

    // Frames out of order, and positions outside the list, are taken without harm.
    Timeline* shuffled = track(0, {keyFrame<PositionFrame>(10), keyFrame<PositionFrame>(2), keyFrame<PositionFrame>(20)});
    shuffled->gotoFrame(15);
    shuffled->insertFrame(keyFrame<PositionFrame>(30), 99);
    EXPECT_EQ(shuffled->getFrames().size(), 4);
    Frame* removed = shuffled->getFrames().at(1);
    removed->retain();
    shuffled->removeFrame(removed);
    EXPECT_EQ(removed->getTimeline(), nullptr);
    removed->release();
}

TEST_F(TimelineTest, TheActionBindsItsTreeStepsEventsAndReportsTheLastFrame)
{
    Node* root = taggedNode(1);
    Node* child = taggedNode(2);
    root->addChild(child);
    ActionTimeline* action = ActionTimeline::create();
    action->setDuration(30);
    auto* from = keyFrame<PositionFrame>(0);
    auto* to = keyFrame<PositionFrame>(30);
    to->setPosition({30, 0});
    action->addTimeline(track(2, {from, to}));
    Timeline* events = track(1, {});
    for (unsigned int index : {3u, 4u, 5u, 40u}) {
        EventFrame* event = keyFrame<EventFrame>(index);
        event->setEvent("e" + std::to_string(index));
        events->addFrame(event);
    }
    action->addTimeline(events);
    action->addTimeline(events);
    EXPECT_EQ(action->getTimelines().size(), 2) << "a timeline is filed once";

    std::vector<std::string> heard;
    action->setFrameEventCallFunc([&](Frame* frame) { heard.push_back(static_cast<EventFrame*>(frame)->getEvent()); });
    int lastFrames = 0;
    action->setLastFrameCallFunc([&] { ++lastFrames; });
    action->startWithTarget(root);
    EXPECT_EQ(action->getTag(), root->getTag());
    action->gotoFrameAndPlay(0, 30, false);
    action->setTimeSpeed(2);
    for (int i = 0; i < 3; ++i) action->step(kFrame);
    // Two frames a step; 3, 4 and 5 all pass between frames 2 and 6; 40 is past the range.
    EXPECT_EQ(action->getCurrentFrame(), 6);
    EXPECT_EQ(heard, (std::vector<std::string>{"e3", "e4", "e5"}));
    EXPECT_NEAR(child->getPositionX(), 6, 1e-3);

    for (int i = 0; i < 12 && action->getCurrentFrame() < 30; ++i) action->step(kFrame);
    EXPECT_EQ(action->getCurrentFrame(), 30);
    EXPECT_GE(lastFrames, 1);
    for (int i = 0; i < 3; ++i) action->step(kFrame);
    EXPECT_FALSE(action->isPlaying());
    const int afterStop = lastFrames;
    action->step(kFrame);
    EXPECT_EQ(lastFrames, afterStop) << "a stopped range does nothing";
    EXPECT_EQ(action->getCurrentFrame(), 30);
    EXPECT_FALSE(action->isDone());

    // A looping range restarts at its start frame, without a last-frame report on that step.
    action->setTimeSpeed(1);
    action->gotoFrameAndPlay(10, 12, true);
    heard.clear();
    for (int i = 0; i < 4; ++i) action->step(kFrame);
    EXPECT_TRUE(action->isPlaying());
    EXPECT_LE(action->getCurrentFrame(), 12);
    action->gotoFrameAndPause(12);
    EXPECT_EQ(action->getStartFrame(), 12);
    EXPECT_FALSE(action->isPlaying());

    // Without a duration nothing steps.
    action->setDuration(0);
    action->gotoFrameAndPlay(0);
    action->step(kFrame);
    EXPECT_EQ(action->getCurrentFrame(), 0);
}

// Started on a tree as deep as a node tree may be, the action finds its node at the bottom
// without a level of the stack for each (a chain of bone nodes, which go without one too).
TEST_F(TimelineTest, TheActionBindsTheNodesOfADeepTree)
{
    Node* tip = taggedNode(7);
    vexelstudio::timeline::BoneNode* top = vexelstudio::timeline::BoneNode::create();
    top->addChild(tip);
    top->retain();
    for (int i = 1; i < 20000; ++i) {
        auto* next = vexelstudio::timeline::BoneNode::create();
        next->addChild(top);
        if (top->getParent() != next) break; // refused past the depth of a node tree
        top->release();
        top = next;
        top->retain();
    }
    ActionTimeline* action = ActionTimeline::create();
    action->setDuration(10);
    auto* to = keyFrame<PositionFrame>(10);
    to->setPosition({10, 0});
    Timeline* moves = track(7, {keyFrame<PositionFrame>(0), to});
    action->addTimeline(moves);
    action->startWithTarget(top);
    EXPECT_EQ(moves->getNode(), tip);
    action->gotoFrameAndPause(5);
    EXPECT_NEAR(tip->getPositionX(), 5, 1e-3);
    top->release();
}

TEST_F(TimelineTest, InnerActionsPlayTheNestedTimelineWithinTheOuterOne)
{
    Node* inner = taggedNode(9);
    inner->setTag(42);
    ActionTimeline* nested = ActionTimeline::create();
    nested->setDuration(50);
    nested->addAnimationInfo(AnimationInfo("run", 5, 20));
    nested->addAnimationInfo(AnimationInfo("run", 0, 1));
    EXPECT_EQ(nested->getAnimationInfo("run").startIndex, 5) << "an existing name keeps its range";
    EXPECT_EQ(nested->getAnimationInfo("none").endIndex, 0);
    nested->addTimeline(track(9, {keyFrame<PositionFrame>(0)}));
    inner->runAction(nested);

    Node* outerRoot = taggedNode(1);
    outerRoot->addChild(inner);
    ActionTimeline* outer = ActionTimeline::create();
    outer->setDuration(100);
    struct Case {
        unsigned int at;
        bool withName;
        const char* name;
        int start, end;
        int expectStart, expectEnd;
    } cases[] = {
        {90, false, "", 0, 50, 0, 10},
        {10, true, "-- ALL --", 3, 4, 0, 50},
        {10, true, "run", 0, 0, 5, 20},
        {10, true, "missing", 7, 8, 7, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.at);
        InnerActionFrame* frame = keyFrame<InnerActionFrame>(c.at);
        frame->setInnerActionType(Loop);
        frame->setStartFrameIndex(c.start);
        frame->setEndFrameIndex(c.end);
        frame->setEnterWithName(c.withName);
        frame->setAnimationName(c.name);
        Timeline* timeline = track(9, {frame});
        outer->addTimeline(timeline);
        timeline->setNode(inner);
        timeline->gotoFrame(c.at);
        EXPECT_EQ(nested->getStartFrame(), c.expectStart);
        EXPECT_EQ(nested->getEndFrame(), c.expectEnd);
        EXPECT_TRUE(nested->isPlaying());
        outer->removeTimeline(timeline);
    }
    InnerActionFrame* single = keyFrame<InnerActionFrame>(0);
    single->setSingleFrameIndex(7);
    Timeline* timeline = track(9, {single});
    timeline->setNode(inner);
    timeline->gotoFrame(0);
    EXPECT_FALSE(nested->isPlaying());
    EXPECT_EQ(nested->getCurrentFrame(), 7);
    // The action manager and a node with actions hold each other until the actions stop.
    inner->stopAllActions();
}

TEST_F(TimelineTest, ClonesCopyTimelinesFramesAndInfosButNotPlayState)
{
    ActionTimeline* action = ActionTimeline::create();
    action->setDuration(20);
    action->setTimeSpeed(1.5f);
    auto* event = keyFrame<EventFrame>(4);
    event->setEvent("hit");
    auto* position = keyFrame<PositionFrame>(2, false);
    int bounce = 29;
    position->setTweenType(bounce);
    position->setEasingParams({0.5f});
    position->setPosition({3, 4});
    action->addTimeline(track(3, {position, event}));
    action->addAnimationInfo(AnimationInfo("all", 0, 20));
    action->setLastFrameCallFunc([] {});
    action->gotoFrameAndPlay(0);

    ActionTimeline* copy = action->clone();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getDuration(), 20);
    EXPECT_EQ(copy->getTimeSpeed(), 1.5f);
    EXPECT_FALSE(copy->isPlaying());
    EXPECT_TRUE(copy->IsAnimationInfoExists("all"));
    ASSERT_EQ(copy->getTimelines().size(), 1);
    const auto& frames = copy->getTimelines().at(0)->getFrames();
    ASSERT_EQ(frames.size(), 2);
    auto* copiedPosition = dynamic_cast<PositionFrame*>(frames.at(0));
    ASSERT_NE(copiedPosition, nullptr);
    EXPECT_EQ(copiedPosition->getPosition(), vexel::Vec2(3, 4));
    EXPECT_FALSE(copiedPosition->isTween());
    EXPECT_EQ(copiedPosition->getTweenType(), 29);
    EXPECT_EQ(copiedPosition->getEasingParams(), std::vector<float>{0.5f});
    EXPECT_FALSE(copiedPosition->isEnterWhenPassed());
    auto* copiedEvent = dynamic_cast<EventFrame*>(frames.at(1));
    ASSERT_NE(copiedEvent, nullptr);
    EXPECT_TRUE(copiedEvent->isEnterWhenPassed());
    EXPECT_EQ(copiedEvent->getEvent(), "hit");
    EXPECT_EQ(copiedEvent->getFrameIndex(), 4u);
    EXPECT_EQ(copy->getTimelines().at(0)->getActionTag(), 3);
}

} // namespace
