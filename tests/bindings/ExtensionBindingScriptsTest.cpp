// The scripts of the extension module ("vx" controls, scroll and table views, hot update) run in the
// real host over a headless director, with the module registered right after the core module as the
// application registers it. Each script's writable folder holds "red.png", "green.png" and
// "blue.png" (8 x 8, opaque); the fixtures folder is a search path, for the colour picker's sheet.
// The hot-update scripts run against an HTTPS server on 127.0.0.1 that the suite starts, whose
// manifests are signed with a key made for the run.
#include <malloc.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <js/CallAndConstruct.h>
#include <js/PropertyAndElement.h>

#include "vexel/scripting/js-bindings/manual/extension/jsb_vexel_extension_manual.h"
#include "extensions/assets-manager/VXAssetsManagerEx.h"
#include "extensions/gui/VXControl.h"
#include "extensions/gui/VXTableView.h"
#include "hostkit/foundation/RunLoop.h"
#include "hostkit/security/ServerTrust.h"
#include "hostkit/uikit/ImageEncoding.h"
#include "jsb_vexel_extension_auto.hpp"
#include "tests/bindings/BindingScriptTest.h"
#include "tests/support/FileContents.h"
#include "tests/support/HttpTestServer.h"
#include "tests/support/ManifestSigner.h"
#include "tests/support/ScratchFolder.h"
#include "vexel/platform/VXFileUtils.h"
#include "vexel/scripting/js-bindings/auto/VXBindingSupport.h"

