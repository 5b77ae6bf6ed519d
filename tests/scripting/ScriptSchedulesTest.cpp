#include <gtest/gtest.h>

#include <js/GCAPI.h>

#include <string>

#include "tests/scripting/ScriptDirectorFixture.h"
#include "vexel/scripting/js-bindings/manual/js_callback_wrappers.h"

namespace {

using ScriptSchedulesTest = vexel_test::ScriptDirectorTest;

} // namespace

TEST_F(ScriptSchedulesTest, SchedulingAFunctionAgainKeepsOneWrapperAndChangesTheInterval)
{
    eval("var calls = 0; var n = new vx.Node(); __test.addChild(n);"
         "function f() { calls++; } n.schedule(f); n.schedule(f, 100);");
    const size_t wrappers = JSCallbackWrapper::getLiveCount();
    eval("n.schedule(f, 100);");
    EXPECT_EQ(JSCallbackWrapper::getLiveCount(), wrappers) << "no new wrapper for the same function";
    tick(3);
    EXPECT_EQ(eval("calls"), "0") << "the timer now waits 100 s";
}

TEST_F(ScriptSchedulesTest, OnceAndRepeatCountsAndDelays)
{
    eval("var once = 0, thrice = 0; var n = new vx.Node(); __test.addChild(n);"
         "n.scheduleOnce(function () { once++; });"
         "n.schedule(function () { thrice++; }, 0, 2);");
    tick(6);
    EXPECT_EQ(eval("once + ',' + thrice"), "1,3") << "repeat 2 runs three times";
}

TEST_F(ScriptSchedulesTest, UpdateSchedulesCallTheTargetsUpdate)
{
    eval("var updates = []; var n = new vx.Node(); __test.addChild(n);"
         "n.update = function (dt) { updates.push(typeof dt); }; n.scheduleUpdate();"
         "var bare = new vx.Node(); __test.addChild(bare); bare.scheduleUpdate();");
    tick(2);
    EXPECT_EQ(eval("updates.join()"), "number,number");
    eval("n.unscheduleUpdate(); bare.unscheduleUpdate();");
    tick(2);
    EXPECT_EQ(eval("updates.length"), "2");
    EXPECT_EQ(eval("try { n.scheduleUpdateWithPriority('x'); } catch (e) { e.message }"),
              "Error processing arguments");
    EXPECT_EQ(eval("try { n.scheduleUpdate(1); } catch (e) { e.message }"),
              "wrong number of arguments: 1, was expecting 0");
    EXPECT_EQ(eval("try { n.schedule(); } catch (e) { e.message }"), "wrong number of arguments");
}

TEST_F(ScriptSchedulesTest, UnschedulingReleasesTheFunctionAndWorksFromInsideTheCallback)
{
    const size_t before = JSCallbackWrapper::getLiveCount();
    eval("var calls = 0; var n = new vx.Node(); __test.addChild(n);"
         "function selfStopping() { if (++calls === 2) n.unschedule(selfStopping); }"
         "n.schedule(selfStopping);"
         "n.schedule(function () {}, 0);"
         "n.unscheduleAllCallbacks();"
         "n.schedule(selfStopping);");
    tick(5);
    EXPECT_EQ(eval("calls"), "2");
    EXPECT_EQ(JSCallbackWrapper::getLiveCount(), before) << "no wrapper, and so no root of a function, is left";
}

TEST_F(ScriptSchedulesTest, UnscheduleAllCallbacksAlsoStopsTheNodesNativeTimers)
{
    eval("var n = new vx.Node(); __test.addChild(n); n.schedule(function () {});");
    JSContext* cx = core->getGlobalContext();
    JSAutoRealm realm(cx, core->getGlobalObject());
    JS::RootedValue n(cx);
    ASSERT_TRUE(core->evalString("n", &n));
    vexel::Node* node = jsb_native_cast<vexel::Node>(n);
    ASSERT_NE(node, nullptr);
    int native = 0;
    node->schedule([&native](float) { ++native; }, "native");
    tick(2);
    ASSERT_EQ(native, 1) << "a timer's first update only starts its clock";
    eval("n.unscheduleAllCallbacks();");
    tick(2);
    EXPECT_EQ(native, 1);
}

