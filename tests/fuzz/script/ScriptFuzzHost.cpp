#include "tests/fuzz/script/ScriptFuzzHost.h"

#include <js/ArrayBuffer.h>
#include <js/CompilationAndEvaluation.h>
#include <js/GCAPI.h>
#include <js/PropertyAndElement.h>
#include <js/SavedFrameAPI.h>
#include <js/SourceText.h>
#include <js/Stack.h>
#include <js/experimental/TypedData.h>
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include "app/AppDelegate.h"
#include "hostkit/foundation/RunLoop.h"
#include "hostkit/uikit/ImageEncoding.h"
#include "hostkit/uikit/UIView.h"
#include "tests/navmesh/NavMeshFixture.h"
#include "tests/support/FileContents.h"
#include "tests/support/OffscreenSurface.h"
#include "vexel/core/VXAutoreleasePool.h"
#include "vexel/core/VXDirector.h"
#include "vexel/core/VXEventDispatcher.h"
#include "vexel/core/VXEventKeyboard.h"
#include "vexel/core/VXIMEDispatcher.h"
#include "vexel/core/VXLimits.h"
#include "vexel/core/VXLog.h"
#include "vexel/core/VXScriptEngineManager.h"
#include "vexel/editor-support/vexelstudio/VXActionManagerEx.h"
#include "vexel/editor-support/vexelstudio/VXArmatureDataManager.h"
#include "vexel/scene/VXSpriteFrameCache.h"
#include "vexel/platform/VXFileUtils.h"
#include "vexel/platform/VXGLView.h"
#include "vexel/scene/VXScene.h"
#include "vexel/scripting/js-bindings/auto/VXBindingSupport.h"
#include "vexel/scripting/js-bindings/manual/ScriptingCore.h"

namespace vexel_fuzz {

namespace {

constexpr int kViewSize = 64;

// A view that never presents: the director draws into the surface's frame buffer.
struct FuzzGLView : vexel::GLView {
    void end() override { release(); }
    bool isOpenGLReady() override { return true; }
    void swapBuffers() override {}
    void setIMEKeyboardState(bool) override {}
};

vexel::Director* s_director = nullptr;
bool s_done = false;

// ---- Cost as a finding: a watchdog over every unit of work a program asks for (a statement, which
// the prelude's T marks, or a frame), against the budget of the limits header. Past it the child
// says what it found and ends, as a crash does, so that the parent keeps the program.

// The sanitizer's own count of the bytes the program holds, when the build has one.
extern "C" size_t __sanitizer_get_current_allocated_bytes() __attribute__((weak));
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*)(const volatile void*, size_t),
                                                         void (*)(const volatile void*)) __attribute__((weak));

// Elsewhere the resident pages, read from the kernel: glibc's mallinfo2 walks every bin under the
// heap's lock, and called every few milliseconds it made a program that frees many objects slow
// enough to pass the budget by itself.
int64_t allocatedBytes()
{
    if (__sanitizer_get_current_allocated_bytes) return static_cast<int64_t>(__sanitizer_get_current_allocated_bytes());
    static const int statm = ::open("/proc/self/statm", O_RDONLY | O_CLOEXEC);
    static const int64_t pageBytes = ::sysconf(_SC_PAGESIZE);
    char text[96];
    const ssize_t got = statm >= 0 ? ::pread(statm, text, sizeof text - 1, 0) : -1;
    if (got <= 0) return 0;
    text[got] = '\0';
    long long size = 0, resident = 0;
    if (std::sscanf(text, "%lld %lld", &size, &resident) != 2) return 0;
    return static_cast<int64_t>(resident) * pageBytes;
}

int64_t nowNanoseconds()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

struct Watchdog {
    std::atomic<bool> armed{false};
    std::atomic<bool> stop{false};
    std::atomic<int64_t> unitStart{0};
    std::atomic<int64_t> unitBase{0};
    std::atomic<int> units{0};
    std::atomic<unsigned> line{0}; // the program's statement the unit belongs to
    std::vector<std::string> lines; // the program's lines
    bool inFrame = false;
    int64_t limitNanoseconds = 0;
    int64_t limitBytes = 0;
    std::thread thread;
};

