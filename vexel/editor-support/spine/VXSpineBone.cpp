#include "vexel/editor-support/spine/VXSpineBone.h"

#include <cmath>

#include "vexel/editor-support/spine/VXSpineBoneData.h"
#include "vexel/editor-support/spine/VXSpineExtension.h"
#include "vexel/editor-support/spine/VXSpineSkeleton.h"

namespace {
const int yDown = 0;
} // namespace

int spBone_isYDown()
{
    return yDown;
}

spBone* spBone_create(spBoneData* data, spSkeleton* skeleton, spBone* parent)
{
    spBone* self = SP_NEW(spBone);
    if (!self) return nullptr;
    self->data = data;
    self->skeleton = skeleton;
    self->parent = parent;
    spBone_setToSetupPose(self);
    return self;
}

void spBone_dispose(spBone* self)
{
    spFree(self);
}

void spBone_setToSetupPose(spBone* self)
{
    const spBoneData* data = self->data;
    self->x = data->x;
    self->y = data->y;
    self->rotation = data->rotation;
    self->rotationIK = self->rotation;
    self->scaleX = data->scaleX;
    self->scaleY = data->scaleY;
    self->flipX = data->flipX;
    self->flipY = data->flipY;
}

void spBone_updateWorldTransform(spBone* self)
{
    const spBone* parent = self->parent;
    if (parent) {
        self->worldX = self->x * parent->m00 + self->y * parent->m01 + parent->worldX;
        self->worldY = self->x * parent->m10 + self->y * parent->m11 + parent->worldY;
        if (self->data->inheritScale) {
            self->worldScaleX = parent->worldScaleX * self->scaleX;
            self->worldScaleY = parent->worldScaleY * self->scaleY;
        } else {
            self->worldScaleX = self->scaleX;
            self->worldScaleY = self->scaleY;
        }
        self->worldRotation = self->data->inheritRotation ? parent->worldRotation + self->rotationIK : self->rotationIK;
        self->worldFlipX = parent->worldFlipX ^ self->flipX;
        self->worldFlipY = parent->worldFlipY ^ self->flipY;
    } else {
        const spSkeleton* skeleton = self->skeleton;
        int skeletonFlipX = skeleton->flipX, skeletonFlipY = skeleton->flipY;
        self->worldX = skeletonFlipX ? -self->x : self->x;
        self->worldY = skeletonFlipY != yDown ? -self->y : self->y;
        self->worldScaleX = self->scaleX;
        self->worldScaleY = self->scaleY;
        self->worldRotation = self->rotationIK;
        self->worldFlipX = skeletonFlipX ^ self->flipX;
        self->worldFlipY = skeletonFlipY ^ self->flipY;
    }
    float radians = self->worldRotation * 0.017453292f;
    float c = std::cos(radians), s = std::sin(radians);
    if (self->worldFlipX) {
        self->m00 = -c * self->worldScaleX;
        self->m01 = s * self->worldScaleY;
    } else {
        self->m00 = c * self->worldScaleX;
        self->m01 = -s * self->worldScaleY;
    }
    if (self->worldFlipY != yDown) {
        self->m10 = -s * self->worldScaleX;
        self->m11 = -c * self->worldScaleY;
    } else {
        self->m10 = s * self->worldScaleX;
        self->m11 = c * self->worldScaleY;
    }
}

void spBone_worldToLocal(const spBone* self, float worldX, float worldY, float* localX, float* localY)
{
    float dx = worldX - self->worldX, dy = worldY - self->worldY;
    float m00 = self->m00, m11 = self->m11;
    if (self->worldFlipX != (self->worldFlipY != yDown)) {
        m00 = -m00;
        m11 = -m11;
    }
    float invDet = 1 / (m00 * m11 - self->m01 * self->m10);
    *localX = dx * m00 * invDet - dy * self->m01 * invDet;
    *localY = dy * m11 * invDet - dx * self->m10 * invDet;
}

void spBone_localToWorld(const spBone* self, float localX, float localY, float* worldX, float* worldY)
{
    *worldX = localX * self->m00 + localY * self->m01 + self->worldX;
    *worldY = localX * self->m10 + localY * self->m11 + self->worldY;
}
