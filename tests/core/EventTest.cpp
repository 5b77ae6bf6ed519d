#include <gtest/gtest.h>

#include "vexel/core/VXEventAcceleration.h"
#include "vexel/core/VXEventCustom.h"
#include "vexel/core/VXEventFocus.h"
#include "vexel/core/VXEventKeyboard.h"
#include "vexel/core/VXEventMouse.h"
#include "vexel/core/VXEventTouch.h"
#include "vexel/core/VXTouch.h"

using namespace vexel;

namespace {

TEST(TouchTest, FirstInfoCapturesTheStartAndLaterInfoShiftsThePoints)
{
    Touch touch;
    touch.setTouchInfo(3, 10, 20);
    EXPECT_EQ(touch.getID(), 3);
    EXPECT_EQ(touch.getStartLocationInView(), Vec2(10, 20));
    EXPECT_EQ(touch.getLocationInView(), Vec2(10, 20));
    EXPECT_EQ(touch.getPreviousLocationInView(), Vec2(10, 20));
    EXPECT_EQ(touch.getDelta(), Vec2::ZERO);

    touch.setTouchInfo(3, 15, 20);
    EXPECT_EQ(touch.getPreviousLocationInView(), Vec2(10, 20));
    EXPECT_EQ(touch.getLocationInView(), Vec2(15, 20));
    EXPECT_EQ(touch.getStartLocationInView(), Vec2(10, 20));
    EXPECT_EQ(touch.getDelta(), touch.getLocation() - touch.getPreviousLocation());
}

TEST(EventMouseTest, FirstCursorPositionLeavesThePreviousPointAlone)
{
    EventMouse mouse(EventMouse::MouseEventType::MOUSE_MOVE);
    EXPECT_EQ(mouse.getType(), Event::Type::MOUSE);
    EXPECT_EQ(mouse.getMouseButton(), -1);
    mouse.setCursorPosition(5, 5);
    EXPECT_EQ(mouse.getLocationInView(), Vec2(5, 5));
    EXPECT_EQ(mouse.getStartLocationInView(), Vec2(5, 5));
    EXPECT_EQ(mouse.getPreviousLocationInView(), Vec2(0, 0));
    EXPECT_FLOAT_EQ(mouse.getCursorX(), 5);
    mouse.setCursorPosition(8, 1);
    EXPECT_EQ(mouse.getPreviousLocationInView(), Vec2(5, 5));
    EXPECT_EQ(mouse.getStartLocationInView(), Vec2(5, 5));
    mouse.setScrollData(1.5f, -2);
    EXPECT_FLOAT_EQ(mouse.getScrollY(), -2);
}

TEST(EventTest, EventsCarryTheirData)
{
    auto* losing = reinterpret_cast<ui::Widget*>(0x10);
    auto* getting = reinterpret_cast<ui::Widget*>(0x20);
    EventFocus focus(losing, getting);
    EXPECT_EQ(focus.getWidgetLoseFocus(), losing);
    EXPECT_EQ(focus.getWidgetGetFocus(), getting);
    EXPECT_EQ(focus.getType(), Event::Type::FOCUS);

    EventCustom custom("game_on_show");
    EXPECT_EQ(custom.getUserData(), nullptr);
    int data = 0;
    custom.setUserData(&data);
    EXPECT_EQ(custom.getUserData(), &data);
    EXPECT_EQ(custom.getEventName(), "game_on_show");

    Acceleration sample;
    sample.x = 0.5;
    sample.timestamp = 12.0;
    EventAcceleration acceleration(sample);
    sample.x = 9;
    EXPECT_DOUBLE_EQ(acceleration.getAcceleration().x, 0.5) << "held by value";
    EXPECT_DOUBLE_EQ(acceleration.getAcceleration().timestamp, 12.0);

    EventKeyboard key(static_cast<EventKeyboard::KeyCode>(32), true);
    EXPECT_EQ(static_cast<int>(key.getKeyCode()), 32);
    EXPECT_TRUE(key.isPressed());

    EventTouch touches;
    EXPECT_TRUE(touches.getTouches().empty());
    EXPECT_GE(touches.getTouches().capacity(), 15u);
    EXPECT_FALSE(touches.isStopped());
    touches.stopPropagation();
    EXPECT_TRUE(touches.isStopped());
}

} // namespace