Watchdog* s_watchdog = nullptr;

// Said from any thread, without the heap: the watchdog's and the allocation hook's findings.
[[noreturn]] void costFound(const char* what, double asked, double limit, const char* unit)
{
    char text[256];
    const int length = std::snprintf(text, sizeof text,
                                     "vexel-script-fuzz: COST: one %s of the program took %.3g %s, past the budget of %.3g %s "
                                     "(limits::kBudget%s%s)\n",
                                     s_watchdog && s_watchdog->inFrame ? "frame" : "statement", asked, unit, limit, unit,
                                     what, kBudgetScaled ? " scaled for the sanitizer build" : "");
    ssize_t written = ::write(2, text, static_cast<size_t>(length > 0 ? length : 0));
    // The statement it belongs to: its line, the top-level statement of the program that was running.
    const unsigned line = s_watchdog ? s_watchdog->line.load() : 0;
    if (line > 0 && line <= s_watchdog->lines.size()) {
        const std::string& statement = s_watchdog->lines[line - 1];
        const int at = std::snprintf(text, sizeof text, "vexel-script-fuzz: COST: at program.js:%u: %.160s\n", line, statement.c_str());
        written = ::write(2, text, static_cast<size_t>(at > 0 ? std::min<int>(at, static_cast<int>(sizeof text) - 1) : 0));
    }
    (void)written;
    ::_exit(kCostStatus);
}

void onMalloc(const volatile void*, size_t size)
{
    Watchdog* w = s_watchdog;
    if (w && w->armed.load(std::memory_order_relaxed) && static_cast<int64_t>(size) > w->limitBytes)
        costFound("Bytes", static_cast<double>(size) / (1 << 20), static_cast<double>(w->limitBytes) / (1 << 20), "MB");
}

void onFree(const volatile void*) {}

void watch(Watchdog* w)
{
    while (!w->stop.load()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        if (!w->armed.load()) continue;
        const int units = w->units.load();
        const int64_t start = w->unitStart.load(), base = w->unitBase.load();
        const int64_t took = nowNanoseconds() - start, grown = allocatedBytes() - base;
        // A unit that began since the reading is not measured against the old start.
        if (units != w->units.load() || !w->armed.load()) continue;
        if (took > w->limitNanoseconds) costFound("Seconds", took / 1e9, w->limitNanoseconds / 1e9, "s");
        if (grown > w->limitBytes) costFound("Bytes", grown / double(1 << 20), w->limitBytes / double(1 << 20), "MB");
    }
}

// The line of the oldest frame of the program on the stack: the top-level statement that runs.
unsigned programLine(JSContext* cx)
{
    JS::RootedObject frame(cx);
    if (!JS::CaptureCurrentStack(cx, &frame, JS::StackCapture(JS::MaxFrames(16)))) {
        JS_ClearPendingException(cx);
        return 0;
    }
    unsigned found = 0;
    JS::RootedString source(cx);
    JS::RootedObject parent(cx);
    while (frame) {
        uint32_t line = 0;
        bool program = false;
        if (JS::GetSavedFrameSource(cx, nullptr, frame, &source) == JS::SavedFrameResult::Ok && source &&
            JS_StringEqualsAscii(cx, source, "program.js", &program) && program &&
            JS::GetSavedFrameLine(cx, nullptr, frame, &line) == JS::SavedFrameResult::Ok)
            found = line;
        if (JS::GetSavedFrameParent(cx, nullptr, frame, &parent) != JS::SavedFrameResult::Ok) break;
        frame = parent;
    }
    return found;
}

// A unit of work begins: its time and its memory are counted from here.
void beginUnit(JSContext* cx = nullptr)
{
    if (!s_watchdog) return;
    if (cx) s_watchdog->line.store(programLine(cx));
    s_watchdog->units.fetch_add(1);
    s_watchdog->unitBase.store(allocatedBytes());
    s_watchdog->unitStart.store(nowNanoseconds());
    s_watchdog->units.fetch_add(1);
}

