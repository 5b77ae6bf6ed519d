#pragma once

#include <functional>
#include <memory>
#include <thread>

#include "app/RootViewController.h"
#include "hostkit/uikit/UIApplication.h"
#include "hostkit/uikit/UIView.h"

namespace vexel {
class GLViewImpl;
class VXEAGLView;
}

// The platform's application delegate: builds the window, the GL view and the root view
// controller, gives the view to the director, runs the application (all scripts start there), then
// initialises the channel SDK. Every lifecycle, URL, user-activity and remote-notification callback
// goes to the engine first, then to the SDK.
class AppController : public hostkit::UIApplicationDelegate {
public:
    // Called once the window is visible, before the engine gets the view: the host's place for
    // its own window and input (an X11 window, an input script).
    using WindowReady = std::function<void(hostkit::UIWindow* window, vexel::VXEAGLView* view)>;

    explicit AppController(WindowReady windowReady = {});
    ~AppController() override;

    hostkit::UIWindow* window() const { return _window.get(); }
    RootViewController* viewController() const { return _viewController.get(); }
    vexel::VXEAGLView* glView() const { return _view.get(); }
    // True when the GL view could not be made (the run loop is stopped then).
    bool failed() const { return _failed; }

    bool applicationDidFinishLaunching() override;
    void applicationWillResignActive() override;
    void applicationDidBecomeActive() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
    void applicationWillTerminate() override;
    void applicationDidReceiveMemoryWarning() override;
    void didRegisterForRemoteNotificationsWithDeviceToken(const std::string& token) override;
    void didReceiveRemoteNotification(const hostkit::UIDictionary& userInfo) override;
    bool continueUserActivity(const std::string& activityType, const std::function<void()>& restorationHandler) override;
    bool handleOpenURL(const std::string& url) override;
    bool openURL(const std::string& url, const std::string& sourceApplication, const std::string& annotation) override;
    bool openURLWithOptions(const std::string& url, const hostkit::UIDictionary& options) override;
    unsigned supportedInterfaceOrientationsForWindow(hostkit::UIWindow* window) override;

private:
    WindowReady _windowReady;
    std::unique_ptr<hostkit::UIWindow> _window;
    std::unique_ptr<vexel::VXEAGLView> _view;
    std::unique_ptr<RootViewController> _viewController;
    vexel::GLViewImpl* _glView = nullptr;
    // Faults in the heap the start's allocations reuse, beside the main thread (see faultInHeap).
    std::thread _heapFaulting;
    bool _failed = false;
};
