#include <gtest/gtest.h>

#include <AL/alc.h>

#include <chrono>
#include <set>
#include <string>
#include <vector>

#include "hostkit/avfoundation/AVAudioSession.h"
#include "hostkit/foundation/NotificationCenter.h"
#include "hostkit/uikit/UIApplication.h"
#include "tests/audio/AudioTestSupport.h"
#include "vexel/audio/VXSimpleAudioEngine.h"
#include "vexel/audio/ios/VXAudioManager.h"
#include "vexel/audio/ios/VXSoundEngine.h"

using VexelAudio::SimpleAudioEngine;
using namespace VexelAudio::ios;
using namespace vexel_test;

namespace {

class SimpleAudioTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        waveOutputPath();
        vexel::Director::getInstance();
        hostkit::AVAudioSession::sharedInstance().resetForTesting();
        start = std::chrono::steady_clock::now();
    }
    void TearDown() override { SimpleAudioEngine::end(); }

    double elapsed() const { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); }
    static VASoundEngine* soundEngine() { return VAAudioManager::sharedManager()->soundEngine(); }

    std::chrono::steady_clock::time_point start;
};

TEST_F(SimpleAudioTest, MusicPlaysPausesResumesRewindsAndFollowsItsVolume)
{
    SimpleAudioEngine* engine = SimpleAudioEngine::getInstance();
    std::string music = writeTone("music.wav", {330, 1.0, 44100, 2});
    engine->preloadBackgroundMusic(music.c_str());
    EXPECT_FALSE(engine->isBackgroundMusicPlaying());
    EXPECT_TRUE(engine->willPlayBackgroundMusic());
    engine->playBackgroundMusic(music.c_str(), true);
    double played = elapsed();
    EXPECT_TRUE(engine->isBackgroundMusicPlaying());
    pumpFor(0.4);
    engine->pauseBackgroundMusic();
    double paused = elapsed();
    EXPECT_FALSE(engine->isBackgroundMusicPlaying());
    pumpFor(0.4);
    engine->resumeBackgroundMusic();
    double resumed = elapsed();
    EXPECT_TRUE(engine->isBackgroundMusicPlaying());
    pumpFor(0.4);
    engine->setBackgroundMusicVolume(0.25f);
    double quiet = elapsed();
    pumpFor(0.4);
    engine->setBackgroundMusicVolume(1.7f);
    EXPECT_EQ(engine->getBackgroundMusicVolume(), 1.0f);
    engine->rewindBackgroundMusic();
    EXPECT_TRUE(engine->isBackgroundMusicPlaying());
    pumpFor(0.2);
    engine->stopBackgroundMusic();
    double stopped = elapsed();
    EXPECT_FALSE(engine->isBackgroundMusicPlaying());
    pumpFor(0.4);
    SimpleAudioEngine::end();

    const std::string& out = waveOutputPath();
    const double shift = fileShift(out, played);
    double loud = rmsOf(out, shift + played + 0.1, 0.25);
    EXPECT_GT(loud, 0.05);
    EXPECT_NEAR(frequencyOf(out, shift + played + 0.1, 0.25), 330, 15);
    EXPECT_LT(rmsOf(out, shift + paused + 0.15, 0.15), 0.001);
    EXPECT_GT(rmsOf(out, shift + resumed + 0.15, 0.15), 0.05);
    EXPECT_NEAR(rmsOf(out, shift + quiet + 0.15, 0.2) / loud, 0.25, 0.05);
    EXPECT_LT(rmsOf(out, shift + stopped + 0.15, 0.15), 0.001);
}

TEST_F(SimpleAudioTest, MusicThatIsNotLoopedTellsItsCompletionListener)
{
    SimpleAudioEngine* engine = SimpleAudioEngine::getInstance();
    std::string music = writeTone("once.wav", {330, 0.3});
    int completions = 0;
    VAAudioManager::sharedManager()->setBackgroundMusicCompletionListener([&] { ++completions; });
    engine->playBackgroundMusic(music.c_str(), false);
    EXPECT_TRUE(pumpUntil([&] { return completions > 0; }, 10.0));
    pumpFor(0.2);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(engine->isBackgroundMusicPlaying());
}

