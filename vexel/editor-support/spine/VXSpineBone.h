#pragma once

struct spBoneData;
struct spSkeleton;

// One posable bone. Animations write the local values; the world values follow from
// spBone_updateWorldTransform, with world = (lx·m00 + ly·m01 + worldX, lx·m10 + ly·m11 + worldY).
struct spBone {
    spBoneData* data;
    spSkeleton* skeleton;
    spBone* parent;
    float x, y, rotation, rotationIK, scaleX, scaleY;
    int flipX, flipY;
    float m00, m01, worldX;
    float m10, m11, worldY;
    float worldRotation, worldScaleX, worldScaleY;
    int worldFlipX, worldFlipY;
};

// The process-wide y-axis-down flag; off.
int spBone_isYDown();

spBone* spBone_create(spBoneData* data, spSkeleton* skeleton, spBone* parent);
void spBone_dispose(spBone* self);
void spBone_setToSetupPose(spBone* self);
void spBone_updateWorldTransform(spBone* self);
void spBone_worldToLocal(const spBone* self, float worldX, float worldY, float* localX, float* localY);
void spBone_localToWorld(const spBone* self, float localX, float localY, float* worldX, float* worldY);
