#pragma once

// Setup values of one bone. Rotation in degrees.
struct spBoneData {
    const char* name;
    spBoneData* parent; // not owned; null for a root
    float length;
    float x, y, rotation, scaleX, scaleY;
    int flipX, flipY;
    int inheritScale, inheritRotation;
};

spBoneData* spBoneData_create(const char* name, spBoneData* parent);
void spBoneData_dispose(spBoneData* self);
