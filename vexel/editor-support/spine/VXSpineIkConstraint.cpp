#include "vexel/editor-support/spine/VXSpineIkConstraint.h"

#include <cmath>

#include "vexel/editor-support/spine/VXSpineBone.h"
#include "vexel/editor-support/spine/VXSpineBoneData.h"
#include "vexel/editor-support/spine/VXSpineExtension.h"
#include "vexel/editor-support/spine/VXSpineIkConstraintData.h"
#include "vexel/editor-support/spine/VXSpineSkeleton.h"

namespace {
const float radiansToDegrees = 57.295776f;

// Brings an angle difference into (-180, 180] once.
float wrapOnce(float degrees)
{
    if (degrees > 180) return degrees - 360;
    if (degrees < -180) return degrees + 360;
    return degrees;
}
} // namespace

spIkConstraint* spIkConstraint_create(spIkConstraintData* data, const spSkeleton* skeleton)
{
    return spIkConstraint_createFinding(
        data,
        [](const void* context, const char* name) { return spSkeleton_findBone(static_cast<const spSkeleton*>(context), name); },
        skeleton);
}

spIkConstraint* spIkConstraint_createFinding(spIkConstraintData* data, spBone* (*findBone)(const void* context, const char* name),
    const void* context)
{
    spIkConstraint* self = SP_NEW(spIkConstraint);
    if (!self) return nullptr;
    self->data = data;
    self->bendDirection = data->bendDirection;
    self->mix = data->mix;
    self->boneCount = data->boneCount;
    self->bones = SP_NEW_ARRAY(spBone*, data->boneCount > 0 ? data->boneCount : 1);
    if (!self->bones) self->boneCount = 0;
    for (int i = 0; i < self->boneCount; ++i)
        self->bones[i] = data->bones[i] ? findBone(context, data->bones[i]->name) : nullptr;
    self->target = data->target ? findBone(context, data->target->name) : nullptr;
    return self;
}

void spIkConstraint_dispose(spIkConstraint* self)
{
    if (!self) return;
    spFree(self->bones);
    spFree(self);
}

void spIkConstraint_apply(spIkConstraint* self)
{
    spBone* target = self->target;
    if (!target) return;
    switch (self->boneCount) {
    case 1:
        if (self->bones[0]) spIkConstraint_apply1(self->bones[0], target->worldX, target->worldY, self->mix);
        break;
    case 2:
        if (self->bones[0] && self->bones[1])
            spIkConstraint_apply2(self->bones[0], self->bones[1], target->worldX, target->worldY, self->bendDirection, self->mix);
        break;
    default:
        break;
    }
}

void spIkConstraint_apply1(spBone* bone, float targetX, float targetY, float alpha)
{
    float parentRotation = bone->data->inheritRotation && bone->parent ? bone->parent->worldRotation : 0;
    float angle = std::atan2(targetY - bone->worldY, targetX - bone->worldX) * radiansToDegrees;
    if (bone->worldFlipX != (bone->worldFlipY != spBone_isYDown())) angle = -angle;
    angle -= parentRotation;
    bone->rotationIK = bone->rotation + (angle - bone->rotation) * alpha;
}

void spIkConstraint_apply2(spBone* parent, spBone* child, float targetX, float targetY, int bendDirection, float alpha)
{
    if (alpha == 0) {
        child->rotationIK = child->rotation;
        parent->rotationIK = parent->rotation;
        return;
    }
    float tx, ty;
    if (const spBone* grandparent = parent->parent) {
        float px, py;
        spBone_worldToLocal(grandparent, targetX, targetY, &px, &py);
        tx = (px - parent->x) * grandparent->worldScaleX;
        ty = (py - parent->y) * grandparent->worldScaleY;
    } else {
        tx = targetX - parent->x;
        ty = targetY - parent->y;
    }
    float childX = child->x, childY = child->y;
    if (child->parent != parent && child->parent) {
        float worldX, worldY;
        spBone_localToWorld(child->parent, child->x, child->y, &worldX, &worldY);
        spBone_worldToLocal(parent, worldX, worldY, &childX, &childY);
    }
    float cx = childX * parent->worldScaleX, cy = childY * parent->worldScaleY;
    float offset = std::atan2(cy, cx);
    float len1 = std::sqrt(cx * cx + cy * cy), len2 = child->data->length * child->worldScaleX;
    float cosDenominator = 2 * len1 * len2;
    if (cosDenominator < 0.0001f) {
        child->rotationIK = child->rotation
            + (std::atan2(ty, tx) * radiansToDegrees - parent->rotation - child->rotation) * alpha;
        return;
    }
    float cosine = (tx * tx + ty * ty - len1 * len1 - len2 * len2) / cosDenominator;
    if (cosine < -1) cosine = -1;
    else if (cosine > 1) cosine = 1;
    float childAngle = std::acos(cosine) * bendDirection;
    float adjacent = len1 + len2 * cosine, opposite = len2 * std::sin(childAngle);
    float parentAngle = std::atan2(ty * adjacent - tx * opposite, tx * adjacent + ty * opposite);
    float rotation = wrapOnce((parentAngle - offset) * radiansToDegrees - parent->rotation);
    parent->rotationIK = parent->rotation + rotation * alpha;
    rotation = wrapOnce((childAngle + offset) * radiansToDegrees - child->rotation);
    float childParentRotation = child->parent ? child->parent->worldRotation : 0;
    child->rotationIK = child->rotation + (rotation + parent->worldRotation - childParentRotation) * alpha;
}
