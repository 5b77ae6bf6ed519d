// Both audio engines in one process. OpenAL names sources and buffers alike in every context: a call
// of one engine that reached the other's context would play, stop or read one of the other's
// sources. Without a sound device each engine plays on a silent output of its own that the frame
// clock mixes, so a sound ends exactly its length of frames after it was played; on a device (OpenAL
// Soft's null output, mixed in real time) a long sound is streamed by a thread of its own.
#include <gtest/gtest.h>

#include <AL/al.h>
#include <AL/alc.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "hostkit/avfoundation/AVAudioSession.h"
#include "hostkit/avfoundation/AudioOutput.h"
#include "hostkit/foundation/RunLoop.h"
#include "tests/audio/AudioTestSupport.h"
#include "vexel/audio/VXAudioEngine.h"
#include "vexel/audio/VXSimpleAudioEngine.h"
#include "vexel/audio/ios/VXAudioManager.h"

using vexel::experimental::AudioEngine;
using VexelAudio::SimpleAudioEngine;
using VexelAudio::ios::VAAudioManager;
using namespace vexel_test;

namespace {

enum class FirstStarted { AudioEngine, SimpleAudioEngine };

constexpr float kFrame = 1.0f / 60.0f;
// At 60 frames a second and 44.1 kHz each frame mixes 735 frames of sound: these lengths end on a
// frame.
constexpr int kSoundFrames = 15;  // 0.25 s, played by the audio engine
constexpr int kEffectFrames = 30; // 0.5 s, the simple engine's effect
constexpr int kMusicFrames = 24;  // 0.4 s, the simple engine's music

class TwoAudioEnginesTest : public ::testing::TestWithParam<FirstStarted> {
protected:
    static void SetUpTestSuite()
    {
        // No driver at all: both engines fall back to silent outputs. OpenAL reads this once, at its
        // first call in the process, which must be this suite's.
        setenv("ALSOFT_DRIVERS", "vexel-no-such-driver", 1);
        hostkit::quietAudioLibrary();
    }

    void SetUp() override
    {
        ALCdevice* device = alcOpenDevice(nullptr);
        if (device) {
            alcCloseDevice(device);
            GTEST_SKIP() << "a sound device opens: this suite needs a process of its own";
        }
        vexel::Director::getInstance();
        hostkit::AVAudioSession::sharedInstance().resetForTesting();
        tone = writeTone("start.wav", {550, 0.1});
        sound = writeTone("sound.wav", {440, kSoundFrames / 60.0});
        effect = writeTone("effect.wav", {660, kEffectFrames / 60.0});
        music = writeTone("music.wav", {330, kMusicFrames / 60.0, 44100, 2});
    }

    void TearDown() override
    {
        AudioEngine::end();
        SimpleAudioEngine::end();
    }

    // Starts the engines in the order of the case, a frame apart: each opens its output and context
    // on its first use.
    void startBoth()
    {
        auto startAudioEngine = [this] { AudioEngine::preload(tone); };
        auto startSimpleEngine = [this] { SimpleAudioEngine::getInstance()->preloadEffect(tone.c_str()); };
        if (GetParam() == FirstStarted::AudioEngine) {
            startAudioEngine();
            step(1);
            startSimpleEngine();
        } else {
            startSimpleEngine();
            step(1);
            startAudioEngine();
        }
        step(1);
    }

    void step(int frames)
    {
        vexel::Scheduler* scheduler = vexel::Director::getInstance()->getScheduler();
        for (int i = 0; i < frames; ++i) {
            ++frame;
            scheduler->update(kFrame);
            hostkit::RunLoop::main().runOnce();
        }
    }

    // The state of one of the simple engine's sources, read in its own context.
    static ALint effectState(unsigned int source)
    {
        hostkit::AudioContextScope scope(VAAudioManager::sharedManager()->soundEngine()->openALContext());
        ALint state = 0;
        alGetSourcei(source, AL_SOURCE_STATE, &state);
        return state;
    }

