#include "tests/bindings/BindingScriptTest.h"

#include <cctype>

#include <js/CompilationAndEvaluation.h>
#include <js/GCAPI.h>
#include <js/PropertyAndElement.h>
#include <js/SourceText.h>

#include <cstdio>

#include "jsb_vexel_auto.hpp"
#include "tests/support/ScratchFolder.h"
#include "vexel/core/VXLog.h"
#include "vexel/core/VXScriptEngineManager.h"
#include "vexel/platform/VXFileUtils.h"
#include "vexel/scene/VXNode.h"
#include "vexel/platform/VXGLView.h"
#include "vexel/scene/VXScene.h"
#include "vexel/scripting/js-bindings/auto/VXBindingSupport.h"
#include "vexel/scripting/js-bindings/manual/vexel_specifics.h"

namespace vexel_test {

namespace {

// A node class without a script class of its own.
struct UnboundNode : vexel::Node {
    UnboundNode() = default;
};

struct UnboundRef : vexel::Ref {};

void captureLog(const char* line)
{
    std::string text(line);
    if (!text.empty() && text.back() == '\n') text.pop_back();
    BindingScriptTest::logLines().push_back(text);
}

bool helperTick(JSContext* cx, unsigned argc, JS::Value* vp);

vexel::Director* s_director = nullptr;
std::vector<vexel::Ref*> s_kept;

bool helperDrain(JSContext* cx, unsigned argc, JS::Value* vp)
{
    vexel::PoolManager::getInstance()->getCurrentPool()->clear();
    JS::CallArgsFromVp(argc, vp).rval().setUndefined();
    return true;
}

bool helperGc(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::PrepareForFullGC(cx);
    JS::NonIncrementalGC(cx, JS::GCOptions::Shrink, JS::GCReason::API);
    JS::CallArgsFromVp(argc, vp).rval().setUndefined();
    return true;
}

bool helperLog(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    std::string all;
    for (const std::string& line : BindingScriptTest::logLines()) all += line + "\n";
    args.rval().set(jsb::stringValue(cx, all));
    if (args.get(0).isBoolean() && args[0].toBoolean()) BindingScriptTest::logLines().clear();
    return true;
}

bool helperProxyCount(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgsFromVp(argc, vp).rval().setNumber(double(jsb_proxy_count()));
    return true;
}

// A node of a class without a script class, handed out as a Node; kept alive by the test.
bool helperUnboundNode(JSContext* cx, unsigned argc, JS::Value* vp)
{
    auto* node = new UnboundNode();
    s_kept.push_back(node);
    JS::CallArgsFromVp(argc, vp).rval().set(jsb::objectValue<vexel::Node>(cx, static_cast<vexel::Node*>(node)));
    return true;
}

bool helperUnboundRef(JSContext* cx, unsigned argc, JS::Value* vp)
{
    auto* ref = new UnboundRef();
    s_kept.push_back(ref);
    JS::CallArgsFromVp(argc, vp).rval().set(jsb::objectValue<vexel::Ref>(cx, static_cast<vexel::Ref*>(ref)));
    return true;
}

// Runs the node's enter or exit step natively, as a parent entering the stage does.
bool helperStep(JSContext* cx, unsigned argc, JS::Value* vp, void (vexel::Node::*step)())
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    auto* node = args.get(0).isObject() ? jsb::nativeAs<vexel::Node>(&args[0].toObject()) : nullptr;
    if (!node) {
        JS_ReportErrorUTF8(cx, "__bind: not a node");
        return false;
    }
    (node->*step)();
    args.rval().setUndefined();
    return true;
}

bool helperEnter(JSContext* cx, unsigned argc, JS::Value* vp)
{
    return helperStep(cx, argc, vp, &vexel::Node::onEnter);
}

bool helperExit(JSContext* cx, unsigned argc, JS::Value* vp)
{
    return helperStep(cx, argc, vp, &vexel::Node::onExit);
}

// Runs the scene as the director's running scene for some frames.
bool helperRunScene(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    auto* scene = args.get(0).isObject() ? jsb::nativeAs<vexel::Scene>(&args[0].toObject()) : nullptr;
    if (!scene) {
        JS_ReportErrorUTF8(cx, "__bind: not a scene");
        return false;
    }
    if (s_director->getRunningScene())
        s_director->replaceScene(scene);
    else
        s_director->runWithScene(scene);
    args.rval().setUndefined();
    return helperTick(cx, 0, vp);
}

bool helperTick(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    int frames = args.get(0).isInt32() ? args[0].toInt32() : 1;
    for (int i = 0; i < frames; ++i) {
        hostkit::RunLoop::main().runOnce();
        s_director->mainLoop();
    }
    args.rval().setUndefined();
    return true;
}

// [r, g, b, a] of the frame buffer at (x, y), y counted up from the bottom row as GL does.
bool helperPixel(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    const int x = args.get(0).isInt32() ? args[0].toInt32() : 0;
    const int y = args.get(1).isInt32() ? args[1].toInt32() : 0;
    uint8_t rgba[4] = {};
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    JS::RootedValueArray<4> values(cx);
    for (int i = 0; i < 4; ++i) values[i].setInt32(rgba[i]);
    JSObject* array = JS::NewArrayObject(cx, values);
    if (!array) return false;
    args.rval().setObject(*array);
    return true;
}

// touch(phase, id, x, y): a touch of the GL view, in view coordinates (phase "began", "moved",
// "ended" or "cancelled"), dispatched at once.
bool helperTouch(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    std::string phase;
    double id = 0;
    double x = 0;
    double y = 0;
    if (argc != 4 || !jsb::toString(cx, args[0], &phase) || !jsb::toNumber(cx, args[1], &id) ||
        !jsb::toNumber(cx, args[2], &x) || !jsb::toNumber(cx, args[3], &y)) {
        JS_ReportErrorUTF8(cx, "__bind.touch(phase, id, x, y)");
        return false;
    }
    vexel::GLView* view = s_director->getOpenGLView();
    intptr_t ids[] = {static_cast<intptr_t>(id)};
    float xs[] = {static_cast<float>(x)};
    float ys[] = {static_cast<float>(y)};
    if (phase == "began") view->handleTouchesBegin(1, ids, xs, ys);
    else if (phase == "moved") view->handleTouchesMove(1, ids, xs, ys);
    else if (phase == "ended") view->handleTouchesEnd(1, ids, xs, ys);
    else view->handleTouchesCancel(1, ids, xs, ys);
    args.rval().setUndefined();
    return true;
}

void registerHelpers(JSContext* cx, JS::HandleObject global)
{
    static const JSFunctionSpec helpers[] = {
        JS_FN("drain", helperDrain, 0, 0),
        JS_FN("gc", helperGc, 0, 0),
        JS_FN("log", helperLog, 1, 0),
        JS_FN("proxyCount", helperProxyCount, 0, 0),
        JS_FN("unboundNode", helperUnboundNode, 0, 0),
        JS_FN("unboundRef", helperUnboundRef, 0, 0),
        JS_FN("enter", helperEnter, 1, 0),
        JS_FN("exit", helperExit, 1, 0),
        JS_FN("runScene", helperRunScene, 1, 0),
        JS_FN("tick", helperTick, 1, 0),
        JS_FN("pixel", helperPixel, 2, 0),
        JS_FN("touch", helperTouch, 4, 0),
        JS_FS_END,
    };
    JS::RootedObject bind(cx, JS_NewPlainObject(cx));
    if (!bind || !JS_DefineFunctions(cx, bind, helpers)) return;
    JS_DefineProperty(cx, global, "__bind", bind, 0);
}

} // namespace