void writeBytes(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// An opaque image of one colour.
void writeSquare(const std::string& path, int size, uint8_t r, uint8_t g, uint8_t b)
{
    std::vector<uint8_t> pixels(static_cast<size_t>(size * size * 4));
    for (size_t i = 0; i < pixels.size(); i += 4) pixels[i] = r, pixels[i + 1] = g, pixels[i + 2] = b, pixels[i + 3] = 255;
    writeBytes(path, hostkit::encodePNG(pixels.data(), size, size, 4));
}

// A grey ramp rising along x and down the rows, for a terrain's height map.
void writeRamp(const std::string& path, int size)
{
    std::vector<uint8_t> pixels(static_cast<size_t>(size * size * 4));
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            uint8_t* p = &pixels[static_cast<size_t>((y * size + x) * 4)];
            p[0] = p[1] = p[2] = static_cast<uint8_t>((x + y) * 255 / (2 * (size - 1)));
            p[3] = 255;
        }
    }
    writeBytes(path, hostkit::encodePNG(pixels.data(), size, size, 4));
}

std::string frameEntry(const char* name, const char* rect)
{
    return std::string("<key>") + name + "</key><dict><key>frame</key><string>" + rect +
           "</string><key>offset</key><string>{0,0}</string><key>rotated</key><false/>"
           "<key>sourceColorRect</key><string>{{0,0},{32,32}}</string><key>sourceSize</key><string>{32,32}</string></dict>";
}

// A sound of 30 ms: a 16-bit mono wave file of a 440 Hz tone at 22050 Hz.
std::vector<uint8_t> beepWave()
{
    constexpr uint32_t kRate = 22050, kSamples = kRate * 3 / 100;
    std::vector<uint8_t> bytes;
    const auto put = [&bytes](uint32_t value, int size) {
        for (int i = 0; i < size; ++i) bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
    };
    const auto tag = [&bytes](const char* text) { bytes.insert(bytes.end(), text, text + 4); };
    tag("RIFF");
    put(36 + kSamples * 2, 4);
    tag("WAVE");
    tag("fmt ");
    put(16, 4);
    put(1, 2); // PCM
    put(1, 2); // mono
    put(kRate, 4);
    put(kRate * 2, 4);
    put(2, 2);
    put(16, 2);
    tag("data");
    put(kSamples * 2, 4);
    for (uint32_t i = 0; i < kSamples; ++i) {
        const double value = 8000 * std::sin(2 * 3.14159265358979 * 440 * i / kRate);
        put(static_cast<uint16_t>(static_cast<int16_t>(value)), 2);
    }
    return bytes;
}

