#include <gtest/gtest.h>

#include <sys/inotify.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "hostkit/foundation/NotificationCenter.h"
#include "hostkit/foundation/RunLoop.h"
#include "hostkit/media_player/MPMoviePlayerController.h"
#include "tests/support/HttpTestServer.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/TestVideo.h"
#include <thread>

using hostkit::MPMoviePlayerController;

namespace {

const std::string kDir = vexel_test::ownFolder("movie-player");
constexpr double kFrame = hostkit::RunLoop::kRefreshInterval;

// The run loop's clock adds up refreshes in floating point: a time that falls exactly on a refresh
// may be reached one pass later.
void expectPasses(int passes, int expected)
{
    EXPECT_TRUE(passes == expected || passes == expected + 1) << passes << " passes, expected " << expected;
}

// Records what a player posts: "state N" for each state change, "finish R" for each finish.
class MoviePlayer : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        video = vexel_test::makeTestVideo(kDir, "half-second.mp4");
        ASSERT_FALSE(video.empty()) << "ffmpeg could not make the test video";
    }
    static void TearDownTestSuite() { vexel_test::removeFolder(kDir); }

    void SetUp() override { hostkit::RunLoop::main().setManualMode(true); }

    void TearDown() override
    {
        forgetPlayers();
        hostkit::RunLoop::main().setManualMode(false);
    }

    // Observers are matched by the player's address, which a later player may have again.
    void forgetPlayers()
    {
        for (int token : tokens) hostkit::NotificationCenter::defaultCenter().removeObserver(token);
        tokens.clear();
    }

    std::unique_ptr<MPMoviePlayerController> open(const std::string& url,
                                                  int type = hostkit::MPMovieSourceTypeFile)
    {
        auto player = std::make_unique<MPMoviePlayerController>(url);
        player->setMovieSourceType(type);
        MPMoviePlayerController* p = player.get();
        auto& center = hostkit::NotificationCenter::defaultCenter();
        tokens.push_back(center.addObserver(hostkit::MPMoviePlayerPlaybackStateDidChangeNotification, p,
                                            [this, p](const hostkit::Notification&) {
                                                events.push_back("state " + std::to_string(p->playbackState()));
                                            }));
        tokens.push_back(center.addObserver(
            hostkit::MPMoviePlayerPlaybackDidFinishNotification, p, [this](const hostkit::Notification& n) {
                events.push_back("finish " + std::to_string(n.value<int>(
                                                 hostkit::MPMoviePlayerPlaybackDidFinishReasonUserInfoKey, -1)));
                error = n.value<std::string>(hostkit::MPMoviePlayerPlaybackErrorUserInfoKey);
            }));
        return player;
    }

    // A player of a file, opened: the worker that opens it has handed the movie over.
    std::unique_ptr<MPMoviePlayerController> opened(const std::string& path)
    {
        auto player = open(MPMoviePlayerController::fileURLWithPath(path));
        player->prepareToPlay();
        EXPECT_TRUE(waitUntil([&] { return player->isPreparedToPlay() || finished(); })) << path;
        return player;
    }

    // Runs passes of the main run loop until `done` holds; answers the passes run (at most `limit`).
    template <typename Done>
    int runUntil(Done done, int limit = 300)
    {
        int passes = 0;
        while (!done() && passes < limit) {
            hostkit::RunLoop::main().runOnce();
            ++passes;
        }
        return passes;
    }
    // The same for a stream opened on a worker: passes a millisecond apart, for at most a minute (a loaded sanitizer run).
    template <typename Done>
    bool waitUntil(Done done)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            hostkit::RunLoop::main().runOnce();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }
    void run(int passes)
    {
        for (int i = 0; i < passes; ++i) hostkit::RunLoop::main().runOnce();
    }
    bool finished() const
    {
        for (const std::string& e : events) {
            if (e.rfind("finish", 0) == 0) return true;
        }
        return false;
    }

    static std::string video;
    std::vector<int> tokens;
    std::vector<std::string> events;
    std::string error;
};

std::string MoviePlayer::video;

