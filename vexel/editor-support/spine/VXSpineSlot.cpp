#include "vexel/editor-support/spine/VXSpineSlot.h"

#include "vexel/editor-support/spine/VXSpineBone.h"
#include "vexel/editor-support/spine/VXSpineExtension.h"
#include "vexel/editor-support/spine/VXSpineSkeleton.h"
#include "vexel/editor-support/spine/VXSpineSkeletonData.h"
#include "vexel/editor-support/spine/VXSpineSlotData.h"

spSlot* spSlot_create(spSlotData* data, spBone* bone)
{
    spSlot* self = SP_NEW(spSlot);
    if (!self) return nullptr;
    self->data = data;
    self->bone = bone;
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
        for (int i = 0; i < skeletonData->slotCount; ++i) {
            if (skeletonData->slots[i] == data) {
                attachment = spSkeleton_getAttachmentForSlotIndex(skeleton, i, data->attachmentName);
                break;
            }
        }
    }
    spSlot_setAttachment(self, attachment);
}
