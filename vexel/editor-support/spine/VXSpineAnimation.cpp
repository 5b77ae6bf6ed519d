#include "vexel/editor-support/spine/VXSpineAnimation.h"

#include <cmath>
#include <cstring>

#include "vexel/editor-support/spine/VXSpineBone.h"
#include "vexel/editor-support/spine/VXSpineBoneData.h"
#include "vexel/editor-support/spine/VXSpineEventData.h"
#include "vexel/editor-support/spine/VXSpineExtension.h"
#include "vexel/editor-support/spine/VXSpineIkConstraint.h"
#include "vexel/editor-support/spine/VXSpineSkeleton.h"
#include "vexel/editor-support/spine/VXSpineSlot.h"

namespace {
const int curveStride = 19;
// Attachment, flip and event keys after the last applied time fire up to this time when an
// animation wraps.
const float endOfTime = 2147483648.0f;

// Into (-180, 180]; the same as adding or subtracting 360 until it fits, without looping over a
// huge angle from a file.
float wrapDegrees(float degrees)
{
    if (degrees > 180) degrees -= 360 * std::ceil((degrees - 180) / 360);
    else if (degrees < -180) degrees += 360 * std::ceil((-180 - degrees) / 360);
    return degrees;
}

// Index of the first key (stride floats each, time first) whose time is greater than time.
int firstKeyAfter(const float* frames, int frameCount, int stride, float time)
{
    int low = 0, high = frameCount / stride;
    while (low < high) {
        int middle = (low + high) / 2;
        if (frames[middle * stride] <= time) low = middle + 1;
        else high = middle;
    }
    return low;
}

// The eased position within segment key - 1 → key at time.
float segmentPercent(const spCurveTimeline* self, const float* frames, int stride, int key, float time)
{
    float keyTime = frames[key * stride], previousTime = frames[(key - 1) * stride];
    float percent = 1 - (time - keyTime) / (previousTime - keyTime);
    percent = percent < 0 ? 0 : (percent > 1 ? 1 : percent);
    return spCurveTimeline_getCurvePercent(self, key - 1, percent);
}

bool hasNoKeyAt(int frameCount, const float* frames, float time)
{
    return frameCount <= 0 || time < frames[0];
}

float lastKeyTime(const float* frames, int frameCount, int stride)
{
    return frames[frameCount - stride];
}

float* newFrames(int keyCount, int stride, int* frameCount)
{
    *frameCount = keyCount > 0 ? keyCount * stride : 0;
    return SP_NEW_ARRAY(float, *frameCount > 0 ? *frameCount : 1);
}

bool keyIsValid(int keyIndex, int frameCount, int stride)
{
    return keyIndex >= 0 && keyIndex < frameCount / stride;
}

void initTimeline(spTimeline* self, spTimelineType type,
    void (*apply)(const spTimeline*, spSkeleton*, float, float, spEvent**, int*, float), void (*dispose)(spTimeline*))
{
    self->type = type;
    self->apply = apply;
    self->dispose = dispose;
}

void initCurveTimeline(spCurveTimeline* self, int keyCount, spTimelineType type,
    void (*apply)(const spTimeline*, spSkeleton*, float, float, spEvent**, int*, float), void (*dispose)(spTimeline*))
{
    initTimeline(self, type, apply, dispose);
    self->curveCount = keyCount > 1 ? keyCount - 1 : 0;
    self->curves = SP_NEW_ARRAY(float, self->curveCount > 0 ? self->curveCount * curveStride : 1);
}

// --- rotate, translate, scale, colour ---

void applyRotate(const spTimeline* timeline, spSkeleton* skeleton, float lastTime, float time, spEvent**, int*, float alpha)
{
    auto* self = static_cast<const spRotateTimeline*>(timeline);
    const float* frames = self->frames;
    if (hasNoKeyAt(self->frameCount, frames, time)) return;
    if (self->boneIndex < 0 || self->boneIndex >= skeleton->boneCount) return;
    spBone* bone = skeleton->bones[self->boneIndex];
    if (time >= lastKeyTime(frames, self->frameCount, 2)) {
        float amount = wrapDegrees(bone->data->rotation + frames[self->frameCount - 1] - bone->rotation);
        bone->rotation += amount * alpha;
        return;
    }
    int key = firstKeyAfter(frames, self->frameCount, 2, time);
    float previous = frames[(key - 1) * 2 + 1];
    float percent = segmentPercent(self, frames, 2, key, time);
    float delta = wrapDegrees(frames[key * 2 + 1] - previous);
    float amount = wrapDegrees(bone->data->rotation + (previous + delta * percent) - bone->rotation);
    bone->rotation += amount * alpha;
}

// The x, y value of a translate or scale timeline at time (which is at or after the first key).
void translateValueAt(const spTranslateTimeline* self, float time, float* x, float* y)
{
    const float* frames = self->frames;
    if (time >= lastKeyTime(frames, self->frameCount, 3)) {
        *x = frames[self->frameCount - 2];
        *y = frames[self->frameCount - 1];
        return;
    }
    int key = firstKeyAfter(frames, self->frameCount, 3, time);
    float percent = segmentPercent(self, frames, 3, key, time);
    const float* previous = frames + (key - 1) * 3;
    const float* next = frames + key * 3;
    *x = previous[1] + (next[1] - previous[1]) * percent;
    *y = previous[2] + (next[2] - previous[2]) * percent;
}

void applyTranslate(const spTimeline* timeline, spSkeleton* skeleton, float, float time, spEvent**, int*, float alpha)
{
    auto* self = static_cast<const spTranslateTimeline*>(timeline);
    if (hasNoKeyAt(self->frameCount, self->frames, time)) return;
    if (self->boneIndex < 0 || self->boneIndex >= skeleton->boneCount) return;
    spBone* bone = skeleton->bones[self->boneIndex];
    float x, y;
    translateValueAt(self, time, &x, &y);
    bone->x += (bone->data->x + x - bone->x) * alpha;
    bone->y += (bone->data->y + y - bone->y) * alpha;
}

void applyScale(const spTimeline* timeline, spSkeleton* skeleton, float, float time, spEvent**, int*, float alpha)
{
    auto* self = static_cast<const spScaleTimeline*>(timeline);
    if (hasNoKeyAt(self->frameCount, self->frames, time)) return;
    if (self->boneIndex < 0 || self->boneIndex >= skeleton->boneCount) return;
    spBone* bone = skeleton->bones[self->boneIndex];
    float x, y;
    translateValueAt(self, time, &x, &y);
    bone->scaleX += (bone->data->scaleX * x - bone->scaleX) * alpha;
    bone->scaleY += (bone->data->scaleY * y - bone->scaleY) * alpha;
}

void applyColor(const spTimeline* timeline, spSkeleton* skeleton, float, float time, spEvent**, int*, float alpha)
{
    auto* self = static_cast<const spColorTimeline*>(timeline);
    const float* frames = self->frames;
    if (hasNoKeyAt(self->frameCount, frames, time)) return;
    if (self->slotIndex < 0 || self->slotIndex >= skeleton->slotCount) return;
    float value[4];
    if (time >= lastKeyTime(frames, self->frameCount, 5)) {
        std::memcpy(value, frames + self->frameCount - 4, sizeof value);
    } else {
        int key = firstKeyAfter(frames, self->frameCount, 5, time);
        float percent = segmentPercent(self, frames, 5, key, time);
        const float* previous = frames + (key - 1) * 5 + 1;
        const float* next = frames + key * 5 + 1;
        for (int i = 0; i < 4; ++i) value[i] = previous[i] + (next[i] - previous[i]) * percent;
    }
    spSlot* slot = skeleton->slots[self->slotIndex];
    float* colour[4] = {&slot->r, &slot->g, &slot->b, &slot->a};
    for (int i = 0; i < 4; ++i) *colour[i] = alpha < 1 ? *colour[i] + (value[i] - *colour[i]) * alpha : value[i];
}

// --- attachment and flip: keys that hold until the next one ---

// The key to apply at time, or -1 when none is due: a key applied before (its time before lastTime)
// is not applied again, so a script may change the value between keys.
int steppedKeyToApply(const float* frames, int frameCount, int stride, float lastTime, float time)
{
    if (frameCount <= 0) return -1;
    if (time < frames[0]) {
        // Wrapped to before the first key: the keys after lastTime still take effect.
        if (lastTime <= time) return -1;
        time = endOfTime;
        if (time < frames[0]) return -1;
    } else if (lastTime > time) {
        lastTime = -1;
    }
    int key = time >= lastKeyTime(frames, frameCount, stride) ? frameCount / stride - 1
                                                               : firstKeyAfter(frames, frameCount, stride, time) - 1;
    if (frames[key * stride] < lastTime) return -1;
    return key;
}

void applyAttachment(const spTimeline* timeline, spSkeleton* skeleton, float lastTime, float time, spEvent**, int*, float)
{
    auto* self = static_cast<const spAttachmentTimeline*>(timeline);
    if (self->slotIndex < 0 || self->slotIndex >= skeleton->slotCount) return;
    int key = steppedKeyToApply(self->frames, self->frameCount, 1, lastTime, time);
    if (key < 0) return;
    const char* name = self->attachmentNames[key];
    spSlot_setAttachment(skeleton->slots[self->slotIndex],
        name ? spSkeleton_getAttachmentForSlotIndex(skeleton, self->slotIndex, name) : nullptr);
}

void applyFlip(const spTimeline* timeline, spSkeleton* skeleton, float lastTime, float time, spEvent**, int*, float)
{
    auto* self = static_cast<const spFlipTimeline*>(timeline);
    if (self->boneIndex < 0 || self->boneIndex >= skeleton->boneCount) return;
    int key = steppedKeyToApply(self->frames, self->frameCount, 2, lastTime, time);
    if (key < 0) return;
    spBone* bone = skeleton->bones[self->boneIndex];
    int flip = static_cast<int>(self->frames[key * 2 + 1]);
    if (self->x) bone->flipX = flip;
    else bone->flipY = flip;
}

// --- events ---

// Fires every key with lastTime < key time <= time, in key order.
void fireEvents(const spEventTimeline* self, float lastTime, float time, spEvent** firedEvents, int* eventsCount)
{
    const float* frames = self->frames;
    int key = lastTime < frames[0] ? 0 : firstKeyAfter(frames, self->frameCount, 1, lastTime);
    for (; key < self->frameCount && frames[key] <= time; ++key) firedEvents[(*eventsCount)++] = self->events[key];
}

void applyEvent(const spTimeline* timeline, spSkeleton*, float lastTime, float time, spEvent** firedEvents, int* eventsCount, float)
{
    auto* self = static_cast<const spEventTimeline*>(timeline);
    if (!firedEvents || !eventsCount || self->frameCount <= 0) return;
    const float* frames = self->frames;
    if (lastTime > time) {
        fireEvents(self, lastTime, endOfTime, firedEvents, eventsCount);
        lastTime = -1;
    } else if (lastTime >= frames[self->frameCount - 1]) {
        return;
    }
    if (time < frames[0]) return;
    fireEvents(self, lastTime, time, firedEvents, eventsCount);
}

// --- draw order ---

void applyDrawOrder(const spTimeline* timeline, spSkeleton* skeleton, float, float time, spEvent**, int*, float)
{
    auto* self = static_cast<const spDrawOrderTimeline*>(timeline);
    const float* frames = self->frames;
    if (hasNoKeyAt(self->frameCount, frames, time)) return;
    int key = time >= frames[self->frameCount - 1] ? self->frameCount - 1 : firstKeyAfter(frames, self->frameCount, 1, time) - 1;
    const int* order = self->drawOrders[key];
    int count = self->slotCount < skeleton->slotCount ? self->slotCount : skeleton->slotCount;
    if (!order) {
        std::memcpy(skeleton->drawOrder, skeleton->slots, sizeof(spSlot*) * skeleton->slotCount);
        return;
    }
    for (int i = 0; i < count; ++i)
        if (order[i] >= 0 && order[i] < skeleton->slotCount) skeleton->drawOrder[i] = skeleton->slots[order[i]];
}

// --- free-form deformation ---

void applyFFD(const spTimeline* timeline, spSkeleton* skeleton, float, float time, spEvent**, int*, float alpha)
{
    auto* self = static_cast<const spFFDTimeline*>(timeline);
    if (self->slotIndex < 0 || self->slotIndex >= skeleton->slotCount) return;
    spSlot* slot = skeleton->slots[self->slotIndex];
    if (slot->attachment != self->attachment) return;
    const float* frames = self->frames;
    if (hasNoKeyAt(self->frameCount, frames, time)) return;

    int vertexCount = self->frameVertexCount;
    if (slot->attachmentVerticesCount < vertexCount && slot->attachmentVerticesCapacity < vertexCount) {
        float* vertices = SP_NEW_ARRAY(float, vertexCount);
        if (!vertices) return;
        spFree(slot->attachmentVertices);
        slot->attachmentVertices = vertices;
        slot->attachmentVerticesCapacity = vertexCount;
    }
    // Values left from another attachment are not blended from.
    if (slot->attachmentVerticesCount != vertexCount) alpha = 1;
    slot->attachmentVerticesCount = vertexCount;
    float* vertices = slot->attachmentVertices;

    if (time >= frames[self->frameCount - 1]) {
        const float* last = self->frameVertices[self->frameCount - 1];
        for (int i = 0; i < vertexCount; ++i) vertices[i] = alpha < 1 ? vertices[i] + (last[i] - vertices[i]) * alpha : last[i];
        return;
    }
    int key = firstKeyAfter(frames, self->frameCount, 1, time);
    float percent = segmentPercent(self, frames, 1, key, time);
    const float* previous = self->frameVertices[key - 1];
    const float* next = self->frameVertices[key];
    for (int i = 0; i < vertexCount; ++i) {
        float value = previous[i] + (next[i] - previous[i]) * percent;
        vertices[i] = alpha < 1 ? vertices[i] + (value - vertices[i]) * alpha : value;
    }
}

// --- IK constraint ---

void applyIkConstraint(const spTimeline* timeline, spSkeleton* skeleton, float, float time, spEvent**, int*, float alpha)
{
    auto* self = static_cast<const spIkConstraintTimeline*>(timeline);
    const float* frames = self->frames;
    if (hasNoKeyAt(self->frameCount, frames, time)) return;
    if (self->ikConstraintIndex < 0 || self->ikConstraintIndex >= skeleton->ikConstraintCount) return;
    spIkConstraint* constraint = skeleton->ikConstraints[self->ikConstraintIndex];
    if (time >= lastKeyTime(frames, self->frameCount, 3)) {
        constraint->mix += (frames[self->frameCount - 2] - constraint->mix) * alpha;
        constraint->bendDirection = static_cast<int>(frames[self->frameCount - 1]);
        return;
    }
    int key = firstKeyAfter(frames, self->frameCount, 3, time);
    float percent = segmentPercent(self, frames, 3, key, time);
    float previousMix = frames[(key - 1) * 3 + 1];
    float mix = previousMix + (frames[key * 3 + 1] - previousMix) * percent;
    constraint->mix += (mix - constraint->mix) * alpha;
    constraint->bendDirection = static_cast<int>(frames[(key - 1) * 3 + 2]);
}

// --- dispose ---

void disposeCurves(spTimeline* timeline)
{
    spFree(static_cast<spCurveTimeline*>(timeline)->curves);
}

template <typename Timeline>
void disposeKeyed(spTimeline* timeline)
{
    auto* self = static_cast<Timeline*>(timeline);
    disposeCurves(self);
    spFree(self->frames);
    spFree(self);
}

void disposeAttachmentTimeline(spTimeline* timeline)
{
    auto* self = static_cast<spAttachmentTimeline*>(timeline);
    for (int i = 0; i < self->frameCount; ++i) spFree(const_cast<char*>(self->attachmentNames[i]));
    spFree(self->attachmentNames);
    spFree(self->frames);
    spFree(self);
}

void disposeEventTimeline(spTimeline* timeline)
{
    auto* self = static_cast<spEventTimeline*>(timeline);
    for (int i = 0; i < self->frameCount; ++i) spEvent_dispose(self->events[i]);
    spFree(self->events);
    spFree(self->frames);
    spFree(self);
}

void disposeDrawOrderTimeline(spTimeline* timeline)
{
    auto* self = static_cast<spDrawOrderTimeline*>(timeline);
    for (int i = 0; i < self->frameCount; ++i) spFree(const_cast<int*>(self->drawOrders[i]));
    spFree(self->drawOrders);
    spFree(self->frames);
    spFree(self);
}

void disposeFFDTimeline(spTimeline* timeline)
{
    auto* self = static_cast<spFFDTimeline*>(timeline);
    for (int i = 0; i < self->frameCount; ++i) spFree(const_cast<float*>(self->frameVertices[i]));
    spFree(self->frameVertices);
    disposeCurves(self);
    spFree(self->frames);
    spFree(self);
}

void disposeFlipTimeline(spTimeline* timeline)
{
    auto* self = static_cast<spFlipTimeline*>(timeline);
    spFree(self->frames);
    spFree(self);
}
} // namespace