    // Plays one sound on each engine, and the simple engine's music, in this frame; the audio
    // engine's sound is a file not decoded yet, so that a worker decodes it while both engines live.
    void playOnBoth()
    {
        played = frame;
        soundId = AudioEngine::play2d(sound);
        ASSERT_NE(soundId, AudioEngine::INVALID_INSTANCE_ID);
        AudioEngine::setFinishCallback(soundId, [this](int, const std::string&) { soundFinishedAfter = frame - played; });
        SimpleAudioEngine* simple = SimpleAudioEngine::getInstance();
        effectSource = simple->playEffect(effect.c_str());
        ASSERT_NE(effectSource, VexelAudio::ios::kVASoundNotPlayed);
        ASSERT_NE(effectSource, VexelAudio::ios::kVASoundNoSource);
        simple->playBackgroundMusic(music.c_str());
        ASSERT_TRUE(simple->isBackgroundMusicPlaying());
    }

    std::string tone, sound, effect, music;
    // The frame being run, or the last one run.
    int frame = 0;
    int played = 0;
    int soundId = AudioEngine::INVALID_INSTANCE_ID;
    int soundFinishedAfter = -1;
    unsigned int effectSource = 0;
};

TEST_P(TwoAudioEnginesTest, EachEnginesSoundsPlayToTheirEndBesideTheOthers)
{
    startBoth();
    playOnBoth();
    SimpleAudioEngine* simple = SimpleAudioEngine::getInstance();

    step(kSoundFrames - 1);
    EXPECT_EQ(AudioEngine::getState(soundId), AudioEngine::AudioState::PLAYING);
    EXPECT_EQ(effectState(effectSource), AL_PLAYING);
    EXPECT_TRUE(simple->isBackgroundMusicPlaying());
    step(1);
    EXPECT_EQ(soundFinishedAfter, kSoundFrames);
    EXPECT_EQ(effectState(effectSource), AL_PLAYING);

    step(kMusicFrames - kSoundFrames);
    EXPECT_FALSE(simple->isBackgroundMusicPlaying());
    step(kEffectFrames - kMusicFrames - 1);
    EXPECT_EQ(effectState(effectSource), AL_PLAYING);
    step(1);
    EXPECT_EQ(effectState(effectSource), AL_STOPPED);

    // Each engine goes on playing after the other's sounds have ended.
    played = frame;
    soundFinishedAfter = -1;
    soundId = AudioEngine::play2d(tone);
    AudioEngine::setFinishCallback(soundId, [this](int, const std::string&) { soundFinishedAfter = frame - played; });
    effectSource = simple->playEffect(tone.c_str());
    step(5);
    EXPECT_EQ(effectState(effectSource), AL_PLAYING);
    step(1);
    EXPECT_EQ(soundFinishedAfter, 6);
    EXPECT_EQ(effectState(effectSource), AL_STOPPED);
}

// A director's restart drops every registration of the scheduler, the engines' frame-clocked mixes
// among them: what both play after it still ends its length of frames after it was played.
TEST_P(TwoAudioEnginesTest, SoundsPlayedAfterARestartDroppedTheMixesPlayToTheirEnd)
{
    startBoth();
    vexel::Director::getInstance()->getScheduler()->unscheduleAll();
    playOnBoth();
    SimpleAudioEngine* simple = SimpleAudioEngine::getInstance();
    step(kSoundFrames);
    EXPECT_EQ(soundFinishedAfter, kSoundFrames);
    step(kMusicFrames - kSoundFrames);
    EXPECT_FALSE(simple->isBackgroundMusicPlaying());
    step(kEffectFrames - kMusicFrames);
    EXPECT_EQ(effectState(effectSource), AL_STOPPED);
}

// The engine started last ends while both play: the other one's sounds carry on to their end.
TEST_P(TwoAudioEnginesTest, EndingOneEngineLeavesTheOthersSoundsPlaying)
{
    startBoth();
    playOnBoth();
    step(5);
    if (GetParam() == FirstStarted::AudioEngine) {
        SimpleAudioEngine::end();
        step(kSoundFrames - 5);
        EXPECT_EQ(soundFinishedAfter, kSoundFrames);
    } else {
        AudioEngine::end();
        SimpleAudioEngine* simple = SimpleAudioEngine::getInstance();
        step(kMusicFrames - 5 - 1);
        EXPECT_TRUE(simple->isBackgroundMusicPlaying());
        EXPECT_EQ(effectState(effectSource), AL_PLAYING);
        step(1);
        EXPECT_FALSE(simple->isBackgroundMusicPlaying());
        step(kEffectFrames - kMusicFrames);
        EXPECT_EQ(effectState(effectSource), AL_STOPPED);
    }
}

std::string orderName(const ::testing::TestParamInfo<FirstStarted>& info)
{
    return info.param == FirstStarted::AudioEngine ? "AudioEngineFirst" : "SimpleAudioEngineFirst";
}

INSTANTIATE_TEST_SUITE_P(BothOrders, TwoAudioEnginesTest,
                         ::testing::Values(FirstStarted::AudioEngine, FirstStarted::SimpleAudioEngine), orderName);

class TwoAudioEnginesOnADeviceTest : public ::testing::TestWithParam<FirstStarted> {
protected:
    // OpenAL reads this once, at its first call in the process, which must be this suite's.
    static void SetUpTestSuite() { setenv("ALSOFT_DRIVERS", "null", 1); }

