#include "app/linux/ClientHost.h"

#include <GLES2/gl2.h>
#include <malloc.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "app/AppController.h"
#include "app/AppDelegate.h"
#include "app/AppSettings.h"
#include "hostkit/channel_sdk/ChannelSDK.h"
#include "hostkit/eagl/EAGLContext.h"
#include "hostkit/foundation/Bundle.h"
#include "hostkit/foundation/Date.h"
#include "hostkit/foundation/FileWriting.h"
#include "hostkit/foundation/RunLoop.h"
#include "hostkit/foundation/StartupTrace.h"
#include "hostkit/uikit/ImageEncoding.h"
#include "hostkit/uikit/InputScript.h"
#include "hostkit/uikit/UIApplication.h"
#include "hostkit/uikit/UIScreen.h"
#include "hostkit/uikit/X11Window.h"
#include "vexel/core/VXAutoreleasePool.h"
#include "vexel/core/VXDirector.h"
#include "vexel/core/VXLog.h"
#include "vexel/core/VXScriptEngineManager.h"
#include "vexel/platform/VXLocalStorage.h"
#include "vexel/platform/ios/VXAccelerometerDispatcher.h"
#include "vexel/platform/ios/VXDirectorCaller.h"
#include "vexel/platform/ios/VXEAGLView.h"
#include "vexel/platform/ios/VXES2Renderer.h"
#include "vexel/scripting/js-bindings/manual/ScriptingCore.h"

namespace {

// Whether the client leaves once the run is over and what must reach the disk has, without freeing
// the engine piece by piece: the scenes, the script heap, the caches and the GL driver's objects go
// with the process at once. Builds for finding leaks (the sanitizers' and debug builds) still free
// everything, so that whatever is left over is a leak.
#if defined(NDEBUG) && !defined(__SANITIZE_ADDRESS__)
constexpr bool kLeavesWithoutFreeing = true;
#else
constexpr bool kLeavesWithoutFreeing = false;
#endif

// A whole decimal count: digits only (a sign is refused), within [minimum, maximum]. `rest` gets
// what follows the digits; without it nothing may follow.
bool parseCount(const char* text, long minimum, long maximum, long* out, const char** rest = nullptr)
{
    if (!text || !std::isdigit(static_cast<unsigned char>(*text))) return false;
    errno = 0;
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (errno == ERANGE || value < minimum || value > maximum) return false;
    if (rest) *rest = end;
    else if (*end != '\0') return false;
    *out = value;
    return true;
}

bool isDirectory(const std::string& path)
{
    struct stat status {};
    return stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

void printUsage()
{
    std::printf(
        "usage: vexel-client [--frames N] [--screenshot FILE] [--shot N:FILE]... [--bundle DIR] [--writable DIR]\n"
        "                    [--size WIDTHxHEIGHT] [--input SCRIPT] [--window] [--settings FILE]\n"
        "                    [--sdk-scenario FILE] [--sdk-record FILE]\n");
}

bool parseOptions(int argc, char** argv, ClientOptions& options)
{
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&](const char* name) -> const char* {
            if (i + 1 >= argc) {
                vexel::log("vexel-client: %s needs a value", name);
                return nullptr;
            }
            return argv[++i];
        };
        if (arg == "--help" || arg == "-h") {
            printUsage();
            std::exit(0);
        } else if (arg == "--frames") {
            const char* v = value("--frames");
            if (!v) return false;
            if (!parseCount(v, 1, LONG_MAX, &options.frames)) {
                vexel::log("vexel-client: --frames takes a count of 1 or more, not '%s'", v);
                return false;
            }
        } else if (arg == "--screenshot") {
            const char* v = value("--screenshot");
            if (!v) return false;
            options.screenshot = v;
        } else if (arg == "--shot") {
            const char* v = value("--shot");
            if (!v) return false;
            long frame = 0;
            const char* end = nullptr;
            if (!parseCount(v, 1, LONG_MAX, &frame, &end) || *end != ':' || end[1] == '\0') {
                vexel::log("vexel-client: --shot takes FRAME:FILE, not '%s'", v);
                return false;
            }
            options.shots.emplace_back(frame, std::string(end + 1));
        } else if (arg == "--bundle") {
            const char* v = value("--bundle");
            if (!v) return false;
            options.bundle = v;
        } else if (arg == "--writable") {
            const char* v = value("--writable");
            if (!v) return false;
            options.writable = v;
        } else if (arg == "--window") {
            options.window = true;
        } else if (arg == "--input") {
            const char* v = value("--input");
            if (!v) return false;
            options.inputScript = v;
        } else if (arg == "--settings" || arg == "--sdk-scenario" || arg == "--sdk-record") {
            const char* v = value(arg.c_str());
            if (!v) return false;
            std::string& target = arg == "--settings"       ? options.settings
                                  : arg == "--sdk-scenario" ? options.sdkScenario
                                                            : options.sdkRecord;
            target = v;
        } else if (arg == "--size") {
            const char* v = value("--size");
            if (!v) return false;
            long width = 0;
            long height = 0;
            const char* x = nullptr;
            if (!parseCount(v, 1, 8192, &width, &x) || *x != 'x' || !parseCount(x + 1, 1, 8192, &height)) {
                vexel::log("vexel-client: --size takes WIDTHxHEIGHT (1 to 8192 each), not '%s'", v);
                return false;
            }
            options.width = static_cast<int>(width);
            options.height = static_cast<int>(height);
        } else {
            vexel::log("vexel-client: unknown option '%s'", arg.c_str());
            printUsage();
            return false;
        }
    }
    return true;
}

