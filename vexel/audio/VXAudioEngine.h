#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <list>
#include <mutex>
#include <queue>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

namespace vexel {
namespace experimental {

class AudioEngineImpl;

// Limits applied to the sounds started under one name. Scripts read and write the three fields.
struct AudioProfile {
    std::string name;
    // Most instances alive at once under this profile; 0 means no limit.
    uint32_t maxInstances = 0;
    // Least seconds between two starts; 0.0001 or less switches the check off.
    double minDelay = 0.0;
};

// The decoding pool: a fixed set of workers taking tasks in order.
class AudioEngineThreadPool {
public:
    AudioEngineThreadPool(bool detach, int threadCount);
    ~AudioEngineThreadPool();
    void enqueue(std::function<void()> task);

private:
    void work();

    std::vector<std::thread> _workers;
    std::queue<std::function<void()>> _tasks;
    std::mutex _mutex;
    std::condition_variable _condition;
    bool _stop = false;
    bool _detach = false;
};

// The static front end of the OpenAL audio engine: hands out instance ids, keeps the bookkeeping of
// instances, paths and profiles, enforces the limits and forwards to one AudioEngineImpl. Main thread.
class AudioEngine {
public:
    enum class AudioState : int32_t {
        INVALID = -1,
        LOADING = 0,
        PLAYING = 1,
        PAUSED = 2,
    };

    static const int INVALID_INSTANCE_ID;
    static const float NO_DURATION;

    static bool lazyInit();
    static void end();
    // Starts opening the default sound device (the silent one when none opens) and its OpenAL
    // context on a thread of its own, for the engine's first use to take: opening one can take tens
    // of milliseconds (the system's sound servers are tried in turn) and a context writes megabytes
    // of mixing state, which an application's start then spends beside its other work. Once, at start-up,
    // from any thread; nothing while an engine holds the device.
    static void openDeviceAhead();

    static int play2d(const std::string& filePath, bool loop = false, float volume = 1.0f,
                      const AudioProfile* profile = nullptr);
    static void preload(const std::string& filePath) { preload(filePath, nullptr); }
    static void preload(const std::string& filePath, std::function<void(bool isSuccess)> callback);

    static void setLoop(int audioID, bool loop);
    static bool isLoop(int audioID);
    static void setVolume(int audioID, float volume);
    static float getVolume(int audioID);
    static void pause(int audioID);
    static void pauseAll();
    static void resume(int audioID);
    static void resumeAll();
    static void stop(int audioID);
    static void stopAll();
    static void uncache(const std::string& filePath);
    static void uncacheAll();

    static float getDuration(int audioID);
    static bool setCurrentTime(int audioID, float seconds);
    static float getCurrentTime(int audioID);
    static AudioState getState(int audioID);
    static void setFinishCallback(int audioID, const std::function<void(int, const std::string&)>& callback);

    static int getMaxAudioInstance() { return s_maxInstances; }
    static bool setMaxAudioInstance(int maxInstances);

    static AudioProfile* getProfile(int audioID);
    static AudioProfile* getProfile(const std::string& profileName);
    static AudioProfile* getDefaultProfile();

protected:
    friend class AudioEngineImpl;

    struct ProfileState {
        AudioProfile profile; // first, so that a pointer to the record is one to its profile
        std::list<int> instanceIds;
        double lastPlayTime = 0.0;
    };

    struct AudioInstanceInfo {
        const std::string* filePath = nullptr; // the key of the path's entry in s_pathInstances
        ProfileState* profileState = nullptr;
        float volume = 1.0f;
        bool loop = false;
        float duration = -1.0f;
        AudioState state = AudioState::LOADING;
    };

    static void queueTask(const std::function<void()>& task);
    static void removeInstance(int audioID);
    // Called by the back end when its start was posted to the main thread.
    static void markPlaying(int audioID);

    static std::unordered_map<std::string, std::list<int>> s_pathInstances;
    static std::unordered_map<std::string, ProfileState> s_profileStates;
    static std::unordered_map<int, AudioInstanceInfo> s_instanceInfos;
    static int s_maxInstances;
    static ProfileState* s_defaultProfileState;
    static AudioEngineImpl* s_impl;
    static AudioEngineThreadPool* s_taskPool;
    static bool s_initFailed;
};

} // namespace experimental
} // namespace vexel
