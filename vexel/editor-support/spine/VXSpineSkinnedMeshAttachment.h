#pragma once

#include "vexel/editor-support/spine/VXSpineMeshAttachment.h"

struct spSlot;

// A textured mesh whose points are weighted over several skeleton bones.
struct spSkinnedMeshAttachment : spMeshAttachmentBase {
    int boneCount;
    int* bones; // per point: n, then n skeleton bone indices
    int weightCount;
    float* weights; // per influence: x, y in that bone's space, weight
    int uvCount; // floats: twice the number of points
};

spSkinnedMeshAttachment* spSkinnedMeshAttachment_create(const char* name);
void spSkinnedMeshAttachment_updateUVs(spSkinnedMeshAttachment* self);
// Writes uvCount floats.
void spSkinnedMeshAttachment_computeWorldVertices(spSkinnedMeshAttachment* self, spSlot* slot, float* worldVertices);