TEST_F(SimpleAudioTest, EffectsPlayWithPitchPanAndGain)
{
    SimpleAudioEngine* engine = SimpleAudioEngine::getInstance();
    std::string effect = writeTone("effect.wav", {440, 0.5});
    unsigned int first = engine->playEffect(effect.c_str(), false, 2.0f, -1.0f, 0.5f);
    double played = elapsed();
    EXPECT_NE(first, kVASoundNotPlayed);
    EXPECT_NE(first, kVASoundNoSource);
    unsigned int second = engine->playEffect(effect.c_str(), false, 2.0f, -1.0f, 0.5f);
    EXPECT_NE(second, first);
    engine->stopEffect(second);
    pumpFor(0.35);
    SimpleAudioEngine::end();

    const std::string& out = waveOutputPath();
    const double shift = fileShift(out, played);
    // Twice the pitch, panned to the left.
    EXPECT_NEAR(frequencyOf(out, shift + played + 0.05, 0.15), 880, 30);
    EXPECT_GT(rmsOf(out, shift + played + 0.05, 0.15, 1), 3 * rmsOf(out, shift + played + 0.05, 0.15, 2));
    // At twice the pitch the half second lasts a quarter.
    EXPECT_NEAR(soundingLength(out), 0.25, 0.06);
}

TEST_F(SimpleAudioTest, EffectsPauseResumeStopAndFollowTheEffectsVolume)
{
    SimpleAudioEngine* engine = SimpleAudioEngine::getInstance();
    std::string effect = writeTone("hum.wav", {440, 0.25});
    unsigned int id = engine->playEffect(effect.c_str(), true);
    double played = elapsed();
    pumpFor(0.4);
    engine->pauseAllEffects();
    double paused = elapsed();
    pumpFor(0.4);
    engine->resumeEffect(id);
    engine->setEffectsVolume(0.25f);
    double quiet = elapsed();
    pumpFor(0.4);
    engine->setEffectsVolume(-0.2f);
    EXPECT_EQ(engine->getEffectsVolume(), 0.0f);
    engine->setEffectsVolume(1.0f);
    engine->stopAllEffects();
    double stopped = elapsed();
    pumpFor(0.4);
    SimpleAudioEngine::end();

    const std::string& out = waveOutputPath();
    const double shift = fileShift(out, played);
    double loud = rmsOf(out, shift + played + 0.1, 0.25);
    EXPECT_GT(loud, 0.05);
    EXPECT_LT(rmsOf(out, shift + paused + 0.15, 0.15), 0.001);
    EXPECT_NEAR(rmsOf(out, shift + quiet + 0.15, 0.2) / loud, 0.25, 0.05);
    EXPECT_LT(rmsOf(out, shift + stopped + 0.15, 0.15), 0.001);
}

TEST_F(SimpleAudioTest, AnEffectThatCannotBeLoadedIsNotPlayedAndIsTriedAgainLater)
{
    SimpleAudioEngine* engine = SimpleAudioEngine::getInstance();
    std::string path = writeBytes("later.wav", "not yet a sound");
    EXPECT_EQ(engine->playEffect(path.c_str()), kVASoundNotPlayed);
    engine->preloadEffect(path.c_str());
    EXPECT_EQ(engine->playEffect((audioScratch() + "/missing.wav").c_str()), kVASoundNotPlayed);
    writeTone("later.wav", {440, 0.2});
    unsigned int id = engine->playEffect(path.c_str());
    EXPECT_NE(id, kVASoundNotPlayed);
    EXPECT_NE(id, kVASoundNoSource);
    engine->unloadEffect(path.c_str());
    engine->stopEffect(id); // stopped already by the unload: nothing happens
}

TEST_F(SimpleAudioTest, EndTearsTheLayerDownAndTheNextUseBuildsItAgain)
{
    std::string effect = writeTone("again.wav", {440, 0.2});
    EXPECT_NE(SimpleAudioEngine::getInstance()->playEffect(effect.c_str()), kVASoundNotPlayed);
    SimpleAudioEngine::end();
    EXPECT_EQ(VAAudioManager::sharedManagerState(), VAAudioManager::kAMStateInitialised);
    unsigned int id = SimpleAudioEngine::getInstance()->playEffect(effect.c_str());
    EXPECT_NE(id, kVASoundNotPlayed);
    EXPECT_NE(id, kVASoundNoSource);
    EXPECT_EQ(soundEngine()->currentContext(), soundEngine()->openALContext());
}

