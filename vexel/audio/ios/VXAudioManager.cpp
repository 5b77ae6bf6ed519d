#include "vexel/audio/ios/VXAudioManager.h"

#include <chrono>
#include <mutex>
#include <thread>

#include "hostkit/audio_toolbox/AudioSession.h"
#include "hostkit/avfoundation/AudioOutput.h"
#include "hostkit/foundation/NotificationCenter.h"
#include "hostkit/uikit/UIApplication.h"
#include "vexel/core/VXLog.h"

namespace VexelAudio {
namespace ios {

namespace {

constexpr int kActivationRetries = 10;
constexpr auto kActivationRetryDelay = std::chrono::milliseconds(500);

std::mutex s_managerMutex;
VAAudioManager* s_sharedManager = nullptr;
bool s_configured = false;
int s_configuredMode = VAAudioManager::kAMM_FxPlusMusicIfNoOtherAudio;
int s_managerState = VAAudioManager::kAMStateUninitialised;

} // namespace

// ---- VALongAudioSource

VALongAudioSource::~VALongAudioSource() = default;

void VALongAudioSource::load(const std::string& filePath)
{
    if (_state == 1 && filePath == _audioSourceFilePath) {
        pause();
        rewind();
    } else {
        _audioSourcePlayer.reset();
        _audioSourceFilePath = filePath;
        std::string error;
        // The player mixes into the device of the context current at its creation.
        hostkit::AudioContextScope scope(_outputContext);
        _audioSourcePlayer = hostkit::AVAudioPlayer::create(VAUtilities::fullPathFromRelativePath(filePath), &error);
        if (_audioSourcePlayer) {
            _audioSourcePlayer->prepareToPlay();
            _audioSourcePlayer->setDelegate(this);
            if (_delegate) _delegate->vaAudioSourceFileDidChange(this);
        } else {
            vexel::log("VALongAudioSource: %s", error.c_str());
        }
    }
    if (_audioSourcePlayer) {
        _audioSourcePlayer->setVolume(_volume);
        _audioSourcePlayer->setNumberOfLoops(_numberOfLoops);
    }
    _state = 1;
}

void VALongAudioSource::play()
{
    if (!_enabled) return;
    _systemPaused = false;
    _paused = false;
    _stopped = false;
    if (_audioSourcePlayer) _audioSourcePlayer->play();
}

void VALongAudioSource::stop()
{
    _paused = false;
    _stopped = true;
    if (_audioSourcePlayer) _audioSourcePlayer->stop();
}

void VALongAudioSource::pause()
{
    _paused = true;
    if (_audioSourcePlayer) _audioSourcePlayer->pause();
}

void VALongAudioSource::rewind()
{
    _paused = false;
    if (_audioSourcePlayer) {
        _audioSourcePlayer->setCurrentTime(0);
        _audioSourcePlayer->play();
    }
    _stopped = false;
}

void VALongAudioSource::resume()
{
    if (_stopped) return;
    _paused = false;
    if (_audioSourcePlayer) _audioSourcePlayer->play();
}

bool VALongAudioSource::isPlaying() const
{
    if (_state == 0 || !_audioSourcePlayer) return false;
    return _audioSourcePlayer->isPlaying();
}

void VALongAudioSource::setVolume(float volume)
{
    _volume = volume;
    if (_state == 1 && !_mute && _audioSourcePlayer) _audioSourcePlayer->setVolume(volume);
}

void VALongAudioSource::setMute(bool mute)
{
    if (mute == _mute) return;
    if (_audioSourcePlayer) _audioSourcePlayer->setVolume(mute ? 0.0f : _volume);
    _mute = mute;
}

void VALongAudioSource::setEnabled(bool enabled)
{
    if (enabled == _enabled) return;
    _enabled = enabled;
    if (!enabled) {
        pause();
        if (_audioSourcePlayer) _audioSourcePlayer->setCurrentTime(0);
    }
}

void VALongAudioSource::setNumberOfLoops(long loops)
{
    if (_audioSourcePlayer) _audioSourcePlayer->setNumberOfLoops(loops);
    _numberOfLoops = loops;
}

void VALongAudioSource::audioPlayerDidFinishPlaying(hostkit::AVAudioPlayer*, bool)
{
    if (_delegate) _delegate->vaAudioSourceDidFinishPlaying(this);
}

void VALongAudioSource::audioPlayerEndInterruption(hostkit::AVAudioPlayer* player)
{
    VAAudioManager* manager = s_sharedManager;
    if (_backgroundMusic && manager && !manager->willPlayBackgroundMusic()) return;
    if (player) player->play();
}

// ---- VABufferManager

VABufferManager::VABufferManager(VASoundEngine* soundEngine) : _soundEngine(soundEngine) {}

int VABufferManager::bufferForFile(const std::string& filePath, bool create)
{
    auto it = _loadedBuffers.find(filePath);
    if (it != _loadedBuffers.end()) return it->second;
    if (!create || !_soundEngine) return -1;
    int soundId;
    if (!_freedBuffers.empty()) {
        soundId = _freedBuffers.back();
        _freedBuffers.pop_back();
    } else {
        soundId = _nextBufferId++;
    }
    if (_soundEngine->loadBuffer(soundId, filePath)) {
        _loadedBuffers[filePath] = soundId;
        return soundId;
    }
    _freedBuffers.push_back(soundId);
    return -1;
}

void VABufferManager::releaseBufferForFile(const std::string& filePath)
{
    auto it = _loadedBuffers.find(filePath);
    if (it == _loadedBuffers.end()) return;
    int soundId = it->second;
    if (_soundEngine) _soundEngine->unloadBuffer(soundId);
    _loadedBuffers.erase(it);
    _freedBuffers.push_back(soundId);
}

// ---- VAAudioManager

VAAudioManager* VAAudioManager::sharedManager()
{
    std::lock_guard<std::mutex> lock(s_managerMutex);
    if (!s_sharedManager) {
        int mode = s_configured ? s_configuredMode : kAMM_FxPlusMusicIfNoOtherAudio;
        s_sharedManager = new VAAudioManager(mode);
        s_managerState = kAMStateInitialised;
        hostkit::Notification notification;
        notification.name = kVAN_AudioManagerInitialised;
        hostkit::NotificationCenter::defaultCenter().post(notification);
    }
    return s_sharedManager;
}

int VAAudioManager::sharedManagerState()
{
    return s_managerState;
}

void VAAudioManager::configure(int mode)
{
    s_configuredMode = mode;
    s_configured = true;
}

void VAAudioManager::end()
{
    VAAudioManager* manager = nullptr;
    {
        std::lock_guard<std::mutex> lock(s_managerMutex);
        manager = s_sharedManager;
        s_sharedManager = nullptr;
    }
    if (manager) manager->release();
}

VAAudioManager::VAAudioManager(int mode)
{
    hostkit::AVAudioSession::sharedInstance().setDelegate(this);
    setMode(mode);
    _soundEngine = new VASoundEngine();
    for (int channel = 0; channel < 2; ++channel) {
        auto* source = new VALongAudioSource();
        source->setBackgroundMusic(channel == 0);
        source->setOutputContext(_soundEngine->openALContext());
        _audioSourceChannels.push_back(source);
    }
    _backgroundMusic = _audioSourceChannels[0];
    _backgroundMusic->setDelegate(this);
    _observerTokens.push_back(hostkit::NotificationCenter::defaultCenter().addObserver(
        kVAN_BadAlContext, [this](const hostkit::Notification&) { badAlContextHandler(); }));
}

VAAudioManager::~VAAudioManager()
{
    stopBackgroundMusic();
    // The channels' players mix into the sound engine's device: they go first.
    for (VALongAudioSource* channel : _audioSourceChannels) channel->release();
    _audioSourceChannels.clear();
    _backgroundMusic = nullptr;
    _soundEngine->release();
    for (int token : _observerTokens) hostkit::NotificationCenter::defaultCenter().removeObserver(token);
    audioSessionSetActive(false);
    hostkit::AVAudioSession& session = hostkit::AVAudioSession::sharedInstance();
    if (session.delegate() == this) session.setDelegate(nullptr);
}

bool VAAudioManager::isOtherAudioPlaying()
{
    uint32_t playing = 0;
    uint32_t size = sizeof(playing);
    hostkit::AudioSessionGetProperty(hostkit::kAudioSessionProperty_OtherAudioIsPlaying, &size, &playing);
    return playing != 0;
}

bool VAAudioManager::isDeviceMuted()
{
    const char* route = nullptr;
    uint32_t size = sizeof(route);
    hostkit::AudioSessionGetProperty(hostkit::kAudioSessionProperty_AudioRoute, &size, &route);
    return !route || route[0] == '\0';
}

bool VAAudioManager::audioSessionSetActive(bool active)
{
    if (!hostkit::AVAudioSession::sharedInstance().setActive(active)) return false;
    _audioSessionActive = active;
    return true;
}

bool VAAudioManager::audioSessionSetCategory(const std::string& category)
{
    return hostkit::AVAudioSession::sharedInstance().setCategory(category);
}

void VAAudioManager::setMode(int mode)
{
    _mode = mode;
    std::string category;
    switch (mode) {
    case kAMM_FxOnly:
        category = hostkit::AVAudioSessionCategoryAmbient;
        _willPlayBackgroundMusic = false;
        break;
    case kAMM_FxPlusMusic:
        category = hostkit::AVAudioSessionCategorySoloAmbient;
        _willPlayBackgroundMusic = true;
        break;
    case kAMM_MediaPlayback:
        category = hostkit::AVAudioSessionCategoryPlayback;
        _willPlayBackgroundMusic = true;
        break;
    case kAMM_PlayAndRecord:
        category = hostkit::AVAudioSessionCategoryPlayAndRecord;
        _willPlayBackgroundMusic = true;
        break;
    default: // kAMM_FxPlusMusicIfNoOtherAudio, and anything unknown
        if (isOtherAudioPlaying()) {
            category = hostkit::AVAudioSessionCategoryAmbient;
            _willPlayBackgroundMusic = false;
        } else {
            category = hostkit::AVAudioSessionCategorySoloAmbient;
            _willPlayBackgroundMusic = true;
        }
        break;
    }
    _audioSessionCategory = category;
    audioSessionSetCategory(category);
}

VALongAudioSource* VAAudioManager::audioSourceForChannel(int channel)
{
    if (channel < 0 || channel >= static_cast<int>(_audioSourceChannels.size())) return nullptr;
    return _audioSourceChannels[channel];
}

VALongAudioSource* VAAudioManager::audioSourceLoad(const std::string& filePath, int channel)
{
    VALongAudioSource* source = audioSourceForChannel(channel);
    if (source) source->load(filePath);
    return source;
}

bool VAAudioManager::isBackgroundMusicPlaying()
{
    return _backgroundMusic && _backgroundMusic->isPlaying();
}

void VAAudioManager::preloadBackgroundMusic(const std::string& filePath)
{
    _backgroundMusic->load(filePath);
}

void VAAudioManager::playBackgroundMusic(const std::string& filePath, bool loop)
{
    _backgroundMusic->load(filePath);
    _backgroundMusic->setNumberOfLoops(loop ? -1 : 0);
    // On a silent output the music is mixed with the sound engine's.
    if (_soundEngine) _soundEngine->keepSilentMixScheduled();
    if (_willPlayBackgroundMusic && !_mute) _backgroundMusic->play();
}

void VAAudioManager::stopBackgroundMusic()
{
    if (_backgroundMusic) _backgroundMusic->stop();
}

void VAAudioManager::pauseBackgroundMusic()
{
    _backgroundMusic->pause();
}

void VAAudioManager::resumeBackgroundMusic()
{
    if (_willPlayBackgroundMusic && !_mute && _backgroundMusic->paused()) _backgroundMusic->resume();
}

void VAAudioManager::rewindBackgroundMusic()
{
    _backgroundMusic->rewind();
}

void VAAudioManager::setBackgroundMusicCompletionListener(std::function<void()> listener)
{
    _backgroundMusicCompletionListener = std::move(listener);
}

void VAAudioManager::vaAudioSourceDidFinishPlaying(VALongAudioSource*)
{
    if (_backgroundMusicCompletionListener) _backgroundMusicCompletionListener();
}

void VAAudioManager::setMute(bool mute)
{
    if (mute == _mute) return;
    _mute = mute;
    _soundEngine->setMute(mute);
    for (VALongAudioSource* channel : _audioSourceChannels) channel->setMute(mute);
}

void VAAudioManager::setEnabled(bool enabled)
{
    if (enabled == _enabled) return;
    _enabled = enabled;
    _soundEngine->setEnabled(enabled);
    for (VALongAudioSource* channel : _audioSourceChannels) channel->setEnabled(enabled);
}

void VAAudioManager::setResignBehavior(int behavior, bool autoHandle)
{
    if (!_isObservingAppEvents && autoHandle) {
        hostkit::NotificationCenter& center = hostkit::NotificationCenter::defaultCenter();
        _observerTokens.push_back(center.addObserver(hostkit::UIApplicationWillResignActiveNotification,
                                                     [this](const hostkit::Notification&) { applicationWillResignActive(); }));
        _observerTokens.push_back(center.addObserver(hostkit::UIApplicationDidBecomeActiveNotification,
                                                     [this](const hostkit::Notification&) { applicationDidBecomeActive(); }));
        _observerTokens.push_back(center.addObserver("UIApplicationWillTerminateNotification",
                                                     [this](const hostkit::Notification&) { applicationWillTerminate(); }));
        _isObservingAppEvents = true;
    }
    _resignBehavior = behavior;
}

void VAAudioManager::applicationWillResignActive()
{
    _resigned = true;
    audioSessionSetCategory(hostkit::AVAudioSessionCategoryAmbient);
    for (VALongAudioSource* channel : _audioSourceChannels) {
        if (_resignBehavior == kAMRBStop) {
            channel->stop();
        } else if (_resignBehavior == kAMRBStopPlay) {
            if (channel->isPlaying()) {
                channel->setSystemPaused(true);
                channel->setSystemPauseLocation(channel->audioSourcePlayer()->currentTime());
            } else {
                channel->setSystemPaused(false);
            }
            channel->stop();
        }
    }
}

void VAAudioManager::applicationDidBecomeActive()
{
    if (!_resigned) return;
    _resigned = false;
    setMode(_mode);
    if (_resignBehavior != kAMRBStopPlay || !_willPlayBackgroundMusic) return;
    // A channel stopped on resign restarts where it was.
    for (VALongAudioSource* channel : _audioSourceChannels) {
        if (!channel->systemPaused()) continue;
        if (channel->audioSourcePlayer()) channel->audioSourcePlayer()->setCurrentTime(channel->systemPauseLocation());
        channel->play();
        channel->setSystemPaused(false);
    }
}

void VAAudioManager::applicationWillTerminate()
{
    stopBackgroundMusic();
}

void VAAudioManager::audioSessionInterrupted()
{
    if (_interrupted) return;
    _interrupted = true;
    audioSessionSetActive(false);
    if (_soundEngine->currentContext()) _soundEngine->setContextCurrent(false);
}

void VAAudioManager::audioSessionResumed()
{
    if (!_interrupted) return;
    _interrupted = false;
    bool active = audioSessionSetActive(true);
    for (int retry = 0; !active && retry < kActivationRetries; ++retry) {
        std::this_thread::sleep_for(kActivationRetryDelay);
        active = audioSessionSetActive(true);
    }
    if (!_soundEngine->currentContext()) _soundEngine->setContextCurrent(true);
}

void VAAudioManager::badAlContextHandler()
{
    if (_interrupted && !_soundEngine->currentContext()) audioSessionResumed();
}

} // namespace ios
} // namespace VexelAudio
