#pragma once

// Snapshots of the Spine runtime's records for scripts: each converter makes a new bare object
// (no class, no prototype) holding copies of the record's fields at that moment, linked records
// converted the same way. Writing to a snapshot changes nothing in the skeleton. Each answers the
// object, or null when it could not be made.

#include <jsapi.h>

struct spAnimation;
struct spAnimationState;
struct spAttachment;
struct spBone;
struct spBoneData;
struct spEvent;
struct spEventData;
struct spSkeleton;
struct spSlot;
struct spSlotData;
struct spTimeline;
struct spTrackEntry;

JS::Value spEventData_to_jsval(JSContext* cx, const spEventData* data);
JS::Value spEvent_to_jsval(JSContext* cx, const spEvent* event);
JS::Value spBoneData_to_jsval(JSContext* cx, const spBoneData* data);
JS::Value spBone_to_jsval(JSContext* cx, const spBone* bone);
JS::Value spSkeleton_to_jsval(JSContext* cx, const spSkeleton* skeleton);
JS::Value spAttachment_to_jsval(JSContext* cx, const spAttachment* attachment);
JS::Value spSlotData_to_jsval(JSContext* cx, const spSlotData* data);
JS::Value spSlot_to_jsval(JSContext* cx, const spSlot* slot);
JS::Value spTimeline_to_jsval(JSContext* cx, const spTimeline* timeline);
JS::Value spAnimationState_to_jsval(JSContext* cx, const spAnimationState* state);
JS::Value spAnimation_to_jsval(JSContext* cx, const spAnimation* animation);
JS::Value spTrackEntry_to_jsval(JSContext* cx, const spTrackEntry* entry);
