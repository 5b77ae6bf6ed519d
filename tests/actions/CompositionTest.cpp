#include <gtest/gtest.h>

#include <cfloat>
#include <string>
#include <vector>

#include "ActionTestSupport.h"
#include "vexel/actions/VXActionInstant.h"
#include "vexel/actions/VXActionInterval.h"
#include "vexel/core/VXLimits.h"

using namespace vexel;
using vexel_test::ActionFixture;
using vexel_test::Recorder;
using Journal = std::vector<std::string>;

namespace {

class CompositionTest : public ActionFixture {
protected:
    // Journal entries of one label only.
    Journal of(const std::string& label) const
    {
        Journal picked;
        for (const std::string& entry : journal) {
            if (entry.compare(0, label.size() + 1, label + " ") == 0) picked.push_back(entry);
        }
        return picked;
    }
};

// An interval action with neither copy nor reverse.
class Uncopyable : public ActionInterval {
public:
    static Uncopyable* create()
    {
        auto* action = new Uncopyable();
        action->initWithDuration(1);
        action->autorelease();
        return action;
    }
};

} // namespace

TEST_F(CompositionTest, ZeroDelayLastsTheSmallestStepAndEndsOnItsSecondStep)
{
    DelayTime* delay = DelayTime::create(0);
    EXPECT_FLOAT_EQ(delay->getDuration(), FLT_EPSILON);
    run(delay);
    tick(0);
    EXPECT_TRUE(running());
    tick(0.016f);
    EXPECT_FALSE(running());
}

TEST_F(CompositionTest, ListsPairUpInOrderAndASingleActionGetsAFiller)
{
    Sequence* single = Sequence::create(recorder("A", 2), nullptr);
    ASSERT_NE(single, nullptr);
    EXPECT_FLOAT_EQ(single->getDuration(), 2.0f);
    EXPECT_EQ(Sequence::create(nullptr), nullptr);
    EXPECT_EQ(Sequence::create(Vector<FiniteTimeAction*>()), nullptr);
    EXPECT_EQ(Spawn::create(Vector<FiniteTimeAction*>()), nullptr);

    Vector<FiniteTimeAction*> three;
    three.pushBack(recorder("A", 1));
    three.pushBack(recorder("B", 1));
    three.pushBack(recorder("C", 2));
    Sequence* folded = Sequence::create(three);
    EXPECT_FLOAT_EQ(folded->getDuration(), 4.0f);
    run(folded);
    tick(0);
    ticks(4, 1.0f);
    EXPECT_EQ(journal, (Journal{"A start", "A update 0.00", "A update 1.00", "A stop", "B start",
                                "B update 0.00", "B update 1.00", "B stop", "C start", "C update 0.00",
                                "C update 0.50",
                                "C update 1.00", "C stop"}));
}

TEST_F(CompositionTest, SequenceOfTwoInstantsRunsBothOnItsFirstStepOnly)
{
    int first = 0, second = 0;
    run(Sequence::create(CallFunc::create([&] { ++first; }), CallFunc::create([&] { ++second; }), nullptr));
    tick(0);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    EXPECT_TRUE(running());
    tick(0.016f);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    EXPECT_FALSE(running());
}

TEST_F(CompositionTest, ZeroLengthFirstActionIsFinishedBeforeTheSecondStarts)
{
    Recorder* instantLike = recorder("A", 1);
    instantLike->setDuration(0);
    run(Sequence::createWithTwoActions(instantLike, recorder("B", 1)));
    tick(0);
    EXPECT_EQ(journal, (Journal{"A start", "A update 1.00", "A stop", "B start", "B update 0.00"}));
}

TEST_F(CompositionTest, SequenceDrivenBackwardsRewindsTheSecondAndRestartsTheFirst)
{
    run(ReverseTime::create(Sequence::createWithTwoActions(recorder("A", 1), recorder("B", 1))));
    tick(0);     // t = 0: the copy runs at 1, in B's part; A is run to its end once
    tick(0.5f);  // t = 0.25: still in B
    journal.clear();
    tick(0.75f); // t = 0.625: back in A's part
    EXPECT_EQ(journal, (Journal{"B' update 0.00", "B' stop", "A' start", "A' update 0.75"}));
}

