#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hostkit/display_link/DisplayLink.h"
#include "hostkit/foundation/Locale.h"
#include "hostkit/foundation/RunLoop.h"
#include "hostkit/uikit/UIApplication.h"
#include "hostkit/uikit/UIScreen.h"
#include "vexel/core/VXLog.h"
#include "vexel/platform/VXApplication.h"
#include "vexel/platform/VXDirectorBridge.h"
#include "vexel/platform/ios/VXDirectorCaller.h"

using namespace vexel;

namespace {

// Stands in for the application shell's AppDelegate.
struct TestAppDelegate : Application {
    bool launchAnswer = true;
    int launches = 0;
    bool applicationDidFinishLaunching() override
    {
        ++launches;
        return launchAnswer;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

struct CountingDirector : DirectorBridge {
    int frames = 0;
    GLView* getOpenGLView() override { return nullptr; }
    void mainLoop() override { ++frames; }
    void drawScene() override {}
    EventDispatcher* getEventDispatcher() override { return nullptr; }
};

struct ApplicationTest : ::testing::Test {
    CountingDirector director;
    void SetUp() override { DirectorBridge::setInstance(&director); }
    void TearDown() override
    {
        VXDirectorCaller::destroy();
        DirectorBridge::setInstance(nullptr);
        hostkit::setPreferredLanguages({});
        hostkit::RunLoop::main().setManualMode(false);
    }
    void runRefreshes(int n)
    {
        for (int i = 0; i < n; ++i) hostkit::RunLoop::main().runOnce();
    }
};

} // namespace

TEST_F(ApplicationTest, TheConstructedApplicationIsTheSingleton)
{
    EXPECT_EQ(Application::getInstance(), nullptr);
    {
        TestAppDelegate app;
        EXPECT_EQ(Application::getInstance(), &app);
    }
    EXPECT_EQ(Application::getInstance(), nullptr);
}

TEST_F(ApplicationTest, FailedStartUpNeverStartsTheMainLoop)
{
    hostkit::RunLoop::main().setManualMode(true);
    TestAppDelegate app;
    app.launchAnswer = false;
    EXPECT_EQ(app.run(), 0);
    EXPECT_EQ(app.launches, 1);
    runRefreshes(5);
    EXPECT_EQ(director.frames, 0);
    EXPECT_FALSE(VXDirectorCaller::sharedDirectorCaller()->isMainLoopRunning());
}

TEST_F(ApplicationTest, MainLoopRunsAtTheAnimationInterval)
{
    hostkit::RunLoop::main().setManualMode(true);
    TestAppDelegate app;
    app.setAnimationInterval(1.0f / 30);
    EXPECT_EQ(VXDirectorCaller::sharedDirectorCaller()->interval(), 2);
    EXPECT_EQ(app.run(), 0);
    runRefreshes(6);
    EXPECT_EQ(director.frames, 3);

    // The pause interval draws every fifteenth refresh.
    app.setAnimationInterval(0.25f);
    EXPECT_EQ(VXDirectorCaller::sharedDirectorCaller()->interval(), 15);
    director.frames = 0;
    runRefreshes(30);
    EXPECT_EQ(director.frames, 2);

    // 1/60 in single precision is a little over 1/60: still one frame per refresh.
    app.setAnimationInterval(1.0f / 60);
    EXPECT_EQ(VXDirectorCaller::sharedDirectorCaller()->interval(), 1);

    VXDirectorCaller::destroy();
    director.frames = 0;
    runRefreshes(3);
    EXPECT_EQ(director.frames, 0);
}

TEST_F(ApplicationTest, DirectorEndingInsideATickStopsTheLoop)
{
    struct EndingDirector : CountingDirector {
        void mainLoop() override
        {
            ++frames;
            VXDirectorCaller::destroy();
        }
    } ending;
    DirectorBridge::setInstance(&ending);
    hostkit::RunLoop::main().setManualMode(true);
    VXDirectorCaller::sharedDirectorCaller()->setAnimationInterval(1.0 / 60);
    runRefreshes(3);
    EXPECT_EQ(ending.frames, 1);
}

TEST_F(ApplicationTest, LanguageComesFromTheFirstPreferredLanguage)
{
    TestAppDelegate app;
    struct Case {
        const char* preferred;
        const char* code;
        LanguageType language;
    } cases[] = {
        {"zh-Hans-CN", "zh", LanguageType::CHINESE}, {"pt-BR", "pt", LanguageType::PORTUGUESE},
        {"sv", "sv", LanguageType::ENGLISH},         {"bg-BG", "bg", LanguageType::BULGARIAN},
        {"nb-NO", "nb", LanguageType::NORWEGIAN},    {"ja", "ja", LanguageType::JAPANESE},
    };
    for (const Case& c : cases) {
        hostkit::setPreferredLanguages({c.preferred, "fr"});
        EXPECT_STREQ(app.getCurrentLanguageCode(), c.code);
        EXPECT_EQ(app.getCurrentLanguage(), c.language) << c.preferred;
    }

    // One buffer, overwritten by the next call.
    hostkit::setPreferredLanguages({"de-DE"});
    const char* first = app.getCurrentLanguageCode();
    hostkit::setPreferredLanguages({"ko"});
    const char* second = app.getCurrentLanguageCode();
    EXPECT_EQ(first, second);
    EXPECT_STREQ(first, "ko");
}

TEST_F(ApplicationTest, PlatformFollowsTheIdiomAndURLsStayWeb)
{
    TestAppDelegate app;
    EXPECT_EQ(app.getTargetPlatform(), ApplicationProtocol::Platform::OS_IPHONE);
    hostkit::UIDevice::currentDevice().setUserInterfaceIdiom(hostkit::UIUserInterfaceIdiom::Pad);
    EXPECT_EQ(app.getTargetPlatform(), ApplicationProtocol::Platform::OS_IPAD);
    hostkit::UIDevice::currentDevice().setUserInterfaceIdiom(hostkit::UIUserInterfaceIdiom::Phone);
    EXPECT_FALSE(app.openURL("file:///etc/passwd"));
    EXPECT_FALSE(app.openURL("$(reboot)"));
}

namespace {
std::vector<std::string> g_openLog;
void keepOpenLog(const char* line)
{
    g_openLog.emplace_back(line);
}
} // namespace

// Scripts can ask for any URL: only the allowed schemes reach the platform, the rest are refused
// with a log line. The opener "true" stands in for the platform and accepts what it is handed.
TEST_F(ApplicationTest, OpenURLHandsOnlyAllowedSchemesToThePlatform)
{
    TestAppDelegate app;
    hostkit::UIApplication::sharedApplication().setURLOpener("true");
    vexel::setLogSink(keepOpenLog);
    struct Case {
        const char* url;
        bool opened;
        bool refused;
    };
    const Case cases[] = {
        {"https://example.com/a?b=1", true, false}, {"http://example.com", true, false},
        {"tel:123", false, true},                    {"mygame://level/2", false, true},
        {"file:///etc/passwd", false, true},         {"$(reboot)", false, true},
        {"", false, true},                           {"://x", false, true},
    };
    for (const Case& c : cases) {
        g_openLog.clear();
        EXPECT_EQ(app.openURL(c.url), c.opened) << c.url;
        EXPECT_EQ(!g_openLog.empty() && g_openLog[0].find("openURL refuses") != std::string::npos, c.refused) << c.url;
    }
    // A scheme the game adds passes the engine (the Linux stand-in opens web URLs only).
    app.allowURLScheme("MyGame");
    g_openLog.clear();
    EXPECT_FALSE(app.openURL("mygame://level/2"));
    EXPECT_TRUE(g_openLog.empty());
    vexel::setLogSink(nullptr);
    hostkit::UIApplication::sharedApplication().setURLOpener("");
}
