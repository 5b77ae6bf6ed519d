#include "vexel/editor-support/spine/VXSpineSkeleton.h"

#include <cstring>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "vexel/editor-support/spine/VXSpineBone.h"
#include "vexel/editor-support/spine/VXSpineBoneData.h"
#include "vexel/editor-support/spine/VXSpineExtension.h"
#include "vexel/editor-support/spine/VXSpineIkConstraint.h"
#include "vexel/editor-support/spine/VXSpineIkConstraintData.h"
#include "vexel/editor-support/spine/VXSpineSkeletonData.h"
#include "vexel/editor-support/spine/VXSpineSkin.h"
#include "vexel/editor-support/spine/VXSpineSlot.h"
#include "vexel/editor-support/spine/VXSpineSlotData.h"

namespace {
void releaseBoneCache(spSkeleton* self)
{
    for (int i = 0; self->boneCache && i < self->boneCacheCount; ++i) spFree(self->boneCache[i]);
    spFree(self->boneCache);
    spFree(self->boneCacheCounts);
    self->boneCache = nullptr;
    self->boneCacheCounts = nullptr;
    self->boneCacheCount = 0;
}
} // namespace

spSkeleton* spSkeleton_create(spSkeletonData* data)
{
    spSkeleton* self = SP_NEW(spSkeleton);
    if (!self) return nullptr;
    self->data = data;
    self->r = self->g = self->b = self->a = 1;

    self->boneCount = data->boneCount;
    self->bones = SP_NEW_ARRAY(spBone*, data->boneCount > 0 ? data->boneCount : 1);
    // Each bone's record to its bone, found by hash: a skeleton of many bones is made in linear time.
    std::unordered_map<const spBoneData*, spBone*> boneOf;
    for (int i = 0; i < self->boneCount; ++i) {
        spBoneData* boneData = data->bones[i];
        // A parent always comes earlier in the data.
        auto parent = boneData->parent ? boneOf.find(boneData->parent) : boneOf.end();
        self->bones[i] = spBone_create(boneData, self, parent == boneOf.end() ? nullptr : parent->second);
        boneOf.emplace(boneData, self->bones[i]);
    }
    self->root = self->boneCount > 0 ? self->bones[0] : nullptr;

    self->slotCount = data->slotCount;
    self->slots = SP_NEW_ARRAY(spSlot*, data->slotCount > 0 ? data->slotCount : 1);
    self->drawOrder = SP_NEW_ARRAY(spSlot*, data->slotCount > 0 ? data->slotCount : 1);
    for (int i = 0; i < self->slotCount; ++i) {
        spSlotData* slotData = data->slots[i];
        auto found = boneOf.find(slotData->boneData);
        spBone* bone = found == boneOf.end() ? self->root : found->second;
        // A slot without any bone to follow (a skeleton without bones) shows nothing.
        spSlot* slot = bone ? spSlot_createAt(slotData, bone, i) : SP_NEW(spSlot);
        if (slot) {
            slot->data = slotData;
            slot->dataIndex = i;
        }
        self->slots[i] = slot;
        self->drawOrder[i] = slot;
    }

    self->ikConstraintCount = data->ikConstraintCount;
    self->ikConstraints = SP_NEW_ARRAY(spIkConstraint*, data->ikConstraintCount > 0 ? data->ikConstraintCount : 1);
    // Constraints find their bones by name, the first bone of a name as a search would: through an
    // index of the names, so that many constraints over many bones are made in linear time.
    std::unordered_map<std::string_view, spBone*> boneNamed;
    for (int i = 0; i < self->boneCount; ++i)
        if (self->bones[i] && self->bones[i]->data->name) boneNamed.emplace(self->bones[i]->data->name, self->bones[i]);
    auto findBone = [](const void* context, const char* name) -> spBone* {
        const auto& index = *static_cast<const std::unordered_map<std::string_view, spBone*>*>(context);
        auto found = name ? index.find(name) : index.end();
        return found == index.end() ? nullptr : found->second;
    };
    for (int i = 0; i < self->ikConstraintCount; ++i)
        self->ikConstraints[i] = spIkConstraint_createFinding(data->ikConstraints[i], findBone, &boneNamed);

    spSkeleton_updateCache(self);
    return self;
}