TEST_F(CompositionTest, ReversedSequenceRunsTheReversesInTheOtherOrder)
{
    Sequence* reversed = Sequence::createWithTwoActions(recorder("A", 1), recorder("B", 1))->reverse();
    run(reversed);
    tick(0);
    ticks(2, 1.0f);
    EXPECT_EQ(journal.front(), "B~ start");
    EXPECT_EQ(of("A~").back(), "A~ stop");
}

TEST_F(CompositionTest, SpawnLastsAsLongAsItsLongerActionAndEndsTheShorterOnTime)
{
    Recorder* shortOne = recorder("S", 1);
    Recorder* longOne = recorder("L", 3);
    Spawn* spawn = Spawn::create(shortOne, longOne, nullptr);
    EXPECT_FLOAT_EQ(spawn->getDuration(), 3.0f);
    run(spawn);
    tick(0);
    ticks(2, 0.5f);
    EXPECT_EQ(of("S"), (Journal{"S start", "S update 0.00", "S update 0.50", "S update 1.00", "S stop"}));
    ticks(4, 0.5f);
    EXPECT_FLOAT_EQ(longOne->lastTime, 1.0f);
    EXPECT_FALSE(running());
    EXPECT_FLOAT_EQ(spawn->reverse()->getDuration(), 3.0f);
}

TEST_F(CompositionTest, RepeatRestartsItsActionAtEachCrossing)
{
    Repeat* repeat = Repeat::create(recorder("A", 1), 3);
    EXPECT_FLOAT_EQ(repeat->getDuration(), 3.0f);
    run(repeat);
    tick(0);
    tick(0.75f); // t = 0.25
    journal.clear();
    tick(0.75f); // t = 0.5 crosses 1/3
    EXPECT_EQ(journal, (Journal{"A update 1.00", "A stop", "A start", "A update 0.17"}))
        << "the crossing frame's time is not scaled by the count";
    journal.clear();
    tick(0.3f); // t = 0.6
    EXPECT_EQ(journal, (Journal{"A update 0.80"}));
    tick(1.5f);
    EXPECT_FALSE(running());
    EXPECT_EQ(journal.back(), "A stop");
}

TEST_F(CompositionTest, RepeatedInstantRunsOneTimeFewerThanRequested)
{
    struct Case { unsigned int times; int expected; };
    for (Case c : {Case{3, 2}, Case{1, 0}, Case{0, 0}}) {
        int calls = 0;
        Repeat* repeat = Repeat::create(CallFunc::create([&] { ++calls; }), c.times);
        run(repeat);
        ticks(3, 0.016f);
        EXPECT_EQ(calls, c.expected) << c.times;

        int copies = 0;
        Repeat* copy = Repeat::create(CallFunc::create([&] { ++copies; }), c.times)->clone();
        run(copy);
        ticks(3, 0.016f);
        EXPECT_EQ(copies, c.expected) << "a clone keeps the requested count " << c.times;
    }
}

// A repeat of an action that takes no time runs every time within one update: its times are
// bounded, and a repeat past the bound is refused rather than run.
TEST_F(CompositionTest, RepeatsPastTheLimitOfTimesAreRefused)
{
    int calls = 0;
    Repeat* repeat = Repeat::create(CallFunc::create([&] { ++calls; }), unsigned(vexel::limits::kMaxRepeatTimes));
    ASSERT_NE(repeat, nullptr);
    run(repeat);
    ticks(2, 0.016f);
    EXPECT_EQ(calls, vexel::limits::kMaxRepeatTimes - 1);
    for (unsigned int times : {unsigned(vexel::limits::kMaxRepeatTimes) + 1, 1000000000u, 4294967295u}) {
        EXPECT_EQ(Repeat::create(CallFunc::create([] {}), times), nullptr) << times;
        EXPECT_EQ(Repeat::create(DelayTime::create(1), times), nullptr) << times;
    }
}

