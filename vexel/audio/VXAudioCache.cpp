#include "vexel/audio/VXAudioCache.h"

#include <AL/alc.h>

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "hostkit/avfoundation/AudioOutput.h"
#include "vexel/audio/VXAudioEngineImpl.h"
#include "vexel/core/VXAsyncTaskPool.h"
#include "vexel/core/VXLog.h"

namespace vexel {
namespace experimental {

namespace {

using alBufferDataStaticProc = void (*)(ALuint buffer, ALenum format, const ALvoid* data, ALsizei size, ALsizei freq);

// Looked up once per process.
alBufferDataStaticProc bufferDataStatic()
{
    static alBufferDataStaticProc proc = [] {
        auto found = reinterpret_cast<alBufferDataStaticProc>(alcGetProcAddress(nullptr, "alBufferDataStatic"));
        if (!found) found = reinterpret_cast<alBufferDataStaticProc>(alGetProcAddress("alBufferDataStatic"));
        return found;
    }();
    return proc;
}

const char* const kReadDataTask = "void vexel::experimental::AudioCache::readDataTask()";

} // namespace

AudioCache::~AudioCache()
{
    _exitRequested = true;
    deleteBuffer();
    if (_pcmData) {
        // A static decoding still writing into the PCM must end before it is freed.
        _readMutex.lock();
        _readMutex.unlock();
        std::free(_pcmData);
    }
    if (_queueBufferFrames > 0) {
        for (char*& buffer : _queueBuffers) std::free(buffer);
    }
}

void AudioCache::deleteBuffer()
{
    if (!_bufferId) return;
    hostkit::AudioContextScope scope(AudioEngineImpl::context());
    alDeleteBuffers(1, &_bufferId);
    _bufferId = 0;
}

void AudioCache::readDataTask()
{
    // Sound data goes to the engine's own context; the players this decoding starts open a scope of
    // the engine's current one (AudioEngineImpl::_play2d).
    hostkit::AudioContextScope scope(AudioEngineImpl::context());
    _readMutex.lock();
    hostkit::ExtAudioFileRef file = nullptr;
    do {
        hostkit::OSStatus status = hostkit::ExtAudioFileOpenURL(_fileFullPath, &file);
        if (status != hostkit::noErr) {
            std::printf("%s: ExtAudioFileOpenURL FAILED, Error = %ld\n", kReadDataTask, static_cast<long>(status));
            break;
        }
        hostkit::AudioStreamBasicDescription fileFormat;
        uint32_t size = sizeof(fileFormat);
        status = hostkit::ExtAudioFileGetProperty(file, hostkit::kExtAudioFileProperty_FileDataFormat, &size, &fileFormat);
        if (status != hostkit::noErr) {
            std::printf("%s: ExtAudioFileGetProperty(kExtAudioFileProperty_FileDataFormat) FAILED, Error = %ld\n",
                        kReadDataTask, static_cast<long>(status));
            break;
        }
        if (fileFormat.mChannelsPerFrame > 2) {
            std::printf("%s: Unsupported Format, channel count is greater than stereo\n", kReadDataTask);
            break;
        }
        if (const char* reason = hostkit::unplayableFormatReason(fileFormat)) {
            log("AudioEngine: %s cannot be played: %s (%.0f Hz, %u channels)", _fileFullPath.c_str(), reason,
                fileFormat.mSampleRate, fileFormat.mChannelsPerFrame);
            break;
        }
        _bytesPerFrame = 2 * fileFormat.mChannelsPerFrame;
        _outputFormat = hostkit::int16ClientFormat(fileFormat);
        status = hostkit::ExtAudioFileSetProperty(file, hostkit::kExtAudioFileProperty_ClientDataFormat,
                                                  sizeof(_outputFormat), &_outputFormat);
        if (status != hostkit::noErr) {
            std::printf("%s: ExtAudioFileSetProperty FAILED, Error = %ld\n", kReadDataTask, static_cast<long>(status));
            break;
        }
        int64_t lengthFrames = 0;
        size = sizeof(lengthFrames);
        status = hostkit::ExtAudioFileGetProperty(file, hostkit::kExtAudioFileProperty_FileLengthFrames, &size, &lengthFrames);
        // A file without a single frame has nothing to play: it fails like an unreadable one.
        if (status != hostkit::noErr || lengthFrames <= 0 || fileFormat.mSampleRate < 1) {
            std::printf("%s: ExtAudioFileGetProperty(kExtAudioFileProperty_FileLengthFrames) FAILED, Error = %ld\n",
                        kReadDataTask, static_cast<long>(status));
            break;
        }
        // OpenAL sizes are 32-bit; a reader that cannot tell the length (a cut Ogg file) says "as
        // many frames as there can be".
        if (lengthFrames > std::numeric_limits<int32_t>::max() / static_cast<int64_t>(_bytesPerFrame)) {
            log("AudioEngine: %s cannot be played: its length is unknown or beyond %d bytes of sound",
                _fileFullPath.c_str(), std::numeric_limits<int32_t>::max());
            break;
        }
        int64_t totalBytes = lengthFrames * _bytesPerFrame;
        _dataSize = static_cast<int32_t>(totalBytes);
        _format = fileFormat.mChannelsPerFrame == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
        _sampleRate = static_cast<int32_t>(fileFormat.mSampleRate);
        _duration = static_cast<float>(static_cast<double>(lengthFrames) / fileFormat.mSampleRate);

        if (totalBytes > static_cast<int64_t>(kStreamingBytes)) {
            uint32_t frames = static_cast<uint32_t>(fileFormat.mSampleRate * kQueueBufferTime);
            uint32_t bytes = frames * _bytesPerFrame;
            for (int i = 0; i < kQueueBufferCount; ++i) {
                _queueBuffers[i] = static_cast<char*>(std::calloc(bytes, 1));
                if (!_queueBuffers[i]) break;
                _queueBufferSizes[i] = hostkit::ExtAudioFileReadInterleaved(file, _queueBuffers[i], frames) * _bytesPerFrame;
            }
            if (_queueBuffers[kQueueBufferCount - 1] && _queueBufferSizes[0] > 0) {
                _queueBufferFrames = frames;
                _queueBufferBytes = bytes;
            } else {
                if (_queueBuffers[kQueueBufferCount - 1]) log("AudioEngine: %s yields no sound", _fileFullPath.c_str());
                for (char*& buffer : _queueBuffers) {
                    std::free(buffer);
                    buffer = nullptr;
                }
            }
            break;
        }
        readStaticData(file, lengthFrames);
    } while (false);

    if (file) hostkit::ExtAudioFileDispose(file);
    _readMutex.unlock();
    if (_queueBufferFrames > 0) _ready = true;
    else if (!_ready) _loadFailed = true;
    invokingPlayCallbacks();
    invokingLoadCallbacks();
    {
        std::lock_guard<std::mutex> lock(_settleMutex);
        _settled = true;
    }
    _settleCondition.notify_all();
}

void AudioCache::waitUntilSettled(std::chrono::milliseconds bound)
{
    std::unique_lock<std::mutex> lock(_settleMutex);
    _settleCondition.wait_for(lock, bound, [this] { return _settled; });
}

void AudioCache::readStaticData(hostkit::ExtAudioFileRef file, int64_t lengthFrames)
{
    // Zeroed, so that a file shorter than its header claims plays silence for the missing part.
    _pcmData = static_cast<char*>(std::calloc(static_cast<size_t>(_dataSize) + 1, 1));
    if (!_pcmData) return;
    alGetError();
    alGenBuffers(1, &_bufferId);
    ALenum error = alGetError();
    if (error != AL_NO_ERROR) {
        std::printf("%s: attaching audio to buffer fail: %x\n", kReadDataTask, error);
        std::free(_pcmData);
        _pcmData = nullptr;
        return;
    }
    alBufferDataStaticProc inPlace = bufferDataStatic();
    if (inPlace) inPlace(_bufferId, _format, _pcmData, _dataSize, _sampleRate);

    uint32_t chunkFrames = static_cast<uint32_t>(_outputFormat.mSampleRate * kQueueBufferTime * kQueueBufferCount);
    int64_t chunkBytes = static_cast<int64_t>(chunkFrames) * _bytesPerFrame;
    if (chunkBytes > _dataSize) {
        chunkBytes = _dataSize;
        chunkFrames = static_cast<uint32_t>(lengthFrames);
    }
    if (hostkit::ExtAudioFileReadInterleaved(file, _pcmData, chunkFrames) == 0) {
        log("AudioEngine: %s yields no sound", _fileFullPath.c_str());
        alDeleteBuffers(1, &_bufferId);
        _bufferId = 0;
        return;
    }
    _bytesRead += chunkBytes;
    if (inPlace) {
        _ready = true;
        invokingPlayCallbacks();
    }
    // A file that gives out before its declared length keeps zeros (silence) for the rest.
    while (!_exitRequested) {
        int64_t done = _bytesRead;
        if (done + chunkBytes < _dataSize) {
            if (hostkit::ExtAudioFileReadInterleaved(file, _pcmData + done, chunkFrames) == 0) break;
            _bytesRead += chunkBytes;
        } else {
            int64_t rest = _dataSize - done;
            if (rest >= 1) hostkit::ExtAudioFileReadInterleaved(file, _pcmData + done, static_cast<uint32_t>(rest / _bytesPerFrame));
            break;
        }
    }
    _bytesRead = _dataSize;
    if (inPlace) return;
    // OpenAL copies the PCM: the sound can start only once it is all decoded.
    if (_exitRequested) return;
    alGetError();
    alBufferData(_bufferId, _format, _pcmData, _dataSize, _sampleRate);
    error = alGetError();
    if (error != AL_NO_ERROR) {
        std::printf("%s: attaching audio to buffer fail: %x\n", kReadDataTask, error);
        return;
    }
    _ready = true;
}

void AudioCache::addPlayCallback(const std::function<void()>& callback)
{
    std::lock_guard<std::mutex> lock(_callbackMutex);
    if (_ready) callback();
    else if (!_loadFailed) _playCallbacks.push_back(callback);
    // A failed cache still tells the player, so that it is reaped rather than left waiting.
    else callback();
}

void AudioCache::invokingPlayCallbacks()
{
    std::lock_guard<std::mutex> lock(_callbackMutex);
    for (const auto& callback : _playCallbacks) callback();
    _playCallbacks.clear();
}

void AudioCache::addLoadCallback(const std::function<void(bool)>& callback)
{
    if (_ready) callback(true);
    else if (!_loadFailed) _loadCallbacks.push_back(callback);
    else callback(false);
}

void AudioCache::invokingLoadCallbacks()
{
    // This runs on the loading thread, while the main thread may be purging the director and its
    // scheduler: the callbacks are queued through the scheduler the director hands the task pool,
    // which it takes back before the scheduler goes. None without one: the callbacks go with it.
    std::shared_ptr<AudioCache> self = shared_from_this();
    AsyncTaskPool::performOnEngineThread([self] {
        bool ready = self->_ready;
        std::vector<std::function<void(bool)>> callbacks;
        callbacks.swap(self->_loadCallbacks);
        for (const auto& callback : callbacks) callback(ready);
    });
}

} // namespace experimental
} // namespace vexel
