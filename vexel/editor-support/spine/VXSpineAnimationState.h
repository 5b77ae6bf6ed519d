#pragma once

#include "vexel/core/VXLimits.h"

struct spAnimation;
struct spAnimationState;
struct spAnimationStateData;
struct spEvent;
struct spSkeleton;
struct spQueuedEvent;

enum spEventType { SP_ANIMATION_START = 0, SP_ANIMATION_END = 1, SP_ANIMATION_COMPLETE = 2, SP_ANIMATION_EVENT = 3 };

using spAnimationStateListener = void (*)(spAnimationState* state, int trackIndex, spEventType type, spEvent* event, int loopCount);

// One animation playing (or queued, or mixing out) on a track. Entries belong to their state:
// callers must not keep one past a clear or a replacement of its track.
struct spTrackEntry {
    spAnimationState* state;
    spTrackEntry* next; // queued follower
    spTrackEntry* previous; // owned, being mixed out
    spAnimation* animation; // not owned
    int loop;
    float delay, time, lastTime, endTime, timeScale;
    spAnimationStateListener listener; // called before the state's listener
    float mixTime, mixDuration, mix;
    void* rendererObject; // host slot, not owned

    spTrackEntry* disposedNext; // private: waiting to be released once no listener runs
};

struct spAnimationState {
    spAnimationStateData* data; // not owned
    float timeScale;
    spAnimationStateListener listener;
    int trackCount;
    spTrackEntry** tracks;
    void* rendererObject; // owner, not owned

    // Hooks that make and release entries; a host replaces them to keep data of its own per entry.
    spTrackEntry* (*createTrackEntry)(spAnimationState* state);
    void (*disposeTrackEntry)(spTrackEntry* entry);

    // Private.
    int tracksCapacity;
    spEvent** events; // events fired by one track in one apply
    int eventsCapacity;
    int listenerDepth; // listener calls in progress
    spTrackEntry* disposedEntries; // released when no listener runs any more
    spQueuedEvent* queuedEvents; // raised while a listener ran: delivered by the next update
    int queuedEventCount;
    int queuedEventCapacity;
};

// Track indexes from 0 up to this limit (exclusive) can hold entries.
enum { SP_ANIMATION_STATE_MAX_TRACKS = vexel::limits::kMaxAnimationTracks };

spAnimationState* spAnimationState_create(spAnimationStateData* data);
void spAnimationState_dispose(spAnimationState* self);

void spAnimationState_update(spAnimationState* self, float delta);
void spAnimationState_apply(spAnimationState* self, spSkeleton* skeleton);

// Null for a negative or too large track index or a null animation; setAnimation also returns null
// when a start listener took the new entry off its track again.
spTrackEntry* spAnimationState_setAnimation(spAnimationState* self, int trackIndex, spAnimation* animation, int loop);
spTrackEntry* spAnimationState_addAnimation(spAnimationState* self, int trackIndex, spAnimation* animation, int loop, float delay);
spTrackEntry* spAnimationState_getCurrent(const spAnimationState* self, int trackIndex);
void spAnimationState_clearTrack(spAnimationState* self, int trackIndex);
void spAnimationState_clearTracks(spAnimationState* self);

spTrackEntry* spTrackEntry_create(spAnimationState* state);
void spTrackEntry_dispose(spTrackEntry* entry);