TEST_F(MoviePlayer, PlaysAgainstTheClockUntilTheVideoReallyEnds)
{
    auto player = open(MPMoviePlayerController::fileURLWithPath(video));
    EXPECT_EQ(player->duration(), 0.0); // not opened yet
    player->prepareToPlay();
    EXPECT_FALSE(player->isPreparedToPlay()); // opened on a worker, taken on a later pass
    ASSERT_TRUE(waitUntil([&] { return player->isPreparedToPlay(); }));
    EXPECT_NEAR(player->duration(), 0.5, 1e-3);
    EXPECT_TRUE(events.empty());

    player->play();
    EXPECT_EQ(events, std::vector<std::string>{"state 1"});
    EXPECT_EQ(player->displayedFrameTime(), 0.0);

    run(14); // the last pass saw the clock 13 refreshes past the start
    EXPECT_NEAR(player->currentPlaybackTime(), 14 * kFrame, 1e-9);
    EXPECT_NEAR(player->displayedFrameTime(), 0.2, 1e-9);
    EXPECT_FALSE(finished());

    const int passes = runUntil([&] { return finished(); });
    // 0.5 s of clock from the start: 31 passes in all, the first of which is at the start.
    expectPasses(14 + passes, 31);
    EXPECT_EQ(events, (std::vector<std::string>{"state 1", "finish 0", "state 0"}));
    EXPECT_EQ(player->decodedFrameCount(), 5);
    EXPECT_EQ(player->playbackState(), hostkit::MPMoviePlaybackStateStopped);
    EXPECT_EQ(player->currentPlaybackTime(), 0.0);

    // Played again, it starts from the beginning and ends once more.
    events.clear();
    player->play();
    EXPECT_EQ(player->displayedFrameTime(), 0.0);
    expectPasses(runUntil([&] { return finished(); }), 31);
    EXPECT_EQ(events, (std::vector<std::string>{"state 1", "finish 0", "state 0"}));
}

TEST_F(MoviePlayer, PausesResumesAndStops)
{
    auto player = opened(video);
    player->play();
    run(10);
    player->pause();
    const double at = player->currentPlaybackTime();
    EXPECT_NEAR(at, 10 * kFrame, 1e-9);
    run(60); // a paused movie neither moves nor ends
    EXPECT_EQ(player->currentPlaybackTime(), at);
    EXPECT_FALSE(finished());
    player->pause(); // already paused: nothing
    EXPECT_EQ(events, (std::vector<std::string>{"state 1", "state 2"}));

    player->play(); // resumes where it was
    player->play(); // already playing: nothing
    expectPasses(runUntil([&] { return finished(); }), 31 - 10);

    events.clear();
    player->play();
    run(20);
    player->stop();
    EXPECT_EQ(player->currentPlaybackTime(), 0.0);
    run(60);
    EXPECT_EQ(events, (std::vector<std::string>{"state 1", "state 0"}));
    player->stop(); // already stopped: nothing
    EXPECT_EQ(events.size(), 2u);
}

TEST_F(MoviePlayer, SeeksToTheFrameAtATime)
{
    auto player = opened(video);
    struct Case {
        double seconds;
        double position;
        double frame;
    };
    const Case cases[] = {
        {0.3, 0.3, 0.3}, {0.1, 0.1, 0.1}, {0.35, 0.35, 0.3}, {-5, 0, 0}, {99, 0.5, 0.4},
        {std::numeric_limits<double>::infinity(), 0.5, 0.4}, {0, 0, 0},
    };
    for (const Case& c : cases) {
        player->setCurrentPlaybackTime(c.seconds);
        EXPECT_NEAR(player->currentPlaybackTime(), c.position, 1e-3) << c.seconds;
        EXPECT_NEAR(player->displayedFrameTime(), c.frame, 1e-3) << c.seconds;
    }
    player->setCurrentPlaybackTime(std::nan("")); // ignored
    EXPECT_EQ(player->currentPlaybackTime(), 0.0);
    EXPECT_TRUE(events.empty());

    // Seeking while playing goes on from the new time: 0.2 s are left.
    player->play();
    run(3);
    player->setCurrentPlaybackTime(0.3);
    EXPECT_NEAR(player->currentPlaybackTime(), 0.3, 1e-9);
    expectPasses(runUntil([&] { return finished(); }), 13);
}

