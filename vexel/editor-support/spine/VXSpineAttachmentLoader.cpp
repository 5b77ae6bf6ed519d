#include "vexel/editor-support/spine/VXSpineAttachmentLoader.h"

#include <cstdio>

#include "vexel/editor-support/spine/VXSpineAtlas.h"
#include "vexel/editor-support/spine/VXSpineBoundingBoxAttachment.h"
#include "vexel/editor-support/spine/VXSpineExtension.h"
#include "vexel/editor-support/spine/VXSpineMeshAttachment.h"
#include "vexel/editor-support/spine/VXSpineRegionAttachment.h"
#include "vexel/editor-support/spine/VXSpineSkinnedMeshAttachment.h"

namespace {
template <typename Attachment>
void copyRegionSize(Attachment* attachment, const spAtlasRegion* region)
{
    attachment->rendererObject = const_cast<spAtlasRegion*>(region);
    attachment->regionOffsetX = region->offsetX;
    attachment->regionOffsetY = region->offsetY;
    attachment->regionWidth = region->width;
    attachment->regionHeight = region->height;
    attachment->regionOriginalWidth = region->originalWidth;
    attachment->regionOriginalHeight = region->originalHeight;
}

void bindMesh(spMeshAttachmentBase* mesh, const spAtlasRegion* region)
{
    copyRegionSize(mesh, region);
    mesh->regionU = region->u;
    mesh->regionV = region->v;
    mesh->regionU2 = region->u2;
    mesh->regionV2 = region->v2;
    mesh->regionRotate = region->rotate;
}

spAttachment* createAtlasAttachment(spAttachmentLoader* loader, spSkin*, spAttachmentType type, const char* name, const char* path)
{
    auto* self = static_cast<spAtlasAttachmentLoader*>(loader);
    if (type == SP_ATTACHMENT_BOUNDING_BOX) return spBoundingBoxAttachment_create(name);
    if (type != SP_ATTACHMENT_REGION && type != SP_ATTACHMENT_MESH && type != SP_ATTACHMENT_SKINNED_MESH) {
        spAttachmentLoader_setUnknownTypeError(loader, type);
        return nullptr;
    }
    const spAtlasRegion* region = self->atlas ? spAtlas_findRegion(self->atlas, path) : nullptr;
    if (!region) {
        spAttachmentLoader_setError(loader, "Region not found: ", path);
        return nullptr;
    }
    switch (type) {
    case SP_ATTACHMENT_REGION: {
        spRegionAttachment* attachment = spRegionAttachment_create(name);
        if (!attachment) return nullptr;
        copyRegionSize(attachment, region);
        spRegionAttachment_setUVs(attachment, region->u, region->v, region->u2, region->v2, region->rotate);
        return attachment;
    }
    case SP_ATTACHMENT_MESH: {
        spMeshAttachment* attachment = spMeshAttachment_create(name);
        if (attachment) bindMesh(attachment, region);
        return attachment;
    }
    default: {
        spSkinnedMeshAttachment* attachment = spSkinnedMeshAttachment_create(name);
        if (attachment) bindMesh(attachment, region);
        return attachment;
    }
    }
}

void disposeAtlasLoader(spAttachmentLoader* loader)
{
    spAttachmentLoader_deinit(loader);
    spFree(loader);
}
} // namespace

void spAttachmentLoader_init(spAttachmentLoader* self,
    spAttachment* (*createAttachment)(spAttachmentLoader*, spSkin*, spAttachmentType, const char*, const char*),
    void (*dispose)(spAttachmentLoader*))
{
    self->createAttachment = createAttachment;
    self->dispose = dispose;
}

void spAttachmentLoader_deinit(spAttachmentLoader* self)
{
    spFree(const_cast<char*>(self->error1));
    spFree(const_cast<char*>(self->error2));
    self->error1 = nullptr;
    self->error2 = nullptr;
}

void spAttachmentLoader_dispose(spAttachmentLoader* self)
{
    if (self) self->dispose(self);
}

spAttachment* spAttachmentLoader_newAttachment(spAttachmentLoader* self, spSkin* skin, spAttachmentType type,
    const char* name, const char* path)
{
    spAttachmentLoader_deinit(self);
    return self->createAttachment(self, skin, type, name, path);
}

void spAttachmentLoader_setError(spAttachmentLoader* self, const char* error1, const char* error2)
{
    spAttachmentLoader_deinit(self);
    self->error1 = spCopyString(error1);
    self->error2 = spCopyString(error2);
}

void spAttachmentLoader_setUnknownTypeError(spAttachmentLoader* self, int type)
{
    char number[16];
    std::snprintf(number, sizeof number, "%d", type);
    spAttachmentLoader_setError(self, "Unknown attachment type: ", number);
}

spAtlasAttachmentLoader* spAtlasAttachmentLoader_create(spAtlas* atlas)
{
    spAtlasAttachmentLoader* self = SP_NEW(spAtlasAttachmentLoader);
    if (!self) return nullptr;
    spAttachmentLoader_init(self, createAtlasAttachment, disposeAtlasLoader);
    self->atlas = atlas;
    return self;
}
