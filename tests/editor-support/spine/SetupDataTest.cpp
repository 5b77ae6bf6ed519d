#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>

#include "tests/editor-support/spine/SpineFixture.h"

using namespace spine_test;

namespace {
// Traces every runtime allocation through the debug hook and its release through the release hook.
std::map<void*, std::string>* liveAllocations = nullptr;

void* tracedAllocation(size_t size, const char* file, int line)
{
    void* pointer = std::malloc(size ? size : 1);
    if (liveAllocations) (*liveAllocations)[pointer] = std::string(file) + ":" + std::to_string(line);
    return pointer;
}

void tracedRelease(void* pointer)
{
    if (pointer && liveAllocations) liveAllocations->erase(pointer);
    std::free(pointer);
}
} // namespace

TEST(SpineSetupData, LookupsTakeTheFirstExactMatch)
{
    SkeletonDataBuilder builder;
    builder.addBone("root");
    builder.addBone("arm", "root");
    builder.addSlot("hand", "arm");
    builder.addSlot("hand", "root");
    builder.addSkin("Default");
    builder.addEvent("step");
    builder.addAnimation("walk", {}, 0);
    builder.addIk("reach", {"arm"}, "root");
    spSkeletonData* data = builder.data();

    EXPECT_EQ(spSkeletonData_findBoneIndex(data, "arm"), 1);
    EXPECT_EQ(spSkeletonData_findBone(data, "arm")->parent, data->bones[0]);
    EXPECT_EQ(spSkeletonData_findSlotIndex(data, "hand"), 0);
    EXPECT_EQ(spSkeletonData_findSlot(data, "hand")->boneData, data->bones[1]);
    struct Miss { const char* what; bool found; };
    const Miss misses[] = {
        {"bone ARM", spSkeletonData_findBone(data, "ARM") != nullptr},
        {"bone index of null", spSkeletonData_findBoneIndex(data, nullptr) != -1},
        {"slot index", spSkeletonData_findSlotIndex(data, "Hand") != -1},
        {"skin named default in another case", spSkeletonData_findSkin(data, "default") != nullptr},
        {"event", spSkeletonData_findEvent(data, "steps") != nullptr},
        {"animation", spSkeletonData_findAnimation(data, "wal") != nullptr},
        {"ik constraint", spSkeletonData_findIkConstraint(data, "") != nullptr},
    };
    for (const Miss& miss : misses) EXPECT_FALSE(miss.found) << miss.what;
    EXPECT_EQ(data->defaultSkin, nullptr);
    EXPECT_NE(spSkeletonData_findSkin(data, "Default"), nullptr);
    EXPECT_NE(spSkeletonData_findEvent(data, "step"), nullptr);
    EXPECT_NE(spSkeletonData_findAnimation(data, "walk"), nullptr);
    EXPECT_NE(spSkeletonData_findIkConstraint(data, "reach"), nullptr);
}

TEST(SpineSetupData, RecordsStartWithTheirDefaults)
{
    spBoneData* bone = spBoneData_create("b", nullptr);
    EXPECT_EQ(bone->scaleX, 1);
    EXPECT_EQ(bone->scaleY, 1);
    EXPECT_EQ(bone->inheritScale, 1);
    EXPECT_EQ(bone->inheritRotation, 1);
    EXPECT_EQ(bone->rotation, 0);
    EXPECT_EQ(bone->flipX, 0);
    spSlotData* slot = spSlotData_create("s", bone);
    EXPECT_EQ(slot->a, 1);
    EXPECT_EQ(slot->attachmentName, nullptr);
    EXPECT_EQ(slot->blendMode, SP_BLEND_MODE_NORMAL);
    spSlotData_setAttachmentName(slot, "image");
    EXPECT_STREQ(slot->attachmentName, "image");
    spSlotData_setAttachmentName(slot, nullptr);
    EXPECT_EQ(slot->attachmentName, nullptr);
    spIkConstraintData* ik = spIkConstraintData_create("ik");
    EXPECT_EQ(ik->bendDirection, 1);
    EXPECT_EQ(ik->mix, 1);
    spEventData* eventData = spEventData_create("e");
    spEvent* event = spEvent_create(eventData);
    EXPECT_EQ(event->data, eventData);
    EXPECT_EQ(event->stringValue, nullptr);
    spEvent_dispose(event);
    spEventData_dispose(eventData);
    spIkConstraintData_dispose(ik);
    spSlotData_dispose(slot);
    spBoneData_dispose(bone);
}

