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
    // Private: the slot's place in its skeleton data, -1 when it is not known (then it is found
    // by a scan of the data's slots, each time).
    int dataIndex;
};

spSlot* spSlot_create(spSlotData* data, spBone* bone);
// The same, for the slot a skeleton makes at `dataIndex` of its data: its setup pose then finds
// its attachment without a scan of every slot.
spSlot* spSlot_createAt(spSlotData* data, spBone* bone, int dataIndex);
void spSlot_dispose(spSlot* self);
void spSlot_setAttachment(spSlot* self, spAttachment* attachment);
void spSlot_setToSetupPose(spSlot* self);
