#include "vexel/editor-support/spine/VXSpineMeshAttachment.h"

#include "vexel/editor-support/spine/VXSpineBone.h"
#include "vexel/editor-support/spine/VXSpineExtension.h"
#include "vexel/editor-support/spine/VXSpineSkeleton.h"
#include "vexel/editor-support/spine/VXSpineSlot.h"

namespace {
void disposeMesh(spAttachment* attachment)
{
    auto* self = static_cast<spMeshAttachment*>(attachment);
    spFree(const_cast<char*>(self->path));
    spFree(self->vertices);
    spFree(self->regionUVs);
    spFree(self->uvs);
    spFree(self->triangles);
    spFree(self->edges);
    spAttachment_deinit(self);
    spFree(self);
}
} // namespace

spMeshAttachment* spMeshAttachment_create(const char* name)
{
    spMeshAttachment* self = SP_NEW(spMeshAttachment);
    if (!self) return nullptr;
    spAttachment_init(self, name, SP_ATTACHMENT_MESH, disposeMesh);
    self->r = self->g = self->b = self->a = 1;
    self->width = self->height = 32;
    return self;
}

float* spMeshUVs_compute(const float* regionUVs, int count, float u, float v, float u2, float v2, int rotate)
{
    if (count <= 0 || !regionUVs) return nullptr;
    float* uvs = SP_NEW_ARRAY(float, count);
    if (!uvs) return nullptr;
    float width = u2 - u, height = v2 - v;
    for (int i = 0; i + 1 < count; i += 2) {
        if (rotate) {
            uvs[i] = u + regionUVs[i + 1] * width;
            uvs[i + 1] = v + height - regionUVs[i] * height;
        } else {
            uvs[i] = u + regionUVs[i] * width;
            uvs[i + 1] = v + regionUVs[i + 1] * height;
        }
    }
    return uvs;
}

void spMeshAttachment_updateUVs(spMeshAttachment* self)
{
    spFree(self->uvs);
    self->uvs = spMeshUVs_compute(self->regionUVs, self->vertexCount, self->regionU, self->regionV,
        self->regionU2, self->regionV2, self->regionRotate);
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