std::vector<std::string>& BindingScriptTest::logLines()
{
    static std::vector<std::string> lines;
    return lines;
}

void BindingScriptTest::SetUp()
{
    DirectorGLTestOf<64, 64>::SetUp();
    s_director = director;
    const std::string scripts = std::string(VX_TEST_FIXTURES) + "/../scripts/";
    // Last, the sample game's bundle: the scripts run with the prepare script that the game ships
    // ("script/jsb_prepare.js", its class framework).
    const std::string sample = std::string(VX_TEST_FIXTURES) + "/../../samples/sample-game/";
    vexel::FileUtils* files = vexel::FileUtils::getInstance();
    files->setSearchPaths({scripts + "bindings/", scripts, sample});
    const std::string scratch = vexel_test::ownFolder("bindings");
    files->setWritablePath(scratch + "/");

    ScriptingCore* core = ScriptingCore::getInstance();
    core->addRegistrationCallback(register_all_vexel);
    addTestRegistrars(core);
    core->addRegistrationCallback(register_vexel_js_core);
    core->addRegistrationCallback(registerHelpers);
    vexel::ScriptEngineManager::getInstance()->setScriptEngine(core);
    core->startEngine();
    ASSERT_TRUE(core->isRunning());
    logLines().clear();
    vexel::setLogSink(captureLog);
}

void BindingScriptTest::TearDown()
{
    vexel::setLogSink(nullptr);
    if (director->getRunningScene()) {
        director->end();
        director->mainLoop();
    }
    vexel::PoolManager::getInstance()->getCurrentPool()->clear();
    // Deleting the host shuts the engine down.
    vexel::ScriptEngineManager::destroyInstance();
    for (vexel::Ref* ref : s_kept) ref->release();
    s_kept.clear();
    DirectorGLTestOf<64, 64>::TearDown();
}

JSContext* BindingScriptTest::cx() const
{
    return ScriptingCore::getInstance()->getGlobalContext();
}

bool BindingScriptTest::runFile(const std::string& name)
{
    ScriptingCore* core = ScriptingCore::getInstance();
    const bool ok = core->runScriptFile("support/assert.js") && core->runScriptFile(name);
    if (!ok) {
        for (const std::string& line : logLines()) std::printf("%s\n", line.c_str());
    }
    return ok;
}

bool BindingScriptTest::eval(const std::string& source, bool* pending)
{
    JSContext* context = cx();
    JS::RootedObject global(context, ScriptingCore::getInstance()->getGlobalObject());
    JSAutoRealm realm(context, global);
    JS::CompileOptions options(context);
    options.setFileAndLine("test", 1);
    JS::SourceText<mozilla::Utf8Unit> text;
    if (!text.init(context, source.c_str(), source.size(), JS::SourceOwnership::Borrowed)) return false;
    JS::RootedValue result(context);
    const bool ok = JS::Evaluate(context, options, text, &result);
    if (pending) *pending = JS_IsExceptionPending(context);
    JS_ClearPendingException(context);
    return ok;
}

bool BindingScriptTest::refusesCatchably(const std::string& statement)
{
    logLines().clear();
    const std::string source = "var caught = '', finished = false;\ntry { " + statement +
                               " } catch (e) { caught = String(e); } finally { finished = true; }\n"
                               "if (!finished || caught.indexOf('the call was refused') < 0) throw new Error(caught);";
    bool pending = false;
    const bool caught = eval(source, &pending);
    if (!caught) std::fprintf(stderr, "%s: not refused catchably\n", statement.c_str());
    const bool quiet = logLines().empty();
    const bool fails = !eval(statement, &pending) && pending;
    return caught && quiet && fails;
}

} // namespace vexel_test
