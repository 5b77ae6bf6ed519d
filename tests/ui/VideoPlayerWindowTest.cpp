// A video player in a real X window (run under xvfb-run by the ui.VideoPlayerShowsItsFramesInAWindow
// test): what the window shows is read back from the X server.
#include <gtest/gtest.h>

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <initializer_list>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "hostkit/eagl/EAGLContext.h"
#include "hostkit/foundation/RunLoop.h"
#include "hostkit/media_player/MPMoviePlayerController.h"
#include "hostkit/uikit/UIView.h"
#include "hostkit/uikit/X11Window.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/TestVideo.h"
#include "vexel/core/VXAutoreleasePool.h"
#include "vexel/core/VXDirector.h"
#include "vexel/platform/ios/VXDirectorCaller.h"
#include "vexel/platform/ios/VXEAGLView.h"
#include "vexel/platform/ios/VXES2Renderer.h"
#include "vexel/platform/ios/VXGLViewImpl.h"
#include "vexel/scene/VXLayer.h"
#include "vexel/scene/VXScene.h"
#include "vexel/ui/VXVideoPlayer.h"
#include "vexel/ui/ios/VXUIVideoViewWrapperIos.h"

using vexel::experimental::ui::VideoPlayer;

namespace {

using Rgb = std::array<int, 3>;

constexpr int kWidth = 160;
constexpr int kHeight = 120;
const Rgb kBlue{0, 0, 255}, kRed{255, 0, 0}, kGreen{0, 128, 0}, kYellow{255, 255, 0};

const std::string kDir = vexel_test::ownFolder("video-window");

int channel(unsigned long pixel, unsigned long mask)
{
    if (mask == 0) return 0;
    int shift = 0;
    while (((mask >> shift) & 1) == 0) ++shift;
    const unsigned long max = mask >> shift;
    return static_cast<int>(((pixel & mask) >> shift) * 255 / max);
}

// A copy of what the X window shows.
class WindowPicture {
public:
    explicit WindowPicture(const hostkit::X11Window& window)
    {
        auto* display = static_cast<Display*>(window.display());
        XSync(display, False);
        _image = XGetImage(display, window.window(), 0, 0, kWidth, kHeight, AllPlanes, ZPixmap);
    }
    ~WindowPicture()
    {
        if (_image) XDestroyImage(_image);
    }
    bool ok() const { return _image != nullptr; }
    // x and y in window points from the top left.
    Rgb at(int x, int y) const
    {
        const unsigned long pixel = XGetPixel(_image, x, y);
        return {channel(pixel, _image->red_mask), channel(pixel, _image->green_mask), channel(pixel, _image->blue_mask)};
    }

private:
    XImage* _image = nullptr;
};

::testing::AssertionResult near(const Rgb& got, const Rgb& want)
{
    for (size_t i = 0; i < 3; ++i) {
        if (std::abs(got[i] - want[i]) > 40) {
            return ::testing::AssertionFailure()
                   << "(" << got[0] << ", " << got[1] << ", " << got[2] << ") instead of (" << want[0] << ", " << want[1]
                   << ", " << want[2] << ")";
        }
    }
    return ::testing::AssertionSuccess();
}

class VideoPlayerWindow : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        if (!std::getenv("VX_TEST_X_WINDOW")) return;
        // 64 x 48: the top half red for half a second, then yellow; the bottom half green throughout.
        video = vexel_test::makeVideoFrom(
            kDir, "halves.mp4",
            "color=c=red:s=64x48:r=10:d=0.5[a];color=c=yellow:s=64x48:r=10:d=0.5[b];"
            "[a][b]concat=n=2:v=1:a=0,drawbox=x=0:y=24:w=64:h=24:color=green:t=fill[out0]");
    }
    static void TearDownTestSuite() { vexel_test::removeFolder(kDir); }

    void SetUp() override
    {
        if (!std::getenv("VX_TEST_X_WINDOW")) GTEST_SKIP() << "needs the X display that xvfb-run gives";
        ASSERT_FALSE(video.empty()) << "ffmpeg could not make the test video";
        hostkit::RunLoop::main().setManualMode(true);
        if (vexel::Director* leftOver = vexel::Director::getInstanceIfCreated()) {
            leftOver->end();
            leftOver->mainLoop();
        }
        // The window comes first: contexts made after it present into it.
        x11 = hostkit::X11Window::open(kWidth, kHeight, "video player");
        ASSERT_TRUE(x11);
        window = std::make_unique<hostkit::UIWindow>(hostkit::CGRectMake(0, 0, kWidth, kHeight));
        view = vexel::VXEAGLView::viewWithFrame(hostkit::CGRectMake(0, 0, kWidth, kHeight), hostkit::kEAGLColorFormatRGBA8,
                                                GL_DEPTH24_STENCIL8_OES);
        ASSERT_TRUE(view);
        ASSERT_TRUE(view->context()->isPresentingToWindow());
        window->addSubview(view.get());
        view->layoutIfNeeded();
        glView = vexel::GLViewImpl::createWithEAGLView(view.get());
        glView->retain();
        director = vexel::Director::getInstance();
        director->setOpenGLView(glView);

        scene = vexel::Scene::create();
        scene->addChild(vexel::LayerColor::create(vexel::Color4B(0, 0, 255, 255), kWidth, kHeight));
        director->runWithScene(scene);
    }

    void TearDown() override
    {
        if (!x11) return;
        if (vexel::Director::getInstanceIfCreated()) {
            director->end();
            director->mainLoop();
        }
        if (glView) glView->release();
        vexel::PoolManager::getInstance()->getCurrentPool()->clear();
        vexel::VXDirectorCaller::destroy();
        view.reset();
        window.reset();
        x11.reset();
        hostkit::RunLoop::main().setManualMode(false);
    }

    void tick(int frames = 1)
    {
        for (int i = 0; i < frames; ++i) {
            hostkit::RunLoop::main().runOnce();
            director->mainLoop();
        }
    }

    // Plays the players: each movie is opened on a worker and begins on the frame that takes it.
    // Frames are run until all play, a millisecond apart.
    void playOpened(std::initializer_list<VideoPlayer*> players)
    {
        for (VideoPlayer* player : players) player->play();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        auto allPlaying = [&] {
            for (VideoPlayer* player : players) {
                if (!player->isPlaying()) return false;
            }
            return true;
        };
        while (!allPlaying() && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            tick();
        }
        EXPECT_TRUE(allPlaying());
    }

    // A player of the test video over the rectangle with its bottom left at (x, y), in the design's
    // coordinates (origin bottom left).
    VideoPlayer* addPlayer(float x, float y, float width, float height)
    {
        VideoPlayer* player = VideoPlayer::create();
        player->setAnchorPoint(vexel::Vec2(0, 0));
        player->setPosition(vexel::Vec2(x, y));
        player->setContentSize(vexel::Size(width, height));
        player->setFileName(video);
        scene->addChild(player);
        return player;
    }

    static std::string video;
    std::unique_ptr<hostkit::X11Window> x11;
    std::unique_ptr<hostkit::UIWindow> window;
    std::unique_ptr<vexel::VXEAGLView> view;
    vexel::GLViewImpl* glView = nullptr;
    vexel::Director* director = nullptr;
    vexel::Scene* scene = nullptr;
};

