// The scripts of the "vxui" bindings run in the real host over a headless director, with the UI
// module and its hand-written bindings registered as the application registers them: right after
// the core module. Each script's writable folder holds "red.png" and "green.png" (8 x 8, opaque),
// "cells.png" (a character map of two 8 x 8 cells, the first red, the second green) and "grid.fnt"
// (with "grid.png", all white: the letters a and b as 8 x 8 cells advancing 10).
#include <malloc.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "hostkit/uikit/ImageEncoding.h"
#include "hostkit/uikit/UIView.h"
#include "jsb_vexel_experimental_video_auto.hpp"
#include "jsb_vexel_ui_auto.hpp"
#include "tests/bindings/BindingScriptTest.h"
#include "vexel/platform/VXFileUtils.h"
#include "vexel/scripting/js-bindings/manual/experimental/jsb_vexel_experimental_video_manual.h"
#include "vexel/scripting/js-bindings/manual/experimental/jsb_vexel_experimental_webView.h"
#include "vexel/scripting/js-bindings/auto/VXBindingSupport.h"
#include "vexel/ui/VXEditBox.h"
#include "vexel/ui/VXEditBoxImplCommon.h"
#include "vexel/ui/ios/VXEditBoxImplIOS.h"
#include "vexel/scripting/js-bindings/manual/ui/jsb_vexel_ui_manual.h"

namespace vexel_test {

namespace {

void writeFileBytes(const std::string& path, const std::string& bytes)
{
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
}

// An opaque image whose pixel at x is `colour(x)` (r, g, b).
void writeColumns(const std::string& path, int width, int height, const std::function<uint32_t(int)>& colour)
{
    std::vector<uint8_t> pixels(static_cast<size_t>(width * height * 4));
    for (size_t i = 0; i < pixels.size(); i += 4) {
        const uint32_t rgb = colour(static_cast<int>(i / 4) % width);
        pixels[i] = rgb >> 16, pixels[i + 1] = (rgb >> 8) & 255, pixels[i + 2] = rgb & 255, pixels[i + 3] = 255;
    }
    std::vector<uint8_t> png = hostkit::encodePNG(pixels.data(), width, height, 4);
    writeFileBytes(path, std::string(png.begin(), png.end()));
}

} // namespace

// __ui.edit(box, step, text): what the platform text field of an edit box reports, as a user editing
// it would: "begin", "type" (the text so far) or "end"; or what the user does to the box's own text
// field: "open" (a tap opens the keyboard), "key" (the keyboard sends the text; "\n" is the return
// key) or "close" (the keyboard goes).
bool uiEdit(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    auto* box = args.get(0).isObject() ? jsb::nativeAs<vexel::ui::EditBox>(&args[0].toObject()) : nullptr;
    auto* field = box ? dynamic_cast<vexel::ui::EditBoxImplCommon*>(box->getImpl()) : nullptr;
    std::string step, text;
    auto* platform = dynamic_cast<vexel::ui::EditBoxImplIOS*>(field);
    hostkit::UITextField* native = platform && platform->nativeControl() ? platform->nativeControl()->textField() : nullptr;
    if (!native || !jsb::toString(cx, args.get(1), &step)) {
        JS_ReportErrorUTF8(cx, "__ui.edit(box, step, text)");
        return false;
    }
    jsb::toString(cx, args.get(2), &text);
    // The box may be gone once these return. "typed" and "backspace" go where the user's keys go:
    // to whatever holds the keyboard's focus.
    auto* focused = dynamic_cast<hostkit::UITextInput*>(hostkit::UIResponder::firstResponder());
    if (step == "typed" || step == "backspace") {
        if (focused && step == "typed") focused->insertText(text);
        else if (focused) focused->deleteBackward();
    } else if (step == "open") field->openKeyboard();
    else if (step == "key") native->insertText(text);
    else if (step == "close") field->closeKeyboard();
    else if (step == "begin") field->reportEditingBegan();
    else if (step == "type") field->reportTextChanged(text);
    else field->reportEditingEnded(text);
    args.rval().setUndefined();
    return true;
}

void registerUIHelpers(JSContext* cx, JS::HandleObject global)
{
    static const JSFunctionSpec helpers[] = {JS_FN("edit", uiEdit, 3, 0), JS_FS_END};
    JS::RootedObject ui(cx, JS_NewPlainObject(cx));
    if (!ui || !JS_DefineFunctions(cx, ui, helpers)) return;
    JS_DefineProperty(cx, global, "__ui", ui, 0);
}

class UIBindingTest : public BindingScriptTest {
protected:
    void addTestRegistrars(ScriptingCore* core) override
    {
        core->addRegistrationCallback(register_all_vexel_ui);
        core->addRegistrationCallback(register_all_vexel_ui_manual);
        core->addRegistrationCallback(register_all_vexel_experimental_video);
        core->addRegistrationCallback(register_all_vexel_experimental_video_manual);
        core->addRegistrationCallback(register_all_vexel_experimental_webView);
        core->addRegistrationCallback(register_all_vexel_experimental_webView_manual);
        core->addRegistrationCallback(registerUIHelpers);
    }

