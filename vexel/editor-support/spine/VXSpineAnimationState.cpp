#include "vexel/editor-support/spine/VXSpineAnimationState.h"

#include <climits>
#include <cmath>

#include "vexel/editor-support/spine/VXSpineAnimation.h"
#include "vexel/editor-support/spine/VXSpineAnimationStateData.h"
#include "vexel/editor-support/spine/VXSpineExtension.h"

// An event raised while a listener runs (a start listener that sets its track again, say) is
// queued, not nested inside the listener: those raised by one delivery follow it once it returns,
// and those raised while they are delivered wait for the next update. A listener that restarts its
// animation on every start costs one restart an update, not the stack.
struct spQueuedEvent {
    int trackIndex;
    const spTrackEntry* entry; // compared only: it may be gone by delivery
    spAnimationStateListener entryListener;
    spEventType type;
    spEvent* event;
    int loopCount;
    bool stopWhenReplaced;
};

// Listeners may set, add or clear tracks while the state is walking them. Entries taken off a
// track meanwhile are not released until the outermost listener call has returned, so no loop up
// the stack is left holding a released entry; each loop checks whether its track still holds the
// entry it works on.

namespace {
const int initialEventsCapacity = 64;

spTrackEntry* defaultCreateTrackEntry(spAnimationState* state)
{
    return spTrackEntry_create(state);
}

void releaseDisposedEntries(spAnimationState* self)
{
    if (self->listenerDepth > 0) return;
    while (spTrackEntry* entry = self->disposedEntries) {
        self->disposedEntries = entry->disposedNext;
        self->disposeTrackEntry(entry);
    }
}

void disposeEntry(spAnimationState* self, spTrackEntry* entry)
{
    if (!entry) return;
    if (self->listenerDepth > 0) {
        entry->disposedNext = self->disposedEntries;
        self->disposedEntries = entry;
        return;
    }
    self->disposeTrackEntry(entry);
}

void disposeEntryAndQueue(spAnimationState* self, spTrackEntry* entry)
{
    while (entry) {
        spTrackEntry* next = entry->next;
        disposeEntry(self, entry);
        entry = next;
    }
}

bool trackHolds(const spAnimationState* self, int trackIndex, const spTrackEntry* entry)
{
    return trackIndex < self->trackCount && self->tracks[trackIndex] == entry;
}

// The entry's listener, then the state's. With stopWhenReplaced the state's listener is skipped
// once the track no longer holds the entry.
void deliver(spAnimationState* self, int trackIndex, const spTrackEntry* entry, spAnimationStateListener entryListener,
    spEventType type, spEvent* event, int loopCount, bool stopWhenReplaced)
{
    ++self->listenerDepth;
    if (entryListener) entryListener(self, trackIndex, type, event, loopCount);
    if ((!stopWhenReplaced || trackHolds(self, trackIndex, entry)) && self->listener)
        self->listener(self, trackIndex, type, event, loopCount);
    --self->listenerDepth;
}

void queueEvent(spAnimationState* self, const spQueuedEvent& queued)
{
    if (self->queuedEventCount == self->queuedEventCapacity) {
        int capacity = self->queuedEventCapacity > 0 ? self->queuedEventCapacity * 2 : 8;
        spQueuedEvent* events = SP_NEW_ARRAY(spQueuedEvent, capacity);
        if (!events) return;
        for (int i = 0; i < self->queuedEventCount; ++i) events[i] = self->queuedEvents[i];
        spFree(self->queuedEvents);
        self->queuedEvents = events;
        self->queuedEventCapacity = capacity;
    }
    self->queuedEvents[self->queuedEventCount++] = queued;
}

void deliverQueuedEvents(spAnimationState* self);

// Delivers now (with what that delivery raised), or queues while a listener runs. Returns whether
// the track still holds the entry.
bool notify(spAnimationState* self, int trackIndex, spTrackEntry* entry, spEventType type, spEvent* event, int loopCount,
    bool stopWhenReplaced)
{
    if (self->listenerDepth > 0) {
        queueEvent(self, {trackIndex, entry, entry->listener, type, event, loopCount, stopWhenReplaced});
    } else {
        deliver(self, trackIndex, entry, entry->listener, type, event, loopCount, stopWhenReplaced);
        deliverQueuedEvents(self);
    }
    return trackHolds(self, trackIndex, entry);
}

// The events queued until now, in the order raised; those their listeners raise wait again.
void deliverQueuedEvents(spAnimationState* self)
{
    if (self->queuedEventCount == 0 || self->listenerDepth > 0) return;
    spQueuedEvent* events = self->queuedEvents;
    int count = self->queuedEventCount;
    self->queuedEvents = nullptr;
    self->queuedEventCount = self->queuedEventCapacity = 0;
    ++self->listenerDepth; // entries given up meanwhile outlive the loop
    for (int i = 0; i < count; ++i) {
        const spQueuedEvent& queued = events[i];
        deliver(self, queued.trackIndex, queued.entry, queued.entryListener, queued.type, queued.event, queued.loopCount,
            queued.stopWhenReplaced);
    }
    --self->listenerDepth;
    spFree(events);
}

// The track's place, growing the array to trackIndex + 1 places; null when it cannot grow.
spTrackEntry** expandToIndex(spAnimationState* self, int trackIndex)
{
    if (trackIndex < 0 || trackIndex >= SP_ANIMATION_STATE_MAX_TRACKS) return nullptr;
    if (trackIndex >= self->tracksCapacity) {
        spTrackEntry** tracks = SP_NEW_ARRAY(spTrackEntry*, trackIndex + 1);
        if (!tracks) return nullptr;
        for (int i = 0; i < self->trackCount; ++i) tracks[i] = self->tracks[i];
        spFree(self->tracks);
        self->tracks = tracks;
        self->tracksCapacity = trackIndex + 1;
    }
    if (trackIndex >= self->trackCount) self->trackCount = trackIndex + 1;
    return self->tracks + trackIndex;
}

spTrackEntry* newEntry(spAnimationState* self, spAnimation* animation, int loop)
{
    spTrackEntry* entry = self->createTrackEntry(self);
    if (!entry) return nullptr;
    entry->animation = animation;
    entry->loop = loop;
    entry->endTime = animation->duration;
    return entry;
}

void setCurrent(spAnimationState* self, int trackIndex, spTrackEntry* entry)
{
    spTrackEntry* current = self->tracks[trackIndex];
    if (current) {
        spTrackEntry* previous = current->previous;
        current->previous = nullptr;
        // Off the track before its end is told, so a listener that sets the track anew does not end it twice.
        self->tracks[trackIndex] = nullptr;
        notify(self, trackIndex, current, SP_ANIMATION_END, nullptr, 0, false);
        entry->mixDuration = spAnimationStateData_getMix(self->data, current->animation, entry->animation);
        if (entry->mixDuration > 0) {
            entry->mixTime = 0;
            // A mix not yet half done continues from what it was mixing out of.
            if (previous && current->mixDuration > 0 && current->mixTime / current->mixDuration < 0.5f) {
                entry->previous = previous;
                previous = nullptr;
                disposeEntry(self, current);
            } else {
                entry->previous = current;
            }
        } else {
            disposeEntry(self, current);
        }
        disposeEntry(self, previous);
        // What a listener put on the track meanwhile gives way to the entry being set.
        if (trackIndex < self->trackCount) {
            disposeEntryAndQueue(self, self->tracks[trackIndex]);
            self->tracks[trackIndex] = nullptr;
        }
    }
    spTrackEntry** place = expandToIndex(self, trackIndex);
    if (!place) {
        disposeEntryAndQueue(self, entry);
        return;
    }
    *place = entry;
    notify(self, trackIndex, entry, SP_ANIMATION_START, nullptr, 0, true);
}

int loopCountOf(float time, float endTime)
{
    if (!(endTime > 0)) return 0;
    double loops = static_cast<double>(time) / endTime;
    if (!(loops < INT_MAX)) return loops > 0 ? INT_MAX : 0;
    if (loops < INT_MIN) return INT_MIN;
    return static_cast<int>(loops);
}

bool ensureEventsCapacity(spAnimationState* self, const spAnimation* animation)
{
    int needed = spAnimation_getEventKeyCount(animation);
    if (needed <= self->eventsCapacity) return true;
    spEvent** events = SP_NEW_ARRAY(spEvent*, needed);
    if (!events) return false;
    spFree(self->events);
    self->events = events;
    self->eventsCapacity = needed;
    return true;
}

void applyTrack(spAnimationState* self, spSkeleton* skeleton, int trackIndex)
{
    spTrackEntry* current = self->tracks[trackIndex];
    if (!current) return;
    int eventsCount = 0;
    float time = current->time, lastTime = current->lastTime;
    // A finished entry that waits for its follower stays at its end. Its last time is held there
    // too: past the end it would read as a wrap and fire every event again on each frame.
    if (!current->loop && time > current->endTime) time = current->endTime;
    if (!current->loop && lastTime > current->endTime) lastTime = current->endTime;
    // Events beyond the buffer are never fired: it holds every event key of the animation.
    spEvent** events = ensureEventsCapacity(self, current->animation) ? self->events : nullptr;

    if (spTrackEntry* previous = current->previous) {
        float alpha = current->mixDuration > 0 ? current->mixTime / current->mixDuration * current->mix : 1;
        float previousTime = previous->time;
        if (!previous->loop && previousTime > previous->endTime) previousTime = previous->endTime;
        spAnimation_apply(previous->animation, skeleton, previousTime, previousTime, previous->loop, nullptr, nullptr);
        if (alpha >= 1) {
            alpha = 1;
            disposeEntry(self, previous);
            current->previous = nullptr;
        }
        spAnimation_mix(current->animation, skeleton, lastTime, time, current->loop, events, &eventsCount, alpha);
    } else if (current->mix == 1) {
        spAnimation_apply(current->animation, skeleton, lastTime, time, current->loop, events, &eventsCount);
    } else {
        spAnimation_mix(current->animation, skeleton, lastTime, time, current->loop, events, &eventsCount, current->mix);
    }

    for (int i = 0; i < eventsCount; ++i)
        if (!notify(self, trackIndex, current, SP_ANIMATION_EVENT, events[i], 0, true)) return;

    float endTime = current->endTime;
    bool complete = current->loop ? std::fmod(current->lastTime, endTime) > std::fmod(time, endTime)
                                  : current->lastTime < endTime && endTime <= time;
    if (complete && !notify(self, trackIndex, current, SP_ANIMATION_COMPLETE, nullptr, loopCountOf(time, endTime), true))
        return;
    current->lastTime = current->time;
}
} // namespace