// The folders must be usable before anything starts: the bundle must exist (for the scripted game,
// the one beside the program when none is given), and the documents folder must exist (it is made
// when missing) and be writable.
bool checkFolders(const ClientOptions& options)
{
    if (!options.bundle.empty() && !isDirectory(options.bundle)) {
        vexel::log("vexel-client: --bundle %s is not a folder", options.bundle.c_str());
        return false;
    }
    const bool scripted = dynamic_cast<AppDelegate*>(vexel::Application::getInstance()) != nullptr;
    if (scripted && options.bundle.empty() && !isDirectory(hostkit::Bundle::main().resourcePath())) {
        vexel::log("vexel-client: no game to play: no --bundle DIR given, and no %s beside the program (%s)",
                   hostkit::Bundle::kDefaultBundleFolder, hostkit::Bundle::main().resourcePath().c_str());
        return false;
    }
    if (!options.writable.empty()) {
        std::error_code failed;
        std::filesystem::create_directories(options.writable, failed);
        if (!isDirectory(options.writable) || access(options.writable.c_str(), W_OK | X_OK) != 0) {
            vexel::log("vexel-client: --writable %s is not a folder that can be written", options.writable.c_str());
            return false;
        }
    }
    return true;
}

// What else the command line and the environment ask for must be able to happen: a frame written
// that the run reaches, a device clock that is a time.
bool checkRun(const ClientOptions& options)
{
    for (const auto& shot : options.shots) {
        if (options.frames > 0 && shot.first > options.frames) {
            vexel::log("vexel-client: --shot %ld:%s is past the last frame (--frames %ld)", shot.first,
                       shot.second.c_str(), options.frames);
            return false;
        }
    }
    if (!hostkit::clockSettingIsValid()) {
        vexel::log("vexel-client: VEXEL_CLOCK takes whole seconds since 1970 (such as 1605369599), not '%s'",
                   std::getenv("VEXEL_CLOCK"));
        return false;
    }
    return true;
}

bool writeClientScreenshot(const std::string& path, int width, int height)
{
    std::vector<uint8_t> pixels = hostkit::readPixels(0, 0, width, height);
    // GL rows run bottom to top; PNG rows top to bottom.
    const size_t stride = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> flipped(pixels.size());
    for (int y = 0; y < height; ++y) {
        std::memcpy(flipped.data() + stride * static_cast<size_t>(y),
                    pixels.data() + stride * static_cast<size_t>(height - 1 - y), stride);
    }
    std::vector<uint8_t> png = hostkit::encodePNG(flipped.data(), width, height, 4);
    return !png.empty() && hostkit::writeFileAtomically(path, png.data(), png.size());
}

// The Linux side of the platform around the application controller: the X11 window and the input
// script once the window exists, and the frames asked for as they are presented.
class LinuxHost {
public:
    LinuxHost(const ClientOptions& options, hostkit::InputScript* script) : _options(options), _script(script) {}
    ~LinuxHost()
    {
        if (_shotSource) hostkit::RunLoop::main().removeSource(_shotSource);
    }

    // The X window opens before the application makes its GL view: only contexts made once it is
    // open present into it.
    void openWindow()
    {
        if (_options.window) _x11 = hostkit::X11Window::open(_options.width, _options.height, "vexel-client");
    }

    void windowReady(hostkit::UIWindow* window, vexel::VXEAGLView* view)
    {
        _view = view;
        if (_x11) _x11->deliverInputTo(window);
        if (_script) _script->play(window);
        if (!_options.shots.empty()) watchForShots();
    }

    void stopInput()
    {
        if (_script) _script->stop();
    }
    bool shotFailed() const { return _shotFailed; }

