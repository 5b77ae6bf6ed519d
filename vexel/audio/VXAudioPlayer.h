#pragma once

#include <AL/al.h>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "hostkit/audio_toolbox/AudioFile.h"

namespace vexel {
namespace experimental {

class AudioCache;

// Plays one instance of a cache on one OpenAL source: a short file from the cache's static buffer,
// a long one through three queued buffers that its own thread refills from the file, or, on a
// silent output that the main thread mixes, that the main thread refills before each mix.
class AudioPlayer {
public:
    AudioPlayer() = default;
    ~AudioPlayer();
    AudioPlayer(const AudioPlayer&) = delete;
    AudioPlayer& operator=(const AudioPlayer&) = delete;

    bool play2d(const std::shared_ptr<AudioCache>& cache);
    // Stops the source; a streaming thread has stopped touching the source when this returns.
    void requestStop();
    bool setLoop(bool loop);
    bool seekTo(float seconds);

protected:
    friend class AudioEngineImpl;

    void rotateBufferThread(int offsetFrame);
    bool openStream(int offsetFrame);
    // Requeues the buffers the source has played with the file's next frames; false at the end.
    bool rotateBuffers();
    // A frame-clocked stream's refill, on the main thread.
    void refillStream();

    std::shared_ptr<AudioCache> _cache;
    float _volume = 1.0f;
    std::atomic<bool> _loop{false};
    std::function<void(int, const std::string&)> _finishCallback;
    std::atomic<bool> _destroyRequested{false};
    std::atomic<bool> _removalPending{false};
    std::atomic<bool> _ready{false};
    // Set when the file could not be decoded: the player is reaped like a finished one.
    std::atomic<bool> _loadFailed{false};
    // Set on the main thread when a stop gave the source back to the pool.
    bool _sourceReleased = false;
    ALuint _source = 0;
    std::atomic<float> _currentTime{0.0f};
    bool _streaming = false;
    bool _frameClocked = false;
    hostkit::ExtAudioFileRef _streamFile = nullptr;
    std::vector<char> _streamWork;
    ALuint _bufferIds[3] = {0, 0, 0};
    std::thread _rotateThread;
    std::condition_variable _sleepCondition;
    std::mutex _sleepMutex;
    std::atomic<bool> _seekPending{false};
};

} // namespace experimental
} // namespace vexel
