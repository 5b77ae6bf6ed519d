// The "gl" object in the real host over a headless director (64 x 64), registered after the core
// modules as the application registers it: tests/scripts/bindings/gl_*.js, which draw with the raw
// GL functions and read the frame buffer back.
#include "hostkit/uikit/ImageEncoding.h"
#include "tests/bindings/BindingScriptTest.h"
#include "tests/support/FileContents.h"
#include "vexel/platform/VXFileUtils.h"
#include "vexel/scripting/js-bindings/manual/opengl/jsb_opengl_manual.h"

namespace vexel_test {

class GLBindingScripts : public BindingScriptTest, public ::testing::WithParamInterface<const char*> {
protected:
    void addTestRegistrars(ScriptingCore* core) override { core->addRegistrationCallback(register_vexel_opengl); }

    // "blue.png" and "red.png" (8 x 8, opaque) in the writable folder, which is a search path.
    void SetUp() override
    {
        BindingScriptTest::SetUp();
        vexel::FileUtils* files = vexel::FileUtils::getInstance();
        const struct { const char* name; uint8_t r, b; } squares[] = {{"blue.png", 0, 255}, {"red.png", 255, 0}};
        for (const auto& square : squares) {
            std::vector<uint8_t> pixels(8 * 8 * 4);
            for (size_t i = 0; i < pixels.size(); i += 4) pixels[i] = square.r, pixels[i + 2] = square.b, pixels[i + 3] = 255;
            std::vector<uint8_t> png = hostkit::encodePNG(pixels.data(), 8, 8, 4);
            writeFileContents(files->getWritablePath() + square.name, std::string(png.begin(), png.end()));
        }
        std::vector<std::string> paths = files->getSearchPaths();
        paths.push_back(files->getWritablePath());
        files->setSearchPaths(paths);
    }
};

TEST_P(GLBindingScripts, Pass)
{
    EXPECT_TRUE(runFile(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Files, GLBindingScripts, ::testing::Values("gl_functions.js", "gl_node.js", "gl_conversion_order.js"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             std::string name = info.param;
                             return name.substr(0, name.find('.'));
                         });

} // namespace vexel_test
