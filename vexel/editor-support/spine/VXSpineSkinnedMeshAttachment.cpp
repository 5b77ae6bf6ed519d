#include "vexel/editor-support/spine/VXSpineSkinnedMeshAttachment.h"

#include "vexel/editor-support/spine/VXSpineBone.h"
#include "vexel/editor-support/spine/VXSpineExtension.h"
#include "vexel/editor-support/spine/VXSpineSkeleton.h"
#include "vexel/editor-support/spine/VXSpineSlot.h"

namespace {
void disposeSkinnedMesh(spAttachment* attachment)
{
    auto* self = static_cast<spSkinnedMeshAttachment*>(attachment);
    spFree(self->bones);
    spFree(self->weights);
    spMeshAttachmentBase_deinit(self);
    spFree(self);
}
} // namespace

spSkinnedMeshAttachment* spSkinnedMeshAttachment_create(const char* name)
{
    spSkinnedMeshAttachment* self = SP_NEW(spSkinnedMeshAttachment);
    if (!self) return nullptr;
    spMeshAttachmentBase_init(self, name, SP_ATTACHMENT_SKINNED_MESH, disposeSkinnedMesh);
    return self;
}

void spSkinnedMeshAttachment_updateUVs(spSkinnedMeshAttachment* self)
{
    spMeshAttachmentBase_updateUVs(self, self->uvCount);
}

void spSkinnedMeshAttachment_computeWorldVertices(spSkinnedMeshAttachment* self, spSlot* slot, float* worldVertices)
{
    spSkeleton* skeleton = slot->bone->skeleton;
    spBone** skeletonBones = skeleton->bones;
    // Deform vertices hold one offset per influence; a buffer of any other length belongs to
    // nothing this mesh can use.
    const float* deform = slot->attachmentVerticesCount != 0 && slot->attachmentVerticesCount == self->weightCount / 3 * 2
        ? slot->attachmentVertices : nullptr;
    int w = 0, b = 0, f = 0;
    for (int v = 0; v + 1 < self->uvCount && b < self->boneCount; v += 2) {
        float wx = 0, wy = 0;
        int count = self->bones[b++];
        for (int end = b + count; b < end; ++b, w += 3, f += 2) {
            const spBone* bone = skeletonBones[self->bones[b]];
            float vx = self->weights[w], vy = self->weights[w + 1], weight = self->weights[w + 2];
            if (deform) {
                vx += deform[f];
                vy += deform[f + 1];
            }
            wx += (vx * bone->m00 + vy * bone->m01 + bone->worldX) * weight;
            wy += (vx * bone->m10 + vy * bone->m11 + bone->worldY) * weight;
        }
        worldVertices[v] = wx + skeleton->x;
        worldVertices[v + 1] = wy + skeleton->y;
    }
}
