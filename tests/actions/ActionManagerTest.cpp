#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "vexel/actions/VXAction.h"
#include "vexel/actions/VXActionInterval.h"
#include "vexel/actions/VXActionManager.h"
#include "vexel/actions/VXActionTransform.h"
#include "vexel/core/VXAutoreleasePool.h"
#include "vexel/core/VXDirector.h"
#include "vexel/core/VXScheduler.h"
#include "vexel/scene/VXNode.h"

using namespace vexel;

namespace {

// An interval action that reports its steps and stops, and can run a hook inside its step.
class Probe : public ActionInterval {
public:
    static Probe* create(const std::string& label, float duration, std::vector<std::string>* journal)
    {
        auto* probe = new Probe();
        probe->initWithDuration(duration);
        probe->_label = label;
        probe->_journal = journal;
        probe->autorelease();
        return probe;
    }
    ~Probe() override
    {
        if (_journal) _journal->push_back("destroy " + _label);
        if (onDestroy) onDestroy();
    }

    void step(float dt) override
    {
        _journal->push_back("step " + _label);
        ActionInterval::step(dt);
        if (onStep) {
            auto hook = onStep;
            onStep = nullptr;
            hook();
        }
    }
    void update(float t) override { lastTime = t; }
    void stop() override
    {
        _journal->push_back("stop " + _label);
        ActionInterval::stop();
    }
    Probe* clone() const override { return Probe::create(_label + "'", _duration, _journal); }
    Probe* reverse() const override { return Probe::create(_label + "~", _duration, _journal); }

    std::function<void()> onStep;
    std::function<void()> onDestroy;
    float lastTime = -1.0f;
    std::string _label;
    std::vector<std::string>* _journal = nullptr;
};

class ActionManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        manager = new ActionManager();
        node = Node::create();
        node->retain();
        other = Node::create();
        other->retain();
    }
    void TearDown() override
    {
        manager->release();
        node->release();
        other->release();
        PoolManager::getInstance()->getCurrentPool()->clear();
    }

    Probe* probe(const std::string& label, float duration = 1.0f) { return Probe::create(label, duration, &journal); }

    ActionManager* manager = nullptr;
    Node* node = nullptr;
    Node* other = nullptr;
    std::vector<std::string> journal;
};

} // namespace

TEST(ActionTest, FreshActionHasNoTagFlagsOrTargets)
{
    Probe* action = Probe::create("a", 1, nullptr);
    action->_journal = nullptr;
    EXPECT_EQ(action->getTag(), Action::INVALID_TAG);
    EXPECT_EQ(action->getFlags(), 0u);
    EXPECT_EQ(action->getTarget(), nullptr);
    EXPECT_EQ(action->getOriginalTarget(), nullptr);
    EXPECT_EQ(action->description(), "<Action | Tag = -1");
    action->setTag(5);
    EXPECT_EQ(action->description(), "<Action | Tag = 5");
    PoolManager::getInstance()->getCurrentPool()->clear();
}

TEST(ActionTest, StopClearsTheTargetButKeepsTheOriginal)
{
    Node* node = Node::create();
    Follow* follow = Follow::create(node);
    follow->startWithTarget(node);
    follow->stop();
    EXPECT_EQ(follow->getTarget(), nullptr);
    EXPECT_EQ(follow->getOriginalTarget(), node);
    PoolManager::getInstance()->getCurrentPool()->clear();
}

TEST_F(ActionManagerTest, IntervalTimeStartsAtZeroAndEndsAtOne)
{
    Probe* p = probe("p", 1.0f);
    manager->addAction(p, node, false);
    manager->update(0.5f);
    EXPECT_FLOAT_EQ(p->lastTime, 0.0f) << "the first step's time is not counted";
    manager->update(0.25f);
    EXPECT_FLOAT_EQ(p->lastTime, 0.25f);
    p->retain();
    manager->update(2.0f);
    EXPECT_FLOAT_EQ(p->lastTime, 1.0f);
    EXPECT_EQ(manager->getNumberOfRunningActionsInTarget(node), 0);
    EXPECT_EQ(p->getTarget(), nullptr);
    p->release();
}

