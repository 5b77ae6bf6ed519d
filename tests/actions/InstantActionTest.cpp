#include <gtest/gtest.h>

#include <memory>

#include "ActionTestSupport.h"
#include "vexel/actions/VXActionInstant.h"
#include "vexel/actions/VXActionInterval.h"

using namespace vexel;
using vexel_test::ActionFixture;

namespace {

class InstantActionTest : public ActionFixture {};

// A target for the selector forms of CallFunc and CallFuncN.
class Counter : public Ref {
public:
    void bump() { ++count; }
    void bumpWith(Node* node) { seen = node; }
    int count = 0;
    Node* seen = nullptr;
};

} // namespace

TEST_F(InstantActionTest, ShowActsInTheFrameItRunsAndIsGoneAfterIt)
{
    node->setVisible(false);
    run(Show::create());
    tick(0.016f);
    EXPECT_TRUE(node->isVisible());
    EXPECT_FALSE(running());

    run(Hide::create());
    tick(0.016f);
    EXPECT_FALSE(node->isVisible());
}

TEST_F(InstantActionTest, VisibilityActionsReverseIntoTheirOpposites)
{
    Node* probe = Node::create();
    struct Case { ActionInstant* action; bool visibleBefore; bool visibleAfterReverse; };
    Case cases[] = {
        {Show::create(), true, false},
        {Hide::create(), false, true},
        {ToggleVisibility::create(), true, false},
    };
    for (const Case& c : cases) {
        ActionInstant* reversed = c.action->reverse();
        ASSERT_NE(reversed, nullptr);
        probe->setVisible(c.visibleBefore);
        reversed->startWithTarget(probe);
        reversed->step(0);
        EXPECT_EQ(probe->isVisible(), c.visibleAfterReverse);
    }
}

TEST_F(InstantActionTest, TwoTogglesInASequenceLeaveTheNodeAsItWas)
{
    run(Sequence::create(ToggleVisibility::create(), ToggleVisibility::create(), nullptr));
    tick(0);
    EXPECT_TRUE(node->isVisible());
    tick(0.016f);
    EXPECT_TRUE(node->isVisible());
    EXPECT_FALSE(running());
}

TEST_F(InstantActionTest, RemoveSelfWithCleanupStopsTheRestOfItsSequence)
{
    Node* parent = Node::create();
    parent->addChild(node);
    vexel_test::Recorder* after = recorder("after", 1);
    run(Sequence::create(RemoveSelf::create(true), after, nullptr));
    tick(0);
    EXPECT_EQ(node->getParent(), nullptr);
    EXPECT_FALSE(running());
    journal.clear();
    tick(0.5f);
    EXPECT_TRUE(journal.empty()) << "the sequence is gone with the node's other actions";
}

TEST_F(InstantActionTest, RemoveSelfWithoutCleanupLeavesTheActionsRunning)
{
    Node* parent = Node::create();
    parent->addChild(node);
    vexel_test::Recorder* after = recorder("after", 1);
    run(Sequence::create(RemoveSelf::create(false), after, nullptr));
    tick(0);
    tick(0.5f);
    EXPECT_EQ(node->getParent(), nullptr);
    EXPECT_TRUE(running());
    EXPECT_FLOAT_EQ(after->lastTime, 0.5f);
    EXPECT_FALSE(RemoveSelf::create(false)->reverse() == nullptr);
}

TEST_F(InstantActionTest, PlaceSetsThePositionOnceAndItsReversePlacesAgain)
{
    Place* place = Place::create(Vec2(10, 20));
    run(place);
    tick(0);
    EXPECT_EQ(node->getPosition(), Vec2(10, 20));
    node->setPosition(0, 0);
    run(place->reverse());
    tick(0);
    EXPECT_EQ(node->getPosition(), Vec2(10, 20));
}

TEST_F(InstantActionTest, CallFuncCallsItsCallableOrNothing)
{
    int calls = 0;
    run(CallFunc::create([&] { ++calls; }));
    run(CallFunc::create(std::function<void()>()));
    tick(0);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(running()) << "both are done at once, the empty one too";
}

TEST_F(InstantActionTest, ClonedCallFuncOutlivesTheOriginal)
{
    auto calls = std::make_shared<int>(0);
    CallFunc* copy = CallFunc::create([calls] { ++*calls; })->clone();
    copy->retain();
    PoolManager::getInstance()->getCurrentPool()->clear();
    EXPECT_EQ(calls.use_count(), 2) << "the original and its callable are gone, the copy's remains";
    run(copy);
    copy->release();
    tick(0);
    EXPECT_EQ(*calls, 1);
}

TEST_F(InstantActionTest, SelectorsRunOnTheirRetainedTargetAndSurviveCloning)
{
    auto* counter = new Counter();
    CallFunc* call = CallFunc::create(counter, static_cast<SEL_CallFunc>(&Counter::bump));
    CallFuncN* callN = CallFuncN::create(counter, static_cast<SEL_CallFuncN>(&Counter::bumpWith));
    EXPECT_EQ(counter->getReferenceCount(), 3u);
    run(call->clone());
    run(callN->clone());
    tick(0);
    EXPECT_EQ(counter->count, 1);
    EXPECT_EQ(counter->seen, node);
    PoolManager::getInstance()->getCurrentPool()->clear();
    EXPECT_EQ(counter->getReferenceCount(), 1u);
    counter->release();
}

TEST_F(InstantActionTest, CallFuncNReceivesTheForcedTargetOfATargetedAction)
{
    Node* forced = Node::create();
    Node* seen = nullptr;
    run(Sequence::create(TargetedAction::create(forced, CallFuncN::create([&](Node* n) { seen = n; })), nullptr));
    tick(0);
    EXPECT_EQ(seen, forced);
}
