#include <gtest/gtest.h>

#include <string>

#include "tests/scripting/ScriptDirectorFixture.h"
#include "vexel/scripting/js-bindings/manual/localstorage/js_bindings_system_functions.h"

namespace {

using ScriptPromiseJobsTest = vexel_test::ScriptDirectorTest;

// A node on the running scene whose once-schedule settles the promise "pending" (resolve or
// reject it with the value), then logs "callback".
constexpr const char* kSettleInACallback =
    "var seen = [], settle;"
    "var pending = new Promise(function (resolve, reject) { settle = {resolve: resolve, reject: reject}; });"
    "var n = new vx.Node(); __test.addChild(n);"
    "function settleNextFrame(how, value) {"
    "  n.scheduleOnce(function () { settle[how](value); seen.push('callback'); });"
    "}";

} // namespace

TEST_F(ScriptPromiseJobsTest, ThenChainsAndAwaitResumeInTheFrameOfTheCallbackThatResolved)
{
    eval(kSettleInACallback);
    eval("pending.then(function (v) { seen.push('then ' + v); return v + 1; })"
         "       .then(function (v) { seen.push('then ' + v); });"
         "(async function () { var v = await pending; seen.push('await ' + v);"
         "                     await null; seen.push('await again'); })();"
         "settleNextFrame('resolve', 1);");
    EXPECT_EQ(eval("seen.join()"), "");
    // The whole chain shows up after the frame whose callback resolved the promise, before any other.
    for (int frame = 0; frame < 5 && eval("seen.length") == "0"; ++frame) tick();
    EXPECT_EQ(eval("seen.join()"), "callback,then 1,await 1,then 2,await again");
    EXPECT_EQ(eval("__test.lastError()"), "null");
}

TEST_F(ScriptPromiseJobsTest, JobsWaitForTheOutermostCallIntoScriptToReturn)
{
    // A native called from script calls back into script: the jobs queued so far run only after
    // the outer script has finished, not when the inner call returns.
    eval("var seen = [];"
         "Promise.resolve().then(function () { seen.push('job'); });"
         "__test.evalString(\"seen.push('inner')\");"
         "seen.push('outer end');");
    EXPECT_EQ(eval("seen.join()"), "inner,outer end,job");
    // The same inside a job: its own reactions wait for it to finish.
    eval("seen = [];"
         "Promise.resolve().then(function () {"
         "  Promise.resolve().then(function () { seen.push('second job'); });"
         "  __test.evalString(\"seen.push('inner')\");"
         "  seen.push('first job end');"
         "});");
    EXPECT_EQ(eval("seen.join()"), "inner,first job end,second job");
}

TEST_F(ScriptPromiseJobsTest, ARejectionWithoutHandlerIsReportedOnce)
{
    eval(kSettleInACallback);
    eval("settleNextFrame('reject', new Error('nobody listens'));");
    for (int frame = 0; frame < 5 && eval("seen.length") == "0"; ++frame) tick();
    EXPECT_EQ(eval("__test.lastError()"), "ScriptingCore::evalString:1:Error: nobody listens\n");
    EXPECT_EQ(core->getUnhandledRejectionCount(), 0u);
    eval("__test.clearError()");
    tick(3);
    EXPECT_EQ(eval("__test.lastError()"), "null") << "reported once";

    // A reason that is not an error is reported with the place of the rejection.
    eval("Promise.reject('just text');");
    EXPECT_EQ(eval("__test.lastError()"), "ScriptingCore::evalString:1:uncaught exception: just text\n");
}

TEST_F(ScriptPromiseJobsTest, ARejectionHandledBeforeTheDrainEndsIsNotReported)
{
    eval("var caught = [];"
         "Promise.reject(new Error('caught at once')).catch(function (e) { caught.push(e.message); });"
         "var late = Promise.reject(new Error('caught by a later job'));"
         "Promise.resolve().then(function () {"
         "  late.catch(function (e) { caught.push(e.message); });"
         "});");
    EXPECT_EQ(eval("caught.join()"), "caught at once,caught by a later job");
    tick(2);
    EXPECT_EQ(eval("__test.lastError()"), "null");
    EXPECT_EQ(core->getUnhandledRejectionCount(), 0u);
}

TEST_F(ScriptPromiseJobsTest, AnErrorThrownInAReactionIsReportedAndTheGameGoesOn)
{
    eval(kSettleInACallback);
    eval("var ticks = 0; n.schedule(function () { ticks++; });"
         "pending.then(function () {\n"
         "  throw new Error('reaction broke');\n"
         "});"
         "pending.then(function () { seen.push('other reaction'); });"
         "(async function () { await pending; seen.push('async went on'); })();"
         "settleNextFrame('resolve', 0);");
    for (int frame = 0; frame < 5 && eval("seen.length") == "0"; ++frame) tick();
    EXPECT_EQ(eval("seen.join()"), "callback,other reaction,async went on");
    EXPECT_EQ(eval("__test.lastError()"), "ScriptingCore::evalString:2:Error: reaction broke\n");
    const std::string ticks = eval("ticks");
    tick(3);
    EXPECT_NE(eval("ticks"), ticks) << "the schedules still run";

    // An async function that throws rejects its promise: the same report.
    eval("__test.clearError();"
         "(async function () { await null; throw new TypeError('async broke'); })();");
    EXPECT_EQ(eval("__test.lastError()"), "ScriptingCore::evalString:1:TypeError: async broke\n");
}
