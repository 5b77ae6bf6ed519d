#pragma once

namespace VexelAudio {

// The simple audio engine: one background-music channel and fire-and-forget effects. Each operation
// forwards to the platform's simple audio engine (vexel/audio/ios), which is built on first use.
// Effect ids are OpenAL source names, or 0xFEEDBAB when the effect was not played and 0xFEEDFAC when
// no source was free. Main thread.
class SimpleAudioEngine {
public:
    // Null only when the instance could not be allocated.
    static SimpleAudioEngine* getInstance();
    // Tears the whole simple audio layer down; a later call builds it again.
    static void end();
    // Called as the instance is destroyed. The engine is no Ref, so nothing else tells a script host
    // holding an object for it that the object must not reach the engine any more.
    using DestructionHook = void (*)(SimpleAudioEngine* instance);
    static void setDestructionHook(DestructionHook hook);

    virtual void preloadBackgroundMusic(const char* filePath);
    virtual void playBackgroundMusic(const char* filePath, bool loop = false);
    // The flag is not used: the music file stays loaded.
    virtual void stopBackgroundMusic(bool releaseData = false);
    virtual void pauseBackgroundMusic();
    virtual void resumeBackgroundMusic();
    virtual void rewindBackgroundMusic();
    virtual bool willPlayBackgroundMusic();
    virtual bool isBackgroundMusicPlaying();
    virtual float getBackgroundMusicVolume();
    virtual void setBackgroundMusicVolume(float volume);
    virtual float getEffectsVolume();
    virtual void setEffectsVolume(float volume);
    virtual unsigned int playEffect(const char* filePath, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                                    float gain = 1.0f);
    virtual void pauseEffect(unsigned int soundId);
    virtual void pauseAllEffects();
    virtual void resumeEffect(unsigned int soundId);
    virtual void resumeAllEffects();
    virtual void stopEffect(unsigned int soundId);
    virtual void stopAllEffects();
    virtual void preloadEffect(const char* filePath);
    virtual void unloadEffect(const char* filePath);
    virtual ~SimpleAudioEngine();

protected:
    SimpleAudioEngine() = default;
};

} // namespace VexelAudio
