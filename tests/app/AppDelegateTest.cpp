// The application delegate's start-up over the real script host and a headless director: the
// binding modules, the boot and start scripts in their order, the start-tree switch by the clock, a
// restart, and the trips to the background and back.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "hostkit/foundation/Date.h"
#include "tests/app/AppTestSupport.h"
#include "tests/audio/AudioTestSupport.h"
#include "tests/support/DirectorGLTest.h"
#include "vexel/audio/VXSimpleAudioEngine.h"
#include "vexel/core/VXEventDispatcher.h"
#include "vexel/core/VXEventListenerCustom.h"
#include "vexel/core/VXScriptEngineManager.h"
#include "vexel/platform/ios/VXDirectorCaller.h"

using namespace vexel_test;

namespace {

// Scripts of a bundle made by the tests: each start script adds its name to `order`, with whether
// the host was installed as the engine's script engine when it ran.
const char* const kPrepare = "var order = []; var vx = {Class: function () {}}; vx.Class.extend = function () {};\n";
const char* const kBoot = R"(
var jsb = {reflection: new JavaScriptObjCBridge()};
vx.game = {};
order.push('boot:' + __engineInstalled());
)";
const char* const kInfo = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
                          "<key>CFBundleIdentifier</key><string>org.vexel.test</string>"
                          "<key>CFBundleShortVersionString</key><string>2.0</string></dict></plist>\n";

bool engineInstalled(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgsFromVp(argc, vp).rval().setBoolean(vexel::ScriptEngineManager::getInstance()->getScriptEngine() ==
                                                   ScriptingCore::getInstance());
    return true;
}

void registerProbe(JSContext* cx, JS::HandleObject global)
{
    JS_DefineFunction(cx, global, "__engineInstalled", engineInstalled, 0, 0);
}

class AppDelegateTest : public DirectorGLTestOf<64, 64> {
protected:
    void SetUp() override
    {
        DirectorGLTestOf<64, 64>::SetUp();
        bundle = freshBundle("delegate");
        writeText(bundle + "/script/jsb_prepare.js", kPrepare);
        writeText(bundle + "/script/jsb_boot.js", kBoot);
        writeText(bundle + "/main.js", "order.push('main:' + __engineInstalled());\n");
        writeText(bundle + "/Info.plist", kInfo);
        hostkit::setClockOverride(AppDelegate::kStartTreeDeadline + 1);
    }

    void TearDown() override
    {
        hostkit::clearClockOverride();
        delegate.reset();
        vexel::VXDirectorCaller::destroy();
        DirectorGLTestOf<64, 64>::TearDown();
    }

    void launch()
    {
        delegate = std::make_unique<AppDelegate>();
        ScriptingCore::getInstance()->addRegistrationCallback(registerProbe);
        ASSERT_TRUE(delegate->applicationDidFinishLaunching());
        // The test steps the frames itself.
        vexel::VXDirectorCaller::destroy();
    }

    std::string bundle;
    std::unique_ptr<AppDelegate> delegate;
};

} // namespace

TEST_F(AppDelegateTest, LaunchRegistersTheModulesThenRunsBootPackageInfoAndStartScripts)
{
    launch();
    EXPECT_EQ(scriptText("order.join()"), "boot:false,main:true")
        << "the host becomes the engine's script engine between the boot and the start script";
    EXPECT_EQ(scriptText("vx.game.packageInfo"), "org.vexel.test-2.0");
    EXPECT_EQ(delegate->startScript(), "main.js");
    EXPECT_EQ(scriptText("[typeof vx.Node, typeof sys.localStorage, typeof JavaScriptObjCBridge, typeof XMLHttpRequest,"
                         " typeof WebSocket, typeof SocketIO].join()"),
              "function,object,function,function,function,function");
    // The UI module and its hand-written bindings, in that order: the listener is on the generated prototype.
    EXPECT_EQ(scriptText("[typeof vxui.Widget, typeof vxui.Button.prototype.addTouchEventListener,"
                         " typeof vxui.LayoutParameter.prototype.setMargin].join()"),
              "function,function,function");
    // The extension module, after the core one: its classes hang off the core's prototypes.
    EXPECT_EQ(scriptText("[typeof vx.ControlSwitch, typeof vx.TableView, typeof vx.EventListenerAssetsManager,"
                         " Object.getPrototypeOf(vx.Control.prototype) === vx.Layer.prototype].join()"),
              "function,function,function,true");
    EXPECT_FLOAT_EQ(static_cast<float>(director->getAnimationInterval()), 1.0f / 60);
    // The host's own registrar, the probe, and the modules that are built.
    size_t built = 0;
    for (const AppDelegate::BindingModule& module : AppDelegate::bindingModules()) built += module.registrar != nullptr;
    EXPECT_EQ(ScriptingCore::getInstance()->getRegistrationCallbackCount(), 2 + built);
}