// --- animation ---

spAnimation* spAnimation_create(const char* name, int timelineCount)
{
    spAnimation* self = SP_NEW(spAnimation);
    if (!self) return nullptr;
    self->name = spCopyString(name ? name : "");
    self->timelineCount = timelineCount > 0 ? timelineCount : 0;
    self->timelines = SP_NEW_ARRAY(spTimeline*, self->timelineCount > 0 ? self->timelineCount : 1);
    return self;
}

void spAnimation_dispose(spAnimation* self)
{
    if (!self) return;
    for (int i = 0; i < self->timelineCount; ++i) spTimeline_dispose(self->timelines[i]);
    spFree(self->timelines);
    spFree(const_cast<char*>(self->name));
    spFree(self);
}

void spAnimation_apply(const spAnimation* self, spSkeleton* skeleton, float lastTime, float time, int loop,
    spEvent** firedEvents, int* eventsCount)
{
    spAnimation_mix(self, skeleton, lastTime, time, loop, firedEvents, eventsCount, 1);
}

void spAnimation_mix(const spAnimation* self, spSkeleton* skeleton, float lastTime, float time, int loop,
    spEvent** firedEvents, int* eventsCount, float alpha)
{
    if (loop && self->duration != 0) {
        // A negative time (-1 before the first apply) stays as it is: its remainder by a duration
        // that divides it would be -0, which no longer lies before a key at 0.
        if (time >= 0) time = std::fmod(time, self->duration);
        if (lastTime >= 0) lastTime = std::fmod(lastTime, self->duration);
    }
    for (int i = 0; i < self->timelineCount; ++i)
        spTimeline_apply(self->timelines[i], skeleton, lastTime, time, firedEvents, eventsCount, alpha);
}

