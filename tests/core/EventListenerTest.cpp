#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "vexel/core/VXAutoreleasePool.h"
#include "vexel/core/VXEventAcceleration.h"
#include "vexel/core/VXEventDispatcher.h"
#include "vexel/core/VXEventListenerAcceleration.h"
#include "vexel/core/VXEventListenerCustom.h"
#include "vexel/core/VXEventListenerFocus.h"
#include "vexel/core/VXEventListenerKeyboard.h"
#include "vexel/core/VXEventListenerMouse.h"
#include "vexel/core/VXEventListenerTouch.h"
#include "vexel/core/VXEventMouse.h"
#include "vexel/core/VXEventTouch.h"
#include "vexel/core/VXTouch.h"

using namespace vexel;

namespace {

class EventListenerTest : public ::testing::Test {
protected:
    void TearDown() override { PoolManager::getInstance()->getCurrentPool()->clear(); }
};

TEST_F(EventListenerTest, AvailabilityFollowsEachKindsRule)
{
    struct Case {
        const char* what;
        std::function<EventListener*()> make;
        bool available;
    };
    const std::vector<Case> cases = {
        {"one-by-one without began", [] { return EventListenerTouchOneByOne::create(); }, false},
        {"one-by-one with began only",
         [] {
             auto* l = EventListenerTouchOneByOne::create();
             l->onTouchBegan = [](Touch*, Event*) { return true; };
             return l;
         },
         true},
        {"all-at-once with cancelled only",
         [] {
             auto* l = EventListenerTouchAllAtOnce::create();
             l->onTouchesCancelled = [](const std::vector<Touch*>&, Event*) {};
             return l;
         },
         true},
        {"all-at-once without callbacks", [] { return EventListenerTouchAllAtOnce::create(); }, false},
        {"keyboard without callbacks", [] { return EventListenerKeyboard::create(); }, false},
        {"mouse without callbacks", [] { return EventListenerMouse::create(); }, true},
        {"acceleration without callback", [] { return EventListenerAcceleration::create(nullptr); }, true},
        {"focus without callback", [] { return EventListenerFocus::create(); }, false},
        {"custom with an empty callable", [] { return EventListenerCustom::create("x", nullptr); }, false},
        {"custom with a callable", [] { return EventListenerCustom::create("x", [](EventCustom*) {}); }, true},
    };
    for (const auto& test : cases) {
        EventListener* listener = test.make();
        ASSERT_NE(listener, nullptr) << test.what;
        EXPECT_EQ(listener->checkAvailable(), test.available) << test.what;
        EXPECT_FALSE(listener->isRegistered()) << test.what;
        EXPECT_TRUE(listener->isPaused()) << test.what;
        EXPECT_TRUE(listener->isEnabled()) << test.what;
    }
}

TEST_F(EventListenerTest, KindsCarryTheirTypeAndId)
{
    EXPECT_EQ(EventListenerTouchOneByOne::create()->getListenerID(), "__vx_touch_one_by_one");
    EXPECT_EQ(EventListenerTouchAllAtOnce::create()->getListenerID(), "__vx_touch_all_at_once");
    EXPECT_EQ(EventListenerKeyboard::create()->getListenerID(), "__vx_keyboard");
    EXPECT_EQ(EventListenerMouse::create()->getListenerID(), "__vx_mouse");
    EXPECT_EQ(EventListenerAcceleration::create(nullptr)->getListenerID(), "__vx_acceleration");
    EXPECT_EQ(EventListenerFocus::create()->getListenerID(), "__vx_focus_event");
    auto* custom = EventListenerCustom::create("game_on_hide", [](EventCustom*) {});
    EXPECT_EQ(custom->getListenerID(), "game_on_hide");
    EXPECT_EQ(custom->getType(), EventListener::Type::CUSTOM);
    EXPECT_EQ(static_cast<int>(EventListenerFocus::create()->getType()), 6);
}

TEST_F(EventListenerTest, OneByOneCloneKeepsClaimedTouchesAndSwallowing)
{
    auto* dispatcher = EventDispatcher::create();
    dispatcher->setEnabled(true);
    auto* listener = EventListenerTouchOneByOne::create();
    int began = 0;
    listener->onTouchBegan = [&](Touch*, Event*) { return ++began > 0; };
    listener->setSwallowTouches(true);
    dispatcher->addEventListenerWithFixedPriority(listener, 1);
    Touch a, b;
    a.setTouchInfo(0, 1, 1);
    b.setTouchInfo(1, 2, 2);
    EventTouch event;
    event.setEventCode(EventTouch::EventCode::BEGAN);
    event.setTouches({&a, &b});
    dispatcher->dispatchEvent(&event);
    ASSERT_EQ(listener->getClaimedTouches().size(), 2u);

    EventListenerTouchOneByOne* copy = listener->clone();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getClaimedTouches(), listener->getClaimedTouches());
    EXPECT_TRUE(copy->isSwallowTouches());
    EXPECT_FALSE(copy->isRegistered());
    EXPECT_TRUE(copy->isPaused());
    EXPECT_TRUE(copy->checkAvailable());
    EXPECT_TRUE(copy->onTouchBegan(&a, &event));
    dispatcher->release();
}

TEST_F(EventListenerTest, ClonesCallTheSameCallbacks)
{
    auto* dispatcher = EventDispatcher::create();
    dispatcher->setEnabled(true);
    std::vector<std::string> calls;
    auto* mouse = EventListenerMouse::create();
    mouse->onMouseScroll = [&](Event*) { calls.push_back("scroll"); };
    auto* custom = EventListenerCustom::create("c", [&](EventCustom*) { calls.push_back("custom"); });
    auto* acceleration = EventListenerAcceleration::create([&](Acceleration*, Event*) { calls.push_back("acc"); });
    dispatcher->addEventListenerWithFixedPriority(mouse->clone(), 1);
    dispatcher->addEventListenerWithFixedPriority(custom->clone(), 1);
    dispatcher->addEventListenerWithFixedPriority(acceleration->clone(), 1);

    EventMouse down(EventMouse::MouseEventType::MOUSE_DOWN);
    EventMouse scroll(EventMouse::MouseEventType::MOUSE_SCROLL);
    EventMouse none(EventMouse::MouseEventType::MOUSE_NONE);
    dispatcher->dispatchEvent(&down);
    dispatcher->dispatchEvent(&none);
    dispatcher->dispatchEvent(&scroll);
    dispatcher->dispatchCustomEvent("c");
    const Acceleration sample;
    EventAcceleration accelerationEvent(sample);
    dispatcher->dispatchEvent(&accelerationEvent);
    EXPECT_EQ(calls, (std::vector<std::string>{"scroll", "custom", "acc"}));
    dispatcher->release();
}

} // namespace
