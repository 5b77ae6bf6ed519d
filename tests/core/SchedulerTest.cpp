#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "vexel/core/VXAutoreleasePool.h"
#include "vexel/core/VXScheduler.h"

using namespace vexel;

namespace {

struct Ticker : Ref {
    void tick(float dt) { calls.push_back(dt); }
    void update(float dt) { updates.push_back(dt); }
    std::vector<float> calls;
    std::vector<float> updates;
};

class SchedulerTest : public ::testing::Test {
protected:
    void SetUp() override { scheduler = new Scheduler(); }
    void TearDown() override
    {
        scheduler->release();
        PoolManager::getInstance()->getCurrentPool()->clear();
    }
    // A keyed timer that records every delta it receives under its name.
    void recordTimer(void* target, const std::string& key, float interval, unsigned repeat = kRepeatForever,
                     float delay = 0.0f)
    {
        scheduler->schedule([this, key](float dt) { fired.push_back({key, dt}); }, target, interval, repeat,
                            delay, false, key);
    }
    std::vector<std::string> firedKeys() const
    {
        std::vector<std::string> keys;
        for (const auto& f : fired) keys.push_back(f.first);
        return keys;
    }

    Scheduler* scheduler = nullptr;
    std::vector<std::pair<std::string, float>> fired;
    int a = 0, b = 0, c = 0;
};

TEST_F(SchedulerTest, TimerStartsItsClockAtTheFirstUpdateAfterScheduling)
{
    recordTimer(&a, "t", 1.0f);
    scheduler->update(1.0f); // starts the clock only
    EXPECT_TRUE(fired.empty());
    scheduler->update(0.5f);
    EXPECT_TRUE(fired.empty());
    scheduler->update(0.5f);
    ASSERT_EQ(fired.size(), 1u);
    EXPECT_FLOAT_EQ(fired[0].second, 1.0f);
}

TEST_F(SchedulerTest, LongFrameCatchesUpWithOneFiringPerInterval)
{
    recordTimer(&a, "t", 0.1f);
    scheduler->update(0.0f);
    scheduler->update(0.35f);
    ASSERT_EQ(fired.size(), 3u);
    for (const auto& f : fired) EXPECT_FLOAT_EQ(f.second, 0.1f);
    // 0.05 s carried over: another 0.06 s completes the next interval.
    scheduler->update(0.06f);
    EXPECT_EQ(fired.size(), 4u);
}

TEST_F(SchedulerTest, ZeroIntervalFiresOncePerUpdateWithTheWholeDelta)
{
    recordTimer(&a, "t", 0.0f);
    scheduler->update(0.0f);
    scheduler->update(0.7f);
    scheduler->update(0.2f);
    ASSERT_EQ(fired.size(), 2u);
    EXPECT_FLOAT_EQ(fired[0].second, 0.7f);
    EXPECT_FLOAT_EQ(fired[1].second, 0.2f);
}

TEST_F(SchedulerTest, RepeatAndDelayGiveRepeatPlusOneFirings)
{
    struct Case {
        unsigned repeat;
        float delay;
        std::vector<float> frames;
        std::vector<float> expectedDeltas;
    };
    const std::vector<Case> cases = {
        {0, 0.0f, {0.0f, 0.5f, 0.5f, 0.5f, 0.5f}, {0.5f}},
        {2, 1.0f, {0.0f, 1.0f, 0.5f, 0.5f, 0.5f, 5.0f}, {1.0f, 0.5f, 0.5f}},
        {3, 0.0f, {0.0f, 2.0f}, {0.5f, 0.5f, 0.5f, 0.5f}},
    };
    for (const auto& test : cases) {
        fired.clear();
        recordTimer(&a, "t", 0.5f, test.repeat, test.delay);
        for (float frame : test.frames) scheduler->update(frame);
        ASSERT_EQ(fired.size(), test.expectedDeltas.size()) << "repeat " << test.repeat;
        for (size_t i = 0; i < fired.size(); ++i) EXPECT_FLOAT_EQ(fired[i].second, test.expectedDeltas[i]);
        EXPECT_FALSE(scheduler->isScheduled("t", &a)) << "a finished timer removes itself";
    }
}

TEST_F(SchedulerTest, SchedulingAKeyAgainOnlyChangesTheInterval)
{
    recordTimer(&a, "t", 1.0f);
    int otherCalls = 0;
    scheduler->schedule([&](float) { ++otherCalls; }, &a, 0.25f, false, "t");
    scheduler->update(0.0f);
    scheduler->update(0.5f);
    EXPECT_EQ(otherCalls, 0);
    ASSERT_EQ(fired.size(), 2u);
    EXPECT_FLOAT_EQ(fired[0].second, 0.25f);
}

TEST_F(SchedulerTest, SelectorTimersAreMatchedBySelectorAndKeyedOnesByKey)
{
    auto* ticker = new Ticker();
    scheduler->schedule(VX_SCHEDULE_SELECTOR(Ticker::tick), ticker, 0.5f, false);
    scheduler->schedule(VX_SCHEDULE_SELECTOR(Ticker::tick), ticker, 0.25f, false);
    recordTimer(ticker, "t", 1.0f);
    scheduler->update(0.0f);
    scheduler->update(0.5f);
    EXPECT_EQ(ticker->calls, (std::vector<float>{0.25f, 0.25f}));
    scheduler->unschedule(VX_SCHEDULE_SELECTOR(Ticker::tick), ticker);
    EXPECT_TRUE(scheduler->isScheduled("t", ticker));
    scheduler->update(1.0f);
    EXPECT_EQ(ticker->calls.size(), 2u);
    EXPECT_EQ(fired.size(), 1u);
    scheduler->unscheduleAllForTarget(ticker);
    ticker->release();
}

TEST_F(SchedulerTest, TimerUnschedulingItselfStopsAtOnceAndTheNextTimerStillRuns)
{
    int selfCalls = 0;
    scheduler->schedule([&](float) {
        ++selfCalls;
        scheduler->unschedule("self", &a);
    }, &a, 0.1f, false, "self");
    recordTimer(&a, "next", 0.1f);
    scheduler->update(0.0f);
    // A frame long enough for three catch-up firings: the cancelled timer fires no more.
    scheduler->update(0.35f);
    EXPECT_EQ(selfCalls, 1);
    EXPECT_EQ(fired.size(), 3u);
    EXPECT_FALSE(scheduler->isScheduled("self", &a));
}

TEST_F(SchedulerTest, UnschedulingAllOfATargetFromItsOwnTimer)
{
    // Without a new timer the record goes at the end of its turn; the later target still runs.
    scheduler->schedule([&](float) { scheduler->unscheduleAllForTarget(&a); }, &a, 0.0f, false, "killer");
    recordTimer(&a, "victim", 0.0f);
    recordTimer(&b, "other", 0.0f);
    scheduler->update(0.0f);
    fired.clear();
    scheduler->update(0.1f);
    EXPECT_EQ(firedKeys(), (std::vector<std::string>{"other"}));
    EXPECT_FALSE(scheduler->isScheduled("victim", &a));

    // With a timer added during the turn, the record stays and keeps its place in the walk.
    scheduler->schedule([&](float) {
        scheduler->unscheduleAllForTarget(&c);
        recordTimer(&c, "reborn", 0.0f);
    }, &c, 0.0f, false, "killer");
    scheduler->update(0.0f);
    scheduler->update(0.1f); // the killer runs and adds "reborn"
    scheduler->update(0.1f); // "reborn" starts its clock
    fired.clear();
    scheduler->update(0.1f);
    EXPECT_EQ(firedKeys(), (std::vector<std::string>{"other", "reborn"}));
}

TEST_F(SchedulerTest, PerFrameUpdatesRunByBandThenPriorityThenArrival)
{
    std::vector<std::string> order;
    auto add = [&](void* target, int priority, const char* name) {
        scheduler->schedulePerFrame([&order, name](float) { order.push_back(name); }, target, priority, false);
    };
    int targets[7];
    add(&targets[0], 5, "p5");
    add(&targets[1], 0, "z1");
    add(&targets[2], -3, "n3");
    add(&targets[3], 5, "p5b");
    add(&targets[4], Scheduler::PRIORITY_SYSTEM, "system");
    add(&targets[5], 0, "z2");
    add(&targets[6], 1, "p1");
    scheduler->update(0.016f);
    EXPECT_EQ(order, (std::vector<std::string>{"system", "n3", "z1", "z2", "p1", "p5", "p5b"}));

    // Outside an update a new priority moves the entry; the old callback is replaced.
    order.clear();
    add(&targets[1], 3, "moved");
    scheduler->update(0.016f);
    EXPECT_EQ(order, (std::vector<std::string>{"system", "n3", "z2", "p1", "moved", "p5", "p5b"}));
}

TEST_F(SchedulerTest, ReschedulingInsideAnUpdateOnlyRevivesTheEntry)
{
    int calls = 0;
    scheduler->schedulePerFrame([&](float) { ++calls; }, &a, 0, false);
    scheduler->schedulePerFrame([&](float) {
        scheduler->unscheduleUpdate(&a);
        scheduler->schedulePerFrame([](float) {}, &a, 7, true);
    }, &b, -1, false);
    scheduler->update(0.1f);
    EXPECT_EQ(calls, 0) << "revived paused";
    EXPECT_TRUE(scheduler->isTargetPaused(&a));
    scheduler->unscheduleUpdate(&b);
    scheduler->resumeTarget(&a);
    scheduler->update(0.1f);
    EXPECT_EQ(calls, 1) << "the original callback survives";
}

TEST_F(SchedulerTest, UpdateUnscheduledByAnotherTargetIsSkippedAndThenGone)
{
    int calls = 0;
    scheduler->schedulePerFrame([&](float) { scheduler->unscheduleUpdate(&b); }, &a, 0, false);
    scheduler->schedulePerFrame([&](float) { ++calls; }, &b, 0, false);
    scheduler->update(0.1f);
    EXPECT_EQ(calls, 0);
    scheduler->unscheduleUpdate(&a);
    scheduler->schedulePerFrame([&](float) { ++calls; }, &b, 0, false);
    scheduler->update(0.1f);
    EXPECT_EQ(calls, 1) << "the target can register afresh after the frame";
}

TEST_F(SchedulerTest, TimeScaleScalesEveryDelta)
{
    std::vector<float> perFrame;
    scheduler->schedulePerFrame([&](float dt) { perFrame.push_back(dt); }, &a, 0, false);
    recordTimer(&b, "t", 1.0f);
    scheduler->setTimeScale(0.5f);
    scheduler->update(0.0f);
    scheduler->update(1.0f);
    EXPECT_TRUE(fired.empty());
    scheduler->update(1.0f);
    EXPECT_EQ(fired.size(), 1u);
    EXPECT_FLOAT_EQ(perFrame.back(), 0.5f);
}

TEST_F(SchedulerTest, PauseAndResumeCoverTimersAndUpdates)
{
    int updates = 0;
    scheduler->schedulePerFrame([&](float) { ++updates; }, &a, 0, false);
    recordTimer(&a, "t", 0.0f);
    scheduler->update(0.1f);
    scheduler->pauseTarget(&a);
    EXPECT_TRUE(scheduler->isTargetPaused(&a));
    scheduler->update(0.1f);
    EXPECT_EQ(updates, 1);
    EXPECT_TRUE(fired.empty());
    scheduler->resumeTarget(&a);
    scheduler->update(0.1f);
    EXPECT_EQ(updates, 2);
    EXPECT_EQ(fired.size(), 1u);
    EXPECT_FALSE(scheduler->isTargetPaused(&c));

    // A new timer record starts paused only when it is created paused.
    scheduler->schedule([](float) {}, &b, 1.0f, true, "p");
    EXPECT_TRUE(scheduler->isTargetPaused(&b));
}

TEST_F(SchedulerTest, UnscheduleAllWithMinPriorityKeepsLowerUpdatesOfTargetsWithoutTimers)
{
    std::vector<std::string> order;
    auto add = [&](void* target, int priority, const char* name) {
        scheduler->schedulePerFrame([&order, name](float) { order.push_back(name); }, target, priority, false);
    };
    int withTimer = 0, plain = 0, zero = 0, positive = 0, system = 0;
    add(&withTimer, -5, "withTimer");
    recordTimer(&withTimer, "t", 0.0f);
    add(&plain, -5, "plain");
    add(&zero, 0, "zero");
    add(&positive, 4, "positive");
    add(&system, Scheduler::PRIORITY_SYSTEM, "system");
    scheduler->unscheduleAllWithMinPriority(0);
    scheduler->update(0.1f);
    EXPECT_EQ(order, (std::vector<std::string>{"system", "plain"}));
    EXPECT_FALSE(scheduler->isScheduled("t", &withTimer));

    order.clear();
    scheduler->unscheduleAll();
    scheduler->update(0.1f);
    EXPECT_TRUE(order.empty());
}

TEST_F(SchedulerTest, QueuedFunctionsRunAtTheEndOfTheNextUpdateInQueueOrder)
{
    std::vector<int> seen;
    scheduler->performFunctionInVexelThread([&] {
        seen.push_back(0);
        scheduler->performFunctionInVexelThread([&] { seen.push_back(99); });
    });
    scheduler->schedulePerFrame([&](float) { seen.push_back(-1); }, &a, 0, false);
    scheduler->update(0.1f);
    EXPECT_EQ(seen, (std::vector<int>{-1, 0})) << "one queued later waits for the next update";

    // Three producers: each thread's functions keep that thread's order.
    seen.clear();
    scheduler->unscheduleUpdate(&a);
    constexpr int kPerThread = 500;
    std::vector<std::thread> producers;
    for (int t = 0; t < 3; ++t) {
        producers.emplace_back([this, t, &seen] {
            for (int i = 0; i < kPerThread; ++i) {
                const int value = t * 10000 + i;
                scheduler->performFunctionInVexelThread([&seen, value] { seen.push_back(value); });
            }
        });
    }
    for (auto& p : producers) p.join();
    scheduler->update(0.1f);
    ASSERT_EQ(seen.size(), 1u + 3 * kPerThread);
    EXPECT_EQ(seen[0], 99);
    int last[3] = {-1, -1, -1};
    for (size_t i = 1; i < seen.size(); ++i) {
        const int thread = seen[i] / 10000, index = seen[i] % 10000;
        EXPECT_EQ(index, last[thread] + 1);
        last[thread] = index;
    }
}

TEST_F(SchedulerTest, DestroyingTheSchedulerReleasesTimersAndDropsQueuedFunctions)
{
    auto* ticker = new Ticker();
    ticker->retain();
    scheduler->schedule(VX_SCHEDULE_SELECTOR(Ticker::tick), ticker, 1.0f, false);
    scheduler->scheduleUpdate(ticker, 0, false);
    scheduler->update(0.5f);
    EXPECT_EQ(ticker->updates.size(), 1u);
    bool ran = false;
    scheduler->performFunctionInVexelThread([&] { ran = true; });
    scheduler->release();
    scheduler = new Scheduler();
    EXPECT_FALSE(ran);
    EXPECT_EQ(ticker->getReferenceCount(), 2u) << "timers never retain their target";
    ticker->release();
    ticker->release();
}

} // namespace
