#pragma once

struct spAttachment;
struct spBone;
struct spSlotData;

struct spSlot {
    spSlotData* data;
    spBone* bone;
    float r, g, b, a;
    spAttachment* attachment; // owned by a skin
    // Deform vertices written by free-form deformation timelines; the count is 0 when there are
    // none, and the buffer is kept for reuse.
    int attachmentVerticesCapacity;
    int attachmentVerticesCount;
    float* attachmentVertices;
};

spSlot* spSlot_create(spSlotData* data, spBone* bone);
void spSlot_dispose(spSlot* self);
void spSlot_setAttachment(spSlot* self, spAttachment* attachment);
void spSlot_setToSetupPose(spSlot* self);