TEST_F(ActionManagerTest, TargetKeepsItsEntryUntilItsLastActionEnds)
{
    manager->addAction(probe("short", 1.0f), node, false);
    manager->addAction(probe("long", 2.0f), node, false);
    manager->update(0);
    manager->update(1.0f);
    EXPECT_EQ(manager->getNumberOfRunningActionsInTarget(node), 1);
    manager->update(1.0f);
    EXPECT_EQ(manager->getNumberOfRunningActionsInTarget(node), 0);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "stop short"), 1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "stop long"), 1);
}

TEST_F(ActionManagerTest, ActionRemovingItselfIsNeitherStoppedNorSteppedAgainAndDiesAfterItsStep)
{
    Probe* self = probe("self");
    manager->addAction(self, node, false);
    PoolManager::getInstance()->getCurrentPool()->clear();
    self->onStep = [this, self] {
        manager->removeAction(self);
        journal.push_back("removed");
    };
    manager->update(0.1f);
    EXPECT_EQ(journal, (std::vector<std::string>{"step self", "removed", "destroy self"}));
    EXPECT_EQ(manager->getNumberOfRunningActionsInTarget(node), 0);
}

TEST_F(ActionManagerTest, StepThatClearsItsTargetSkipsTheRestUnlessItAddsANewAction)
{
    Probe* first = probe("first");
    manager->addAction(first, node, false);
    manager->addAction(probe("second"), node, false);
    first->onStep = [this] { manager->removeAllActionsFromTarget(node); };
    manager->update(0.1f);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "step second"), 0);
    EXPECT_EQ(manager->getNumberOfRunningActionsInTarget(node), 0);

    journal.clear();
    Probe* again = probe("again");
    manager->addAction(again, node, false);
    again->onStep = [this] {
        manager->removeAllActionsFromTarget(node);
        manager->addAction(probe("fresh"), node, false);
    };
    manager->update(0.1f);
    EXPECT_EQ(manager->getNumberOfRunningActionsInTarget(node), 1);
}

TEST_F(ActionManagerTest, ActionAddedDuringAStepStartsAndStepsInTheSamePass)
{
    Probe* first = probe("first");
    manager->addAction(first, node, false);
    Probe* added = probe("added");
    first->onStep = [this, added] {
        manager->addAction(added, node, false);
        manager->addAction(probe("elsewhere"), other, false);
    };
    manager->update(0.1f);
    EXPECT_EQ(journal, (std::vector<std::string>{"step first", "step added", "step elsewhere"}));
    EXPECT_EQ(added->getTarget(), node);
}

TEST_F(ActionManagerTest, RemovingAnEarlierActionDuringAStepSkipsNothing)
{
    Probe* a = probe("a");
    Probe* b = probe("b");
    Probe* c = probe("c");
    manager->addAction(a, node, false);
    manager->addAction(b, node, false);
    manager->addAction(c, node, false);
    PoolManager::getInstance()->getCurrentPool()->clear();
    b->onStep = [this, a] { manager->removeAction(a); };
    manager->update(0.1f);
    EXPECT_EQ(journal, (std::vector<std::string>{"step a", "step b", "destroy a", "step c"}));
}

TEST_F(ActionManagerTest, TargetsLetGoOfAndTakenOnDuringAStepAreSteppedOnceInTheOrderTheyCame)
{
    // More targets than one block of records holds. The first target's step lets go of every
    // other target after it, whose records come back at once, and gives actions to as many new
    // targets, which take those records again: each still runs once a pass, after the targets
    // that came before it, and none of the removed ones runs.
    constexpr int kTargets = 150;
    std::vector<Node*> targets;
    auto addTarget = [&](const std::string& label) {
        Node* target = Node::create();
        targets.push_back(target);
        manager->addAction(probe(label, 5.0f), target, false);
        return target;
    };
    for (int i = 0; i < kTargets; ++i) addTarget("t" + std::to_string(i));
    Probe* first = probe("first", 5.0f);
    manager->addAction(first, targets[0], false);
    first->onStep = [&] {
        for (int i = 1; i < kTargets; i += 2) manager->removeAllActionsFromTarget(targets[size_t(i)]);
        for (int i = 0; i < kTargets / 2; ++i) addTarget("n" + std::to_string(i));
    };
    manager->update(0.1f);

    std::vector<std::string> expected{"step t0", "step first"};
    for (int i = 2; i < kTargets; i += 2) expected.push_back("step t" + std::to_string(i));
    for (int i = 0; i < kTargets / 2; ++i) expected.push_back("step n" + std::to_string(i));
    const std::vector<std::string> firstPass(journal.begin(), journal.end());
    std::vector<std::string> steps;
    for (const std::string& line : firstPass)
        if (line.rfind("step ", 0) == 0) steps.push_back(line);
    EXPECT_EQ(steps, expected);

    journal.clear();
    manager->update(0.1f);
    EXPECT_EQ(journal, expected);
    for (int i = 1; i < kTargets; i += 2) EXPECT_EQ(manager->getNumberOfRunningActionsInTarget(targets[size_t(i)]), 0);
    EXPECT_EQ(manager->getNumberOfRunningActionsInTarget(targets[0]), 2);
    EXPECT_EQ(manager->getNumberOfRunningActionsInTarget(targets.back()), 1);

    // Every target let go of and taken on again, from a step: the records come back and go out
    // again in one pass.
    journal.clear();
    Probe* last = probe("last", 5.0f);
    manager->addAction(last, targets.back(), false);
    last->onStep = [&] {
        manager->removeAllActions();
        manager->addAction(probe("after", 5.0f), targets[1], false);
    };
    manager->update(0.1f);
    journal.clear();
    manager->update(0.1f);
    EXPECT_EQ(journal, (std::vector<std::string>{"step after"}));
    manager->removeAllActions();
}

