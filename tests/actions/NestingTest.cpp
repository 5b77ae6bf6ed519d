// Long sequences and spawns, and actions nested by hand: how deep they go, and that a long one runs
// each of its actions when the left fold of the same list would.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ActionTestSupport.h"
#include "vexel/actions/VXActionEase.h"
#include "vexel/actions/VXActionInstant.h"
#include "vexel/actions/VXActionInterval.h"
#include "vexel/core/VXLimits.h"
#include "vexel/core/VXLog.h"

using namespace vexel;

namespace {

std::vector<std::string> g_lines;
void captureLog(const char* line) { g_lines.emplace_back(line); }

// One thing that happened to an action: its start, an update with its time, or its stop, at a step.
struct Event {
    int action;
    char what; // 's' start, 'u' update, 'e' stop
    float time;
    int step;
};

// An interval action that writes what happens to it, with the step it happened at.
class Probe : public ActionInterval {
public:
    static Probe* create(int index, float duration, std::vector<Event>* events, const int* step)
    {
        auto* probe = new Probe();
        probe->initWithDuration(duration);
        probe->_index = index;
        probe->_events = events;
        probe->_step = step;
        probe->autorelease();
        return probe;
    }
    void startWithTarget(Node* target) override
    {
        _events->push_back({_index, 's', 0, *_step});
        ActionInterval::startWithTarget(target);
    }
    void update(float t) override { _events->push_back({_index, 'u', t, *_step}); }
    void stop() override
    {
        _events->push_back({_index, 'e', 0, *_step});
        ActionInterval::stop();
    }
    Probe* clone() const override { return Probe::create(_index + 10000, _duration, _events, _step); }
    Probe* reverse() const override { return Probe::create(_index + 20000, _duration, _events, _step); }

private:
    int _index = 0;
    std::vector<Event>* _events = nullptr;
    const int* _step = nullptr;
};

// Durations of a list, mixing halves, wholes, quarters, twos and instants of zero length.
float durationOf(int index)
{
    const float durations[] = {0.5f, 1.0f, 0.25f, 2.0f, 0.0f, 1.0f, 0.75f};
    return durations[index % 7];
}

class NestingTest : public vexel_test::ActionFixture {
protected:
    void SetUp() override
    {
        ActionFixture::SetUp();
        g_lines.clear();
        setLogSink(captureLog);
    }
    void TearDown() override
    {
        setLogSink(nullptr);
        ActionFixture::TearDown();
    }

    Vector<FiniteTimeAction*> probes(int count, std::vector<Event>* events)
    {
        Vector<FiniteTimeAction*> list;
        for (int i = 0; i < count; ++i) list.pushBack(Probe::create(i, durationOf(i), events, &step));
        return list;
    }

    // The same list folded from the left by hand, as deep as it is long.
    template <class Pair>
    static Pair* leftFold(const Vector<FiniteTimeAction*>& list)
    {
        if (list.size() == 1) return Pair::createWithTwoActions(list.at(0), ExtraAction::create());
        Pair* folded = Pair::createWithTwoActions(list.at(0), list.at(1));
        for (ssize_t i = 2; i < list.size(); ++i) folded = Pair::createWithTwoActions(folded, list.at(i));
        return folded;
    }

    // Runs the action on a node of its own to its end, off the boundaries between the actions (all on
    // quarters of a second): the first frame counts no time, the next 1/512 s, the rest 1/8 s each.
    void runToEnd(FiniteTimeAction* action)
    {
        Node* target = Node::create();
        target->setActionManager(manager);
        step = 0;
        manager->addAction(action, target, false);
        const float frames[] = {0.0f, 1.0f / 512};
        for (step = 0; manager->getNumberOfRunningActionsInTarget(target) > 0 && step < 1000000; ++step)
            manager->update(step < 2 ? frames[step] : 1.0f / 8);
        target->setActionManager(nullptr);
    }

    static void expectSameEvents(const std::vector<Event>& got, const std::vector<Event>& want)
    {
        ASSERT_EQ(got.size(), want.size());
        for (size_t i = 0; i < got.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(got[i].action, want[i].action);
            EXPECT_EQ(got[i].what, want[i].what);
            EXPECT_EQ(got[i].step, want[i].step);
            // Each level rounds the time it hands down: a thousand levels of the left fold are a
            // thousandth off (the shallow tree's times are the closer ones).
            EXPECT_NEAR(got[i].time, want[i].time, 1e-2f);
            if (want[i].time == 1.0f || want[i].time == 0.0f) {
                EXPECT_EQ(got[i].time, want[i].time);
            }
        }
    }

    static std::vector<Event> eventsOf(int action, const std::vector<Event>& events)
    {
        std::vector<Event> picked;
        for (const Event& event : events)
            if (event.action == action) picked.push_back(event);
        return picked;
    }

