#pragma once

#include <atomic>
#include <climits>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "vexel/core/VXRef.h"
#include "vexel/core/VXVector.h"

namespace vexel {

class Scheduler;

// A timer callback: receives the delta time in seconds, already scaled by the scheduler.
using SchedulerCallback = std::function<void(float)>;
// A selector timer: a member function of the target taking the delta time.
using ScheduleSelector = void (Ref::*)(float);

#define VX_SCHEDULE_SELECTOR(selector) static_cast<vexel::ScheduleSelector>(&selector)

// The repeat count that means "forever": one less than the largest unsigned 32-bit value.
constexpr unsigned int kRepeatForever = 4294967294u;

// One scheduled timer. It starts its clock at the first update after scheduling, then fires after
// the delay (if any) and every interval, catching up several firings in one long frame.
class Timer : public Ref {
public:
    void setupTimerWithInterval(float seconds, unsigned int repeat, float delay);

    virtual void trigger(float dt) = 0;
    virtual void cancel() = 0;

    void update(float dt);

    float getInterval() const { return _interval; }
    void setInterval(float interval) { _interval = interval; }
    bool isAborted() const { return _aborted; }
    // Set by the scheduler when the timer is unscheduled: an aborted timer fires no more, even in
    // the middle of a catch-up loop.
    void setAborted() { _aborted = true; }

protected:
    Timer() = default;

    Scheduler* _scheduler = nullptr;
    float _elapsed = -1.0f;
    bool _runForever = false;
    bool _useDelay = false;
    unsigned int _timesExecuted = 0;
    unsigned int _repeat = 0;
    float _delay = 0.0f;
    float _interval = 0.0f;
    bool _aborted = false;
};

class TimerTargetSelector : public Timer {
public:
    bool initWithSelector(Scheduler* scheduler, ScheduleSelector selector, Ref* target, float seconds,
                          unsigned int repeat, float delay);

    ScheduleSelector getSelector() const { return _selector; }

    void trigger(float dt) override;
    void cancel() override;

private:
    Ref* _target = nullptr;
    ScheduleSelector _selector = nullptr;
};

class TimerTargetCallback : public Timer {
public:
    bool initWithCallback(Scheduler* scheduler, const SchedulerCallback& callback, void* target,
                          const std::string& key, float seconds, unsigned int repeat, float delay);

    const SchedulerCallback& getCallback() const { return _callback; }
    const std::string& getKey() const { return _key; }

    void trigger(float dt) override;
    void cancel() override;

private:
    void* _target = nullptr;
    SchedulerCallback _callback;
    std::string _key;
};

// A script schedule entry. Nothing in this engine creates them; the scheduler still honours the
// list (last to first) and its removal by id.
class SchedulerScriptHandlerEntry : public Ref {
public:
    SchedulerScriptHandlerEntry(int entryId, Timer* timer);
    ~SchedulerScriptHandlerEntry() override;

    int getEntryId() const { return _entryId; }
    Timer* getTimer() const { return _timer; }
    bool isPaused() const { return _paused; }
    void setPaused(bool paused) { _paused = paused; }
    bool isMarkedForDeletion() const { return _markedForDeletion; }
    void markForDeletion() { _markedForDeletion = true; }

private:
    int _entryId;
    bool _paused = false;
    bool _markedForDeletion = false;
    Timer* _timer;
};

// Drives every time-based task of the engine thread: per-frame updates in three priority bands and
// timers keyed by target. performFunctionInVexelThread is the one call other threads may make.
class Scheduler : public Ref {
public:
    // The action manager runs at this priority, before every other per-frame update.
    static const int PRIORITY_SYSTEM;

    Scheduler();
    ~Scheduler() override;

    float getTimeScale() const { return _timeScale; }
    void setTimeScale(float timeScale) { _timeScale = timeScale; }

    void update(float dt);

