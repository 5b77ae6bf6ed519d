#pragma once

#include <string>

#include "vexel/scene/VXComponent.h"

namespace vexelstudio {

// Gives a node a sound, background music or an effect named by a file and a loop flag, played
// through the simple audio engine, whose one music channel and effects all audio components share.
// Leaving the scene or being removed stops all music and effects.
class ComAudio : public vexel::Component {
public:
    static const char* const kComponentName;

    static ComAudio* create();
    // Without init (scripts make components with `new`); create() gives it initialised.
    ComAudio();
    // Deletes the simple audio engine and shuts the audio layer down.
    static void end();

    bool init() override { return true; }
    void onEnter() override {}
    void onExit() override;
    void onAdd() override {}
    void onRemove() override;
    // Sets up from a ComponentRecord: "VXBackgroundAudio" preloads and plays its music, "VXComAudio"
    // preloads its effect. True only when one of them did.
    bool serialize(void* record) override;

    void preloadBackgroundMusic(const char* path);
    void playBackgroundMusic();
    void playBackgroundMusic(const char* path);
    void playBackgroundMusic(const char* path, bool loop);
    void stopBackgroundMusic();
    void stopBackgroundMusic(bool releaseData);
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    void rewindBackgroundMusic();
    bool willPlayBackgroundMusic();
    bool isBackgroundMusicPlaying();
    float getBackgroundMusicVolume();
    void setBackgroundMusicVolume(float volume);
    float getEffectsVolume();
    void setEffectsVolume(float volume);
    unsigned int playEffect();
    unsigned int playEffect(const char* path);
    unsigned int playEffect(const char* path, bool loop);
    void pauseEffect(unsigned int soundId);
    void pauseAllEffects();
    void resumeEffect(unsigned int soundId);
    void resumeAllEffects();
    void stopEffect(unsigned int soundId);
    void stopAllEffects();
    void preloadEffect(const char* path);
    void unloadEffect(const char* path);

    void setFile(const char* path) { _filePath = path ? path : ""; }
    const char* getFile() const { return _filePath.c_str(); }
    void setLoop(bool loop) { _loop = loop; }
    bool isLoop() const { return _loop; }

private:
    void stopEverything();

    std::string _filePath;
    bool _loop = false;
};

} // namespace vexelstudio
