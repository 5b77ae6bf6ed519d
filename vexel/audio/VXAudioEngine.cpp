#include "vexel/audio/VXAudioEngine.h"

#include <algorithm>
#include <new>

#include "vexel/audio/VXAudioEngineImpl.h"
#include "vexel/core/VXLog.h"
#include "vexel/core/VXNumberUtils.h"
#include "vexel/platform/VXFileUtils.h"

namespace vexel {
namespace experimental {

namespace {
constexpr int kDefaultMaxInstances = 24;
constexpr int kDecodingThreads = 4;
constexpr double kDelayCheckThreshold = 0.0001;

float clampVolume(float volume)
{
    if (volume < 0.0f) return 0.0f;
    if (volume > 1.0f) return 1.0f;
    return volume;
}
} // namespace

const int AudioEngine::INVALID_INSTANCE_ID = -1;
const float AudioEngine::NO_DURATION = -1.0f;

std::unordered_map<std::string, std::list<int>> AudioEngine::s_pathInstances;
std::unordered_map<std::string, AudioEngine::ProfileState> AudioEngine::s_profileStates;
std::unordered_map<int, AudioEngine::AudioInstanceInfo> AudioEngine::s_instanceInfos;
int AudioEngine::s_maxInstances = kDefaultMaxInstances;
AudioEngine::ProfileState* AudioEngine::s_defaultProfileState = nullptr;
AudioEngineImpl* AudioEngine::s_impl = nullptr;
AudioEngineThreadPool* AudioEngine::s_taskPool = nullptr;
bool AudioEngine::s_initFailed = false;

AudioEngineThreadPool::AudioEngineThreadPool(bool detach, int threadCount) : _detach(detach)
{
    for (int i = 0; i < threadCount; ++i) {
        _workers.emplace_back([this] { work(); });
        if (_detach) _workers.back().detach();
    }
}

AudioEngineThreadPool::~AudioEngineThreadPool()
{
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _stop = true;
    }
    _condition.notify_all();
    if (!_detach) {
        for (std::thread& worker : _workers) worker.join();
    }
}

void AudioEngineThreadPool::enqueue(std::function<void()> task)
{
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _tasks.push(std::move(task));
    }
    _condition.notify_one();
}

void AudioEngineThreadPool::work()
{
    std::unique_lock<std::mutex> lock(_mutex);
    while (true) {
        if (_stop) return;
        if (!_tasks.empty()) {
            std::function<void()> task = std::move(_tasks.front());
            _tasks.pop();
            lock.unlock();
            task();
            lock.lock();
            continue;
        }
        _condition.wait(lock);
    }
}

bool AudioEngine::lazyInit()
{
    // A back end that could not be made is not tried again with every call: its failure was logged.
    if (s_initFailed) return false;
    if (!s_impl) {
        s_impl = new (std::nothrow) AudioEngineImpl();
        if (!s_impl || !s_impl->init()) {
            if (s_impl) s_impl->release();
            s_impl = nullptr;
            s_initFailed = true;
            return false;
        }
    }
    if (s_impl && !s_taskPool) s_taskPool = new (std::nothrow) AudioEngineThreadPool(false, kDecodingThreads);
    return true;
}

void AudioEngine::openDeviceAhead()
{
    AudioEngineImpl::openDeviceAhead();
}

void AudioEngine::end()
{
    delete s_taskPool;
    s_taskPool = nullptr;
    if (s_impl) s_impl->release();
    s_impl = nullptr;
    s_initFailed = false;
    AudioEngineImpl::closeDeviceAhead();
    // A new back end hands out ids from 0 again, and the default record is gone: no record of the
    // old back end may stay behind to alias a new instance or point at freed memory.
    s_instanceInfos.clear();
    s_pathInstances.clear();
    for (auto& entry : s_profileStates) entry.second.instanceIds.clear();
    // The default record starts afresh but keeps its address: scripts may hold its profile.
    if (s_defaultProfileState) *s_defaultProfileState = ProfileState();
}

