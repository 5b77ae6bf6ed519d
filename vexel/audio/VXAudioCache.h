#pragma once

#include <AL/al.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "hostkit/audio_toolbox/AudioFile.h"

namespace vexel {
namespace experimental {

// One decoded audio file. Its task decodes the file into 16-bit PCM: a file of up to kStreamingBytes
// of PCM goes whole into one static OpenAL buffer, a longer one keeps only its first three 0.1 s
// buffers and is streamed by its players. Always owned through a shared pointer: its decoding task,
// its players and the main-thread delivery of its load callbacks keep it alive.
class AudioCache : public std::enable_shared_from_this<AudioCache> {
public:
    static constexpr uint32_t kStreamingBytes = 0x100000;
    static constexpr int kQueueBufferCount = 3;
    static constexpr float kQueueBufferTime = 0.1f;

    AudioCache() = default;
    ~AudioCache();
    AudioCache(const AudioCache&) = delete;
    AudioCache& operator=(const AudioCache&) = delete;

    void readDataTask();
    void addPlayCallback(const std::function<void()>& callback);
    void addLoadCallback(const std::function<void(bool)>& callback);
    // Tells a decoding that is still running to stop early (the cache is no longer wanted).
    void requestExit() { _exitRequested = true; }

    // Waits, at most `bound`, until the decoding task has run and told the players waiting to start.
    void waitUntilSettled(std::chrono::milliseconds bound);

    bool isReady() const { return _ready; }
    bool hasLoadFailed() const { return _loadFailed; }
    bool isStreamed() const { return _queueBufferFrames > 0; }

protected:
    friend class AudioEngineImpl;
    friend class AudioPlayer;

    void invokingPlayCallbacks();
    void invokingLoadCallbacks();
    // Deletes the static buffer, when there is one, in the engine's context.
    void deleteBuffer();
    // Fills the static buffer: in place while decoding when OpenAL can play from our memory, else
    // by one copy once the whole file is decoded (and only then is the cache ready).
    void readStaticData(hostkit::ExtAudioFileRef file, int64_t lengthFrames);

    int32_t _dataSize = 0;
    ALenum _format = 0;
    int32_t _sampleRate = 0;
    float _duration = 0.0f;
    uint32_t _bytesPerFrame = 0;
    hostkit::AudioStreamBasicDescription _outputFormat;
    ALuint _bufferId = 0;
    char* _pcmData = nullptr;
    std::atomic<int64_t> _bytesRead{0};
    char* _queueBuffers[kQueueBufferCount] = {nullptr, nullptr, nullptr};
    uint32_t _queueBufferSizes[kQueueBufferCount] = {0, 0, 0};
    uint32_t _queueBufferFrames = 0;
    uint32_t _queueBufferBytes = 0;
    std::atomic<bool> _ready{false};
    std::atomic<bool> _loadFailed{false};
    std::mutex _callbackMutex;
    std::vector<std::function<void()>> _playCallbacks;
    std::vector<std::function<void(bool)>> _loadCallbacks;
    std::mutex _readMutex;
    std::atomic<bool> _exitRequested{false};
    std::mutex _settleMutex;
    std::condition_variable _settleCondition;
    bool _settled = false;
    std::string _fileFullPath;
};

} // namespace experimental
} // namespace vexel