TEST_F(AppDelegateTest, BindingModulesKeepTheirFixedOrder)
{
    const std::vector<std::string> expected = {
        "register_all_vexel", "register_vexel_js_core", "register_vexel_system", "register_all_vexel_extension",
        "register_all_vexel_extension_manual", "register_vexel_chipmunk", "register_vexel_opengl",
        "register_all_vexel_builder", "register_vexel_builder_reader", "register_all_vexel_ui",
        "register_all_vexel_ui_manual", "register_all_vexel_studio", "register_all_vexel_studio_manual",
        "register_all_vexel_spine", "register_all_vexel_spine_manual", "MinXmlHttpRequest::registerScriptClass",
        "register_vexel_websocket", "register_vexel_socketio", "register_all_vexel_3d", "register_all_vexel_3d_manual",
        "register_all_vexel_3d_extension", "register_all_vexel_physics3d", "register_all_vexel_physics3d_manual",
        "register_all_vexel_navmesh", "register_all_vexel_navmesh_manual", "register_all_vexel_experimental_video",
        "register_all_vexel_experimental_video_manual", "register_all_vexel_experimental_webView",
        "register_all_vexel_experimental_webView_manual", "register_all_vexel_audioengine",
        "register_js_objc_bridge"};
    std::vector<std::string> names;
    for (const AppDelegate::BindingModule& module : AppDelegate::bindingModules()) names.push_back(module.name);
    EXPECT_EQ(names, expected);
}

TEST_F(AppDelegateTest, TheClockChoosesTheStartTree)
{
    writeText(bundle + "/start/main.js", "order.push('start-main:' + __engineInstalled());\n");
    vexel::FileUtils* files = vexel::FileUtils::getInstance();

    // One second after the deadline nothing changes.
    EXPECT_EQ(AppDelegate::chooseStartScript(AppDelegate::kStartTreeDeadline + 1), "main.js");
    EXPECT_EQ(files->getSearchPaths(), std::vector<std::string>{bundle + "/"});

    // At the deadline "start/" comes first and the start script is what the search finds there.
    hostkit::setClockOverride(AppDelegate::kStartTreeDeadline);
    launch();
    EXPECT_EQ(delegate->startScript(), bundle + "/start/main.js");
    ASSERT_FALSE(files->getSearchPaths().empty());
    EXPECT_EQ(files->getSearchPaths().front(), bundle + "/start/");
    EXPECT_EQ(scriptText("order.join()"), "boot:false,start-main:true");
}

TEST_F(AppDelegateTest, AMissingStartScriptFailsWithoutStoppingTheStartUp)
{
    std::filesystem::remove(bundle + "/main.js");
    hostkit::setClockOverride(AppDelegate::kStartTreeDeadline - 86400);
    launch();
    EXPECT_EQ(delegate->startScript(), "");
    EXPECT_EQ(scriptText("order.join()"), "boot:false");
    EXPECT_EQ(scriptText("vx.game.packageInfo"), "org.vexel.test-2.0");
}

TEST_F(AppDelegateTest, ARestartRegistersEveryModuleAgainIntoTheNewGlobal)
{
    launch();
    const size_t registrars = ScriptingCore::getInstance()->getRegistrationCallbackCount();
    ASSERT_TRUE(ScriptingCore::getInstance()->evalString("globalThis.marker = 1;"));
    ScriptingCore::getInstance()->restartEngine();
    vexel::VXDirectorCaller::destroy();
    EXPECT_EQ(scriptText("typeof marker"), "undefined") << "a new global";
    // The probe was the test's own and is gone; the modules came back in full.
    EXPECT_EQ(ScriptingCore::getInstance()->getRegistrationCallbackCount(), registrars - 1);
    EXPECT_EQ(scriptText("[typeof vx.Node, typeof sys.localStorage, typeof vx.game.packageInfo].join()"),
              "function,object,string");
}

TEST_F(AppDelegateTest, BackgroundHidesBeforeAudioPausesAndForegroundShowsAfterTheAnimationRestarts)
{
    waveOutputPath();
    launch();
    VexelAudio::SimpleAudioEngine* audio = VexelAudio::SimpleAudioEngine::getInstance();
    ASSERT_NE(audio, nullptr);
    const std::string music = writeTone("music.wav", ToneSpec{440, 2.0});
    audio->playBackgroundMusic(music.c_str(), true);
    ASSERT_TRUE(audio->isBackgroundMusicPlaying());

    std::vector<std::string> seen;
    auto* displayLink = static_cast<vexel::DisplayLinkDirector*>(director);
    auto state = [&](const char* name) {
        return std::string(name) + (displayLink->isAnimationStopped() ? " stopped" : " animating") +
               (audio->isBackgroundMusicPlaying() ? " playing" : " paused");
    };
    vexel::EventDispatcher* dispatcher = director->getEventDispatcher();
    auto* hide = dispatcher->addCustomEventListener(AppDelegate::kHideEvent,
                                                    [&](vexel::EventCustom*) { seen.push_back(state("hide")); });
    auto* show = dispatcher->addCustomEventListener(AppDelegate::kShowEvent,
                                                    [&](vexel::EventCustom*) { seen.push_back(state("show")); });

    delegate->applicationDidEnterBackground();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    delegate->applicationWillEnterForeground();
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    EXPECT_FALSE(displayLink->isAnimationStopped());
    EXPECT_EQ(seen, (std::vector<std::string>{"hide stopped playing", "show animating paused"}));

    dispatcher->removeEventListener(hide);
    dispatcher->removeEventListener(show);
    VexelAudio::SimpleAudioEngine::end();
}
