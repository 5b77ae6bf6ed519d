// The sample game as the shipped program runs it: the application controller and delegate start
// samples/sample-game's scripts; a scripted run with the fixed frame time shows the expected frames,
// with the sprites, menu and labels its README describes where the input and the seeded generator put
// them, logs no script error and stores its score; a restart from script in the middle of a round
// starts the game again.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/AppController.h"
#include "app/AppDelegate.h"
#include "hostkit/channel_sdk/ChannelSDK.h"
#include "hostkit/eagl/EAGLContext.h"
#include "hostkit/foundation/FileWriting.h"
#include "hostkit/foundation/RunLoop.h"
#include "hostkit/uikit/ImageEncoding.h"
#include "hostkit/uikit/InputScript.h"
#include "hostkit/uikit/UIScreen.h"
#include "tests/app/AppTestSupport.h"
#include "tests/audio/AudioTestSupport.h"
#include "tests/support/ScratchFolder.h"
#include "vexel/core/VXDirector.h"
#include "vexel/core/VXScriptEngineManager.h"
#include "vexel/platform/VXImage.h"
#include "vexel/platform/ios/VXAccelerometerDispatcher.h"
#include "vexel/platform/ios/VXDirectorCaller.h"
#include "vexel/platform/ios/VXEAGLView.h"
#include "vexel/platform/ios/VXES2Renderer.h"

using namespace vexel_test;