TEST_F(CompositionTest, RepeatOfZeroUpdatesItsActionOnceAtTheStart)
{
    run(Repeat::create(recorder("A", 1), 0));
    tick(0);
    EXPECT_FALSE(running());
    EXPECT_EQ(journal, (Journal{"A start", "A update 0.00", "A stop"}));
}

TEST_F(CompositionTest, RepeatForeverCarriesTheOvershootIntoTheNextRun)
{
    Recorder* inner = recorder("A", 1);
    run(RepeatForever::create(inner));
    tick(0);
    tick(0.9f);
    journal.clear();
    tick(2.5f); // elapsed 3.4: restarted with an overshoot of fmod(2.4, 1)
    EXPECT_EQ(journal, (Journal{"A update 1.00", "A start", "A update 0.00", "A update 0.40"}));
    EXPECT_NEAR(inner->getElapsed(), 0.4f, 1e-5f);
    ticks(10, 1.0f);
    EXPECT_TRUE(running());
}

TEST_F(CompositionTest, ReverseTimeWorksOnACopy)
{
    Recorder* given = recorder("A", 1);
    run(ReverseTime::create(given));
    tick(0);
    tick(0.25f);
    EXPECT_EQ(journal, (Journal{"A' start", "A' update 1.00", "A' update 0.75"}));
    EXPECT_EQ(given->getTarget(), nullptr);
    EXPECT_EQ(given->lastTime, -1.0f);
}

TEST_F(CompositionTest, TargetedActionDrivesItsForcedTarget)
{
    Node* forced = Node::create();
    Recorder* inner = recorder("A", 1);
    run(Sequence::create(TargetedAction::create(forced, inner), nullptr));
    tick(0);
    EXPECT_EQ(inner->getTarget(), forced);
    tick(1.0f);
    EXPECT_FALSE(running()) << "inside a sequence it lasts exactly its inner duration";

    // Run on its own, its inner action only receives updates and never reports done.
    Recorder* direct = recorder("B", 1);
    run(TargetedAction::create(forced, direct));
    ticks(5, 1.0f);
    EXPECT_TRUE(running());
    EXPECT_FLOAT_EQ(direct->lastTime, 1.0f);
}

TEST_F(CompositionTest, ActionFloatEndsExactlyAtItsTarget)
{
    std::vector<float> values;
    ActionFloat* action = ActionFloat::create(1.0f, 10.0f, 20.0f, [&](float v) { values.push_back(v); });
    run(action);
    tick(0);
    ticks(3, 0.5f);
    EXPECT_EQ(values, (std::vector<float>{10.0f, 15.0f, 20.0f}));

    values.clear();
    run(action->reverse());
    tick(0);
    tick(1.0f);
    EXPECT_EQ(values, (std::vector<float>{20.0f, 10.0f}));
}

TEST_F(CompositionTest, CompositesRefuseMissingChildren)
{
    EXPECT_EQ(Sequence::createWithTwoActions(recorder("A", 1), nullptr), nullptr);
    EXPECT_EQ(Spawn::createWithTwoActions(nullptr, recorder("A", 1)), nullptr);
    EXPECT_EQ(Repeat::create(nullptr, 2), nullptr);
    EXPECT_EQ(RepeatForever::create(nullptr), nullptr);
    EXPECT_EQ(TargetedAction::create(node, nullptr), nullptr);
    EXPECT_EQ(ReverseTime::create(nullptr), nullptr);
    // A child without a copy or a reverse makes the composite's copy or reverse null, not a crash.
    Sequence* withUncopyable = Sequence::createWithTwoActions(Uncopyable::create(), DelayTime::create(1));
    EXPECT_EQ(withUncopyable->clone(), nullptr);
    EXPECT_EQ(withUncopyable->reverse(), nullptr);
    EXPECT_EQ(Repeat::create(Uncopyable::create(), 2)->clone(), nullptr);
    EXPECT_EQ(RepeatForever::create(Uncopyable::create())->reverse(), nullptr);
    EXPECT_EQ(ReverseTime::create(Uncopyable::create()), nullptr);
}
