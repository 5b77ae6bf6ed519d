#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/editor-support/spine/SpineFixture.h"

using namespace spine_test;

namespace {
// A skeleton of one root bone with a setup rotation, position and scale, and two slots.
struct Posed {
    Posed()
    {
        spBoneData* root = builder.addBone("root", nullptr, 1, 2, 10);
        root->scaleX = 2;
        builder.addSlot("body", "root", "image");
        builder.addSlot("hat", "root");
        spSkin* skin = builder.addSkin("default");
        image = builder.addRegion(skin, "body", "image");
        other = builder.addRegion(skin, "body", "other");
        builder.addIk("aim", {"root"}, "root", 1, 1);
        skeleton = spSkeleton_create(builder.data());
    }
    ~Posed() { spSkeleton_dispose(skeleton); }

    spBone* root() const { return skeleton->bones[0]; }
    spSlot* body() const { return skeleton->slots[0]; }

    SkeletonDataBuilder builder;
    spRegionAttachment* image;
    spRegionAttachment* other;
    spSkeleton* skeleton;
};

std::vector<int> firedIndexes(const spTimeline* timeline, float lastTime, float time)
{
    spEvent* events[16];
    int count = 0;
    spTimeline_apply(timeline, nullptr, lastTime, time, events, &count, 1);
    std::vector<int> indexes;
    for (int i = 0; i < count; ++i) indexes.push_back(events[i]->intValue);
    return indexes;
}
} // namespace

TEST(SpineTimelines, CurvesEaseEachSegment)
{
    spRotateTimeline* timeline = spRotateTimeline_create(4);
    spCurveTimeline_setCurve(timeline, 0, 0, 0, 1, 1);
    spCurveTimeline_setCurve(timeline, 1, 0.25f, 0, 0.75f, 1);
    spCurveTimeline_setStepped(timeline, 2);
    for (float percent : {0.0f, 0.05f, 0.3f, 0.5f, 0.77f, 0.95f, 1.0f}) {
        SCOPED_TRACE(percent);
        EXPECT_NEAR(spCurveTimeline_getCurvePercent(timeline, 0, percent), percent, 0.01);
        EXPECT_EQ(spCurveTimeline_getCurvePercent(timeline, 2, percent), 0);
        // Segments without a curve, and ones outside the timeline, are linear.
        EXPECT_EQ(spCurveTimeline_getCurvePercent(timeline, 3, percent), percent);
        EXPECT_EQ(spCurveTimeline_getCurvePercent(timeline, -1, percent), percent);
    }
    EXPECT_NEAR(spCurveTimeline_getCurvePercent(timeline, 1, 0.5f), 0.5f, 1e-5);
    EXPECT_LT(spCurveTimeline_getCurvePercent(timeline, 1, 0.2f), 0.2f) << "eases in";
    EXPECT_GT(spCurveTimeline_getCurvePercent(timeline, 1, 0.8f), 0.8f) << "eases out";
    spCurveTimeline_setLinear(timeline, 1);
    EXPECT_EQ(spCurveTimeline_getCurvePercent(timeline, 1, 0.2f), 0.2f);
    spTimeline_dispose(timeline);
}

