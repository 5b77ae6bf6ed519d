#pragma once

#include <AL/al.h>

#include <string>

#include "vexel/audio/ios/VXAudioManager.h"
#include "vexel/audio/ios/VXSoundEngine.h"

namespace VexelAudio {
namespace ios {

// The platform face of the simple audio engine: music through the audio manager's music channel,
// effects through its sound engine in source group 0, effect files mapped to sound ids by a buffer
// manager. Main thread.
class SimpleAudioEngine : public vexel::Ref, public VAAudioInterruptProtocol {
public:
    static SimpleAudioEngine* sharedEngine();
    // Tears the layer down; the next sharedEngine builds it again.
    static void end();

    void preloadBackgroundMusic(const std::string& filePath);
    void playBackgroundMusic(const std::string& filePath);
    void playBackgroundMusic(const std::string& filePath, bool loop);
    void stopBackgroundMusic();
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    void rewindBackgroundMusic();
    bool isBackgroundMusicPlaying();
    bool willPlayBackgroundMusic();

    ALuint playEffect(const std::string& filePath, bool loop);
    ALuint playEffect(const std::string& filePath, bool loop, float pitch, float pan, float gain);
    void stopEffect(ALuint soundId);
    void pauseEffect(ALuint soundId);
    void resumeEffect(ALuint soundId);
    void stopAllEffects();
    void pauseAllEffects();
    void resumeAllEffects();
    void preloadEffect(const std::string& filePath);
    void unloadEffect(const std::string& filePath);

    bool mute() const override { return _mute; }
    void setMute(bool mute) override;
    bool enabled() const override { return _enabled; }
    void setEnabled(bool enabled) override;

    float backgroundMusicVolume();
    void setBackgroundMusicVolume(float volume);
    float effectsVolume();
    void setEffectsVolume(float volume);
    // A source of its own for the effect (autoreleased), or null.
    VASoundSource* soundSourceForFile(const std::string& filePath);

private:
    SimpleAudioEngine();
    ~SimpleAudioEngine() override;

    bool _mute = false;
    bool _enabled = true;
};

} // namespace ios
} // namespace VexelAudio