int AudioEngine::play2d(const std::string& filePath, bool loop, float volume, const AudioProfile* profile)
{
    if (!lazyInit()) return INVALID_INSTANCE_ID;
    if (!FileUtils::getInstance()->isFileExist(filePath)) return INVALID_INSTANCE_ID;

    ProfileState* profileState = s_defaultProfileState;
    if (profile && (!s_defaultProfileState || profile != &s_defaultProfileState->profile)) {
        profileState = &s_profileStates[profile->name];
        profileState->profile = *profile;
    }
    if (static_cast<int>(s_instanceInfos.size()) >= s_maxInstances) {
        log("Fail to play %s cause by limited max instance of AudioEngine", filePath.c_str());
        return INVALID_INSTANCE_ID;
    }
    if (profileState) {
        if (profileState->profile.maxInstances != 0 &&
            profileState->instanceIds.size() >= profileState->profile.maxInstances) {
            log("Fail to play %s cause by limited max instance of AudioProfile", filePath.c_str());
            return INVALID_INSTANCE_ID;
        }
        if (profileState->profile.minDelay > kDelayCheckThreshold && profileState->lastPlayTime > kDelayCheckThreshold &&
            currentTimeSeconds() - profileState->lastPlayTime <= profileState->profile.minDelay) {
            log("Fail to play %s cause by limited minimum delay", filePath.c_str());
            return INVALID_INSTANCE_ID;
        }
    }
    volume = clampVolume(volume);

    int id = s_impl->play2d(filePath, loop, volume);
    if (id == INVALID_INSTANCE_ID) return INVALID_INSTANCE_ID;

    auto pathEntry = s_pathInstances.emplace(filePath, std::list<int>()).first;
    pathEntry->second.push_back(id);
    AudioInstanceInfo& info = s_instanceInfos[id];
    info = AudioInstanceInfo();
    info.filePath = &pathEntry->first;
    info.volume = volume;
    info.loop = loop;
    if (profileState) {
        profileState->lastPlayTime = currentTimeSeconds();
        profileState->instanceIds.push_back(id);
    }
    info.profileState = profileState;
    return id;
}

void AudioEngine::preload(const std::string& filePath, std::function<void(bool isSuccess)> callback)
{
    lazyInit();
    if (!s_impl) return;
    if (!FileUtils::getInstance()->isFileExist(filePath)) {
        if (callback) callback(false);
        return;
    }
    s_impl->preload(filePath, std::move(callback));
}

void AudioEngine::setLoop(int audioID, bool loop)
{
    auto it = s_instanceInfos.find(audioID);
    if (it == s_instanceInfos.end() || it->second.loop == loop) return;
    s_impl->setLoop(audioID, loop);
    it->second.loop = loop;
}

bool AudioEngine::isLoop(int audioID)
{
    auto it = s_instanceInfos.find(audioID);
    if (it == s_instanceInfos.end()) {
        log("AudioEngine::isLoop-->The audio instance %d is non-existent", audioID);
        return false;
    }
    return it->second.loop;
}

void AudioEngine::setVolume(int audioID, float volume)
{
    auto it = s_instanceInfos.find(audioID);
    if (it == s_instanceInfos.end()) return;
    volume = clampVolume(volume);
    if (it->second.volume == volume) return;
    s_impl->setVolume(audioID, volume);
    it->second.volume = volume;
}

float AudioEngine::getVolume(int audioID)
{
    auto it = s_instanceInfos.find(audioID);
    if (it == s_instanceInfos.end()) {
        log("AudioEngine::getVolume-->The audio instance %d is non-existent", audioID);
        return 0.0f;
    }
    return it->second.volume;
}

void AudioEngine::pause(int audioID)
{
    auto it = s_instanceInfos.find(audioID);
    if (it == s_instanceInfos.end() || it->second.state != AudioState::PLAYING) return;
    s_impl->pause(audioID);
    it->second.state = AudioState::PAUSED;
}

void AudioEngine::pauseAll()
{
    for (auto& entry : s_instanceInfos) {
        if (entry.second.state != AudioState::PLAYING) continue;
        s_impl->pause(entry.first);
        entry.second.state = AudioState::PAUSED;
    }
}

void AudioEngine::resume(int audioID)
{
    auto it = s_instanceInfos.find(audioID);
    if (it == s_instanceInfos.end() || it->second.state != AudioState::PAUSED) return;
    s_impl->resume(audioID);
    it->second.state = AudioState::PLAYING;
}

void AudioEngine::resumeAll()
{
    for (auto& entry : s_instanceInfos) {
        if (entry.second.state != AudioState::PAUSED) continue;
        s_impl->resume(entry.first);
        entry.second.state = AudioState::PLAYING;
    }
}