    // Keyed timers. A second schedule of the same key for a target only changes the interval.
    void schedule(const SchedulerCallback& callback, void* target, float interval, unsigned int repeat,
                  float delay, bool paused, const std::string& key);
    void schedule(const SchedulerCallback& callback, void* target, float interval, bool paused,
                  const std::string& key);
    // Selector timers, matched by selector.
    void schedule(ScheduleSelector selector, Ref* target, float interval, unsigned int repeat, float delay,
                  bool paused);
    void schedule(ScheduleSelector selector, Ref* target, float interval, bool paused);

    // Calls target->update(dt) every frame.
    template <class T>
    void scheduleUpdate(T* target, int priority, bool paused)
    {
        schedulePerFrame([target](float dt) { target->update(dt); }, target, priority, paused);
    }
    void schedulePerFrame(const SchedulerCallback& callback, void* target, int priority, bool paused);

    void unschedule(const std::string& key, void* target);
    void unschedule(ScheduleSelector selector, Ref* target);
    void unscheduleUpdate(void* target);
    void unscheduleAllForTarget(void* target);
    void unscheduleAll();
    void unscheduleAllWithMinPriority(int minPriority);
    void unscheduleScriptEntry(int entryId);

    bool isScheduled(const std::string& key, void* target) const;

    void pauseTarget(void* target);
    void resumeTarget(void* target);
    bool isTargetPaused(void* target) const;

    // Any thread: the function runs on the engine thread at the end of the next update.
    void performFunctionInVexelThread(const std::function<void()>& function);

private:
    struct UpdateEntry;
    struct UpdateList {
        UpdateEntry* head = nullptr;
        UpdateEntry* tail = nullptr;
    };
    struct UpdateEntry {
        UpdateEntry* prev = nullptr;
        UpdateEntry* next = nullptr;
        SchedulerCallback callback;
        void* target = nullptr;
        int priority = 0;
        bool paused = false;
        bool markedForDeletion = false;
        UpdateList* list = nullptr;
    };
    struct TimerRecord {
        std::vector<Timer*> timers; // retained
        void* target = nullptr;
        int timerIndex = 0;
        Timer* currentTimer = nullptr;
        bool currentTimerSalvaged = false;
        bool paused = false;
        // Creation order, which is also the order of the timer walk.
        TimerRecord* prev = nullptr;
        TimerRecord* next = nullptr;
    };

    TimerRecord* findTimerRecord(void* target) const;
    TimerRecord* timerRecordForSchedule(void* target, bool paused);
    void addTimer(TimerRecord* record, Timer* timer);
    void removeTimerAt(TimerRecord* record, size_t index);
    void freeTimerRecord(TimerRecord* record);
    void insertUpdateEntry(UpdateList& list, const SchedulerCallback& callback, void* target, int priority,
                           bool paused);
    void destroyUpdateEntry(UpdateEntry* entry);
    void unscheduleUpdatesFrom(UpdateList& list, int minPriority);
    void removeMarkedUpdates(UpdateList& list);
    void runPerFrameList(UpdateList& list, float dt);
    void runTimers(float dt);
    void runScriptEntries(float dt);
    void runQueuedFunctions();

    float _timeScale = 1.0f;

    UpdateList _updatesNegList;
    UpdateList _updates0List;
    UpdateList _updatesPosList;
    std::unordered_map<void*, UpdateEntry*> _hashForUpdates;

    std::unordered_map<void*, TimerRecord*> _hashForTimers;
    TimerRecord* _firstTimerRecord = nullptr;
    TimerRecord* _lastTimerRecord = nullptr;
    TimerRecord* _currentTarget = nullptr;
    bool _currentTargetSalvaged = false;
    bool _updateHashLocked = false;

    Vector<SchedulerScriptHandlerEntry*> _scriptHandlerEntries;

    std::vector<std::function<void()>> _functionsToPerform;
    std::vector<std::function<void()>> _spareFunctions; // engine thread only
    std::mutex _performMutex;
    // Lets update skip the lock in the common empty case; the queue is only touched under the mutex.
    std::atomic<size_t> _queuedFunctionCount{0};
};

} // namespace vexel
