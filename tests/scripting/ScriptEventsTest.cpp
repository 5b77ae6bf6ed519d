#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/scripting/ScriptDirectorFixture.h"
#include "vexel/core/VXEventDispatcher.h"
#include "vexel/core/VXEventKeyboard.h"
#include "vexel/core/VXEventMouse.h"
#include "vexel/core/VXEventTouch.h"
#include "vexel/core/VXScriptEngineManager.h"
#include "vexel/core/VXTouch.h"
#include "vexel/platform/VXFileUtils.h"
#include "vexel/platform/VXLocalStorage.h"
#include "vexel/scene/VXScene.h"

using namespace vexel;

namespace {

using ScriptEventsTest = vexel_test::ScriptDirectorTest;

} // namespace

TEST_F(ScriptEventsTest, NodeLifecycleReachesOnlyScriptOverrides)
{
    eval("var events = [];"
         "var plain = new vx.Node();"
         "var custom = new vx.Node();"
         "custom.onEnter = function (a) { events.push('enter ' + a); vx.Node.prototype.onEnter.call(this); };"
         "custom.onExit = function (a) { events.push('exit ' + a); vx.Node.prototype.onExit.call(this); };"
         "custom.cleanup = function (a) { events.push('cleanup ' + a); vx.Node.prototype.cleanup.call(this); };"
         "__test.addChild(plain); __test.addChild(custom);");
    tick();
    EXPECT_EQ(eval("events.join()"), "enter 1") << "once, and never for the class that inherits the native";
    EXPECT_FALSE(core->isInScriptCall()) << "the base call's flag does not outlive it";
    EXPECT_EQ(eval("__isObjectValid(custom)"), "true");
    JSContext* cx = core->getGlobalContext();
    JSAutoRealm realm(cx, core->getGlobalObject());
    JS::RootedValue custom(cx);
    ASSERT_TRUE(core->evalString("custom", &custom));
    Node* node = jsb_native_cast<Node>(custom);
    ASSERT_NE(node, nullptr);
    node->retain();
    EXPECT_TRUE(node->isRunning()) << "the base call ran the engine's own onEnter";
    eval("events = []; __test.removeFromParent(custom, true);");
    EXPECT_EQ(eval("events.join()"), "exit 1,cleanup 1");
    EXPECT_FALSE(node->isRunning());
    node->release();
}

TEST_F(ScriptEventsTest, ScriptSchedulesFollowTheNodesRunningState)
{
    eval("var ticks = 0; var n = new vx.Node(); n.schedule(function (dt) { ticks++; });"
         "__test.keep(n);");
    tick(3);
    EXPECT_EQ(eval("ticks"), "0") << "a node that is not running starts paused";
    eval("__test.addChild(n);");
    tick(3);
    // A timer's first update only starts its clock.
    EXPECT_EQ(eval("ticks"), "2") << "resumed on enter though the class has no onEnter of its own";
    eval("__test.removeFromParent(n, false);");
    tick(2);
    EXPECT_EQ(eval("ticks"), "2") << "paused on exit";
    eval("__test.addChild(n); __test.removeFromParent(n, true);");
    EXPECT_EQ(eval("__test.scheduler().isTargetPaused(n)"), "false") << "cleanup dropped every wrapper";
    eval("__test.addChild(n);");
    tick(2);
    EXPECT_EQ(eval("ticks"), "2") << "and unscheduled them";
    eval("__test.dropKept();");
}

TEST_F(ScriptEventsTest, OneByOneTouchesReachTheHandlersAndLeaveNoScriptObjectsBehind)
{
    eval("var seen = [], kept = null;"
         "var listener = vx.EventListenerTouchOneByOne.create();"
         "listener.onTouchBegan = function (touch, event) {"
         "  seen.push('began ' + touch.getID() + ' ' + (event instanceof vx.EventTouch)); kept = touch; return true; };"
         "listener.onTouchMoved = function (touch) { seen.push('moved ' + touch.getID()); };"
         "var silent = vx.EventListenerTouchOneByOne.create();"
         "silent.onTouchMoved = function (touch) { seen.push('silent moved'); };"
         "__test.addListener(listener, 1); __test.addListener(silent, 2);");
    const std::string pairsBefore = eval("__test.proxyCount()");
    Touch* touch = touchAt(3, 10, 20);
    dispatchTouches(EventTouch::EventCode::BEGAN, {touch});
    dispatchTouches(EventTouch::EventCode::MOVED, {touch});
    EXPECT_EQ(eval("seen.join()"), "began 3 true,moved 3")
        << "a listener without onTouchBegan never claims the touch";
    EXPECT_EQ(eval("__test.proxyCount()"), pairsBefore) << "the touch and event objects went with the call";
    EXPECT_EQ(eval("__isObjectValid(kept)"), "false");
}

