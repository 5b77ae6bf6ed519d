#include "vexel/audio/ios/VXSimpleAudioEngineIOS.h"

#include <mutex>

namespace VexelAudio {
namespace ios {

namespace {
std::mutex s_engineMutex;
SimpleAudioEngine* s_sharedEngine = nullptr;
VAAudioManager* am = nullptr;
VASoundEngine* soundEngine = nullptr;
VABufferManager* bufferManager = nullptr;
} // namespace

SimpleAudioEngine* SimpleAudioEngine::sharedEngine()
{
    std::lock_guard<std::mutex> lock(s_engineMutex);
    if (!s_sharedEngine) s_sharedEngine = new SimpleAudioEngine();
    return s_sharedEngine;
}

SimpleAudioEngine::SimpleAudioEngine()
{
    am = VAAudioManager::sharedManager();
    soundEngine = am->soundEngine();
    bufferManager = new VABufferManager(soundEngine);
}

SimpleAudioEngine::~SimpleAudioEngine()
{
    am = nullptr;
    soundEngine = nullptr;
    bufferManager = nullptr;
}

void SimpleAudioEngine::end()
{
    am = nullptr;
    VAAudioManager::end();
    if (bufferManager) bufferManager->release();
    bufferManager = nullptr;
    SimpleAudioEngine* engine = nullptr;
    {
        std::lock_guard<std::mutex> lock(s_engineMutex);
        engine = s_sharedEngine;
        s_sharedEngine = nullptr;
    }
    if (engine) engine->release();
}

void SimpleAudioEngine::preloadBackgroundMusic(const std::string& filePath)
{
    am->preloadBackgroundMusic(filePath);
}

void SimpleAudioEngine::playBackgroundMusic(const std::string& filePath)
{
    am->playBackgroundMusic(filePath, true);
}

void SimpleAudioEngine::playBackgroundMusic(const std::string& filePath, bool loop)
{
    am->playBackgroundMusic(filePath, loop);
}

void SimpleAudioEngine::stopBackgroundMusic()
{
    am->stopBackgroundMusic();
}

void SimpleAudioEngine::pauseBackgroundMusic()
{
    am->pauseBackgroundMusic();
}

void SimpleAudioEngine::resumeBackgroundMusic()
{
    am->resumeBackgroundMusic();
}

void SimpleAudioEngine::rewindBackgroundMusic()
{
    am->rewindBackgroundMusic();
}

bool SimpleAudioEngine::isBackgroundMusicPlaying()
{
    return am->isBackgroundMusicPlaying();
}

bool SimpleAudioEngine::willPlayBackgroundMusic()
{
    return am->willPlayBackgroundMusic();
}

ALuint SimpleAudioEngine::playEffect(const std::string& filePath, bool loop)
{
    return playEffect(filePath, loop, 1.0f, 0.0f, 1.0f);
}

ALuint SimpleAudioEngine::playEffect(const std::string& filePath, bool loop, float pitch, float pan, float gain)
{
    int soundId = bufferManager->bufferForFile(filePath, true);
    if (soundId == -1) return kVASoundNotPlayed;
    return soundEngine->playSound(soundId, 0, pitch, pan, gain, loop);
}

void SimpleAudioEngine::stopEffect(ALuint soundId)
{
    soundEngine->stopSound(soundId);
}

void SimpleAudioEngine::pauseEffect(ALuint soundId)
{
    soundEngine->pauseSound(soundId);
}

void SimpleAudioEngine::resumeEffect(ALuint soundId)
{
    soundEngine->resumeSound(soundId);
}

void SimpleAudioEngine::stopAllEffects()
{
    soundEngine->stopAllSounds();
}

void SimpleAudioEngine::pauseAllEffects()
{
    soundEngine->pauseAllSounds();
}

void SimpleAudioEngine::resumeAllEffects()
{
    soundEngine->resumeAllSounds();
}

void SimpleAudioEngine::preloadEffect(const std::string& filePath)
{
    bufferManager->bufferForFile(filePath, true);
}

void SimpleAudioEngine::unloadEffect(const std::string& filePath)
{
    bufferManager->releaseBufferForFile(filePath);
}

void SimpleAudioEngine::setMute(bool mute)
{
    if (mute == _mute) return;
    _mute = mute;
    am->setMute(mute);
}

void SimpleAudioEngine::setEnabled(bool enabled)
{
    if (enabled == _enabled) return;
    _enabled = enabled;
    am->setEnabled(enabled);
}

float SimpleAudioEngine::backgroundMusicVolume()
{
    return am->backgroundMusic()->volume();
}

void SimpleAudioEngine::setBackgroundMusicVolume(float volume)
{
    am->backgroundMusic()->setVolume(volume);
}

float SimpleAudioEngine::effectsVolume()
{
    return soundEngine->masterGain();
}

void SimpleAudioEngine::setEffectsVolume(float volume)
{
    soundEngine->setMasterGain(volume);
}

VASoundSource* SimpleAudioEngine::soundSourceForFile(const std::string& filePath)
{
    int soundId = bufferManager->bufferForFile(filePath, true);
    if (soundId == -1) return nullptr;
    return soundEngine->soundSourceForSound(soundId, 0);
}

} // namespace ios
} // namespace VexelAudio
