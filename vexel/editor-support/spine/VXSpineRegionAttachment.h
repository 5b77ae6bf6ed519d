#pragma once

#include "vexel/editor-support/spine/VXSpineAttachment.h"

struct spBone;

// Corner order of offset, uvs and world vertices: bottom-left, top-left, top-right, bottom-right,
// x then y; drawn as the triangles 0, 1, 2 and 2, 3, 0.
enum { SP_VERTEX_X1 = 0, SP_VERTEX_Y1, SP_VERTEX_X2, SP_VERTEX_Y2, SP_VERTEX_X3, SP_VERTEX_Y3, SP_VERTEX_X4, SP_VERTEX_Y4 };

struct spRegionAttachment : spAttachment {
    const char* path;
    float x, y, scaleX, scaleY, rotation, width, height;
    float r, g, b, a;
    void* rendererObject; // the atlas region, not owned
    int regionOffsetX, regionOffsetY; // pixels stripped from the left and bottom when packing
    int regionWidth, regionHeight; // packed size
    int regionOriginalWidth, regionOriginalHeight; // size before stripping
    float offset[8];
    float uvs[8];
};

spRegionAttachment* spRegionAttachment_create(const char* name);
void spRegionAttachment_setUVs(spRegionAttachment* self, float u, float v, float u2, float v2, int rotate);
void spRegionAttachment_updateOffset(spRegionAttachment* self);
void spRegionAttachment_computeWorldVertices(spRegionAttachment* self, spBone* bone, float* vertices);
