// Trees as deep as scripts make them, through the real host over a headless director.
#include "tests/bindings/BindingScriptTest.h"

namespace vexel_test {

class DeepTreeScripts : public BindingScriptTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(DeepTreeScripts, Pass)
{
    EXPECT_TRUE(runFile(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Files, DeepTreeScripts, ::testing::Values("deep_trees.js"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             std::string name = info.param;
                             return name.substr(0, name.find('.'));
                         });

} // namespace vexel_test