TEST(SpineTimelines, BoneTimelinesKeyTheirValuesOnTheSetupPose)
{
    Posed posed;
    spRotateTimeline* rotate = rotateTimeline(0, {{0, 170}, {1, -170}, {2, 30}});
    spCurveTimeline_setStepped(rotate, 1);
    spTranslateTimeline* translate = spTranslateTimeline_create(2);
    spTranslateTimeline_setFrame(translate, 0, 1, 0, 0);
    spTranslateTimeline_setFrame(translate, 1, 3, 10, -20);
    spScaleTimeline* scale = spScaleTimeline_create(2);
    spTranslateTimeline_setFrame(scale, 0, 0, 1, 1);
    spTranslateTimeline_setFrame(scale, 1, 2, 3, 0);
    struct Case { float time; float rotation, x, y, scaleX, scaleY; };
    // Setup: rotation 10, position (1, 2), scale (2, 1).
    const Case cases[] = {
        {0, 10 + 170, 1, 2, 2, 1},
        {0.5f, 10 + 180, 1, 2, 2 * 1.5f, 0.75f}, // 170 to -170 goes the short way, through 180
        {1.5f, 10 - 170, 1 + 2.5f, 2 - 5, 2 * 2.5f, 0.25f}, // stepped: holds -170 until the next key
        {2, 10 + 30, 1 + 5, 2 - 10, 2 * 3, 0},
        {5, 10 + 30, 1 + 10, 2 - 20, 2 * 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        spSkeleton_setBonesToSetupPose(posed.skeleton);
        for (spTimeline* timeline : std::vector<spTimeline*>{rotate, translate, scale})
            spTimeline_apply(timeline, posed.skeleton, -1, c.time, nullptr, nullptr, 1);
        float rotation = posed.root()->rotation;
        float difference = std::remainder(rotation - c.rotation, 360.0f);
        EXPECT_NEAR(difference, 0, 1e-3) << rotation;
        EXPECT_NEAR(posed.root()->x, c.x, 1e-4);
        EXPECT_NEAR(posed.root()->y, c.y, 1e-4);
        EXPECT_NEAR(posed.root()->scaleX, c.scaleX, 1e-4);
        EXPECT_NEAR(posed.root()->scaleY, c.scaleY, 1e-4);
    }
    // Before the first key a timeline leaves the bone alone; alpha blends from the current value.
    spSkeleton_setBonesToSetupPose(posed.skeleton);
    spTimeline_apply(translate, posed.skeleton, -1, 0.5f, nullptr, nullptr, 1);
    EXPECT_EQ(posed.root()->x, 1);
    spTimeline_apply(translate, posed.skeleton, -1, 3, nullptr, nullptr, 0.25f);
    EXPECT_FLOAT_EQ(posed.root()->x, 1 + 10 * 0.25f);
    for (spTimeline* timeline : std::vector<spTimeline*>{rotate, translate, scale}) spTimeline_dispose(timeline);
}

TEST(SpineTimelines, HugeKeyedAnglesWrapWithoutLooping)
{
    Posed posed;
    spRotateTimeline* rotate = rotateTimeline(0, {{0, 3.0e38f}, {1, -3.0e38f}});
    spTimeline_apply(rotate, posed.skeleton, -1, 0.5f, nullptr, nullptr, 1);
    spTimeline_apply(rotate, posed.skeleton, -1, 2, nullptr, nullptr, 1);
    spTimeline_dispose(rotate);
}

TEST(SpineTimelines, SlotTimelinesSetColourAndAttachment)
{
    Posed posed;
    spColorTimeline* colour = spColorTimeline_create(2);
    colour->slotIndex = 0;
    spColorTimeline_setFrame(colour, 0, 0, 1, 0, 0, 1);
    spColorTimeline_setFrame(colour, 1, 1, 0, 1, 0, 0);
    spTimeline_apply(colour, posed.skeleton, -1, 0.25f, nullptr, nullptr, 1);
    EXPECT_FLOAT_EQ(posed.body()->r, 0.75f);
    EXPECT_FLOAT_EQ(posed.body()->g, 0.25f);
    EXPECT_FLOAT_EQ(posed.body()->a, 0.75f);
    posed.body()->b = 1;
    spTimeline_apply(colour, posed.skeleton, -1, 1, nullptr, nullptr, 0.5f);
    EXPECT_FLOAT_EQ(posed.body()->b, 0.5f);
    spTimeline_dispose(colour);

    spAttachmentTimeline* attachment = spAttachmentTimeline_create(3);
    attachment->slotIndex = 0;
    spAttachmentTimeline_setFrame(attachment, 0, 0.5f, "other");
    spAttachmentTimeline_setFrame(attachment, 1, 1, nullptr);
    spAttachmentTimeline_setFrame(attachment, 2, 2, "image");
    struct Step { float lastTime, time; spAttachment* before; spAttachment* after; };
    spAttachment* image = posed.image;
    spAttachment* other = posed.other;
    const Step steps[] = {
        {-1, 0.25f, image, image}, // before the first key
        {0.25f, 0.75f, image, other},
        {0.75f, 0.9f, image, image}, // the key was applied before: a change between keys stays
        {0.9f, 1.5f, image, nullptr},
        {1.5f, 2.5f, nullptr, image},
        {2.5f, 0.1f, other, other}, // wrapped: the last key is before the last time, nothing new
        {1.8f, 0.1f, other, image}, // wrapped past the last key: it applies
        {1.8f, 0.75f, image, other}, // wrapped into the first segment
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(testing::Message() << step.lastTime << " to " << step.time);
        spSlot_setAttachment(posed.body(), step.before);
        spTimeline_apply(attachment, posed.skeleton, step.lastTime, step.time, nullptr, nullptr, 1);
        EXPECT_EQ(posed.body()->attachment, step.after);
    }
    spTimeline_dispose(attachment);
}

TEST(SpineTimelines, EventsFireOnceEachBetweenTheTwoTimes)
{
    SkeletonDataBuilder builder;
    spEventTimeline* timeline = eventTimeline(builder.addEvent("e"), {0, 0.5f, 0.5f, 0.9f});
    struct Case { float lastTime, time; std::vector<int> fired; };
    const Case cases[] = {
        {-1, 0, {0}}, // a key at 0 fires on the first apply
        {0, 0.5f, {1, 2}}, // the key at the last time is past; both keys at 0.5 fire
        {0.5f, 0.6f, {}},
        {0.6f, 2, {3}},
        {0.9f, 1, {}},
        {0.95f, 0.5f, {0, 1, 2}}, // wrapped: nothing after 0.95, then up to 0.5
        {0.7f, 0.1f, {3, 0}}, // wrapped: the key after 0.7, then those up to 0.1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lastTime << " to " << c.time);
        EXPECT_EQ(firedIndexes(timeline, c.lastTime, c.time), c.fired);
    }
    int count = 0;
    spTimeline_apply(timeline, nullptr, -1, 1, nullptr, &count, 1);
    EXPECT_EQ(count, 0) << "nothing fires without a buffer";
    spTimeline_dispose(timeline);
}

TEST(SpineTimelines, LoopingAnimationFiresAcrossTheWrap)
{
    SkeletonDataBuilder builder;
    spAnimation* animation = builder.addAnimation("a", {eventTimeline(builder.addEvent("e"), {0, 0.2f, 0.95f})}, 1);
    SkeletonHandle skeleton(builder.data());
    spEvent* events[8];
    int count = 0;
    spAnimation_apply(animation, skeleton, 0.9f, 1.1f, 1, events, &count);
    ASSERT_EQ(count, 2);
    EXPECT_EQ(events[0]->intValue, 2);
    EXPECT_EQ(events[1]->intValue, 0);
    count = 0;
    spAnimation_apply(animation, skeleton, 0.9f, 1.1f, 0, events, &count);
    EXPECT_EQ(count, 1) << "without looping only the key at 0.95 lies between";
    EXPECT_EQ(spAnimation_getEventKeyCount(animation), 3);
}

TEST(SpineTimelines, DrawOrderKeysReorderTheSlots)
{
    Posed posed;
    spDrawOrderTimeline* timeline = spDrawOrderTimeline_create(2, 2);
    const int swapped[] = {1, 0};
    spDrawOrderTimeline_setFrame(timeline, 0, 0, swapped);
    spDrawOrderTimeline_setFrame(timeline, 1, 1, nullptr);
    spSkeleton* skeleton = posed.skeleton;
    spTimeline_apply(timeline, skeleton, -1, 0.5f, nullptr, nullptr, 1);
    EXPECT_EQ(skeleton->drawOrder[0], skeleton->slots[1]);
    EXPECT_EQ(skeleton->drawOrder[1], skeleton->slots[0]);
    spTimeline_apply(timeline, skeleton, -1, 1, nullptr, nullptr, 1);
    EXPECT_EQ(skeleton->drawOrder[0], skeleton->slots[0]);
    spTimeline_dispose(timeline);
}

TEST(SpineTimelines, DeformKeysApplyOnlyToTheirAttachment)
{
    Posed posed;
    spFFDTimeline* timeline = spFFDTimeline_create(2, 4);
    timeline->slotIndex = 0;
    timeline->attachment = posed.image;
    const float first[4] = {0, 0, 0, 0}, second[4] = {4, 8, -4, 2};
    spFFDTimeline_setFrame(timeline, 0, 0, first);
    spFFDTimeline_setFrame(timeline, 1, 1, second);
    spSlot* slot = posed.body();

    spSlot_setAttachment(slot, posed.other);
    spTimeline_apply(timeline, posed.skeleton, -1, 0.5f, nullptr, nullptr, 1);
    EXPECT_EQ(slot->attachmentVerticesCount, 0);

    spSlot_setAttachment(slot, posed.image);
    // A first meeting takes the keyed values whatever the alpha: there is nothing to blend from.
    spTimeline_apply(timeline, posed.skeleton, -1, 0.5f, nullptr, nullptr, 0.5f);
    ASSERT_EQ(slot->attachmentVerticesCount, 4);
    for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(slot->attachmentVertices[i], second[i] * 0.5f);
    spTimeline_apply(timeline, posed.skeleton, -1, 2, nullptr, nullptr, 0.5f);
    for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(slot->attachmentVertices[i], second[i] * 0.75f);
    float* buffer = slot->attachmentVertices;
    spSlot_setAttachment(slot, posed.image);
    EXPECT_EQ(slot->attachmentVerticesCount, 0);
    spTimeline_apply(timeline, posed.skeleton, -1, 2, nullptr, nullptr, 1);
    EXPECT_EQ(slot->attachmentVertices, buffer) << "the buffer is kept for reuse";
    spTimeline_dispose(timeline);
}

TEST(SpineTimelines, IkAndFlipTimelinesSetTheirValues)
{
    Posed posed;
    spIkConstraintTimeline* ik = spIkConstraintTimeline_create(2);
    spIkConstraintTimeline_setFrame(ik, 0, 0, 1, -1);
    spIkConstraintTimeline_setFrame(ik, 1, 1, 0, 1);
    spIkConstraint* constraint = posed.skeleton->ikConstraints[0];
    spTimeline_apply(ik, posed.skeleton, -1, 0.25f, nullptr, nullptr, 1);
    EXPECT_FLOAT_EQ(constraint->mix, 0.75f);
    EXPECT_EQ(constraint->bendDirection, -1);
    spTimeline_apply(ik, posed.skeleton, -1, 1, nullptr, nullptr, 1);
    EXPECT_FLOAT_EQ(constraint->mix, 0);
    EXPECT_EQ(constraint->bendDirection, 1);
    spSkeleton_setBonesToSetupPose(posed.skeleton);
    EXPECT_EQ(constraint->mix, 1);

    // Timelines whose index lies outside the skeleton change nothing.
    ik->ikConstraintIndex = 1;
    spTimeline_apply(ik, posed.skeleton, -1, 1, nullptr, nullptr, 1);
    EXPECT_EQ(constraint->mix, 1);
    spTimeline_dispose(ik);

    spFlipTimeline* flipX = spFlipTimeline_create(2, 1);
    spFlipTimeline* flipY = spFlipTimeline_create(1, 0);
    EXPECT_EQ(flipX->type, SP_TIMELINE_FLIPX);
    EXPECT_EQ(flipY->type, SP_TIMELINE_FLIPY);
    spFlipTimeline_setFrame(flipX, 0, 0, 1);
    spFlipTimeline_setFrame(flipX, 1, 1, 0);
    spFlipTimeline_setFrame(flipY, 0, 0, 1);
    spTimeline_apply(flipX, posed.skeleton, -1, 0.5f, nullptr, nullptr, 1);
    spTimeline_apply(flipY, posed.skeleton, -1, 0.5f, nullptr, nullptr, 1);
    EXPECT_EQ(posed.root()->flipX, 1);
    EXPECT_EQ(posed.root()->flipY, 1);
    spTimeline_apply(flipX, posed.skeleton, 0.5f, 1.5f, nullptr, nullptr, 1);
    EXPECT_EQ(posed.root()->flipX, 0);
    flipX->boneIndex = 5;
    spTimeline_apply(flipX, posed.skeleton, -1, 0.5f, nullptr, nullptr, 1);
    EXPECT_EQ(posed.root()->flipX, 0);
    spTimeline_dispose(flipX);
    spTimeline_dispose(flipY);
}
