#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "hostkit/avfoundation/AVAudioPlayer.h"
#include "hostkit/avfoundation/AVAudioSession.h"
#include "vexel/audio/ios/VXSoundEngine.h"
#include "vexel/core/VXRef.h"

namespace VexelAudio {
namespace ios {

class VALongAudioSource;

class VALongAudioSourceDelegate {
public:
    virtual ~VALongAudioSourceDelegate() = default;
    virtual void vaAudioSourceDidFinishPlaying(VALongAudioSource* source) {}
    virtual void vaAudioSourceFileDidChange(VALongAudioSource* source) {}
};

// One long sound (music) played by the platform's audio player.
class VALongAudioSource : public vexel::Ref, public VAAudioInterruptProtocol, public hostkit::AVAudioPlayerDelegate {
public:
    VALongAudioSource() = default;
    ~VALongAudioSource() override;

    void load(const std::string& filePath);
    void play();
    void stop();
    void pause();
    void rewind();
    void resume();
    bool isPlaying() const;

    float volume() const { return _volume; }
    void setVolume(float volume);
    bool mute() const override { return _mute; }
    void setMute(bool mute) override;
    bool enabled() const override { return _enabled; }
    void setEnabled(bool enabled) override;
    long numberOfLoops() const { return _numberOfLoops; }
    void setNumberOfLoops(long loops);

    hostkit::AVAudioPlayer* audioSourcePlayer() const { return _audioSourcePlayer.get(); }
    const std::string& audioSourceFilePath() const { return _audioSourceFilePath; }
    VALongAudioSourceDelegate* delegate() const { return _delegate; }
    void setDelegate(VALongAudioSourceDelegate* delegate) { _delegate = delegate; }
    bool backgroundMusic() const { return _backgroundMusic; }
    void setBackgroundMusic(bool backgroundMusic) { _backgroundMusic = backgroundMusic; }
    // The sound engine's context, whose device the player of a file loaded later mixes into; none
    // gives the player an output of its own.
    void setOutputContext(ALCcontext* context) { _outputContext = context; }
    bool paused() const { return _paused; }
    bool stopped() const { return _stopped; }
    bool systemPaused() const { return _systemPaused; }
    void setSystemPaused(bool systemPaused) { _systemPaused = systemPaused; }
    double systemPauseLocation() const { return _systemPauseLocation; }
    void setSystemPauseLocation(double seconds) { _systemPauseLocation = seconds; }
    int state() const { return _state; }

    void audioPlayerDidFinishPlaying(hostkit::AVAudioPlayer* player, bool successfully) override;
    void audioPlayerBeginInterruption(hostkit::AVAudioPlayer* player) override {}
    void audioPlayerEndInterruption(hostkit::AVAudioPlayer* player) override;

private:
    std::unique_ptr<hostkit::AVAudioPlayer> _audioSourcePlayer;
    ALCcontext* _outputContext = nullptr;
    std::string _audioSourceFilePath;
    long _numberOfLoops = 0;
    float _volume = 1.0f;
    VALongAudioSourceDelegate* _delegate = nullptr;
    bool _mute = false;
    bool _enabled = true;
    bool _backgroundMusic = false;
    bool _paused = false;
    bool _stopped = false;
    bool _systemPaused = false;
    double _systemPauseLocation = 0;
    int _state = 0; // 0 nothing loaded, 1 loaded
};

// Maps effect file paths to sound ids of the sound engine; released ids are reused last first.
class VABufferManager : public vexel::Ref {
public:
    explicit VABufferManager(VASoundEngine* soundEngine);
    int bufferForFile(const std::string& filePath, bool create);
    void releaseBufferForFile(const std::string& filePath);

private:
    std::map<std::string, int> _loadedBuffers;
    std::vector<int> _freedBuffers;
    VASoundEngine* _soundEngine;
    int _nextBufferId = 0;
};

// The manager of the simple audio layer: session category by mode, the effects engine, two long-sound
// channels (the first one the background music), interruptions and, on request, resign handling.
class VAAudioManager : public vexel::Ref,
                       public VAAudioInterruptProtocol,
                       public VALongAudioSourceDelegate,
                       public hostkit::AVAudioSessionDelegate {
public:
    enum Mode { kAMM_FxOnly = 0, kAMM_FxPlusMusic = 1, kAMM_FxPlusMusicIfNoOtherAudio = 2, kAMM_MediaPlayback = 3, kAMM_PlayAndRecord = 4 };
    enum ResignBehavior { kAMRBDoNothing = 0, kAMRBStopPlay = 1, kAMRBStop = 2 };
    enum ManagerState { kAMStateUninitialised = 0, kAMStateInitialising = 1, kAMStateInitialised = 2 };

    static VAAudioManager* sharedManager();
    static int sharedManagerState();
    static void configure(int mode);
    static void end();

    bool isOtherAudioPlaying();
    bool isDeviceMuted();
    bool audioSessionSetActive(bool active);
    bool audioSessionSetCategory(const std::string& category);
    void setMode(int mode);

    VALongAudioSource* audioSourceForChannel(int channel);
    VALongAudioSource* audioSourceLoad(const std::string& filePath, int channel);

    bool isBackgroundMusicPlaying();
    void preloadBackgroundMusic(const std::string& filePath);
    void playBackgroundMusic(const std::string& filePath, bool loop);
    void stopBackgroundMusic();
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    void rewindBackgroundMusic();
    void setBackgroundMusicCompletionListener(std::function<void()> listener);

    bool mute() const override { return _mute; }
    void setMute(bool mute) override;
    bool enabled() const override { return _enabled; }
    void setEnabled(bool enabled) override;

    VALongAudioSource* backgroundMusic() const { return _backgroundMusic; }
    VASoundEngine* soundEngine() const { return _soundEngine; }
    bool willPlayBackgroundMusic() const { return _willPlayBackgroundMusic; }
    const std::string& audioSessionCategory() const { return _audioSessionCategory; }

    void setResignBehavior(int behavior, bool autoHandle);
    void applicationWillResignActive();
    void applicationDidBecomeActive();
    void applicationWillTerminate();

    void audioSessionInterrupted();
    void audioSessionResumed();

    void vaAudioSourceDidFinishPlaying(VALongAudioSource* source) override;
    void beginInterruption() override { audioSessionInterrupted(); }
    void endInterruption() override { audioSessionResumed(); }

private:
    explicit VAAudioManager(int mode);
    ~VAAudioManager() override;
    void badAlContextHandler();

    VASoundEngine* _soundEngine = nullptr;
    VALongAudioSource* _backgroundMusic = nullptr;
    std::vector<VALongAudioSource*> _audioSourceChannels;
    std::string _audioSessionCategory;
    int _mode = kAMM_FxPlusMusicIfNoOtherAudio;
    std::function<void()> _backgroundMusicCompletionListener;
    bool _willPlayBackgroundMusic = false;
    bool _mute = false;
    bool _resigned = false;
    bool _interrupted = false;
    bool _audioSessionActive = false;
    bool _enabled = true;
    bool _isObservingAppEvents = false;
    int _resignBehavior = kAMRBDoNothing;
    std::vector<int> _observerTokens;
};

} // namespace ios
} // namespace VexelAudio