TEST_F(ScriptEventsTest, TouchBeganClaimsOnlyWhenTheHandlerAnswersTrue)
{
    struct Case {
        const char* body;
        bool claims;
    };
    const Case cases[] = {{"return true;", true},   {"return false;", false}, {"", false},
                          {"return null;", false},  {"return 1;", true},      {"throw new Error('handler');", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        eval(std::string("var moved = 0; var l = vx.EventListenerTouchOneByOne.create();"
                         "l.onTouchBegan = function () { ") + c.body + " };"
                         "l.onTouchMoved = function () { moved++; }; __test.addListener(l, 1);");
        Touch* touch = touchAt(1, 0, 0);
        dispatchTouches(EventTouch::EventCode::BEGAN, {touch});
        dispatchTouches(EventTouch::EventCode::MOVED, {touch});
        EXPECT_EQ(eval("moved"), c.claims ? "1" : "0");
        eval("__test.removeListener(l);");
    }
    std::string error;
    EXPECT_TRUE(localStorageGetItem(kScriptErrorKey, error));
    EXPECT_NE(error.find("Error: handler"), std::string::npos) << "the handler's error is reported";
}

TEST_F(ScriptEventsTest, AllAtOnceTouchesArriveAsOneArrayInListOrder)
{
    eval("var ids = ''; var all = vx.EventListenerTouchAllAtOnce.create();"
         "all.onTouchesBegan = function (touches, event) {"
         "  ids = touches.map(function (t) { return t.getID(); }).join() + ' ' + (event instanceof vx.EventTouch); };"
         "__test.addListener(all, 1);");
    dispatchTouches(EventTouch::EventCode::BEGAN, {touchAt(4, 0, 0), touchAt(2, 0, 0), touchAt(9, 0, 0)});
    EXPECT_EQ(eval("ids"), "4,2,9 true");
}

TEST_F(ScriptEventsTest, MouseAndKeyboardHandlers)
{
    eval("var got = []; var mouse = vx.EventListenerMouse.create();"
         "mouse.onMouseDown = function (e) { got.push('down ' + (e instanceof vx.Event)); };"
         "mouse.onMouseScroll = function (e) { got.push('scroll'); };"
         "var keys = vx.EventListenerKeyboard.create();"
         "keys._onKeyPressed = function (code, e) { got.push('pressed ' + code + ' ' + typeof code); };"
         "keys._onKeyReleased = function (code) { got.push('released ' + code); };"
         "__test.addListener(mouse, 1); __test.addListener(keys, 1);");
    EventMouse down(EventMouse::MouseEventType::MOUSE_DOWN);
    director->getEventDispatcher()->dispatchEvent(&down);
    EventKeyboard pressed(static_cast<EventKeyboard::KeyCode>(124), true);
    director->getEventDispatcher()->dispatchEvent(&pressed);
    EventKeyboard released(static_cast<EventKeyboard::KeyCode>(124), false);
    director->getEventDispatcher()->dispatchEvent(&released);
    const int keyA = static_cast<int>(static_cast<EventKeyboard::KeyCode>(124));
    EXPECT_EQ(eval("got.join()"), "down true,pressed " + std::to_string(keyA) + " number,released " +
                                      std::to_string(keyA));

    JSContext* cx = core->getGlobalContext();
    JSAutoRealm realm(cx, core->getGlobalObject());
    JS::RootedValue mouse(cx);
    ASSERT_TRUE(core->evalString("got = []; mouse", &mouse));
    EXPECT_FALSE(core->onMouseEvent(jsb_native_of(&mouse.toObject()), 0, &down)) << "mouse kind 0 calls nothing";
    EXPECT_EQ(eval("got.length"), "0");
}

TEST_F(ScriptEventsTest, ComponentEventsPassTheArgumentOne)
{
    eval("var got = []; var owner = new vx.Node(); var c = new vx.Component();"
         "c.onAdd = function (a) { got.push('add ' + a); };"
         "c.onEnter = function (a) { got.push('enter ' + a); };"
         "__test.addComponent(owner, c); __test.addChild(owner);");
    tick();
    EXPECT_EQ(eval("got.join()"), "add 1,enter 1");
}

TEST_F(ScriptEventsTest, CallFuncCallsItsFunctionWithTheNodeAndTheData)
{
    eval("var calls = []; var n = new vx.Node(); __test.addChild(n); var self = {name: 'self'};"
         "var withData = new vx.CallFunc();"
         "withData.initWithFunction(function (node, data) {"
         "  calls.push((node === n) + ' ' + data + ' ' + this.name + ' ' + arguments.length); }, self, 'extra');"
         "var plain = new vx.CallFunc();"
         "plain.initWithFunction(function (node) { calls.push('plain ' + arguments.length); });"
         "__test.runAction(n, withData); __test.runAction(n, plain);");
    eval("__test.gc(true);");
    tick(2);
    EXPECT_EQ(eval("calls.join()"), "true extra self 2,plain 1");
    EXPECT_EQ(eval("try { new vx.CallFunc().initWithFunction(1, 2, 3, 4); } catch (e) { e.message }"),
              "Invalid number of arguments");
    EXPECT_EQ(eval("try { vx.CallFunc.prototype.initWithFunction.call({}, function () {}); } catch (e) { e.message }"),
              "Invalid Native Object");
}
