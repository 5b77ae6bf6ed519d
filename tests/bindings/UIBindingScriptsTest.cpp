// The scripts of the "vxui" bindings run in the real host over a headless director, with the UI
// module and its hand-written bindings registered as the application registers them: right after
// the core module. "red.png" and "green.png" (8 x 8, opaque) are written into each script's own
// writable folder.
#include <cstdio>
#include <string>
#include <vector>

#include "hostkit/uikit/ImageEncoding.h"
#include "jsb_vexel_ui_auto.hpp"
#include "tests/bindings/BindingScriptTest.h"
#include "vexel/platform/VXFileUtils.h"
#include "vexel/scripting/js-bindings/manual/ui/jsb_vexel_ui_manual.h"

namespace vexel_test {

namespace {

void writeSquare(const std::string& path, uint8_t r, uint8_t g, uint8_t b)
{
    std::vector<uint8_t> pixels(8 * 8 * 4);
    for (size_t i = 0; i < pixels.size(); i += 4) pixels[i] = r, pixels[i + 1] = g, pixels[i + 2] = b, pixels[i + 3] = 255;
    std::vector<uint8_t> png = hostkit::encodePNG(pixels.data(), 8, 8, 4);
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(png.data(), 1, png.size(), f);
        std::fclose(f);
    }
}

} // namespace

class UIBindingTest : public BindingScriptTest {
protected:
    void addTestRegistrars(ScriptingCore* core) override
    {
        core->addRegistrationCallback(register_all_vexel_ui);
        core->addRegistrationCallback(register_all_vexel_ui_manual);
    }

    void SetUp() override
    {
        BindingScriptTest::SetUp();
        vexel::FileUtils* files = vexel::FileUtils::getInstance();
        const std::string writable = files->getWritablePath();
        writeSquare(writable + "red.png", 255, 0, 0);
        writeSquare(writable + "green.png", 0, 255, 0);
        std::vector<std::string> paths = files->getSearchPaths();
        paths.push_back(writable);
        files->setSearchPaths(paths);
    }
};

class UIBindingScripts : public UIBindingTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(UIBindingScripts, Pass)
{
    EXPECT_TRUE(runFile(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Files, UIBindingScripts,
                         ::testing::Values("ui_layout_parameters.js", "ui_widget.js", "ui_layout_button.js",
                                           "ui_check_radio.js", "ui_screen.js"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             std::string name = info.param;
                             return name.substr(0, name.find('.'));
                         });

// The abstract check button and a refused margin end the script without an exception it could
// catch, and without a message.
TEST_F(UIBindingTest, RefusalsEndTheScriptWithoutAMessage)
{
    for (const char* source : {"new vxui.AbstractCheckButton();", "vxui.LayoutParameter.create().setMargin(5);"}) {
        bool pending = true;
        logLines().clear();
        EXPECT_FALSE(eval(source, &pending)) << source;
        EXPECT_FALSE(pending) << source;
        EXPECT_TRUE(logLines().empty()) << source;
    }
    EXPECT_TRUE(eval("vxui.LayoutParameter.create().setMargin({left: true, top: null});"));
}

} // namespace vexel_test
