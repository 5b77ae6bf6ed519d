#include "vexel/audio/VXAudioEngineImpl.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <future>
#include <mutex>
#include <system_error>
#include <new>
#include <vector>

#include "hostkit/audio_toolbox/AudioFile.h"
#include "hostkit/avfoundation/AVAudioSession.h"
#include "hostkit/avfoundation/AudioOutput.h"
#include "hostkit/foundation/NotificationCenter.h"
#include "hostkit/foundation/StartupTrace.h"
#include "hostkit/uikit/UIApplication.h"
#include "vexel/audio/VXAudioCache.h"
#include "vexel/audio/VXAudioEngine.h"
#include "vexel/audio/VXAudioPlayer.h"
#include "vexel/core/VXDirector.h"
#include "vexel/core/VXLog.h"
#include "vexel/core/VXScheduler.h"
#include "vexel/platform/VXFileUtils.h"

namespace vexel {
namespace experimental {

namespace {

constexpr float kUpdateInterval = 0.05f;
// A silent output mixes in slices no longer than a streamed sound's buffer, with the streams refilled
// between slices, so that a long frame never lets a stream run dry; a frame's mix is bounded too,
// so that a stall of the frame clock does not turn into seconds of mixing.
constexpr int kSilentSliceFrames = hostkit::kSilentOutputRate / 20;
constexpr double kMostSilentSecondsPerUpdate = 1.0;
// How long a silent output's update waits for a sound being decoded before it mixes without it.
constexpr auto kStartWait = std::chrono::seconds(5);

ALCdevice* s_alDevice = nullptr;
bool s_silent = false;
ALCcontext* s_alContext = nullptr;
// s_alContext while it is attached; read by the decoding and streaming threads.
std::atomic<ALCcontext*> s_currentContext{nullptr};
// The default output being opened ahead of the first init, if openDeviceAhead was called, and
// whether an engine holds the device (no device is opened ahead then). Opening ahead may be asked
// for on any thread.
struct OutputAhead {
    hostkit::AudioOutput output;
    // Made with the output: a context allocates its voices' mixing state (megabytes that are
    // written through), which the first sound played would otherwise wait for.
    ALCcontext* context = nullptr;
};
std::mutex s_deviceAheadLock;
std::future<OutputAhead> s_deviceAhead;
bool s_deviceHeld = false;

// The default output with its context: the one opened ahead when there is one, else opened now (the
// context is then left to the caller); a silent one when no device opens.
hostkit::AudioOutput openOutput(ALCcontext** context)
{
    std::future<OutputAhead> ahead;
    {
        std::lock_guard<std::mutex> lock(s_deviceAheadLock);
        s_deviceHeld = true;
        ahead = std::move(s_deviceAhead);
    }
    if (ahead.valid()) {
        hostkit::traceStartup("sound device wanted");
        OutputAhead made = ahead.get();
        hostkit::traceStartup("sound device opened ahead taken");
        if (made.output.device) {
            hostkit::announceSilentOutput(made.output);
            *context = made.context;
            return made.output;
        }
    }
    return hostkit::openAudioOutput();
}
bool s_resumeWhenActive = false;

// Detaches the engine's OpenAL context while the audio session is interrupted and attaches it again
// when the interruption ends, or, when it ended in the background, once the application is active.
class AudioEngineSessionHandler {
public:
    AudioEngineSessionHandler()
    {
        hostkit::NotificationCenter& center = hostkit::NotificationCenter::defaultCenter();
        _interruptionToken = center.addObserver(hostkit::AVAudioSessionInterruptionNotification,
                                                [this](const hostkit::Notification& n) { handleInterruption(n); });
        _activeToken = center.addObserver(hostkit::UIApplicationDidBecomeActiveNotification,
                                          [this](const hostkit::Notification& n) { handleInterruption(n); });
    }
    ~AudioEngineSessionHandler()
    {
        hostkit::NotificationCenter& center = hostkit::NotificationCenter::defaultCenter();
        center.removeObserver(_interruptionToken);
        center.removeObserver(_activeToken);
    }

private:
    void handleInterruption(const hostkit::Notification& notification)
    {
        hostkit::AVAudioSession& session = hostkit::AVAudioSession::sharedInstance();
        if (notification.name == hostkit::AVAudioSessionInterruptionNotification) {
            if (notification.object != &session) return;
            int type = notification.value<int>(hostkit::AVAudioSessionInterruptionTypeKey, -1);
            if (type == hostkit::AVAudioSessionInterruptionTypeBegan) {
                s_currentContext = nullptr;
            } else if (type == hostkit::AVAudioSessionInterruptionTypeEnded) {
                if (!hostkit::UIApplication::sharedApplication().isActive()) {
                    s_resumeWhenActive = true;
                } else {
                    session.setActive(true);
                    s_currentContext = s_alContext;
                }
            }
            return;
        }
        if (!s_resumeWhenActive) return;
        s_resumeWhenActive = false;
        if (session.setCategory(hostkit::AVAudioSessionCategoryAmbient)) {
            session.setActive(true);
            s_currentContext = s_alContext;
        } else {
            std::puts("Fail to set audio session.");
        }
    }