void AudioEngine::stop(int audioID)
{
    if (s_instanceInfos.find(audioID) == s_instanceInfos.end()) return;
    s_impl->stop(audioID);
    removeInstance(audioID);
}

void AudioEngine::stopAll()
{
    if (!s_impl) return;
    s_impl->stopAll();
    for (auto& entry : s_instanceInfos) {
        if (entry.second.profileState) entry.second.profileState->instanceIds.remove(entry.first);
    }
    s_pathInstances.clear();
    s_instanceInfos.clear();
}

void AudioEngine::uncache(const std::string& filePath)
{
    auto pathEntry = s_pathInstances.find(filePath);
    if (pathEntry != s_pathInstances.end()) {
        for (int id : pathEntry->second) {
            if (s_impl) s_impl->stop(id);
            auto info = s_instanceInfos.find(id);
            if (info == s_instanceInfos.end()) continue;
            if (info->second.profileState) info->second.profileState->instanceIds.remove(id);
            s_instanceInfos.erase(info);
        }
        s_pathInstances.erase(pathEntry);
    }
    if (s_impl) s_impl->uncache(filePath);
}

void AudioEngine::uncacheAll()
{
    if (!s_impl) return;
    stopAll();
    s_impl->uncacheAll();
}

float AudioEngine::getDuration(int audioID)
{
    auto it = s_instanceInfos.find(audioID);
    if (it == s_instanceInfos.end() || it->second.state == AudioState::LOADING) return NO_DURATION;
    if (it->second.duration == NO_DURATION) it->second.duration = s_impl->getDuration(audioID);
    return it->second.duration;
}

bool AudioEngine::setCurrentTime(int audioID, float seconds)
{
    auto it = s_instanceInfos.find(audioID);
    if (it == s_instanceInfos.end() || it->second.state == AudioState::LOADING) return false;
    return s_impl->setCurrentTime(audioID, seconds);
}

float AudioEngine::getCurrentTime(int audioID)
{
    auto it = s_instanceInfos.find(audioID);
    if (it == s_instanceInfos.end() || it->second.state == AudioState::LOADING) return 0.0f;
    return s_impl->getCurrentTime(audioID);
}

AudioEngine::AudioState AudioEngine::getState(int audioID)
{
    auto it = s_instanceInfos.find(audioID);
    return it == s_instanceInfos.end() ? AudioState::INVALID : it->second.state;
}

void AudioEngine::setFinishCallback(int audioID, const std::function<void(int, const std::string&)>& callback)
{
    if (s_instanceInfos.find(audioID) == s_instanceInfos.end()) return;
    s_impl->setFinishCallback(audioID, callback);
}

bool AudioEngine::setMaxAudioInstance(int maxInstances)
{
    if (maxInstances < 1 || maxInstances > kDefaultMaxInstances) return false;
    s_maxInstances = maxInstances;
    return true;
}

AudioProfile* AudioEngine::getProfile(int audioID)
{
    auto it = s_instanceInfos.find(audioID);
    if (it == s_instanceInfos.end() || !it->second.profileState) return nullptr;
    return &it->second.profileState->profile;
}

AudioProfile* AudioEngine::getProfile(const std::string& profileName)
{
    auto it = s_profileStates.find(profileName);
    return it == s_profileStates.end() ? nullptr : &it->second.profile;
}

AudioProfile* AudioEngine::getDefaultProfile()
{
    if (!s_defaultProfileState) s_defaultProfileState = new (std::nothrow) ProfileState();
    return s_defaultProfileState ? &s_defaultProfileState->profile : nullptr;
}

void AudioEngine::queueTask(const std::function<void()>& task)
{
    lazyInit();
    if (s_impl && s_taskPool) s_taskPool->enqueue(task);
}

void AudioEngine::removeInstance(int audioID)
{
    auto it = s_instanceInfos.find(audioID);
    if (it == s_instanceInfos.end()) return;
    if (it->second.profileState) it->second.profileState->instanceIds.remove(audioID);
    auto pathEntry = s_pathInstances.find(*it->second.filePath);
    if (pathEntry != s_pathInstances.end()) pathEntry->second.remove(audioID);
    s_instanceInfos.erase(it);
}

void AudioEngine::markPlaying(int audioID)
{
    auto it = s_instanceInfos.find(audioID);
    if (it != s_instanceInfos.end()) it->second.state = AudioState::PLAYING;
}

} // namespace experimental
} // namespace vexel
