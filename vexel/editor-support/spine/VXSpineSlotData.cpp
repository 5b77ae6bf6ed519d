#include "vexel/editor-support/spine/VXSpineSlotData.h"

#include "vexel/editor-support/spine/VXSpineExtension.h"

spSlotData* spSlotData_create(const char* name, spBoneData* boneData)
{
    spSlotData* self = SP_NEW(spSlotData);
    if (!self) return nullptr;
    self->name = spCopyString(name ? name : "");
    self->boneData = boneData;
    self->r = self->g = self->b = self->a = 1;
    return self;
}

void spSlotData_setAttachmentName(spSlotData* self, const char* attachmentName)
{
    spFree(const_cast<char*>(self->attachmentName));
    self->attachmentName = spCopyString(attachmentName);
}

void spSlotData_dispose(spSlotData* self)
{
    if (!self) return;
    spFree(const_cast<char*>(self->name));
    spFree(const_cast<char*>(self->attachmentName));
    spFree(self);
}
