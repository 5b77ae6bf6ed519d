#include "app/ZOVEVCallbackHandler.h"

#include "app/AppSettings.h"
#include "app/SDKAdapter.h"
#include "vexel/core/VXDirector.h"
#include "vexel/core/VXLog.h"
#include "vexel/core/VXScheduler.h"
#include "vexel/scripting/js-bindings/manual/ScriptingCore.h"

using hostkit::ChannelSDK;
using hostkit::Notification;

namespace {

int errorOf(const Notification& notification)
{
    return notification.value<int>(hostkit::ChannelSDKErrorKey, -1);
}

void evaluate(const std::string& snippet)
{
    ScriptingCore* core = ScriptingCore::getInstance();
    if (!core->isRunning()) {
        vexel::log("ZOVEVCallbackHandler: no script engine runs; the SDK's answer is dropped");
        return;
    }
    core->evalString(snippet.c_str());
}

} // namespace

ZOVEVCallbackHandler* ZOVEVCallbackHandler::sharedHandler()
{
    static ZOVEVCallbackHandler* handler = new ZOVEVCallbackHandler();
    return handler;
}

ZOVEVCallbackHandler::ZOVEVCallbackHandler() : _mainThread(std::this_thread::get_id())
{
    observe(hostkit::ChannelSDKInitFinishedNotification, &ZOVEVCallbackHandler::handleInitResult);
    observe(hostkit::ChannelSDKLoginNotification, &ZOVEVCallbackHandler::handleLoginResult);
    observe(hostkit::ChannelSDKLogoutNotification, &ZOVEVCallbackHandler::handleLogoutResult);
    observe(hostkit::ChannelSDKRechargeNotification, &ZOVEVCallbackHandler::handleRechargeResult);
    const AppSettings& settings = AppSettings::shared();
    _sdkCfg.productKey = settings.productKey;
    _sdkCfg.productCode = settings.productCode;
}

ZOVEVCallbackHandler::~ZOVEVCallbackHandler()
{
    for (int token : _observers) hostkit::NotificationCenter::defaultCenter().removeObserver(token);
}

void ZOVEVCallbackHandler::observe(const char* name, void (ZOVEVCallbackHandler::*handler)(const Notification&))
{
    const void* sdk = &ChannelSDK::sharedInstance();
    _observers.push_back(hostkit::NotificationCenter::defaultCenter().addObserver(
        name, sdk, [this, handler](const Notification& notification) {
            if (std::this_thread::get_id() == _mainThread) {
                (this->*handler)(notification);
                return;
            }
            vexel::Director::getInstance()->getScheduler()->performFunctionInVexelThread(
                [this, handler, notification] { (this->*handler)(notification); });
        }));
}

void ZOVEVCallbackHandler::handleInitResult(const Notification& notification)
{
    const int error = errorOf(notification);
    vexel::log("init result: %s error %d", notification.name.c_str(), error);
    if (error != 0) {
        vexel::log("渠道初始化失败");
        return;
    }
    vexel::log("初始化成功");
    ChannelSDK::sharedInstance().login();
}

void ZOVEVCallbackHandler::handleLoginResult(const Notification& notification)
{
    const int error = errorOf(notification);
    vexel::log("登录成功通知 %s error %d", notification.name.c_str(), error);
    if (error != 0) return;
    const std::string token = notification.value<std::string>(hostkit::ChannelSDKUserTokenKey);
    const std::string userId = ChannelSDK::sharedInstance().currentUserId();
    evaluate(loginSnippet(token, userId, _sdkCfg.productCode));
    ChannelSDK::sharedInstance().showToolbar(1);
}

void ZOVEVCallbackHandler::handleLogoutResult(const Notification& notification)
{
    vexel::log("handleLogoutResult:");
    if (errorOf(notification) != 0) {
        vexel::log("注销失败");
        return;
    }
    vexel::log("注销成功");
    ChannelSDK::sharedInstance().login();
    evaluate("sdkHelper.logoutCallBack();");
}

void ZOVEVCallbackHandler::handleRechargeResult(const Notification& notification)
{
    vexel::log("充值结果 %s error %d", notification.name.c_str(), errorOf(notification));
}

std::string ZOVEVCallbackHandler::loginSnippet(const std::string& token, const std::string& userId,
                                               const std::string& productCode)
{
    return "sdkHelper.sdkName = \"ZOVEV\"; sdkHelper.verifyToken({token: " + scriptStringLiteral(token) +
           ", userId: " + scriptStringLiteral(userId) + ", productcode: " + scriptStringLiteral(productCode) +
           ", sdkName: \"zovev\"});";
}
