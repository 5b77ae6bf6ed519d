#pragma once

struct spAnimation;
struct spBoneData;
struct spEventData;
struct spIkConstraintData;
struct spSkin;
struct spSlotData;

// The setup pose of an exported skeleton, shared read-only by every skeleton made from it; it must
// outlive them.
struct spSkeletonData {
    const char* version;
    const char* hash;
    float width, height;

    int boneCount;
    spBoneData** bones; // a parent always comes before its children

    int slotCount;
    spSlotData** slots; // setup draw order

    int skinCount;
    spSkin** skins;
    spSkin* defaultSkin; // the skin named "default", also in skins

    int eventCount;
    spEventData** events;

    int animationCount;
    spAnimation** animations;

    int ikConstraintCount;
    spIkConstraintData** ikConstraints;
};

spSkeletonData* spSkeletonData_create();
void spSkeletonData_dispose(spSkeletonData* self);

spBoneData* spSkeletonData_findBone(const spSkeletonData* self, const char* boneName);
int spSkeletonData_findBoneIndex(const spSkeletonData* self, const char* boneName);
spSlotData* spSkeletonData_findSlot(const spSkeletonData* self, const char* slotName);
int spSkeletonData_findSlotIndex(const spSkeletonData* self, const char* slotName);
spSkin* spSkeletonData_findSkin(const spSkeletonData* self, const char* skinName);
spEventData* spSkeletonData_findEvent(const spSkeletonData* self, const char* eventName);
spAnimation* spSkeletonData_findAnimation(const spSkeletonData* self, const char* animationName);
spIkConstraintData* spSkeletonData_findIkConstraint(const spSkeletonData* self, const char* ikConstraintName);
