#include "vexel/audio/VXSimpleAudioEngine.h"

#include <new>
#include <string>

#include "vexel/audio/ios/VXSimpleAudioEngineIOS.h"
#include "vexel/platform/VXFileUtils.h"

namespace VexelAudio {

namespace {

SimpleAudioEngine* s_instance = nullptr;
SimpleAudioEngine::DestructionHook s_destructionHook = nullptr;

ios::SimpleAudioEngine* platform()
{
    return ios::SimpleAudioEngine::sharedEngine();
}

std::string fullPath(const char* filePath)
{
    return vexel::FileUtils::getInstance()->fullPathForFilename(filePath ? filePath : "");
}

float clampVolume(float volume)
{
    if (volume < 0.0f) return 0.0f;
    if (volume > 1.0f) return 1.0f;
    return volume;
}

} // namespace

SimpleAudioEngine* SimpleAudioEngine::getInstance()
{
    if (!s_instance) s_instance = new (std::nothrow) SimpleAudioEngine();
    return s_instance;
}

void SimpleAudioEngine::end()
{
    if (s_instance) {
        delete s_instance;
        s_instance = nullptr;
    }
    ios::SimpleAudioEngine::end();
}

void SimpleAudioEngine::setDestructionHook(DestructionHook hook)
{
    s_destructionHook = hook;
}

SimpleAudioEngine::~SimpleAudioEngine()
{
    if (s_destructionHook) s_destructionHook(this);
}

void SimpleAudioEngine::preloadBackgroundMusic(const char* filePath)
{
    platform()->preloadBackgroundMusic(fullPath(filePath));
}

void SimpleAudioEngine::playBackgroundMusic(const char* filePath, bool loop)
{
    platform()->playBackgroundMusic(fullPath(filePath), loop);
}

void SimpleAudioEngine::stopBackgroundMusic(bool)
{
    platform()->stopBackgroundMusic();
}

void SimpleAudioEngine::pauseBackgroundMusic()
{
    platform()->pauseBackgroundMusic();
}

void SimpleAudioEngine::resumeBackgroundMusic()
{
    platform()->resumeBackgroundMusic();
}

void SimpleAudioEngine::rewindBackgroundMusic()
{
    platform()->rewindBackgroundMusic();
}

bool SimpleAudioEngine::willPlayBackgroundMusic()
{
    return platform()->willPlayBackgroundMusic();
}

bool SimpleAudioEngine::isBackgroundMusicPlaying()
{
    return platform()->isBackgroundMusicPlaying();
}

float SimpleAudioEngine::getBackgroundMusicVolume()
{
    return platform()->backgroundMusicVolume();
}

void SimpleAudioEngine::setBackgroundMusicVolume(float volume)
{
    platform()->setBackgroundMusicVolume(clampVolume(volume));
}

float SimpleAudioEngine::getEffectsVolume()
{
    return platform()->effectsVolume();
}

void SimpleAudioEngine::setEffectsVolume(float volume)
{
    platform()->setEffectsVolume(clampVolume(volume));
}

unsigned int SimpleAudioEngine::playEffect(const char* filePath, bool loop, float pitch, float pan, float gain)
{
    return platform()->playEffect(fullPath(filePath), loop, pitch, pan, gain);
}

void SimpleAudioEngine::pauseEffect(unsigned int soundId)
{
    platform()->pauseEffect(soundId);
}

void SimpleAudioEngine::pauseAllEffects()
{
    platform()->pauseAllEffects();
}

void SimpleAudioEngine::resumeEffect(unsigned int soundId)
{
    platform()->resumeEffect(soundId);
}

void SimpleAudioEngine::resumeAllEffects()
{
    platform()->resumeAllEffects();
}

void SimpleAudioEngine::stopEffect(unsigned int soundId)
{
    platform()->stopEffect(soundId);
}

void SimpleAudioEngine::stopAllEffects()
{
    platform()->stopAllEffects();
}

void SimpleAudioEngine::preloadEffect(const char* filePath)
{
    platform()->preloadEffect(fullPath(filePath));
}

void SimpleAudioEngine::unloadEffect(const char* filePath)
{
    platform()->unloadEffect(fullPath(filePath));
}

} // namespace VexelAudio
