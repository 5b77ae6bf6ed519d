#include "vexel/editor-support/spine/VXSpineBoundingBoxAttachment.h"

#include "vexel/editor-support/spine/VXSpineExtension.h"

namespace {
void disposeBoundingBox(spAttachment* attachment)
{
    auto* self = static_cast<spBoundingBoxAttachment*>(attachment);
    spFree(self->vertices);
    spAttachment_deinit(self);
    spFree(self);
}
} // namespace

spBoundingBoxAttachment* spBoundingBoxAttachment_create(const char* name)
{
    spBoundingBoxAttachment* self = SP_NEW(spBoundingBoxAttachment);
    if (!self) return nullptr;
    spAttachment_init(self, name, SP_ATTACHMENT_BOUNDING_BOX, disposeBoundingBox);
    return self;
}
