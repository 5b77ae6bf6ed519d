#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "vexel/core/VXAutoreleasePool.h"
#include "vexel/core/VXEventAcceleration.h"
#include "vexel/core/VXEventCustom.h"
#include "vexel/core/VXEventDispatcher.h"
#include "vexel/core/VXEventFocus.h"
#include "vexel/core/VXEventKeyboard.h"
#include "vexel/core/VXEventListenerAcceleration.h"
#include "vexel/core/VXEventListenerCustom.h"
#include "vexel/core/VXEventListenerFocus.h"
#include "vexel/core/VXEventListenerKeyboard.h"
#include "vexel/core/VXEventListenerMouse.h"
#include "vexel/core/VXEventListenerTouch.h"
#include "vexel/core/VXEventMouse.h"
#include "vexel/core/VXEventTouch.h"
#include "vexel/core/VXTouch.h"
#include "vexel/scene/VXNode.h"

using namespace vexel;

namespace {

using Code = EventTouch::EventCode;

// Nodes outside any scene: not running, so their scene-graph listeners start paused. They live
// for the whole run, since the dispatchers of these tests keep them as keys.
Node* fakeNode(int i)
{
    static Node* nodes[4] = {};
    if (!nodes[i]) {
        nodes[i] = Node::create();
        nodes[i]->retain();
    }
    return nodes[i];
}

class EventDispatcherTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dispatcher = EventDispatcher::create();
        dispatcher->setEnabled(true);
        for (int i = 0; i < 3; ++i) touches[i].setTouchInfo(i, 10.0f * i, 5);
    }
    void TearDown() override
    {
        dispatcher->release();
        PoolManager::getInstance()->getCurrentPool()->clear();
    }

    EventListenerKeyboard* keyboardListener(const std::string& name, int priority)
    {
        auto* listener = EventListenerKeyboard::create();
        listener->onKeyPressed = [this, name](EventKeyboard::KeyCode, Event*) { calls.push_back(name); };
        if (priority != 0) dispatcher->addEventListenerWithFixedPriority(listener, priority);
        return listener;
    }
    void pressKey()
    {
        EventKeyboard event(EventKeyboard::KeyCode::KEY_NONE, true);
        dispatcher->dispatchEvent(&event);
    }
    // A one-by-one listener that records "<name>:<phase><touch id>" and claims when told to.
    EventListenerTouchOneByOne* oneByOne(const std::string& name, int priority, bool claim, bool swallow)
    {
        auto* listener = EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(swallow);
        listener->onTouchBegan = [=](Touch* t, Event*) {
            calls.push_back(name + ":b" + std::to_string(t->getID()));
            return claim;
        };
        listener->onTouchMoved = [=](Touch* t, Event*) { calls.push_back(name + ":m" + std::to_string(t->getID())); };
        listener->onTouchEnded = [=](Touch* t, Event*) { calls.push_back(name + ":e" + std::to_string(t->getID())); };
        listener->onTouchCancelled = [=](Touch* t, Event*) {
            calls.push_back(name + ":c" + std::to_string(t->getID()));
        };
        dispatcher->addEventListenerWithFixedPriority(listener, priority);
        return listener;
    }
    void sendTouches(Code code, std::vector<Touch*> list)
    {
        EventTouch event;
        event.setEventCode(code);
        event.setTouches(list);
        dispatcher->dispatchEvent(&event);
    }

    EventDispatcher* dispatcher = nullptr;
    Touch touches[3];
    std::vector<std::string> calls;
};

TEST_F(EventDispatcherTest, NegativePrioritiesThenSceneGraphThenPositive)
{
    keyboardListener("5", 5);
    keyboardListener("-3", -3);
    keyboardListener("2", 2);
    keyboardListener("-1", -1);
    dispatcher->addEventListenerWithSceneGraphPriority(keyboardListener("graph", 0), fakeNode(0));
    pressKey();
    EXPECT_EQ(calls, (std::vector<std::string>{"-3", "-1", "2", "5"})) << "a node that is not running stays paused";

    calls.clear();
    dispatcher->resumeEventListenersForTarget(fakeNode(0));
    pressKey();
    EXPECT_EQ(calls, (std::vector<std::string>{"-3", "-1", "graph", "2", "5"}));

    calls.clear();
    dispatcher->pauseEventListenersForTarget(fakeNode(0));
    pressKey();
    EXPECT_EQ(calls, (std::vector<std::string>{"-3", "-1", "2", "5"}));
}