    // At the end of the run, with the view's frame buffer bound: writes the frames asked for that the
    // run ended on (its last pass stops before the shots are looked at, and the frame buffer still
    // holds that frame), and says which were never drawn; false when any was not written.
    bool finishShots(uint64_t framesDrawn)
    {
        bool all = true;
        for (size_t i = 0; i < _options.shots.size(); ++i) {
            const auto& shot = _options.shots[i];
            if (i < _shotWritten.size() && _shotWritten[i]) continue;
            if (static_cast<uint64_t>(shot.first) == framesDrawn) {
                if (!writeShot(i)) all = false;
                continue;
            }
            vexel::log("vexel-client: frame %ld was never drawn (the run ended after %llu frames); %s was not written",
                       shot.first, static_cast<unsigned long long>(framesDrawn), shot.second.c_str());
            all = false;
        }
        return all;
    }

private:
    // Runs in every pass of the run loop after the display link, so each frame asked for is written
    // once it has been drawn and presented.
    void watchForShots()
    {
        _shotWritten.assign(_options.shots.size(), false);
        _shotSource = hostkit::RunLoop::main().addSource([this](double) {
            const uint64_t frame = _view->context()->presentedFrames();
            if (frame == _lastShotFrame) return;
            _lastShotFrame = frame;
            for (size_t i = 0; i < _options.shots.size(); ++i) {
                if (static_cast<uint64_t>(_options.shots[i].first) != frame) continue;
                hostkit::EAGLContext::setCurrentContext(_view->context());
                glBindFramebuffer(GL_FRAMEBUFFER, _view->renderer()->defaultFrameBuffer());
                writeShot(i);
            }
        });
    }

    // Writes shot i from the bound frame buffer, once, and says so.
    bool writeShot(size_t i)
    {
        const auto& shot = _options.shots[i];
        if (i < _shotWritten.size()) _shotWritten[i] = true;
        if (writeClientScreenshot(shot.second, _view->getWidth(), _view->getHeight())) {
            vexel::log("vexel-client: frame %ld written to %s", shot.first, shot.second.c_str());
            return true;
        }
        vexel::log("vexel-client: could not write frame %ld to %s", shot.first, shot.second.c_str());
        _shotFailed = true;
        return false;
    }

    const ClientOptions& _options;
    hostkit::InputScript* _script;
    vexel::VXEAGLView* _view = nullptr;
    std::unique_ptr<hostkit::X11Window> _x11;
    int _shotSource = 0;
    uint64_t _lastShotFrame = 0;
    std::vector<bool> _shotWritten;
    bool _shotFailed = false;
};

// The end of a run in a build that leaves without freeing. By now the application was told it
// terminates: the channel SDK was told and the sound engines closed their devices, so a sound
// file being written is complete. The local storage's database is closed (each write was
// committed when made; closing settles its journal), whatever the C library still buffers is
// written, and the process ends at once, without the clean-up at exit (which frees the same
// things again and waits for every library's threads).
[[noreturn]] void leaveWithoutFreeing(int status)
{
    vexel::localStorageFree();
    hostkit::traceStartup("leaving");
    std::fflush(nullptr);
    _exit(status);
}

// The platform controller with the host's end of the run: a game that cannot start runs no frame,
// and at the end input stops and the display link goes.
class ClientController : public AppController {
public:
    explicit ClientController(LinuxHost& host)
        : AppController([&host](hostkit::UIWindow* window, vexel::VXEAGLView* view) { host.windowReady(window, view); }),
          _host(host)
    {
    }
    bool applicationDidFinishLaunching() override
    {
        AppController::applicationDidFinishLaunching();
        if (auto* delegate = dynamic_cast<AppDelegate*>(vexel::Application::getInstance())) {
            _startFailure = delegate->startFailure();
            if (!_startFailure.file.empty()) hostkit::RunLoop::main().stop();
        }
        return true;
    }
    void applicationWillTerminate() override
    {
        AppController::applicationWillTerminate();
        _host.stopInput();
        vexel::VXDirectorCaller::destroy();
    }
    const AppDelegate::StartFailure& startFailure() const { return _startFailure; }

private:
    LinuxHost& _host;
    AppDelegate::StartFailure _startFailure;
};

} // namespace

