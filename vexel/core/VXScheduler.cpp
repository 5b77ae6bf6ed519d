#include "vexel/core/VXScheduler.h"

#include <new>
#include <utility>

namespace vexel {

namespace scheduler_detail {
constexpr size_t kTimerCapacity = 10;
constexpr size_t kScriptEntryCapacity = 20;
constexpr size_t kFunctionQueueCapacity = 30;
} // namespace scheduler_detail

const int Scheduler::PRIORITY_SYSTEM = INT_MIN;

// Timer

void Timer::setupTimerWithInterval(float seconds, unsigned int repeat, float delay)
{
    _elapsed = -1.0f;
    _interval = seconds;
    _delay = delay;
    _useDelay = delay > 0.0f;
    _repeat = repeat;
    _runForever = repeat == kRepeatForever;
    _timesExecuted = 0;
}

void Timer::update(float dt)
{
    // The first update after scheduling only starts the clock.
    if (_elapsed == -1.0f) {
        _elapsed = 0.0f;
        _timesExecuted = 0;
        return;
    }
    _elapsed += dt;

    if (_useDelay) {
        if (_elapsed < _delay) return;
        trigger(_delay);
        _elapsed -= _delay;
        ++_timesExecuted;
        _useDelay = false;
        if (_aborted) return;
        if (!_runForever && _timesExecuted > _repeat) {
            cancel();
            return;
        }
    }

    // Catch-up: a long frame fires several times, each firing getting the interval, not the frame.
    const float step = _interval > 0.0f ? _interval : _elapsed;
    while (_elapsed >= step) {
        trigger(step);
        _elapsed -= step;
        ++_timesExecuted;
        if (_aborted) break;
        if (!_runForever && _timesExecuted > _repeat) {
            cancel();
            break;
        }
        if (_elapsed <= 0.0f) break;
    }
}

bool TimerTargetSelector::initWithSelector(Scheduler* scheduler, ScheduleSelector selector, Ref* target,
                                           float seconds, unsigned int repeat, float delay)
{
    _scheduler = scheduler;
    _target = target;
    _selector = selector;
    setupTimerWithInterval(seconds, repeat, delay);
    return true;
}

void TimerTargetSelector::trigger(float dt)
{
    if (_target && _selector) (_target->*_selector)(dt);
}

void TimerTargetSelector::cancel()
{
    _scheduler->unschedule(_selector, _target);
}

bool TimerTargetCallback::initWithCallback(Scheduler* scheduler, const SchedulerCallback& callback, void* target,
                                           const std::string& key, float seconds, unsigned int repeat,
                                           float delay)
{
    _scheduler = scheduler;
    _target = target;
    _callback = callback;
    _key = key;
    setupTimerWithInterval(seconds, repeat, delay);
    return true;
}

void TimerTargetCallback::trigger(float dt)
{
    if (_callback) _callback(dt);
}

void TimerTargetCallback::cancel()
{
    _scheduler->unschedule(_key, _target);
}

SchedulerScriptHandlerEntry::SchedulerScriptHandlerEntry(int entryId, Timer* timer)
    : _entryId(entryId), _timer(timer)
{
    VX_SAFE_RETAIN(_timer);
}

SchedulerScriptHandlerEntry::~SchedulerScriptHandlerEntry()
{
    VX_SAFE_RELEASE(_timer);
}

// Scheduler

Scheduler::Scheduler()
{
    _scriptHandlerEntries.reserve(scheduler_detail::kScriptEntryCapacity);
    _functionsToPerform.reserve(scheduler_detail::kFunctionQueueCapacity);
    _spareFunctions.reserve(scheduler_detail::kFunctionQueueCapacity);
}

Scheduler::~Scheduler()
{
    unscheduleAllWithMinPriority(PRIORITY_SYSTEM);
}

Scheduler::TimerRecord* Scheduler::findTimerRecord(void* target) const
{
    auto it = _hashForTimers.find(target);
    return it == _hashForTimers.end() ? nullptr : it->second;
}

Scheduler::TimerRecord* Scheduler::timerRecordForSchedule(void* target, bool paused)
{
    if (TimerRecord* record = findTimerRecord(target)) return record;
    auto* record = new (std::nothrow) TimerRecord();
    if (!record) return nullptr;
    record->target = target;
    record->paused = paused;
    record->timers.reserve(scheduler_detail::kTimerCapacity);
    record->prev = _lastTimerRecord;
    if (_lastTimerRecord) {
        _lastTimerRecord->next = record;
    } else {
        _firstTimerRecord = record;
    }
    _lastTimerRecord = record;
    _hashForTimers[target] = record;
    return record;
}

void Scheduler::addTimer(TimerRecord* record, Timer* timer)
{
    // The array takes over the creation reference.
    record->timers.push_back(timer);
}

void Scheduler::removeTimerAt(TimerRecord* record, size_t index)
{
    Timer* timer = record->timers[index];
    timer->setAborted();
    if (timer == record->currentTimer && !record->currentTimerSalvaged) {
        timer->retain();
        record->currentTimerSalvaged = true;
    }
    record->timers.erase(record->timers.begin() + static_cast<std::ptrdiff_t>(index));
    timer->release();
    // Keeps the running timer loop from skipping the timer that moved into the freed slot.
    if (record->timerIndex >= static_cast<int>(index)) --record->timerIndex;

    if (!record->timers.empty()) return;
    if (record == _currentTarget) {
        _currentTargetSalvaged = true;
    } else {
        freeTimerRecord(record);
    }
}

void Scheduler::freeTimerRecord(TimerRecord* record)
{
    if (record->prev) {
        record->prev->next = record->next;
    } else {
        _firstTimerRecord = record->next;
    }
    if (record->next) {
        record->next->prev = record->prev;
    } else {
        _lastTimerRecord = record->prev;
    }
    _hashForTimers.erase(record->target);
    for (Timer* timer : record->timers) timer->release();
    delete record;
}

void Scheduler::schedule(const SchedulerCallback& callback, void* target, float interval, unsigned int repeat,
                         float delay, bool paused, const std::string& key)
{
    if (!target || key.empty()) return;
    TimerRecord* record = timerRecordForSchedule(target, paused);
    if (!record) return;
    for (Timer* timer : record->timers) {
        auto* keyed = dynamic_cast<TimerTargetCallback*>(timer);
        if (keyed && keyed->getKey() == key) {
            keyed->setInterval(interval);
            return;
        }
    }
    auto* timer = new (std::nothrow) TimerTargetCallback();
    if (!timer) return;
    timer->initWithCallback(this, callback, target, key, interval, repeat, delay);
    addTimer(record, timer);
}

void Scheduler::schedule(const SchedulerCallback& callback, void* target, float interval, bool paused,
                         const std::string& key)
{
    schedule(callback, target, interval, kRepeatForever, 0.0f, paused, key);
}

void Scheduler::schedule(ScheduleSelector selector, Ref* target, float interval, unsigned int repeat, float delay,
                         bool paused)
{
    if (!target || !selector) return;
    TimerRecord* record = timerRecordForSchedule(target, paused);
    if (!record) return;
    for (Timer* timer : record->timers) {
        auto* bySelector = dynamic_cast<TimerTargetSelector*>(timer);
        if (bySelector && bySelector->getSelector() == selector) {
            bySelector->setInterval(interval);
            return;
        }
    }
    auto* timer = new (std::nothrow) TimerTargetSelector();
    if (!timer) return;
    timer->initWithSelector(this, selector, target, interval, repeat, delay);
    addTimer(record, timer);
}

void Scheduler::schedule(ScheduleSelector selector, Ref* target, float interval, bool paused)
{
    schedule(selector, target, interval, kRepeatForever, 0.0f, paused);
}

void Scheduler::unschedule(const std::string& key, void* target)
{
    if (!target || key.empty()) return;
    TimerRecord* record = findTimerRecord(target);
    if (!record) return;
    for (size_t i = 0; i < record->timers.size(); ++i) {
        auto* keyed = dynamic_cast<TimerTargetCallback*>(record->timers[i]);
        if (keyed && keyed->getKey() == key) {
            removeTimerAt(record, i);
            return;
        }
    }
}

void Scheduler::unschedule(ScheduleSelector selector, Ref* target)
{
    if (!target || !selector) return;
    TimerRecord* record = findTimerRecord(target);
    if (!record) return;
    for (size_t i = 0; i < record->timers.size(); ++i) {
        auto* bySelector = dynamic_cast<TimerTargetSelector*>(record->timers[i]);
        if (bySelector && bySelector->getSelector() == selector) {
            removeTimerAt(record, i);
            return;
        }
    }
}

bool Scheduler::isScheduled(const std::string& key, void* target) const
{
    if (!target || key.empty()) return false;
    TimerRecord* record = findTimerRecord(target);
    if (!record) return false;
    for (Timer* timer : record->timers) {
        auto* keyed = dynamic_cast<TimerTargetCallback*>(timer);
        if (keyed && keyed->getKey() == key) return true;
    }
    return false;
}

void Scheduler::insertUpdateEntry(UpdateList& list, const SchedulerCallback& callback, void* target, int priority,
                                  bool paused)
{
    auto* entry = new (std::nothrow) UpdateEntry();
    if (!entry) return;
    entry->callback = callback;
    entry->target = target;
    entry->priority = priority;
    entry->paused = paused;
    entry->list = &list;

    // Priority 0 always appends; other bands keep ascending order, after entries of equal priority.
    UpdateEntry* before = nullptr;
    if (priority != 0) {
        for (UpdateEntry* e = list.head; e; e = e->next) {
            if (e->priority > priority) {
                before = e;
                break;
            }
        }
    }
    if (before) {
        entry->next = before;
        entry->prev = before->prev;
        if (before->prev) {
            before->prev->next = entry;
        } else {
            list.head = entry;
        }
        before->prev = entry;
    } else {
        entry->prev = list.tail;
        if (list.tail) {
            list.tail->next = entry;
        } else {
            list.head = entry;
        }
        list.tail = entry;
    }
    _hashForUpdates[target] = entry;
}

void Scheduler::destroyUpdateEntry(UpdateEntry* entry)
{
    UpdateList& list = *entry->list;
    if (entry->prev) {
        entry->prev->next = entry->next;
    } else {
        list.head = entry->next;
    }
    if (entry->next) {
        entry->next->prev = entry->prev;
    } else {
        list.tail = entry->prev;
    }
    _hashForUpdates.erase(entry->target);
    delete entry;
}

void Scheduler::schedulePerFrame(const SchedulerCallback& callback, void* target, int priority, bool paused)
{
    if (!target) return;
    auto it = _hashForUpdates.find(target);
    if (it != _hashForUpdates.end()) {
        UpdateEntry* entry = it->second;
        // During an update the priority cannot change: the entry is only revived.
        if (entry->priority == priority || _updateHashLocked) {
            entry->markedForDeletion = false;
            entry->paused = paused;
            return;
        }
        unscheduleUpdate(target);
    }
    if (priority < 0) {
        insertUpdateEntry(_updatesNegList, callback, target, priority, paused);
    } else if (priority == 0) {
        insertUpdateEntry(_updates0List, callback, target, priority, paused);
    } else {
        insertUpdateEntry(_updatesPosList, callback, target, priority, paused);
    }
}

void Scheduler::unscheduleUpdate(void* target)
{
    if (!target) return;
    auto it = _hashForUpdates.find(target);
    if (it == _hashForUpdates.end()) return;
    if (_updateHashLocked) {
        it->second->markedForDeletion = true;
    } else {
        destroyUpdateEntry(it->second);
    }
}

void Scheduler::unscheduleAllForTarget(void* target)
{
    if (!target) return;
    if (TimerRecord* record = findTimerRecord(target)) {
        Timer* current = record->currentTimer;
        if (current && !record->currentTimerSalvaged) {
            for (Timer* timer : record->timers) {
                if (timer == current) {
                    current->retain();
                    record->currentTimerSalvaged = true;
                    break;
                }
            }
        }
        std::vector<Timer*> removed;
        removed.swap(record->timers);
        for (Timer* timer : removed) {
            timer->setAborted();
            timer->release();
        }
        if (record == _currentTarget) {
            _currentTargetSalvaged = true;
        } else {
            freeTimerRecord(record);
        }
    }
    unscheduleUpdate(target);
}

void Scheduler::unscheduleAll()
{
    unscheduleAllWithMinPriority(PRIORITY_SYSTEM);
}

void Scheduler::unscheduleUpdatesFrom(UpdateList& list, int minPriority)
{
    for (UpdateEntry* entry = list.head; entry;) {
        UpdateEntry* next = entry->next;
        if (entry->priority >= minPriority) unscheduleUpdate(entry->target);
        entry = next;
    }
}

void Scheduler::unscheduleAllWithMinPriority(int minPriority)
{
    for (TimerRecord* record = _firstTimerRecord; record;) {
        TimerRecord* next = record->next;
        unscheduleAllForTarget(record->target);
        record = next;
    }
    if (minPriority < 0) unscheduleUpdatesFrom(_updatesNegList, minPriority);
    if (minPriority <= 0) unscheduleUpdatesFrom(_updates0List, INT_MIN);
    unscheduleUpdatesFrom(_updatesPosList, minPriority);

    _scriptHandlerEntries.clear();
}

void Scheduler::unscheduleScriptEntry(int entryId)
{
    for (auto it = _scriptHandlerEntries.rbegin(); it != _scriptHandlerEntries.rend(); ++it) {
        if ((*it)->getEntryId() == entryId) {
            (*it)->markForDeletion();
            return;
        }
    }
}

void Scheduler::pauseTarget(void* target)
{
    if (TimerRecord* record = findTimerRecord(target)) record->paused = true;
    auto it = _hashForUpdates.find(target);
    if (it != _hashForUpdates.end()) it->second->paused = true;
}

void Scheduler::resumeTarget(void* target)
{
    if (TimerRecord* record = findTimerRecord(target)) record->paused = false;
    auto it = _hashForUpdates.find(target);
    if (it != _hashForUpdates.end()) it->second->paused = false;
}

bool Scheduler::isTargetPaused(void* target) const
{
    if (TimerRecord* record = findTimerRecord(target)) return record->paused;
    auto it = _hashForUpdates.find(target);
    if (it != _hashForUpdates.end()) return it->second->paused;
    return false;
}

void Scheduler::performFunctionInVexelThread(const std::function<void()>& function)
{
    std::lock_guard<std::mutex> lock(_performMutex);
    _functionsToPerform.push_back(function);
    _queuedFunctionCount.fetch_add(1, std::memory_order_release);
}

void Scheduler::runPerFrameList(UpdateList& list, float dt)
{
    for (UpdateEntry* entry = list.head; entry;) {
        UpdateEntry* next = entry->next;
        if (!entry->paused && !entry->markedForDeletion) entry->callback(dt);
        entry = next;
    }
}

void Scheduler::runTimers(float dt)
{
    for (TimerRecord* record = _firstTimerRecord; record;) {
        _currentTarget = record;
        _currentTargetSalvaged = false;
        if (!record->paused) {
            for (record->timerIndex = 0; record->timerIndex < static_cast<int>(record->timers.size());
                 ++record->timerIndex) {
                record->currentTimer = record->timers[static_cast<size_t>(record->timerIndex)];
                record->currentTimerSalvaged = false;
                record->currentTimer->update(dt);
                if (record->currentTimerSalvaged) record->currentTimer->release();
                record->currentTimer = nullptr;
            }
        }
        // Read only now: the timers just run may have removed records after this one.
        TimerRecord* next = record->next;
        if (_currentTargetSalvaged && record->timers.empty()) freeTimerRecord(record);
        record = next;
    }
    _currentTarget = nullptr;
}

void Scheduler::removeMarkedUpdates(UpdateList& list)
{
    for (UpdateEntry* entry = list.head; entry;) {
        UpdateEntry* next = entry->next;
        if (entry->markedForDeletion) destroyUpdateEntry(entry);
        entry = next;
    }
}

void Scheduler::runScriptEntries(float dt)
{
    for (ssize_t i = _scriptHandlerEntries.size() - 1; i >= 0; --i) {
        SchedulerScriptHandlerEntry* entry = _scriptHandlerEntries.at(i);
        if (entry->isMarkedForDeletion()) {
            _scriptHandlerEntries.erase(i);
        } else if (!entry->isPaused()) {
            entry->getTimer()->update(dt);
        }
    }
}

void Scheduler::runQueuedFunctions()
{
    if (_queuedFunctionCount.load(std::memory_order_acquire) == 0) return;
    // The spare vector keeps its capacity from the last drain, so the lock is held only for a swap
    // and producers rarely reallocate. Taken as a local, it stays valid if a function updates again.
    std::vector<std::function<void()>> queued;
    queued.swap(_spareFunctions);
    {
        std::lock_guard<std::mutex> lock(_performMutex);
        queued.swap(_functionsToPerform);
        _queuedFunctionCount.store(0, std::memory_order_relaxed);
    }
    for (const auto& function : queued) function();
    queued.clear();
    if (queued.capacity() > _spareFunctions.capacity()) _spareFunctions.swap(queued);
}

void Scheduler::update(float dt)
{
    _updateHashLocked = true;
    if (_timeScale != 1.0f) dt *= _timeScale;

    runPerFrameList(_updatesNegList, dt);
    runPerFrameList(_updates0List, dt);
    runPerFrameList(_updatesPosList, dt);

    runTimers(dt);

    removeMarkedUpdates(_updatesNegList);
    removeMarkedUpdates(_updates0List);
    removeMarkedUpdates(_updatesPosList);

    _updateHashLocked = false;
    _currentTarget = nullptr;

    runScriptEntries(dt);
    runQueuedFunctions();
}

} // namespace vexel