// The fixtures: images (a height map among them), the sheet the armature export names, the
// skeleton and armature exports of the test fixtures, a one-triangle model, two animations of a
// bone "tip" ("wave.v3t", 2 s along x; "rise.v3t", 1 s held up), the particle scripts and material
// of the test fixtures and a navigation mesh of two floors built with Recast.
void writeFixtures(const std::string& folder)
{
    writeSquare(folder + "red.png", 8, 255, 0, 0);
    writeSquare(folder + "green.png", 8, 0, 255, 0);
    writeSquare(folder + "hero.png", 64, 255, 255, 255);
    writeSquare(folder + "cape.png", 64, 0, 0, 255);
    writeSquare(folder + "sheet.png", 64, 255, 255, 255);
    writeRamp(folder + "height17.png", 17);
    std::ofstream(folder + "sheet.plist")
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict><key>frames</key><dict>" +
               frameEntry("red.png", "{{0,0},{32,32}}") + frameEntry("green.png", "{{32,0},{32,32}}") +
               frameEntry("blue.png", "{{0,32},{32,32}}") + frameEntry("white.png", "{{32,32},{32,32}}") +
               "</dict><key>metadata</key><dict><key>format</key><integer>2</integer><key>textureFileName</key>"
               "<string>sheet.png</string></dict></dict></plist>";
    for (const char* name : {"spine/hero.json", "spine/hero.atlas", "editor/hero_armature.json", "editor/actions.json"}) {
        const std::string path(name);
        std::ofstream(folder + path.substr(path.find('/') + 1)) << vexel_test::readFileContents(std::string(VX_TEST_FIXTURES "/") + name);
    }
    std::ofstream(folder + "tri.obj") << "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n";
    std::ofstream(folder + "wave.v3t") << R"({"version": "0.6", "animations": [{"id": "wave", "length": 2.0, "bones": [)"
                                          R"({"boneId": "tip", "keyframes": [{"keytime": 0.0, "translation": [0, 0, 0]},)"
                                          R"( {"keytime": 1.0, "translation": [1, 0, 0]}]}]}]})";
    std::ofstream(folder + "rise.v3t") << R"({"version": "0.6", "animations": [{"id": "rise", "length": 1.0, "bones": [)"
                                          R"({"boneId": "tip", "keyframes": [{"keytime": 0.0, "translation": [0, 2, 0]},)"
                                          R"( {"keytime": 1.0, "translation": [0, 2, 0]}]}]}]})";
    std::error_code ignored;
    for (const char* sub : {"scripts", "materials"}) std::filesystem::create_directories(folder + sub, ignored);
    for (const char* name : {"scripts/fire.pu", "scripts/sparks.pu", "scripts/storm.pu", "scripts/swarm.pu",
                             "scripts/lightning.pu", "materials/fire.material"}) {
        std::ofstream(folder + name) << vexel_test::readFileContents(std::string(VX_TEST_FIXTURES "/particle3d/") + name);
    }
    writeBytes(folder + "beep.wav", beepWave());
    writeBytes(folder + "mesh.bin", vexel_test::buildTileCache().bytes());
    std::ofstream(folder + "mesh.geom") << vexel_test::kGapLink;
}

void tick(int frames, JSContext* cx = nullptr)
{
    const bool outer = !s_watchdog || !s_watchdog->inFrame;
    for (int i = 0; i < frames; ++i) {
        if (outer) beginUnit(i == 0 ? cx : nullptr);
        if (s_watchdog) s_watchdog->inFrame = true;
        hostkit::RunLoop::main().runOnce();
        s_director->mainLoop();
        if (s_watchdog && outer) s_watchdog->inFrame = false;
    }
}

double numberArg(const JS::CallArgs& args, unsigned i, double fallback)
{
    return i < args.length() && args[i].isNumber() ? args[i].toNumber() : fallback;
}

bool fzTick(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    const double frames = numberArg(args, 0, 1);
    tick(frames >= 1 && frames <= 120 ? static_cast<int>(frames) : 1, cx);
    args.rval().setUndefined();
    return true;
}

bool fzRunScene(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    auto* scene = args.get(0).isObject() ? jsb::nativeAs<vexel::Scene>(&args[0].toObject()) : nullptr;
    if (!scene) {
        JS_ReportErrorUTF8(cx, "__fz.runScene(scene)");
        return false;
    }
    if (s_director->getRunningScene())
        s_director->replaceScene(scene);
    else
        s_director->runWithScene(scene);
    tick(1);
    args.rval().setUndefined();
    return true;
}

// touch(phase, x, y): touch 0 of the GL view in view coordinates (y down); phase 0 began, 1 moved,
// 2 ended, 3 cancelled.
bool fzTouch(JSContext*, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    const int phase = static_cast<int>(numberArg(args, 0, 0));
    intptr_t ids[] = {0};
    float xs[] = {static_cast<float>(numberArg(args, 1, 0))};
    float ys[] = {static_cast<float>(numberArg(args, 2, 0))};
    vexel::GLView* view = s_director->getOpenGLView();
    if (view) {
        if (phase == 0) view->handleTouchesBegin(1, ids, xs, ys);
        else if (phase == 1) view->handleTouchesMove(1, ids, xs, ys);
        else if (phase == 2) view->handleTouchesEnd(1, ids, xs, ys);
        else view->handleTouchesCancel(1, ids, xs, ys);
    }
    args.rval().setUndefined();
    return true;
}

