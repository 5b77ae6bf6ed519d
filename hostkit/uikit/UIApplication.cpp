#include "hostkit/uikit/UIApplication.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstdio>
#include <vector>

#include "hostkit/core_graphics/TextDrawing.h"
#include "hostkit/foundation/Bundle.h"
#include "hostkit/foundation/NotificationCenter.h"
#include "hostkit/foundation/RunLoop.h"
#include "hostkit/foundation/StartupTrace.h"
#include "hostkit/uikit/UIScreen.h"
#include "hostkit/uikit/UIView.h"
#include "hostkit/uikit/UIViewController.h"

extern char** environ;

namespace hostkit {

UIScreen& UIScreen::mainScreen()
{
    static UIScreen screen;
    return screen;
}

UIDevice& UIDevice::currentDevice()
{
    static UIDevice device;
    return device;
}

UIApplication& UIApplication::sharedApplication()
{
    static UIApplication application;
    return application;
}

bool UIApplication::openURL(const std::string& url)
{
    const bool web = url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
    if (!web || _urlOpener.empty()) return false;
    // An argument vector, not a command line: the text cannot become a command.
    std::vector<char*> argv = {const_cast<char*>(_urlOpener.c_str()), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, _urlOpener.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return false;
    return true;
}

void UIApplication::sendLifecycleEvent(LifecycleEvent event)
{
    Notification notification;
    notification.object = this;
    UIApplicationDelegate* d = _delegate;
    switch (event) {
    case LifecycleEvent::ResignActive:
        _active = false;
        if (d) d->applicationWillResignActive();
        notification.name = UIApplicationWillResignActiveNotification;
        break;
    case LifecycleEvent::BecomeActive:
        _active = true;
        if (d) d->applicationDidBecomeActive();
        notification.name = UIApplicationDidBecomeActiveNotification;
        break;
    case LifecycleEvent::EnterBackground:
        _background = true;
        if (d) d->applicationDidEnterBackground();
        notification.name = UIApplicationDidEnterBackgroundNotification;
        break;
    case LifecycleEvent::EnterForeground:
        _background = false;
        if (d) d->applicationWillEnterForeground();
        notification.name = UIApplicationWillEnterForegroundNotification;
        break;
    case LifecycleEvent::MemoryWarning:
        if (d) d->applicationDidReceiveMemoryWarning();
        notification.name = UIApplicationDidReceiveMemoryWarningNotification;
        break;
    }
    NotificationCenter::defaultCenter().post(notification);
}

void UIApplication::setDeviceOrientation(UIInterfaceOrientation orientation)
{
    UIWindow* window = UIWindow::keyWindow();
    UIViewController* root = window ? window->rootViewController() : nullptr;
    if (!root) {
        _orientation = orientation;
        return;
    }
    const unsigned bit = 1u << static_cast<unsigned>(orientation);
    unsigned allowed = root->supportedInterfaceOrientations();
    if (_delegate) allowed &= _delegate->supportedInterfaceOrientationsForWindow(window);
    if (!(allowed & bit) || orientation == _orientation || !root->shouldAutorotate()) return;
    const UIInterfaceOrientation previous = _orientation;
    _orientation = orientation;
    root->didRotateFromInterfaceOrientation(previous);
}

bool UIApplication::deliverOpenURL(const std::string& url)
{
    return _delegate && _delegate->openURLWithOptions(url, {});
}

void registerApplicationFonts()
{
    const Bundle& bundle = Bundle::main();
    std::vector<std::string> paths;
    for (const std::string& file : bundle.infoTexts("UIAppFonts")) {
        const std::string path = bundle.pathForResource(file, "");
        if (path.empty()) std::fprintf(stderr, "hostkit: the application font %s (UIAppFonts) is not in the bundle\n", file.c_str());
        else paths.push_back(path);
    }
    if (!paths.empty()) Font::registerFontFilesOnFirstUse(paths);
}

int UIApplicationMain(UIApplicationDelegate& delegate)
{
    registerApplicationFonts();
    UIApplication& application = UIApplication::sharedApplication();
    application.setDelegate(&delegate);
    delegate.applicationDidFinishLaunching();
    traceStartup("launched");
    application.sendLifecycleEvent(LifecycleEvent::BecomeActive);
    RunLoop::main().run();
    traceStartup("run loop ended");
    delegate.applicationWillTerminate();
    traceStartup("terminated");
    application.setDelegate(nullptr);
    return 0;
}

} // namespace hostkit
