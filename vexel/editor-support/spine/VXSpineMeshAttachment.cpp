#include "vexel/editor-support/spine/VXSpineMeshAttachment.h"

#include "vexel/editor-support/spine/VXSpineBone.h"
#include "vexel/editor-support/spine/VXSpineExtension.h"
#include "vexel/editor-support/spine/VXSpineSkeleton.h"
#include "vexel/editor-support/spine/VXSpineSlot.h"

namespace {
void disposeMesh(spAttachment* attachment)
{
    auto* self = static_cast<spMeshAttachment*>(attachment);
    spFree(self->vertices);
    spMeshAttachmentBase_deinit(self);
    spFree(self);
}
} // namespace

void spMeshAttachmentBase_init(spMeshAttachmentBase* self, const char* name, spAttachmentType type, void (*dispose)(spAttachment*))
{
    spAttachment_init(self, name, type, dispose);
    self->r = self->g = self->b = self->a = 1;
    self->width = self->height = 32;
}

void spMeshAttachmentBase_deinit(spMeshAttachmentBase* self)
{
    spFree(const_cast<char*>(self->path));
    spFree(self->regionUVs);
    spFree(self->uvs);
    spFree(self->triangles);
    spFree(self->edges);
    spAttachment_deinit(self);
}

void spMeshAttachmentBase_updateUVs(spMeshAttachmentBase* self, int count)
{
    spFree(self->uvs);
    self->uvs = nullptr;
    if (count <= 0 || !self->regionUVs) return;
    self->uvs = SP_NEW_ARRAY(float, count);
    if (!self->uvs) return;
    float u = self->regionU, v = self->regionV, width = self->regionU2 - u, height = self->regionV2 - v;
    const float* regionUVs = self->regionUVs;
    for (int i = 0; i + 1 < count; i += 2) {
        if (self->regionRotate) {
            self->uvs[i] = u + regionUVs[i + 1] * width;
            self->uvs[i + 1] = v + height - regionUVs[i] * height;
        } else {
            self->uvs[i] = u + regionUVs[i] * width;
            self->uvs[i + 1] = v + regionUVs[i + 1] * height;
        }
    }
}

spMeshAttachment* spMeshAttachment_create(const char* name)
{
    spMeshAttachment* self = SP_NEW(spMeshAttachment);
    if (!self) return nullptr;
    spMeshAttachmentBase_init(self, name, SP_ATTACHMENT_MESH, disposeMesh);
    return self;
}

void spMeshAttachment_updateUVs(spMeshAttachment* self)
{
    spMeshAttachmentBase_updateUVs(self, self->vertexCount);
}

void spMeshAttachment_computeWorldVertices(spMeshAttachment* self, spSlot* slot, float* worldVertices)
{
    spBone* bone = slot->bone;
    float x = bone->skeleton->x + bone->worldX, y = bone->skeleton->y + bone->worldY;
    const float* vertices = slot->attachmentVerticesCount == self->vertexCount ? slot->attachmentVertices : self->vertices;
    for (int i = 0; i + 1 < self->vertexCount; i += 2) {
        float vx = vertices[i], vy = vertices[i + 1];
        worldVertices[i] = vx * bone->m00 + vy * bone->m01 + x;
        worldVertices[i + 1] = vx * bone->m10 + vy * bone->m11 + y;
    }
}