TEST_F(SimpleAudioTest, SourcesAreTakenRoundRobinAndGroupsCanBeSilencedOrProtected)
{
    VASoundEngine* engine = soundEngine();
    ASSERT_TRUE(engine->functioning());
    ASSERT_EQ(engine->sourceTotal(), 32);
    std::vector<short> pcm(4410, 1000);
    ASSERT_TRUE(engine->loadBufferFromData(0, pcm.data(), AL_FORMAT_MONO16, static_cast<ALsizei>(pcm.size() * 2), 44100));
    std::vector<ALuint> sources;
    for (int i = 0; i < 32; ++i) sources.push_back(engine->playSound(0, 0, 1, 0, 1, true));
    EXPECT_EQ(std::set<ALuint>(sources.begin(), sources.end()).size(), 32u);
    // The 33rd takes over the oldest.
    EXPECT_EQ(engine->playSound(0, 0, 1, 0, 1, true), sources[0]);

    engine->setSourceGroupNonInterruptible(0, true);
    EXPECT_EQ(engine->playSound(0, 0, 1, 0, 1, true), kVASoundNoSource);
    EXPECT_EQ(engine->playSound(0, 5, 1, 0, 1, true), kVASoundNoSource); // no such group
    engine->setSourceGroupEnabled(0, true);
    EXPECT_TRUE(engine->sourceGroupEnabled(0));
    EXPECT_EQ(engine->playSound(0, 0, 1, 0, 1, true), kVASoundNotPlayed);
    // Silencing stopped every source, so even the protected group has free ones again.
    engine->setSourceGroupEnabled(0, false);
    EXPECT_NE(engine->playSound(0, 0, 1, 0, 1, false), kVASoundNoSource);
    EXPECT_EQ(engine->playSound(7, 0, 1, 0, 1, false), kVASoundNotPlayed); // not loaded

    // A source handed out is locked: playSound never takes it.
    engine->stopAllSounds();
    engine->setSourceGroupNonInterruptible(0, false);
    VASoundSource* held = engine->soundSourceForSound(0, 0);
    ASSERT_NE(held, nullptr);
    held->retain();
    for (int i = 0; i < 40; ++i) EXPECT_NE(engine->playSound(0, 0, 1, 0, 1, false), held->sourceId());
    EXPECT_TRUE(held->play());
    EXPECT_TRUE(held->isPlaying());
    held->release();
}

TEST_F(SimpleAudioTest, TheBufferTableGrowsBySixteenAndReportsItsBuffers)
{
    VASoundEngine* engine = soundEngine();
    EXPECT_EQ(engine->bufferTotal(), 64);
    std::vector<char> pcm(176400, 0);
    EXPECT_TRUE(engine->loadBufferFromData(70, pcm.data(), AL_FORMAT_STEREO16, 176400, 44100));
    EXPECT_EQ(engine->bufferTotal(), 80);
    EXPECT_TRUE(engine->loadBufferFromData(80, pcm.data(), AL_FORMAT_STEREO16, 176400, 44100));
    EXPECT_EQ(engine->bufferTotal(), 96);
    EXPECT_FLOAT_EQ(engine->bufferDurationInSeconds(70), 1.0f);
    EXPECT_EQ(engine->bufferSizeInBytes(70), 176400);
    EXPECT_EQ(engine->bufferFrequencyInHertz(70), 44100);
    EXPECT_EQ(engine->bufferDurationInSeconds(3), -1.0f);
    EXPECT_FALSE(engine->loadBufferFromData(-1, pcm.data(), AL_FORMAT_STEREO16, 176400, 44100));
    EXPECT_FALSE(engine->loadBufferFromData(5, nullptr, AL_FORMAT_STEREO16, 176400, 44100));
    EXPECT_FALSE(engine->validateBufferId(5));
    EXPECT_TRUE(engine->unloadBuffer(70));
    EXPECT_FALSE(engine->validateBufferId(70));
    EXPECT_FALSE(engine->unloadBuffer(500));

    engine->setMasterGain(0.6f);
    engine->setMute(true);
    EXPECT_FLOAT_EQ(engine->masterGain(), 0.6f);
    engine->setMasterGain(0.4f);
    engine->setMute(false);
    EXPECT_FLOAT_EQ(engine->masterGain(), 0.4f);
}