TEST_F(EventDispatcherTest, SetPriorityReordersAtTheNextDispatch)
{
    auto* first = keyboardListener("a", 1);
    keyboardListener("b", 2);
    dispatcher->setPriority(first, 3);
    pressKey();
    EXPECT_EQ(calls, (std::vector<std::string>{"b", "a"}));
    EXPECT_EQ(first->getFixedPriority(), 3);
}

TEST_F(EventDispatcherTest, RefusesUnavailableListenersAndReservedRegistrations)
{
    auto* noCallback = EventListenerTouchOneByOne::create();
    dispatcher->addEventListenerWithFixedPriority(noCallback, 1);
    EXPECT_FALSE(noCallback->isRegistered());

    auto* keyboard = keyboardListener("k", 0);
    dispatcher->addEventListenerWithFixedPriority(keyboard, 0);
    EXPECT_FALSE(keyboard->isRegistered()) << "priority 0 belongs to scene-graph listeners";
    dispatcher->addEventListenerWithSceneGraphPriority(keyboard, nullptr);
    EXPECT_FALSE(keyboard->isRegistered()) << "a scene-graph listener needs a node";

    auto* custom = dispatcher->addCustomEventListener("x", nullptr);
    ASSERT_NE(custom, nullptr);
    EXPECT_FALSE(custom->isRegistered());
    dispatcher->removeEventListener(custom); // not registered: nothing happens
    dispatcher->removeEventListener(nullptr);
    pressKey();
    EXPECT_TRUE(calls.empty());
}

TEST_F(EventDispatcherTest, StopPropagationEndsTheWalk)
{
    auto* stopper = EventListenerKeyboard::create();
    stopper->onKeyPressed = [this](EventKeyboard::KeyCode, Event* e) {
        calls.push_back("stopper");
        e->stopPropagation();
    };
    dispatcher->addEventListenerWithFixedPriority(stopper, 1);
    keyboardListener("later", 2);
    EventKeyboard event(EventKeyboard::KeyCode::KEY_NONE, true);
    dispatcher->dispatchEvent(&event);
    EXPECT_EQ(calls, (std::vector<std::string>{"stopper"}));
    EXPECT_TRUE(event.isStopped());

    // A touch event stopped at its first touch offers no other touch to anyone.
    calls.clear();
    auto* touchStopper = EventListenerTouchOneByOne::create();
    touchStopper->onTouchBegan = [this](Touch*, Event* e) {
        calls.push_back("touch");
        e->stopPropagation();
        return false;
    };
    dispatcher->addEventListenerWithFixedPriority(touchStopper, 1);
    oneByOne("after", 2, true, false);
    sendTouches(Code::BEGAN, {&touches[0], &touches[1]});
    EXPECT_EQ(calls, (std::vector<std::string>{"touch"}));
}

TEST_F(EventDispatcherTest, ClaimedTouchesGetTheirLaterPhasesOnly)
{
    auto* claimer = oneByOne("yes", 1, true, false);
    oneByOne("no", 2, false, false);
    sendTouches(Code::BEGAN, {&touches[0]});
    EXPECT_EQ(claimer->getClaimedTouches(), (std::vector<Touch*>{&touches[0]}));
    sendTouches(Code::MOVED, {&touches[0]});
    sendTouches(Code::ENDED, {&touches[0]});
    EXPECT_TRUE(claimer->getClaimedTouches().empty());
    sendTouches(Code::MOVED, {&touches[0]});
    EXPECT_EQ(calls, (std::vector<std::string>{"yes:b0", "no:b0", "yes:m0", "yes:e0"}));

    calls.clear();
    sendTouches(Code::BEGAN, {&touches[1]});
    sendTouches(Code::CANCELLED, {&touches[1]});
    EXPECT_EQ(calls, (std::vector<std::string>{"yes:b1", "no:b1", "yes:c1"}));
    EXPECT_TRUE(claimer->getClaimedTouches().empty());
}