// key(code): a key pressed and let go, through the event dispatcher as the platform sends it.
bool fzKey(JSContext*, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    const auto code = static_cast<vexel::EventKeyboard::KeyCode>(static_cast<int>(numberArg(args, 0, 0)));
    for (bool pressed : {true, false}) {
        vexel::EventKeyboard event(code, pressed);
        s_director->getEventDispatcher()->dispatchEvent(&event);
    }
    args.rval().setUndefined();
    return true;
}

// type(text): the keyboard's text, to the first responder (an edit box's text field) or, with none,
// to the text input delegate attached through the platform view; "\n" is the return key and "\b"
// deletes backward.
bool fzType(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    std::string text;
    jsb::toString(cx, args.get(0), &text);
    auto* input = dynamic_cast<hostkit::UITextInput*>(hostkit::UIResponder::firstResponder());
    if (text == "\b") {
        if (input) input->deleteBackward();
        else vexel::IMEDispatcher::sharedDispatcher()->dispatchDeleteBackward();
    } else if (input) {
        input->insertText(text);
    } else {
        vexel::IMEDispatcher::sharedDispatcher()->dispatchInsertText(text.c_str(), text.size());
    }
    args.rval().setUndefined();
    return true;
}

// closeKeyboard(): the first responder resigns, as when the user dismisses the keyboard.
bool fzCloseKeyboard(JSContext*, unsigned argc, JS::Value* vp)
{
    if (hostkit::UIResponder* first = hostkit::UIResponder::firstResponder()) first->resignFirstResponder();
    JS::CallArgsFromVp(argc, vp).rval().setUndefined();
    return true;
}

bool fzGc(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::PrepareForFullGC(cx);
    JS::NonIncrementalGC(cx, JS::GCOptions::Shrink, JS::GCReason::API);
    JS::CallArgsFromVp(argc, vp).rval().setUndefined();
    return true;
}

bool fzDrain(JSContext*, unsigned argc, JS::Value* vp)
{
    vexel::PoolManager::getInstance()->getCurrentPool()->clear();
    JS::CallArgsFromVp(argc, vp).rval().setUndefined();
    return true;
}

// unit(): a statement of the program begins (the prelude's T, outside every other T); inside a
// frame the frame stays the unit.
bool fzUnit(JSContext* cx, unsigned argc, JS::Value* vp)
{
    if (s_watchdog && !s_watchdog->inFrame) beginUnit(cx);
    JS::CallArgsFromVp(argc, vp).rval().setUndefined();
    return true;
}

// detach(view or buffer): the buffer's contents are taken away, as a transfer does; every view of
// it is left empty.
bool fzDetach(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    args.rval().setUndefined();
    if (!args.get(0).isObject()) return true;
    JS::RootedObject object(cx, &args[0].toObject());
    JS::RootedObject buffer(cx);
    bool isShared = false;
    if (JS_IsArrayBufferViewObject(object)) buffer = JS_GetArrayBufferViewBuffer(cx, object, &isShared);
    else if (JS::IsArrayBufferObject(object)) buffer = object;
    if (buffer && !isShared && JS::IsArrayBufferObject(buffer)) return JS::DetachArrayBuffer(cx, buffer);
    return true;
}

// finding(kind, text): the program saw the engine give back something other than it was given (a
// read-back check): said, and the child ends as a crash does.
bool fzFinding(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    std::string kind, text;
    jsb::toString(cx, args.get(0), &kind);
    jsb::toString(cx, args.get(1), &text);
    std::fprintf(stderr, "vexel-script-fuzz: FINDING (%s): %s\n", kind.c_str(), text.c_str());
    std::fflush(stderr);
    ::_exit(kFindingStatus);
}

// peer(): the ports of the fuzzer's loopback peer (JSON), or null when it did not start.
bool fzPeer(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    const char* ports = std::getenv("VEXEL_FUZZ_PEER");
    JSString* text = ports && *ports ? JS_NewStringCopyZ(cx, ports) : nullptr;
    if (text) args.rval().setString(text);
    else args.rval().setNull();
    return true;
}

std::string s_result;

// result(text): what describeApi answers.
bool fzResult(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    jsb::toString(cx, args.get(0), &s_result);
    args.rval().setUndefined();
    return true;
}

