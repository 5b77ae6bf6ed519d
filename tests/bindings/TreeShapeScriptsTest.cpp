// Scene graphs of any shape that scripts make (deep chains, loops through the edges a draw
// follows), through the real host over a headless director.
#include "tests/bindings/BindingScriptTest.h"

namespace vexel_test {

class TreeShapeScripts : public BindingScriptTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(TreeShapeScripts, Pass)
{
    EXPECT_TRUE(runFile(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Files, TreeShapeScripts, ::testing::Values("tree_shapes.js"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             std::string name = info.param;
                             return name.substr(0, name.find('.'));
                         });

} // namespace vexel_test
