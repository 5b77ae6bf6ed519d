// The action scripts of tests/scripts/bindings run in the real host over a headless director.
#include "tests/bindings/BindingScriptTest.h"

namespace vexel_test {

class ActionBindingScripts : public BindingScriptTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(ActionBindingScripts, Pass)
{
    EXPECT_TRUE(runFile(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Files, ActionBindingScripts, ::testing::Values("actions.js", "interval_actions.js"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             std::string name = info.param;
                             return name.substr(0, name.find('.'));
                         });

// The abstract action classes have no script constructor: new is refused with an exception the
// script can catch.
TEST_F(BindingScriptTest, AbstractActionsCannotBeConstructed)
{
    for (const char* name : {"Action", "FiniteTimeAction", "ActionInterval"}) {
        EXPECT_TRUE(refusesCatchably(std::string("new vx.") + name + "();")) << name;
    }
}

} // namespace vexel_test