    int step = 0;
};

TEST_F(NestingTest, ALongListRunsEachActionWhenTheLeftFoldWould)
{
    for (int count : {1, 2, 3, 5, 8, 1000}) {
        SCOPED_TRACE(count);
        std::vector<Event> got, want;
        Sequence* sequence = Sequence::create(probes(count, &got));
        Sequence* chain = leftFold<Sequence>(probes(count, &want));
        ASSERT_NE(sequence, nullptr);
        EXPECT_LE(sequence->getNestingDepth(), 2 + int(std::ceil(std::log2(count))));
        EXPECT_NEAR(sequence->getDuration(), chain->getDuration(), 1e-3f);
        // Copies and reverses keep the order of the list, and the reverse its mirror.
        Sequence* copy = sequence->clone();
        Sequence* chainCopy = chain->clone();
        Sequence* reversed = sequence->reverse();
        Sequence* chainReversed = chain->reverse();
        runToEnd(sequence);
        runToEnd(chain);
        expectSameEvents(got, want);
        for (auto pair : {std::make_pair(copy, chainCopy), std::make_pair(reversed, chainReversed)}) {
            got.clear();
            want.clear();
            runToEnd(pair.first);
            runToEnd(pair.second);
            expectSameEvents(got, want);
        }

        // Together, each action as in the left fold; of the actions started in one frame, those the
        // spawn lengthens with a delay start as that delay's sequence first runs, which the shape of
        // the tree decides. (The left fold of a spawn nests two levels an action where it lengthens
        // one: it is cut short of the limit.)
        const int together = std::min(count, 400);
        got.clear();
        want.clear();
        runToEnd(Spawn::create(probes(together, &got)));
        runToEnd(leftFold<Spawn>(probes(together, &want)));
        for (int i = 0; i < together; ++i) {
            SCOPED_TRACE(i);
            expectSameEvents(eventsOf(i, got), eventsOf(i, want));
        }
    }
}

TEST_F(NestingTest, AListOfManyActionsIsShallowAndRunsToItsEnd)
{
    // Folded from the left, the steps would nest as many levels, which starting, stepping or
    // releasing went down on the stack.
    std::vector<Event> events;
    Vector<FiniteTimeAction*> list;
    const int count = 400000;
    list.reserve(count + 1);
    DelayTime* wait = DelayTime::create(1.0f / 1024);
    for (int i = 0; i < count; ++i) list.pushBack(wait);
    list.pushBack(Probe::create(1, 1.0f / 1024, &events, &step));
    Sequence* sequence = Sequence::create(list);
    list.clear();
    ASSERT_NE(sequence, nullptr);
    EXPECT_LE(sequence->getNestingDepth(), 21);
    Node* target = Node::create();
    target->setActionManager(manager);
    manager->addAction(sequence, target, false);
    manager->update(0);
    manager->update(100.0f);
    EXPECT_TRUE(events.empty()) << "a hundred seconds in, the last action is still to come";
    manager->update(10000.0f);
    EXPECT_EQ(manager->getNumberOfRunningActionsInTarget(target), 0);
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].what, 's');
    EXPECT_EQ(events[1].time, 1.0f);
    EXPECT_EQ(events[2].what, 'e');
    target->setActionManager(nullptr);
}

TEST_F(NestingTest, ActionsNestedByHandStopAtTheLimit)
{
    FiniteTimeAction* nested = DelayTime::create(0.01f);
    int levels = 1;
    for (; levels < limits::kMaxActionNestingDepth; ++levels) {
        nested = levels % 2 ? static_cast<FiniteTimeAction*>(Sequence::createWithTwoActions(nested, DelayTime::create(0.01f)))
                            : Repeat::create(nested, 1);
        ASSERT_NE(nested, nullptr) << levels;
    }
    EXPECT_EQ(nested->getNestingDepth(), limits::kMaxActionNestingDepth);
    EXPECT_TRUE(g_lines.empty());
    EXPECT_EQ(Sequence::createWithTwoActions(nested, DelayTime::create(1)), nullptr);
    EXPECT_EQ(Spawn::createWithTwoActions(DelayTime::create(1), nested), nullptr);
    EXPECT_EQ(EaseSineIn::create(static_cast<ActionInterval*>(nested)), nullptr);
    ASSERT_EQ(g_lines.size(), 3u);
    const std::string over = "levels of nested actions " + std::to_string(limits::kMaxActionNestingDepth + 1) +
        " is over the limit of " + std::to_string(limits::kMaxActionNestingDepth);
    EXPECT_NE(g_lines[0].find(over), std::string::npos) << g_lines[0];

    // The deepest that is taken runs, copies, reverses and goes.
    EXPECT_NE(nested->clone(), nullptr);
    EXPECT_NE(nested->reverse(), nullptr);
    runToEnd(nested);
}

TEST_F(NestingTest, NoActionComesToHoldItself)
{
    std::vector<Event> events;
    Repeat* repeat = Repeat::create(Probe::create(1, 1, &events, &step), 2);
    Sequence* sequence = Sequence::createWithTwoActions(repeat, DelayTime::create(1));
    RepeatForever* forever = RepeatForever::create(DelayTime::create(1));
    Speed* speed = Speed::create(sequence, 2);
    ASSERT_NE(speed, nullptr);
    struct Case {
        const char* name;
        std::function<void()> attempt;
    };
    const Case cases[] = {
        {"a repeat given the sequence it is in", [&] { repeat->setInnerAction(sequence); }},
        {"a sequence given itself", [&] { sequence->initWithTwoActions(sequence, DelayTime::create(1)); }},
        {"a sequence given what holds it", [&] {
             Sequence* outer = Sequence::createWithTwoActions(DelayTime::create(1), sequence);
             sequence->initWithTwoActions(outer, DelayTime::create(1));
         }},
        {"a repeat forever given itself", [&] { forever->setInnerAction(forever); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_lines.clear();
        c.attempt();
        EXPECT_EQ(g_lines.size(), 1u);
    }
    // Each still holds what it held and runs.
    EXPECT_EQ(speed->getInnerAction(), sequence);
    EXPECT_EQ(forever->getNestingDepth(), 2);
    runToEnd(sequence);
    EXPECT_FALSE(events.empty());
    // One that is held may still take a shallower action.
    repeat->setInnerAction(DelayTime::create(1));
    EXPECT_EQ(repeat->getInnerAction()->getDuration(), 1.0f);
}

} // namespace