TEST_F(MoviePlayer, ASourceThatCannotBePlayedIsReportedAndNeverPlays)
{
    const std::string text = kDir + "/not-a-video.mp4";
    std::ofstream(text) << "this is not a video\n";
    struct Case {
        const char* what;
        std::string url;
        int type;
    };
    const Case cases[] = {
        {"missing file", MPMoviePlayerController::fileURLWithPath(kDir + "/no-such.mp4"), hostkit::MPMovieSourceTypeFile},
        {"text file", MPMoviePlayerController::fileURLWithPath(text), hostkit::MPMovieSourceTypeFile},
        {"folder", MPMoviePlayerController::fileURLWithPath(kDir), hostkit::MPMovieSourceTypeFile},
        // Names that FFmpeg would take for one of its own protocols.
        {"pipe", "pipe:0", hostkit::MPMovieSourceTypeStreaming},
        {"concat", "concat:" + video + "|" + video, hostkit::MPMovieSourceTypeStreaming},
        {"file name as a protocol", MPMoviePlayerController::fileURLWithPath("pipe:0"), hostkit::MPMovieSourceTypeFile},
        {"no URL", "", hostkit::MPMovieSourceTypeStreaming},
    };
    for (const Case& c : cases) {
        events.clear();
        error.clear();
        auto player = open(c.url, c.type);
        player->play();
        waitUntil([&] { return finished(); });
        run(40);
        EXPECT_EQ(events, std::vector<std::string>{"finish 1"}) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
        EXPECT_EQ(player->playbackState(), hostkit::MPMoviePlaybackStateStopped) << c.what;
        EXPECT_EQ(player->decodedFrameCount(), 0) << c.what;
        EXPECT_EQ(player->duration(), 0.0) << c.what;
        forgetPlayers();
    }
}

TEST_F(MoviePlayer, ListsOfOtherFilesAreRefusedAndWhatTheyNameIsNeverOpened)
{
    // A movie outside the game's folders, watched for anyone opening it.
    const std::string outside = kDir + "/outside/clip.mp4";
    std::filesystem::create_directories(kDir + "/outside");
    std::filesystem::copy_file(video, outside, std::filesystem::copy_options::overwrite_existing);
    const int watch = inotify_init1(IN_NONBLOCK);
    ASSERT_GE(watch, 0);
    ASSERT_GE(inotify_add_watch(watch, outside.c_str(), IN_OPEN), 0);

    struct Case {
        const char* name;
        std::string text;
    };
    const Case cases[] = {
        // A live play list: no end marker, so a reader would wait for it to grow.
        {"live.m3u8", "#EXTM3U\n#EXT-X-TARGETDURATION:10\n#EXTINF:10.0,\n" + outside + "\n"},
        {"self.m3u8", "#EXTM3U\n#EXT-X-STREAM-INF:BANDWIDTH=1\nself.m3u8\n"},
        {"list.ffconcat", "ffconcat version 1.0\nfile " + outside + "\nfile missing.mp4\n"},
        // Two names, the second missing: seeking such a list crashed the reader.
        {"short.ffconcat", "ffconcat version 1.0\nfile a.mp4\nfile missing.mp4\n"},
    };
    std::filesystem::copy_file(video, kDir + "/a.mp4", std::filesystem::copy_options::overwrite_existing);
    for (const Case& c : cases) {
        events.clear();
        error.clear();
        const std::string path = kDir + "/" + c.name;
        std::ofstream(path) << c.text;
        auto player = open(MPMoviePlayerController::fileURLWithPath(path));
        player->play();
        EXPECT_TRUE(events.empty()) << c.name << ": opened on a worker, not in play()";
        ASSERT_TRUE(waitUntil([&] { return finished(); })) << c.name;
        player->setCurrentPlaybackTime(0.2);
        player->play(); // told again that it cannot play
        run(5);
        EXPECT_EQ(events, (std::vector<std::string>{"finish 1", "finish 1"})) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
        EXPECT_EQ(player->decodedFrameCount(), 0) << c.name;
        forgetPlayers();
    }
    char buffer[4096];
    EXPECT_LE(read(watch, buffer, sizeof buffer), 0) << "a file that a list names was opened";
    close(watch);
}

TEST_F(MoviePlayer, AMovieWhoseFramesAllClaimOneTimeIsDecodedAFewFramesAPass)
{
    // 400 frames, every one stamped 0 s.
    const std::string plain = vexel_test::makeVideoFrom(kDir, "plain.mkv", "testsrc=duration=40:size=16x16:rate=10", "-g 1000");
    ASSERT_FALSE(plain.empty());
    const std::string path = kDir + "/one-time.mkv";
    ASSERT_EQ(std::system(("ffmpeg -nostdin -loglevel error -y -i '" + plain + "' -c copy -bsf:v setts=ts=0 '" + path + "'").c_str()), 0);

    auto player = opened(path);
    player->play();
    const long afterPlay = player->decodedFrameCount();
    EXPECT_GT(afterPlay, 0);
    EXPECT_LT(afterPlay, 400);
    run(1);
    EXPECT_GT(player->decodedFrameCount(), afterPlay);
    EXPECT_LE(player->decodedFrameCount(), afterPlay + 20);
    runUntil([&] { return finished(); }, 200);
    EXPECT_EQ(events, (std::vector<std::string>{"state 1", "finish 0", "state 0"}));
    EXPECT_EQ(player->decodedFrameCount(), 400);
}