    void SetUp() override
    {
        BindingScriptTest::SetUp();
        vexel::FileUtils* files = vexel::FileUtils::getInstance();
        const std::string writable = files->getWritablePath();
        writeColumns(writable + "red.png", 8, 8, [](int) { return 0xff0000u; });
        writeColumns(writable + "green.png", 8, 8, [](int) { return 0x00ff00u; });
        writeColumns(writable + "cells.png", 16, 8, [](int x) { return x < 8 ? 0xff0000u : 0x00ff00u; });
        writeColumns(writable + "grid.png", 32, 8, [](int) { return 0xffffffu; });
        writeFileBytes(writable + "grid.fnt",
                   "info face=\"Grid\" size=8 padding=0,0,0,0\n"
                   "common lineHeight=8 base=8 scaleW=32 scaleH=8 pages=1\n"
                   "page id=0 file=\"grid.png\"\n"
                   "chars count=2\n"
                   "char id=97 x=0 y=0 width=8 height=8 xoffset=0 yoffset=0 xadvance=10 page=0 chnl=15\n"
                   "char id=98 x=8 y=0 width=8 height=8 xoffset=0 yoffset=0 xadvance=10 page=0 chnl=15\n");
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
                                           "ui_check_radio.js", "ui_screen.js", "ui_image_text.js",
                                           "ui_scroll_list_page.js", "ui_slider_text_field.js", "ui_rich_boxes.js",
                                           "ui_draw_edges.js", "ui_edit_box_layout.js", "ui_registration.js",
                                           "ui_video_player.js", "ui_before_init.js", "ui_deep_layouts.js"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             std::string name = info.param;
                             return name.substr(0, name.find('.'));
                         });

// Freed memory is filled while these run, so that a widget that goes on using an object its script
// freed fails here instead of reading bytes that happen to be left.
class UILifetimeTest : public UIBindingTest {
protected:
    void SetUp() override
    {
        mallopt(M_PERTURB, 0xa5);
        UIBindingTest::SetUp();
    }
    void TearDown() override
    {
        UIBindingTest::TearDown();
        mallopt(M_PERTURB, 0);
    }
};

TEST_F(UILifetimeTest, WidgetsOutliveWhatTheirScriptsFreeInTheirCalls)
{
    EXPECT_TRUE(runFile("ui_lifetimes.js"));
}

// The abstract check button, Helper, a refused margin and every web view function refuse with an
// exception the script can catch, so that its catch and finally run, and without a log line.
TEST_F(UIBindingTest, RefusalsRaiseAnExceptionWithoutALogLine)
{
    for (const char* call : {"new vxui.AbstractCheckButton();", "new vxui.Helper();",
                             "vxui.LayoutParameter.create().setMargin(5);", "vxui.WebView.create();",
                             "new vxui.WebView().loadURL('http://127.0.0.1/');",
                             "vxui.WebView.prototype.evaluateJS.call({}, '1');"}) {
        EXPECT_TRUE(refusesCatchably(call)) << call;
    }
    EXPECT_TRUE(eval("vxui.LayoutParameter.create().setMargin({left: true, top: null});"));
}

} // namespace vexel_test
