#pragma once

#include <string>
#include <thread>
#include <vector>

#include "hostkit/channel_sdk/ChannelSDK.h"
#include "hostkit/foundation/NotificationCenter.h"

// Holds the channel SDK's configuration and answers the SDK's notifications by evaluating script
// snippets that call the game's `sdkHelper`: after initialisation it asks for a login; after a
// login it hands the token to sdkHelper.verifyToken and shows the toolbar; after a logout it asks
// for a login again and calls sdkHelper.logoutCallBack. Only the SDK's own notifications are
// observed. Logs name the notification and its error code only: a token never reaches a log.
class ZOVEVCallbackHandler {
public:
    // The singleton, created on first use and never released.
    static ZOVEVCallbackHandler* sharedHandler();
    ~ZOVEVCallbackHandler();

    const hostkit::ChannelSDKConfig& sdkCfg() const { return _sdkCfg; }
    void setSdkCfg(const hostkit::ChannelSDKConfig& config) { _sdkCfg = config; }

    void handleInitResult(const hostkit::Notification& notification);
    void handleLoginResult(const hostkit::Notification& notification);
    void handleLogoutResult(const hostkit::Notification& notification);
    void handleRechargeResult(const hostkit::Notification& notification);

    // The script text that hands a login to the game.
    static std::string loginSnippet(const std::string& token, const std::string& userId, const std::string& productCode);

private:
    ZOVEVCallbackHandler();
    // Runs the handler on the main thread: at once there, handed over from any other thread.
    void observe(const char* name, void (ZOVEVCallbackHandler::*handler)(const hostkit::Notification&));

    hostkit::ChannelSDKConfig _sdkCfg;
    std::vector<int> _observers;
    std::thread::id _mainThread;
};
