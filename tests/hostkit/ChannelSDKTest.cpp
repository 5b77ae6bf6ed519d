// The channel SDK stand-in: its answers come from the scenario, in order per kind, on a later pass
// of the main run loop, from the SDK object; every call is recorded.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "hostkit/channel_sdk/ChannelSDK.h"
#include "hostkit/foundation/NotificationCenter.h"
#include "hostkit/foundation/RunLoop.h"
#include "tests/support/ScratchFolder.h"

using hostkit::ChannelSDK;
using hostkit::Notification;

namespace {

struct Heard {
    std::string name;
    int error;
    std::string token;
};

class ChannelSDKTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ChannelSDK::sharedInstance().reset();
        hostkit::RunLoop::main().setManualMode(true);
        for (const char* name : {hostkit::ChannelSDKInitFinishedNotification, hostkit::ChannelSDKLoginNotification,
                                 hostkit::ChannelSDKLogoutNotification, hostkit::ChannelSDKRechargeNotification}) {
            tokens.push_back(hostkit::NotificationCenter::defaultCenter().addObserver(
                name, &ChannelSDK::sharedInstance(), [this](const Notification& n) {
                    heard.push_back({n.name, n.value<int>(hostkit::ChannelSDKErrorKey, -1),
                                     n.value<std::string>(hostkit::ChannelSDKUserTokenKey, "-")});
                }));
        }
    }
    void TearDown() override
    {
        for (int token : tokens) hostkit::NotificationCenter::defaultCenter().removeObserver(token);
        ChannelSDK::sharedInstance().reset();
        hostkit::RunLoop::main().setManualMode(false);
    }

    std::vector<int> tokens;
    std::vector<Heard> heard;
};

} // namespace

TEST_F(ChannelSDKTest, AnswersComeInScenarioOrderOnTheNextPassAndTheLastOneRepeats)
{
    ChannelSDK& sdk = ChannelSDK::sharedInstance();
    std::string error;
    ASSERT_TRUE(sdk.parseScenario("# two logins, then the second again\nlogin 0 u1 first\nlogin 4\nlogout 0\n", &error))
        << error;
    sdk.login();
    sdk.login();
    sdk.login();
    EXPECT_TRUE(heard.empty()) << "nothing is answered inside the call";
    hostkit::RunLoop::main().runOnce();
    ASSERT_EQ(heard.size(), 3u);
    EXPECT_EQ(heard[0].error, 0);
    EXPECT_EQ(heard[0].token, "first");
    EXPECT_EQ(heard[1].error, 4);
    EXPECT_EQ(heard[1].token, "-") << "a failed login carries no token";
    EXPECT_EQ(heard[2].error, 4);
    EXPECT_EQ(sdk.currentUserId(), "u1");

    // Kinds without answers succeed; a logout forgets the user.
    sdk.logout();
    sdk.pay({}, {});
    hostkit::RunLoop::main().runOnce();
    ASSERT_EQ(heard.size(), 5u);
    EXPECT_EQ(heard[3].name, hostkit::ChannelSDKLogoutNotification);
    EXPECT_EQ(heard[4].name, hostkit::ChannelSDKRechargeNotification);
    EXPECT_EQ(heard[4].error, 0);
    EXPECT_EQ(sdk.currentUserId(), "");
}

TEST_F(ChannelSDKTest, EveryCallIsRecordedInOrderWithoutTheKeys)
{
    const std::string dir = vexel_test::ownFolder("hostkit-channel-sdk");
    ChannelSDK& sdk = ChannelSDK::sharedInstance();
    sdk.setRecordFile(dir + "/calls.txt");
    sdk.init({"27183055", "31528419672013859540172683925107"}, nullptr, {});
    hostkit::ChannelSDKRole role;
    role.serverName = hostkit::ObjCValue::string("S\"1");
    sdk.updateRoleInfo(role, true);
    EXPECT_FALSE(sdk.openURL("other://x", nullptr, {}));
    EXPECT_TRUE(sdk.openURL("channelsdk://pay", nullptr, {}));
    sdk.setRecordFile("");
    const std::vector<std::string> expected = {
        "init(productKey=[8 characters], productCode=[32 characters], launchOptions=0)",
        "updateRoleInfo(serverName=\"S\\\"1\", roleName=nil, serverId=nil, roleId=nil, balance=nil, vipLevel=nil, "
        "roleLevel=nil, partyName=nil; isCreate=true)",
        "openURL(\"other://x\", options=0)",
        "openURL(\"channelsdk://pay\", options=0)"};
    EXPECT_EQ(sdk.calls(), expected);
    std::ifstream file(dir + "/calls.txt");
    std::stringstream text;
    text << file.rdbuf();
    EXPECT_EQ(text.str(), expected[0] + "\n" + expected[1] + "\n" + expected[2] + "\n" + expected[3] + "\n");
    EXPECT_EQ(text.str().find("27183055"), std::string::npos);
}

TEST(ChannelSDKScenario, MalformedLinesAreRefusedWithTheirNumber)
{
    const std::pair<const char*, const char*> cases[] = {
        {"init 0\nsignup 0\n", "line 2: expected init, login, logout or recharge"},
        {"login\n", "line 1: expected an error code"},
        {"login 0\n", "line 1: a successful login needs a user id and a token"},
        {"logout 0 extra\n", "line 1: unexpected text after the error code"},
        {"recharge 99999999999\n", "line 1: expected an error code"},
    };
    for (const auto& [text, message] : cases) {
        std::string error;
        EXPECT_FALSE(ChannelSDK::sharedInstance().parseScenario(text, &error)) << text;
        EXPECT_EQ(error, message);
    }
}