TEST_F(ActionManagerTest, PausedTargetsAreNotStepped)
{
    manager->addAction(probe("a"), node, true);
    manager->update(0.1f);
    EXPECT_TRUE(journal.empty());
    // An existing entry keeps its paused mark whatever later additions ask for.
    manager->resumeTarget(node);
    manager->addAction(probe("b"), node, true);
    manager->update(0.1f);
    EXPECT_EQ(journal, (std::vector<std::string>{"step a", "step b"}));

    journal.clear();
    manager->addAction(probe("c"), other, false);
    manager->pauseTarget(other);
    Vector<Node*> paused = manager->pauseAllRunningActions();
    ASSERT_EQ(paused.size(), 1);
    EXPECT_EQ(paused.at(0), node);
    manager->update(0.1f);
    EXPECT_TRUE(journal.empty());
    manager->resumeTargets(paused);
    manager->update(0.1f);
    EXPECT_EQ(journal, (std::vector<std::string>{"step a", "step b"}));
}

TEST_F(ActionManagerTest, TagsAndFlagsSelectActions)
{
    Probe* seven = probe("7a");
    Probe* eight = probe("8");
    Probe* sevenAgain = probe("7b");
    seven->setTag(7);
    eight->setTag(8);
    sevenAgain->setTag(7);
    for (Probe* p : {seven, eight, sevenAgain}) manager->addAction(p, node, false);
    EXPECT_EQ(manager->getActionByTag(7, node), seven);
    EXPECT_EQ(manager->getActionByTag(9, node), nullptr);
    manager->removeActionByTag(7, node);
    EXPECT_EQ(manager->getActionByTag(7, node), sevenAgain);
    manager->addAction(seven = probe("7c"), node, false);
    seven->setTag(7);
    manager->removeAllActionsByTag(7, node);
    EXPECT_EQ(manager->getNumberOfRunningActionsInTarget(node), 1);
    EXPECT_EQ(manager->getActionByTag(8, node), eight);

    Probe* bit0 = probe("bit0");
    Probe* bit1 = probe("bit1");
    Probe* bit2 = probe("bit2");
    bit0->setFlags(1);
    bit1->setFlags(2);
    bit2->setFlags(4);
    for (Probe* p : {bit0, bit1, bit2}) manager->addAction(p, other, false);
    manager->removeActionsByFlags(0, other);
    EXPECT_EQ(manager->getNumberOfRunningActionsInTarget(other), 3);
    manager->removeActionsByFlags(3, other);
    EXPECT_EQ(manager->getNumberOfRunningActionsInTarget(other), 1);
    manager->removeActionsByFlags(4, other);
    EXPECT_EQ(manager->getNumberOfRunningActionsInTarget(other), 0);
    EXPECT_EQ(manager->getNumberOfRunningActionsInTarget(Node::create()), 0);
}

TEST_F(ActionManagerTest, NodeWithActionsStaysAliveUntilTheyEnd)
{
    Node* temporary = Node::create();
    temporary->retain();
    manager->addAction(probe("t", 0.5f), temporary, false);
    temporary->release();
    PoolManager::getInstance()->getCurrentPool()->clear();
    EXPECT_EQ(temporary->getReferenceCount(), 1u);
    manager->update(0);
    manager->update(1.0f); // done: the entry goes and the node with it
    EXPECT_EQ(manager->getNumberOfRunningActionsInTarget(temporary), 0);
}

