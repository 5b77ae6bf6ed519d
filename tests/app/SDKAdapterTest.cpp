// The SDK bridge in both directions: scripts call SDKAdapter through the reflection bridge, the SDK
// stand-in answers with notifications on a later run-loop pass, and the callback handler answers
// those by calling the game's sdkHelper.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/SDKAdapter.h"
#include "app/ZOVEVCallbackHandler.h"
#include "hostkit/channel_sdk/ChannelSDK.h"
#include "hostkit/foundation/NotificationCenter.h"
#include "hostkit/foundation/RunLoop.h"
#include "tests/app/AppTestSupport.h"
#include "tests/renderer/LogCapture.h"
#include "vexel/core/VXScriptEngineManager.h"
#include "vexel/scripting/js-bindings/manual/js_reflection_bridge.h"

using hostkit::ChannelSDK;
using hostkit::ObjCValue;
using namespace vexel_test;

namespace {

// The game's side: the bridge as jsb.reflection, and an sdkHelper that keeps what it was given.
const char* const kGameSide = R"(
var jsb = {reflection: new JavaScriptObjCBridge()};
var vx = {game: {}};
var calls = [];
var sdkHelper = {
    verifyToken: function (data) { calls.push('verify'); this.data = data; },
    logoutCallBack: function () { calls.push('logout'); }
};
function pay(data) { return jsb.reflection.callStaticMethod('SDKAdapter', 'pay:', JSON.stringify(data)); }
function report(data) { return jsb.reflection.callStaticMethod('SDKAdapter', 'emitPlayerData:', JSON.stringify(data)); }
)";

class SDKBridgeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        freshBundle("sdk");
        hostkit::RunLoop::main().setManualMode(true);
        SDKAdapter::registerClassMethods();
        ZOVEVCallbackHandler::sharedHandler();
        ChannelSDK::sharedInstance().reset();
        ScriptingCore* core = ScriptingCore::getInstance();
        core->addRegistrationCallback(register_js_objc_bridge);
        vexel::ScriptEngineManager::getInstance()->setScriptEngine(core);
        core->startEngine();
        ASSERT_TRUE(core->isRunning());
        ASSERT_TRUE(core->evalString(kGameSide));
    }

    void TearDown() override
    {
        ChannelSDK::sharedInstance().reset();
        vexel::ScriptEngineManager::destroyInstance();
        hostkit::RunLoop::main().setManualMode(false);
    }

    static void pass(int count = 1)
    {
        for (int i = 0; i < count; ++i) hostkit::RunLoop::main().runOnce();
    }
    static void scenario(const std::string& text)
    {
        std::string error;
        ASSERT_TRUE(ChannelSDK::sharedInstance().parseScenario(text, &error)) << error;
    }
    static const std::vector<std::string>& calls() { return ChannelSDK::sharedInstance().calls(); }
};

} // namespace

