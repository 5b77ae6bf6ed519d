#pragma once

#include "vexel/editor-support/spine/VXSpineAttachment.h"

struct spSlot;

// What both mesh kinds hold besides their positions: texture coordinates, triangles, colour and the
// atlas region. Counts of uvs are floats, two per point; triangles hold point indices.
struct spMeshAttachmentBase : spAttachment {
    const char* path;
    float* regionUVs; // within the region, 0..1
    float* uvs; // within the page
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

// A textured triangle mesh bound to its slot's bone.
struct spMeshAttachment : spMeshAttachmentBase {
    int vertexCount; // floats, two per point
    float* vertices;
};

spMeshAttachment* spMeshAttachment_create(const char* name);
void spMeshAttachment_updateUVs(spMeshAttachment* self);
// Writes vertexCount floats.
void spMeshAttachment_computeWorldVertices(spMeshAttachment* self, spSlot* slot, float* worldVertices);

// Shared by both mesh kinds: the defaults, the page texture coordinates of count floats of region
// coordinates, and the release of the shared arrays.
void spMeshAttachmentBase_init(spMeshAttachmentBase* self, const char* name, spAttachmentType type, void (*dispose)(spAttachment*));
void spMeshAttachmentBase_updateUVs(spMeshAttachmentBase* self, int count);
void spMeshAttachmentBase_deinit(spMeshAttachmentBase* self);
