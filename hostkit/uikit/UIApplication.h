#pragma once

#include <functional>
#include <map>
#include <string>

namespace hostkit {

class UIWindow;

// The launch options, remote-notification user information and open-URL options: text entries.
using UIDictionary = std::map<std::string, std::string>;

// The values are UIKit's.
enum class UIInterfaceOrientation { Unknown = 0, Portrait = 1, PortraitUpsideDown = 2, LandscapeRight = 3, LandscapeLeft = 4 };

// The application's delegate: receives the launch and the lifecycle callbacks on the main thread.
class UIApplicationDelegate {
public:
    virtual ~UIApplicationDelegate() = default;
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationWillResignActive() {}
    virtual void applicationDidBecomeActive() {}
    virtual void applicationDidEnterBackground() {}
    virtual void applicationWillEnterForeground() {}
    virtual void applicationDidReceiveMemoryWarning() {}
    virtual void applicationWillTerminate() {}
    virtual void didRegisterForRemoteNotificationsWithDeviceToken(const std::string& token) {}
    virtual void didReceiveRemoteNotification(const UIDictionary& userInfo) {}
    // The activity's type; the restoration handler takes the objects to restore (none here).
    virtual bool continueUserActivity(const std::string& activityType, const std::function<void()>& restorationHandler)
    {
        return false;
    }
    virtual bool handleOpenURL(const std::string& url) { return false; }
    virtual bool openURL(const std::string& url, const std::string& sourceApplication, const std::string& annotation)
    {
        return false;
    }
    virtual bool openURLWithOptions(const std::string& url, const UIDictionary& options) { return false; }
    // A mask of UIViewController.h's orientation bits.
    virtual unsigned supportedInterfaceOrientationsForWindow(UIWindow* window) { return 30; }
};

enum class LifecycleEvent { ResignActive, BecomeActive, EnterBackground, EnterForeground, MemoryWarning };

// Notification names posted with the lifecycle callbacks.
constexpr const char* UIApplicationWillResignActiveNotification = "UIApplicationWillResignActiveNotification";
constexpr const char* UIApplicationDidBecomeActiveNotification = "UIApplicationDidBecomeActiveNotification";
constexpr const char* UIApplicationDidEnterBackgroundNotification = "UIApplicationDidEnterBackgroundNotification";
constexpr const char* UIApplicationWillEnterForegroundNotification = "UIApplicationWillEnterForegroundNotification";
constexpr const char* UIApplicationDidReceiveMemoryWarningNotification = "UIApplicationDidReceiveMemoryWarningNotification";

class UIApplication {
public:
    static UIApplication& sharedApplication();

    UIApplicationDelegate* delegate() const { return _delegate; }
    void setDelegate(UIApplicationDelegate* delegate) { _delegate = delegate; }

    bool isIdleTimerDisabled() const { return _idleTimerDisabled; }
    void setIdleTimerDisabled(bool disabled) { _idleTimerDisabled = disabled; }

    UIInterfaceOrientation statusBarOrientation() const { return _orientation; }
    void setStatusBarOrientation(UIInterfaceOrientation orientation) { _orientation = orientation; }
    bool isStatusBarHidden() const { return _statusBarHidden; }
    void setStatusBarHidden(bool hidden) { _statusBarHidden = hidden; }

    // The device turned: the interface follows when the delegate's mask for the key window and the
    // root view controller's both allow the orientation and the controller agrees to autorotate;
    // the controller then hears didRotateFromInterfaceOrientation with the previous orientation.
    // Without a key window or root view controller only the status bar orientation changes.
    void setDeviceOrientation(UIInterfaceOrientation orientation);

    // Another application opened a URL of this one: the delegate's openURL with options (empty).
    bool deliverOpenURL(const std::string& url);

    // Opens an http or https URL with the configured opener program, started with an argument vector
    // (never through a shell). Any other scheme, or no opener configured (the default, and always in
    // tests), answers false.
    bool openURL(const std::string& url);
    void setURLOpener(const std::string& program) { _urlOpener = program; }

    // Delivers a lifecycle change to the delegate and posts its notification, as the system would.
    void sendLifecycleEvent(LifecycleEvent event);
    bool isActive() const { return _active; }
    bool isInBackground() const { return _background; }

private:
    friend int UIApplicationMain(UIApplicationDelegate& delegate);

    UIApplicationDelegate* _delegate = nullptr;
    bool _idleTimerDisabled = false;
    bool _active = false;
    bool _background = false;
    UIInterfaceOrientation _orientation = UIInterfaceOrientation::Portrait;
    bool _statusBarHidden = false;
    std::string _urlOpener;
};

// Launches the application: the delegate's applicationDidFinishLaunching, then (whatever it
// answered) the main run loop until it stops, then applicationWillTerminate. Answers 0.
int UIApplicationMain(UIApplicationDelegate& delegate);

// Makes the fonts the application ships known by name (Font::fontWithName), as the platform does at
// launch: the files that the bundle's information file lists under "UIAppFonts", paths inside the
// bundle (read at the first look-up by name). UIApplicationMain calls it before the launch; a file
// that is missing or cannot be read is said so on standard error and left out.
void registerApplicationFonts();

} // namespace hostkit