namespace vexel_test {

namespace {

using vexel::extension::TableView;
using vexel::extension::TableViewCell;

// An opaque PNG of one colour.
void writePng(const std::string& path, int width, int height, uint8_t r, uint8_t g, uint8_t b)
{
    std::vector<uint8_t> pixels(static_cast<size_t>(width * height * 4));
    for (size_t i = 0; i < pixels.size(); i += 4) pixels[i] = r, pixels[i + 1] = g, pixels[i + 2] = b, pixels[i + 3] = 255;
    std::vector<uint8_t> png = hostkit::encodePNG(pixels.data(), width, height, 4);
    writeFileContents(path, std::string(png.begin(), png.end()));
}

// A data source of `count` cells of 32 x `height`, recycling through the table's queue.
class CountedCells : public vexel::extension::TableViewDataSource {
public:
    CountedCells(ssize_t count, float height) : _count(count), _height(height) {}
    vexel::Size cellSizeForTable(TableView*) override { return vexel::Size(32, _height); }
    TableViewCell* tableCellAtIndex(TableView* table, ssize_t) override
    {
        TableViewCell* cell = table->dequeueCell();
        return cell ? cell : TableViewCell::create();
    }
    ssize_t numberOfCellsInTableView(TableView*) override { return _count; }

private:
    ssize_t _count;
    float _height;
};

// The events of every kind that one control sends, in order.
class EventLog : public vexel::Ref {
public:
    explicit EventLog(vexel::extension::Control* control) : control(control) {}
    void record(vexel::Ref*, vexel::extension::ControlEvent event) { events.push_back(static_cast<int>(event)); }
    vexel::extension::Control* control;
    std::vector<int> events;
};

std::vector<std::unique_ptr<CountedCells>> s_sources;
std::vector<EventLog*> s_eventLogs;
std::vector<vexel::Ref*> s_kept;
HttpTestServer* s_server = nullptr;
ManifestSigner* s_signer = nullptr;
std::string s_served;

bool stringArg(JSContext* cx, const JS::CallArgs& args, unsigned i, std::string* out)
{
    if (jsb::toString(cx, args.get(i), out)) return true;
    JS_ReportErrorUTF8(cx, "__ext: argument %u is not a string", i);
    return false;
}

bool setString(JSContext* cx, const JS::CallArgs& args, const std::string& text)
{
    args.rval().set(jsb::stringValue(cx, text));
    return true;
}

// feedTable(table, count, cellHeight): a native data source for the table, which it then reloads.
bool extFeedTable(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    auto* table = args.get(0).isObject() ? jsb::nativeAs<TableView>(&args[0].toObject()) : nullptr;
    double count = 0, height = 0;
    if (!table || !jsb::toNumber(cx, args.get(1), &count) || !jsb::toNumber(cx, args.get(2), &height)) {
        JS_ReportErrorUTF8(cx, "__ext.feedTable(table, count, height)");
        return false;
    }
    s_sources.push_back(std::make_unique<CountedCells>(static_cast<ssize_t>(count), static_cast<float>(height)));
    table->setDataSource(s_sources.back().get());
    table->reloadData();
    args.rval().setUndefined();
    return true;
}

vexel::extension::Control* controlArg(JS::CallArgs& args)
{
    return args.get(0).isObject() ? jsb::nativeAs<vexel::extension::Control>(&args[0].toObject()) : nullptr;
}

// recordEvents(control): from now on the events the control sends are kept, for recorded(control).
bool extRecordEvents(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    vexel::extension::Control* control = controlArg(args);
    if (!control) {
        JS_ReportErrorUTF8(cx, "__ext.recordEvents(control)");
        return false;
    }
    auto* log = new EventLog(control);
    s_eventLogs.push_back(log);
    control->addTargetWithActionForControlEvents(log, VX_CONTROL_SELECTOR(EventLog::record), 0x1ff);
    args.rval().setUndefined();
    return true;
}

// recorded(control): the events kept since the last call, as an array of event bits.
bool extRecorded(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    vexel::extension::Control* control = controlArg(args);
    JS::RootedObject array(cx, JS::NewArrayObject(cx, 0));
    if (!array) return false;
    for (EventLog* log : s_eventLogs) {
        if (log->control != control) continue;
        for (size_t i = 0; i < log->events.size(); ++i) {
            if (!JS_DefineElement(cx, array, static_cast<uint32_t>(i), log->events[i], JSPROP_ENUMERATE)) return false;
        }
        log->events.clear();
    }
    args.rval().setObject(*array);
    return true;
}

// png(name, width, height, r, g, b): an opaque image of one colour in the writable path.
bool extPng(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    std::string name;
    int32_t values[5] = {};
    if (!stringArg(cx, args, 0, &name)) return false;
    for (unsigned i = 0; i < 5; ++i) {
        if (!jsb::toInt32(cx, args.get(i + 1), &values[i]) || values[i] < (i < 2 ? 1 : 0) || values[i] > (i < 2 ? 512 : 255)) {
            JS_ReportErrorUTF8(cx, "__ext.png(name, width, height, r, g, b)");
            return false;
        }
    }
    writePng(vexel::FileUtils::getInstance()->getWritablePath() + name, values[0], values[1], static_cast<uint8_t>(values[2]),
             static_cast<uint8_t>(values[3]), static_cast<uint8_t>(values[4]));
    args.rval().setUndefined();
    return true;
}

// keep(object): holds the object's native until the test ends, as a game holds its manager.
bool extKeep(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    vexel::Ref* native = args.get(0).isObject() ? jsb_ref_for_jsobject(&args[0].toObject()) : nullptr;
    if (!native) {
        JS_ReportErrorUTF8(cx, "__ext.keep(object)");
        return false;
    }
    native->retain();
    s_kept.push_back(native);
    args.rval().set(args[0]);
    return true;
}

// writable(): the writable path.
bool extWritable(JSContext* cx, unsigned argc, JS::Value* vp)
{
    return setString(cx, JS::CallArgsFromVp(argc, vp), vexel::FileUtils::getInstance()->getWritablePath());
}

// write(path, text): a file below the writable path.
bool extWrite(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    std::string path, text;
    if (!stringArg(cx, args, 0, &path) || !stringArg(cx, args, 1, &text)) return false;
    writeFileContents(vexel::FileUtils::getInstance()->getWritablePath() + path, text);
    args.rval().setUndefined();
    return true;
}

// read(path): a file below the writable path, or null when there is none.
bool extRead(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    std::string path;
    if (!stringArg(cx, args, 0, &path)) return false;
    path = vexel::FileUtils::getInstance()->getWritablePath() + path;
    if (!std::filesystem::is_regular_file(path)) {
        args.rval().setNull();
        return true;
    }
    return setString(cx, args, readFileContents(path));
}

// md5(text): the digest that a manifest lists for those bytes.
bool extMd5(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    std::string text;
    return stringArg(cx, args, 0, &text) && setString(cx, args, md5Hex(text));
}

// url(path): the server's address of the path ("/files/..." serves what serve() wrote).
bool extUrl(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    std::string path;
    if (!stringArg(cx, args, 0, &path)) return false;
    if (!s_server) {
        JS_ReportErrorUTF8(cx, "__ext.url: no server in this suite");
        return false;
    }
    return setString(cx, args, s_server->url(path));
}

// serve(name, text[, signed]): a file the server serves under /files/; a signed one gets its ".sig".
bool extServe(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    std::string name, text;
    if (!stringArg(cx, args, 0, &name) || !stringArg(cx, args, 1, &text)) return false;
    writeFileContents(s_served + "/" + name, text);
    if (JS::ToBoolean(args.get(2)) && s_signer) writeFileContents(s_served + "/" + name + ".sig", s_signer->sign(text));
    args.rval().setUndefined();
    return true;
}

// pump(condition, seconds): frames until condition() is true (true), or the seconds are up (false).
bool extPump(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    double seconds = 30;
    if (argc > 1 && !jsb::toNumber(cx, args[1], &seconds)) return false;
    vexel::Director* director = vexel::Director::getInstance();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(static_cast<long>(seconds * 1000));
    JS::RootedValue result(cx);
    while (std::chrono::steady_clock::now() < deadline) {
        hostkit::RunLoop::main().runOnce();
        director->mainLoop();
        if (!JS::Call(cx, JS::UndefinedHandleValue, args.get(0), JS::HandleValueArray::empty(), &result)) return false;
        if (JS::ToBoolean(result)) {
            args.rval().setBoolean(true);
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    args.rval().setBoolean(false);
    return true;
}

void registerExtensionHelpers(JSContext* cx, JS::HandleObject global)
{
    static const JSFunctionSpec helpers[] = {
        JS_FN("feedTable", extFeedTable, 3, 0), JS_FN("writable", extWritable, 0, 0), JS_FN("write", extWrite, 2, 0),
        JS_FN("read", extRead, 1, 0),           JS_FN("md5", extMd5, 1, 0),           JS_FN("url", extUrl, 1, 0),
        JS_FN("serve", extServe, 3, 0),         JS_FN("pump", extPump, 2, 0),
        JS_FN("recordEvents", extRecordEvents, 1, 0), JS_FN("recorded", extRecorded, 1, 0),
        JS_FN("png", extPng, 6, 0), JS_FN("keep", extKeep, 1, 0), JS_FS_END,
    };
    JS::RootedObject ext(cx, JS_NewPlainObject(cx));
    if (!ext || !JS_DefineFunctions(cx, ext, helpers)) return;
    JS_DefineProperty(cx, global, "__ext", ext, 0);
}

} // namespace

class ExtensionBindingTest : public BindingScriptTest {
protected:
    void addTestRegistrars(ScriptingCore* core) override
    {
        core->addRegistrationCallback(register_all_vexel_extension);
        core->addRegistrationCallback(registerExtensionHelpers);
    }

    void SetUp() override
    {
        BindingScriptTest::SetUp();
        vexel::FileUtils* files = vexel::FileUtils::getInstance();
        const std::string writable = files->getWritablePath();
        writePng(writable + "red.png", 8, 8, 255, 0, 0);
        writePng(writable + "green.png", 8, 8, 0, 255, 0);
        writePng(writable + "blue.png", 8, 8, 0, 0, 255);
        std::vector<std::string> paths = files->getSearchPaths();
        paths.push_back(writable);
        paths.push_back(std::string(VX_TEST_FIXTURES) + "/");
        files->setSearchPaths(paths);
    }

    void TearDown() override
    {
        for (vexel::Ref* native : s_kept) native->release();
        s_kept.clear();
        BindingScriptTest::TearDown();
        s_sources.clear();
        for (EventLog* log : s_eventLogs) log->release();
        s_eventLogs.clear();
    }
};

class ExtensionBindingScripts : public ExtensionBindingTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(ExtensionBindingScripts, Pass)
{
    EXPECT_TRUE(runFile(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Files, ExtensionBindingScripts,
                         ::testing::Values("ext_registration.js", "ext_controls.js", "ext_control_pickers.js",
                                           "ext_stepper_switch.js", "ext_scroll_table.js"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             std::string name = info.param;
                             return name.substr(0, name.find('.'));
                         });

// Without its sprite sheet a colour picker is still made, without its two sub-pickers, and can be
// coloured, drawn and touched.
TEST_F(ExtensionBindingTest, AColourPickerWithoutItsSheetIsStillMade)
{
    vexel::FileUtils* files = vexel::FileUtils::getInstance();
    files->setSearchPaths({files->getWritablePath()});
    logLines().clear();
    EXPECT_TRUE(eval("var picker = vx.ControlColourPicker.create();\n"
                     "if (!(picker instanceof vx.ControlColourPicker)) throw new Error('no picker');\n"
                     "if (picker.getHuePicker() !== null) throw new Error('a hue picker without its sheet');\n"
                     "picker.setColor({r: 255, g: 0, b: 0});\n"
                     "picker.setEnabled(false);\n"
                     "picker.setEnabled(true);\n"
                     "var scene = new vx.Scene(); scene.addChild(picker); picker.setPosition(32, 32);\n"
                     "__bind.runScene(scene); __bind.tick(2);\n"
                     "__bind.touch('began', 0, 32, 32); __bind.touch('ended', 0, 32, 32); __bind.tick(1);"));
    bool logged = false;
    for (const std::string& line : logLines()) logged = logged || line.find("could not be loaded") != std::string::npos;
    EXPECT_TRUE(logged) << "init says what was missing";
}

// With the hand-written extension bindings, registered right after the generated ones.
class ExtensionManualBindingTest : public ExtensionBindingTest {
protected:
    void addTestRegistrars(ScriptingCore* core) override
    {
        core->addRegistrationCallback(register_all_vexel_extension);
        core->addRegistrationCallback(register_all_vexel_extension_manual);
        core->addRegistrationCallback(registerExtensionHelpers);
    }
};

TEST_F(ExtensionManualBindingTest, DelegatesDataSourcesAndControlTargets)
{
    EXPECT_TRUE(runFile("ext_delegates.js"));
}

// Freed memory is filled while it runs, so that a view calling a delegate its script freed fails
// here instead of reading bytes that happen to be left.
class ExtensionLifetimeTest : public ExtensionManualBindingTest {
protected:
    void SetUp() override
    {
        mallopt(M_PERTURB, 0xa5);
        ExtensionManualBindingTest::SetUp();
    }
    void TearDown() override
    {
        ExtensionManualBindingTest::TearDown();
        mallopt(M_PERTURB, 0);
    }
};

TEST_F(ExtensionLifetimeTest, ViewsKeepWhatTheyCallFromScripts)
{
    EXPECT_TRUE(runFile("ext_lifetimes.js"));
}

// A new vx.Manifest is refused with an exception the script can catch, and without a message.
TEST_F(ExtensionBindingTest, AManifestCannotBeMadeByScripts)
{
    EXPECT_TRUE(refusesCatchably("new vx.Manifest();"));
}

class HotUpdateBindingTest : public ExtensionBindingTest {
protected:
    static void SetUpTestSuite()
    {
        s_served = ownFolder("hot-update-served");
        s_server = new HttpTestServer();
        ASSERT_TRUE(s_server->start(s_served, true, ownFolder("hot-update-tls")));
        ASSERT_TRUE(hostkit::ServerTrust::addProcessAnchorCertificate(s_server->certificateDer()));
        s_signer = new ManifestSigner();
        vexel::extension::AssetsManagerEx::setManifestPublicKey(s_signer->publicPem());
    }
    static void TearDownTestSuite()
    {
        hostkit::ServerTrust::removeProcessAnchorCertificates();
        delete s_server;
        delete s_signer;
        s_server = nullptr;
        s_signer = nullptr;
    }

    void SetUp() override
    {
        freshFolder(s_served);
        ExtensionBindingTest::SetUp();
        // Without a GL view of the platform nothing has switched the dispatcher on.
        director->getEventDispatcher()->setEnabled(true);
    }
};

TEST_F(HotUpdateBindingTest, ScriptsDriveAnUpdateFromAServer)
{
    EXPECT_TRUE(runFile("ext_hot_update.js"));
}

} // namespace vexel_test