TEST_F(EventDispatcherTest, SwallowedTouchesAreHiddenFromLaterListeners)
{
    for (bool swallow : {true, false}) {
        calls.clear();
        dispatcher->removeAllEventListeners();
        oneByOne("first", 1, true, swallow);
        oneByOne("second", 2, true, false);
        std::vector<int> allAtOnceIds;
        auto* all = EventListenerTouchAllAtOnce::create();
        all->onTouchesBegan = [&](const std::vector<Touch*>& list, Event*) {
            for (Touch* t : list) allAtOnceIds.push_back(t->getID());
        };
        dispatcher->addEventListenerWithFixedPriority(all, 3);

        // The first listener claims only touch 1.
        dispatcher->removeEventListenersForType(EventListener::Type::TOUCH_ONE_BY_ONE);
        auto* picky = EventListenerTouchOneByOne::create();
        picky->setSwallowTouches(swallow);
        picky->onTouchBegan = [this](Touch* t, Event*) {
            calls.push_back("picky:b" + std::to_string(t->getID()));
            return t->getID() == 1;
        };
        dispatcher->addEventListenerWithFixedPriority(picky, 1);
        oneByOne("second", 2, false, false);

        sendTouches(Code::BEGAN, {&touches[0], &touches[1], &touches[2]});
        if (swallow) {
            EXPECT_EQ(calls, (std::vector<std::string>{"picky:b0", "second:b0", "picky:b1", "picky:b2", "second:b2"}));
            EXPECT_EQ(allAtOnceIds, (std::vector<int>{0, 2}));
        } else {
            EXPECT_EQ(calls.size(), 6u);
            EXPECT_EQ(allAtOnceIds, (std::vector<int>{0, 1, 2}));
        }
    }
}

TEST_F(EventDispatcherTest, AllAtOnceListenersSeeEveryTouchWithoutOneByOneListeners)
{
    std::vector<std::string> phases;
    auto* all = EventListenerTouchAllAtOnce::create();
    all->onTouchesCancelled = [&](const std::vector<Touch*>& list, Event*) {
        phases.push_back("c" + std::to_string(list.size()));
    };
    dispatcher->addEventListenerWithFixedPriority(all, -1);
    sendTouches(Code::BEGAN, {&touches[0], &touches[1]});
    sendTouches(Code::CANCELLED, {&touches[0], &touches[1]});
    EXPECT_EQ(phases, (std::vector<std::string>{"c2"}));
}

TEST_F(EventDispatcherTest, ListenerAddedDuringADispatchWaitsForTheNextOne)
{
    auto* late = EventListenerKeyboard::create();
    late->onKeyPressed = [this](EventKeyboard::KeyCode, Event*) { calls.push_back("late"); };
    auto* adder = EventListenerKeyboard::create();
    adder->onKeyPressed = [&](EventKeyboard::KeyCode, Event*) {
        calls.push_back("adder");
        if (!late->isRegistered()) dispatcher->addEventListenerWithFixedPriority(late, 2);
    };
    dispatcher->addEventListenerWithFixedPriority(adder, 1);
    pressKey();
    EXPECT_EQ(calls, (std::vector<std::string>{"adder"}));
    EXPECT_TRUE(late->isRegistered());
    pressKey();
    EXPECT_EQ(calls, (std::vector<std::string>{"adder", "adder", "late"}));
}

TEST_F(EventDispatcherTest, ListenerRemovedBeforeItIsFiledIsNeverCalled)
{
    auto* waiting = keyboardListener("waiting", 0);
    waiting->retain();
    PoolManager::getInstance()->getCurrentPool()->clear();
    auto* adder = EventListenerKeyboard::create();
    adder->onKeyPressed = [&](EventKeyboard::KeyCode, Event*) {
        dispatcher->addEventListenerWithSceneGraphPriority(waiting, fakeNode(3));
        EXPECT_EQ(waiting->getReferenceCount(), 2u);
        dispatcher->removeEventListenersForTarget(fakeNode(3));
        EXPECT_EQ(waiting->getReferenceCount(), 1u);
        dispatcher->addEventListenerWithFixedPriority(waiting, 4);
        dispatcher->removeEventListener(waiting);
    };
    dispatcher->addEventListenerWithFixedPriority(adder, 1);
    pressKey();
    pressKey();
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(waiting->isRegistered());
    EXPECT_EQ(waiting->getAssociatedNode(), nullptr);
    EXPECT_EQ(waiting->getReferenceCount(), 1u);
    waiting->release();
}