bool fzDone(JSContext*, unsigned argc, JS::Value* vp)
{
    s_done = true;
    JS::CallArgsFromVp(argc, vp).rval().setUndefined();
    return true;
}

void registerFuzzHelpers(JSContext* cx, JS::HandleObject global)
{
    static const JSFunctionSpec helpers[] = {
        JS_FN("tick", fzTick, 1, 0),   JS_FN("runScene", fzRunScene, 1, 0),
        JS_FN("touch", fzTouch, 3, 0), JS_FN("key", fzKey, 1, 0),
        JS_FN("type", fzType, 1, 0),   JS_FN("closeKeyboard", fzCloseKeyboard, 0, 0),
        JS_FN("gc", fzGc, 0, 0),       JS_FN("drain", fzDrain, 0, 0),
        JS_FN("done", fzDone, 0, 0),   JS_FN("unit", fzUnit, 0, 0),
        JS_FN("detach", fzDetach, 1, 0), JS_FN("finding", fzFinding, 2, 0),
        JS_FN("result", fzResult, 1, 0), JS_FN("peer", fzPeer, 0, 0),
        JS_FS_END,
    };
    JS::RootedObject fz(cx, JS_NewPlainObject(cx));
    if (!fz || !JS_DefineFunctions(cx, fz, helpers)) return;
    JS_DefineProperty(cx, global, "__fz", fz, 0);
}

std::string* s_lastError = nullptr;

// The host's error lines ("js_error") are what an uncaught exception leaves; the other engine log
// lines are dropped, as a fuzz run makes many (VEXEL_FUZZ_LOG=1 in the environment shows them, on
// standard error: the child's log).
void captureLog(const char* line)
{
    static const bool shown = std::getenv("VEXEL_FUZZ_LOG") != nullptr;
    if (shown) std::fprintf(stderr, "log: %s\n", line);
    if (s_lastError && std::strstr(line, "Error") != nullptr) *s_lastError = line;
}

bool evaluate(JSContext* cx, const std::string& source, const char* name)
{
    JS::CompileOptions options(cx);
    options.setFileAndLine(name, 1);
    JS::SourceText<mozilla::Utf8Unit> text;
    if (!text.init(cx, source.c_str(), source.size(), JS::SourceOwnership::Borrowed)) return false;
    JS::RootedValue result(cx);
    return JS::Evaluate(cx, options, text, &result);
}

} // namespace

struct ScriptFuzzHost::State {
    std::unique_ptr<vexel_test::OffscreenSurface> surface;
    std::string folder;
    std::string writable;
    Watchdog watchdog;
};

ScriptFuzzHost::ScriptFuzzHost(const std::string& folder) : _state(std::make_unique<State>())
{
    _state->folder = folder.back() == '/' ? folder : folder + "/";
    // Written once for a run: every child of the run reads the same files.
    if (!std::ifstream(_state->folder + "written")) {
        writeFixtures(_state->folder);
        std::ofstream(_state->folder + "written") << "1\n";
    }
    // What programs write (files, saves, the local storage) goes to a folder of this process, apart
    // from the fixtures, which a program may not change for the programs after it; by its absolute
    // path, as the engine looks a relative one up along its search paths.
    std::error_code ignored;
    _state->writable = (std::filesystem::absolute(_state->folder, ignored) / ".." / ("writable-" + std::to_string(::getpid())))
                           .lexically_normal()
                           .string() +
                       "/";
    std::filesystem::remove_all(_state->writable, ignored);
    std::filesystem::create_directories(_state->writable, ignored);
    _state->surface = std::make_unique<vexel_test::OffscreenSurface>(
        kViewSize, kViewSize, vexel_test::OffscreenSurface::Depth::Depth24Stencil8);
    hostkit::RunLoop::main().setManualMode(true);
    Watchdog& w = _state->watchdog;
    w.limitNanoseconds = static_cast<int64_t>(vexel::limits::kBudgetSeconds * (kBudgetScaled ? kSanitizerTimeFactor : 1) * 1e9);
    w.limitBytes = static_cast<int64_t>(vexel::limits::kBudgetBytes * (kBudgetScaled ? kSanitizerMemoryFactor : 1));
    s_watchdog = &w;
    if (__sanitizer_install_malloc_and_free_hooks) __sanitizer_install_malloc_and_free_hooks(onMalloc, onFree);
    w.thread = std::thread(watch, &w);
}