namespace {

constexpr int kWidth = 480;
constexpr int kHeight = 320;

const std::string kExpected = std::string(VX_TEST_FIXTURES) + "/sample-game/";

std::string sampleBundle()
{
    return std::string(VX_TEST_FIXTURES) + "/../../samples/sample-game";
}

// One run of the sample: the frames asked for, read back as they are presented (rows top to
// bottom), script expressions evaluated at chosen refreshes, and the last script error of the run.
struct SampleRun {
    std::string inputScript;
    long passes = 0;
    std::map<uint64_t, std::vector<uint8_t>> frames;
    std::map<long, std::string> evaluateAt;
    std::map<std::string, std::string> answers;
    std::string scriptError;
};

void runSample(SampleRun& run)
{
    waveOutputPath();
    const std::string root = ownFolder("sample");
    freshFolder(root);
    hostkit::Bundle::main().setResourcePath(sampleBundle());
    vexel::FileUtils* files = vexel::FileUtils::getInstance();
    files->setDefaultResourceRootPath(hostkit::Bundle::main().resourcePath() + "/");
    files->setSearchPaths({});
    // A restart makes new file utilities: the documents folder is where their writable path comes from.
    hostkit::setDocumentsDirectory(root);
    files->setWritablePath(root + "/");
    hostkit::ChannelSDK::sharedInstance().reset();

    hostkit::InputScript input;
    std::string error;
    if (!run.inputScript.empty()) {
        ASSERT_TRUE(input.loadFile(run.inputScript, &error)) << error;
    }
    hostkit::RunLoop& loop = hostkit::RunLoop::main();
    loop.setManualMode(true);
    const uint64_t firstPass = loop.passCount();
    loop.setPassLimit(firstPass + run.passes);
    hostkit::UIScreen::mainScreen().setBounds(hostkit::CGRectMake(0, 0, kWidth, kHeight));

    {
        AppDelegate delegate;
        vexel::VXEAGLView* view = nullptr;
        int source = 0;
        AppController controller([&](hostkit::UIWindow* window, vexel::VXEAGLView* glView) {
            view = glView;
            input.play(window);
            // Runs before the display link in each pass: it sees the frames presented so far.
            source = loop.addSource([&](double) {
                const uint64_t presented = view->context()->presentedFrames();
                auto wanted = run.frames.find(presented);
                if (wanted != run.frames.end() && wanted->second.empty()) {
                    hostkit::EAGLContext::setCurrentContext(view->context());
                    glBindFramebuffer(GL_FRAMEBUFFER, view->renderer()->defaultFrameBuffer());
                    std::vector<uint8_t> pixels = hostkit::readPixels(0, 0, kWidth, kHeight);
                    const size_t stride = kWidth * 4;
                    wanted->second.resize(pixels.size());
                    for (int y = 0; y < kHeight; ++y) {
                        std::copy_n(pixels.data() + stride * (kHeight - 1 - y), stride, wanted->second.data() + stride * y);
                    }
                }
                const long pass = static_cast<long>(loop.passCount() - firstPass);
                auto expression = run.evaluateAt.find(pass);
                if (expression != run.evaluateAt.end()) run.answers[expression->second] = scriptText(expression->second);
            });
        });
        hostkit::UIApplicationMain(controller);
        loop.removeSource(source);
        ASSERT_FALSE(controller.failed());
        // The script host keeps the last script error in the local storage, which starts empty here;
        // a helper of the game that cannot make a node throws.
        run.scriptError = scriptText("sys.localStorage.getItem('js_error') || ''");
        run.answers["end"] = scriptText("[vx.Director.getInstance().getRunningScene().getName(), "
                                        "sys.localStorage.getItem('sample.played'), "
                                        "sys.localStorage.getItem('sample.last')].join(' ')");
        endLaunch();
    }
    vexel::VXAccelerometerDispatcher::releaseSharedAccelerometerDispatcher();
    hostkit::ChannelSDK::sharedInstance().reset();
    hostkit::setDocumentsDirectory("");
    loop.setManualMode(false);
}

bool updating()
{
    const char* update = std::getenv("VEXEL_UPDATE_EXPECTED");
    return update && std::string(update) == "1";
}

// The share of pixels whose channels differ from the expected frame's by more than the tolerance.
void expectFrame(const std::vector<uint8_t>& frame, const std::string& name)
{
    ASSERT_EQ(frame.size(), static_cast<size_t>(kWidth * kHeight * 4)) << name << " was not presented";
    const std::string path = kExpected + name;
    if (updating()) {
        std::vector<uint8_t> png = hostkit::encodePNG(frame.data(), kWidth, kHeight, 4);
        ASSERT_TRUE(hostkit::writeFileAtomically(path, png.data(), png.size()));
        return;
    }
    auto* image = new vexel::Image();
    ASSERT_TRUE(image->initWithImageFile(path)) << path;
    ASSERT_EQ(image->getWidth(), kWidth);
    ASSERT_EQ(image->getDataLen(), static_cast<ssize_t>(frame.size()));
    const uint8_t* expected = image->getData();
    size_t differing = 0;
    for (size_t i = 0; i < frame.size(); i += 4) {
        for (size_t c = 0; c < 3; ++c) {
            if (std::abs(int(frame[i + c]) - int(expected[i + c])) > 8) {
                ++differing;
                break;
            }
        }
    }
    image->release();
    EXPECT_LE(differing, frame.size() / 4 / 200) << name << ": " << differing << " pixels differ";
    if (differing > frame.size() / 4 / 200) {
        std::vector<uint8_t> png = hostkit::encodePNG(frame.data(), kWidth, kHeight, 4);
        const std::string seen = ownFolder() + "/seen-" + name;
        hostkit::writeFileAtomically(seen, png.data(), png.size());
        ADD_FAILURE() << "the frame shown is in " << seen;
    }
}

// A colour that only one kind of node of the game draws, told apart from the backdrops, the tile map
// and the sparks.
struct Colour {
    const char* name;
    bool (*matches)(const uint8_t* rgba);
};

// The sheet's star, (255, 210, 40), however far it has faded into the title's backdrop.
const Colour kStarGold{"star gold", [](const uint8_t* p) { return p[0] > 150 && p[1] > 110 && p[2] + 90 < p[0]; }};
// The coin's rim, (240, 180, 30): neither the ship's body nor a star's gold.
const Colour kCoinRim{"coin rim", [](const uint8_t* p) { return p[0] > 215 && p[1] > 150 && p[1] < 200 && p[2] < 80; }};
// The ship's body, (250, 240, 120), and its wings, (90, 200, 255).
const Colour kShipBody{"ship yellow", [](const uint8_t* p) { return p[0] > 235 && p[1] > 236 && p[2] > 100 && p[2] < 145; }};
const Colour kShipWing{"ship blue", [](const uint8_t* p) { return p[0] > 60 && p[0] < 130 && p[1] > 180 && p[2] > 235; }};
// Labels, the text field and the menu write in white.
const Colour kText{"text white", [](const uint8_t* p) { return p[0] > 220 && p[1] > 220 && p[2] > 220; }};

// The settings screen's vxui widgets: a button's blue face, (40, 90, 200); the slider's yellow knob,
// (250, 240, 120).
const Colour kButtonBlue{"button blue", [](const uint8_t* p) { return p[0] > 25 && p[0] < 60 && p[1] > 70 && p[1] < 110 && p[2] > 180; }};
const Colour kKnobYellow{"knob yellow", [](const uint8_t* p) { return p[0] > 235 && p[1] > 225 && p[2] > 100 && p[2] < 145; }};

// Where a node must show: a pixel of its colour within `reach` points of (x, y), in the game's
// coordinates (origin at the bottom left), whatever the expected frame holds.
struct Probe {
    const char* what;
    int x, y, reach;
    const Colour& colour;
};

void expectProbes(const std::vector<uint8_t>& frame, const std::string& name, std::initializer_list<Probe> probes)
{
    ASSERT_EQ(frame.size(), static_cast<size_t>(kWidth * kHeight * 4)) << name << " was not presented";
    for (const Probe& probe : probes) {
        bool found = false;
        for (int y = probe.y - probe.reach; y <= probe.y + probe.reach && !found; ++y) {
            for (int x = probe.x - probe.reach; x <= probe.x + probe.reach && !found; ++x) {
                if (x < 0 || x >= kWidth || y < 0 || y >= kHeight) continue;
                found = probe.colour.matches(frame.data() + ((kHeight - 1 - y) * kWidth + x) * 4);
            }
        }
        EXPECT_TRUE(found) << name << ": no " << probe.colour.name << " near (" << probe.x << ", " << probe.y
                           << "), where " << probe.what << " should be";
    }
}

} // namespace