TEST_F(EventDispatcherTest, ListenerRemovedDuringADispatchIsSkippedAndReleasedAfterIt)
{
    auto* victim = keyboardListener("victim", 2);
    auto* otherId = EventListenerMouse::create();
    dispatcher->addEventListenerWithFixedPriority(otherId, 1);
    victim->retain();
    otherId->retain();
    PoolManager::getInstance()->getCurrentPool()->clear();
    EXPECT_EQ(victim->getReferenceCount(), 2u);

    unsigned countDuringDispatch = 0;
    auto* remover = EventListenerKeyboard::create();
    remover->onKeyPressed = [&](EventKeyboard::KeyCode, Event*) {
        calls.push_back("remover");
        dispatcher->removeEventListener(victim);
        dispatcher->removeEventListener(otherId);
        countDuringDispatch = victim->getReferenceCount();
    };
    dispatcher->addEventListenerWithFixedPriority(remover, 1);
    pressKey();
    EXPECT_EQ(calls, (std::vector<std::string>{"remover"}));
    EXPECT_EQ(countDuringDispatch, 2u) << "still filed while the dispatch runs";
    EXPECT_EQ(victim->getReferenceCount(), 1u) << "dropped when the outermost dispatch ended";
    EXPECT_EQ(otherId->getReferenceCount(), 2u) << "another id keeps it until it is dispatched";
    EventMouse mouse(EventMouse::MouseEventType::MOUSE_DOWN);
    dispatcher->dispatchEvent(&mouse);
    EXPECT_EQ(otherId->getReferenceCount(), 1u);
    victim->release();
    otherId->release();
}

TEST_F(EventDispatcherTest, NestedDispatchDeliversFullyButItsAdditionsWaitForTheOuterOne)
{
    auto* added = dispatcher->addCustomEventListener("inner", [this](EventCustom*) { calls.push_back("never"); });
    dispatcher->removeEventListener(added);

    auto* lateInner = EventListenerCustom::create("inner", [this](EventCustom*) { calls.push_back("late inner"); });
    dispatcher->addCustomEventListener("inner", [&](EventCustom*) {
        calls.push_back("inner");
        if (!lateInner->isRegistered()) dispatcher->addEventListenerWithFixedPriority(lateInner, 5);
    });
    dispatcher->addCustomEventListener("inner", [this](EventCustom*) { calls.push_back("inner 2"); });
    dispatcher->addCustomEventListener("outer", [&](EventCustom*) {
        calls.push_back("outer");
        dispatcher->dispatchCustomEvent("inner");
        dispatcher->dispatchCustomEvent("inner");
        calls.push_back("outer end");
    });
    dispatcher->dispatchCustomEvent("outer");
    EXPECT_EQ(calls, (std::vector<std::string>{"outer", "inner", "inner 2", "inner", "inner 2", "outer end"}));
    calls.clear();
    dispatcher->dispatchCustomEvent("inner");
    EXPECT_EQ(calls, (std::vector<std::string>{"inner", "inner 2", "late inner"}));
}