TEST_F(ActionManagerTest, ReleasingAnActionThatRemovesActionsAgainLeavesTheManagerSound)
{
    // The last release of an action can run a destructor that removes actions itself (a clipping
    // node held by a targeted action stops its stencil's): of the same target and of another, from
    // inside the removal of one target's actions and of everyone's.
    for (bool everyone : {false, true}) {
        SCOPED_TRACE(everyone ? "removeAllActions" : "removeAllActionsFromTarget");
        Probe* first = probe("a");
        first->onDestroy = [this] {
            manager->removeAllActionsFromTarget(node);
            manager->removeAllActionsFromTarget(other);
        };
        manager->addAction(first, node, false);
        manager->addAction(probe("b"), node, false);
        manager->addAction(probe("c"), other, false);
        PoolManager::getInstance()->getCurrentPool()->clear();
        if (everyone) manager->removeAllActions();
        else manager->removeAllActionsFromTarget(node);
        EXPECT_EQ(manager->getNumberOfRunningActionsInTarget(node), 0);
        EXPECT_EQ(manager->getNumberOfRunningActionsInTarget(other), 0);
        EXPECT_EQ(node->getReferenceCount(), 1u);
        EXPECT_EQ(other->getReferenceCount(), 1u);
    }
}

namespace {

// A node that runs a hook when it dies.
class Mortal : public Node {
public:
    static Mortal* create(std::function<void()> onDeath)
    {
        auto* node = new Mortal();
        node->_onDeath = std::move(onDeath);
        node->autorelease();
        return node;
    }
    ~Mortal() override
    {
        if (_onDeath) _onDeath();
    }

private:
    std::function<void()> _onDeath;
};

} // namespace

TEST_F(ActionManagerTest, ATargetFreedAfterItsLastActionEndsMayRemoveTheNextTargetsActions)
{
    // The manager holds the mortal node only while it has actions; when its last one ends, letting
    // go of it removes the actions of the target after it, whose entry then goes too.
    Mortal* mortal = Mortal::create([this] { manager->removeAllActionsFromTarget(other); });
    manager->addAction(probe("m", 0.5f), mortal, false);
    manager->addAction(probe("o", 5.0f), other, false);
    manager->addAction(probe("n", 5.0f), node, false);
    PoolManager::getInstance()->getCurrentPool()->clear();
    manager->update(0);
    manager->update(1.0f);
    EXPECT_EQ(manager->getNumberOfRunningActionsInTarget(other), 0);
    EXPECT_EQ(manager->getNumberOfRunningActionsInTarget(node), 1);
    EXPECT_EQ(other->getReferenceCount(), 1u);
    journal.clear();
    manager->update(1.0f);
    EXPECT_EQ(journal, (std::vector<std::string>{"step n"}));
}

TEST_F(ActionManagerTest, SpeedScalesItsInnerActionsTime)
{
    Probe* inner = probe("inner", 1.0f);
    Speed* fast = Speed::create(inner, 2.0f);
    fast->retain();
    manager->addAction(fast, node, false);
    manager->update(0.1f);
    manager->update(0.25f);
    EXPECT_FLOAT_EQ(inner->lastTime, 0.5f);
    EXPECT_FALSE(fast->isDone());
    manager->update(0.25f);
    EXPECT_TRUE(fast->isDone());
    EXPECT_EQ(manager->getNumberOfRunningActionsInTarget(node), 0);

    Speed* copy = fast->clone();
    Speed* backwards = fast->reverse();
    EXPECT_FLOAT_EQ(copy->getSpeed(), 2.0f);
    EXPECT_NE(copy->getInnerAction(), inner);
    EXPECT_EQ(static_cast<Probe*>(backwards->getInnerAction())->_label, "inner~");
    fast->release();

    Speed* stalled = Speed::create(probe("stalled"), 0.0f);
    manager->addAction(stalled, node, false);
    for (int i = 0; i < 5; ++i) manager->update(1.0f);
    EXPECT_FALSE(stalled->isDone());
}