int spAnimation_getEventKeyCount(const spAnimation* self)
{
    int count = 0;
    for (int i = 0; i < self->timelineCount; ++i) {
        const spTimeline* timeline = self->timelines[i];
        if (timeline && timeline->type == SP_TIMELINE_EVENT) count += static_cast<const spEventTimeline*>(timeline)->frameCount;
    }
    return count;
}

// --- timeline base and curves ---

void spTimeline_apply(const spTimeline* self, spSkeleton* skeleton, float lastTime, float time, spEvent** firedEvents,
    int* eventsCount, float alpha)
{
    if (self) self->apply(self, skeleton, lastTime, time, firedEvents, eventsCount, alpha);
}

void spTimeline_dispose(spTimeline* self)
{
    if (self) self->dispose(self);
}

void spCurveTimeline_setLinear(spCurveTimeline* self, int keyIndex)
{
    if (keyIndex < 0 || keyIndex >= self->curveCount) return;
    self->curves[keyIndex * curveStride] = SP_CURVE_LINEAR;
}

void spCurveTimeline_setStepped(spCurveTimeline* self, int keyIndex)
{
    if (keyIndex < 0 || keyIndex >= self->curveCount) return;
    self->curves[keyIndex * curveStride] = SP_CURVE_STEPPED;
}