spTrackEntry* spTrackEntry_create(spAnimationState* state)
{
    spTrackEntry* self = SP_NEW(spTrackEntry);
    if (!self) return nullptr;
    self->state = state;
    self->timeScale = 1;
    self->lastTime = -1;
    self->mix = 1;
    return self;
}

void spTrackEntry_dispose(spTrackEntry* entry)
{
    if (!entry) return;
    if (entry->previous) entry->state->disposeTrackEntry(entry->previous);
    spFree(entry);
}

spAnimationState* spAnimationState_create(spAnimationStateData* data)
{
    spAnimationState* self = SP_NEW(spAnimationState);
    if (!self) return nullptr;
    self->data = data;
    self->timeScale = 1;
    self->events = SP_NEW_ARRAY(spEvent*, initialEventsCapacity);
    self->eventsCapacity = self->events ? initialEventsCapacity : 0;
    self->createTrackEntry = defaultCreateTrackEntry;
    self->disposeTrackEntry = spTrackEntry_dispose;
    return self;
}

void spAnimationState_dispose(spAnimationState* self)
{
    if (!self) return;
    self->listenerDepth = 0;
    releaseDisposedEntries(self);
    for (int i = 0; i < self->trackCount; ++i) disposeEntryAndQueue(self, self->tracks[i]);
    spFree(self->queuedEvents);
    spFree(self->tracks);
    spFree(self->events);
    spFree(self);
}