TEST_F(ScriptSchedulesTest, SchedulerFunctionsOnPlainAndKeyedTargets)
{
    eval("var s = __test.scheduler(); var calls = [];"
         "var target = {hits: 0};"
         "s.scheduleCallbackForTarget(target, function () { this.hits++; });"
         "target = null;"
         "var keyed = {}; s.schedule(function () { calls.push('a'); }, keyed, 0, 4294967294, 0, false, 'a');"
         "s.schedule(function () { calls.push('b'); }, keyed, 0, 4294967294, 0, false, 'b');"
         "var never = {};");
    eval("__test.gc(true);");
    tick(2);
    eval("s.unschedule('a', keyed);");
    eval("__test.gc(true);");
    tick(2);
    EXPECT_EQ(eval("calls.join()"), "a,b,b,b") << "only the key's schedule of that target goes, also after a move";
    EXPECT_EQ(eval("s.isTargetPaused(never)"), "false");
    eval("var hits = 0; var plain = {update: function () { hits++; }};"
         "s.scheduleUpdateForTarget(plain, 0, false); s.pauseTarget(plain);");
    EXPECT_EQ(eval("s.isTargetPaused(plain)"), "true");
    tick(2);
    eval("s.resumeTarget(plain);");
    tick(2);
    EXPECT_EQ(eval("hits"), "2");
    EXPECT_EQ(eval("s.unscheduleCallbackForTarget(1)"), "<error>");
}

TEST_F(ScriptSchedulesTest, APlainTargetStaysAliveWhileItsWrapperExists)
{
    eval("var s = __test.scheduler(); var seen = [];"
         "(function () { var t = {name: 'kept'}; s.scheduleCallbackForTarget(t, function () { seen.push(this.name); }); })();");
    eval("__test.gc(true);");
    tick(3);
    EXPECT_EQ(eval("seen.join()"), "kept,kept");
}

TEST_F(ScriptSchedulesTest, MinimumPriorityKeepsLowerUpdateSchedules)
{
    eval("var s = __test.scheduler(); var low = 0, high = 0, timer = 0;"
         "var a = {update: function () { low++; }}, b = {update: function () { high++; }};"
         "s.scheduleUpdateForTarget(a, 0); s.scheduleUpdateForTarget(b, 5);"
         "s.scheduleCallbackForTarget(a, function () { timer++; });"
         "s.unscheduleAllCallbacksWithMinPriority(1);");
    tick(2);
    EXPECT_EQ(eval("low + ',' + high + ',' + timer"), "2,0,0");
    eval("s.unscheduleAllCallbacks();");
    tick();
    EXPECT_EQ(eval("low"), "2");
}

// The wrapper tables find a schedule by its function and its node after the collector moved both,
// and dropping one node's schedules leaves those of the nodes sharing its function.
TEST_F(ScriptSchedulesTest, SchedulesAreFoundAfterObjectsMovedAndDropOneNodeAtATime)
{
    const size_t before = JSCallbackWrapper::getLiveCount();
    eval("var ran = 0; var nodes = []; function shared() { ran++; }"
         "for (var i = 0; i < 40; ++i) {"
         "    var n = new vx.Node(); __test.addChild(n); n.update = shared; n.scheduleUpdate();"
         "    n.own = function () { ran++; }; n.schedule(n.own, 0); nodes.push(n);"
         "}");
    tick(); // a new timer starts counting at its first frame
    JSContext* cx = core->getGlobalContext();
    {
        JSAutoRealm realm(cx, core->getGlobalObject());
        JS_GC(cx);
    }
    eval("for (var i = 0; i < 40; i += 2) { nodes[i].unscheduleUpdate(); nodes[i].unschedule(nodes[i].own); }");
    eval("ran = 0;");
    tick();
    EXPECT_EQ(eval("ran"), "40") << "20 nodes left, each with its update and its timer";
    eval("for (var i = 1; i < 40; i += 4) __test.removeFromParent(nodes[i], true);");
    eval("ran = 0;");
    tick();
    EXPECT_EQ(eval("ran"), "20") << "the removed nodes' schedules went with them, the others' stayed";
    eval("nodes.forEach(function (n, i) { if (i % 4 !== 1) __test.removeFromParent(n, true); }); nodes = null;");
    EXPECT_EQ(JSCallbackWrapper::getLiveCount(), before);
}
