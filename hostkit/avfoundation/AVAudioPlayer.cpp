#include "hostkit/avfoundation/AVAudioPlayer.h"

#include <algorithm>
#include <chrono>
#include <set>
#include <vector>

#include "hostkit/avfoundation/AudioOutput.h"
#include "hostkit/foundation/RunLoop.h"

namespace hostkit {

namespace {

constexpr int kBufferCount = 3;

std::mutex s_playersMutex;
std::set<AVAudioPlayer*> s_players;
std::set<AVAudioPlayer*> s_interrupted;

} // namespace

std::unique_ptr<AVAudioPlayer> AVAudioPlayer::create(const std::string& path, std::string* error)
{
    std::unique_ptr<AVAudioPlayer> player(new AVAudioPlayer());
    std::string message;
    if (!player->open(path, &message)) {
        if (error) *error = message;
        return nullptr;
    }
    if (error) error->clear();
    return player;
}

bool AVAudioPlayer::open(const std::string& path, std::string* error)
{
    if (ExtAudioFileOpenURL(path, &_file) != noErr) {
        *error = "The file could not be opened: " + path;
        return false;
    }
    AudioStreamBasicDescription format;
    uint32_t size = sizeof(format);
    if (ExtAudioFileGetProperty(_file, kExtAudioFileProperty_FileDataFormat, &size, &format) != noErr ||
        format.mChannelsPerFrame > 2 || unplayableFormatReason(format)) {
        *error = "The file's format is not supported: " + path;
        return false;
    }
    AudioStreamBasicDescription client = int16ClientFormat(format);
    size = sizeof(_lengthFrames);
    if (ExtAudioFileSetProperty(_file, kExtAudioFileProperty_ClientDataFormat, sizeof(client), &client) != noErr ||
        ExtAudioFileGetProperty(_file, kExtAudioFileProperty_FileLengthFrames, &size, &_lengthFrames) != noErr) {
        *error = "The file could not be decoded: " + path;
        return false;
    }
    _channels = format.mChannelsPerFrame;
    _rate = static_cast<int>(format.mSampleRate);
    _format = _channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;

    ALCcontext* current = alcGetCurrentContext();
    ALCdevice* device = current ? alcGetContextsDevice(current) : nullptr;
    if (!device) {
        AudioOutput output = openAudioOutput();
        device = _ownDevice = output.device;
        _ownDeviceSilent = output.silent;
    }
    if (device) _context = createAudioContext(device);
    if (!_context) {
        *error = "No audio output for " + path;
        return false;
    }
    {
        AudioContextScope scope(_context);
        alGetError();
        alGenSources(1, &_source);
        alGenBuffers(kBufferCount, _buffers);
        if (alGetError() != AL_NO_ERROR) {
            *error = "No audio source for " + path;
            return false;
        }
    }
    for (ALuint buffer : _buffers) _free.push_back(buffer);
    // A shared silent device is mixed by whoever renders it, frame by frame: the queue is refilled
    // before each slice it mixes, and the end is noted in the slice it came in.
    if (!_ownDevice && isSilentAudioDevice(device)) {
        _mixListener = addSilentMixListener(device, [this] {
            std::lock_guard<std::mutex> lock(_mutex);
            pumpLocked();
        });
    }
    _thread = std::thread([this] { rotate(); });
    _runLoopSource = RunLoop::main().addSource([this](double) { deliverFinish(); });
    std::lock_guard<std::mutex> lock(s_playersMutex);
    s_players.insert(this);
    return true;
}

AVAudioPlayer::~AVAudioPlayer()
{
    {
        std::lock_guard<std::mutex> lock(s_playersMutex);
        s_players.erase(this);
        s_interrupted.erase(this);
    }
    if (_thread.joinable()) {
        {
            std::lock_guard<std::mutex> lock(_mutex);
            _quit = true;
        }
        _wake.notify_all();
        _thread.join();
    }
    if (_mixListener) removeSilentMixListener(_mixListener);
    if (_runLoopSource) RunLoop::main().removeSource(_runLoopSource);
    if (_context) {
        {
            AudioContextScope scope(_context);
            if (_source) {
                alSourceStop(_source);
                alSourcei(_source, AL_BUFFER, 0);
                alDeleteSources(1, &_source);
            }
            alDeleteBuffers(kBufferCount, _buffers);
        }
        alcDestroyContext(_context);
    }
    if (_ownDevice) closeAudioOutput(_ownDevice);
    if (_file) ExtAudioFileDispose(_file);
}

void AVAudioPlayer::refillLocked()
{
    const uint32_t frames = static_cast<uint32_t>(std::max(1, _rate / 10));
    std::vector<int16_t> samples(static_cast<size_t>(frames) * _channels);
    while (!_free.empty() && !_endOfFile) {
        uint32_t got = ExtAudioFileReadInterleaved(_file, samples.data(), frames);
        if (got == 0) {
            bool again = _numberOfLoops < 0 || _loopsDone < _numberOfLoops;
            if (again && _readFrame > 0 && ExtAudioFileSeek(_file, 0) == noErr) {
                ++_loopsDone;
                _readFrame = 0;
                continue;
            }
            _endOfFile = true;
            break;
        }
        ALuint buffer = _free.front();
        _free.pop_front();
        alBufferData(buffer, _format, samples.data(), static_cast<ALsizei>(got * _channels * sizeof(int16_t)), _rate);
        alSourceQueueBuffers(_source, 1, &buffer);
        _queued.push_back({buffer, _readFrame});
        _readFrame += got;
    }
}

void AVAudioPlayer::queueFromLocked(int64_t frame)
{
    alSourceStop(_source);
    alSourcei(_source, AL_BUFFER, 0);
    _queued.clear();
    _free.assign(std::begin(_buffers), std::end(_buffers));
    _readFrame = ExtAudioFileSeek(_file, frame) == noErr ? frame : 0;
    if (_readFrame == 0) ExtAudioFileSeek(_file, 0);
    _endOfFile = false;
    _loopsDone = 0;
    refillLocked();
}

void AVAudioPlayer::rotate()
{
    std::unique_lock<std::mutex> lock(_mutex);
    auto mixedUntil = std::chrono::steady_clock::now();
    while (!_quit) {
        // A silent device of its own is mixed by this thread, in real time: nobody else knows of it.
        if (_ownDeviceSilent) {
            auto now = std::chrono::steady_clock::now();
            const auto frames = std::chrono::duration_cast<std::chrono::microseconds>(now - mixedUntil).count() *
                                kSilentOutputRate / 1000000;
            renderSilentFrames(_ownDevice, static_cast<int>(std::min<int64_t>(frames, kSilentOutputRate)));
            mixedUntil += std::chrono::microseconds(frames * 1000000 / kSilentOutputRate);
            if (now - mixedUntil > std::chrono::seconds(1)) mixedUntil = now;
        }
        pumpLocked();
        _wake.wait_for(lock, std::chrono::milliseconds(20));
    }
}

// Takes back the buffers played, queues the next ones and notes the end; under the mutex.
void AVAudioPlayer::pumpLocked()
{
    if (!_playing) return;
    AudioContextScope scope(_context);
    ALint processed = 0;
    alGetSourcei(_source, AL_BUFFERS_PROCESSED, &processed);
    while (processed-- > 0 && !_queued.empty()) {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(_source, 1, &buffer);
        _queued.pop_front();
        _free.push_back(buffer);
    }
    refillLocked();
    ALint state = 0;
    alGetSourcei(_source, AL_SOURCE_STATE, &state);
    if (state != AL_PLAYING) {
        if (_queued.empty() && _endOfFile) {
            _playing = false;
            _prepared = false;
            _pausedFrame = 0;
            _finishPending = true;
        } else if (!_queued.empty()) {
            alSourcePlay(_source); // ran dry before the refill: carry on
        }
    }
}

void AVAudioPlayer::deliverFinish()
{
    {
        std::lock_guard<std::mutex> lock(_mutex);
        if (!_finishPending) return;
        _finishPending = false;
    }
    if (_delegate) _delegate->audioPlayerDidFinishPlaying(this, true);
}

bool AVAudioPlayer::prepareToPlay()
{
    std::lock_guard<std::mutex> lock(_mutex);
    if (!_prepared) {
        AudioContextScope scope(_context);
        queueFromLocked(_pausedFrame);
        _prepared = true;
    }
    return true;
}

bool AVAudioPlayer::play()
{
    prepareToPlay();
    std::lock_guard<std::mutex> lock(_mutex);
    AudioContextScope scope(_context);
    alSourcef(_source, AL_GAIN, _volume);
    alSourcePlay(_source);
    _playing = true;
    _finishPending = false;
    _wake.notify_all();
    return true;
}

void AVAudioPlayer::pause()
{
    std::lock_guard<std::mutex> lock(_mutex);
    if (!_playing) return;
    AudioContextScope scope(_context);
    alSourcePause(_source);
    ALint offset = 0;
    alGetSourcei(_source, AL_SAMPLE_OFFSET, &offset);
    _pausedFrame = _queued.empty() ? _pausedFrame : _queued.front().startFrame + offset;
    _playing = false;
}

void AVAudioPlayer::stop()
{
    std::lock_guard<std::mutex> lock(_mutex);
    AudioContextScope scope(_context);
    if (_prepared && !_queued.empty()) {
        ALint offset = 0;
        alGetSourcei(_source, AL_SAMPLE_OFFSET, &offset);
        _pausedFrame = _queued.front().startFrame + offset;
    }
    alSourceStop(_source);
    alSourcei(_source, AL_BUFFER, 0);
    _queued.clear();
    _free.assign(std::begin(_buffers), std::end(_buffers));
    _playing = false;
    _prepared = false;
}

bool AVAudioPlayer::isPlaying() const
{
    std::lock_guard<std::mutex> lock(_mutex);
    return _playing;
}

double AVAudioPlayer::duration() const
{
    return _rate > 0 ? static_cast<double>(_lengthFrames) / _rate : 0.0;
}

double AVAudioPlayer::currentTime() const
{
    std::lock_guard<std::mutex> lock(_mutex);
    int64_t frame = _pausedFrame;
    if (_playing && !_queued.empty()) {
        AudioContextScope scope(_context);
        ALint offset = 0;
        alGetSourcei(_source, AL_SAMPLE_OFFSET, &offset);
        frame = _queued.front().startFrame + offset;
    }
    return _rate > 0 ? static_cast<double>(frame) / _rate : 0.0;
}

void AVAudioPlayer::setCurrentTime(double seconds)
{
    std::lock_guard<std::mutex> lock(_mutex);
    int64_t frame = static_cast<int64_t>(std::max(0.0, seconds) * _rate);
    frame = std::min(frame, _lengthFrames);
    _pausedFrame = frame;
    if (!_prepared) return;
    AudioContextScope scope(_context);
    queueFromLocked(frame);
    if (_playing) alSourcePlay(_source);
}

void AVAudioPlayer::setVolume(float volume)
{
    std::lock_guard<std::mutex> lock(_mutex);
    _volume = volume;
    AudioContextScope scope(_context);
    alSourcef(_source, AL_GAIN, volume);
}

void AVAudioPlayer::interruptAll(bool began)
{
    std::vector<AVAudioPlayer*> players;
    {
        std::lock_guard<std::mutex> lock(s_playersMutex);
        if (began) {
            for (AVAudioPlayer* p : s_players) {
                if (p->isPlaying()) s_interrupted.insert(p);
            }
        }
        players.assign(s_interrupted.begin(), s_interrupted.end());
        if (!began) s_interrupted.clear();
    }
    for (AVAudioPlayer* p : players) {
        if (began) p->pause();
        if (!p->_delegate) continue;
        if (began) p->_delegate->audioPlayerBeginInterruption(p);
        else p->_delegate->audioPlayerEndInterruption(p);
    }
}

} // namespace hostkit