void spAnimationState_update(spAnimationState* self, float delta)
{
    deliverQueuedEvents(self);
    delta *= self->timeScale;
    for (int i = 0; i < self->trackCount; ++i) {
        spTrackEntry* current = self->tracks[i];
        if (!current) continue;
        current->time += delta * current->timeScale;
        if (spTrackEntry* previous = current->previous) {
            float previousDelta = delta * previous->timeScale;
            previous->time += previousDelta;
            current->mixTime += previousDelta;
        }
        if (spTrackEntry* next = current->next) {
            next->time = current->lastTime - next->delay;
            if (next->time >= 0) {
                current->next = nullptr;
                setCurrent(self, i, next);
            }
        } else if (!current->loop && current->lastTime >= current->endTime) {
            spAnimationState_clearTrack(self, i);
        }
    }
    releaseDisposedEntries(self);
}

void spAnimationState_apply(spAnimationState* self, spSkeleton* skeleton)
{
    for (int i = 0; i < self->trackCount; ++i) applyTrack(self, skeleton, i);
    releaseDisposedEntries(self);
}

spTrackEntry* spAnimationState_setAnimation(spAnimationState* self, int trackIndex, spAnimation* animation, int loop)
{
    if (!animation || !expandToIndex(self, trackIndex)) return nullptr;
    if (spTrackEntry* current = self->tracks[trackIndex]) {
        disposeEntryAndQueue(self, current->next);
        current->next = nullptr;
    }
    spTrackEntry* entry = newEntry(self, animation, loop);
    if (!entry) return nullptr;
    setCurrent(self, trackIndex, entry);
    bool started = trackHolds(self, trackIndex, entry);
    releaseDisposedEntries(self);
    return started ? entry : nullptr;
}

