// The "gl" object in the real host over a headless director (64 x 64), registered after the core
// modules as the application registers it: tests/scripts/bindings/gl_*.js, which draw with the raw
// GL functions and read the frame buffer back.
#include "tests/bindings/BindingScriptTest.h"
#include "vexel/scripting/js-bindings/manual/opengl/jsb_opengl_manual.h"

namespace vexel_test {

class GLBindingScripts : public BindingScriptTest, public ::testing::WithParamInterface<const char*> {
protected:
    void addTestRegistrars(ScriptingCore* core) override { core->addRegistrationCallback(register_vexel_opengl); }
};

TEST_P(GLBindingScripts, Pass)
{
    EXPECT_TRUE(runFile(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Files, GLBindingScripts, ::testing::Values("gl_functions.js"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             std::string name = info.param;
                             return name.substr(0, name.find('.'));
                         });

} // namespace vexel_test