    void SetUp() override
    {
        ALCdevice* device = alcOpenDevice(nullptr);
        if (!device) GTEST_SKIP() << "no sound device opens: this suite needs a process of its own";
        alcCloseDevice(device);
        vexel::Director::getInstance();
        hostkit::AVAudioSession::sharedInstance().resetForTesting();
        tone = writeTone("start.wav", {550, 0.1});
        effect = writeTone("effect.wav", {660, 0.5});
        // More than a mebibyte of sound, so that it is streamed, in little time.
        streamed = writeTone("streamed.wav", {440, kStreamedSeconds, 192000, 2});
    }

    void TearDown() override
    {
        AudioEngine::end();
        SimpleAudioEngine::end();
    }

    static constexpr double kStreamedSeconds = 1.4;
    std::string tone, effect, streamed;
};

// The audio engine's long sound is streamed by its own thread while the simple engine plays an
// effect: both play to their ends, however the engines were started.
TEST_P(TwoAudioEnginesOnADeviceTest, AStreamingThreadFeedsItsOwnEnginesSound)
{
    SimpleAudioEngine* simple = SimpleAudioEngine::getInstance();
    if (GetParam() == FirstStarted::AudioEngine) {
        AudioEngine::preload(tone);
        simple->preloadEffect(tone.c_str());
    } else {
        simple->preloadEffect(tone.c_str());
        AudioEngine::preload(tone);
    }
    simple->preloadEffect(effect.c_str());
    const auto start = std::chrono::steady_clock::now();
    auto seconds = [&start] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); };
    double finishedAt = -1;
    const int id = AudioEngine::play2d(streamed);
    ASSERT_NE(id, AudioEngine::INVALID_INSTANCE_ID);
    AudioEngine::setFinishCallback(id, [&](int, const std::string&) { finishedAt = seconds(); });
    const unsigned int source = simple->playEffect(effect.c_str());
    auto effectState = [source] {
        hostkit::AudioContextScope scope(VAAudioManager::sharedManager()->soundEngine()->openALContext());
        ALint state = 0;
        alGetSourcei(source, AL_SOURCE_STATE, &state);
        return state;
    };

    pumpFor(0.25);
    EXPECT_EQ(effectState(), AL_PLAYING);
    EXPECT_EQ(AudioEngine::getState(id), AudioEngine::AudioState::PLAYING);
    EXPECT_TRUE(pumpUntil([&] { return effectState() == AL_STOPPED; }, 5.0));
    EXPECT_GT(seconds(), 0.45);
    EXPECT_EQ(AudioEngine::getState(id), AudioEngine::AudioState::PLAYING);
    ASSERT_TRUE(pumpUntil([&] { return finishedAt >= 0; }, 10.0));
    // Played to its end, not cut short by a stream run dry, nor held up.
    EXPECT_GT(finishedAt, kStreamedSeconds - 0.1);
    EXPECT_LT(finishedAt, kStreamedSeconds + 1.0);
}

INSTANTIATE_TEST_SUITE_P(BothOrders, TwoAudioEnginesOnADeviceTest,
                         ::testing::Values(FirstStarted::AudioEngine, FirstStarted::SimpleAudioEngine), orderName);

} // namespace