ScriptFuzzHost::~ScriptFuzzHost()
{
    _state->watchdog.stop = true;
    if (_state->watchdog.thread.joinable()) _state->watchdog.thread.join();
    s_watchdog = nullptr;
    std::error_code ignored;
    std::filesystem::remove_all(_state->writable, ignored);
    vexel::setLogSink(nullptr);
    hostkit::RunLoop::main().setManualMode(false);
    _state->surface.reset();
}

bool ScriptFuzzHost::ready() const
{
    return _state->surface && _state->surface->ready();
}

ProgramResult ScriptFuzzHost::run(const std::string& prelude, const std::string& program)
{
    ProgramResult result;
    s_result.clear();
    s_director = vexel::Director::getInstance();
    auto* view = new FuzzGLView();
    view->setFrameSize(kViewSize, kViewSize);
    view->setDesignResolutionSize(kViewSize, kViewSize, vexel::ResolutionPolicy::SHOW_ALL);
    s_director->setOpenGLView(view);
    vexel::FileUtils* files = vexel::FileUtils::getInstance();
    files->setSearchPaths({_state->folder, std::string(VX_TEST_FIXTURES) + "/../../samples/sample-game/"});
    files->setWritablePath(_state->writable);

    ScriptingCore* core = ScriptingCore::getInstance();
    for (const AppDelegate::BindingModule& module : AppDelegate::bindingModules()) {
        if (module.registrar) core->addRegistrationCallback(module.registrar);
    }
    core->addRegistrationCallback(registerFuzzHelpers);
    vexel::ScriptEngineManager::getInstance()->setScriptEngine(core);
    core->startEngine();
    s_done = false;
    s_lastError = &result.error;
    vexel::setLogSink(captureLog);
    if (core->isRunning()) {
        JSContext* cx = core->getGlobalContext();
        JS::RootedObject global(cx, core->getGlobalObject());
        JSAutoRealm realm(cx, global);
        // The prepare script of the sample game gives the class framework ("extend") games use.
        core->runScriptFile("script/jsb_prepare.js");
        if (evaluate(cx, prelude, "prelude.js")) {
            Watchdog& w = _state->watchdog;
            w.lines.clear();
            std::istringstream text(program);
            for (std::string line; std::getline(text, line);) w.lines.push_back(line);
            w.line = 0;
            beginUnit();
            w.armed = true;
            evaluate(cx, program, "program.js");
            w.armed = false;
        }
        result.threw = JS_IsExceptionPending(cx);
        if (result.threw) jsb_report_pending_exception(cx);
        JS_ClearPendingException(cx);
    }
    result.finished = s_done;
    if (std::getenv("VEXEL_FUZZ_LOG") && !s_result.empty()) std::fprintf(stderr, "result: %s\n", s_result.c_str());
    vexel::setLogSink(nullptr);
    s_lastError = nullptr;

    if (s_director->getRunningScene()) {
        s_director->end();
        s_director->mainLoop();
    }
    vexel::PoolManager::getInstance()->getCurrentPool()->clear();
    vexel::ScriptEngineManager::destroyInstance();
    if (vexel::Director* left = vexel::Director::getInstanceIfCreated()) {
        left->end();
        left->mainLoop();
    }
    view->release();
    // The caches that outlive a director: what one program loaded or removed is not the next one's.
    vexelstudio::ActionManagerEx::destroyInstance();
    vexelstudio::ArmatureDataManager::destroyInstance();
    vexel::SpriteFrameCache::getInstance()->removeSpriteFrames();
    vexel::PoolManager::getInstance()->getCurrentPool()->clear();
    return result;
}

std::string ScriptFuzzHost::describeApi(const std::string& script)
{
    s_result.clear();
    run("", script);
    return s_result;
}

} // namespace vexel_fuzz