spTrackEntry* spAnimationState_addAnimation(spAnimationState* self, int trackIndex, spAnimation* animation, int loop, float delay)
{
    if (!animation) return nullptr;
    spTrackEntry** place = expandToIndex(self, trackIndex);
    if (!place) return nullptr;
    spTrackEntry* entry = newEntry(self, animation, loop);
    if (!entry) return nullptr;
    spTrackEntry* last = *place;
    if (last) {
        while (last->next) last = last->next;
        last->next = entry;
    } else {
        *place = entry;
    }
    if (delay <= 0) {
        delay = last ? delay + last->endTime - spAnimationStateData_getMix(self->data, last->animation, animation) : 0;
    }
    entry->delay = delay;
    return entry;
}

spTrackEntry* spAnimationState_getCurrent(const spAnimationState* self, int trackIndex)
{
    if (trackIndex < 0 || trackIndex >= self->trackCount) return nullptr;
    return self->tracks[trackIndex];
}

void spAnimationState_clearTrack(spAnimationState* self, int trackIndex)
{
    if (trackIndex < 0 || trackIndex >= self->trackCount) return;
    spTrackEntry* current = self->tracks[trackIndex];
    if (!current) return;
    // Empty before its end is told: whatever a listener sets on the track then stays.
    self->tracks[trackIndex] = nullptr;
    notify(self, trackIndex, current, SP_ANIMATION_END, nullptr, 0, false);
    disposeEntryAndQueue(self, current);
    releaseDisposedEntries(self);
}

void spAnimationState_clearTracks(spAnimationState* self)
{
    for (int i = 0; i < self->trackCount; ++i) spAnimationState_clearTrack(self, i);
    // Entries that end listeners set meanwhile go too: every track ends empty.
    for (int i = 0; i < self->trackCount; ++i) {
        disposeEntryAndQueue(self, self->tracks[i]);
        self->tracks[i] = nullptr;
    }
    self->trackCount = 0;
    releaseDisposedEntries(self);
}