TEST_F(SimpleAudioTest, TheBufferManagerReusesReleasedIdsLastFirst)
{
    VABufferManager manager(soundEngine());
    std::string a = writeTone("a.wav", {440, 0.1});
    std::string b = writeTone("b.wav", {440, 0.1});
    std::string c = writeTone("c.wav", {440, 0.1});
    EXPECT_EQ(manager.bufferForFile(a, false), -1);
    EXPECT_EQ(manager.bufferForFile(a, true), 0);
    EXPECT_EQ(manager.bufferForFile(a, true), 0);
    EXPECT_EQ(manager.bufferForFile(b, true), 1);
    manager.releaseBufferForFile(a);
    manager.releaseBufferForFile(b);
    EXPECT_EQ(manager.bufferForFile(c, true), 1);
    EXPECT_EQ(manager.bufferForFile(a, true), 0);
}

TEST_F(SimpleAudioTest, TheModeChoosesTheSessionCategoryAndWhetherMusicPlays)
{
    hostkit::AVAudioSession& session = hostkit::AVAudioSession::sharedInstance();
    session.setOtherAudioPlaying(true);
    SimpleAudioEngine* engine = SimpleAudioEngine::getInstance();
    VAAudioManager* manager = VAAudioManager::sharedManager();
    EXPECT_EQ(session.category(), hostkit::AVAudioSessionCategoryAmbient);
    EXPECT_FALSE(manager->willPlayBackgroundMusic());
    std::string music = writeTone("other.wav", {330, 1.0});
    engine->playBackgroundMusic(music.c_str(), true);
    EXPECT_EQ(manager->backgroundMusic()->state(), 1);
    EXPECT_FALSE(engine->isBackgroundMusicPlaying());
    engine->pauseBackgroundMusic();
    engine->resumeBackgroundMusic();
    EXPECT_FALSE(engine->isBackgroundMusicPlaying());

    struct Case {
        int mode;
        bool otherAudio;
        const char* category;
        bool music;
    };
    const Case cases[] = {
        {0, false, hostkit::AVAudioSessionCategoryAmbient, false},
        {1, true, hostkit::AVAudioSessionCategorySoloAmbient, true},
        {2, false, hostkit::AVAudioSessionCategorySoloAmbient, true},
        {2, true, hostkit::AVAudioSessionCategoryAmbient, false},
        {3, false, hostkit::AVAudioSessionCategoryPlayback, true},
        {4, false, hostkit::AVAudioSessionCategoryPlayAndRecord, true},
        {9, false, hostkit::AVAudioSessionCategorySoloAmbient, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        session.setOtherAudioPlaying(c.otherAudio);
        manager->setMode(c.mode);
        EXPECT_EQ(session.category(), c.category);
        EXPECT_EQ(manager->willPlayBackgroundMusic(), c.music);
    }
    session.setRoute("");
    EXPECT_TRUE(manager->isDeviceMuted());
    session.setRoute("Headphones");
    EXPECT_FALSE(manager->isDeviceMuted());
}

TEST_F(SimpleAudioTest, LoadingTheMusicThatIsLoadedRewindsIt)
{
    SimpleAudioEngine* engine = SimpleAudioEngine::getInstance();
    std::string music = writeTone("same.wav", {330, 2.0});
    engine->playBackgroundMusic(music.c_str(), false);
    hostkit::AVAudioPlayer* player = VAAudioManager::sharedManager()->backgroundMusic()->audioSourcePlayer();
    pumpFor(0.5);
    EXPECT_GT(player->currentTime(), 0.3);
    engine->playBackgroundMusic(music.c_str(), false);
    EXPECT_EQ(VAAudioManager::sharedManager()->backgroundMusic()->audioSourcePlayer(), player);
    EXPECT_LT(player->currentTime(), 0.1);
    EXPECT_TRUE(engine->isBackgroundMusicPlaying());
}

TEST_F(SimpleAudioTest, AnInterruptionDetachesTheContextAndRetriesTheSessionWhenItEnds)
{
    hostkit::AVAudioSession& session = hostkit::AVAudioSession::sharedInstance();
    SimpleAudioEngine::getInstance();
    ALCcontext* context = soundEngine()->openALContext();
    ASSERT_EQ(soundEngine()->currentContext(), context);
    session.simulateInterruption(true);
    EXPECT_EQ(soundEngine()->currentContext(), nullptr);
    EXPECT_FALSE(session.isActive());
    session.failNextActivations(2);
    int attempts = session.activationAttempts();
    auto before = std::chrono::steady_clock::now();
    session.simulateInterruption(false);
    double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - before).count();
    EXPECT_EQ(session.activationAttempts() - attempts, 3);
    EXPECT_NEAR(waited, 1.0, 0.3);
    EXPECT_TRUE(session.isActive());
    EXPECT_EQ(soundEngine()->currentContext(), context);
}

