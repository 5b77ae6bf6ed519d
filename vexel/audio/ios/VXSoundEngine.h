#pragma once

#include <AL/al.h>
#include <AL/alc.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "vexel/core/VXRef.h"

namespace VexelAudio {
namespace ios {

// Results of playSound other than a source name.
constexpr ALuint kVASoundNotPlayed = 0xFEEDBAB; // engine disabled or not working, buffer not loaded, group silenced
constexpr ALuint kVASoundNoSource = 0xFEEDFAC;  // no usable source in the group, an invalid group, or OpenAL refused

constexpr const char* kVAN_BadAlContext = "kVAN_BadAlContext";
constexpr const char* kVAN_AudioManagerInitialised = "kVAN_AudioManagerInitialised";
constexpr const char* kVAN_AsynchLoadComplete = "kVAN_AsynchLoadComplete";

// Mute and enable, fanned out by the layer's objects to what they hold.
class VAAudioInterruptProtocol {
public:
    virtual ~VAAudioInterruptProtocol() = default;
    virtual bool mute() const = 0;
    virtual void setMute(bool mute) = 0;
    virtual bool enabled() const = 0;
    virtual void setEnabled(bool enabled) = 0;
};

class VAAudioTransportProtocol {
public:
    virtual ~VAAudioTransportProtocol() = default;
    virtual bool play() = 0;
    virtual bool pause() = 0;
    virtual bool stop() = 0;
    virtual bool rewind() = 0;
};

class VASoundEngine;

// One source of the engine handed to a caller, who drives it; the source stays locked (no effect
// takes it over) while this object lives.
class VASoundSource : public vexel::Ref, public VAAudioTransportProtocol, public VAAudioInterruptProtocol {
public:
    VASoundSource(ALuint sourceId, int sourceIndex, VASoundEngine* engine);
    ~VASoundSource() override;

    float pitch();
    void setPitch(float pitch);
    float gain();
    void setGain(float gain);
    float pan();
    void setPan(float pan);
    bool looping();
    void setLooping(bool looping);
    bool isPlaying();

    bool play() override;
    bool pause() override;
    bool stop() override;
    bool rewind() override;

    bool setSoundId(int soundId);
    int soundId() const { return _soundId; }
    float durationInSeconds();

    bool mute() const override { return _mute; }
    void setMute(bool mute) override;
    bool enabled() const override { return _enabled; }
    void setEnabled(bool enabled) override;

    int lastError() const { return _lastError; }
    ALuint sourceId() const { return _sourceId; }
    int sourceIndex() const { return _sourceIndex; }

private:
    friend class VASoundEngine;
    ALCcontext* playingContext() const;

    int _lastError = AL_NO_ERROR;
    ALuint _sourceId;
    int _sourceIndex;
    VASoundEngine* _engine;
    int _soundId = -1;
    float _preMuteGain = 1.0f;
    bool _enabled = true;
    bool _mute = false;
};

// Fans mute and enabled out to the targets it holds (each retained).
class VAAudioInterruptTargetGroup : public vexel::Ref, public VAAudioInterruptProtocol {
public:
    VAAudioInterruptTargetGroup() = default;
    ~VAAudioInterruptTargetGroup() override;
    // `ref` is the same object as `target`; the group retains it.
    void addAudioInterruptTarget(VAAudioInterruptProtocol* target, vexel::Ref* ref);
    void removeAudioInterruptTarget(VAAudioInterruptProtocol* target);

    bool mute() const override { return _mute; }
    void setMute(bool mute) override;
    bool enabled() const override { return _enabled; }
    void setEnabled(bool enabled) override;

private:
    bool _mute = false;
    bool _enabled = true;
    std::vector<std::pair<VAAudioInterruptProtocol*, vexel::Ref*>> _children;
};

// One file to load into one sound id off the main thread.
struct VABufferLoadRequest {
    VABufferLoadRequest(int soundId, std::string filePath) : soundId(soundId), filePath(std::move(filePath)) {}
    int soundId;
    std::string filePath;
};

class VAUtilities {
public:
    // An absolute path as it is; otherwise the bundle's file of that relative path when there is one,
    // else the path given.
    static std::string fullPathFromRelativePath(const std::string& relativePath);
};

// The effects engine: its own OpenAL device and context, a table of sound buffers addressed by sound
// id, up to 32 sources handed out through source groups.
class VASoundEngine : public vexel::Ref, public VAAudioInterruptProtocol {
public:
    static constexpr int kStartBufferTotal = 64;
    static constexpr int kBufferIncrement = 16;
    static constexpr int kMaxSources = 32;

    static void setMixerSampleRate(float rate);

    VASoundEngine();
    ~VASoundEngine() override;

    bool loadBuffer(int soundId, const std::string& filePath);
    bool loadBufferFromData(int soundId, void* soundData, ALenum format, ALsizei size, ALsizei freq);
    // Loads the requests in order on a thread of the engine, moving the progress from 0 to 1; then
    // "kVAN_AsynchLoadComplete" is posted on the main thread. A second call waits for the first.
    void loadBuffersAsynchronously(const std::vector<VABufferLoadRequest>& requests);
    bool unloadBuffer(int soundId);
    bool validateBufferId(int soundId);
    float bufferDurationInSeconds(int soundId);
    ALsizei bufferSizeInBytes(int soundId);
    ALsizei bufferFrequencyInHertz(int soundId);

