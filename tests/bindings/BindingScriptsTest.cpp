// Each script of tests/scripts/bindings runs in the real host over a headless director.
#include "tests/bindings/BindingScriptTest.h"

namespace vexel_test {

class BindingScripts : public BindingScriptTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(BindingScripts, Pass)
{
    EXPECT_TRUE(runFile(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Files, BindingScripts,
                         ::testing::Values("texture2d.js", "lights.js", "registry.js", "callbacks.js", "node.js",
                                           "events.js", "scene_director.js", "scheduler.js", "native_lookups.js"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             std::string name = info.param;
                             return name.substr(0, name.find('.'));
                         });

// Classes without a script constructor end the running script without an exception a script could
// catch; a class with one constructs as usual.
TEST_F(BindingScriptTest, RefusedConstructorsEndTheScriptUncaught)
{
    bool pending = true;
    EXPECT_FALSE(eval("try { new vx.BaseLight(); } catch (e) { throw new Error('caught'); }", &pending));
    EXPECT_FALSE(pending) << "no exception reached the script";
    EXPECT_FALSE(eval("try { new vx.Director(); } catch (e) { throw new Error('caught'); }", &pending));
    EXPECT_FALSE(pending);
    EXPECT_TRUE(eval("var caught = false; try { new vx.Touch(); } catch (e) { caught = true; } if (caught) throw 1;"));
}

} // namespace vexel_test
