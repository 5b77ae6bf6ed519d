// Each script of tests/scripts/bindings runs in the real host over a headless director.
#include "tests/bindings/BindingScriptTest.h"

namespace vexel_test {

TEST_F(BindingScriptTest, Texture2D)
{
    EXPECT_TRUE(runFile("texture2d.js"));
}

TEST_F(BindingScriptTest, Lights)
{
    EXPECT_TRUE(runFile("lights.js"));
}

// Classes without a script constructor end the running script without an exception a script could
// catch; the conditional constructor raises its message unless the global "initializing" is true.
TEST_F(BindingScriptTest, RefusedConstructorsEndTheScriptUncaught)
{
    bool pending = true;
    EXPECT_FALSE(eval("try { new vx.BaseLight(); } catch (e) { throw new Error('caught'); }", &pending));
    EXPECT_FALSE(pending) << "no exception reached the script";
    EXPECT_TRUE(eval("var caught = false; try { new vx.Touch(); } catch (e) { caught = true; } if (caught) throw 1;"));
}

} // namespace vexel_test

namespace vexel_test {

TEST_F(BindingScriptTest, ProxiesAndTheTypeRegistry)
{
    EXPECT_TRUE(runFile("registry.js"));
}

TEST_F(BindingScriptTest, CallbackBridges)
{
    EXPECT_TRUE(runFile("callbacks.js"));
}

} // namespace vexel_test

namespace vexel_test {

TEST_F(BindingScriptTest, Node)
{
    EXPECT_TRUE(runFile("node.js"));
}

} // namespace vexel_test

namespace vexel_test {

TEST_F(BindingScriptTest, SceneViewAndDirector)
{
    EXPECT_TRUE(runFile("scene_director.js"));
}

TEST_F(BindingScriptTest, SchedulerAndTaskPool)
{
    EXPECT_TRUE(runFile("scheduler.js"));
}

} // namespace vexel_test

namespace vexel_test {

TEST_F(BindingScriptTest, TouchesAndEvents)
{
    EXPECT_TRUE(runFile("events.js"));
}

} // namespace vexel_test
