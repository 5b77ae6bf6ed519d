#include "vexel/editor-support/spine/VXSpineSkeletonData.h"

#include <cstring>

#include "vexel/editor-support/spine/VXSpineAnimation.h"
#include "vexel/editor-support/spine/VXSpineBoneData.h"
#include "vexel/editor-support/spine/VXSpineEventData.h"
#include "vexel/editor-support/spine/VXSpineExtension.h"
#include "vexel/editor-support/spine/VXSpineIkConstraintData.h"
#include "vexel/editor-support/spine/VXSpineSkin.h"
#include "vexel/editor-support/spine/VXSpineSlotData.h"

namespace {
// Index of the first record whose name equals name exactly, -1 when none.
template <typename Record>
int findByName(Record* const* records, int count, const char* name)
{
    if (!name || !records) return -1;
    for (int i = 0; i < count; ++i)
        if (records[i] && std::strcmp(records[i]->name, name) == 0) return i;
    return -1;
}

template <typename Record>
Record* recordByName(Record* const* records, int count, const char* name)
{
    int index = findByName(records, count, name);
    return index < 0 ? nullptr : records[index];
}

template <typename Record>
void disposeAll(Record** records, int count, void (*dispose)(Record*))
{
    if (!records) return;
    for (int i = 0; i < count; ++i) dispose(records[i]);
    spFree(records);
}
} // namespace

spSkeletonData* spSkeletonData_create()
{
    return SP_NEW(spSkeletonData);
}

void spSkeletonData_dispose(spSkeletonData* self)
{
    if (!self) return;
    disposeAll(self->bones, self->boneCount, spBoneData_dispose);
    disposeAll(self->slots, self->slotCount, spSlotData_dispose);
    disposeAll(self->skins, self->skinCount, spSkin_dispose);
    disposeAll(self->events, self->eventCount, spEventData_dispose);
    disposeAll(self->animations, self->animationCount, spAnimation_dispose);
    disposeAll(self->ikConstraints, self->ikConstraintCount, spIkConstraintData_dispose);
    spFree(const_cast<char*>(self->hash));
    spFree(const_cast<char*>(self->version));
    spFree(self);
}

spBoneData* spSkeletonData_findBone(const spSkeletonData* self, const char* boneName)
{
    return recordByName(self->bones, self->boneCount, boneName);
}

int spSkeletonData_findBoneIndex(const spSkeletonData* self, const char* boneName)
{
    return findByName(self->bones, self->boneCount, boneName);
}

spSlotData* spSkeletonData_findSlot(const spSkeletonData* self, const char* slotName)
{
    return recordByName(self->slots, self->slotCount, slotName);
}

int spSkeletonData_findSlotIndex(const spSkeletonData* self, const char* slotName)
{
    return findByName(self->slots, self->slotCount, slotName);
}

spSkin* spSkeletonData_findSkin(const spSkeletonData* self, const char* skinName)
{
    return recordByName(self->skins, self->skinCount, skinName);
}

spEventData* spSkeletonData_findEvent(const spSkeletonData* self, const char* eventName)
{
    return recordByName(self->events, self->eventCount, eventName);
}

spAnimation* spSkeletonData_findAnimation(const spSkeletonData* self, const char* animationName)
{
    return recordByName(self->animations, self->animationCount, animationName);
}

spIkConstraintData* spSkeletonData_findIkConstraint(const spSkeletonData* self, const char* ikConstraintName)
{
    return recordByName(self->ikConstraints, self->ikConstraintCount, ikConstraintName);
}
