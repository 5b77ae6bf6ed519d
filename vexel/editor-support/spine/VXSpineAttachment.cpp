#include "vexel/editor-support/spine/VXSpineAttachment.h"

#include "vexel/editor-support/spine/VXSpineExtension.h"

void spAttachment_init(spAttachment* self, const char* name, spAttachmentType type, void (*dispose)(spAttachment*))
{
    self->name = spCopyString(name ? name : "");
    self->type = type;
    self->dispose = dispose;
}

void spAttachment_deinit(spAttachment* self)
{
    spFree(const_cast<char*>(self->name));
}

void spAttachment_dispose(spAttachment* self)
{
    if (self) self->dispose(self);
}
