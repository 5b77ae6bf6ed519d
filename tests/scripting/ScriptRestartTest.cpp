#include <gtest/gtest.h>

#include <string>

#include "tests/scripting/ScriptDirectorFixture.h"
#include "vexel/scripting/js-bindings/manual/js_callback_wrappers.h"
#include "vexel/scripting/js-bindings/manual/localstorage/js_bindings_system_functions.h"

namespace {

int s_launches = 0;
std::string s_bundle;
std::string s_writable;

// The application's launch entry as a restart calls it.
bool relaunch()
{
    ++s_launches;
    // The director's reset drops the file utilities: the shell sets its paths again at launch.
    vexel::FileUtils::getInstance()->setSearchPaths({s_bundle});
    vexel::FileUtils::getInstance()->setWritablePath(s_writable);
    ScriptingCore* core = ScriptingCore::getInstance();
    core->addRegistrationCallback(vexel_test::register_script_test_classes);
    core->addRegistrationCallback(vexel_test::register_script_engine_test_classes);
    core->addRegistrationCallback(register_vexel_system);
    core->startEngine();
    core->evalString("var startedAgain = true;");
    vexel::Director::getInstance()->runWithScene(vexel::Scene::create());
    return true;
}

class ScriptRestartTest : public vexel_test::ScriptDirectorTest {
protected:
    void SetUp() override
    {
        ScriptDirectorTest::SetUp();
        s_launches = 0;
        s_bundle = vexel::FileUtils::getInstance()->getSearchPaths().front();
        s_writable = vexel::FileUtils::getInstance()->getWritablePath();
        jsb_set_launch_entry(relaunch);
    }
    void TearDown() override
    {
        jsb_set_launch_entry(nullptr);
        ScriptDirectorTest::TearDown();
    }
};

} // namespace

TEST_F(ScriptRestartTest, ARestartFromScriptFinishesTheFrameThenStartsAFreshContext)
{
    eval("var old = 1, ticks = 0; var n = new vx.Node(); __test.addChild(n);"
         "n.schedule(function () { ticks++; });"
         "var listener = vx.EventListenerTouchOneByOne.create(); __test.addListener(listener, 1);"
         "__test.scheduler().scheduleCallbackForTarget({}, function () { ticks++; });");
    EXPECT_EQ(eval("__restartVM()"), "undefined") << "the call returns at once";
    EXPECT_EQ(eval("typeof old"), "number") << "the current frame still runs the old context";
    EXPECT_EQ(s_launches, 0);
    tick();
    EXPECT_EQ(s_launches, 1);
    ASSERT_TRUE(core->isRunning());
    EXPECT_EQ(eval("typeof old + ',' + startedAgain"), "undefined,true");
    EXPECT_EQ(JSCallbackWrapper::getLiveCount(), 0u) << "no wrapper of the old context is left";
    EXPECT_EQ(eval("__test.proxyCount()"), "0") << "nor any pair";
    tick(2);
    EXPECT_EQ(core->getRegistrationCallbackCount(), 4u);
}

TEST_F(ScriptRestartTest, LocalStorageKeepsItsItemsAcrossRestarts)
{
    core->prepareRegistration();
    relaunch();
    eval("sys.localStorage.setItem('progress', 'level 7');");
    eval("__restartVM()");
    tick();
    EXPECT_EQ(eval("sys.localStorage.getItem('progress')"), "level 7");
}

TEST_F(ScriptRestartTest, ARestartDropsPendingPromiseJobsWithTheOldContext)
{
    core->prepareRegistration();
    relaunch();
    {
        // As inside a call into script that has not returned: the jobs queued stay pending.
        ScriptCallScope unfinishedCall(core);
        eval("var settle; new Promise(function (r) { settle = r; }).then(function () {"
             "  sys.localStorage.setItem('oldJob', 'ran'); });"
             "settle(); Promise.reject(new Error('old rejection'));");
        EXPECT_EQ(core->getUnhandledRejectionCount(), 1u);
        core->restartEngine();
        ASSERT_EQ(s_launches, 2);
        EXPECT_EQ(core->getUnhandledRejectionCount(), 0u);
    }
    tick(2);
    EXPECT_EQ(eval("String(sys.localStorage.getItem('oldJob'))"), "null") << "no job of the old context ran";
    EXPECT_EQ(eval("String(sys.localStorage.getItem('js_error'))"), "null") << "nor was its rejection reported";
    eval("var ran = false; Promise.resolve().then(function () { ran = true; });");
    EXPECT_EQ(eval("ran"), "true") << "the new context has a queue of its own";
}
