#include "hostkit/channel_sdk/ChannelSDK.h"

#include <sys/stat.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "hostkit/foundation/NotificationCenter.h"
#include "hostkit/foundation/RunLoop.h"

namespace hostkit {

namespace {

// A recorded value: quoted text (quote, backslash and control characters escaped), a number, or nil.
std::string describe(const ObjCValue& value)
{
    switch (value.kind) {
    case ObjCValue::Kind::String: {
        std::string out = "\"";
        for (unsigned char c : value.text) {
            if (c == '"' || c == '\\') {
                out += '\\';
                out += static_cast<char>(c);
            } else if (c < 0x20) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
                out += escaped;
            } else {
                out += static_cast<char>(c);
            }
        }
        return out + "\"";
    }
    case ObjCValue::Kind::Number: {
        char number[32];
        std::snprintf(number, sizeof number, "%g", value.number);
        return number;
    }
    case ObjCValue::Kind::Nil:
        return "nil";
    default:
        return value.text;
    }
}

std::string describeRole(const ChannelSDKRole& role)
{
    return "serverName=" + describe(role.serverName) + ", roleName=" + describe(role.roleName) +
           ", serverId=" + describe(role.serverId) + ", roleId=" + describe(role.roleId) +
           ", balance=" + describe(role.balance) + ", vipLevel=" + describe(role.vipLevel) +
           ", roleLevel=" + describe(role.roleLevel) + ", partyName=" + describe(role.partyName);
}

bool parseError(const std::string& word, int* out)
{
    if (word.empty()) return false;
    errno = 0;
    char* end = nullptr;
    const long value = std::strtol(word.c_str(), &end, 10);
    if (errno == ERANGE || *end != '\0' || value < INT_MIN || value > INT_MAX) return false;
    *out = static_cast<int>(value);
    return true;
}

std::string unescapeToken(const std::string& text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        const char next = text[++i];
        out += next == 'n' ? '\n' : next == 't' ? '\t' : next;
    }
    return out;
}

} // namespace

ChannelSDK& ChannelSDK::sharedInstance()
{
    static ChannelSDK sdk;
    return sdk;
}

void ChannelSDK::record(const std::string& call)
{
    _calls.push_back(call);
    if (_recordFile.empty()) return;
    std::ofstream file(_recordFile, std::ios::app);
    file << call << '\n';
}

ChannelSDK::Answer ChannelSDK::nextAnswer(AnswerKind kind)
{
    const std::vector<Answer>& answers = _answers[kind];
    if (answers.empty()) {
        Answer success;
        if (kind == kLogin) {
            success.userId = "user-1";
            success.token = "token-1";
        }
        return success;
    }
    const size_t index = _used[kind] < answers.size() ? _used[kind]++ : answers.size() - 1;
    return answers[index];
}

void ChannelSDK::answer(AnswerKind kind, const char* name)
{
    _pending.push_back(Pending{name, nextAnswer(kind), kind});
    if (!_source) _source = RunLoop::main().addSource([this](double) { postPending(); });
}

void ChannelSDK::postPending()
{
    // Answers queued while these are posted wait for the next pass.
    std::vector<Pending> due;
    due.swap(_pending);
    RunLoop::main().removeSource(_source);
    _source = 0;
    for (const Pending& pending : due) {
        Notification notification;
        notification.name = pending.name;
        notification.object = this;
        notification.userInfo[ChannelSDKErrorKey] = pending.answer.error;
        if (pending.kind == kLogin && pending.answer.error == 0) {
            _userId = pending.answer.userId;
            notification.userInfo[ChannelSDKUserTokenKey] = pending.answer.token;
        }
        if (pending.kind == kLogout && pending.answer.error == 0) _userId.clear();
        NotificationCenter::defaultCenter().post(notification);
    }
}

void ChannelSDK::init(const ChannelSDKConfig& config, UIApplication*, const UIDictionary& launchOptions)
{
    _config = config;
    record("init(productKey=[" + std::to_string(config.productKey.size()) + " characters], productCode=[" +
           std::to_string(config.productCode.size()) + " characters], launchOptions=" +
           std::to_string(launchOptions.size()) + ")");
    answer(kInit, ChannelSDKInitFinishedNotification);
}

void ChannelSDK::login()
{
    record("login()");
    answer(kLogin, ChannelSDKLoginNotification);
}

void ChannelSDK::logout()
{
    record("logout()");
    answer(kLogout, ChannelSDKLogoutNotification);
}

std::string ChannelSDK::currentUserId() const
{
    return _userId;
}

void ChannelSDK::pay(const ChannelSDKOrder& order, const ChannelSDKRole& role)
{
    _lastOrder = order;
    _lastRole = role;
    char amount[32];
    std::snprintf(amount, sizeof amount, "%g", static_cast<double>(order.amount));
    record("pay(goodsId=" + describe(order.goodsId) + ", productName=" + describe(order.productName) +
           ", gameOrderId=" + describe(order.gameOrderId) + ", count=" + std::to_string(order.count) +
           ", amount=" + amount + ", callbackUrl=" + describe(order.callbackUrl) + ", extra=" +
           describe(order.extra) + "; " + describeRole(role) + ")");
    answer(kRecharge, ChannelSDKRechargeNotification);
}

