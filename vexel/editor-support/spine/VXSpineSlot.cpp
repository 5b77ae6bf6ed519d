#include "vexel/editor-support/spine/VXSpineSlot.h"

#include "vexel/editor-support/spine/VXSpineBone.h"
#include "vexel/editor-support/spine/VXSpineExtension.h"
#include "vexel/editor-support/spine/VXSpineSkeleton.h"
#include "vexel/editor-support/spine/VXSpineSkeletonData.h"
#include "vexel/editor-support/spine/VXSpineSlotData.h"

spSlot* spSlot_create(spSlotData* data, spBone* bone)
{
    return spSlot_createAt(data, bone, -1);
}

spSlot* spSlot_createAt(spSlotData* data, spBone* bone, int dataIndex)
{
    spSlot* self = SP_NEW(spSlot);
    if (!self) return nullptr;
    self->data = data;
    self->bone = bone;
    self->dataIndex = dataIndex;
    spSlot_setToSetupPose(self);
    return self;
}

void spSlot_dispose(spSlot* self)
{
    if (!self) return;
    spFree(self->attachmentVertices);
    spFree(self);
}

void spSlot_setAttachment(spSlot* self, spAttachment* attachment)
{
    self->attachment = attachment;
    self->attachmentVerticesCount = 0;
}

void spSlot_setToSetupPose(spSlot* self)
{
    const spSlotData* data = self->data;
    self->r = data->r;
    self->g = data->g;
    self->b = data->b;
    self->a = data->a;
    spAttachment* attachment = nullptr;
    if (data->attachmentName && self->bone) {
        spSkeleton* skeleton = self->bone->skeleton;
        const spSkeletonData* skeletonData = skeleton->data;
        // Every slot of a skeleton is set up at once: a scan of every slot for each is quadratic.
        int index = self->dataIndex;
        if (index < 0 || index >= skeletonData->slotCount || skeletonData->slots[index] != data) {
            index = -1;
            for (int i = 0; i < skeletonData->slotCount && index < 0; ++i)
                if (skeletonData->slots[i] == data) index = i;
        }
        if (index >= 0) attachment = spSkeleton_getAttachmentForSlotIndex(skeleton, index, data->attachmentName);
    }
    spSlot_setAttachment(self, attachment);
}