int runClient(const ClientOptions& options)
{
    std::unique_ptr<hostkit::InputScript> script;
    if (!options.inputScript.empty()) {
        script = std::make_unique<hostkit::InputScript>();
        std::string error;
        if (!script->loadFile(options.inputScript, &error)) {
            vexel::log("vexel-client: input script %s: %s", options.inputScript.c_str(), error.c_str());
            return 2;
        }
    }

    hostkit::RunLoop& loop = hostkit::RunLoop::main();
    // A run with an input script keeps the fixed frame time too, so it plays the same every time.
    if (options.frames > 0 || script) loop.setManualMode(true);
    if (options.frames > 0) loop.setPassLimit(static_cast<uint64_t>(options.frames));
    hostkit::UIScreen::mainScreen().setBounds(hostkit::CGRectMake(0, 0, options.width, options.height));
    // The game runs in landscape only: the interface starts there.
    hostkit::UIApplication::sharedApplication().setStatusBarOrientation(hostkit::UIInterfaceOrientation::LandscapeRight);

    int status = 0;
    {
        LinuxHost host(options, script.get());
        host.openWindow();
        ClientController controller(host);
        hostkit::UIApplicationMain(controller);
        const AppDelegate::StartFailure& startFailure = controller.startFailure();
        if (controller.failed()) {
            status = 1;
        } else {
            vexel::VXEAGLView* view = controller.glView();
            const uint64_t frames = view->context()->presentedFrames();
            hostkit::EAGLContext::setCurrentContext(view->context());
            glBindFramebuffer(GL_FRAMEBUFFER, view->renderer()->defaultFrameBuffer());
            if (!host.finishShots(frames) || host.shotFailed()) status = 1;
            if (!options.screenshot.empty() && startFailure.file.empty()) {
                if (!writeClientScreenshot(options.screenshot, view->getWidth(), view->getHeight())) {
                    vexel::log("vexel-client: could not write the screenshot to %s", options.screenshot.c_str());
                    status = 1;
                }
            }
            vexel::log("vexel-client: %llu frames", static_cast<unsigned long long>(frames));
        }
        // The run's verdict comes last: each script error was reported as it happened.
        const size_t errors = jsb_reported_error_count();
        if (!startFailure.file.empty()) {
            vexel::log("vexel-client: the game cannot start: %s: %s", startFailure.file.c_str(), startFailure.reason.c_str());
            status = 1;
        } else if (errors > 0) {
            vexel::log("vexel-client: the scripts reported %zu error%s", errors, errors == 1 ? "" : "s");
            status = 1;
        }
        if (kLeavesWithoutFreeing) leaveWithoutFreeing(status);
        // The scripts go before the scenes they hold.
        vexel::ScriptEngineManager::destroyInstance();
        hostkit::traceStartup("script host destroyed");
        if (vexel::Director* director = vexel::Director::getInstanceIfCreated()) {
            director->end();
            director->mainLoop();
        }
        // What the last frames autoreleased goes now, while everything it may touch as it goes still
        // is: a director ended in the frame that made its frame buffer left it in the pool, and the
        // pool otherwise empties at the program's exit, after the engine's registries.
        vexel::PoolManager::getInstance()->getCurrentPool()->clear();
        hostkit::traceStartup("director ended");
    }
    vexel::VXAccelerometerDispatcher::releaseSharedAccelerometerDispatcher();
    hostkit::traceStartup("client done");
    return status;
}

int clientMain(int argc, char** argv)
{
    // Keep freed heap in the process: Mesa's per-frame allocations otherwise go back to the kernel
    // each frame and come back as page faults (about two thirds of a frame at 10k sprites).
    hostkit::traceStartup("client entered");
    mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);
    mallopt(M_MMAP_THRESHOLD, 64 * 1024 * 1024);

    ClientOptions options;
    if (!parseOptions(argc, argv, options) || !checkFolders(options) || !checkRun(options)) return 2;
    if (!options.bundle.empty()) hostkit::Bundle::main().setResourcePath(options.bundle);
    if (!options.writable.empty()) hostkit::setDocumentsDirectory(options.writable);
    std::string error;
    if (!options.settings.empty() && !AppSettings::shared().load(options.settings, &error)) {
        vexel::log("vexel-client: --settings %s", error.c_str());
        return 2;
    }
    hostkit::ChannelSDK& sdk = hostkit::ChannelSDK::sharedInstance();
    if (!options.sdkScenario.empty() && !sdk.loadScenario(options.sdkScenario, &error)) {
        vexel::log("vexel-client: --sdk-scenario %s", error.c_str());
        return 2;
    }
    if (!options.sdkRecord.empty()) {
        // The record starts empty with every run.
        if (!hostkit::writeFileAtomically(options.sdkRecord, "", 0)) {
            vexel::log("vexel-client: --sdk-record %s cannot be written", options.sdkRecord.c_str());
            return 2;
        }
        sdk.setRecordFile(options.sdkRecord);
    }
    return runClient(options);
}