TEST_F(SDKBridgeTest, PaymentTextBecomesTheOrderAndRoleRecords)
{
    EXPECT_EQ(scriptText("pay({goodsName: 'Gems', price: '6.5', productId: 'gem.60', ext: 'order-9', serverId: '101',"
                         " serverName: 'S1', playerId: 7, playerName: 'Ann', playerGem: 12, vipLevel: 3,"
                         " playerLevel: 40, unionName: 'Guild'})"),
              "null");
    const hostkit::ChannelSDKOrder& order = ChannelSDK::sharedInstance().lastOrder();
    EXPECT_EQ(order.goodsId.text, "gem.60");
    EXPECT_EQ(order.productName.text, "Gems");
    EXPECT_EQ(order.gameOrderId.text, "order-9");
    EXPECT_EQ(order.extra.text, "order-9");
    EXPECT_EQ(order.count, 1);
    EXPECT_FLOAT_EQ(order.amount, 6.5f);
    EXPECT_EQ(order.callbackUrl.kind, ObjCValue::Kind::String);
    EXPECT_EQ(order.callbackUrl.text, "");
    const hostkit::ChannelSDKRole& role = ChannelSDK::sharedInstance().lastRole();
    EXPECT_EQ(role.serverName.text, "S1");
    EXPECT_EQ(role.serverId.text, "101");
    EXPECT_EQ(role.roleName.text, "Ann");
    EXPECT_EQ(role.roleId.kind, ObjCValue::Kind::Number) << "numbers are handed on as numbers";
    EXPECT_EQ(role.roleId.number, 7);
    EXPECT_EQ(role.partyName.text, "Guild");

    // A missing key passes no value; a text that is not a JSON object does nothing.
    scriptText("pay({goodsName: 'Gems', price: 1})");
    EXPECT_EQ(ChannelSDK::sharedInstance().lastRole().serverName.kind, ObjCValue::Kind::Nil);
    EXPECT_EQ(ChannelSDK::sharedInstance().lastOrder().goodsId.kind, ObjCValue::Kind::Nil);
    const size_t before = calls().size();
    scriptText("jsb.reflection.callStaticMethod('SDKAdapter', 'pay:', '[1, 2]')");
    scriptText("jsb.reflection.callStaticMethod('SDKAdapter', 'pay:', '{not json')");
    EXPECT_EQ(calls().size(), before);

    // The outcome only comes back as the payment notification, which is logged.
    LogCapture log;
    pass();
    EXPECT_TRUE(log.contains("充值结果 ChannelSDKRechargeNotification error 0"));
}

TEST_F(SDKBridgeTest, RoleReportsUpdateOrCreateByType)
{
    struct Case {
        const char* type;
        bool reaches;
        bool create;
    };
    const Case cases[] = {{"1", true, false}, {"2", true, false}, {"'3'", true, true}, {"0", false, false},
                          {"4", false, false}, {"undefined", false, false}};
    for (const Case& c : cases) {
        ChannelSDK::sharedInstance().reset();
        EXPECT_EQ(scriptText(std::string("report({type: ") + c.type + ", serverName: 'S2', playerName: 'Bo'})"), "true")
            << c.type;
        ASSERT_EQ(calls().size(), c.reaches ? 1u : 0u) << c.type;
        if (!c.reaches) continue;
        EXPECT_EQ(ChannelSDK::sharedInstance().lastRoleWasCreate(), c.create) << c.type;
        EXPECT_EQ(ChannelSDK::sharedInstance().lastRole().serverName.text, "S2");
    }
    EXPECT_EQ(scriptText("jsb.reflection.callStaticMethod('SDKAdapter', 'emitPlayerData:', '[3]')"), "true");
}

TEST_F(SDKBridgeTest, PlaceholderMethodsOnlyAnswer)
{
    EXPECT_EQ(scriptText("jsb.reflection.callStaticMethod('SDKAdapter', 'trackLevel:', 12)"), "true");
    EXPECT_EQ(scriptText("jsb.reflection.callStaticMethod('SDKAdapter', 'setLanguage:', null)"), "true");
    EXPECT_EQ(scriptText("jsb.reflection.callStaticMethod('SDKAdapter', 'trackPurchaseSuccess:price:transactionId:', "
                         "'a', 2, true)"),
              "true");
    EXPECT_EQ(scriptText("jsb.reflection.callStaticMethod('SDKAdapter', "
                         "'recharge:price:goodsId:name:gem:serverId:playerId:playerName:playerLevel:', "
                         "1, 2, 3, 4, 5, 6, 7, 8, 9)"),
              "true");
    EXPECT_EQ(scriptText("jsb.reflection.callStaticMethod('SDKAdapter', 'sdkIsBindEmail')"), "true");
    EXPECT_EQ(scriptText("jsb.reflection.callStaticMethod('SDKAdapter', 'center')"), "null");
    EXPECT_TRUE(calls().empty());
    EXPECT_EQ(scriptText("jsb.reflection.callStaticMethod('SDKAdapter', 'login')"), "true");
    EXPECT_EQ(calls(), std::vector<std::string>{"login()"});
}

