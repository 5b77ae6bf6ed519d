#pragma once

#include <AL/al.h>
#include <AL/alc.h>

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "hostkit/audio_toolbox/AudioFile.h"

namespace hostkit {

class AVAudioPlayer;

// Told on the main thread (from a run-loop pass) when a player ends, and around interruptions.
class AVAudioPlayerDelegate {
public:
    virtual ~AVAudioPlayerDelegate() = default;
    virtual void audioPlayerDidFinishPlaying(AVAudioPlayer* player, bool successfully) {}
    virtual void audioPlayerBeginInterruption(AVAudioPlayer* player) {}
    virtual void audioPlayerEndInterruption(AVAudioPlayer* player) {}
};

// AVFoundation's player of long sounds. It streams the file through OpenAL: a context of its own on
// the device of the context current at creation (so it mixes into the same output as the effects of
// the engine whose context scope it was created in),
// or on a device of its own when none is current (a silent one that its thread mixes in real time
// when no device opens), used only through thread-local contexts so that it
// never changes the process's current context. A thread refills three 0.1 s buffers; the delegate is
// called from the main run loop.
class AVAudioPlayer {
public:
    // Null with `error` set when the file cannot be opened or decoded, or no audio device exists.
    static std::unique_ptr<AVAudioPlayer> create(const std::string& path, std::string* error);
    ~AVAudioPlayer();

    bool prepareToPlay();
    bool play();
    void pause();
    // Stops playing; the position stays where it was.
    void stop();
    bool isPlaying() const;

    double duration() const;
    double currentTime() const;
    void setCurrentTime(double seconds);
    float volume() const { return _volume; }
    void setVolume(float volume);
    // -1 loops for ever, n > 0 plays n more times after the first.
    long numberOfLoops() const { return _numberOfLoops; }
    void setNumberOfLoops(long loops) { _numberOfLoops = loops; }

    AVAudioPlayerDelegate* delegate() const { return _delegate; }
    void setDelegate(AVAudioPlayerDelegate* delegate) { _delegate = delegate; }

    // Used by the session's simulated interruptions.
    static void interruptAll(bool began);

private:
    AVAudioPlayer() = default;
    bool open(const std::string& path, std::string* error);
    void refillLocked();
    void queueFromLocked(int64_t frame);
    void rotate();
    void pumpLocked();
    void deliverFinish();

    struct QueuedBuffer {
        ALuint buffer;
        int64_t startFrame;
    };

    ExtAudioFileRef _file = nullptr;
    ALCdevice* _ownDevice = nullptr;
    bool _ownDeviceSilent = false;
    ALCcontext* _context = nullptr;
    ALuint _source = 0;
    ALuint _buffers[3] = {0, 0, 0};
    std::deque<QueuedBuffer> _queued;
    std::deque<ALuint> _free;
    ALenum _format = 0;
    int _rate = 0;
    uint32_t _channels = 0;
    int64_t _lengthFrames = 0;
    int64_t _readFrame = 0; // next frame the reader gives
    int64_t _pausedFrame = 0;
    long _numberOfLoops = 0;
    long _loopsDone = 0;
    float _volume = 1.0f;
    bool _prepared = false;
    bool _playing = false;
    bool _endOfFile = false;
    bool _finishPending = false;
    bool _quit = false;
    int _runLoopSource = 0;
    int _mixListener = 0;
    AVAudioPlayerDelegate* _delegate = nullptr;
    mutable std::mutex _mutex;
    std::condition_variable _wake;
    std::thread _thread;
};

} // namespace hostkit