TEST(SpineSetupData, SkinFindsTheNewestAttachmentOfAKey)
{
    SkeletonDataBuilder builder;
    builder.addBone("root");
    builder.addSlot("body", "root");
    spSkin* skin = builder.addSkin("default");
    spRegionAttachment* older = builder.addRegion(skin, "body", "image");
    spRegionAttachment* newer = builder.addRegion(skin, "body", "image");
    spRegionAttachment* orphan = builder.addRegion(skin, "no such slot", "image");

    EXPECT_EQ(spSkin_getAttachment(skin, 0, "image"), newer);
    EXPECT_NE(older, newer);
    EXPECT_EQ(spSkin_getAttachment(skin, 0, "Image"), nullptr);
    EXPECT_EQ(spSkin_getAttachment(skin, 1, "image"), nullptr);
    // Stored under slot index -1, which no slot has.
    EXPECT_EQ(spSkin_getAttachment(skin, -1, "image"), orphan);
    SkeletonHandle skeleton(builder.data());
    EXPECT_EQ(spSkeleton_getAttachmentForSlotIndex(skeleton, -1, "image"), nullptr);
}

TEST(SpineSetupData, SkinChangesSwapOnlyShownAttachments)
{
    SkeletonDataBuilder builder;
    builder.addBone("root");
    builder.addSlot("body", "root", "image");
    builder.addSlot("hat", "root", "cap");
    builder.addSlot("cape", "root");
    spSkin* red = builder.addSkin("red");
    spSkin* blue = builder.addSkin("blue");
    spRegionAttachment* redBody = builder.addRegion(red, "body", "image");
    spRegionAttachment* redCape = builder.addRegion(red, "cape", "cloth");
    spRegionAttachment* blueBody = builder.addRegion(blue, "body", "image");
    spRegionAttachment* blueCape = builder.addRegion(blue, "cape", "cloth");
    SkeletonHandle skeleton(builder.data());
    spSlot* body = skeleton->slots[0];
    spSlot* hat = skeleton->slots[1];
    spSlot* cape = skeleton->slots[2];
    // No default skin: the setup attachments are not found until a skin is set.
    EXPECT_EQ(body->attachment, nullptr);

    EXPECT_EQ(spSkeleton_setSkinByName(skeleton, "red"), 1);
    EXPECT_EQ(body->attachment, redBody);
    EXPECT_EQ(hat->attachment, nullptr);
    EXPECT_EQ(cape->attachment, nullptr) << "a slot without a setup attachment stays empty";

    EXPECT_EQ(spSkeleton_setAttachment(skeleton, "cape", "cloth"), 1);
    EXPECT_EQ(cape->attachment, redCape);
    EXPECT_EQ(spSkeleton_setAttachment(skeleton, "cape", "silk"), 0);
    EXPECT_EQ(cape->attachment, redCape);
    EXPECT_EQ(spSkeleton_setAttachment(skeleton, "no slot", "cloth"), 0);

    // Only what the old skin shows is swapped: the body was cleared, so it stays empty.
    spSlot_setAttachment(body, nullptr);
    spSkeleton_setSkin(skeleton, blue);
    EXPECT_EQ(body->attachment, nullptr);
    EXPECT_EQ(cape->attachment, blueCape);
    EXPECT_NE(blueBody, nullptr);

    EXPECT_EQ(spSkeleton_setSkinByName(skeleton, "green"), 0);
    EXPECT_EQ(skeleton->skin, blue);
    EXPECT_EQ(spSkeleton_setSkinByName(skeleton, nullptr), 1);
    EXPECT_EQ(skeleton->skin, nullptr);
    EXPECT_EQ(cape->attachment, blueCape) << "removing the skin changes no attachment";
    EXPECT_EQ(spSkeleton_setAttachment(skeleton, "cape", nullptr), 1);
    EXPECT_EQ(cape->attachment, nullptr);
}

