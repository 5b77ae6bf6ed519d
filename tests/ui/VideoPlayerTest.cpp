#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "hostkit/media_player/MPMoviePlayerController.h"
#include "tests/renderer/LogCapture.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/TestVideo.h"
#include "tests/ui/UITestSupport.h"
#include "vexel/platform/VXFileUtils.h"
#include "vexel/ui/VXVideoPlayer.h"
#include "vexel/ui/ios/VXUIVideoViewWrapperIos.h"

using vexel::experimental::ui::VideoPlayer;

namespace {

const std::string kDir = vexel_test::ownFolder("video-player");

class VideoPlayerTest : public vexel_test::UITest {
protected:
    using Event = VideoPlayer::EventType;

    static void SetUpTestSuite()
    {
        video = vexel_test::makeTestVideo(kDir, "clip.mp4");
        ASSERT_FALSE(video.empty()) << "ffmpeg could not make the test video";
    }
    static void TearDownTestSuite() { vexel_test::removeFolder(kDir); }

    VideoPlayer* makePlayer()
    {
        VideoPlayer* player = VideoPlayer::create();
        player->addEventListener([this](vexel::Ref* sender, Event event) {
            EXPECT_NE(sender, nullptr);
            events.push_back(event);
        });
        scene->addChild(player);
        return player;
    }

    static hostkit::MPMoviePlayerController* movieOf(VideoPlayer* player)
    {
        return player->getNativeView()->moviePlayer();
    }

    // Plays: the movie is opened on a worker, and playing begins on the frame that takes it. Frames
    // are run until then, a millisecond apart.
    void playOpened(VideoPlayer* player)
    {
        const size_t before = events.size();
        player->play();
        EXPECT_TRUE(tickUntil([&] { return events.size() > before; }));
    }
    template <typename Done>
    bool tickUntil(Done done)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            tick();
        }
        return done();
    }

    // Runs frames until the player completes; answers the frames run (at most `limit`).
    int tickUntilCompleted(int limit = 120)
    {
        int frames = 0;
        for (; frames < limit; ++frames) {
            for (Event e : events) {
                if (e == Event::COMPLETED) return frames;
            }
            tick();
        }
        return frames;
    }

    static std::string video;
    std::vector<Event> events;
};

std::string VideoPlayerTest::video;

TEST_F(VideoPlayerTest, PlaysAFileFoundThroughTheSearchPathsToItsEnd)
{
    auto* files = vexel::FileUtils::getInstance();
    const std::vector<std::string> searchPaths = files->getSearchPaths();
    files->addSearchPath(kDir);
    VideoPlayer* player = makePlayer();
    player->setFileName("clip.mp4");
    files->setSearchPaths(searchPaths);
    EXPECT_EQ(player->getFileName(), video);
    EXPECT_EQ(player->getURL(), video);
    EXPECT_EQ(player->getSourceKind(), 0);

    player->play();
    EXPECT_TRUE(events.empty()); // opened on a worker first
    tickUntil([&] { return !events.empty(); });
    EXPECT_EQ(events, std::vector<Event>{Event::PLAYING});
    EXPECT_TRUE(player->isPlaying());
    ASSERT_NE(movieOf(player), nullptr);
    EXPECT_NEAR(movieOf(player)->duration(), 0.5, 1e-3);

    const int frames = tickUntilCompleted();
    EXPECT_GE(frames, 30); // not before half a second of frames
    EXPECT_LE(frames, 32);
    EXPECT_EQ(events, (std::vector<Event>{Event::PLAYING, Event::COMPLETED, Event::STOPPED}));
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(movieOf(player)->decodedFrameCount(), 5);
}

TEST_F(VideoPlayerTest, PauseResumeAndSeekReachTheMovieButLeavingTheSceneDoesNot)
{
    VideoPlayer* player = makePlayer();
    player->setFileName(video);
    playOpened(player);
    tick(6);
    player->pause();
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(movieOf(player)->playbackState(), hostkit::MPMoviePlaybackStatePaused);
    player->resume();
    player->resume(); // already playing: nothing
    EXPECT_EQ(events, (std::vector<Event>{Event::PLAYING, Event::PAUSED, Event::PLAYING}));

    player->seekTo(0.3f);
    EXPECT_NEAR(movieOf(player)->currentPlaybackTime(), 0.3, 1e-6);
    EXPECT_NEAR(movieOf(player)->displayedFrameTime(), 0.3, 1e-6);

    // Off the scene the movie plays on.
    player->retain();
    player->removeFromParent();
    EXPECT_EQ(movieOf(player)->playbackState(), hostkit::MPMoviePlaybackStatePlaying);
    scene->addChild(player);
    player->release();
    EXPECT_EQ(events.size(), 3u);
    EXPECT_TRUE(player->isPlaying());

    player->stop();
    EXPECT_EQ(events.back(), Event::STOPPED);
    EXPECT_EQ(movieOf(player)->currentPlaybackTime(), 0.0);
}