void spCurveTimeline_setCurve(spCurveTimeline* self, int keyIndex, float cx1, float cy1, float cx2, float cy2)
{
    if (keyIndex < 0 || keyIndex >= self->curveCount) return;
    // Forward differencing of the cubic over ten steps of 0.1; the first nine points are stored.
    float t1x = -2 * cx1 + cx2, t1y = -2 * cy1 + cy2;
    float t2x = 3 * (cx1 - cx2) + 1, t2y = 3 * (cy1 - cy2) + 1;
    float dx = cx1 * 0.3f + t1x * 0.03f + t2x * 0.001f, dy = cy1 * 0.3f + t1y * 0.03f + t2y * 0.001f;
    float ddx = t1x * 0.06f + t2x * 0.006f, ddy = t1y * 0.06f + t2y * 0.006f;
    float dddx = t2x * 0.006f, dddy = t2y * 0.006f;
    float x = dx, y = dy;
    float* curve = self->curves + keyIndex * curveStride;
    curve[0] = SP_CURVE_BEZIER;
    for (int i = 1; i < curveStride; i += 2) {
        curve[i] = x;
        curve[i + 1] = y;
        dx += ddx;
        dy += ddy;
        ddx += dddx;
        ddy += dddy;
        x += dx;
        y += dy;
    }
}