TEST_F(SimpleAudioTest, ResignBehaviourStopPlayRestartsTheMusicWhereItWas)
{
    hostkit::UIApplication& app = hostkit::UIApplication::sharedApplication();
    app.sendLifecycleEvent(hostkit::LifecycleEvent::BecomeActive);
    SimpleAudioEngine* engine = SimpleAudioEngine::getInstance();
    VAAudioManager* manager = VAAudioManager::sharedManager();
    manager->setResignBehavior(VAAudioManager::kAMRBStopPlay, true);
    engine->playBackgroundMusic(writeTone("resign.wav", {330, 3.0}).c_str(), false);
    pumpFor(0.5);
    app.sendLifecycleEvent(hostkit::LifecycleEvent::ResignActive);
    EXPECT_FALSE(engine->isBackgroundMusicPlaying());
    EXPECT_EQ(hostkit::AVAudioSession::sharedInstance().category(), hostkit::AVAudioSessionCategoryAmbient);
    double where = manager->backgroundMusic()->systemPauseLocation();
    EXPECT_GT(where, 0.3);
    app.sendLifecycleEvent(hostkit::LifecycleEvent::BecomeActive);
    EXPECT_TRUE(engine->isBackgroundMusicPlaying());
    EXPECT_NEAR(manager->backgroundMusic()->audioSourcePlayer()->currentTime(), where, 0.1);
}

} // namespace

namespace {

TEST_F(SimpleAudioTest, BuffersLoadOffTheMainThreadAndTheEndIsPostedOnIt)
{
    VASoundEngine* engine = soundEngine();
    std::vector<VABufferLoadRequest> requests = {
        {3, writeTone("async-a.wav", {440, 0.2})},
        {90, writeTone("async-b.ogg", {440, 0.2, 44100, 1, SF_FORMAT_OGG | SF_FORMAT_VORBIS})},
        {4, writeBytes("async-bad.wav", "nothing")},
    };
    int completions = 0;
    int token = hostkit::NotificationCenter::defaultCenter().addObserver(kVAN_AsynchLoadComplete,
                                                                        [&](const hostkit::Notification&) { ++completions; });
    engine->loadBuffersAsynchronously(requests);
    // Playing meanwhile is safe while the table grows.
    while (!engine->asynchLoadDone()) engine->playSound(3, 0, 1, 0, 1, false);
    EXPECT_TRUE(pumpUntil([&] { return completions == 1; }, 10.0));
    hostkit::NotificationCenter::defaultCenter().removeObserver(token);
    EXPECT_FLOAT_EQ(engine->asynchLoadProgress(), 1.0f);
    EXPECT_TRUE(engine->validateBufferId(3));
    EXPECT_TRUE(engine->validateBufferId(90));
    EXPECT_FALSE(engine->validateBufferId(4));
    EXPECT_EQ(engine->bufferTotal(), 96);
}

} // namespace