TEST(SampleGame, AScriptedRunShowsItsFramesAndStoresTheScore)
{
    SampleRun run;
    run.inputScript = kExpected + "round.txt";
    run.passes = 800;
    run.frames[30];
    run.frames[480];
    run.evaluateAt[300] = "vx.Director.getInstance().getRunningScene().getName() + ' ' + sdkHelper.user.userId";
    runSample(run);
    EXPECT_EQ(run.answers["vx.Director.getInstance().getRunningScene().getName() + ' ' + sdkHelper.user.userId"],
              "play user-1")
        << "a round runs, and the SDK's login reached the game's sdkHelper";
    EXPECT_EQ(run.scriptError, "") << "the run stopped on a script error";
    // The title, after the name is typed and before the tap: the seeded stars twinkle around the
    // game's name, the best score, the name field and the menu.
    expectProbes(run.frames[30], "title",
                 {{"the game's name", 240, 230, 20, kText},
                  {"the best score", 240, 180, 20, kText},
                  {"the name typed in the field", 240, 150, 8, kText},
                  {"the \"Play\" menu", 240, 110, 10, kText},
                  {"a star", 257, 277, 4, kStarGold},
                  {"a star", 107, 200, 4, kStarGold},
                  {"a star", 386, 70, 4, kStarGold}});
    // The round, with the ship where the last touch led it and the coins where the round's seed
    // dropped them.
    expectProbes(run.frames[480], "round",
                 {{"the score", 60, 300, 20, kText},
                  {"the ship's body", 299, 56, 6, kShipBody},
                  {"the ship's left wing", 291, 46, 3, kShipWing},
                  {"the ship's right wing", 307, 46, 3, kShipWing},
                  {"a coin", 220, 261, 10, kCoinRim},
                  {"a coin", 169, 198, 10, kCoinRim},
                  {"a coin", 93, 136, 10, kCoinRim},
                  {"a coin", 358, 79, 10, kCoinRim}});
    expectFrame(run.frames[30], "title.png");
    expectFrame(run.frames[480], "round.png");
    // The title's music and the catches' effects reached OpenAL Soft's output.
    EXPECT_GT(rmsOf(waveOutputPath(), 0, 0), 0.01) << "the run played no sound";

    std::istringstream end(run.answers["end"]);
    std::string scene, played, score;
    end >> scene >> played >> score;
    EXPECT_EQ(scene, "title");
    EXPECT_EQ(played, "1");
    if (updating()) {
        hostkit::writeFileAtomically(kExpected + "score.txt", score.data(), score.size());
        return;
    }
    std::ifstream expectedScore(kExpected + "score.txt");
    std::string stored;
    expectedScore >> stored;
    EXPECT_EQ(score, stored) << "the round stores the score it played";
}

