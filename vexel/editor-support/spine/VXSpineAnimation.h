#pragma once

struct spAttachment;
struct spEvent;
struct spSkeleton;

// A named list of timelines applied in order. Times are seconds.
struct spTimeline;

struct spAnimation {
    const char* name;
    float duration;
    int timelineCount;
    spTimeline** timelines;
};

spAnimation* spAnimation_create(const char* name, int timelineCount);
void spAnimation_dispose(spAnimation* self);

// Poses the skeleton at time, firing into firedEvents the events keyed after lastTime up to time.
// The buffer must hold spAnimation_getEventKeyCount places: one apply never fires more.
void spAnimation_apply(const spAnimation* self, spSkeleton* skeleton, float lastTime, float time, int loop,
    spEvent** firedEvents, int* eventsCount);
// The same, blending each value into the current pose by alpha.
void spAnimation_mix(const spAnimation* self, spSkeleton* skeleton, float lastTime, float time, int loop,
    spEvent** firedEvents, int* eventsCount, float alpha);
// The number of event keys of every event timeline together.
int spAnimation_getEventKeyCount(const spAnimation* self);

// The kinds, as scripts see them.
enum spTimelineType {
    SP_TIMELINE_SCALE = 0,
    SP_TIMELINE_ROTATE = 1,
    SP_TIMELINE_TRANSLATE = 2,
    SP_TIMELINE_COLOR = 3,
    SP_TIMELINE_ATTACHMENT = 4,
    SP_TIMELINE_EVENT = 5,
    SP_TIMELINE_DRAWORDER = 6,
    SP_TIMELINE_FFD = 7,
    SP_TIMELINE_IKCONSTRAINT = 8,
    SP_TIMELINE_FLIPX = 9,
    SP_TIMELINE_FLIPY = 10
};

struct spTimeline {
    spTimelineType type;
    void (*apply)(const spTimeline* self, spSkeleton* skeleton, float lastTime, float time, spEvent** firedEvents,
        int* eventsCount, float alpha);
    void (*dispose)(spTimeline* self);
};

void spTimeline_apply(const spTimeline* self, spSkeleton* skeleton, float lastTime, float time, spEvent** firedEvents,
    int* eventsCount, float alpha);
void spTimeline_dispose(spTimeline* self);

// Curve of each segment between two keys: 19 floats, the first the curve type (0 linear, 1 stepped,
// 2 Bezier), then for a Bezier nine sampled points x, y.
struct spCurveTimeline : spTimeline {
    float* curves;
    int curveCount; // segments: keys - 1
};

enum { SP_CURVE_LINEAR = 0, SP_CURVE_STEPPED = 1, SP_CURVE_BEZIER = 2 };

void spCurveTimeline_setLinear(spCurveTimeline* self, int keyIndex);
void spCurveTimeline_setStepped(spCurveTimeline* self, int keyIndex);
// The Bezier from (0, 0) through control points (cx1, cy1), (cx2, cy2) to (1, 1).
void spCurveTimeline_setCurve(spCurveTimeline* self, int keyIndex, float cx1, float cy1, float cx2, float cy2);
float spCurveTimeline_getCurvePercent(const spCurveTimeline* self, int segmentIndex, float percent);

// Keys: time, angle.
struct spRotateTimeline : spCurveTimeline {
    int frameCount; // floats
    float* frames;
    int boneIndex;
};
spRotateTimeline* spRotateTimeline_create(int keyCount);
void spRotateTimeline_setFrame(spRotateTimeline* self, int keyIndex, float time, float angle);

// Keys: time, x, y.
struct spTranslateTimeline : spCurveTimeline {
    int frameCount;
    float* frames;
    int boneIndex;
};
spTranslateTimeline* spTranslateTimeline_create(int keyCount);
void spTranslateTimeline_setFrame(spTranslateTimeline* self, int keyIndex, float time, float x, float y);

// Keys: time, x, y; set with spTranslateTimeline_setFrame.
struct spScaleTimeline : spTranslateTimeline {};
spScaleTimeline* spScaleTimeline_create(int keyCount);

// Keys: time, r, g, b, a.
struct spColorTimeline : spCurveTimeline {
    int frameCount;
    float* frames;
    int slotIndex;
};
spColorTimeline* spColorTimeline_create(int keyCount);
void spColorTimeline_setFrame(spColorTimeline* self, int keyIndex, float time, float r, float g, float b, float a);

// Keys: time; an attachment name (or null for none) per key.
struct spAttachmentTimeline : spTimeline {
    int frameCount;
    float* frames;
    int slotIndex;
    const char** attachmentNames;
};
spAttachmentTimeline* spAttachmentTimeline_create(int keyCount);
void spAttachmentTimeline_setFrame(spAttachmentTimeline* self, int keyIndex, float time, const char* attachmentName);

// Keys: time; an owned event per key.
struct spEventTimeline : spTimeline {
    int frameCount;
    float* frames;
    spEvent** events;
};
spEventTimeline* spEventTimeline_create(int keyCount);
// The timeline takes ownership of the event.
void spEventTimeline_setFrame(spEventTimeline* self, int keyIndex, float time, spEvent* event);

// Keys: time; per key slotCount setup slot indexes in drawing order, or null for the setup order.
struct spDrawOrderTimeline : spTimeline {
    int frameCount;
    float* frames;
    const int** drawOrders;
    int slotCount;
};
spDrawOrderTimeline* spDrawOrderTimeline_create(int keyCount, int slotCount);
void spDrawOrderTimeline_setFrame(spDrawOrderTimeline* self, int keyIndex, float time, const int* drawOrder);

// Keys: time; frameVertexCount mesh vertex floats per key, for one attachment of one slot.
struct spFFDTimeline : spCurveTimeline {
    int frameCount;
    float* frames;
    int frameVertexCount;
    const float** frameVertices;
    int slotIndex;
    spAttachment* attachment; // not owned
};
spFFDTimeline* spFFDTimeline_create(int keyCount, int frameVertexCount);
// Copies frameVertexCount floats; null keys zeros.
void spFFDTimeline_setFrame(spFFDTimeline* self, int keyIndex, float time, const float* vertices);

// Keys: time, mix, bend direction.
struct spIkConstraintTimeline : spCurveTimeline {
    int frameCount;
    float* frames;
    int ikConstraintIndex;
};
spIkConstraintTimeline* spIkConstraintTimeline_create(int keyCount);
void spIkConstraintTimeline_setFrame(spIkConstraintTimeline* self, int keyIndex, float time, float mix, int bendDirection);

// Keys: time, flip. x is 1 for a flip X timeline, 0 for flip Y.
struct spFlipTimeline : spTimeline {
    int x;
    int frameCount;
    float* frames;
    int boneIndex;
};
spFlipTimeline* spFlipTimeline_create(int keyCount, int x);
void spFlipTimeline_setFrame(spFlipTimeline* self, int keyIndex, float time, int flip);
