// The sample game as the shipped program runs it: the application controller and delegate start
// samples/sample-game's scripts; a scripted run with the fixed frame time shows the expected frames
// and stores its score; a restart from script in the middle of a round starts the game again.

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
// bottom), and script expressions evaluated at chosen refreshes.
struct SampleRun {
    std::string inputScript;
    long passes = 0;
    std::map<uint64_t, std::vector<uint8_t>> frames;
    std::map<long, std::string> evaluateAt;
    std::map<std::string, std::string> answers;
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

} // namespace

TEST(SampleGame, AScriptedRunShowsItsFramesAndStoresTheScore)
{
    SampleRun run;
    run.inputScript = kExpected + "round.txt";
    run.passes = 800;
    run.frames[120];
    run.frames[480];
    run.evaluateAt[300] = "vx.Director.getInstance().getRunningScene().getName() + ' ' + sdkHelper.user.userId";
    runSample(run);
    EXPECT_EQ(run.answers["vx.Director.getInstance().getRunningScene().getName() + ' ' + sdkHelper.user.userId"],
              "play user-1")
        << "a round runs, and the SDK's login reached the game's sdkHelper";
    expectFrame(run.frames[120], "title.png");
    expectFrame(run.frames[480], "round.png");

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
    runSample(run);
    EXPECT_EQ(run.answers["(__restartVM(), game.current.time > 0)"], "true");
    EXPECT_EQ(run.answers["[typeof game.current, vx.Director.getInstance().getRunningScene().getName()].join()"],
              "undefined,title")
        << "the new global starts from the title";
    // The interrupted round was not stored; the round played after the restart was.
    const std::string end = run.answers["end"];
    EXPECT_EQ(end.substr(0, 8), "title 1 ") << end;
}
