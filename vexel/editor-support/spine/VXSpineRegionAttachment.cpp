#include "vexel/editor-support/spine/VXSpineRegionAttachment.h"

#include <cmath>

#include "vexel/editor-support/spine/VXSpineBone.h"
#include "vexel/editor-support/spine/VXSpineExtension.h"
#include "vexel/editor-support/spine/VXSpineSkeleton.h"

namespace {
void disposeRegion(spAttachment* attachment)
{
    auto* self = static_cast<spRegionAttachment*>(attachment);
    spFree(const_cast<char*>(self->path));
    spAttachment_deinit(self);
    spFree(self);
}

// A packed or original size of 0 would divide by zero: such a region keeps its own scale.
float regionScale(float size, int pixels, float scale)
{
    return pixels != 0 ? size / pixels * scale : scale;
}
} // namespace

spRegionAttachment* spRegionAttachment_create(const char* name)
{
    spRegionAttachment* self = SP_NEW(spRegionAttachment);
    if (!self) return nullptr;
    spAttachment_init(self, name, SP_ATTACHMENT_REGION, disposeRegion);
    self->scaleX = 1;
    self->scaleY = 1;
    self->r = self->g = self->b = self->a = 1;
    return self;
}

void spRegionAttachment_setUVs(spRegionAttachment* self, float u, float v, float u2, float v2, int rotate)
{
    if (rotate) {
        self->uvs[SP_VERTEX_X1] = u2; self->uvs[SP_VERTEX_Y1] = v2;
        self->uvs[SP_VERTEX_X2] = u;  self->uvs[SP_VERTEX_Y2] = v2;
        self->uvs[SP_VERTEX_X3] = u;  self->uvs[SP_VERTEX_Y3] = v;
        self->uvs[SP_VERTEX_X4] = u2; self->uvs[SP_VERTEX_Y4] = v;
    } else {
        self->uvs[SP_VERTEX_X1] = u;  self->uvs[SP_VERTEX_Y1] = v2;
        self->uvs[SP_VERTEX_X2] = u;  self->uvs[SP_VERTEX_Y2] = v;
        self->uvs[SP_VERTEX_X3] = u2; self->uvs[SP_VERTEX_Y3] = v;
        self->uvs[SP_VERTEX_X4] = u2; self->uvs[SP_VERTEX_Y4] = v2;
    }
}

void spRegionAttachment_updateOffset(spRegionAttachment* self)
{
    float regionScaleX = regionScale(self->width, self->regionOriginalWidth, self->scaleX);
    float regionScaleY = regionScale(self->height, self->regionOriginalHeight, self->scaleY);
    float localX = self->regionOffsetX * regionScaleX - self->width * 0.5f * self->scaleX;
    float localY = self->regionOffsetY * regionScaleY - self->height * 0.5f * self->scaleY;
    float localX2 = localX + self->regionWidth * regionScaleX;
    float localY2 = localY + self->regionHeight * regionScaleY;
    float radians = self->rotation * 0.017453292f;
    float c = std::cos(radians), s = std::sin(radians);
    const float corners[8] = {localX, localY, localX, localY2, localX2, localY2, localX2, localY};
    for (int i = 0; i < 8; i += 2) {
        float px = corners[i], py = corners[i + 1];
        self->offset[i] = px * c - py * s + self->x;
        self->offset[i + 1] = px * s + py * c + self->y;
    }
}

void spRegionAttachment_computeWorldVertices(spRegionAttachment* self, spBone* bone, float* vertices)
{
    float x = bone->skeleton->x + bone->worldX, y = bone->skeleton->y + bone->worldY;
    for (int i = 0; i < 8; i += 2) {
        float ox = self->offset[i], oy = self->offset[i + 1];
        vertices[i] = ox * bone->m00 + oy * bone->m01 + x;
        vertices[i + 1] = ox * bone->m10 + oy * bone->m11 + y;
    }
}