TEST_F(VideoPlayerTest, CommandsBeforeASourceDoNothing)
{
    VideoPlayer* player = makePlayer();
    player->play();
    player->seekTo(1);
    player->pause();
    player->resume();
    player->stop();
    player->setFullScreenEnabled(true);
    player->setKeepAspectRatioEnabled(false); // already off
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(player->isPlaying());
    EXPECT_FALSE(player->isFullScreenEnabled());
    EXPECT_EQ(movieOf(player), nullptr);

    // Hidden before a source, the node hides but the movie view made later does not.
    player->setVisible(false);
    EXPECT_FALSE(player->isVisible());
    player->setKeepAspectRatioEnabled(true);
    player->setURL("https://127.0.0.1:1/never-opened.mp4");
    EXPECT_EQ(player->getSourceKind(), 1);
    ASSERT_NE(movieOf(player), nullptr);
    EXPECT_FALSE(movieOf(player)->view()->isHidden());
    EXPECT_EQ(movieOf(player)->movieSourceType(), hostkit::MPMovieSourceTypeStreaming);
    EXPECT_EQ(movieOf(player)->scalingMode, hostkit::MPMovieScalingModeAspectFit);
    EXPECT_FALSE(movieOf(player)->allowsAirPlay);
    EXPECT_EQ(movieOf(player)->view()->backgroundColor.alpha, 0.0);
    player->setKeepAspectRatioEnabled(false);
    EXPECT_EQ(movieOf(player)->scalingMode, hostkit::MPMovieScalingModeFill);
    player->setFullScreenEnabled(true);
    EXPECT_TRUE(player->isFullScreenEnabled());
    player->setVisible(false);
    EXPECT_TRUE(movieOf(player)->view()->isHidden());
}

TEST_F(VideoPlayerTest, AFileThatCannotPlayIsLoggedAndSendsNoEvent)
{
    const std::string text = kDir + "/notes.mp4";
    std::ofstream(text) << "not a video\n";
    // Lists of other files are not movies: the play list below, with no end marker, never ends.
    const std::string playList = kDir + "/live.m3u8";
    std::ofstream(playList) << "#EXTM3U\n#EXT-X-TARGETDURATION:10\n#EXTINF:10.0,\n" << video << "\n";
    const std::string fileList = kDir + "/list.ffconcat";
    std::ofstream(fileList) << "ffconcat version 1.0\nfile " << video << "\nfile missing.mp4\n";
    for (const std::string& path : {kDir + "/missing.mp4", text, std::string("no-such-clip.mp4"), playList, fileList}) {
        LogCapture log;
        events.clear();
        VideoPlayer* player = makePlayer();
        player->setFileName(path);
        player->play();
        EXPECT_TRUE(tickUntil([&] {
            return log.contains("VideoPlayer: cannot play " + path) || log.contains("VideoPlayer: no file " + path);
        })) << path;
        tick(40);
        EXPECT_TRUE(events.empty()) << path;
        EXPECT_FALSE(player->isPlaying()) << path;
    }
}

TEST_F(VideoPlayerTest, TheNativeFrameFollowsTheNodeRectangle)
{
    struct Case {
        vexel::Vec2 lb, rt;
        vexel::Size frame, win;
        float sx, sy, f;
        VideoPlayer::NativeFrame expected;
    };
    const Case cases[] = {
        {{100, 100}, {500, 400}, {2048, 1536}, {1024, 768}, 2, 2, 2, {100, 368, 400, 300}},
        {{0, 0}, {64, 64}, {64, 64}, {64, 64}, 1, 1, 1, {0, 0, 64, 64}},
        {{10, 20}, {40, 36}, {64, 64}, {64, 64}, 1, 1, 0, {10, 28, 30, 16}}, // no content scale counts as 1
    };
    for (const Case& c : cases) {
        const VideoPlayer::NativeFrame got = VideoPlayer::nativeFrameFor(c.lb, c.rt, c.frame, c.win, c.sx, c.sy, c.f);
        EXPECT_EQ(got.left, c.expected.left);
        EXPECT_EQ(got.top, c.expected.top);
        EXPECT_EQ(got.width, c.expected.width);
        EXPECT_EQ(got.height, c.expected.height);
    }

    // Drawn, a moved player moves its movie view.
    VideoPlayer* player = makePlayer();
    player->setFileName(video);
    player->setContentSize(vexel::Size(30, 16));
    player->setAnchorPoint(vexel::Vec2(0, 0));
    player->setPosition(vexel::Vec2(10, 20));
    tick();
    EXPECT_EQ(movieOf(player)->view()->frame(), hostkit::CGRectMake(10, 28, 30, 16));
    player->setPosition(vexel::Vec2(20, 30));
    tick();
    EXPECT_EQ(movieOf(player)->view()->frame(), hostkit::CGRectMake(20, 18, 30, 16));
}

TEST_F(VideoPlayerTest, ACloneHasItsOwnMovieOfTheSameSource)
{
    VideoPlayer* player = makePlayer();
    player->setFileName(video);
    player->setKeepAspectRatioEnabled(true);
    auto* clone = dynamic_cast<VideoPlayer*>(player->clone());
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->getFileName(), video);
    EXPECT_TRUE(clone->isKeepAspectRatioEnabled());
    ASSERT_NE(movieOf(clone), nullptr);
    EXPECT_NE(movieOf(clone), movieOf(player));
    // In the scene before frames run, which release what is not held.
    const ssize_t children = scene->getChildrenCount();
    scene->addChild(clone);
    playOpened(clone);
    EXPECT_EQ(events, std::vector<Event>{Event::PLAYING}); // the listener was copied
    EXPECT_EQ(movieOf(player)->playbackState(), hostkit::MPMoviePlaybackStateStopped);

    // A listener may remove the player that is telling it.
    clone->addEventListener([clone](vexel::Ref*, Event event) {
        if (event == Event::COMPLETED) clone->removeFromParent();
    });
    tick(40);
    EXPECT_EQ(scene->getChildrenCount(), children);
}

} // namespace
