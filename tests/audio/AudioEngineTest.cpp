#include <gtest/gtest.h>

#include <AL/alc.h>

#include <chrono>
#include <cstdlib>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "hostkit/avfoundation/AVAudioSession.h"
#include "hostkit/uikit/UIApplication.h"
#include "tests/audio/AudioTestSupport.h"
#include "tests/renderer/LogCapture.h"
#include "vexel/audio/VXAudioEngine.h"
#include "vexel/audio/VXAudioEngineImpl.h"

using vexel::experimental::AudioEngine;
using vexel::experimental::AudioEngineImpl;
using vexel::experimental::AudioProfile;
using State = AudioEngine::AudioState;
using namespace vexel_test;

namespace {

class AudioEngineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        waveOutputPath();
        vexel::Director::getInstance();
        start = std::chrono::steady_clock::now();
    }
    void TearDown() override { AudioEngine::end(); }

    // Seconds since the test started, which is about where the output file is when the first sound
    // of the test opened the device.
    double elapsed() const { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); }

    // Plays and waits until the instance has started.
    int playStarted(const std::string& path, bool loop = false, float volume = 1.0f)
    {
        int id = AudioEngine::play2d(path, loop, volume);
        EXPECT_NE(id, AudioEngine::INVALID_INSTANCE_ID);
        EXPECT_TRUE(pumpUntil([id] { return AudioEngine::getState(id) == State::PLAYING; }, 10.0));
        return id;
    }

    std::chrono::steady_clock::time_point start;
};

TEST_F(AudioEngineTest, PlaysAToneToItsEndAndCallsTheFinishCallbackOnceWithThePathAsGiven)
{
    std::string path = writeTone("a440.wav", {440, 0.5});
    int id = AudioEngine::play2d(path);
    ASSERT_EQ(id, 0);
    EXPECT_EQ(AudioEngine::getState(id), State::LOADING);
    EXPECT_EQ(AudioEngine::getDuration(id), AudioEngine::NO_DURATION);
    std::vector<std::pair<int, std::string>> finished;
    AudioEngine::setFinishCallback(id, [&](int i, const std::string& p) { finished.emplace_back(i, p); });

    ASSERT_TRUE(pumpUntil([&] { return AudioEngine::getState(id) == State::PLAYING; }, 10.0));
    EXPECT_NEAR(AudioEngine::getDuration(id), 0.5f, 0.001f);
    ASSERT_TRUE(pumpUntil([&] { return !finished.empty(); }, 10.0));
    pumpFor(0.2);
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_EQ(finished[0].first, id);
    EXPECT_EQ(finished[0].second, path);
    EXPECT_EQ(AudioEngine::getState(id), State::INVALID);

    // The next sound reuses the decoded cache: it starts inside the call and gets the next id.
    int again = AudioEngine::play2d(path);
    EXPECT_EQ(again, 1);
    pumpFor(0.1);
    EXPECT_EQ(AudioEngine::getState(again), State::PLAYING);
    AudioEngine::stop(again);
    AudioEngine::end();

    EXPECT_NEAR(frequencyOf(waveOutputPath(), 0, 0), 440, 20);
    // The first play to its end, and the start of the second.
    double sounding = soundingLength(waveOutputPath());
    EXPECT_GT(sounding, 0.5);
}

// The device opened ahead at start-up is the one the first sound plays through, whichever thread
// asked for it; one that no sound took is closed by end(), and the next engine opens its own.
TEST_F(AudioEngineTest, PlaysThroughTheDeviceOpenedAhead)
{
    AudioEngine::openDeviceAhead();
    AudioEngine::end();
    std::thread([] { AudioEngine::openDeviceAhead(); }).join();
    std::string path = writeTone("ahead.wav", {660, 0.3});
    const int id = playStarted(path);
    ASSERT_TRUE(pumpUntil([id] { return AudioEngine::getState(id) == State::INVALID; }, 10.0));
    AudioEngine::end();
    EXPECT_NEAR(frequencyOf(waveOutputPath(), 0, 0), 660, 20);
}