float spCurveTimeline_getCurvePercent(const spCurveTimeline* self, int segmentIndex, float percent)
{
    if (segmentIndex < 0 || segmentIndex >= self->curveCount) return percent;
    const float* curve = self->curves + segmentIndex * curveStride;
    if (curve[0] == SP_CURVE_LINEAR) return percent;
    if (curve[0] == SP_CURVE_STEPPED) return 0;
    float previousX = 0, previousY = 0;
    for (int i = 1; i < curveStride; i += 2) {
        float x = curve[i], y = curve[i + 1];
        if (x >= percent) return previousY + (y - previousY) * (percent - previousX) / (x - previousX);
        previousX = x;
        previousY = y;
    }
    return previousY + (1 - previousY) * (percent - previousX) / (1 - previousX);
}

// --- timeline kinds ---

spRotateTimeline* spRotateTimeline_create(int keyCount)
{
    spRotateTimeline* self = SP_NEW(spRotateTimeline);
    if (!self) return nullptr;
    initCurveTimeline(self, keyCount, SP_TIMELINE_ROTATE, applyRotate, disposeKeyed<spRotateTimeline>);
    self->frames = newFrames(keyCount, 2, &self->frameCount);
    return self;
}

void spRotateTimeline_setFrame(spRotateTimeline* self, int keyIndex, float time, float angle)
{
    if (!keyIsValid(keyIndex, self->frameCount, 2)) return;
    self->frames[keyIndex * 2] = time;
    self->frames[keyIndex * 2 + 1] = angle;
}

