#pragma once

struct spBone;
struct spIkConstraintData;
struct spSkeleton;

struct spIkConstraint {
    spIkConstraintData* data;
    int boneCount;
    spBone** bones; // parent first; the array is owned
    spBone* target;
    int bendDirection;
    float mix;
};

spIkConstraint* spIkConstraint_create(spIkConstraintData* data, const spSkeleton* skeleton);
// The same, its bones found by name with findBone(context, name): a skeleton being made finds
// them in an index of its bones.
spIkConstraint* spIkConstraint_createFinding(spIkConstraintData* data, spBone* (*findBone)(const void* context, const char* name),
    const void* context);
void spIkConstraint_dispose(spIkConstraint* self);
void spIkConstraint_apply(spIkConstraint* self);
// Turns one bone toward the target, by alpha.
void spIkConstraint_apply1(spBone* bone, float targetX, float targetY, float alpha);
// Bends a parent and child bone so the child's tip reaches toward the target, by alpha.
void spIkConstraint_apply2(spBone* parent, spBone* child, float targetX, float targetY, int bendDirection, float alpha);
