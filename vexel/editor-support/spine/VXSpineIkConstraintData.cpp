#include "vexel/editor-support/spine/VXSpineIkConstraintData.h"

#include "vexel/editor-support/spine/VXSpineExtension.h"

spIkConstraintData* spIkConstraintData_create(const char* name)
{
    spIkConstraintData* self = SP_NEW(spIkConstraintData);
    if (!self) return nullptr;
    self->name = spCopyString(name ? name : "");
    self->bendDirection = 1;
    self->mix = 1;
    return self;
}

void spIkConstraintData_dispose(spIkConstraintData* self)
{
    if (!self) return;
    spFree(const_cast<char*>(self->name));
    spFree(self->bones);
    spFree(self);
}
