#include "app/AppController.h"

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include <sys/mman.h>

#include <cstdint>
#include <cstdlib>
#include <system_error>

#include "app/AppDelegate.h"
#include "app/SDKAdapter.h"
#include "app/ZOVEVCallbackHandler.h"
#include "hostkit/channel_sdk/ChannelSDK.h"
#include "hostkit/core_graphics/TextDrawing.h"
#include "hostkit/eagl/EAGLContext.h"
#include "hostkit/foundation/RunLoop.h"
#include "hostkit/foundation/StartupTrace.h"
#include "hostkit/uikit/UIScreen.h"
#include "vexel/audio/VXAudioEngine.h"
#include "vexel/audio/VXSimpleAudioEngine.h"
#include "vexel/core/VXDirector.h"
#include "vexel/platform/VXApplication.h"
#include "vexel/platform/ios/VXEAGLView.h"
#include "vexel/platform/ios/VXGLViewImpl.h"

using hostkit::ChannelSDK;
using hostkit::UIApplication;

namespace {

// Enough heap for the start's allocations on the way to the first frame: the view's frame buffers,
// the first scene's images, textures and batches, the driver's own.
constexpr size_t kStartHeapBytes = 24u << 20;

constexpr uintptr_t kHugePageBytes = 2u << 20;

// Takes `bytes` of the heap and returns a thread that faults them in and gives them back, for the
// allocations after to reuse: the client keeps freed heap in the process and takes allocations this
// size from the heap, which only this thread can extend (a block taken on another thread would go
// back to that thread's own heap). A fresh page costs a fault when first written, thousands of them
// on the way to the first frame, and a huge one (asked for over the whole huge pages inside, a
// fault each instead of five hundred, and as many fewer pages to free at exit) can stall its fault
// while the kernel makes room: tens of milliseconds that the main thread no longer waits for.
std::thread faultInHeap(size_t bytes)
{
    auto* heap = static_cast<volatile char*>(std::malloc(bytes));
    if (!heap) return {};
    const uintptr_t from = (reinterpret_cast<uintptr_t>(heap) + kHugePageBytes - 1) & ~(kHugePageBytes - 1);
    const uintptr_t to = (reinterpret_cast<uintptr_t>(heap) + bytes) & ~(kHugePageBytes - 1);
    if (to > from) madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
    const auto faultIn = [heap, bytes] {
        for (size_t offset = 0; offset < bytes; offset += 4096) heap[offset] = 0;
        std::free(const_cast<char*>(heap));
    };
    try {
        return std::thread(faultIn);
    } catch (const std::system_error&) {
        // No thread to spare: the main thread takes the faults itself.
        faultIn();
        return {};
    }
}

} // namespace

AppController::AppController(WindowReady windowReady) : _windowReady(std::move(windowReady)) {}

AppController::~AppController()
{
    if (_heapFaulting.joinable()) _heapFaulting.join();
    if (_glView) _glView->release();
    if (_window) _window->setRootViewController(nullptr);
    _view.reset();
    _viewController.reset();
    _window.reset();
}