TEST_F(AudioEngineTest, DecodesEveryFileKindTheReadersKnow)
{
    struct Case {
        std::string name;
        ToneSpec tone;
        bool viaSox;
    };
    std::vector<Case> cases = {
        {"mono22.wav", {660, 0.4, 22050, 1, SF_FORMAT_WAV | SF_FORMAT_PCM_16}, false},
        {"stereo24bit.wav", {660, 0.4, 44100, 2, SF_FORMAT_WAV | SF_FORMAT_PCM_24}, false},
        {"tone.ogg", {660, 0.4, 44100, 2, SF_FORMAT_OGG | SF_FORMAT_VORBIS}, false},
        {"tone.flac", {660, 0.4, 48000, 1, SF_FORMAT_FLAC | SF_FORMAT_PCM_16}, false},
        {"tone.caf", {660, 0.4, 44100, 2, SF_FORMAT_CAF | SF_FORMAT_PCM_16}, false},
        {"tone.aiff", {660, 0.4, 44100, 1, SF_FORMAT_AIFF | SF_FORMAT_PCM_16}, false},
        {"tone.mp3", {660, 0.4, 44100, 2, SF_FORMAT_WAV | SF_FORMAT_PCM_16}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = c.viaSox ? soxConvert(writeTone(c.name + ".wav", c.tone), c.name) : writeTone(c.name, c.tone);
        int id = playStarted(path);
        // MP3 encoders pad the start and end; the reader gives the frames the decoder yields.
        EXPECT_NEAR(AudioEngine::getDuration(id), 0.4f, c.viaSox ? 0.06f : 0.001f);
        bool done = false;
        AudioEngine::setFinishCallback(id, [&](int, const std::string&) { done = true; });
        EXPECT_TRUE(pumpUntil([&] { return done; }, 10.0));
        AudioEngine::end();
        EXPECT_NEAR(frequencyOf(waveOutputPath(), 0, 0), 660, 25);
        EXPECT_NEAR(soundingLength(waveOutputPath()), 0.4, 0.08);
    }
}

TEST_F(AudioEngineTest, PauseResumeAndStopAreHeardInTheOutput)
{
    std::string path = writeTone("loop.wav", {500, 0.25});
    int id = playStarted(path, true);
    double started = elapsed();
    AudioEngine::resume(id); // already playing: nothing happens
    EXPECT_EQ(AudioEngine::getState(id), State::PLAYING);
    pumpFor(0.4);
    AudioEngine::pause(id);
    double paused = elapsed();
    EXPECT_EQ(AudioEngine::getState(id), State::PAUSED);
    pumpFor(0.4);
    AudioEngine::resume(id);
    double resumed = elapsed();
    EXPECT_EQ(AudioEngine::getState(id), State::PLAYING);
    pumpFor(0.4);
    AudioEngine::stop(id);
    double stopped = elapsed();
    EXPECT_EQ(AudioEngine::getState(id), State::INVALID);
    pumpFor(0.4);
    AudioEngine::end();

    const std::string& out = waveOutputPath();
    const double shift = fileShift(out, started);
    EXPECT_GT(rmsOf(out, shift + started + 0.1, 0.2), 0.05);
    EXPECT_LT(rmsOf(out, shift + paused + 0.15, 0.15), 0.001);
    EXPECT_GT(rmsOf(out, shift + resumed + 0.15, 0.15), 0.05);
    EXPECT_LT(rmsOf(out, shift + stopped + 0.15, 0.15), 0.001);
    EXPECT_NEAR(frequencyOf(out, shift + started + 0.1, 0.2), 500, 20);
}

TEST_F(AudioEngineTest, VolumeChangesTheOutputLevelAndIsClamped)
{
    std::string path = writeTone("level.wav", {440, 0.25});
    int id = playStarted(path, true, 3.0f);
    EXPECT_EQ(AudioEngine::getVolume(id), 1.0f);
    double loud = elapsed();
    pumpFor(0.5);
    AudioEngine::setVolume(id, 0.25f);
    double quiet = elapsed();
    pumpFor(0.5);
    AudioEngine::setVolume(id, -1.0f);
    EXPECT_EQ(AudioEngine::getVolume(id), 0.0f);
    double mute = elapsed();
    pumpFor(0.4);
    AudioEngine::end();

    const std::string& out = waveOutputPath();
    const double shift = fileShift(out, loud);
    double full = rmsOf(out, shift + loud + 0.1, 0.3);
    EXPECT_GT(full, 0.05);
    EXPECT_NEAR(rmsOf(out, shift + quiet + 0.15, 0.25) / full, 0.25, 0.04);
    EXPECT_LT(rmsOf(out, shift + mute + 0.15, 0.2), 0.001);
}

TEST_F(AudioEngineTest, KeepsTheEngineAndProfileLimits)
{
    std::string path = writeTone("short.wav", {440, 0.25});
    struct Limit {
        int value;
        bool accepted;
    };
    for (Limit l : {Limit{0, false}, Limit{25, false}, Limit{30, false}, Limit{1, true}, Limit{24, true}}) {
        EXPECT_EQ(AudioEngine::setMaxAudioInstance(l.value), l.accepted) << l.value;
    }
    EXPECT_EQ(AudioEngine::getMaxAudioInstance(), 24);

    std::vector<int> ids;
    for (int i = 0; i < 24; ++i) ids.push_back(AudioEngine::play2d(path, true));
    for (int id : ids) EXPECT_NE(id, AudioEngine::INVALID_INSTANCE_ID);
    testing::internal::CaptureStdout();
    EXPECT_EQ(AudioEngine::play2d(path, true), AudioEngine::INVALID_INSTANCE_ID);
    EXPECT_NE(testing::internal::GetCapturedStdout().find("Fail to play " + path + " cause by limited max instance of AudioEngine"),
              std::string::npos);
    AudioEngine::stop(ids.back());
    EXPECT_NE(AudioEngine::play2d(path, true), AudioEngine::INVALID_INSTANCE_ID);
    AudioEngine::stopAll();
    pumpFor(0.1);

    AudioProfile pair;
    pair.name = "pair";
    pair.maxInstances = 2;
    EXPECT_NE(AudioEngine::play2d(path, true, 1.0f, &pair), AudioEngine::INVALID_INSTANCE_ID);
    EXPECT_NE(AudioEngine::play2d(path, true, 1.0f, &pair), AudioEngine::INVALID_INSTANCE_ID);
    testing::internal::CaptureStdout();
    EXPECT_EQ(AudioEngine::play2d(path, true, 1.0f, &pair), AudioEngine::INVALID_INSTANCE_ID);
    EXPECT_NE(testing::internal::GetCapturedStdout().find("cause by limited max instance of AudioProfile"), std::string::npos);
    ASSERT_NE(AudioEngine::getProfile("pair"), nullptr);
    EXPECT_EQ(AudioEngine::getProfile("pair")->maxInstances, 2u);

    AudioProfile spaced;
    spaced.name = "spaced";
    spaced.minDelay = 0.5;
    int first = AudioEngine::play2d(path, false, 1.0f, &spaced);
    EXPECT_NE(first, AudioEngine::INVALID_INSTANCE_ID);
    EXPECT_EQ(AudioEngine::getProfile(first)->name, "spaced");
    pumpFor(0.2);
    testing::internal::CaptureStdout();
    EXPECT_EQ(AudioEngine::play2d(path, false, 1.0f, &spaced), AudioEngine::INVALID_INSTANCE_ID);
    EXPECT_NE(testing::internal::GetCapturedStdout().find("cause by limited minimum delay"), std::string::npos);
    pumpFor(0.4);
    EXPECT_NE(AudioEngine::play2d(path, false, 1.0f, &spaced), AudioEngine::INVALID_INSTANCE_ID);
}

TEST_F(AudioEngineTest, AFileThatCannotBeDecodedPlaysNothingAndGivesItsSourceBack)
{
    std::string wav = readBytes(writeTone("good.wav", {440, 1.0}));
    std::vector<std::pair<std::string, std::string>> bad = {
        {"empty.wav", ""},
        {"text.wav", "this is not a sound file at all, just some words"},
        {"noise.mp3", "ID3\x03" + std::string(200, '\x55')},
        {"header-only.wav", wav.substr(0, 44)},
    };
    bad.emplace_back("three.wav", readBytes(writeTone("three-src.wav", {440, 0.2, 44100, 3})));
    for (const auto& b : bad) {
        SCOPED_TRACE(b.first);
        std::string path = writeBytes(b.first, b.second);
        int loaded = -1;
        AudioEngine::preload(path, [&](bool ok) { loaded = ok ? 1 : 0; });
        ASSERT_TRUE(pumpUntil([&] { return loaded != -1; }, 10.0));
        EXPECT_EQ(loaded, 0);
        // The first kind is played more often than there are sources: each play is reaped with its
        // source and its finish callback.
        const int plays = &b == &bad.front() ? 26 : 1;
        int calls = 0;
        std::vector<int> ids;
        for (int i = 0; i < plays; ++i) {
            int id = AudioEngine::play2d(path);
            ASSERT_NE(id, AudioEngine::INVALID_INSTANCE_ID) << i;
            AudioEngine::setFinishCallback(id, [&](int, const std::string&) { ++calls; });
            ids.push_back(id);
            pumpFor(0.06);
        }
        EXPECT_TRUE(pumpUntil([&] { return calls == plays; }, 10.0));
        for (int id : ids) EXPECT_EQ(AudioEngine::getState(id), State::INVALID);
    }
    testing::internal::CaptureStdout();
    std::string three = audioScratch() + "/three.wav";
    AudioEngine::uncache(three);
    AudioEngine::preload(three, nullptr);
    pumpFor(0.3);
    EXPECT_NE(testing::internal::GetCapturedStdout().find("Unsupported Format, channel count is greater than stereo"),
              std::string::npos);

    // A missing file is refused at once.
    bool missingCalled = false;
    AudioEngine::preload(audioScratch() + "/missing.wav", [&](bool ok) { missingCalled = !ok; });
    EXPECT_TRUE(missingCalled);
    EXPECT_EQ(AudioEngine::play2d(audioScratch() + "/missing.wav"), AudioEngine::INVALID_INSTANCE_ID);

    // A file cut short plays what it has, then silence; a good file still plays afterwards.
    std::string cut = writeBytes("cut.wav", wav.substr(0, 44 + 44100));
    int id = playStarted(cut);
    EXPECT_NEAR(AudioEngine::getDuration(id), 0.5f, 0.01f);
    int good = playStarted(audioScratch() + "/good.wav");
    EXPECT_NE(good, AudioEngine::INVALID_INSTANCE_ID);
}

TEST_F(AudioEngineTest, ASoundFileNoDeviceCanPlayIsRefusedWithALine)
{
    struct Case {
        const char* what;
        std::string path;
        const char* line;
    };
    const std::vector<Case> cases = {
        {"WAV at 2^31 - 1 Hz", wavWithRate("rate-max.wav", 2147483647), "sample rate out of range"},
        {"WAV at 2 Hz", wavWithRate("rate-2.wav", 2), "sample rate out of range"},
        {"Ogg at 2^31 - 1 Hz", oggWithRate("rate-max.ogg", 2147483647), "sample rate out of range"},
        {"Ogg cut 40 bytes short",
         [] {
             std::string bytes = soxOggBytes("cut.ogg", 0.5);
             return writeBytes("cut.ogg", bytes.substr(0, bytes.size() - 40));
         }(),
         "its length is unknown"},
        // A streamed file whose codebooks are damaged: libvorbis crashed when the stream was sought.
        {"Ogg with a damaged setup header", oggWithDamagedSetup("setup.ogg", {{2715, 0xD8}}), "yields no sound"},
        {"Ogg with another damaged setup header", oggWithDamagedSetup("setup2.ogg", {{2595, 0x91}, {3759, 0xFF}}),
         "yields no sound"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_FALSE(c.path.empty());
        LogCapture log;
        int loaded = -1;
        AudioEngine::preload(c.path, [&](bool ok) { loaded = ok ? 1 : 0; });
        ASSERT_TRUE(pumpUntil([&] { return loaded != -1; }, 10.0));
        EXPECT_EQ(loaded, 0);
        EXPECT_TRUE(log.contains(c.path + " cannot be played: " + c.line) || log.contains(c.path + " " + c.line));
        // Played all the same, the instance ends with its finish callback.
        bool finished = false;
        int id = AudioEngine::play2d(c.path);
        ASSERT_NE(id, AudioEngine::INVALID_INSTANCE_ID);
        AudioEngine::setFinishCallback(id, [&](int, const std::string&) { finished = true; });
        EXPECT_TRUE(pumpUntil([&] { return finished; }, 10.0));
    }
}

TEST_F(AudioEngineTest, AFinishCallbackMayStartAndStopOtherSounds)
{
    std::string shortTone = writeTone("blip.wav", {440, 0.1});
    std::string longTone = writeTone("hum.wav", {300, 0.25});
    int hum = playStarted(longTone, true);
    std::vector<int> chain;
    std::function<void(int, const std::string&)> next = [&](int, const std::string&) {
        if (chain.size() < 3) {
            int id = AudioEngine::play2d(shortTone);
            chain.push_back(id);
            AudioEngine::setFinishCallback(id, next);
        } else {
            AudioEngine::stop(hum);
        }
    };
    int first = AudioEngine::play2d(shortTone);
    AudioEngine::setFinishCallback(first, next);
    ASSERT_TRUE(pumpUntil([&] { return AudioEngine::getState(hum) == State::INVALID; }, 10.0));
    EXPECT_EQ(chain.size(), 3u);
    pumpFor(0.2);
    for (int id : chain) EXPECT_EQ(AudioEngine::getState(id), State::INVALID);
}

TEST_F(AudioEngineTest, AnInstanceStoppedWhileLoadingNeverStarts)
{
    std::string path = writeTone("late.wav", {440, 0.3});
    bool called = false;
    int id = AudioEngine::play2d(path);
    AudioEngine::setFinishCallback(id, [&](int, const std::string&) { called = true; });
    AudioEngine::pause(id); // LOADING: nothing happens
    EXPECT_EQ(AudioEngine::getState(id), State::LOADING);
    AudioEngine::stop(id);
    EXPECT_EQ(AudioEngine::getState(id), State::INVALID);
    pumpFor(0.6);
    EXPECT_FALSE(called);
    AudioEngine::end();
    EXPECT_LT(soxStat(waveOutputPath())["Maximum amplitude"], 0.001);
}

// The decoding pool, for a test to hold its workers.
struct DecodingPool : AudioEngine {
    using AudioEngine::queueTask;
};

TEST_F(AudioEngineTest, AnInstanceStoppedWhileLoadingLeavesItsSourceToTheSoundPlayingThere)
{
    // A loop, decoded before the workers are held.
    std::string loopPath = writeTone("held-loop.wav", {500, 0.2});
    bool loaded = false;
    AudioEngine::preload(loopPath, [&](bool ok) { loaded = ok; });
    ASSERT_TRUE(pumpUntil([&] { return loaded; }, 10.0));

    // Every decoding worker waits: the next file stays undecoded until they are let go.
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    for (int i = 0; i < 4; ++i) DecodingPool::queueTask([released] { released.wait(); });
    int stopped = AudioEngine::play2d(writeTone("held-late.wav", {440, 0.3}));
    ASSERT_NE(stopped, AudioEngine::INVALID_INSTANCE_ID);
    AudioEngine::stop(stopped);

    // The loop gets the source the stopped instance gave back, and starts inside the call.
    bool loopFinished = false;
    int loop = AudioEngine::play2d(loopPath, true);
    ASSERT_NE(loop, AudioEngine::INVALID_INSTANCE_ID);
    AudioEngine::setFinishCallback(loop, [&](int, const std::string&) { loopFinished = true; });

    // The stopped instance's file is decoded now, while the main thread does nothing else.
    release.set_value();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    pumpFor(0.8);
    EXPECT_EQ(AudioEngine::getState(loop), State::PLAYING);
    EXPECT_FALSE(loopFinished);
    EXPECT_EQ(AudioEngine::getState(stopped), State::INVALID);
}

TEST_F(AudioEngineTest, UncacheStopsEveryInstanceOfThePath)
{
    std::string path = writeTone("many.wav", {440, 0.25});
    int a = playStarted(path, true);
    int b = playStarted(path, true);
    AudioEngine::uncache(path);
    EXPECT_EQ(AudioEngine::getState(a), State::INVALID);
    EXPECT_EQ(AudioEngine::getState(b), State::INVALID);
    // Decoded again on the next play.
    int c = playStarted(path);
    EXPECT_NE(c, AudioEngine::INVALID_INSTANCE_ID);
}

TEST_F(AudioEngineTest, APreloadCallbackOfADecodedFileMayUncacheIt)
{
    std::string path = writeTone("preloaded.wav", {440, 0.1});
    bool loaded = false;
    AudioEngine::preload(path, [&](bool ok) { loaded = ok; });
    ASSERT_TRUE(pumpUntil([&] { return loaded; }, 10.0));
    // Decoded already: the callback is called inside the call, and lets go of the file there.
    int calls = 0;
    AudioEngine::preload(path, [&](bool ok) {
        EXPECT_TRUE(ok);
        ++calls;
        AudioEngine::uncache(path);
    });
    EXPECT_EQ(calls, 1);
    EXPECT_NE(playStarted(path), AudioEngine::INVALID_INSTANCE_ID);
}

TEST_F(AudioEngineTest, SoundsPlayedAfterTheDirectorWasPurgedRunOnTheNextDirector)
{
    // The engine outlives a director purged and made again (a game that restarts): its update
    // moves to the new director's scheduler.
    std::string path = writeTone("restart.wav", {440, 0.1});
    int first = playStarted(path);
    ASSERT_TRUE(pumpUntil([&] { return AudioEngine::getState(first) == State::INVALID; }, 10.0));
    vexel::Director::getInstance()->end();
    vexel::Director::getInstance()->mainLoop();
    ASSERT_EQ(vexel::Director::getInstanceIfCreated(), nullptr);
    vexel::Director::getInstance();
    bool finished = false;
    int second = playStarted(path);
    AudioEngine::setFinishCallback(second, [&](int, const std::string&) { finished = true; });
    EXPECT_TRUE(pumpUntil([&] { return finished; }, 10.0));
}

TEST_F(AudioEngineTest, SoundsPlayedAfterADirectorRestartReportTheirEnd)
{
    // A restart keeps the director and its scheduler but drops every registration of it, the
    // engine's update among them while a sound plays.
    std::string looped = writeTone("restart-loop.wav", {330, 0.2});
    std::string path = writeTone("restart-after.wav", {440, 0.1});
    const int loop = playStarted(looped, true);
    vexel::Director::getInstance()->restart();
    vexel::Director::getInstance()->mainLoop();
    ASSERT_NE(vexel::Director::getInstanceIfCreated(), nullptr);
    bool finished = false;
    const int second = playStarted(path);
    AudioEngine::setFinishCallback(second, [&](int, const std::string&) { finished = true; });
    EXPECT_TRUE(pumpUntil([&] { return finished; }, 10.0));
    AudioEngine::stop(loop);
    EXPECT_TRUE(pumpUntil([&] { return AudioEngine::getState(loop) == State::INVALID; }, 10.0));
}

TEST_F(AudioEngineTest, SeeksAStaticSoundOnceItIsDecoded)
{
    std::string path = writeTone("seek.wav", {440, 1.0});
    int id = playStarted(path);
    EXPECT_TRUE(AudioEngine::setCurrentTime(id, 0.8f));
    pumpFor(0.05);
    EXPECT_GE(AudioEngine::getCurrentTime(id), 0.8f);
    bool done = false;
    AudioEngine::setFinishCallback(id, [&](int, const std::string&) { done = true; });
    EXPECT_TRUE(pumpUntil([&] { return done; }, 0.6));
}

TEST_F(AudioEngineTest, StreamsALongFileWithoutGapsAndEndsAtItsDuration)
{
    // 6 s of 16-bit stereo at 44.1 kHz is 1,058,400 bytes of PCM: above the static limit.
    std::string path = writeTone("long.wav", {660, 6.0, 44100, 2});
    int id = playStarted(path);
    double started = elapsed();
    EXPECT_NEAR(AudioEngine::getDuration(id), 6.0f, 0.001f);
    pumpFor(0.8);
    float position = AudioEngine::getCurrentTime(id);
    EXPECT_GT(position, 0.3f);
    EXPECT_LT(position, 1.0f);
    for (float bad : {-1.0f, 6.0f, 7.0f}) EXPECT_FALSE(AudioEngine::setCurrentTime(id, bad)) << bad;
    ASSERT_TRUE(AudioEngine::setCurrentTime(id, 5.5f));
    bool done = false;
    AudioEngine::setFinishCallback(id, [&](int, const std::string&) { done = true; });
    ASSERT_TRUE(pumpUntil([&] { return done; }, 10.0));
    AudioEngine::end();

    const std::string& out = waveOutputPath();
    const double shift = fileShift(out, started);
    for (double t = started + 0.05; t < started + 0.7; t += 0.1) {
        SCOPED_TRACE(t - started);
        EXPECT_GT(rmsOf(out, shift + t, 0.1), 0.1);
    }
    EXPECT_NEAR(frequencyOf(out, shift + started + 0.1, 0.5), 660, 20);
    // About 0.8 s, the 0.3 s already queued at the seek, and the 0.5 s after 5.5 s.
    EXPECT_NEAR(soundingLength(out), 1.6, 0.3);
}

TEST_F(AudioEngineTest, AStreamPlaysEveryFrameOnceInOrder)
{
    // 6 s of silent 16-bit stereo (streamed, 4410 frames a buffer) with one-frame clicks, some on
    // either side of where the three first buffers end and the stream goes on (frame 13230).
    const std::vector<int> clicks = {2000, 13180, 13229, 13230, 13231, 13300, 17740, 22100};
    std::vector<int16_t> frames(6 * 44100 * 2, 0);
    // Neighbouring clicks differ in sign, so that each stands out on its own.
    for (size_t i = 0; i < clicks.size(); ++i) {
        const int16_t value = i % 2 ? -16000 : 16000;
        frames[2 * clicks[i]] = frames[2 * clicks[i] + 1] = value;
    }
    const std::string path = writeSamples("clicks.wav", 44100, 2, SF_FORMAT_WAV | SF_FORMAT_PCM_16, frames);
    int id = playStarted(path);
    pumpFor(0.9);
    AudioEngine::stop(id);
    AudioEngine::end();

    // Where the clicks came out, in frames of the output (the same rate as the file).
    SF_INFO info{};
    SNDFILE* out = sf_open(waveOutputPath().c_str(), SFM_READ, &info);
    ASSERT_NE(out, nullptr);
    ASSERT_EQ(info.samplerate, 44100);
    std::vector<int16_t> heard(static_cast<size_t>(info.frames) * info.channels);
    sf_readf_short(out, heard.data(), info.frames);
    sf_close(out);
    std::vector<long> found;
    for (long frame = 0; frame < info.frames; ++frame) {
        if (std::abs(heard[static_cast<size_t>(frame) * info.channels]) > 8000) found.push_back(frame);
    }
    ASSERT_EQ(found.size(), clicks.size());
    for (size_t i = 1; i < clicks.size(); ++i) EXPECT_EQ(found[i] - found[0], clicks[i] - clicks[0]) << clicks[i];
}

TEST_F(AudioEngineTest, AStreamedLoopWrapsToTheStart)
{
    std::string path = writeTone("long-loop.wav", {440, 6.0, 44100, 2});
    int id = playStarted(path, true);
    double started = elapsed();
    ASSERT_TRUE(AudioEngine::setCurrentTime(id, 5.8f));
    double seeked = elapsed();
    pumpFor(1.0);
    EXPECT_LT(AudioEngine::getCurrentTime(id), 1.0f);
    EXPECT_EQ(AudioEngine::getState(id), State::PLAYING);
    AudioEngine::end();
    const double shift = fileShift(waveOutputPath(), started);
    for (double t = seeked; t < seeked + 0.9; t += 0.1) EXPECT_GT(rmsOf(waveOutputPath(), shift + t, 0.1), 0.1) << t - seeked;
}

TEST_F(AudioEngineTest, AnInterruptionDetachesTheContextUntilTheApplicationIsActive)
{
    hostkit::AVAudioSession& session = hostkit::AVAudioSession::sharedInstance();
    hostkit::UIApplication& app = hostkit::UIApplication::sharedApplication();
    playStarted(writeTone("session.wav", {440, 0.25}), true);
    ALCcontext* context = AudioEngineImpl::context();
    ASSERT_NE(context, nullptr);
    EXPECT_EQ(AudioEngineImpl::currentContext(), context);

    app.sendLifecycleEvent(hostkit::LifecycleEvent::BecomeActive);
    session.simulateInterruption(true);
    EXPECT_EQ(AudioEngineImpl::currentContext(), nullptr);
    session.simulateInterruption(false);
    EXPECT_EQ(AudioEngineImpl::currentContext(), context);

    session.simulateInterruption(true);
    app.sendLifecycleEvent(hostkit::LifecycleEvent::ResignActive);
    session.simulateInterruption(false);
    EXPECT_EQ(AudioEngineImpl::currentContext(), nullptr);
    app.sendLifecycleEvent(hostkit::LifecycleEvent::BecomeActive);
    EXPECT_EQ(AudioEngineImpl::currentContext(), context);
    EXPECT_EQ(session.category(), hostkit::AVAudioSessionCategoryAmbient);
}

} // namespace
