#include "vexel/editor-support/spine/VXSpineBoneData.h"

#include "vexel/editor-support/spine/VXSpineExtension.h"

spBoneData* spBoneData_create(const char* name, spBoneData* parent)
{
    spBoneData* self = SP_NEW(spBoneData);
    if (!self) return nullptr;
    self->name = spCopyString(name ? name : "");
    self->parent = parent;
    self->scaleX = 1;
    self->scaleY = 1;
    self->inheritScale = 1;
    self->inheritRotation = 1;
    return self;
}

void spBoneData_dispose(spBoneData* self)
{
    if (!self) return;
    spFree(const_cast<char*>(self->name));
    spFree(self);
}