bool AppController::applicationDidFinishLaunching()
{
    // The GL driver loads and the first context is made, the sound device opens, the font
    // configuration is read and the heap is faulted in on threads of their own while the script
    // host starts here: its context, bindings and storage need no GL, and the first script runs
    // once the view exists. The driver's load holds the dynamic loader, which a new thread waits
    // for too (and the script host's first call into it): the threads that need no library start
    // before it. The sound device follows the driver once it has loaded: both load libraries, and
    // the dynamic loader takes one at a time.
    _heapFaulting = faultInHeap(kStartHeapBytes);
    hostkit::Font::loadFontConfigurationAhead();
    if (!hostkit::EAGLContext::initializeDisplayAhead([] { vexel::experimental::AudioEngine::openDeviceAhead(); })) {
        vexel::experimental::AudioEngine::openDeviceAhead();
    }
    hostkit::traceStartup("threads ahead started");
    if (auto* delegate = dynamic_cast<AppDelegate*>(vexel::Application::getInstance())) delegate->startScriptHost();
    hostkit::traceStartup("script host started");
    const hostkit::CGRect bounds = hostkit::UIScreen::mainScreen().bounds();
    _window = std::make_unique<hostkit::UIWindow>(bounds);
    _view = vexel::VXEAGLView::viewWithFrame(_window->bounds(), hostkit::kEAGLColorFormatRGBA8, GL_DEPTH24_STENCIL8_OES,
                                             false, nullptr, false, 0);
    if (!_view) {
        hostkit::RunLoop::main().stop();
        _failed = true;
        return true;
    }
    hostkit::traceStartup("GL view made");
    _view->setMultipleTouchEnabled(true);

    _viewController = std::make_unique<RootViewController>();
    _viewController->setWantsFullScreenLayout(true);
    _viewController->setView(_view.get());
    _window->setRootViewController(_viewController.get());
    _window->makeKeyAndVisible();
    UIApplication& application = UIApplication::sharedApplication();
    application.setStatusBarHidden(true);
    if (_windowReady) _windowReady(_window.get(), _view.get());

    _glView = vexel::GLViewImpl::createWithEAGLView(_view.get());
    if (_glView) {
        _glView->retain();
        vexel::Director::getInstance()->setOpenGLView(_glView);
    }
    if (vexel::Application* app = vexel::Application::getInstance()) app->run();

    SDKAdapter::init();
    ChannelSDK::sharedInstance().init(ZOVEVCallbackHandler::sharedHandler()->sdkCfg(), &application, {});
    return true;
}

void AppController::applicationWillResignActive()
{
    vexel::Director::getInstance()->pause();
    ChannelSDK::sharedInstance().willResignActive(&UIApplication::sharedApplication());
}

void AppController::applicationDidBecomeActive()
{
    vexel::Director::getInstance()->resume();
    ChannelSDK::sharedInstance().didBecomeActive(&UIApplication::sharedApplication());
}

void AppController::applicationDidEnterBackground()
{
    if (vexel::Application* app = vexel::Application::getInstance()) app->applicationDidEnterBackground();
    ChannelSDK::sharedInstance().didEnterBackground(&UIApplication::sharedApplication());
}

void AppController::applicationWillEnterForeground()
{
    if (vexel::Application* app = vexel::Application::getInstance()) app->applicationWillEnterForeground();
    ChannelSDK::sharedInstance().willEnterForeground(&UIApplication::sharedApplication());
}

void AppController::applicationWillTerminate()
{
    ChannelSDK::sharedInstance().willTerminate(&UIApplication::sharedApplication());
    // The sound engines close their audio devices while the process still runs: the audio
    // library's own clean-up at exit cannot stop devices whose mixing threads are still running.
    VexelAudio::SimpleAudioEngine::end();
    vexel::experimental::AudioEngine::end();
}

void AppController::applicationDidReceiveMemoryWarning()
{
    vexel::Director::getInstance()->purgeCachedData();
}

void AppController::didRegisterForRemoteNotificationsWithDeviceToken(const std::string& token)
{
    ChannelSDK::sharedInstance().didRegisterForRemoteNotifications(&UIApplication::sharedApplication(), token);
}

void AppController::didReceiveRemoteNotification(const hostkit::UIDictionary& userInfo)
{
    ChannelSDK::sharedInstance().didReceiveRemoteNotification(&UIApplication::sharedApplication(), userInfo);
}

bool AppController::continueUserActivity(const std::string& activityType,
                                         const std::function<void()>& restorationHandler)
{
    ChannelSDK::sharedInstance().continueUserActivity(&UIApplication::sharedApplication(), activityType,
                                                      restorationHandler);
    return true;
}

bool AppController::handleOpenURL(const std::string& url)
{
    ChannelSDK::sharedInstance().openURL(url, &UIApplication::sharedApplication());
    return true;
}

bool AppController::openURL(const std::string& url, const std::string& sourceApplication, const std::string& annotation)
{
    ChannelSDK::sharedInstance().openURL(url, sourceApplication, &UIApplication::sharedApplication(), annotation);
    return true;
}

bool AppController::openURLWithOptions(const std::string& url, const hostkit::UIDictionary& options)
{
    ChannelSDK::sharedInstance().openURL(url, &UIApplication::sharedApplication(), options);
    return true;
}

unsigned AppController::supportedInterfaceOrientationsForWindow(hostkit::UIWindow*)
{
    return hostkit::UIInterfaceOrientationMaskLandscape;
}