spTranslateTimeline* spTranslateTimeline_create(int keyCount)
{
    spTranslateTimeline* self = SP_NEW(spTranslateTimeline);
    if (!self) return nullptr;
    initCurveTimeline(self, keyCount, SP_TIMELINE_TRANSLATE, applyTranslate, disposeKeyed<spTranslateTimeline>);
    self->frames = newFrames(keyCount, 3, &self->frameCount);
    return self;
}

void spTranslateTimeline_setFrame(spTranslateTimeline* self, int keyIndex, float time, float x, float y)
{
    if (!keyIsValid(keyIndex, self->frameCount, 3)) return;
    self->frames[keyIndex * 3] = time;
    self->frames[keyIndex * 3 + 1] = x;
    self->frames[keyIndex * 3 + 2] = y;
}

spScaleTimeline* spScaleTimeline_create(int keyCount)
{
    spScaleTimeline* self = SP_NEW(spScaleTimeline);
    if (!self) return nullptr;
    initCurveTimeline(self, keyCount, SP_TIMELINE_SCALE, applyScale, disposeKeyed<spScaleTimeline>);
    self->frames = newFrames(keyCount, 3, &self->frameCount);
    return self;
}

spColorTimeline* spColorTimeline_create(int keyCount)
{
    spColorTimeline* self = SP_NEW(spColorTimeline);
    if (!self) return nullptr;
    initCurveTimeline(self, keyCount, SP_TIMELINE_COLOR, applyColor, disposeKeyed<spColorTimeline>);
    self->frames = newFrames(keyCount, 5, &self->frameCount);
    return self;
}

