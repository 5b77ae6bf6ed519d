#pragma once

#include <string>
#include <vector>

#include "vexel/editor-support/spine/VXSpine.h"

namespace spine_test {

// Builds setup records by hand, the way the skeleton reader would, and disposes them with the test.
class SkeletonDataBuilder {
public:
    SkeletonDataBuilder() : _data(spSkeletonData_create()) {}
    ~SkeletonDataBuilder() { spSkeletonData_dispose(_data); }
    SkeletonDataBuilder(const SkeletonDataBuilder&) = delete;
    SkeletonDataBuilder& operator=(const SkeletonDataBuilder&) = delete;

    spBoneData* addBone(const char* name, const char* parent = nullptr, float x = 0, float y = 0, float rotation = 0, float length = 0)
    {
        spBoneData* bone = spBoneData_create(name, parent ? spSkeletonData_findBone(_data, parent) : nullptr);
        bone->x = x;
        bone->y = y;
        bone->rotation = rotation;
        bone->length = length;
        append(_data->bones, _data->boneCount, bone);
        return bone;
    }

    spSlotData* addSlot(const char* name, const char* bone, const char* attachment = nullptr)
    {
        spSlotData* slot = spSlotData_create(name, spSkeletonData_findBone(_data, bone));
        spSlotData_setAttachmentName(slot, attachment);
        append(_data->slots, _data->slotCount, slot);
        return slot;
    }

    spSkin* addSkin(const char* name)
    {
        spSkin* skin = spSkin_create(name);
        append(_data->skins, _data->skinCount, skin);
        if (std::string(name) == "default") _data->defaultSkin = skin;
        return skin;
    }

    // A region of the given size centred on its bone, with packed size equal to its original size.
    spRegionAttachment* addRegion(spSkin* skin, const char* slot, const char* name, float width = 20, float height = 10)
    {
        spRegionAttachment* region = spRegionAttachment_create(name);
        region->width = width;
        region->height = height;
        region->regionWidth = region->regionOriginalWidth = static_cast<int>(width);
        region->regionHeight = region->regionOriginalHeight = static_cast<int>(height);
        spRegionAttachment_updateOffset(region);
        spSkin_addAttachment(skin, spSkeletonData_findSlotIndex(_data, slot), name, region);
        return region;
    }

    spIkConstraintData* addIk(const char* name, std::vector<const char*> bones, const char* target, int bendDirection = 1, float mix = 1)
    {
        spIkConstraintData* ik = spIkConstraintData_create(name);
        ik->boneCount = static_cast<int>(bones.size());
        ik->bones = static_cast<spBoneData**>(spCalloc(bones.size(), sizeof(spBoneData*), __FILE__, __LINE__));
        for (size_t i = 0; i < bones.size(); ++i) ik->bones[i] = spSkeletonData_findBone(_data, bones[i]);
        ik->target = spSkeletonData_findBone(_data, target);
        ik->bendDirection = bendDirection;
        ik->mix = mix;
        append(_data->ikConstraints, _data->ikConstraintCount, ik);
        return ik;
    }

    spEventData* addEvent(const char* name)
    {
        spEventData* event = spEventData_create(name);
        append(_data->events, _data->eventCount, event);
        return event;
    }

    // An animation of the given timelines; its duration is the largest last-key time.
    spAnimation* addAnimation(const char* name, std::vector<spTimeline*> timelines, float duration)
    {
        spAnimation* animation = spAnimation_create(name, static_cast<int>(timelines.size()));
        for (size_t i = 0; i < timelines.size(); ++i) animation->timelines[i] = timelines[i];
        animation->duration = duration;
        append(_data->animations, _data->animationCount, animation);
        return animation;
    }

    spSkeletonData* data() const { return _data; }
    int boneIndex(const char* name) const { return spSkeletonData_findBoneIndex(_data, name); }
    int slotIndex(const char* name) const { return spSkeletonData_findSlotIndex(_data, name); }

private:
    template <typename Record>
    static void append(Record**& records, int& count, Record* record)
    {
        auto** grown = static_cast<Record**>(spCalloc(count + 1, sizeof(Record*), __FILE__, __LINE__));
        for (int i = 0; i < count; ++i) grown[i] = records[i];
        grown[count++] = record;
        spFree(records);
        records = grown;
    }

    spSkeletonData* _data;
};

// A skeleton of the data, disposed with the test.
struct SkeletonHandle {
    explicit SkeletonHandle(spSkeletonData* data) : skeleton(spSkeleton_create(data)) {}
    ~SkeletonHandle() { spSkeleton_dispose(skeleton); }
    SkeletonHandle(const SkeletonHandle&) = delete;
    SkeletonHandle& operator=(const SkeletonHandle&) = delete;
    spSkeleton* operator->() const { return skeleton; }
    operator spSkeleton*() const { return skeleton; }
    spSkeleton* skeleton;
};

// An event timeline keyed at the given times, each key firing its own event of the data.
inline spEventTimeline* eventTimeline(spEventData* data, const std::vector<float>& times)
{
    spEventTimeline* timeline = spEventTimeline_create(static_cast<int>(times.size()));
    for (size_t i = 0; i < times.size(); ++i) {
        spEvent* event = spEvent_create(data);
        event->intValue = static_cast<int>(i);
        spEventTimeline_setFrame(timeline, static_cast<int>(i), times[i], event);
    }
    return timeline;
}

// An atlas of regions on one page, without a texture: enough for the attachment loader.
class ManualAtlas {
public:
    ManualAtlas(int pageWidth = 64, int pageHeight = 32) : atlas(SP_NEW(spAtlas))
    {
        page = spAtlasPage_create(atlas, "page.png");
        page->width = pageWidth;
        page->height = pageHeight;
        atlas->pages = page;
    }
    ~ManualAtlas() { spAtlas_dispose(atlas); }
    ManualAtlas(const ManualAtlas&) = delete;
    ManualAtlas& operator=(const ManualAtlas&) = delete;

    spAtlasRegion* add(const char* name, int x, int y, int width, int height, bool rotate = false)
    {
        spAtlasRegion* region = spAtlasRegion_create();
        region->name = spCopyString(name);
        region->page = page;
        region->x = x;
        region->y = y;
        region->width = region->originalWidth = width;
        region->height = region->originalHeight = height;
        region->rotate = rotate;
        region->u = static_cast<float>(x) / page->width;
        region->v = static_cast<float>(y) / page->height;
        region->u2 = static_cast<float>(x + (rotate ? height : width)) / page->width;
        region->v2 = static_cast<float>(y + (rotate ? width : height)) / page->height;
        spAtlasRegion** last = &atlas->regions;
        while (*last) last = &(*last)->next;
        *last = region;
        return region;
    }

    spAtlas* atlas;
    spAtlasPage* page;
};

inline spRotateTimeline* rotateTimeline(int boneIndex, const std::vector<std::pair<float, float>>& keys)
{
    spRotateTimeline* timeline = spRotateTimeline_create(static_cast<int>(keys.size()));
    timeline->boneIndex = boneIndex;
    for (size_t i = 0; i < keys.size(); ++i) spRotateTimeline_setFrame(timeline, static_cast<int>(i), keys[i].first, keys[i].second);
    return timeline;
}

} // namespace spine_test