TEST_F(MoviePlayer, AFileThatBreaksOffPlaysWhatItHasThenFinishesAndStops)
{
    // Two seconds at 10 frames a second, cut to half its size: the index at the front of the MP4
    // file promises frames whose data is gone, an MPEG transport stream simply ends early.
    struct Case {
        const char* name;
        const char* options;
    };
    const Case cases[] = {{"cut.mp4", "-movflags +faststart"}, {"cut.ts", ""}};
    for (const Case& c : cases) {
        events.clear();
        const std::string path = vexel_test::makeVideoFrom(kDir, c.name, "testsrc=duration=2:size=64x48:rate=10", c.options);
        ASSERT_FALSE(path.empty()) << c.name;
        std::filesystem::resize_file(path, std::filesystem::file_size(path) / 2);

        auto player = opened(path);
        player->play();
        const int passes = runUntil([&] { return player->playbackState() == hostkit::MPMoviePlaybackStateStopped; }, 400);
        EXPECT_LE(passes, 2 * 60 + 2) << c.name << ": never longer than the movie claims";
        ASSERT_EQ(events.size(), 3u) << c.name;
        EXPECT_EQ(events[0], "state 1") << c.name;
        EXPECT_EQ(events[1].rfind("finish", 0), 0u) << c.name;
        EXPECT_EQ(events[2], "state 0") << c.name;
        EXPECT_GT(player->decodedFrameCount(), 0) << c.name;
        EXPECT_LT(player->decodedFrameCount(), 20) << c.name;
        forgetPlayers();
    }
}

TEST_F(MoviePlayer, ObserversOfTheEndMayPlayAgainOrDestroyThePlayer)
{
    auto player = opened(video);
    int ends = 0;
    tokens.push_back(hostkit::NotificationCenter::defaultCenter().addObserver(
        hostkit::MPMoviePlayerPlaybackDidFinishNotification, player.get(), [&](const hostkit::Notification&) {
            if (++ends == 1) player->play(); // once more from the start
            else player.reset();
        }));
    player->play();
    runUntil([&] { return !player; }, 200);
    EXPECT_FALSE(player);
    EXPECT_EQ(events, (std::vector<std::string>{"state 1", "finish 0", "state 1", "finish 0"}));
    run(5);
}

TEST_F(MoviePlayer, OpensAStreamOnAWorkerAndPlaysIt)
{
    vexel_test::HttpTestServer server;
    ASSERT_TRUE(server.start(kDir));
    auto player = open(server.url("/files/half-second.mp4"), hostkit::MPMovieSourceTypeStreaming);
    player->setCurrentPlaybackTime(0.2); // kept for when the stream is open
    player->play();
    EXPECT_FALSE(player->isPreparedToPlay());
    EXPECT_TRUE(events.empty());
    ASSERT_TRUE(waitUntil([&] { return !events.empty(); }));
    EXPECT_EQ(events, std::vector<std::string>{"state 1"});
    EXPECT_NEAR(player->duration(), 0.5, 1e-3);
    EXPECT_NEAR(player->displayedFrameTime(), 0.2, 1e-6);
    expectPasses(runUntil([&] { return finished(); }), 18);
    EXPECT_EQ(events, (std::vector<std::string>{"state 1", "finish 0", "state 0"}));

    // A stream that is not there is reported; a player destroyed while its stream opens does not wait for it.
    forgetPlayers();
    events.clear();
    player = open(server.url("/files/no-such.mp4"), hostkit::MPMovieSourceTypeStreaming);
    player->play();
    ASSERT_TRUE(waitUntil([&] { return finished(); }));
    EXPECT_EQ(events, std::vector<std::string>{"finish 1"});
    EXPECT_EQ(player->playbackState(), hostkit::MPMoviePlaybackStateStopped);

    forgetPlayers();
    player = open(server.url("/slow/20000"), hostkit::MPMovieSourceTypeStreaming);
    player->play();
    run(3);
    const auto before = std::chrono::steady_clock::now();
    player.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(5));
}

} // namespace
