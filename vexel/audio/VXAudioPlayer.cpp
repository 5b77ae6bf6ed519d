#include "vexel/audio/VXAudioPlayer.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "hostkit/audio_toolbox/AudioFile.h"
#include "hostkit/avfoundation/AudioOutput.h"
#include "vexel/audio/VXAudioCache.h"
#include "vexel/audio/VXAudioEngineImpl.h"

namespace vexel {
namespace experimental {

namespace {
constexpr auto kStreamingPoll = std::chrono::milliseconds(75);
const char* const kPlay2d = "bool vexel::experimental::AudioPlayer::play2d(vexel::experimental::AudioCache *)";
const char* const kRotate = "void vexel::experimental::AudioPlayer::rotateBufferThread(int)";
} // namespace

AudioPlayer::~AudioPlayer()
{
    if (_streaming) {
        {
            std::lock_guard<std::mutex> lock(_sleepMutex);
            _destroyRequested = true;
        }
        _sleepCondition.notify_all();
        if (_rotateThread.joinable()) _rotateThread.join();
        if (_streamFile) hostkit::ExtAudioFileDispose(_streamFile);
        hostkit::AudioContextScope scope(AudioEngineImpl::context());
        alDeleteBuffers(3, _bufferIds);
    }
}

bool AudioPlayer::play2d(const std::shared_ptr<AudioCache>& cache)
{
    if (!cache || !cache->_ready) {
        _removalPending = true;
        return false;
    }
    // Held while the source is set up, so that a stop either comes first, and the source (which may
    // already be another sound's) is left alone, or comes after the start.
    std::unique_lock<std::mutex> lock(_sleepMutex);
    if (_destroyRequested) {
        _removalPending = true;
        return false;
    }
    _cache = cache;
    alSourcei(_source, AL_BUFFER, 0);
    alSourcef(_source, AL_PITCH, 1.0f);
    alSourcef(_source, AL_GAIN, _volume);
    alSourcei(_source, AL_LOOPING, AL_FALSE);

    if (cache->_queueBufferFrames == 0) {
        if (_loop) alSourcei(_source, AL_LOOPING, AL_TRUE);
    } else {
        alGetError();
        alGenBuffers(3, _bufferIds);
        ALenum error = alGetError();
        if (error != AL_NO_ERROR) {
            std::printf("%s:alGenBuffers error code:%x", kPlay2d, error);
            _removalPending = true;
            return false;
        }
        for (int i = 0; i < 3; ++i) {
            alBufferData(_bufferIds[i], cache->_format, cache->_queueBuffers[i],
                         static_cast<ALsizei>(cache->_queueBufferSizes[i]), cache->_sampleRate);
        }
        _streaming = true;
    }

    if (_streaming) {
        alSourceQueueBuffers(_source, 3, _bufferIds);
        // The three queued buffers hold frames 0 to 3N - 1: the stream goes on at frame 3N.
        int startFrame = static_cast<int>(AudioCache::kQueueBufferCount * cache->_queueBufferFrames);
        if (_frameClocked) openStream(startFrame);
        else _rotateThread = std::thread([this, startFrame] { rotateBufferThread(startFrame); });
    } else {
        alSourcei(_source, AL_BUFFER, static_cast<ALint>(cache->_bufferId));
    }
    alGetError();
    alSourcePlay(_source);
    lock.unlock();
    ALenum error = alGetError();
    if (error != AL_NO_ERROR) {
        std::printf("%s:alSourcePlay error code:%x\n", kPlay2d, error);
        _removalPending = true;
        return false;
    }
    _ready = true;
    return true;
}

bool AudioPlayer::openStream(int offsetFrame)
{
    AudioCache& cache = *_cache;
    _streamWork.resize(cache._queueBufferBytes);
    hostkit::OSStatus status = hostkit::ExtAudioFileOpenURL(cache._fileFullPath, &_streamFile);
    if (status != hostkit::noErr) {
        std::printf("%s: ExtAudioFileOpenURL FAILED, Error = %ld\n", kRotate, static_cast<long>(status));
        _streamFile = nullptr;
        return false;
    }
    hostkit::ExtAudioFileSetProperty(_streamFile, hostkit::kExtAudioFileProperty_ClientDataFormat,
                                     sizeof(cache._outputFormat), &cache._outputFormat);
    if (offsetFrame != 0) hostkit::ExtAudioFileSeek(_streamFile, offsetFrame);
    return true;
}

bool AudioPlayer::rotateBuffers()
{
    AudioCache& cache = *_cache;
    auto readInto = [&](uint32_t frames) {
        return hostkit::ExtAudioFileReadInterleaved(_streamFile, _streamWork.data(), frames);
    };
    ALint state = 0;
    alGetSourcei(_source, AL_SOURCE_STATE, &state);
    if (state != AL_PLAYING) return true;
    ALint processed = 0;
    alGetSourcei(_source, AL_BUFFERS_PROCESSED, &processed);
    while (processed-- > 0) {
        if (_seekPending) {
            _seekPending = false;
            hostkit::ExtAudioFileSeek(_streamFile, static_cast<int64_t>(_currentTime * cache._sampleRate));
        } else {
            float time = _currentTime + AudioCache::kQueueBufferTime;
            if (time > cache._duration) time = _loop ? 0.0f : cache._duration;
            _currentTime = time;
        }
        uint32_t frames = readInto(cache._queueBufferFrames);
        if (frames == 0 && _loop && hostkit::ExtAudioFileSeek(_streamFile, 0) == hostkit::noErr) {
            frames = readInto(cache._queueBufferFrames);
        }
        // The end without loop (or a file that gives nothing more): the queued buffers play out,
        // the source then stops and the update step reaps the instance as finished.
        if (frames == 0) return false;
        ALuint buffer = 0;
        alSourceUnqueueBuffers(_source, 1, &buffer);
        alBufferData(buffer, cache._format, _streamWork.data(), static_cast<ALsizei>(frames * cache._bytesPerFrame),
                     cache._sampleRate);
        alSourceQueueBuffers(_source, 1, &buffer);
    }
    return true;
}

void AudioPlayer::rotateBufferThread(int offsetFrame)
{
    if (openStream(offsetFrame)) {
        while (!_destroyRequested) {
            bool more = true;
            {
                // Taken anew with each pass: an interruption may have detached the context since.
                hostkit::AudioContextScope scope(AudioEngineImpl::currentContext());
                more = rotateBuffers();
            }
            if (!more) {
                _destroyRequested = true;
                break;
            }
            std::unique_lock<std::mutex> lock(_sleepMutex);
            if (_destroyRequested) break;
            _sleepCondition.wait_for(lock, kStreamingPoll);
        }
    }
    if (_streamFile) hostkit::ExtAudioFileDispose(_streamFile);
    _streamFile = nullptr;
}

void AudioPlayer::refillStream()
{
    if (!_frameClocked || !_ready || !_streaming || !_streamFile || _destroyRequested) return;
    if (!rotateBuffers()) _destroyRequested = true;
}

void AudioPlayer::requestStop()
{
    std::thread rotate;
    {
        // Under the mutex, so that a start running on a decoding worker either sees the request or
        // has finished starting before the source is stopped.
        std::lock_guard<std::mutex> lock(_sleepMutex);
        alSourceStop(_source);
        alSourcei(_source, AL_BUFFER, 0);
        _destroyRequested = true;
        if (_ready) _removalPending = true;
        _ready = false;
        rotate = std::move(_rotateThread);
    }
    if (_streaming) _sleepCondition.notify_all();
    // The source goes back to the pool after this: the streaming thread must be done with it.
    if (rotate.joinable()) rotate.join();
    alSourcei(_source, AL_BUFFER, 0);
}

bool AudioPlayer::setLoop(bool loop)
{
    if (_destroyRequested) return false;
    _loop = loop;
    return true;
}

bool AudioPlayer::seekTo(float seconds)
{
    if (seconds < 0.0f || _destroyRequested || !_cache || seconds >= _cache->_duration) return false;
    _currentTime = seconds;
    _seekPending = true;
    return true;
}

} // namespace experimental
} // namespace vexel