    float masterGain();
    void setMasterGain(float gain);
    bool mute() const override { return _mute; }
    void setMute(bool mute) override;
    bool enabled() const override { return _enabled; }
    void setEnabled(bool enabled) override;

    ALuint playSound(int soundId, int sourceGroupId, float pitch, float pan, float gain, bool loop);
    // Registers the frame clock's mix of a silent output again, where the engine has one: a
    // director's restart drops every registration of its scheduler. A registration made again
    // changes nothing. Called with every sound and music played.
    void keepSilentMixScheduled();
    VASoundSource* soundSourceForSound(int soundId, int sourceGroupId);
    void stopSound(ALuint sourceId);
    void pauseSound(ALuint sourceId);
    void resumeSound(ALuint sourceId);
    void stopAllSounds();
    void pauseAllSounds();
    void resumeAllSounds();
    void stopSourceGroup(int sourceGroupId);

    void defineSourceGroups(const std::vector<int>& sizes);
    void defineSourceGroups(const int* sizes, int total);
    void setSourceGroupNonInterruptible(int sourceGroupId, bool nonInterruptible);
    void setSourceGroupEnabled(int sourceGroupId, bool enabled);
    bool sourceGroupEnabled(int sourceGroupId);

    // Each OpenAL call of the engine, on every thread, is made in a context scope of its own: what
    // plays (sources, the listener) in currentContext(), which is openALContext(), or none while an
    // interruption of the audio session holds it detached (setContextCurrent); what holds sound data
    // (buffers), and the teardown, in openALContext(), so that loading goes on through an
    // interruption and nothing the engine made is left behind.
    ALCcontext* openALContext() const { return _context; }
    ALCcontext* currentContext() const { return _contextCurrent ? _context : nullptr; }
    void setContextCurrent(bool current);
    int lastErrorCode() const { return _lastErrorCode; }
    bool functioning() const { return _functioning; }
    float asynchLoadProgress() const { return _asynchLoadProgress; }
    void setAsynchLoadProgress(float progress) { _asynchLoadProgress = progress; }
    // True once the asynchronous loader has finished its requests (or when none ran).
    bool asynchLoadDone() const { return !_loader.joinable() || _loaderDone; }
    bool getGainWorks() const { return _getGainWorks; }
    int sourceTotal() const { return _sourceTotal; }
    int sourceGroupTotal() const { return static_cast<int>(_sourceGroups.size()); }
    int bufferTotal() const
    {
        std::lock_guard<std::recursive_mutex> lock(_mutexBufferLoad);
        return static_cast<int>(_buffers.size());
    }

private:
    friend class VASoundSource;

    struct BufferInfo {
        ALuint bufferId = 0;
        int bufferState = 0; // 0 empty, 1 loaded, 2 failed
        ALenum format = 0;
        ALsizei sizeInBytes = 0;
        ALsizei frequencyInHertz = 0;
    };
    struct SourceInfo {
        bool usable = false;
        ALuint sourceId = 0;
        ALuint attachedBufferId = 0;
    };
    struct SourceGroup {
        int nextIndex = 0;
        int searchIndex = 0;
        int totalSources = 0;
        bool enabledFlag = false;
        bool nonInterruptible = false;
        std::vector<int> sourceStatuses; // source index * 2, plus 1 while locked
    };

    bool _initOpenAL();
    void scheduleSilentMix();
    void _generateSources();
    void _generateBuffers(int first, int last);
    bool _resizeBuffers(int total);
    bool _setUpSourceGroups(const int* sizes, int total);
    bool _redefineSourceGroups(const int* sizes, int total);
    void _lockSource(int sourceIndex, bool lock);
    ALuint _getSourceIndexForSourceGroup(int sourceGroupId);
    bool _soundSourceAttachToBuffer(VASoundSource* source, int soundId);
    void _soundSourcePreRelease(VASoundSource* source);
    void _testGetGain();
    bool validGroup(int sourceGroupId) const
    {
        return sourceGroupId >= 0 && sourceGroupId < static_cast<int>(_sourceGroups.size());
    }

    std::vector<BufferInfo> _buffers;
    SourceInfo _sources[kMaxSources];
    std::vector<SourceGroup> _sourceGroups;
    ALCdevice* _device = nullptr;
    ALCcontext* _context = nullptr;
    std::atomic<bool> _contextCurrent{false};
    float _preMuteGain = 1.0f;
    // Serialises every use of the buffer table: the asynchronous loader may grow it while the main
    // thread plays.
    mutable std::recursive_mutex _mutexBufferLoad;
    bool _mute = false;
    bool _enabled = true;
    int _lastErrorCode = AL_NO_ERROR;
    bool _functioning = false;
    std::atomic<float> _asynchLoadProgress{0.0f};
    std::thread _loader;
    std::atomic<bool> _loaderDone{false};
    bool _getGainWorks = false;
    int _sourceTotal = 0;
    bool _silentMixScheduled = false;
    double _silentCarry = 0.0;
};

} // namespace ios
} // namespace VexelAudio
