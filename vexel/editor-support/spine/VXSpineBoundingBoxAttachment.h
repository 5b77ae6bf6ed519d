#pragma once

#include "vexel/editor-support/spine/VXSpineAttachment.h"

// An untextured polygon for hit tests; stored, never drawn.
struct spBoundingBoxAttachment : spAttachment {
    int vertexCount; // floats, two per point
    float* vertices; // local to the bone, scaled by the reader
};

spBoundingBoxAttachment* spBoundingBoxAttachment_create(const char* name);
