// The application controller over the real platform stand-ins: a launch in the run loop, the
// lifecycle and URL callbacks going to the engine and then to the channel SDK, and the turns of the
// device that the root view controller lets through.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/AppController.h"
#include "app/AppDelegate.h"
#include "hostkit/channel_sdk/ChannelSDK.h"
#include "hostkit/foundation/RunLoop.h"
#include "hostkit/uikit/InputScript.h"
#include "hostkit/uikit/UIScreen.h"
#include "tests/app/AppTestSupport.h"
#include "tests/audio/AudioTestSupport.h"
#include "vexel/core/VXDirector.h"
#include "vexel/core/VXScriptEngineManager.h"
#include "vexel/platform/ios/VXAccelerometerDispatcher.h"
#include "vexel/platform/ios/VXDirectorCaller.h"
#include "vexel/platform/ios/VXEAGLView.h"

using hostkit::ChannelSDK;
using hostkit::UIApplication;
using hostkit::UIInterfaceOrientation;
using namespace vexel_test;

namespace {

class RecordingDelegate : public AppDelegate {
public:
    void applicationScreenSizeChanged(int width, int height) override { sizes.emplace_back(width, height); }
    std::vector<std::pair<int, int>> sizes;
};

const char* const kInput = R"(
frame 3 orientation portrait
frame 3 orientation landscape-left
frame 3 orientation landscape-right
frame 4 resign
frame 4 memory-warning
frame 5 background
frame 6 foreground
frame 6 active
frame 7 open-url vexelgame://invite?code=7
frame 8 quit
)";

} // namespace

TEST(AppController, LaunchesThenPassesEveryCallbackToTheEngineAndThenTheSDK)
{
    waveOutputPath();
    const std::string bundle = freshBundle("controller");
    writeText(bundle + "/script/jsb_boot.js", "var jsb = {reflection: new JavaScriptObjCBridge()}; vx.game = {};\n");
    writeText(bundle + "/main.js", "var started = typeof vx.Director === 'function';\n");
    ChannelSDK::sharedInstance().reset();
    hostkit::InputScript input;
    std::string error;
    ASSERT_TRUE(input.parse(kInput, &error)) << error;

    hostkit::RunLoop& loop = hostkit::RunLoop::main();
    loop.setManualMode(true);
    loop.setPassLimit(loop.passCount() + 20);
    hostkit::UIScreen::mainScreen().setBounds(hostkit::CGRectMake(0, 0, 64, 48));
    UIApplication::sharedApplication().setStatusBarOrientation(UIInterfaceOrientation::LandscapeRight);

    bool scriptsRanBeforeTheSDK = false;
    {
        RecordingDelegate delegate;
        AppController controller([&](hostkit::UIWindow* window, vexel::VXEAGLView*) { input.play(window); });
        hostkit::UIApplicationMain(controller);
        ASSERT_FALSE(controller.failed());

        // The window, the GL view and the controller as launched.
        ASSERT_NE(controller.glView(), nullptr);
        EXPECT_TRUE(controller.glView()->isMultipleTouchEnabled());
        EXPECT_EQ(controller.window()->rootViewController(), controller.viewController());
        EXPECT_EQ(controller.viewController()->view(), controller.glView());
        EXPECT_TRUE(UIApplication::sharedApplication().isStatusBarHidden());
        EXPECT_EQ(controller.glView()->pixelFormat(), hostkit::kEAGLColorFormatRGBA8);
        EXPECT_EQ(scriptText("started"), "true");
        scriptsRanBeforeTheSDK = !ChannelSDK::sharedInstance().calls().empty() &&
                                 ChannelSDK::sharedInstance().calls().front().rfind("init(", 0) == 0;

        // Portrait is refused; turning between the landscape sides reports the view's size.
        EXPECT_EQ(delegate.sizes, (std::vector<std::pair<int, int>>{{64, 48}, {64, 48}}));
        EXPECT_EQ(UIApplication::sharedApplication().statusBarOrientation(), UIInterfaceOrientation::LandscapeRight);

        // URL callbacks answer yes whatever the SDK says.
        EXPECT_TRUE(controller.handleOpenURL("elsewhere://x"));
        EXPECT_TRUE(controller.openURL("elsewhere://x", "com.other.app", ""));
        // The restoration handler reaches the SDK, which runs it once it restored the activity.
        bool restored = false;
        EXPECT_TRUE(controller.continueUserActivity("browsing", [&restored] { restored = true; }));
        EXPECT_TRUE(ChannelSDK::sharedInstance().restoreUserActivity());
        EXPECT_TRUE(restored);
        EXPECT_FALSE(ChannelSDK::sharedInstance().restoreUserActivity()) << "run once";
        EXPECT_EQ(controller.supportedInterfaceOrientationsForWindow(controller.window()), 24u);

        endLaunch();
    }
    vexel::VXAccelerometerDispatcher::releaseSharedAccelerometerDispatcher();
    loop.setManualMode(false);

    EXPECT_TRUE(scriptsRanBeforeTheSDK);
    const std::vector<std::string> expected = {
        "init(productKey=[8 characters], productCode=[32 characters], launchOptions=0)",
        "didBecomeActive()",
        "login()",
        "showToolbar(1)",
        "willResignActive()",
        "didEnterBackground()",
        "willEnterForeground()",
        "didBecomeActive()",
        "openURL(\"vexelgame://invite?code=7\", options=0)",
        "willTerminate()",
        "openURL(\"elsewhere://x\")",
        "openURL(\"elsewhere://x\", sourceApplication=\"com.other.app\")",
        "continueUserActivity(\"browsing\", restorationHandler)",
    };
    EXPECT_EQ(ChannelSDK::sharedInstance().calls(), expected) << "a memory warning does not reach the SDK";
    ChannelSDK::sharedInstance().reset();
}
