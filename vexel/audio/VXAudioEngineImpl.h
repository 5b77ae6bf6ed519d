#pragma once

#include <AL/al.h>
#include <AL/alc.h>

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "vexel/core/VXRef.h"
#include "vexel/core/VXRefLink.h"

namespace vexel {

class Scheduler;

namespace experimental {

class AudioCache;
class AudioPlayer;

// The OpenAL back end of AudioEngine: one device and context, a fixed pool of sources, one cache per
// path and one player per instance, and a 20 Hz main-thread step that reaps finished players. On a
// silent output (no sound device) the step runs with every frame and mixes the frame's time first.
class AudioEngineImpl : public Ref {
public:
    static constexpr int kMaxSources = 24;

    AudioEngineImpl();
    ~AudioEngineImpl() override;

    bool init();
    std::shared_ptr<AudioCache> preload(const std::string& filePath, std::function<void(bool)> callback);
    int play2d(const std::string& filePath, bool loop, float volume);
    void setVolume(int audioID, float volume);
    void setLoop(int audioID, bool loop);
    bool pause(int audioID);
    bool resume(int audioID);
    void stop(int audioID);
    void stopAll();
    float getDuration(int audioID);
    float getCurrentTime(int audioID);
    bool setCurrentTime(int audioID, float seconds);
    void setFinishCallback(int audioID, const std::function<void(int, const std::string&)>& callback);
    void uncache(const std::string& filePath);
    void uncacheAll();
    void update(float dt);

    // This engine's OpenAL context. Each OpenAL call of the engine, on every thread, is made in a
    // context scope of its own: what plays (sources) in currentContext(), which is context(), or
    // none while an interruption of the audio session holds it detached; what holds sound data
    // (buffers), and the teardown, in context(), so that decoding goes on through an interruption
    // and nothing the engine made is left behind.
    static ALCcontext* context();
    static ALCcontext* currentContext();
    // See AudioEngine::openDeviceAhead; closeDeviceAhead closes one that no engine took.
    static void openDeviceAhead();
    static void closeDeviceAhead();

private:
    void _play2d(const std::shared_ptr<AudioCache>& cache, int audioID);
    AudioPlayer* findPlayer(int audioID);
    void releaseSource(ALuint source);
    void renderSilently(float dt);
    // The scheduler to schedule with: when the director the update was scheduled with has been
    // purged (and its scheduler, and the update, with it), the director there is now, where the
    // update is scheduled again; null without a director.
    Scheduler* currentScheduler();

    ALuint _sources[kMaxSources] = {};
    std::unordered_map<ALuint, bool> _sourceInUse;
    std::unordered_map<std::string, std::shared_ptr<AudioCache>> _caches;
    std::unordered_map<int, AudioPlayer*> _players;
    std::mutex _playersMutex;
    // Instances whose players started since the last update (on whichever thread decoded their
    // sound), told to the front end by the update; guarded by the players' mutex.
    std::vector<int> _startedPlayers;
    bool _needsScheduling = true;
    int _nextAudioId = 0;
    // The scheduler of the director the update was scheduled with, null once that director has
    // gone (see currentScheduler).
    Scheduler* _scheduler = nullptr;
    RefPointerLink<Scheduler> _schedulerLink{&_scheduler};
    bool _hasSources = false;
    bool _silentUpdate = false;
    // A silent output's sounds played since its last mix, and the part of a frame it is behind.
    std::vector<std::weak_ptr<AudioCache>> _pendingStarts;
    double _silentCarry = 0.0;
};

} // namespace experimental
} // namespace vexel