TEST_F(ActionManagerTest, FollowCentresTheFollowedNodeWithinTheWorld)
{
    // Follow reads the window size: 960 x 640 stands in through the director's bridge hook.
    Director::getInstance()->designResolutionChanged(Size(960, 640));
    Node* hero = Node::create();
    Node* layer = Node::create();

    struct Case {
        Rect world;
        Vec2 heroAt;
        Vec2 expected;
    } cases[] = {
        {Rect::ZERO, Vec2(100, 100), Vec2(380, 220)},
        {Rect(0, 0, 2000, 1000), Vec2(100, 100), Vec2(0, 0)},
        {Rect(0, 0, 2000, 1000), Vec2(1500, 800), Vec2(-1020, -360)},
        // Narrower than the screen, taller: x fixed at the midpoint, y clamped.
        {Rect(0, 0, 500, 1000), Vec2(100, 900), Vec2(230, -360)},
    };
    for (const Case& c : cases) {
        Follow* follow = Follow::create(hero, c.world);
        hero->setPosition(c.heroAt);
        layer->setPosition(7, 7);
        follow->startWithTarget(layer);
        follow->step(0);
        EXPECT_FLOAT_EQ(layer->getPositionX(), c.expected.x);
        EXPECT_FLOAT_EQ(layer->getPositionY(), c.expected.y);
    }

    // A world smaller than the screen on both axes is fully covered: the target never moves.
    Follow* covered = Follow::create(hero, Rect(0, 0, 500, 400));
    layer->setPosition(7, 7);
    covered->startWithTarget(layer);
    covered->step(0);
    EXPECT_EQ(layer->getPosition().x, 7);
    EXPECT_TRUE(covered->isDone()) << "the followed node is not running";
    hero->onEnter();
    EXPECT_FALSE(covered->isDone());
    EXPECT_TRUE(covered->reverse()->isBoundarySet());
    hero->onExit();
}

// An update from inside a step would step the action being stepped again, without end, and free the
// element the outer pass still walks: it is refused, and the outer pass goes on.
TEST_F(ActionManagerTest, UpdateFromInsideItsOwnUpdateIsRefused)
{
    Probe* first = probe("a");
    int nested = 0;
    first->onStep = [&] {
        ++nested;
        manager->update(0.1f);
    };
    manager->addAction(first, node, false);
    manager->addAction(probe("b"), node, false);
    manager->update(0.1f);
    EXPECT_EQ(nested, 1);
    EXPECT_EQ(journal, (std::vector<std::string>{"step a", "step b"}));
}

// A target that dies while an action still names it is forgotten: one set by hand, and the node of
// an action kept after the node's actions were removed.
TEST(ActionTest, ForgetsTargetsThatDie)
{
    auto* action = MoveBy::create(1.0f, Vec2(10, 0));
    action->retain();
    Node* handSet = Node::create();
    handSet->retain();
    PoolManager::getInstance()->getCurrentPool()->clear();
    action->setTarget(handSet);
    action->setOriginalTarget(handSet);
    handSet->release();
    EXPECT_EQ(action->getTarget(), nullptr);
    EXPECT_EQ(action->getOriginalTarget(), nullptr);
    action->update(0.5f);

    Node* running = Node::create();
    running->retain();
    PoolManager::getInstance()->getCurrentPool()->clear();
    running->runAction(action);
    EXPECT_EQ(action->getTarget(), running);
    running->stopAllActions();
    running->release();
    EXPECT_EQ(action->getTarget(), nullptr);
    EXPECT_EQ(action->getOriginalTarget(), nullptr);
    action->release();
}

// The director's scheduler steps the director's manager every frame. A manager replaced while
// nothing else held it dies with the replacement, and the next frame must not step it.
TEST(ActionTest, AReplacedManagerThatDiesIsNoLongerStepped)
{
    Director* director = Director::getInstance();
    PoolManager::getInstance()->getCurrentPool()->clear();
    ActionManager* kept = director->getActionManager();
    kept->retain();
    auto* replacement = new ActionManager();
    director->setActionManager(replacement);
    replacement->release();
    auto* dying = new ActionManager();
    director->getScheduler()->scheduleUpdate(dying, Scheduler::PRIORITY_SYSTEM, false);
    director->setActionManager(dying);
    dying->release();
    director->setActionManager(kept); // the last reference to `dying` goes here
    kept->release();
    director->getScheduler()->update(0.016f);
    EXPECT_EQ(director->getActionManager(), kept);
}
