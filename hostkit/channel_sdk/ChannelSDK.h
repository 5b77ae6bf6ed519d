#pragma once

// The stand-in for the channel-aggregation SDK: account login and logout, payment orders, role
// reports, a floating toolbar and the forwarded application callbacks. It records every call in
// order and answers the way the real SDK does, with notifications of the default notification
// centre posted on a later pass of the main run loop (so on the main thread), with the SDK object
// as sender. The answers come from a scenario (see parseScenario); without one every answer is a
// success.

#include <functional>
#include <string>
#include <vector>

#include "hostkit/foundation/ClassMethods.h"
#include "hostkit/uikit/UIApplication.h"

namespace hostkit {

// The SDK's notifications. Their user information has "error" (int, 0 = success); the login
// notification also has "user_token" (std::string) on success.
constexpr const char* ChannelSDKInitFinishedNotification = "ChannelSDKInitFinishedNotification";
constexpr const char* ChannelSDKLoginNotification = "ChannelSDKLoginNotification";
constexpr const char* ChannelSDKLogoutNotification = "ChannelSDKLogoutNotification";
constexpr const char* ChannelSDKRechargeNotification = "ChannelSDKRechargeNotification";
constexpr const char* ChannelSDKErrorKey = "error";
constexpr const char* ChannelSDKUserTokenKey = "user_token";

struct ChannelSDKConfig {
    std::string productKey;
    std::string productCode;
};

// Order and role fields are Foundation objects as the game's JSON gave them: text, a number or
// nothing (nil) when the key was missing.
struct ChannelSDKOrder {
    ObjCValue goodsId;
    ObjCValue productName;
    ObjCValue gameOrderId;
    int count = 0;
    float amount = 0;
    ObjCValue callbackUrl;
    ObjCValue extra;
};

struct ChannelSDKRole {
    ObjCValue serverName;
    ObjCValue roleName;
    ObjCValue serverId;
    ObjCValue roleId;
    ObjCValue balance;
    ObjCValue vipLevel;
    ObjCValue roleLevel;
    ObjCValue partyName;
};

class ChannelSDK {
public:
    static ChannelSDK& sharedInstance();

    // The SDK's operations.
    void init(const ChannelSDKConfig& config, UIApplication* application, const UIDictionary& launchOptions);
    void login();
    void logout();
    // The id of the logged-in user; empty when nobody is logged in.
    std::string currentUserId() const;
    void pay(const ChannelSDKOrder& order, const ChannelSDKRole& role);
    void updateRoleInfo(const ChannelSDKRole& role, bool isCreate);
    void showToolbar(int place);

    // The forwarded application callbacks.
    void willResignActive(UIApplication* application);
    void didBecomeActive(UIApplication* application);
    void didEnterBackground(UIApplication* application);
    void willEnterForeground(UIApplication* application);
    void willTerminate(UIApplication* application);
    void didRegisterForRemoteNotifications(UIApplication* application, const std::string& deviceToken);
    void didReceiveRemoteNotification(UIApplication* application, const UIDictionary& userInfo);
    // The restoration handler is kept: the SDK runs it when it restores the activity's objects.
    bool continueUserActivity(UIApplication* application, const std::string& activityType,
                              const std::function<void()>& restorationHandler);
    // The SDK handles only URLs of its own scheme ("channelsdk:").
    bool openURL(const std::string& url, UIApplication* application);
    bool openURL(const std::string& url, const std::string& sourceApplication, UIApplication* application,
                 const std::string& annotation);
    bool openURL(const std::string& url, UIApplication* application, const UIDictionary& options);

    // ---- The stand-in's controls ----

    // The scenario: one answer a line, used in order for each kind of answer; when the answers of a
    // kind run out, its last one repeats; a kind without answers succeeds.
    //   # comment
    //   init 0                      the init-finished notification's error
    //   login 0 1001 tok"en\n2      error, user id, then the token: the rest of the line, with \n,
    //                               \t and \\ standing for a line break, a tab and a backslash
    //   login 7                     a failed login
    //   logout 0
    //   recharge 3
    // False, with the line number and reason in `error`, for a malformed scenario (nothing changes).
    bool parseScenario(const std::string& text, std::string* error);
    bool loadScenario(const std::string& path, std::string* error);

    // Every call so far, one line each ("login()", "pay(goodsId=\"g1\", ...)"). The product key and
    // code are recorded by their lengths only.
    const std::vector<std::string>& calls() const { return _calls; }
    // Also appends each call as a line to this file (empty: none).
    void setRecordFile(const std::string& path) { _recordFile = path; }
    const ChannelSDKConfig& config() const { return _config; }
    const ChannelSDKOrder& lastOrder() const { return _lastOrder; }
    const ChannelSDKRole& lastRole() const { return _lastRole; }
    bool lastRoleWasCreate() const { return _lastRoleCreate; }
    int toolbarPlace() const { return _toolbarPlace; }
    size_t pendingNotifications() const { return _pending.size(); }
    // Runs the restoration handler of the last user activity, as the SDK does once it restored it;
    // false when there is none.
    bool restoreUserActivity();
    // Forgets calls, answers, pending notifications and the logged-in user.
    void reset();

private:
    ChannelSDK() = default;

    struct Answer {
        int error = 0;
        std::string userId;
        std::string token;
    };
    enum AnswerKind { kInit, kLogin, kLogout, kRecharge, kAnswerKinds };
    struct Pending {
        std::string name;
        Answer answer;
        AnswerKind kind;
    };

    void record(const std::string& call);
    Answer nextAnswer(AnswerKind kind);
    // Queues the notification for the next pass of the main run loop.
    void answer(AnswerKind kind, const char* name);
    void postPending();

    std::vector<std::string> _calls;
    std::string _recordFile;
    std::vector<Answer> _answers[kAnswerKinds];
    size_t _used[kAnswerKinds] = {};
    std::vector<Pending> _pending;
    std::function<void()> _restorationHandler;
    int _source = 0;
    std::string _userId;
    ChannelSDKConfig _config;
    ChannelSDKOrder _lastOrder;
    ChannelSDKRole _lastRole;
    bool _lastRoleCreate = false;
    int _toolbarPlace = 0;
};

} // namespace hostkit