TEST_F(EventDispatcherTest, AnEventNobodyListensToLeavesAdditionsAndRemovalsToTheOuterDispatch)
{
    dispatcher->dispatchCustomEvent("nobody"); // no list for it at all: nothing happens
    auto* waiting = EventListenerCustom::create("nobody", [this](EventCustom*) { calls.push_back("waiting"); });
    auto* removed = keyboardListener("removed", 2);
    dispatcher->addCustomEventListener("outer", [&](EventCustom*) {
        calls.push_back("outer");
        if (!waiting->isRegistered()) dispatcher->addEventListenerWithFixedPriority(waiting, 1);
        dispatcher->removeEventListener(removed);
        dispatcher->dispatchCustomEvent("nobody"); // nested: the waiting one is not filed yet
        calls.push_back("outer end");
    });
    dispatcher->dispatchCustomEvent("outer");
    EXPECT_EQ(calls, (std::vector<std::string>{"outer", "outer end"}));
    dispatcher->dispatchCustomEvent("nobody");
    pressKey();
    EXPECT_EQ(calls, (std::vector<std::string>{"outer", "outer end", "waiting"}));
    // Removed outside a dispatch, it takes its list with it: nobody listens again.
    dispatcher->removeEventListener(waiting);
    calls.clear();
    dispatcher->dispatchCustomEvent("nobody");
    EXPECT_TRUE(calls.empty());
}

TEST_F(EventDispatcherTest, WithoutARunningSceneTouchesReachOnlyFixedPriorityListeners)
{
    auto* graph = EventListenerTouchOneByOne::create();
    graph->onTouchBegan = [this](Touch*, Event*) {
        calls.push_back("graph");
        return true;
    };
    dispatcher->addEventListenerWithSceneGraphPriority(graph, fakeNode(1));
    dispatcher->resumeEventListenersForTarget(fakeNode(1));
    oneByOne("fixed", 1, false, false);
    sendTouches(Code::BEGAN, {&touches[0]});
    EXPECT_EQ(calls, (std::vector<std::string>{"fixed:b0"}));

    // Mouse events take the same camera walk.
    calls.clear();
    auto* graphMouse = EventListenerMouse::create();
    graphMouse->onMouseDown = [this](Event*) { calls.push_back("graph mouse"); };
    dispatcher->addEventListenerWithSceneGraphPriority(graphMouse, fakeNode(1));
    dispatcher->resumeEventListenersForTarget(fakeNode(1));
    auto* fixedMouse = EventListenerMouse::create();
    fixedMouse->onMouseDown = [this](Event* e) {
        calls.push_back("fixed mouse");
        EXPECT_EQ(e->getCurrentTarget(), nullptr);
    };
    dispatcher->addEventListenerWithFixedPriority(fixedMouse, 1);
    EventMouse mouse(EventMouse::MouseEventType::MOUSE_DOWN);
    dispatcher->dispatchEvent(&mouse);
    EXPECT_EQ(calls, (std::vector<std::string>{"fixed mouse"}));
}

TEST_F(EventDispatcherTest, SceneGraphListenersCarryTheirNodeAsCurrentTarget)
{
    Node* seen = nullptr;
    auto* listener = EventListenerKeyboard::create();
    listener->onKeyPressed = [&](EventKeyboard::KeyCode, Event* e) { seen = e->getCurrentTarget(); };
    dispatcher->addEventListenerWithSceneGraphPriority(listener, fakeNode(2));
    EXPECT_EQ(listener->getAssociatedNode(), fakeNode(2));
    EXPECT_TRUE(listener->isPaused());
    dispatcher->resumeEventListenersForTarget(fakeNode(2));
    pressKey();
    EXPECT_EQ(seen, fakeNode(2));

    dispatcher->removeEventListenersForTarget(fakeNode(2));
    EXPECT_FALSE(listener->isRegistered());
    EXPECT_EQ(listener->getAssociatedNode(), nullptr);
    seen = nullptr;
    pressKey();
    EXPECT_EQ(seen, nullptr);
}

TEST_F(EventDispatcherTest, RemoveAllKeepsInternalIdsUntilTheDispatcherGoes)
{
    auto* internal = dispatcher->addCustomEventListener("event_renderer_recreated", [this](EventCustom*) {
        calls.push_back("internal");
    });
    dispatcher->addCustomEventListener("game", [this](EventCustom*) { calls.push_back("game"); });
    keyboardListener("key", 1);
    internal->retain();
    PoolManager::getInstance()->getCurrentPool()->clear();

    dispatcher->removeAllEventListeners();
    dispatcher->dispatchCustomEvent("game");
    pressKey();
    dispatcher->dispatchCustomEvent("event_renderer_recreated");
    EXPECT_EQ(calls, (std::vector<std::string>{"internal"}));
    EXPECT_EQ(internal->getReferenceCount(), 2u);

    dispatcher->release();
    dispatcher = EventDispatcher::create();
    EXPECT_EQ(internal->getReferenceCount(), 1u);
    EXPECT_FALSE(internal->isRegistered());
    internal->release();
}