TEST(SpineSetupData, DefaultSkinBacksTheActiveSkin)
{
    SkeletonDataBuilder builder;
    builder.addBone("root");
    builder.addSlot("body", "root", "image");
    spSkin* base = builder.addSkin("default");
    spSkin* extra = builder.addSkin("extra");
    spRegionAttachment* baseImage = builder.addRegion(base, "body", "image");
    spRegionAttachment* extraGlow = builder.addRegion(extra, "body", "glow");
    SkeletonHandle skeleton(builder.data());
    EXPECT_EQ(skeleton->slots[0]->attachment, baseImage) << "setup pose from the default skin";
    spSkeleton_setSkin(skeleton, extra);
    EXPECT_EQ(spSkeleton_getAttachmentForSlotName(skeleton, "body", "image"), baseImage);
    EXPECT_EQ(spSkeleton_getAttachmentForSlotName(skeleton, "body", "glow"), extraGlow);
    EXPECT_EQ(spSkeleton_getAttachmentForSlotName(skeleton, "legs", "glow"), nullptr);
}

TEST(SpineSetupData, EveryRecordIsReleasedThroughTheHooks)
{
    std::map<void*, std::string> live;
    liveAllocations = &live;
    spSetAllocationHooks(nullptr, tracedAllocation, tracedRelease);
    {
        SkeletonDataBuilder builder;
        builder.addBone("root");
        builder.addBone("arm", "root", 10, 0, 0, 20);
        builder.addSlot("body", "arm", "image");
        spSkin* skin = builder.addSkin("default");
        builder.addRegion(skin, "body", "image");
        builder.addRegion(skin, "body", "image");
        spMeshAttachment* mesh = spMeshAttachment_create("mesh");
        mesh->vertexCount = 6;
        mesh->vertices = static_cast<float*>(spCalloc(6, sizeof(float), __FILE__, __LINE__));
        mesh->regionUVs = static_cast<float*>(spCalloc(6, sizeof(float), __FILE__, __LINE__));
        spMeshAttachment_updateUVs(mesh);
        spMeshAttachment_updateUVs(mesh);
        spSkin_addAttachment(skin, 0, "mesh", mesh);
        spSkin_addAttachment(skin, 0, "box", spBoundingBoxAttachment_create("box"));
        spSkin_addAttachment(skin, 0, "skinned", spSkinnedMeshAttachment_create("skinned"));
        spEventData* step = builder.addEvent("step");
        step->stringValue = spCopyString("left");
        builder.addIk("reach", {"root", "arm"}, "root");
        spAttachmentTimeline* attachments = spAttachmentTimeline_create(2);
        spAttachmentTimeline_setFrame(attachments, 0, 0, "image");
        spAttachmentTimeline_setFrame(attachments, 0, 0, "mesh");
        spDrawOrderTimeline* order = spDrawOrderTimeline_create(1, 1);
        const int reversed[] = {0};
        spDrawOrderTimeline_setFrame(order, 0, 0, reversed);
        spFFDTimeline* ffd = spFFDTimeline_create(2, 6);
        spFFDTimeline_setFrame(ffd, 1, 1, nullptr);
        builder.addAnimation("all", {eventTimeline(step, {0, 1}), attachments, order, ffd,
            rotateTimeline(0, {{0, 0}, {1, 90}}), spScaleTimeline_create(2), spTranslateTimeline_create(2),
            spColorTimeline_create(2), spIkConstraintTimeline_create(2), spFlipTimeline_create(2, 1)}, 1);
        spAnimationStateData* mixes = spAnimationStateData_create(builder.data());
        spAnimationStateData_setMixByName(mixes, "all", "all", 0.5f);
        spAnimationState* state = spAnimationState_create(mixes);
        SkeletonHandle skeleton(builder.data());
        spAnimationState_setAnimation(state, 3, builder.data()->animations[0], 1);
        spAnimationState_addAnimation(state, 3, builder.data()->animations[0], 0, 0);
        spAnimationState_update(state, 0.25f);
        spAnimationState_apply(state, skeleton);
        spAnimationState_setAnimation(state, 3, builder.data()->animations[0], 1);
        spAnimationState_dispose(state);
        spAnimationStateData_dispose(mixes);
        EXPECT_FALSE(live.empty());
    }
    spSetAllocationHooks(nullptr, nullptr, nullptr);
    liveAllocations = nullptr;
    for (const auto& allocation : live) ADD_FAILURE() << "not released: allocated at " << allocation.second;
}
