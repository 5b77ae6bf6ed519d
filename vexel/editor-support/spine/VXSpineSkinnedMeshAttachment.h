#pragma once

#include "vexel/editor-support/spine/VXSpineAttachment.h"

struct spSlot;

// A textured mesh whose points are weighted over several skeleton bones.
struct spSkinnedMeshAttachment : spAttachment {
    const char* path;
    int boneCount;
    int* bones; // per point: n, then n skeleton bone indices
    int weightCount;
    float* weights; // per influence: x, y in that bone's space, weight
    int uvCount; // floats: twice the number of points
    float* regionUVs;
    float* uvs;
    int triangleCount;
    int* triangles;
    int hullLength;
    float r, g, b, a;
    void* rendererObject; // the atlas region, not owned
    int regionOffsetX, regionOffsetY, regionWidth, regionHeight, regionOriginalWidth, regionOriginalHeight;
    float regionU, regionV, regionU2, regionV2;
    int regionRotate;
    int edgeCount;
    int* edges;
    float width, height;
};

spSkinnedMeshAttachment* spSkinnedMeshAttachment_create(const char* name);
void spSkinnedMeshAttachment_updateUVs(spSkinnedMeshAttachment* self);
// Writes uvCount floats.
void spSkinnedMeshAttachment_computeWorldVertices(spSkinnedMeshAttachment* self, spSlot* slot, float* worldVertices);