void ChannelSDK::updateRoleInfo(const ChannelSDKRole& role, bool isCreate)
{
    _lastRole = role;
    _lastRoleCreate = isCreate;
    record("updateRoleInfo(" + describeRole(role) + "; isCreate=" + (isCreate ? "true" : "false") + ")");
}

void ChannelSDK::showToolbar(int place)
{
    _toolbarPlace = place;
    record("showToolbar(" + std::to_string(place) + ")");
}

void ChannelSDK::willResignActive(UIApplication*) { record("willResignActive()"); }
void ChannelSDK::didBecomeActive(UIApplication*) { record("didBecomeActive()"); }
void ChannelSDK::didEnterBackground(UIApplication*) { record("didEnterBackground()"); }
void ChannelSDK::willEnterForeground(UIApplication*) { record("willEnterForeground()"); }
void ChannelSDK::willTerminate(UIApplication*) { record("willTerminate()"); }

void ChannelSDK::didRegisterForRemoteNotifications(UIApplication*, const std::string& deviceToken)
{
    record("didRegisterForRemoteNotifications(deviceToken=[" + std::to_string(deviceToken.size()) + " bytes])");
}

void ChannelSDK::didReceiveRemoteNotification(UIApplication*, const UIDictionary& userInfo)
{
    record("didReceiveRemoteNotification(" + std::to_string(userInfo.size()) + " entries)");
}

bool ChannelSDK::continueUserActivity(UIApplication*, const std::string& activityType,
                                      const std::function<void()>& restorationHandler)
{
    _restorationHandler = restorationHandler;
    record("continueUserActivity(" + describe(ObjCValue::string(activityType)) +
           (restorationHandler ? ", restorationHandler)" : ")"));
    return false;
}

bool ChannelSDK::restoreUserActivity()
{
    if (!_restorationHandler) return false;
    // Run once: a restoration handler is called at most once.
    std::function<void()> handler = std::move(_restorationHandler);
    _restorationHandler = nullptr;
    handler();
    return true;
}

bool ChannelSDK::openURL(const std::string& url, UIApplication*)
{
    record("openURL(" + describe(ObjCValue::string(url)) + ")");
    return url.rfind("channelsdk:", 0) == 0;
}

bool ChannelSDK::openURL(const std::string& url, const std::string& sourceApplication, UIApplication*,
                         const std::string&)
{
    record("openURL(" + describe(ObjCValue::string(url)) + ", sourceApplication=" +
           describe(ObjCValue::string(sourceApplication)) + ")");
    return url.rfind("channelsdk:", 0) == 0;
}

bool ChannelSDK::openURL(const std::string& url, UIApplication*, const UIDictionary& options)
{
    record("openURL(" + describe(ObjCValue::string(url)) + ", options=" + std::to_string(options.size()) + ")");
    return url.rfind("channelsdk:", 0) == 0;
}

bool ChannelSDK::parseScenario(const std::string& text, std::string* error)
{
    std::vector<Answer> answers[kAnswerKinds];
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::istringstream words(line);
        std::string kindWord;
        if (!(words >> kindWord) || kindWord[0] == '#') continue;
        auto fail = [&](const char* reason) {
            if (error) *error = "line " + std::to_string(number) + ": " + reason;
            return false;
        };
        static const std::pair<const char*, AnswerKind> kinds[] = {
            {"init", kInit}, {"login", kLogin}, {"logout", kLogout}, {"recharge", kRecharge}};
        int kind = -1;
        for (const auto& [name, value] : kinds) {
            if (kindWord == name) kind = value;
        }
        if (kind < 0) return fail("expected init, login, logout or recharge");
        Answer answer;
        std::string errorWord;
        if (!(words >> errorWord) || !parseError(errorWord, &answer.error)) return fail("expected an error code");
        if (kind == kLogin && answer.error == 0) {
            if (!(words >> answer.userId)) return fail("a successful login needs a user id and a token");
            std::string rest;
            std::getline(words, rest);
            if (!rest.empty() && rest[0] == ' ') rest.erase(0, 1);
            answer.token = unescapeToken(rest);
        } else {
            std::string extra;
            if (words >> extra) return fail("unexpected text after the error code");
        }
        answers[kind].push_back(answer);
    }
    for (int kind = 0; kind < kAnswerKinds; ++kind) {
        _answers[kind] = std::move(answers[kind]);
        _used[kind] = 0;
    }
    return true;
}

bool ChannelSDK::loadScenario(const std::string& path, std::string* error)
{
    struct stat status {};
    if (stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) {
        if (error) *error = path + " is not a file";
        return false;
    }
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    if (!file && !file.eof()) {
        if (error) *error = "cannot read " + path;
        return false;
    }
    return parseScenario(text.str(), error);
}

void ChannelSDK::reset()
{
    _calls.clear();
    for (int kind = 0; kind < kAnswerKinds; ++kind) {
        _answers[kind].clear();
        _used[kind] = 0;
    }
    _pending.clear();
    _restorationHandler = nullptr;
    if (_source) RunLoop::main().removeSource(_source);
    _source = 0;
    _userId.clear();
    _config = {};
    _lastOrder = {};
    _lastRole = {};
    _lastRoleCreate = false;
    _toolbarPlace = 0;
}

} // namespace hostkit
