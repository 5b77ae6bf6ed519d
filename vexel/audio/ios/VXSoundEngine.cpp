#include "vexel/audio/ios/VXSoundEngine.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "hostkit/avfoundation/AudioOutput.h"
#include "hostkit/foundation/Bundle.h"
#include "hostkit/foundation/NotificationCenter.h"
#include "vexel/audio/ios/VXSoundFileReaders.h"
#include "vexel/core/VXDirector.h"
#include "vexel/core/VXLog.h"
#include "vexel/core/VXScheduler.h"

namespace VexelAudio {
namespace ios {

namespace {

constexpr float kDefaultMixerRate = 44100.0f;
constexpr double kMostSilentSecondsPerFrame = 1.0;
bool s_mixerRateSet = false;
float s_mixerRate = kDefaultMixerRate;

using MixerOutputRateProc = ALvoid (*)(const ALdouble value);
MixerOutputRateProc s_mixerOutputRate = nullptr;

void postBadContext()
{
    hostkit::Notification notification;
    notification.name = kVAN_BadAlContext;
    hostkit::NotificationCenter::defaultCenter().post(notification);
}

} // namespace

// ---- VASoundSource

ALCcontext* VASoundSource::playingContext() const
{
    return _engine ? _engine->currentContext() : nullptr;
}

VASoundSource::VASoundSource(ALuint sourceId, int sourceIndex, VASoundEngine* engine)
    : _sourceId(sourceId), _sourceIndex(sourceIndex), _engine(engine)
{
    _preMuteGain = gain();
}

VASoundSource::~VASoundSource()
{
    if (_engine) _engine->_soundSourcePreRelease(this);
}

float VASoundSource::pitch()
{
    ALfloat value = 0;
    hostkit::AudioContextScope scope(playingContext());
    alGetSourcef(_sourceId, AL_PITCH, &value);
    _lastError = alGetError();
    return value;
}

void VASoundSource::setPitch(float pitch)
{
    hostkit::AudioContextScope scope(playingContext());
    alSourcef(_sourceId, AL_PITCH, pitch);
    _lastError = alGetError();
}

float VASoundSource::gain()
{
    if (_mute) return _preMuteGain;
    ALfloat value = 0;
    hostkit::AudioContextScope scope(playingContext());
    alGetSourcef(_sourceId, AL_GAIN, &value);
    _lastError = alGetError();
    return value;
}

void VASoundSource::setGain(float gain)
{
    if (_mute) {
        _preMuteGain = gain;
        return;
    }
    hostkit::AudioContextScope scope(playingContext());
    alSourcef(_sourceId, AL_GAIN, gain);
    _lastError = alGetError();
}

float VASoundSource::pan()
{
    ALfloat position[3] = {0, 0, 0};
    hostkit::AudioContextScope scope(playingContext());
    alGetSourcefv(_sourceId, AL_POSITION, position);
    _lastError = alGetError();
    return position[0];
}

void VASoundSource::setPan(float pan)
{
    ALfloat position[3] = {pan, 0, 0};
    hostkit::AudioContextScope scope(playingContext());
    alSourcefv(_sourceId, AL_POSITION, position);
    _lastError = alGetError();
}

bool VASoundSource::looping()
{
    ALfloat value = 0;
    hostkit::AudioContextScope scope(playingContext());
    alGetSourcef(_sourceId, AL_LOOPING, &value);
    _lastError = alGetError();
    return value != 0.0f;
}

void VASoundSource::setLooping(bool looping)
{
    hostkit::AudioContextScope scope(playingContext());
    alSourcei(_sourceId, AL_LOOPING, looping ? AL_TRUE : AL_FALSE);
    _lastError = alGetError();
}

bool VASoundSource::isPlaying()
{
    ALint state = 0;
    hostkit::AudioContextScope scope(playingContext());
    alGetSourcei(_sourceId, AL_SOURCE_STATE, &state);
    _lastError = alGetError();
    return state == AL_PLAYING;
}

bool VASoundSource::play()
{
    if (!_enabled) return false;
    hostkit::AudioContextScope scope(playingContext());
    alSourcePlay(_sourceId);
    _lastError = alGetError();
    if (_lastError != AL_NO_ERROR) {
        if (!alcGetCurrentContext()) postBadContext();
        return false;
    }
    return true;
}

bool VASoundSource::pause()
{
    hostkit::AudioContextScope scope(playingContext());
    alSourcePause(_sourceId);
    _lastError = alGetError();
    return _lastError == AL_NO_ERROR;
}

bool VASoundSource::stop()
{
    hostkit::AudioContextScope scope(playingContext());
    alSourceStop(_sourceId);
    _lastError = alGetError();
    return _lastError == AL_NO_ERROR;
}

bool VASoundSource::rewind()
{
    hostkit::AudioContextScope scope(playingContext());
    alSourceRewind(_sourceId);
    _lastError = alGetError();
    return _lastError == AL_NO_ERROR;
}

bool VASoundSource::setSoundId(int soundId)
{
    return _engine && _engine->_soundSourceAttachToBuffer(this, soundId);
}

float VASoundSource::durationInSeconds()
{
    return _engine ? _engine->bufferDurationInSeconds(_soundId) : -1.0f;
}

void VASoundSource::setMute(bool mute)
{
    if (mute == _mute) return;
    if (mute) {
        _preMuteGain = gain();
        setGain(0.0f);
        _mute = true;
    } else {
        _mute = false;
        setGain(_preMuteGain);
    }
}

void VASoundSource::setEnabled(bool enabled)
{
    if (enabled == _enabled) return;
    _enabled = enabled;
    if (!enabled) stop();
}

// ---- VAAudioInterruptTargetGroup

VAAudioInterruptTargetGroup::~VAAudioInterruptTargetGroup()
{
    for (auto& child : _children) child.second->release();
}

void VAAudioInterruptTargetGroup::addAudioInterruptTarget(VAAudioInterruptProtocol* target, vexel::Ref* ref)
{
    if (!target || !ref) return;
    target->setMute(_mute);
    target->setEnabled(_enabled);
    ref->retain();
    _children.emplace_back(target, ref);
}

void VAAudioInterruptTargetGroup::removeAudioInterruptTarget(VAAudioInterruptProtocol* target)
{
    for (auto it = _children.begin(); it != _children.end(); ++it) {
        if (it->first == target) {
            vexel::Ref* ref = it->second;
            _children.erase(it);
            ref->release();
            return;
        }
    }
}

void VAAudioInterruptTargetGroup::setMute(bool mute)
{
    if (mute == _mute) return;
    _mute = mute;
    for (auto& child : _children) child.first->setMute(mute);
}

void VAAudioInterruptTargetGroup::setEnabled(bool enabled)
{
    if (enabled == _enabled) return;
    _enabled = enabled;
    for (auto& child : _children) child.first->setEnabled(enabled);
}

// ---- VAUtilities

std::string VAUtilities::fullPathFromRelativePath(const std::string& relativePath)
{
    if (!relativePath.empty() && relativePath[0] == '/') return relativePath;
    size_t slash = relativePath.find_last_of('/');
    std::string name = slash == std::string::npos ? relativePath : relativePath.substr(slash + 1);
    std::string directory = slash == std::string::npos ? std::string() : relativePath.substr(0, slash);
    std::string found = hostkit::Bundle::main().pathForResource(name, directory);
    return found.empty() ? relativePath : found;
}

// ---- VASoundEngine

void VASoundEngine::setMixerSampleRate(float rate)
{
    s_mixerRateSet = true;
    s_mixerRate = rate;
}

VASoundEngine::VASoundEngine()
{
    _asynchLoadProgress = 0.0f;
    _buffers.resize(kStartBufferTotal);
    if (!_initOpenAL()) {
        _functioning = false;
        return;
    }
    const int all = _sourceTotal;
    _setUpSourceGroups(&all, 1);
    _functioning = true;
    _preMuteGain = masterGain();
    _mute = false;
    _enabled = true;
    _testGetGain();
}

VASoundEngine::~VASoundEngine()
{
    if (_silentMixScheduled) {
        if (vexel::Director* director = vexel::Director::getInstanceIfCreated()) {
            director->getScheduler()->unscheduleUpdate(this);
        }
    }
    if (_loader.joinable()) _loader.join();
    {
        // Torn down in its own context, interrupted or not; the context then goes with its device.
        _contextCurrent = _context != nullptr;
        hostkit::AudioContextScope scope(_context);
        if (_functioning) stopAllSounds();
        _sourceGroups.clear();
        for (int i = 0; i < _sourceTotal; ++i) {
            alSourcei(_sources[i].sourceId, AL_BUFFER, 0);
            alDeleteSources(1, &_sources[i].sourceId);
            _lastErrorCode = alGetError();
        }
        for (BufferInfo& info : _buffers) alDeleteBuffers(1, &info.bufferId);
        _buffers.clear();
    }
    if (_context) alcDestroyContext(_context);
    if (_device) hostkit::closeAudioOutput(_device);
}

bool VASoundEngine::_initOpenAL()
{
    _context = nullptr;
    const float rate = s_mixerRateSet ? s_mixerRate : kDefaultMixerRate;
    s_mixerRate = rate;
    if (!s_mixerOutputRate) {
        s_mixerOutputRate = reinterpret_cast<MixerOutputRateProc>(alcGetProcAddress(nullptr, "alcMacOSXMixerOutputRate"));
    }
    if (s_mixerOutputRate) s_mixerOutputRate(rate);

    hostkit::AudioOutput output = hostkit::openAudioOutput();
    _device = output.device;
    if (!_device) {
        vexel::log("VASoundEngine: no sound output can be made, not even a silent one");
        return false;
    }
    if (output.firstSilent) vexel::log("%s", hostkit::kSilentOutputMessage);
    if (output.silent) scheduleSilentMix();
    _context = hostkit::createAudioContext(_device);
    if (!_context) return false;
    _contextCurrent = true;
    hostkit::AudioContextScope scope(_context);
    _generateBuffers(0, static_cast<int>(_buffers.size()) - 1);
    _generateSources();
    alGetError();
    return true;
}

// Without a sound device the sounds advance with the frame clock: each frame mixes its time.
void VASoundEngine::scheduleSilentMix()
{
    vexel::Director* director = vexel::Director::getInstanceIfCreated();
    if (!director) return;
    _silentMixScheduled = true;
    ALCdevice* device = _device;
    director->getScheduler()->schedulePerFrame(
        [this, device](float dt) {
            _silentCarry += std::min(static_cast<double>(dt), kMostSilentSecondsPerFrame) * hostkit::kSilentOutputRate;
            const int frames = static_cast<int>(std::lround(_silentCarry));
            _silentCarry -= frames;
            hostkit::renderSilentFrames(device, frames);
        },
        this, 0, false);
}

void VASoundEngine::setContextCurrent(bool current)
{
    _contextCurrent = current && _context;
    // The error a call left before the change is nobody's any more.
    hostkit::AudioContextScope scope(_context);
    alGetError();
}

void VASoundEngine::_generateSources()
{
    _sourceTotal = 0;
    alGetError();
    while (_sourceTotal < kMaxSources) {
        SourceInfo& info = _sources[_sourceTotal];
        alGenSources(1, &info.sourceId);
        if (alGetError() != AL_NO_ERROR) {
            info.usable = false;
            break;
        }
        alSourcei(info.sourceId, AL_BUFFER, 0);
        if (alGetError() != AL_NO_ERROR) {
            alDeleteSources(1, &info.sourceId);
            info.usable = false;
            break;
        }
        info.usable = true;
        info.attachedBufferId = 0;
        ++_sourceTotal;
    }
    for (int i = _sourceTotal; i < kMaxSources; ++i) _sources[i].usable = false;
}

void VASoundEngine::_generateBuffers(int first, int last)
{
    if (_buffers.empty()) return;
    alGetError();
    for (int i = first; i <= last; ++i) {
        alGenBuffers(1, &_buffers[i].bufferId);
        _buffers[i].bufferState = alGetError() == AL_NO_ERROR ? 0 : 2;
    }
}

bool VASoundEngine::_resizeBuffers(int total)
{
    const int old = static_cast<int>(_buffers.size());
    if (total <= old) return true;
    _buffers.resize(static_cast<size_t>(total));
    _generateBuffers(old, total - 1);
    return true;
}

bool VASoundEngine::_setUpSourceGroups(const int* sizes, int total)
{
    if (!sizes || total <= 0) return false;
    _sourceGroups.assign(static_cast<size_t>(total), SourceGroup());
    int used = 0;
    for (int g = 0; g < total; ++g) {
        SourceGroup& group = _sourceGroups[g];
        // Slots beyond the generated sources are left out, so that no slot names a source that
        // does not exist.
        int size = std::max(0, std::min(sizes[g], _sourceTotal - used));
        group.totalSources = size;
        for (int j = 0; j < size; ++j) group.sourceStatuses.push_back((used + j) * 2);
        used += size;
    }
    return true;
}

bool VASoundEngine::_redefineSourceGroups(const int* sizes, int total)
{
    if (!_sourceGroups.empty()) {
        stopAllSounds();
        _sourceGroups.clear();
    }
    return _setUpSourceGroups(sizes, total);
}

void VASoundEngine::defineSourceGroups(const std::vector<int>& sizes)
{
    _redefineSourceGroups(sizes.data(), static_cast<int>(sizes.size()));
}

void VASoundEngine::defineSourceGroups(const int* sizes, int total)
{
    _redefineSourceGroups(sizes, total);
}

void VASoundEngine::_lockSource(int sourceIndex, bool lock)
{
    for (SourceGroup& group : _sourceGroups) {
        for (int& status : group.sourceStatuses) {
            if (status >> 1 == sourceIndex) {
                status = lock ? (status | 1) : (status & ~1);
                return;
            }
        }
    }
}

ALuint VASoundEngine::_getSourceIndexForSourceGroup(int sourceGroupId)
{
    if (!validGroup(sourceGroupId)) return kVASoundNoSource;
    SourceGroup& group = _sourceGroups[sourceGroupId];
    if (group.totalSources == 0) return kVASoundNoSource;
    if (group.nextIndex >= group.totalSources) group.nextIndex = 0;
    const int startIndex = group.nextIndex;
    group.searchIndex = startIndex;
    do {
        int status = group.sourceStatuses[group.searchIndex];
        if (!(status & 1)) {
            int sourceIndex = status >> 1;
            bool take = true;
            if (group.nonInterruptible) {
                ALint state = 0;
                alGetSourcei(_sources[sourceIndex].sourceId, AL_SOURCE_STATE, &state);
                take = state != AL_PLAYING;
            }
            if (take) {
                group.nextIndex = group.searchIndex + 1;
                if (group.nextIndex >= group.totalSources) group.nextIndex = 0;
                return static_cast<ALuint>(sourceIndex);
            }
        }
        group.searchIndex = (group.searchIndex + 1) % group.totalSources;
    } while (group.searchIndex != startIndex);
    return kVASoundNoSource;
}

void VASoundEngine::keepSilentMixScheduled()
{
    if (_silentMixScheduled) scheduleSilentMix();
}

ALuint VASoundEngine::playSound(int soundId, int sourceGroupId, float pitch, float pan, float gain, bool loop)
{
    keepSilentMixScheduled();
    std::lock_guard<std::recursive_mutex> lock(_mutexBufferLoad);
    if (!_enabled || !_functioning || !validateBufferId(soundId)) return kVASoundNotPlayed;
    if (!validGroup(sourceGroupId)) return kVASoundNoSource;
    if (_sourceGroups[sourceGroupId].enabledFlag) return kVASoundNotPlayed;
    hostkit::AudioContextScope scope(currentContext());
    ALuint sourceIndex = _getSourceIndexForSourceGroup(sourceGroupId);
    if (sourceIndex == kVASoundNoSource) return kVASoundNoSource;

    const ALuint source = _sources[sourceIndex].sourceId;
    const ALuint buffer = _buffers[soundId].bufferId;
    alGetError();
    ALint state = 0;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    if (state == AL_PLAYING) alSourceStop(source);
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcef(source, AL_PITCH, pitch);
    alSourcei(source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    alSourcef(source, AL_GAIN, gain);
    ALfloat position[3] = {pan, 0, 0};
    alSourcefv(source, AL_POSITION, position);
    alGetError();
    alSourcePlay(source);
    _lastErrorCode = alGetError();
    if (_lastErrorCode != AL_NO_ERROR) {
        if (!alcGetCurrentContext()) postBadContext();
        return kVASoundNoSource;
    }
    _sources[sourceIndex].attachedBufferId = buffer;
    return source;
}

VASoundSource* VASoundEngine::soundSourceForSound(int soundId, int sourceGroupId)
{
    if (!_functioning) return nullptr;
    hostkit::AudioContextScope scope(currentContext());
    ALuint sourceIndex = _getSourceIndexForSourceGroup(sourceGroupId);
    if (sourceIndex == kVASoundNoSource) return nullptr;
    auto* source = new VASoundSource(_sources[sourceIndex].sourceId, static_cast<int>(sourceIndex), this);
    _lockSource(static_cast<int>(sourceIndex), true);
    if (!_soundSourceAttachToBuffer(source, soundId)) {
        source->release(); // unlocks its source
        return nullptr;
    }
    source->setPitch(1.0f);
    source->setPan(0.0f);
    source->setGain(1.0f);
    source->setLooping(false);
    source->autorelease();
    return source;
}

bool VASoundEngine::_soundSourceAttachToBuffer(VASoundSource* source, int soundId)
{
    std::lock_guard<std::recursive_mutex> lock(_mutexBufferLoad);
    if (soundId < 0 || soundId >= static_cast<int>(_buffers.size())) return false;
    hostkit::AudioContextScope scope(currentContext());
    ALint state = 0;
    alGetSourcei(source->_sourceId, AL_SOURCE_STATE, &state);
    if (state == AL_PLAYING) alSourceStop(source->_sourceId);
    alGetError();
    alSourcei(source->_sourceId, AL_BUFFER, static_cast<ALint>(_buffers[soundId].bufferId));
    _lastErrorCode = alGetError();
    if (_lastErrorCode != AL_NO_ERROR) return false;
    _sources[source->_sourceIndex].attachedBufferId = _buffers[soundId].bufferId;
    source->_soundId = soundId;
    return true;
}

void VASoundEngine::_soundSourcePreRelease(VASoundSource* source)
{
    _lockSource(source->_sourceIndex, false);
}

void VASoundEngine::_testGetGain()
{
    if (_sourceTotal == 0) return;
    hostkit::AudioContextScope scope(_context);
    ALuint source = _sources[0].sourceId;
    alSourcef(source, AL_GAIN, 0.0f);
    alSourcef(source, AL_GAIN, 0.7f);
    ALfloat value = 0;
    alGetSourcef(source, AL_GAIN, &value);
    _getGainWorks = value == 0.7f;
}

bool VASoundEngine::loadBuffer(int soundId, const std::string& filePath)
{
    std::string path = VAUtilities::fullPathFromRelativePath(filePath);
    if (path.empty()) return false;
    uint32_t size = 0;
    ALenum format = 0;
    int rate = 0;
    void* data = VAGetOpenALAudioData(path, &size, &format, &rate);
    bool loaded = loadBufferFromData(soundId, data, format, static_cast<ALsizei>(size), rate);
    std::free(data);
    return loaded;
}

bool VASoundEngine::loadBufferFromData(int soundId, void* soundData, ALenum format, ALsizei size, ALsizei freq)
{
    std::lock_guard<std::recursive_mutex> lock(_mutexBufferLoad);
    if (soundId < 0 || !_functioning) return false;
    if (soundId >= static_cast<int>(_buffers.size())) {
        int total = static_cast<int>(_buffers.size());
        while (soundId >= total) total += kBufferIncrement;
        if (!_resizeBuffers(total)) return false;
    }
    hostkit::AudioContextScope scope(_context);
    BufferInfo& info = _buffers[soundId];
    if (!soundData) {
        info.bufferState = 2;
        return false;
    }
    if (info.bufferState != 0 && !unloadBuffer(soundId)) return false;
    alGetError();
    alBufferData(info.bufferId, format, soundData, size, freq);
    _lastErrorCode = alGetError();
    if (_lastErrorCode != AL_NO_ERROR) {
        info.bufferState = 2;
        return false;
    }
    info.format = format;
    info.sizeInBytes = size;
    info.frequencyInHertz = freq;
    info.bufferState = 1;
    return true;
}

void VASoundEngine::loadBuffersAsynchronously(const std::vector<VABufferLoadRequest>& requests)
{
    if (_loader.joinable()) _loader.join();
    _asynchLoadProgress = 0.0f;
    _loaderDone = false;
    _loader = std::thread([this, requests] {
        const float step = requests.empty() ? 1.0f : 1.0f / static_cast<float>(requests.size());
        for (const VABufferLoadRequest& request : requests) {
            loadBuffer(request.soundId, request.filePath);
            _asynchLoadProgress = _asynchLoadProgress + step;
        }
        _asynchLoadProgress = 1.0f;
        _loaderDone = true;
        // Observers run on the main thread, as every notification of the engine does.
        if (vexel::Director* director = vexel::Director::getInstanceIfCreated()) {
            director->getScheduler()->performFunctionInVexelThread([] {
                hostkit::Notification notification;
                notification.name = kVAN_AsynchLoadComplete;
                hostkit::NotificationCenter::defaultCenter().post(notification);
            });
        }
    });
}

bool VASoundEngine::unloadBuffer(int soundId)
{
    std::lock_guard<std::recursive_mutex> lock(_mutexBufferLoad);
    if (soundId < 0 || soundId >= static_cast<int>(_buffers.size())) return false;
    // The sources it is taken off are sound data too here: a buffer still attached cannot go.
    hostkit::AudioContextScope scope(_context);
    BufferInfo& info = _buffers[soundId];
    for (int i = 0; i < _sourceTotal; ++i) {
        if (_sources[i].attachedBufferId != info.bufferId) continue;
        alSourceStop(_sources[i].sourceId);
        alGetError();
        alSourcei(_sources[i].sourceId, AL_BUFFER, 0);
        if (alGetError() == AL_NO_ERROR) _sources[i].attachedBufferId = 0;
    }
    alDeleteBuffers(1, &info.bufferId);
    alGenBuffers(1, &info.bufferId);
    _lastErrorCode = alGetError();
    if (_lastErrorCode != AL_NO_ERROR) {
        info.bufferState = 2;
        return false;
    }
    info.bufferState = 0;
    info.format = 0;
    info.sizeInBytes = 0;
    info.frequencyInHertz = 0;
    return true;
}

bool VASoundEngine::validateBufferId(int soundId)
{
    std::lock_guard<std::recursive_mutex> lock(_mutexBufferLoad);
    return soundId >= 0 && soundId < static_cast<int>(_buffers.size()) && _buffers[soundId].bufferState == 1;
}

float VASoundEngine::bufferDurationInSeconds(int soundId)
{
    std::lock_guard<std::recursive_mutex> lock(_mutexBufferLoad);
    if (!validateBufferId(soundId)) return -1.0f;
    const BufferInfo& info = _buffers[soundId];
    float factor = 0.0f;
    switch (info.format) {
    case AL_FORMAT_MONO8: factor = 1.0f; break;
    case AL_FORMAT_MONO16:
    case AL_FORMAT_STEREO8: factor = 0.5f; break;
    case AL_FORMAT_STEREO16: factor = 0.25f; break;
    default: break;
    }
    if (info.frequencyInHertz <= 0) return 0.0f;
    return factor * static_cast<float>(info.sizeInBytes) / static_cast<float>(info.frequencyInHertz);
}

ALsizei VASoundEngine::bufferSizeInBytes(int soundId)
{
    std::lock_guard<std::recursive_mutex> lock(_mutexBufferLoad);
    return validateBufferId(soundId) ? _buffers[soundId].sizeInBytes : -1;
}

ALsizei VASoundEngine::bufferFrequencyInHertz(int soundId)
{
    std::lock_guard<std::recursive_mutex> lock(_mutexBufferLoad);
    return validateBufferId(soundId) ? _buffers[soundId].frequencyInHertz : -1;
}

float VASoundEngine::masterGain()
{
    if (_mute) return _preMuteGain;
    ALfloat gain = 0;
    hostkit::AudioContextScope scope(currentContext());
    alGetListenerf(AL_GAIN, &gain);
    return gain;
}

void VASoundEngine::setMasterGain(float gain)
{
    if (_mute) {
        _preMuteGain = gain;
        return;
    }
    hostkit::AudioContextScope scope(currentContext());
    alListenerf(AL_GAIN, gain);
}

void VASoundEngine::setMute(bool mute)
{
    if (mute == _mute) return;
    hostkit::AudioContextScope scope(currentContext());
    if (mute) {
        alGetListenerf(AL_GAIN, &_preMuteGain);
        _mute = true;
        alListenerf(AL_GAIN, 0.0f);
    } else {
        _mute = false;
        setMasterGain(_preMuteGain);
    }
}

void VASoundEngine::setEnabled(bool enabled)
{
    if (enabled == _enabled) return;
    _enabled = enabled;
    if (!enabled) stopAllSounds();
}

void VASoundEngine::stopSound(ALuint sourceId)
{
    if (!_functioning) return;
    hostkit::AudioContextScope scope(currentContext());
    alSourceStop(sourceId);
    alGetError();
}

void VASoundEngine::pauseSound(ALuint sourceId)
{
    if (!_functioning) return;
    hostkit::AudioContextScope scope(currentContext());
    alSourcePause(sourceId);
    alGetError();
}

void VASoundEngine::resumeSound(ALuint sourceId)
{
    if (!_functioning) return;
    hostkit::AudioContextScope scope(currentContext());
    ALint state = 0;
    alGetSourcei(sourceId, AL_SOURCE_STATE, &state);
    if (state == AL_PAUSED) alSourcePlay(sourceId);
    alGetError();
}

// The scopes around the loops make the calls' own scopes change nothing.
void VASoundEngine::stopAllSounds()
{
    hostkit::AudioContextScope scope(currentContext());
    for (int i = 0; i < _sourceTotal; ++i) stopSound(_sources[i].sourceId);
}

void VASoundEngine::pauseAllSounds()
{
    hostkit::AudioContextScope scope(currentContext());
    for (int i = 0; i < _sourceTotal; ++i) pauseSound(_sources[i].sourceId);
}

void VASoundEngine::resumeAllSounds()
{
    hostkit::AudioContextScope scope(currentContext());
    for (int i = 0; i < _sourceTotal; ++i) resumeSound(_sources[i].sourceId);
}

void VASoundEngine::stopSourceGroup(int sourceGroupId)
{
    if (!validGroup(sourceGroupId) || !_functioning) return;
    hostkit::AudioContextScope scope(currentContext());
    for (int status : _sourceGroups[sourceGroupId].sourceStatuses) stopSound(_sources[status >> 1].sourceId);
}

void VASoundEngine::setSourceGroupNonInterruptible(int sourceGroupId, bool nonInterruptible)
{
    if (validGroup(sourceGroupId)) _sourceGroups[sourceGroupId].nonInterruptible = nonInterruptible;
}

void VASoundEngine::setSourceGroupEnabled(int sourceGroupId, bool enabled)
{
    if (!validGroup(sourceGroupId)) return;
    _sourceGroups[sourceGroupId].enabledFlag = enabled;
    if (enabled) stopSourceGroup(sourceGroupId);
}

bool VASoundEngine::sourceGroupEnabled(int sourceGroupId)
{
    return validGroup(sourceGroupId) && _sourceGroups[sourceGroupId].enabledFlag;
}

} // namespace ios
} // namespace VexelAudio
