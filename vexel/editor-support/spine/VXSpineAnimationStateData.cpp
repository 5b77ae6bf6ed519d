#include "vexel/editor-support/spine/VXSpineAnimationStateData.h"

#include "vexel/editor-support/spine/VXSpineExtension.h"
#include "vexel/editor-support/spine/VXSpineSkeletonData.h"

// The table: one "from" entry per animation mixed out of, each with its "to" entries; new entries
// go to the front of their list.
struct spMixTo {
    const spAnimation* animation;
    float duration;
    spMixTo* next;
};

struct spMixFrom {
    const spAnimation* animation;
    spMixTo* toEntries;
    spMixFrom* next;
};

spAnimationStateData* spAnimationStateData_create(spSkeletonData* skeletonData)
{
    spAnimationStateData* self = SP_NEW(spAnimationStateData);
    if (!self) return nullptr;
    self->skeletonData = skeletonData;
    return self;
}

void spAnimationStateData_dispose(spAnimationStateData* self)
{
    if (!self) return;
    for (spMixFrom* from = self->mixes; from;) {
        for (spMixTo* to = from->toEntries; to;) {
            spMixTo* next = to->next;
            spFree(to);
            to = next;
        }
        spMixFrom* next = from->next;
        spFree(from);
        from = next;
    }
    spFree(self);
}

void spAnimationStateData_setMixByName(spAnimationStateData* self, const char* fromName, const char* toName, float duration)
{
    if (!self->skeletonData) return;
    spAnimation* from = spSkeletonData_findAnimation(self->skeletonData, fromName);
    if (!from) return;
    spAnimation* to = spSkeletonData_findAnimation(self->skeletonData, toName);
    if (!to) return;
    spAnimationStateData_setMix(self, from, to, duration);
}

void spAnimationStateData_setMix(spAnimationStateData* self, spAnimation* from, spAnimation* to, float duration)
{
    spMixFrom* fromEntry = self->mixes;
    while (fromEntry && fromEntry->animation != from) fromEntry = fromEntry->next;
    if (!fromEntry) {
        fromEntry = SP_NEW(spMixFrom);
        if (!fromEntry) return;
        fromEntry->animation = from;
        fromEntry->next = self->mixes;
        self->mixes = fromEntry;
    }
    spMixTo* toEntry = fromEntry->toEntries;
    while (toEntry && toEntry->animation != to) toEntry = toEntry->next;
    if (!toEntry) {
        toEntry = SP_NEW(spMixTo);
        if (!toEntry) return;
        toEntry->animation = to;
        toEntry->next = fromEntry->toEntries;
        fromEntry->toEntries = toEntry;
    }
    toEntry->duration = duration;
}

float spAnimationStateData_getMix(const spAnimationStateData* self, const spAnimation* from, const spAnimation* to)
{
    for (const spMixFrom* fromEntry = self->mixes; fromEntry; fromEntry = fromEntry->next) {
        if (fromEntry->animation != from) continue;
        for (const spMixTo* toEntry = fromEntry->toEntries; toEntry; toEntry = toEntry->next)
            if (toEntry->animation == to) return toEntry->duration;
        break;
    }
    return self->defaultMix;
}