void spColorTimeline_setFrame(spColorTimeline* self, int keyIndex, float time, float r, float g, float b, float a)
{
    if (!keyIsValid(keyIndex, self->frameCount, 5)) return;
    float* key = self->frames + keyIndex * 5;
    key[0] = time;
    key[1] = r;
    key[2] = g;
    key[3] = b;
    key[4] = a;
}

spAttachmentTimeline* spAttachmentTimeline_create(int keyCount)
{
    spAttachmentTimeline* self = SP_NEW(spAttachmentTimeline);
    if (!self) return nullptr;
    initTimeline(self, SP_TIMELINE_ATTACHMENT, applyAttachment, disposeAttachmentTimeline);
    self->frames = newFrames(keyCount, 1, &self->frameCount);
    self->attachmentNames = SP_NEW_ARRAY(const char*, self->frameCount > 0 ? self->frameCount : 1);
    return self;
}

void spAttachmentTimeline_setFrame(spAttachmentTimeline* self, int keyIndex, float time, const char* attachmentName)
{
    if (!keyIsValid(keyIndex, self->frameCount, 1)) return;
    self->frames[keyIndex] = time;
    spFree(const_cast<char*>(self->attachmentNames[keyIndex]));
    self->attachmentNames[keyIndex] = spCopyString(attachmentName);
}

spEventTimeline* spEventTimeline_create(int keyCount)
{
    spEventTimeline* self = SP_NEW(spEventTimeline);
    if (!self) return nullptr;
    initTimeline(self, SP_TIMELINE_EVENT, applyEvent, disposeEventTimeline);
    self->frames = newFrames(keyCount, 1, &self->frameCount);
    self->events = SP_NEW_ARRAY(spEvent*, self->frameCount > 0 ? self->frameCount : 1);
    return self;
}

void spEventTimeline_setFrame(spEventTimeline* self, int keyIndex, float time, spEvent* event)
{
    if (!keyIsValid(keyIndex, self->frameCount, 1)) {
        spEvent_dispose(event);
        return;
    }
    self->frames[keyIndex] = time;
    spEvent_dispose(self->events[keyIndex]);
    self->events[keyIndex] = event;
}

spDrawOrderTimeline* spDrawOrderTimeline_create(int keyCount, int slotCount)
{
    spDrawOrderTimeline* self = SP_NEW(spDrawOrderTimeline);
    if (!self) return nullptr;
    initTimeline(self, SP_TIMELINE_DRAWORDER, applyDrawOrder, disposeDrawOrderTimeline);
    self->frames = newFrames(keyCount, 1, &self->frameCount);
    self->drawOrders = SP_NEW_ARRAY(const int*, self->frameCount > 0 ? self->frameCount : 1);
    self->slotCount = slotCount > 0 ? slotCount : 0;
    return self;
}