TEST_F(EventDispatcherTest, TheSameListenerAddedTwiceIsCalledTwiceUntilRemoved)
{
    auto* twice = keyboardListener("twice", 1);
    dispatcher->addEventListenerWithFixedPriority(twice, 2);
    pressKey();
    EXPECT_EQ(calls, (std::vector<std::string>{"twice", "twice"}));
    calls.clear();
    dispatcher->removeEventListener(twice);
    pressKey();
    EXPECT_TRUE(calls.empty());
}

TEST_F(EventDispatcherTest, DisabledDispatcherDeliversNothing)
{
    keyboardListener("k", 1);
    auto* disabledListener = keyboardListener("off", 2);
    disabledListener->setEnabled(false);
    dispatcher->setEnabled(false);
    pressKey();
    EXPECT_TRUE(calls.empty());
    dispatcher->setEnabled(true);
    pressKey();
    EXPECT_EQ(calls, (std::vector<std::string>{"k"}));
}

TEST_F(EventDispatcherTest, RemovalByTypeAndByCustomName)
{
    keyboardListener("key", 1);
    auto* acceleration = EventListenerAcceleration::create([this](Acceleration* a, Event*) {
        calls.push_back("acc " + std::to_string(static_cast<int>(a->x)));
    });
    dispatcher->addEventListenerWithFixedPriority(acceleration, 1);
    dispatcher->addCustomEventListener("a", [this](EventCustom* e) {
        calls.push_back("a " + std::to_string(*static_cast<int*>(e->getUserData())));
    });
    Acceleration sample;
    sample.x = 2;
    EventAcceleration accelerationEvent(sample);
    int data = 7;

    dispatcher->removeEventListenersForType(EventListener::Type::FOCUS); // not a removable type
    pressKey();
    dispatcher->dispatchEvent(&accelerationEvent);
    dispatcher->dispatchCustomEvent("a", &data);
    EXPECT_EQ(calls, (std::vector<std::string>{"key", "acc 2", "a 7"}));

    calls.clear();
    dispatcher->removeEventListenersForType(EventListener::Type::KEYBOARD);
    dispatcher->removeEventListenersForType(EventListener::Type::ACCELERATION);
    dispatcher->removeCustomEventListeners("a");
    pressKey();
    dispatcher->dispatchEvent(&accelerationEvent);
    dispatcher->dispatchCustomEvent("a", &data);
    EXPECT_TRUE(calls.empty());
}

TEST_F(EventDispatcherTest, CustomNamesEqualToBuiltInIdsAreNotMistakenForOtherKinds)
{
    // Scripts can name a custom event or listener after a built-in id: neither side may read the
    // other's event as its own kind.
    dispatcher->addCustomEventListener(EventListenerKeyboard::LISTENER_ID, [this](EventCustom*) {
        calls.push_back("custom");
    });
    dispatcher->addCustomEventListener(EventListenerTouchOneByOne::LISTENER_ID, [this](EventCustom*) {
        calls.push_back("custom touch");
    });
    keyboardListener("key", 2);
    oneByOne("touch", 2, true, true);
    pressKey();
    dispatcher->dispatchCustomEvent(EventListenerKeyboard::LISTENER_ID);
    dispatcher->dispatchCustomEvent(EventListenerTouchOneByOne::LISTENER_ID);
    sendTouches(Code::BEGAN, {&touches[0]});
    EXPECT_EQ(calls, (std::vector<std::string>{"key", "custom", "custom touch", "touch:b0"}));
}