TEST_F(SDKBridgeTest, InitSuccessLogsInAndTheTokenReachesTheGameUnchanged)
{
    // A token that would end a naive string literal and run script of its own.
    const std::string token = "ab\"c'); calls.push('injected'); ('\\\n\x01\xe2\x80\xa8z";
    scenario("login 0 u-42 ab\"c'); calls.push('injected'); ('\\\\\\n\x01\xe2\x80\xa8z\n");
    LogCapture log;
    ChannelSDK::sharedInstance().init(ZOVEVCallbackHandler::sharedHandler()->sdkCfg(), nullptr, {});
    EXPECT_EQ(calls().size(), 1u) << "answers wait for a later pass";
    pass();
    EXPECT_EQ(calls().back(), "login()");
    EXPECT_EQ(scriptText("calls.join()"), "");
    pass();
    EXPECT_EQ(scriptText("calls.join()"), "verify");
    EXPECT_EQ(scriptText("sdkHelper.data.token"), token);
    EXPECT_EQ(scriptText("sdkHelper.data.userId"), "u-42");
    EXPECT_EQ(scriptText("sdkHelper.data.productcode"), "31528419672013859540172683925107");
    EXPECT_EQ(scriptText("sdkHelper.data.sdkName + ' ' + sdkHelper.sdkName"), "zovev ZOVEV");
    EXPECT_EQ(calls().back(), "showToolbar(1)");
    for (const std::string& line : LogCapture::lines()) {
        EXPECT_EQ(line.find("ab\"c"), std::string::npos) << "the token was logged: " << line;
    }
    EXPECT_TRUE(log.contains("初始化成功"));
}

TEST_F(SDKBridgeTest, FailuresStopTheRoundTrip)
{
    scenario("init 3\n");
    LogCapture log;
    ChannelSDK::sharedInstance().init({}, nullptr, {});
    pass(3);
    EXPECT_EQ(calls().size(), 1u) << "a failed initialisation asks for no login";
    EXPECT_TRUE(log.contains("渠道初始化失败"));

    scenario("login 5\nlogout 2\n");
    SDKAdapter::login();
    pass(2);
    EXPECT_EQ(scriptText("calls.join()"), "") << "a failed login tells the scripts nothing";
    EXPECT_EQ(ChannelSDK::sharedInstance().toolbarPlace(), 0);
    SDKAdapter::logout();
    pass(2);
    EXPECT_EQ(scriptText("calls.join()"), "");
    EXPECT_TRUE(log.contains("注销失败"));
}

TEST_F(SDKBridgeTest, LogoutAsksForALoginThenTellsTheGame)
{
    scenario("logout 0\nlogin 0 u-1 t-2\n");
    SDKAdapter::logout();
    pass();
    EXPECT_EQ(calls(), (std::vector<std::string>{"logout()", "login()"}));
    EXPECT_EQ(scriptText("calls.join()"), "logout");
    pass();
    EXPECT_EQ(scriptText("calls.join()"), "logout,verify");
}

TEST_F(SDKBridgeTest, NotificationsOfAnotherSenderAreIgnored)
{
    hostkit::Notification forged;
    forged.name = hostkit::ChannelSDKLoginNotification;
    forged.object = this;
    forged.userInfo[hostkit::ChannelSDKErrorKey] = 0;
    forged.userInfo[hostkit::ChannelSDKUserTokenKey] = std::string("forged");
    hostkit::NotificationCenter::defaultCenter().post(forged);
    EXPECT_EQ(scriptText("calls.join()"), "");
    EXPECT_TRUE(calls().empty());
}

TEST_F(SDKBridgeTest, PackageInfoComesFromTheBundle)
{
    const std::string bundle = freshBundle("sdk-info");
    writeText(bundle + "/Info.plist",
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
              "<key>CFBundleIdentifier</key><string>com.example.vexel</string>"
              "<key>CFBundleShortVersionString</key><string>1.2.3</string></dict></plist>\n");
    EXPECT_EQ(scriptText("jsb.reflection.callStaticMethod('SDKAdapter', 'initPackageInfo')"), "null");
    EXPECT_EQ(scriptText("vx.game.packageInfo"), "com.example.vexel-1.2.3");
}