void spDrawOrderTimeline_setFrame(spDrawOrderTimeline* self, int keyIndex, float time, const int* drawOrder)
{
    if (!keyIsValid(keyIndex, self->frameCount, 1)) return;
    self->frames[keyIndex] = time;
    spFree(const_cast<int*>(self->drawOrders[keyIndex]));
    int* copy = nullptr;
    if (drawOrder) {
        copy = SP_NEW_ARRAY(int, self->slotCount > 0 ? self->slotCount : 1);
        if (copy) std::memcpy(copy, drawOrder, sizeof(int) * self->slotCount);
    }
    self->drawOrders[keyIndex] = copy;
}

spFFDTimeline* spFFDTimeline_create(int keyCount, int frameVertexCount)
{
    spFFDTimeline* self = SP_NEW(spFFDTimeline);
    if (!self) return nullptr;
    initCurveTimeline(self, keyCount, SP_TIMELINE_FFD, applyFFD, disposeFFDTimeline);
    self->frames = newFrames(keyCount, 1, &self->frameCount);
    self->frameVertices = SP_NEW_ARRAY(const float*, self->frameCount > 0 ? self->frameCount : 1);
    self->frameVertexCount = frameVertexCount > 0 ? frameVertexCount : 0;
    // Every key has its vertices, zeros until set, so that applying never meets a missing frame.
    for (int i = 0; i < self->frameCount; ++i)
        self->frameVertices[i] = SP_NEW_ARRAY(float, self->frameVertexCount > 0 ? self->frameVertexCount : 1);
    return self;
}

void spFFDTimeline_setFrame(spFFDTimeline* self, int keyIndex, float time, const float* vertices)
{
    if (!keyIsValid(keyIndex, self->frameCount, 1)) return;
    self->frames[keyIndex] = time;
    float* frame = const_cast<float*>(self->frameVertices[keyIndex]);
    if (!frame) return;
    if (vertices) std::memcpy(frame, vertices, sizeof(float) * self->frameVertexCount);
    else std::memset(frame, 0, sizeof(float) * self->frameVertexCount);
}

spIkConstraintTimeline* spIkConstraintTimeline_create(int keyCount)
{
    spIkConstraintTimeline* self = SP_NEW(spIkConstraintTimeline);
    if (!self) return nullptr;
    initCurveTimeline(self, keyCount, SP_TIMELINE_IKCONSTRAINT, applyIkConstraint, disposeKeyed<spIkConstraintTimeline>);
    self->frames = newFrames(keyCount, 3, &self->frameCount);
    return self;
}

void spIkConstraintTimeline_setFrame(spIkConstraintTimeline* self, int keyIndex, float time, float mix, int bendDirection)
{
    if (!keyIsValid(keyIndex, self->frameCount, 3)) return;
    self->frames[keyIndex * 3] = time;
    self->frames[keyIndex * 3 + 1] = mix;
    self->frames[keyIndex * 3 + 2] = static_cast<float>(bendDirection);
}

spFlipTimeline* spFlipTimeline_create(int keyCount, int x)
{
    spFlipTimeline* self = SP_NEW(spFlipTimeline);
    if (!self) return nullptr;
    initTimeline(self, x ? SP_TIMELINE_FLIPX : SP_TIMELINE_FLIPY, applyFlip, disposeFlipTimeline);
    self->x = x ? 1 : 0;
    self->frames = newFrames(keyCount, 2, &self->frameCount);
    return self;
}

void spFlipTimeline_setFrame(spFlipTimeline* self, int keyIndex, float time, int flip)
{
    if (!keyIsValid(keyIndex, self->frameCount, 2)) return;
    self->frames[keyIndex * 2] = time;
    self->frames[keyIndex * 2 + 1] = static_cast<float>(flip);
}