TEST_F(EventDispatcherTest, FocusAndKeyboardListenersGetTheirArguments)
{
    auto* losing = reinterpret_cast<ui::Widget*>(0x10);
    auto* getting = reinterpret_cast<ui::Widget*>(0x20);
    auto* focus = EventListenerFocus::create();
    focus->onFocusChanged = [&](ui::Widget* lose, ui::Widget* get) {
        EXPECT_EQ(lose, losing);
        EXPECT_EQ(get, getting);
        calls.push_back("focus");
    };
    dispatcher->addEventListenerWithFixedPriority(focus, 1);
    auto* keys = EventListenerKeyboard::create();
    keys->onKeyPressed = [this](EventKeyboard::KeyCode code, Event*) {
        calls.push_back("pressed " + std::to_string(static_cast<int>(code)));
    };
    keys->onKeyReleased = [this](EventKeyboard::KeyCode code, Event*) {
        calls.push_back("released " + std::to_string(static_cast<int>(code)));
    };
    dispatcher->addEventListenerWithFixedPriority(keys, 1);

    EventFocus focusEvent(losing, getting);
    dispatcher->dispatchEvent(&focusEvent);
    EventKeyboard release(static_cast<EventKeyboard::KeyCode>(40), false);
    dispatcher->dispatchEvent(&release);
    EXPECT_EQ(calls, (std::vector<std::string>{"focus", "released 40"}));
}

} // namespace

// The GL view deletes a touch right after its ENDED or CANCELLED dispatch: a listener that could not
// take that phase (disabled, or paused with its node out of the scene) keeps no pointer to it.
TEST_F(EventDispatcherTest, FinishedTouchesLeaveTheClaimsOfListenersThatMissedThem)
{
    auto* claimer = oneByOne("yes", 1, true, false);
    for (Code code : {Code::ENDED, Code::CANCELLED}) {
        calls.clear();
        sendTouches(Code::BEGAN, {&touches[0], &touches[1]});
        ASSERT_EQ(claimer->getClaimedTouches(), (std::vector<Touch*>{&touches[0], &touches[1]}));
        claimer->setEnabled(false);
        sendTouches(code, {&touches[0]});
        claimer->setEnabled(true);
        EXPECT_EQ(claimer->getClaimedTouches(), (std::vector<Touch*>{&touches[1]}));
        sendTouches(Code::MOVED, {&touches[0], &touches[1]});
        EXPECT_EQ(calls, (std::vector<std::string>{"yes:b0", "yes:b1", "yes:m1"}));
        sendTouches(Code::ENDED, {&touches[1]});
        EXPECT_TRUE(claimer->getClaimedTouches().empty());
    }
}

// Many removals between dispatches: the listeners left keep their order, the removed are let go of
// at once and never called, and one added again is called once.
TEST_F(EventDispatcherTest, ManyRemovalsKeepTheOrderOfTheRestAndLetGoOfTheRemoved)
{
    std::vector<EventListenerKeyboard*> all;
    for (int i = 0; i < 40; ++i) {
        auto* listener = keyboardListener(std::to_string(i), 1 + i);
        listener->retain();
        all.push_back(listener);
    }
    PoolManager::getInstance()->getCurrentPool()->clear();
    std::vector<std::string> expected;
    for (int i = 0; i < 40; ++i) {
        if (i % 4 != 0) expected.push_back(std::to_string(i));
    }
    for (int i = 0; i < 40; i += 4) dispatcher->removeEventListener(all[i]);
    dispatcher->removeEventListener(all[8]);
    EXPECT_FALSE(all[0]->isRegistered());
    EXPECT_EQ(all[0]->getReferenceCount(), 1u);
    pressKey();
    EXPECT_EQ(calls, expected);
    for (int i = 0; i < 40; ++i) EXPECT_EQ(all[i]->getReferenceCount(), i % 4 == 0 ? 1u : 2u) << i;

    // Added again before a sweep took its old entry: one entry, one call, at its new place.
    dispatcher->removeEventListener(all[1]);
    dispatcher->addEventListenerWithFixedPriority(all[1], 100);
    EXPECT_EQ(all[1]->getReferenceCount(), 2u);
    calls.clear();
    pressKey();
    expected.erase(std::find(expected.begin(), expected.end(), "1"));
    expected.push_back("1");
    EXPECT_EQ(calls, expected);

    dispatcher->removeEventListenersForType(EventListener::Type::KEYBOARD);
    for (EventListenerKeyboard* listener : all) {
        EXPECT_EQ(listener->getReferenceCount(), 1u);
        listener->release();
    }
}