void spSkeleton_dispose(spSkeleton* self)
{
    if (!self) return;
    releaseBoneCache(self);
    for (int i = 0; i < self->boneCount; ++i) spBone_dispose(self->bones[i]);
    spFree(self->bones);
    for (int i = 0; i < self->slotCount; ++i) spSlot_dispose(self->slots[i]);
    spFree(self->slots);
    for (int i = 0; i < self->ikConstraintCount; ++i) spIkConstraint_dispose(self->ikConstraints[i]);
    spFree(self->ikConstraints);
    spFree(self->drawOrder);
    spFree(self);
}

void spSkeleton_updateCache(spSkeleton* self)
{
    releaseBoneCache(self);
    int listCount = self->ikConstraintCount + 1;
    self->boneCache = SP_NEW_ARRAY(spBone**, listCount);
    self->boneCacheCounts = SP_NEW_ARRAY(int, listCount);
    self->boneCacheCount = listCount;

    // A bone goes with the first constraint whose chain holds it or its nearest such ancestor: each
    // chain is walked once, and a bone takes its parent's answer (parents come first), so a long
    // chain of bones costs no walk per bone.
    std::unordered_map<const spBone*, int> firstHolding;
    for (int i = self->ikConstraintCount - 1; i >= 0; --i) {
        const spIkConstraint* constraint = self->ikConstraints[i];
        if (constraint->boneCount <= 0) continue;
        const spBone* first = constraint->bones[0];
        for (const spBone* child = constraint->bones[constraint->boneCount - 1]; child; child = child->parent) {
            firstHolding[child] = i;
            if (child == first) break;
        }
    }
    std::unordered_map<const spBone*, int> claimedBy;
    std::vector<int> claims(static_cast<size_t>(self->boneCount > 0 ? self->boneCount : 0), -1);
    std::vector<int> sizes(static_cast<size_t>(listCount), 0);
    for (int b = 0; b < self->boneCount; ++b) {
        spBone* bone = self->bones[b];
        int claim = -1;
        if (auto holding = firstHolding.find(bone); holding != firstHolding.end()) claim = holding->second;
        else if (auto parent = bone->parent ? claimedBy.find(bone->parent) : claimedBy.end(); parent != claimedBy.end())
            claim = parent->second;
        claimedBy.emplace(bone, claim);
        claims[static_cast<size_t>(b)] = claim;
        if (claim >= 0) {
            ++sizes[static_cast<size_t>(claim)];
            ++sizes[static_cast<size_t>(claim) + 1];
        } else {
            ++sizes[0];
        }
    }
    // Each list as long as it is: a list of every bone for each constraint was constraints x bones.
    if (!self->boneCache || !self->boneCacheCounts) {
        releaseBoneCache(self);
        return;
    }
    for (int i = 0; i < listCount; ++i) {
        const int size = sizes[static_cast<size_t>(i)];
        self->boneCache[i] = SP_NEW_ARRAY(spBone*, size > 0 ? size : 1);
    }
    for (int b = 0; b < self->boneCount; ++b) {
        spBone* bone = self->bones[b];
        const int claim = claims[static_cast<size_t>(b)];
        const int first = claim >= 0 ? claim : 0;
        for (int list : {first, claim >= 0 ? claim + 1 : -1}) {
            if (list < 0 || !self->boneCache[list]) continue;
            self->boneCache[list][self->boneCacheCounts[list]++] = bone;
        }
    }
}

void spSkeleton_updateWorldTransform(const spSkeleton* self)
{
    for (int i = 0; i < self->boneCount; ++i) self->bones[i]->rotationIK = self->bones[i]->rotation;
    int last = self->boneCacheCount - 1;
    for (int i = 0; i <= last; ++i) {
        for (int j = 0; j < self->boneCacheCounts[i]; ++j) spBone_updateWorldTransform(self->boneCache[i][j]);
        if (i < last) spIkConstraint_apply(self->ikConstraints[i]);
    }
}

void spSkeleton_setToSetupPose(const spSkeleton* self)
{
    spSkeleton_setBonesToSetupPose(self);
    spSkeleton_setSlotsToSetupPose(self);
}

void spSkeleton_setBonesToSetupPose(const spSkeleton* self)
{
    for (int i = 0; i < self->boneCount; ++i) spBone_setToSetupPose(self->bones[i]);
    for (int i = 0; i < self->ikConstraintCount; ++i) {
        spIkConstraint* constraint = self->ikConstraints[i];
        constraint->bendDirection = constraint->data->bendDirection;
        constraint->mix = constraint->data->mix;
    }
}