std::string VideoPlayerWindow::video;

TEST_F(VideoPlayerWindow, ShowsItsFramesInItsRectangleOverTheSceneAsItsScalingModeSays)
{
    // Window rectangles, top left origin: the fitting player (40, 30) to (70, 90), the filling one
    // (90, 60) to (150, 90). A 4:3 picture fitted into the square is 60 x 45, bands of the scene above
    // and below it; filled into 2:1 it is stretched across all of it.
    VideoPlayer* fitting = addPlayer(10, 30, 60, 60);
    fitting->setKeepAspectRatioEnabled(true);
    VideoPlayer* filling = addPlayer(90, 30, 60, 30);
    tick(2);
    playOpened({fitting, filling});
    tick(3);

    struct Probe {
        const char* what;
        int x, y;
        Rgb colour;
    };
    const Probe probes[] = {
        {"scene, top left", 5, 5, kBlue},
        {"scene between the players", 80, 60, kBlue},
        {"scene above the filling player", 120, 50, kBlue},
        {"scene below the players", 120, 100, kBlue},
        {"band above the fitted picture", 40, 33, kBlue},
        {"band below the fitted picture", 40, 87, kBlue},
        {"fitted picture, top half", 40, 45, kRed},
        {"fitted picture, top half at its left edge", 12, 45, kRed},
        {"fitted picture, bottom half", 40, 75, kGreen},
        {"filled picture, top half", 120, 64, kRed},
        {"filled picture, top left corner", 92, 62, kRed},
        {"filled picture, bottom half", 120, 86, kGreen},
        {"filled picture, bottom right corner", 148, 88, kGreen},
    };
    {
        WindowPicture picture(*x11);
        ASSERT_TRUE(picture.ok());
        for (const Probe& p : probes) EXPECT_TRUE(near(picture.at(p.x, p.y), p.colour)) << p.what;
    }

    // The pictures go over what the window shows only: the engine's own frame, and its context,
    // are as it left them.
    ASSERT_EQ(hostkit::EAGLContext::currentContext(), view->context());
    glBindFramebuffer(GL_FRAMEBUFFER, view->renderer()->defaultFrameBuffer());
    const std::vector<uint8_t> engine = hostkit::readPixels(40, kHeight - 45, 1, 1);
    EXPECT_TRUE(near({engine[0], engine[1], engine[2]}, kBlue));
}

TEST_F(VideoPlayerWindow, ShowsTheLatestFrameAndNothingOnceHiddenOrStopped)
{
    VideoPlayer* first = addPlayer(10, 30, 60, 60);
    VideoPlayer* second = addPlayer(90, 30, 60, 30);
    tick(2);
    playOpened({first, second});
    tick(2);
    first->pause();
    second->seekTo(0.7f); // the top half is yellow from 0.5 s
    first->seekTo(0.7f);  // paused: the frame at the new time shows all the same
    tick(1);
    {
        WindowPicture picture(*x11);
        ASSERT_TRUE(picture.ok());
        EXPECT_TRUE(near(picture.at(40, 40), kYellow));
        EXPECT_TRUE(near(picture.at(40, 80), kGreen));
        EXPECT_TRUE(near(picture.at(120, 64), kYellow));
    }

    // Full screen, the first movie is stretched (its scaling mode) over the whole window.
    first->setFullScreenEnabled(true);
    tick(1);
    {
        WindowPicture picture(*x11);
        ASSERT_TRUE(picture.ok());
        EXPECT_TRUE(near(picture.at(5, 5), kYellow));
        EXPECT_TRUE(near(picture.at(150, 115), kGreen));
    }
    first->setFullScreenEnabled(false);

    second->setVisible(false);
    first->stop();
    tick(1);
    WindowPicture picture(*x11);
    ASSERT_TRUE(picture.ok());
    EXPECT_TRUE(near(picture.at(40, 40), kBlue)) << "a stopped movie shows nothing";
    EXPECT_TRUE(near(picture.at(120, 64), kBlue)) << "a hidden movie shows nothing";
    EXPECT_EQ(second->getNativeView()->moviePlayer()->playbackState(), hostkit::MPMoviePlaybackStatePlaying);
}

} // namespace
