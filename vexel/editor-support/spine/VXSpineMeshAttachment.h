#pragma once

#include "vexel/editor-support/spine/VXSpineAttachment.h"

struct spSlot;

// A textured triangle mesh bound to its slot's bone. Counts of vertices and uvs are floats, two per
// point; triangles hold point indices.
struct spMeshAttachment : spAttachment {
    const char* path;
    int vertexCount;
    float* vertices;
    int hullLength;
    float* regionUVs; // vertexCount floats within the region, 0..1
    float* uvs; // vertexCount floats within the page
    int triangleCount;
    int* triangles;
    float r, g, b, a;
    void* rendererObject; // the atlas region, not owned
    int regionOffsetX, regionOffsetY, regionWidth, regionHeight, regionOriginalWidth, regionOriginalHeight;
    float regionU, regionV, regionU2, regionV2;
    int regionRotate;
    int edgeCount;
    int* edges;
    float width, height;
};

spMeshAttachment* spMeshAttachment_create(const char* name);
void spMeshAttachment_updateUVs(spMeshAttachment* self);
// Writes vertexCount floats.
void spMeshAttachment_computeWorldVertices(spMeshAttachment* self, spSlot* slot, float* worldVertices);

// Page texture coordinates of count floats of region coordinates; shared by both mesh kinds.
float* spMeshUVs_compute(const float* regionUVs, int count, float u, float v, float u2, float v2, int rotate);