void spSkeleton_setSlotsToSetupPose(const spSkeleton* self)
{
    for (int i = 0; i < self->slotCount; ++i) {
        self->drawOrder[i] = self->slots[i];
        spSlot_setToSetupPose(self->slots[i]);
    }
}

spBone* spSkeleton_findBone(const spSkeleton* self, const char* boneName)
{
    int index = spSkeleton_findBoneIndex(self, boneName);
    return index < 0 ? nullptr : self->bones[index];
}

int spSkeleton_findBoneIndex(const spSkeleton* self, const char* boneName)
{
    if (!boneName) return -1;
    for (int i = 0; i < self->boneCount; ++i)
        if (std::strcmp(self->bones[i]->data->name, boneName) == 0) return i;
    return -1;
}

spSlot* spSkeleton_findSlot(const spSkeleton* self, const char* slotName)
{
    int index = spSkeleton_findSlotIndex(self, slotName);
    return index < 0 ? nullptr : self->slots[index];
}

int spSkeleton_findSlotIndex(const spSkeleton* self, const char* slotName)
{
    if (!slotName) return -1;
    for (int i = 0; i < self->slotCount; ++i)
        if (std::strcmp(self->slots[i]->data->name, slotName) == 0) return i;
    return -1;
}

void spSkeleton_setSkin(spSkeleton* self, spSkin* skin)
{
    if (skin) {
        if (self->skin) {
            spSkin_attachAll(skin, self, self->skin);
        } else {
            for (int i = 0; i < self->slotCount; ++i) {
                spSlot* slot = self->slots[i];
                const char* name = slot->data->attachmentName;
                if (!name) continue;
                spAttachment* attachment = spSkin_getAttachment(skin, i, name);
                if (attachment) spSlot_setAttachment(slot, attachment);
            }
        }
    }
    self->skin = skin;
}

int spSkeleton_setSkinByName(spSkeleton* self, const char* skinName)
{
    if (!skinName) {
        spSkeleton_setSkin(self, nullptr);
        return 1;
    }
    spSkin* skin = spSkeletonData_findSkin(self->data, skinName);
    if (!skin) return 0;
    spSkeleton_setSkin(self, skin);
    return 1;
}

spAttachment* spSkeleton_getAttachmentForSlotName(const spSkeleton* self, const char* slotName, const char* attachmentName)
{
    int slotIndex = spSkeletonData_findSlotIndex(self->data, slotName);
    return spSkeleton_getAttachmentForSlotIndex(self, slotIndex, attachmentName);
}

spAttachment* spSkeleton_getAttachmentForSlotIndex(const spSkeleton* self, int slotIndex, const char* attachmentName)
{
    if (slotIndex == -1 || !attachmentName) return nullptr;
    if (self->skin) {
        spAttachment* attachment = spSkin_getAttachment(self->skin, slotIndex, attachmentName);
        if (attachment) return attachment;
    }
    if (self->data->defaultSkin) {
        spAttachment* attachment = spSkin_getAttachment(self->data->defaultSkin, slotIndex, attachmentName);
        if (attachment) return attachment;
    }
    return nullptr;
}

int spSkeleton_setAttachment(spSkeleton* self, const char* slotName, const char* attachmentName)
{
    if (!slotName) return 0;
    for (int i = 0; i < self->slotCount; ++i) {
        spSlot* slot = self->slots[i];
        if (std::strcmp(slot->data->name, slotName) != 0) continue;
        spAttachment* attachment = nullptr;
        if (attachmentName) {
            attachment = spSkeleton_getAttachmentForSlotIndex(self, i, attachmentName);
            if (!attachment) return 0;
        }
        spSlot_setAttachment(slot, attachment);
        return 1;
    }
    return 0;
}

spIkConstraint* spSkeleton_findIkConstraint(const spSkeleton* self, const char* ikConstraintName)
{
    if (!ikConstraintName) return nullptr;
    for (int i = 0; i < self->ikConstraintCount; ++i)
        if (std::strcmp(self->ikConstraints[i]->data->name, ikConstraintName) == 0) return self->ikConstraints[i];
    return nullptr;
}

void spSkeleton_update(spSkeleton* self, float deltaTime)
{
    self->time += deltaTime;
}
