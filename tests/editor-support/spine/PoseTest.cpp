#include <gtest/gtest.h>

#include <cmath>

#include "tests/editor-support/spine/SpineFixture.h"

using namespace spine_test;

namespace {
const float degreesToRadians = 0.017453292f;

// The world point of a local one, from the bone's matrix.
void toWorld(const spBone* bone, float x, float y, float* worldX, float* worldY)
{
    *worldX = x * bone->m00 + y * bone->m01 + bone->worldX;
    *worldY = x * bone->m10 + y * bone->m11 + bone->worldY;
}

// Where the tip of a bone of the given length lies in the world.
void tipOf(const spBone* bone, float* x, float* y)
{
    toWorld(bone, bone->data->length, 0, x, y);
}
} // namespace

TEST(SpinePose, ChildrenFollowTheirParentsWorldTransform)
{
    struct Case {
        const char* name;
        float rotation, scaleX, scaleY;
        int inheritRotation, inheritScale, skeletonFlipX, skeletonFlipY;
    };
    const Case cases[] = {
        {"plain", 0, 1, 1, 1, 1, 0, 0},
        {"rotated parent", 90, 1, 1, 1, 1, 0, 0},
        {"scaled parent", 30, 2, 0.5f, 1, 1, 0, 0},
        {"rotation not inherited", 45, 1, 1, 0, 1, 0, 0},
        {"scale not inherited", 45, 3, 2, 1, 0, 0, 0},
        {"uniformly scaled parent", 60, 2, 2, 1, 1, 1, 0},
        {"skeleton flipped in x", 30, 1, 1, 1, 1, 1, 0},
        {"skeleton flipped in y", 30, 1, 1, 1, 1, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SkeletonDataBuilder builder;
        spBoneData* rootData = builder.addBone("root", nullptr, 10, 5, c.rotation);
        rootData->scaleX = c.scaleX;
        rootData->scaleY = c.scaleY;
        spBoneData* childData = builder.addBone("child", "root", 4, 3, 15);
        childData->inheritRotation = c.inheritRotation;
        childData->inheritScale = c.inheritScale;
        SkeletonHandle skeleton(builder.data());
        skeleton->flipX = c.skeletonFlipX;
        skeleton->flipY = c.skeletonFlipY;
        spSkeleton_updateWorldTransform(skeleton);
        spBone* root = skeleton->bones[0];
        spBone* child = skeleton->bones[1];

        EXPECT_FLOAT_EQ(root->worldX, c.skeletonFlipX ? -10.0f : 10.0f);
        EXPECT_FLOAT_EQ(root->worldY, c.skeletonFlipY ? -5.0f : 5.0f);
        float rc = std::cos(c.rotation * degreesToRadians);
        EXPECT_NEAR(root->m00, (c.skeletonFlipX ? -rc : rc) * c.scaleX, 1e-5);
        EXPECT_NEAR(root->m11, (c.skeletonFlipY ? -rc : rc) * c.scaleY, 1e-5);

        float x, y;
        toWorld(root, 4, 3, &x, &y);
        EXPECT_NEAR(child->worldX, x, 1e-4);
        EXPECT_NEAR(child->worldY, y, 1e-4);
        EXPECT_FLOAT_EQ(child->worldRotation, c.inheritRotation ? c.rotation + 15 : 15);
        EXPECT_FLOAT_EQ(child->worldScaleX, c.inheritScale ? c.scaleX : 1);
        EXPECT_FLOAT_EQ(child->worldScaleY, c.inheritScale ? c.scaleY : 1);
        EXPECT_EQ(child->worldFlipX, c.skeletonFlipX);
        EXPECT_EQ(child->worldFlipY, c.skeletonFlipY);

        // worldToLocal undoes localToWorld for a uniform scale (its formula takes m00 and m11 as
        // they are, as the exporter's solver does).
        if (child->worldScaleX == child->worldScaleY) {
            float localX, localY;
            spBone_localToWorld(child, 7, -2, &x, &y);
            spBone_worldToLocal(child, x, y, &localX, &localY);
            EXPECT_NEAR(localX, 7, 1e-3);
            EXPECT_NEAR(localY, -2, 1e-3);
        }
    }
}

TEST(SpinePose, NewSkeletonDrawsEveryVertexAtItsPosition)
{
    SkeletonDataBuilder builder;
    builder.addBone("root", nullptr, 30, 40, 20);
    builder.addSlot("body", "root", "image");
    spRegionAttachment* region = builder.addRegion(builder.addSkin("default"), "body", "image");
    SkeletonHandle skeleton(builder.data());
    skeleton->x = 3;
    skeleton->y = 4;
    float vertices[8];
    spRegionAttachment_computeWorldVertices(region, skeleton->bones[0], vertices);
    for (int i = 0; i < 8; i += 2) {
        EXPECT_EQ(vertices[i], 3);
        EXPECT_EQ(vertices[i + 1], 4);
    }
}

TEST(SpinePose, SetupPoseRestoresBonesSlotsAndConstraints)
{
    SkeletonDataBuilder builder;
    builder.addBone("root", nullptr, 1, 2, 3);
    builder.addBone("arm", "root", 5, 0, 0, 10);
    spSlotData* slotData = builder.addSlot("body", "root", "image");
    slotData->r = 0.5f;
    builder.addSlot("hat", "root");
    spRegionAttachment* image = builder.addRegion(builder.addSkin("default"), "body", "image");
    builder.addIk("reach", {"arm"}, "root", -1, 0.75f);
    SkeletonHandle skeleton(builder.data());
    spBone* root = skeleton->bones[0];
    root->x = 100;
    root->rotation = 50;
    root->scaleY = 3;
    root->flipX = 1;
    skeleton->ikConstraints[0]->mix = 0.1f;
    skeleton->ikConstraints[0]->bendDirection = 1;
    skeleton->slots[0]->r = 1;
    spSlot_setAttachment(skeleton->slots[0], nullptr);
    skeleton->drawOrder[0] = skeleton->slots[1];
    skeleton->drawOrder[1] = skeleton->slots[0];

    spSkeleton_setToSetupPose(skeleton);
    EXPECT_EQ(root->x, 1);
    EXPECT_EQ(root->rotation, 3);
    EXPECT_EQ(root->rotationIK, 3);
    EXPECT_EQ(root->scaleY, 1);
    EXPECT_EQ(root->flipX, 0);
    EXPECT_EQ(skeleton->ikConstraints[0]->mix, 0.75f);
    EXPECT_EQ(skeleton->ikConstraints[0]->bendDirection, -1);
    EXPECT_EQ(skeleton->slots[0]->r, 0.5f);
    EXPECT_EQ(skeleton->slots[0]->attachment, image);
    EXPECT_EQ(skeleton->drawOrder[0], skeleton->slots[0]);
    EXPECT_EQ(spSkeleton_findBone(skeleton, "arm"), skeleton->bones[1]);
    EXPECT_EQ(spSkeleton_findSlot(skeleton, "hat"), skeleton->slots[1]);
    EXPECT_EQ(spSkeleton_findSlot(skeleton, "legs"), nullptr);
    spSkeleton_update(skeleton, 0.25f);
    spSkeleton_update(skeleton, 0.5f);
    EXPECT_FLOAT_EQ(skeleton->time, 0.75f);
}

TEST(SpinePose, OneBoneIkTurnsTowardTheTargetByItsMix)
{
    for (float mix : {1.0f, 0.5f, 0.0f}) {
        SCOPED_TRACE(mix);
        SkeletonDataBuilder builder;
        builder.addBone("root");
        builder.addBone("arm", "root", 0, 0, 10, 5);
        builder.addBone("target", "root", 0, 10);
        builder.addIk("aim", {"arm"}, "target", 1, mix);
        SkeletonHandle skeleton(builder.data());
        spSkeleton_updateWorldTransform(skeleton);
        // The target lies straight up from the arm: 90 degrees.
        EXPECT_NEAR(skeleton->bones[1]->worldRotation, 10 + (90 - 10) * mix, 1e-4);
        EXPECT_EQ(skeleton->bones[1]->rotation, 10) << "IK leaves the animated rotation alone";
    }
}

TEST(SpinePose, TwoBoneIkReachesOrStretchesTowardTheTarget)
{
    struct Case {
        const char* name;
        float targetX, targetY;
        int bendDirection;
    };
    // Upper arm 10 long, forearm 10 long, from the origin.
    const Case cases[] = {
        {"within reach, bent one way", 12, 8, 1},
        {"within reach, bent the other way", 12, 8, -1},
        {"out of reach", 0, 50, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SkeletonDataBuilder builder;
        builder.addBone("root");
        builder.addBone("upper", "root", 0, 0, 0, 10);
        builder.addBone("fore", "upper", 10, 0, 0, 10);
        builder.addBone("target", "root", c.targetX, c.targetY);
        builder.addIk("arm", {"upper", "fore"}, "target", c.bendDirection, 1);
        SkeletonHandle skeleton(builder.data());
        spSkeleton_updateWorldTransform(skeleton);
        spBone* upper = skeleton->bones[1];
        spBone* fore = skeleton->bones[2];
        float tipX, tipY;
        tipOf(fore, &tipX, &tipY);
        float distance = std::sqrt(c.targetX * c.targetX + c.targetY * c.targetY);
        if (distance <= 20) {
            EXPECT_NEAR(tipX, c.targetX, 1e-3);
            EXPECT_NEAR(tipY, c.targetY, 1e-3);
            // The elbow bends to the chosen side of the line to the target.
            float cross = c.targetX * fore->worldY - c.targetY * fore->worldX;
            EXPECT_EQ(cross < 0, c.bendDirection > 0);
        } else {
            // Straightened toward the target.
            EXPECT_NEAR(upper->worldRotation, std::atan2(c.targetY, c.targetX) / degreesToRadians, 1e-3);
            EXPECT_NEAR(fore->worldRotation, upper->worldRotation, 1e-3);
        }
    }
}

TEST(SpinePose, TwoBoneIkWithAZeroLengthChildTurnsOnlyTheChild)
{
    SkeletonDataBuilder builder;
    builder.addBone("root");
    builder.addBone("upper", "root", 0, 0, 20, 10);
    builder.addBone("fore", "upper", 10, 0, 5, 0);
    builder.addBone("target", "root", 0, 10);
    builder.addIk("arm", {"upper", "fore"}, "target");
    SkeletonHandle skeleton(builder.data());
    spSkeleton_updateWorldTransform(skeleton);
    EXPECT_EQ(skeleton->bones[1]->rotationIK, 20);
    EXPECT_NEAR(skeleton->bones[2]->rotationIK, 5 + (90 - 20 - 5), 1e-4);
}

TEST(SpinePose, BonesBelowAConstraintAreTransformedAfterIt)
{
    SkeletonDataBuilder builder;
    builder.addBone("root");
    builder.addBone("arm", "root", 0, 0, 0, 10);
    builder.addBone("hand", "arm", 10, 0);
    builder.addBone("target", "root", 0, 10);
    builder.addIk("aim", {"arm"}, "target");
    SkeletonHandle skeleton(builder.data());
    ASSERT_EQ(skeleton->boneCacheCount, 2);
    EXPECT_EQ(skeleton->boneCacheCounts[0], 4) << "every bone before the constraint";
    EXPECT_EQ(skeleton->boneCacheCounts[1], 2) << "arm, hand after it";
    spSkeleton_updateWorldTransform(skeleton);
    // The hand sits at the tip of the arm turned up to the target.
    EXPECT_NEAR(skeleton->bones[2]->worldX, 0, 1e-4);
    EXPECT_NEAR(skeleton->bones[2]->worldY, 10, 1e-4);
}
