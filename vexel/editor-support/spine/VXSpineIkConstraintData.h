#pragma once

struct spBoneData;

struct spIkConstraintData {
    const char* name;
    int boneCount;
    spBoneData** bones; // one or two bones, parent first; the array is owned, the bones are not
    spBoneData* target;
    int bendDirection; // 1 or -1
    float mix;
};

spIkConstraintData* spIkConstraintData_create(const char* name);
void spIkConstraintData_dispose(spIkConstraintData* self);