TEST(SampleGame, ARestartFromScriptMidRoundStartsTheGameAgain)
{
    SampleRun run;
    run.passes = 1300;
    // In the middle of the first round, the game's script asks the host for a restart.
    run.evaluateAt[400] = "(__restartVM(), game.current.time > 0)";
    run.evaluateAt[420] = "[typeof game.current, vx.Director.getInstance().getRunningScene().getName()].join()";
    // The UI module registers its classes again in their fixed order.
    const std::string uiClasses = "Object.getOwnPropertyNames(vxui).filter(function (k) {"
                                  " return typeof vxui[k] === 'function'; }).join()";
    run.evaluateAt[390] = uiClasses;
    run.evaluateAt[430] = uiClasses + " + ''";
    runSample(run);
    EXPECT_EQ(run.answers[uiClasses + " + ''"], run.answers[uiClasses]);
    EXPECT_EQ(run.answers[uiClasses].substr(0, 34), "Widget,Layout,RelativeBox,Abstract") << run.answers[uiClasses];
    EXPECT_EQ(run.answers["(__restartVM(), game.current.time > 0)"], "true");
    EXPECT_EQ(run.answers["[typeof game.current, vx.Director.getInstance().getRunningScene().getName()].join()"],
              "undefined,title")
        << "the new global starts from the title";
    // The interrupted round was not stored; the round played after the restart was.
    const std::string end = run.answers["end"];
    EXPECT_EQ(end.substr(0, 8), "title 1 ") << end;
}

TEST(SampleGame, TheSettingsAndHelpScreensAnswerTheirWidgets)
{
    SampleRun run;
    run.inputScript = kExpected + "screens.txt";
    run.passes = 300;
    run.frames[60];
    run.frames[200];
    const std::string settings = "[sys.localStorage.getItem('sample.effects'), "
                                 "Math.round(parseFloat(sys.localStorage.getItem('sample.volume')) * 100), "
                                 "Math.round(jsb.AudioEngine.getVolume(game.look.musicId) * 100)].join(' ')";
    run.evaluateAt[120] = settings;
    const auto sceneAt = [&run](long pass) {
        const std::string expression = "vx.Director.getInstance().getRunningScene().getName() + '@" + std::to_string(pass) + "'";
        run.evaluateAt[pass] = expression;
        return expression;
    };
    const std::string atSettings = sceneAt(85), atHelp = sceneAt(200), atTitle = sceneAt(290);
    runSample(run);
    EXPECT_EQ(run.scriptError, "") << "the run stopped on a script error";
    // The settings, after the drag and before the check box is touched: the tick, the slider's knob at a
    // quarter, the list of rounds and the button back.
    expectProbes(run.frames[60], "settings",
                 {{"the heading", 240, 290, 14, kText},
                  {"the check box's tick", 60, 240, 6, kText},
                  {"the volume slider's knob, dragged to a quarter", 290, 200, 8, kKnobYellow},
                  {"the first row of the list", 240, 132, 10, kText},
                  {"the back button", 240, 30, 10, kButtonBlue}});
    expectProbes(run.frames[200], "help", {{"the document's heading", 240, 250, 20, kText}});
    expectFrame(run.frames[60], "settings.png");
    expectFrame(run.frames[200], "help.png");
    EXPECT_EQ(run.answers[atSettings], "settings@85");
    EXPECT_EQ(run.answers[atHelp], "help@200");
    EXPECT_EQ(run.answers[atTitle], "title@290") << "touching the help screen goes back to the title";
    // The ball was dragged from 80% to about a quarter of the bar: the stored volume and the music's follow it.
    std::istringstream stored(run.answers[settings]);
    std::string effects;
    int volume = -1, playing = -1;
    stored >> effects >> volume >> playing;
    EXPECT_EQ(effects, "off") << "the check box turned the effects off";
    EXPECT_GE(volume, 20);
    EXPECT_LE(volume, 30);
    EXPECT_EQ(playing, volume) << "the music plays at the volume the slider set";
}

