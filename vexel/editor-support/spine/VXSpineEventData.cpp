#include "vexel/editor-support/spine/VXSpineEventData.h"

#include "vexel/editor-support/spine/VXSpineExtension.h"

spEventData* spEventData_create(const char* name)
{
    spEventData* self = SP_NEW(spEventData);
    if (!self) return nullptr;
    self->name = spCopyString(name ? name : "");
    return self;
}

void spEventData_dispose(spEventData* self)
{
    if (!self) return;
    spFree(const_cast<char*>(self->stringValue));
    spFree(const_cast<char*>(self->name));
    spFree(self);
}

spEvent* spEvent_create(spEventData* data)
{
    spEvent* self = SP_NEW(spEvent);
    if (!self) return nullptr;
    self->data = data;
    return self;
}

void spEvent_dispose(spEvent* self)
{
    if (!self) return;
    spFree(const_cast<char*>(self->stringValue));
    spFree(self);
}
