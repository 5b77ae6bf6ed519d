#pragma once

struct spAttachment;
struct spBone;
struct spIkConstraint;
struct spSkeletonData;
struct spSkin;
struct spSlot;

// One posable instance of a skeleton data.
struct spSkeleton {
    spSkeletonData* data; // not owned

    int boneCount;
    spBone** bones; // data order
    spBone* root; // the first bone, null without bones

    int slotCount;
    spSlot** slots; // data order
    spSlot** drawOrder; // back to front

    int ikConstraintCount;
    spIkConstraint** ikConstraints;

    spSkin* skin; // active skin, not owned
    float r, g, b, a;
    float time;
    int flipX, flipY;
    float x, y;

    // Private: bone lists of the world transform, one before each IK constraint and one after the last.
    int boneCacheCount;
    int* boneCacheCounts;
    spBone*** boneCache;
};

spSkeleton* spSkeleton_create(spSkeletonData* data);
void spSkeleton_dispose(spSkeleton* self);

void spSkeleton_updateCache(spSkeleton* self);
void spSkeleton_updateWorldTransform(const spSkeleton* self);

void spSkeleton_setToSetupPose(const spSkeleton* self);
void spSkeleton_setBonesToSetupPose(const spSkeleton* self);
void spSkeleton_setSlotsToSetupPose(const spSkeleton* self);

spBone* spSkeleton_findBone(const spSkeleton* self, const char* boneName);
int spSkeleton_findBoneIndex(const spSkeleton* self, const char* boneName);
spSlot* spSkeleton_findSlot(const spSkeleton* self, const char* slotName);
int spSkeleton_findSlotIndex(const spSkeleton* self, const char* slotName);

void spSkeleton_setSkin(spSkeleton* self, spSkin* skin);
// 0 when no skin has that name; a null name removes the skin.
int spSkeleton_setSkinByName(spSkeleton* self, const char* skinName);

spAttachment* spSkeleton_getAttachmentForSlotName(const spSkeleton* self, const char* slotName, const char* attachmentName);
spAttachment* spSkeleton_getAttachmentForSlotIndex(const spSkeleton* self, int slotIndex, const char* attachmentName);
// 0 when the slot or a named attachment is not found; a null name clears the slot.
int spSkeleton_setAttachment(spSkeleton* self, const char* slotName, const char* attachmentName);

spIkConstraint* spSkeleton_findIkConstraint(const spSkeleton* self, const char* ikConstraintName);

void spSkeleton_update(spSkeleton* self, float deltaTime);