    int _interruptionToken = 0;
    int _activeToken = 0;
};

AudioEngineSessionHandler* s_sessionHandler = nullptr;

} // namespace

AudioEngineImpl::AudioEngineImpl() = default;

AudioEngineImpl::~AudioEngineImpl()
{
    if (_silentUpdate && _scheduler) {
        _scheduler->unscheduleUpdate(this);
    } else if (!_needsScheduling && _scheduler) {
        _scheduler->unschedule(VX_SCHEDULE_SELECTOR(AudioEngineImpl::update), this);
    }
    s_currentContext = nullptr;
    {
        // Torn down in its own context, interrupted or not.
        hostkit::AudioContextScope scope(s_alContext);
        // Players still here are stopped and deleted (their streaming threads joined) before their
        // sources go away.
        for (auto& entry : _players) {
            entry.second->requestStop();
            delete entry.second;
        }
        _players.clear();
        if (s_alContext) {
            if (_hasSources) alDeleteSources(kMaxSources, _sources);
            // A cache can outlive the engine in a load callback still queued for the main thread:
            // its buffer goes with the context, not later into another engine's.
            for (auto& entry : _caches) entry.second->deleteBuffer();
            _caches.clear();
        }
    }
    if (s_alContext) {
        alcDestroyContext(s_alContext);
        s_alContext = nullptr;
    }
    if (s_alDevice) {
        hostkit::closeAudioOutput(s_alDevice);
        s_alDevice = nullptr;
    }
    s_silent = false;
    {
        std::lock_guard<std::mutex> lock(s_deviceAheadLock);
        s_deviceHeld = false;
    }
    delete s_sessionHandler;
    s_sessionHandler = nullptr;
}

ALCcontext* AudioEngineImpl::context()
{
    return s_alContext;
}

ALCcontext* AudioEngineImpl::currentContext()
{
    return s_currentContext;
}

void AudioEngineImpl::openDeviceAhead()
{
    std::lock_guard<std::mutex> lock(s_deviceAheadLock);
    if (s_deviceHeld || s_deviceAhead.valid()) return;
    try {
        hostkit::quietAudioLibrary();
        s_deviceAhead = std::async(std::launch::async, [] {
            hostkit::traceStartup("sound device opening ahead");
            OutputAhead made;
            made.output = hostkit::openAudioOutputUnannounced();
            if (made.output.device) made.context = hostkit::createAudioContext(made.output.device);
            hostkit::traceStartup("sound device opened ahead");
            // The first sound a start plays is decoded on the engine's loading thread while the
            // frame it was played in waits for it (with or without a device): the library it
            // reads with loads here, in the time before the first engine takes the device.
            hostkit::loadSoundFileLibraryAhead();
            hostkit::traceStartup("sound file library loaded ahead");
            return made;
        });
    } catch (const std::system_error&) {
        // No thread: the first init opens the device itself.
    }
}

void AudioEngineImpl::closeDeviceAhead()
{
    std::future<OutputAhead> ahead;
    {
        std::lock_guard<std::mutex> lock(s_deviceAheadLock);
        ahead = std::move(s_deviceAhead);
    }
    if (!ahead.valid()) return;
    OutputAhead made = ahead.get();
    if (made.context) alcDestroyContext(made.context);
    hostkit::closeAudioOutput(made.output.device);
}

bool AudioEngineImpl::init()
{
    if (!s_sessionHandler) s_sessionHandler = new (std::nothrow) AudioEngineSessionHandler();
    ALCcontext* context = nullptr;
    hostkit::AudioOutput output = openOutput(&context);
    s_alDevice = output.device;
    if (!s_alDevice) {
        log("AudioEngine: no sound output can be made, not even a silent one");
        return false;
    }
    s_silent = output.silent;
    if (output.firstSilent) log("%s", hostkit::kSilentOutputMessage);
    s_alContext = context ? context : hostkit::createAudioContext(s_alDevice);
    if (!s_alContext) {
        log("AudioEngine: the sound output gives no OpenAL context");
        return false;
    }
    s_currentContext = s_alContext;
    hostkit::AudioContextScope scope(s_alContext);
    alGetError();
    alGenSources(kMaxSources, _sources);
    ALenum error = alGetError();
    if (error != AL_NO_ERROR) {
        std::printf("%s:generating sources fail! error = %x\n", "bool vexel::experimental::AudioEngineImpl::init()", error);
        return false;
    }
    _hasSources = true;
    for (ALuint source : _sources) _sourceInUse[source] = false;
    _schedulerLink.set(Director::getInstance()->getScheduler());
    if (s_silent) {
        // A silent output is mixed by this update, from the next frame on and with every frame, so
        // that a sound played in a frame has played its length that many frames later.
        _scheduler->schedulePerFrame([this](float dt) { update(dt); }, this, 0, false);
        _silentUpdate = true;
        _needsScheduling = false;
    }
    return true;
}

Scheduler* AudioEngineImpl::currentScheduler()
{
    if (_scheduler) return _scheduler;
    Director* director = Director::getInstanceIfCreated();
    Scheduler* scheduler = director ? director->getScheduler() : nullptr;
    if (!scheduler) return nullptr;
    _schedulerLink.set(scheduler);
    if (_silentUpdate) {
        _scheduler->schedulePerFrame([this](float dt) { update(dt); }, this, 0, false);
    } else {
        _needsScheduling = true;
    }
    return _scheduler;
}

std::shared_ptr<AudioCache> AudioEngineImpl::preload(const std::string& filePath, std::function<void(bool)> callback)
{
    auto it = _caches.find(filePath);
    if (it == _caches.end()) {
        auto cache = std::make_shared<AudioCache>();
        cache->_fileFullPath = FileUtils::getInstance()->fullPathForFilename(filePath);
        it = _caches.emplace(filePath, cache).first;
        AudioEngine::queueTask([cache] { cache->readDataTask(); });
    }
    // Held here: a cache that is ready calls the callback at once, which may uncache the file.
    std::shared_ptr<AudioCache> cache = it->second;
    if (callback) cache->addLoadCallback(callback);
    return cache;
}

int AudioEngineImpl::play2d(const std::string& filePath, bool loop, float volume)
{
    if (!s_alDevice) return AudioEngine::INVALID_INSTANCE_ID;
    ALuint source = 0;
    bool found = false;
    for (ALuint candidate : _sources) {
        if (!_sourceInUse[candidate]) {
            source = candidate;
            found = true;
            break;
        }
    }
    if (!found) return AudioEngine::INVALID_INSTANCE_ID;

    // A cache that is ready starts the player inside this call.
    hostkit::AudioContextScope scope(s_currentContext);
    auto* player = new (std::nothrow) AudioPlayer();
    if (!player) return AudioEngine::INVALID_INSTANCE_ID;
    player->_source = source;
    player->_frameClocked = s_silent;
    player->_loop = loop;
    player->_volume = volume;

    std::shared_ptr<AudioCache> cache = preload(filePath, nullptr);
    const int audioID = _nextAudioId;
    {
        std::lock_guard<std::mutex> lock(_playersMutex);
        _players[audioID] = player;
    }
    // The source is marked before the start can run, so that a start failing at once is reaped
    // with its source accounted for.
    _sourceInUse[source] = true;
    std::weak_ptr<AudioCache> weakCache = cache;
    if (s_silent) _pendingStarts.push_back(weakCache);
    cache->addPlayCallback([this, weakCache, audioID] {
        if (std::shared_ptr<AudioCache> c = weakCache.lock()) _play2d(c, audioID);
    });
    // Registered with every sound, not only when the update had unscheduled itself: a director's
    // reset (a restart) drops every registration of its scheduler, which stays this engine's, and
    // the sounds played after it would never be reaped or report their end. A registration made
    // again changes nothing.
    if (Scheduler* scheduler = currentScheduler()) {
        if (_silentUpdate) {
            scheduler->schedulePerFrame([this](float dt) { update(dt); }, this, 0, false);
        } else {
            _needsScheduling = false;
            scheduler->schedule(VX_SCHEDULE_SELECTOR(AudioEngineImpl::update), this, kUpdateInterval, false);
        }
    }
    ++_nextAudioId;
    return audioID;
}

void AudioEngineImpl::_play2d(const std::shared_ptr<AudioCache>& cache, int audioID)
{
    // Also on the decoding worker that made the cache ready.
    hostkit::AudioContextScope scope(s_currentContext);
    std::lock_guard<std::mutex> lock(_playersMutex);
    auto it = _players.find(audioID);
    if (it == _players.end()) return;
    AudioPlayer* player = it->second;
    if (!cache->isReady()) {
        // The file could not be decoded: the update step frees the source, forgets the instance and
        // calls its finish callback.
        player->_loadFailed = true;
        player->_removalPending = true;
        return;
    }
    // This may run on a loading thread, while the main thread purges the director and its
    // scheduler: the start is told to the front end by this engine's own update instead (the
    // players' mutex is held here).
    if (player->play2d(cache)) _startedPlayers.push_back(audioID);
}

AudioPlayer* AudioEngineImpl::findPlayer(int audioID)
{
    std::lock_guard<std::mutex> lock(_playersMutex);
    auto it = _players.find(audioID);
    return it == _players.end() ? nullptr : it->second;
}

void AudioEngineImpl::releaseSource(ALuint source)
{
    auto it = _sourceInUse.find(source);
    if (it != _sourceInUse.end()) it->second = false;
}

void AudioEngineImpl::setVolume(int audioID, float volume)
{
    AudioPlayer* player = findPlayer(audioID);
    if (!player) return;
    player->_volume = volume;
    if (!player->_ready) return;
    hostkit::AudioContextScope scope(s_currentContext);
    alSourcef(player->_source, AL_GAIN, volume);
    ALenum error = alGetError();
    if (error != AL_NO_ERROR) {
        std::printf("%s: audio id = %d, error = %x\n", "void vexel::experimental::AudioEngineImpl::setVolume(int, float)",
                    audioID, error);
    }
}

void AudioEngineImpl::setLoop(int audioID, bool loop)
{
    AudioPlayer* player = findPlayer(audioID);
    if (!player) return;
    if (!player->_ready) {
        player->_loop = loop;
        return;
    }
    if (player->_streaming) {
        player->setLoop(loop);
        return;
    }
    hostkit::AudioContextScope scope(s_currentContext);
    alSourcei(player->_source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    ALenum error = alGetError();
    if (error != AL_NO_ERROR) {
        std::printf("%s: audio id = %d, error = %x\n", "void vexel::experimental::AudioEngineImpl::setLoop(int, bool)",
                    audioID, error);
    }
}

bool AudioEngineImpl::pause(int audioID)
{
    AudioPlayer* player = findPlayer(audioID);
    if (!player) return false;
    hostkit::AudioContextScope scope(s_currentContext);
    alSourcePause(player->_source);
    ALenum error = alGetError();
    if (error != AL_NO_ERROR) {
        std::printf("%s: audio id = %d, error = %x\n", "bool vexel::experimental::AudioEngineImpl::pause(int)", audioID, error);
        return false;
    }
    return true;
}

bool AudioEngineImpl::resume(int audioID)
{
    AudioPlayer* player = findPlayer(audioID);
    if (!player) return false;
    hostkit::AudioContextScope scope(s_currentContext);
    alSourcePlay(player->_source);
    ALenum error = alGetError();
    if (error != AL_NO_ERROR) {
        std::printf("%s: audio id = %d, error = %x\n", "bool vexel::experimental::AudioEngineImpl::resume(int)", audioID, error);
        return false;
    }
    return true;
}

void AudioEngineImpl::stop(int audioID)
{
    AudioPlayer* player = findPlayer(audioID);
    if (!player) return;
    hostkit::AudioContextScope scope(s_currentContext);
    player->requestStop();
    player->_sourceReleased = true;
    releaseSource(player->_source);
}

void AudioEngineImpl::stopAll()
{
    std::vector<AudioPlayer*> players;
    {
        std::lock_guard<std::mutex> lock(_playersMutex);
        for (auto& entry : _players) players.push_back(entry.second);
    }
    hostkit::AudioContextScope scope(s_currentContext);
    for (AudioPlayer* player : players) {
        player->requestStop();
        player->_sourceReleased = true;
    }
    for (ALuint source : _sources) _sourceInUse[source] = false;
}

float AudioEngineImpl::getDuration(int audioID)
{
    AudioPlayer* player = findPlayer(audioID);
    if (!player || !player->_ready || !player->_cache) return -1.0f;
    return player->_cache->_duration;
}

float AudioEngineImpl::getCurrentTime(int audioID)
{
    AudioPlayer* player = findPlayer(audioID);
    if (!player || !player->_ready) return 0.0f;
    if (player->_streaming) return player->_currentTime;
    float seconds = 0.0f;
    hostkit::AudioContextScope scope(s_currentContext);
    alGetSourcef(player->_source, AL_SEC_OFFSET, &seconds);
    ALenum error = alGetError();
    if (error != AL_NO_ERROR) {
        std::printf("%s, audio id:%d,error code:%x", "float vexel::experimental::AudioEngineImpl::getCurrentTime(int)",
                    audioID, error);
    }
    return seconds;
}

bool AudioEngineImpl::setCurrentTime(int audioID, float seconds)
{
    const char* const function = "bool vexel::experimental::AudioEngineImpl::setCurrentTime(int, float)";
    AudioPlayer* player = findPlayer(audioID);
    if (!player || !player->_ready) return false;
    if (player->_streaming) return player->seekTo(seconds);
    AudioCache& cache = *player->_cache;
    if (cache._bytesRead != cache._dataSize &&
        seconds * static_cast<float>(cache._sampleRate) * static_cast<float>(cache._bytesPerFrame) >
            static_cast<float>(cache._bytesRead)) {
        std::printf("%s: audio id = %d\n", function, audioID);
        return false;
    }
    hostkit::AudioContextScope scope(s_currentContext);
    alSourcef(player->_source, AL_SEC_OFFSET, seconds);
    ALenum error = alGetError();
    if (error != AL_NO_ERROR) std::printf("%s: audio id = %d, error = %x\n", function, audioID, error);
    return true;
}

void AudioEngineImpl::setFinishCallback(int audioID, const std::function<void(int, const std::string&)>& callback)
{
    AudioPlayer* player = findPlayer(audioID);
    if (player) player->_finishCallback = callback;
}

void AudioEngineImpl::uncache(const std::string& filePath)
{
    auto it = _caches.find(filePath);
    if (it == _caches.end()) return;
    // A decoding still running stops early; players of the cache keep it alive until they are reaped.
    it->second->requestExit();
    _caches.erase(it);
}

void AudioEngineImpl::uncacheAll()
{
    for (auto& entry : _caches) entry.second->requestExit();
    _caches.clear();
}

void AudioEngineImpl::renderSilently(float dt)
{
    // A sound starts with the frame it was played in, however long its decoding takes on the worker:
    // with the fixed frame time it then ends at the same refresh every run.
    for (const std::weak_ptr<AudioCache>& pending : _pendingStarts) {
        if (std::shared_ptr<AudioCache> cache = pending.lock()) cache->waitUntilSettled(kStartWait);
    }
    _pendingStarts.clear();
    _silentCarry += std::min(static_cast<double>(dt), kMostSilentSecondsPerUpdate) * hostkit::kSilentOutputRate;
    // Rounded, with the remainder carried: a frame time a float cannot hold exactly still mixes the
    // whole of its seconds over the frames.
    int frames = static_cast<int>(std::lround(_silentCarry));
    _silentCarry -= frames;
    while (frames > 0) {
        {
            std::lock_guard<std::mutex> lock(_playersMutex);
            for (auto& entry : _players) entry.second->refillStream();
        }
        const int slice = std::min(frames, kSilentSliceFrames);
        hostkit::renderSilentFrames(s_alDevice, slice);
        frames -= slice;
    }
}

void AudioEngineImpl::update(float dt)
{
    struct Finished {
        int id;
        std::string path;
        std::function<void(int, const std::string&)> callback;
    };
    std::vector<Finished> finished;
    std::vector<int> started;
    {
        std::lock_guard<std::mutex> lock(_playersMutex);
        started.swap(_startedPlayers);
    }
    for (int id : started) AudioEngine::markPlaying(id);
    {
        // The callbacks run after the scope: they may use the other engine, or end this one.
        hostkit::AudioContextScope scope(s_currentContext);
        if (s_silent) renderSilently(dt);
        std::vector<std::pair<int, AudioPlayer*>> reaped;
        {
            std::lock_guard<std::mutex> lock(_playersMutex);
            for (auto& entry : _players) {
                AudioPlayer* player = entry.second;
                ALint state = 0;
                alGetSourcei(player->_source, AL_SOURCE_STATE, &state);
                if (player->_sourceReleased) {
                    // Stopped: its source went back to the pool then, and may already play another sound.
                    reaped.push_back(entry);
                    continue;
                }
                bool finishedPlaying = player->_ready && state == AL_STOPPED;
                bool failedToLoad = player->_loadFailed;
                if (!finishedPlaying && !failedToLoad && !player->_removalPending) continue;
                // Played to its end, could not be decoded, or could not be started: the source is free.
                releaseSource(player->_source);
                reaped.push_back(entry);
                if ((finishedPlaying || failedToLoad) && player->_finishCallback) {
                    auto info = AudioEngine::s_instanceInfos.find(entry.first);
                    std::string path = info != AudioEngine::s_instanceInfos.end() && info->second.filePath
                                           ? *info->second.filePath
                                           : std::string();
                    finished.push_back({entry.first, std::move(path), player->_finishCallback});
                }
            }
            for (auto& entry : reaped) _players.erase(entry.first);
        }
        // Players are forgotten and deleted before any callback runs: a callback may start or stop
        // sounds, which changes the player table.
        for (auto& entry : reaped) {
            AudioEngine::removeInstance(entry.first);
            delete entry.second;
        }
    }
    // A silent output is mixed with every frame, whether this engine plays or not: the sounds' clock
    // is the frame clock.
    if (_players.empty() && !_needsScheduling && !_silentUpdate) {
        _needsScheduling = true;
        if (_scheduler) _scheduler->unschedule(VX_SCHEDULE_SELECTOR(AudioEngineImpl::update), this);
    }
    for (const Finished& f : finished) f.callback(f.id, f.path);
}

} // namespace experimental
} // namespace vexel
