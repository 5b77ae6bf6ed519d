// Armature data records and the bone transform math.
#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "vexel/core/VXAutoreleasePool.h"
#include "vexel/editor-support/vexelstudio/VXArmatureDatas.h"
#include "vexel/editor-support/vexelstudio/VXBoneTransformMath.h"

using namespace vexelstudio;

namespace {

constexpr float kTolerance = 1e-5f;

class ArmatureDataTest : public ::testing::Test {
protected:
    void TearDown() override { vexel::PoolManager::getInstance()->getCurrentPool()->clear(); }
};

TEST_F(ArmatureDataTest, FreshRecordsHoldTheirDefaults)
{
    BaseData* base = BaseData::create();
    EXPECT_EQ(base->scaleX, 1);
    EXPECT_EQ(base->scaleY, 1);
    EXPECT_EQ(base->a + base->r + base->g + base->b, 4 * 255);
    EXPECT_FALSE(base->isUseColorInfo);
    EXPECT_EQ(TextureData::create()->pivotX, 0.5f);
    EXPECT_EQ(TextureData::create()->pivotY, 0.5f);
    FrameData* frame = FrameData::create();
    EXPECT_EQ(frame->duration, 1);
    EXPECT_EQ(frame->tweenEasing, 0);
    EXPECT_TRUE(frame->isTween);
    EXPECT_EQ(frame->blendFunc.src, 1u);
    EXPECT_EQ(frame->blendFunc.dst, 0x303u);
    MovementData* movement = MovementData::create();
    EXPECT_TRUE(movement->loop);
    EXPECT_EQ(movement->scale, 1);
    EXPECT_FLOAT_EQ(ArmatureData::create()->dataVersion, 0.1f);
    EXPECT_EQ(DisplayData::create()->displayType, VX_DISPLAY_MAX);
    EXPECT_EQ(SpriteDisplayData::create()->displayType, VX_DISPLAY_SPRITE);
    EXPECT_EQ(ArmatureDisplayData::create()->displayType, VX_DISPLAY_ARMATURE);
    EXPECT_EQ(ParticleDisplayData::create()->displayType, VX_DISPLAY_PARTICLE);
}

TEST_F(ArmatureDataTest, SubtractFoldsSkewsByOneTurnAtMostThenAddsWholeTurns)
{
    struct Case {
        float fromSkew, toSkew;
        bool limit;
        float tweenRotate;
        float skewX, skewY;
    } cases[] = {
        {0, 4, true, 0, 4 - 6.2831855f, -4 + 6.2831855f},
        {0, 4, false, 0, 4, -4},
        // Still above pi after one turn: only one turn per call.
        {0, 10, true, 0, 10 - 6.2831855f, -10 + 6.2831855f},
        {0, 1, true, 1, 1 + 6.2831853f, -1 - 6.2831853f},
        {-2, 2, false, 0, 4, -4},
    };
    for (const Case& c : cases) {
        BaseData* from = BaseData::create();
        BaseData* to = BaseData::create();
        from->skewX = c.fromSkew;
        from->skewY = -c.fromSkew;
        to->skewX = c.toSkew;
        to->skewY = -c.toSkew;
        to->tweenRotate = c.tweenRotate;
        BaseData* change = BaseData::create();
        change->zOrder = 7;
        change->subtract(from, to, c.limit);
        EXPECT_NEAR(change->skewX, c.skewX, 1e-4) << c.fromSkew << " to " << c.toSkew;
        EXPECT_NEAR(change->skewY, c.skewY, 1e-4) << c.fromSkew << " to " << c.toSkew;
        EXPECT_EQ(change->zOrder, 7);
    }
}

TEST_F(ArmatureDataTest, SubtractCarriesColourDifferencesWhenAnyRecordHasColour)
{
    BaseData* from = BaseData::create();
    BaseData* to = BaseData::create();
    from->x = 3;
    to->x = 10;
    to->scaleX = 3;
    BaseData* change = BaseData::create();
    change->subtract(from, to, false);
    EXPECT_EQ(change->x, 7);
    EXPECT_EQ(change->scaleX, 2);
    EXPECT_EQ(change->a + change->r + change->g + change->b, 0);
    EXPECT_FALSE(change->isUseColorInfo);

    from->isUseColorInfo = true;
    from->setColor(vexel::Color4B(55, 100, 200, 5));
    change->subtract(from, to, false);
    EXPECT_TRUE(change->isUseColorInfo);
    EXPECT_EQ(change->r, 200);
    EXPECT_EQ(change->g, 155);
    EXPECT_EQ(change->b, 55);
    EXPECT_EQ(change->a, 250);
}

TEST_F(ArmatureDataTest, ColoursReadBackTheirLowEightBits)
{
    BaseData* data = BaseData::create();
    data->r = 300;
    data->g = -1;
    const vexel::Color4B color = data->getColor();
    EXPECT_EQ(color.r, 44);
    EXPECT_EQ(color.g, 255);
    EXPECT_EQ(color.a, 255);
}

TEST_F(ArmatureDataTest, FrameCopyTakesTimingAndAnIndependentParameterArray)
{
    FrameData* source = FrameData::create();
    const float params[] = {0.1f, 0.2f, 0.8f};
    source->setEasingParams(params, 3);
    source->duration = 4;
    source->displayIndex = 2;
    source->tweenEasing = -1;
    source->isTween = false;
    source->blendFunc = {0x302, 1};
    source->x = 9;
    source->frameIndex = 12;
    source->eventName = "hit";

    FrameData* copy = FrameData::create();
    copy->frameIndex = 3;
    copy->eventName = "mine";
    copy->copy(source);
    source->easingParams[0] = 5;
    ASSERT_EQ(copy->easingParamCount, 3);
    EXPECT_FLOAT_EQ(copy->easingParams[0], 0.1f);
    EXPECT_FLOAT_EQ(copy->easingParams[2], 0.8f);
    EXPECT_EQ(copy->duration, 4);
    EXPECT_EQ(copy->displayIndex, 2);
    EXPECT_EQ(copy->tweenEasing, -1);
    EXPECT_FALSE(copy->isTween);
    EXPECT_EQ(copy->blendFunc.src, 0x302u);
    EXPECT_EQ(copy->x, 9);
    EXPECT_EQ(copy->frameIndex, 3);
    EXPECT_EQ(copy->eventName, "mine");

    // A plain transform record copies into a keyframe without touching its timing.
    BaseData* plain = BaseData::create();
    plain->y = 4;
    copy->copy(plain);
    EXPECT_EQ(copy->y, 4);
    EXPECT_EQ(copy->easingParamCount, 3);
}

TEST_F(ArmatureDataTest, ContainersReplaceByNameAndKeepMovementNames)
{
    AnimationData* animation = AnimationData::create();
    MovementData* first = MovementData::create();
    MovementData* second = MovementData::create();
    first->name = second->name = "walk";
    animation->addMovement(first);
    animation->addMovement(second);
    EXPECT_EQ(animation->getMovementCount(), 1);
    EXPECT_EQ(animation->getMovement("walk"), second);
    EXPECT_EQ(animation->movementNames, (std::vector<std::string>{"walk", "walk"}));
    EXPECT_EQ(first->getReferenceCount(), 1u); // only the pool's

    ArmatureData* armature = ArmatureData::create();
    BoneData* bone = BoneData::create();
    bone->name = "arm";
    armature->addBoneData(bone);
    EXPECT_EQ(armature->getBoneData("arm"), bone);
    EXPECT_EQ(armature->getBoneData("leg"), nullptr);
    EXPECT_EQ(bone->getDisplayData(0), nullptr);
    EXPECT_EQ(MovementBoneData::create()->getFrameData(3), nullptr);
    EXPECT_EQ(TextureData::create()->getContourData(-1), nullptr);
}

BaseData* dataOf(float x, float y, float skewX, float skewY, float scaleX, float scaleY)
{
    BaseData* data = BaseData::create();
    data->x = x;
    data->y = y;
    data->skewX = skewX;
    data->skewY = skewY;
    data->scaleX = scaleX;
    data->scaleY = scaleY;
    return data;
}

void expectSameTransform(const BaseData& actual, const BaseData& expected, float tolerance = kTolerance)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.skewX, expected.skewX, tolerance);
    EXPECT_NEAR(actual.skewY, expected.skewY, tolerance);
    EXPECT_NEAR(actual.scaleX, expected.scaleX, tolerance);
    EXPECT_NEAR(actual.scaleY, expected.scaleY, tolerance);
}

TEST_F(ArmatureDataTest, TransformsRoundTripThroughAffinesAndMatrices)
{
    const BaseData* cases[] = {
        dataOf(10, 20, 0.5f, -0.5f, 2, 3),   // a plain rotation
        dataOf(-4, 7, 0.3f, 0.1f, 1, 0.5f),  // a true skew
        dataOf(0, 0, 0, 0, 1, 1),
        dataOf(1, 2, -1.2f, 1.2f, 0.25f, 4),
    };
    for (const BaseData* data : cases) {
        vexel::AffineTransform affine;
        BoneTransformMath::dataToAffine(*data, affine);
        BaseData* back = BaseData::create();
        BoneTransformMath::affineToData(affine, *back);
        expectSameTransform(*back, *data);

        vexel::Mat4 matrix;
        BoneTransformMath::dataToMatrix(*data, matrix);
        EXPECT_FLOAT_EQ(matrix.m[0], affine.a);
        EXPECT_FLOAT_EQ(matrix.m[1], affine.b);
        EXPECT_FLOAT_EQ(matrix.m[4], affine.c);
        EXPECT_FLOAT_EQ(matrix.m[5], affine.d);
        EXPECT_EQ(matrix.m[10], 1);
        EXPECT_EQ(matrix.m[15], 1);
        BaseData* fromMatrix = BaseData::create();
        BoneTransformMath::matrixToData(matrix, *fromMatrix);
        expectSameTransform(*fromMatrix, *data);
    }

    vexel::AffineTransform rotation;
    BoneTransformMath::dataToAffine(*cases[0], rotation);
    EXPECT_FLOAT_EQ(rotation.a, 2 * std::cos(0.5f));
    EXPECT_FLOAT_EQ(rotation.b, -2 * std::sin(0.5f));
    EXPECT_FLOAT_EQ(rotation.c, 3 * std::sin(0.5f));
    EXPECT_FLOAT_EQ(rotation.d, 3 * std::cos(0.5f));
    EXPECT_EQ(rotation.tx, 10);
    EXPECT_EQ(rotation.ty, 20);

    vexel::Mat4 identity;
    BoneTransformMath::dataToMatrix(*cases[2], identity);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(identity.m[i], (i % 5 == 0) ? 1.0f : 0.0f) << i;

    BaseData* collapsed = BaseData::create();
    BoneTransformMath::affineToData(vexel::AffineTransformMake(0, 0, 0, 1, 0, 0), *collapsed);
    EXPECT_EQ(collapsed->scaleX, 0);
    EXPECT_EQ(collapsed->skewY, 0);
}

// How many units in the last place of the exact value a float is from it.
double unitsInTheLastPlace(float value, double exact)
{
    const float rounded = static_cast<float>(exact);
    const double unit = std::fabs(double(std::nextafter(rounded, INFINITY)) - double(rounded));
    return std::fabs(value - exact) / unit;
}

TEST_F(ArmatureDataTest, SinesAndCosinesOfSkewsAreNearlyExactEverywhere)
{
    // Quadrant edges, signed zeros, a half turn (whose sine is tiny), the reduction's edge and past
    // it, and the values that are no angles.
    const float edges[] = {0.0f,       -0.0f,      1e-30f,     0.7853982f, 1.5707964f, -1.5707964f, 3.1415927f,
                           -3.1415927f, 4.712389f, 6.2831855f, 100.0f,     -2047.9f,   4096.0f,     4096.5f,
                           -1e6f,      1e30f};
    for (float angle : edges) {
        float sine, cosine;
        BoneTransformMath::sineCosine(angle, sine, cosine);
        EXPECT_LE(unitsInTheLastPlace(sine, std::sin(double(angle))), 2.5) << angle;
        EXPECT_LE(unitsInTheLastPlace(cosine, std::cos(double(angle))), 2.5) << angle;
    }
    float sine, cosine;
    BoneTransformMath::sineCosine(-0.0f, sine, cosine);
    EXPECT_TRUE(sine == 0 && std::signbit(sine));
    EXPECT_EQ(cosine, 1);
    BoneTransformMath::sineCosine(INFINITY, sine, cosine);
    EXPECT_TRUE(std::isnan(sine) && std::isnan(cosine));

    // A sweep over the reduced range, four at a time with an angle past it among them, against one
    // at a time: the two agree to the bit, and both with the exact values.
    double worst = 0;
    for (int i = 0; i < 40000; i += 4) {
        float angles[4], sines[4], cosines[4];
        for (int k = 0; k < 4; ++k) angles[k] = -4096.0f + 0.0512f * float(i + k) + 0.001f * float(k);
        if (i % 400 == 0) angles[3] = 9000.0f;
        BoneTransformMath::sineCosines(angles, sines, cosines, 4);
        for (int k = 0; k < 4; ++k) {
            float one, other;
            BoneTransformMath::sineCosine(angles[k], one, other);
            ASSERT_EQ(one, sines[k]) << angles[k];
            ASSERT_EQ(other, cosines[k]) << angles[k];
            worst = std::max({worst, unitsInTheLastPlace(sines[k], std::sin(double(angles[k]))),
                              unitsInTheLastPlace(cosines[k], std::cos(double(angles[k])))});
        }
    }
    EXPECT_LE(worst, 2.5);
}

TEST_F(ArmatureDataTest, ParentSpaceTakesTheParentOut)
{
    struct Case {
        BaseData* node;
        BaseData* parent;
        BaseData* expected;
    } cases[] = {
        {dataOf(10, 20, 0.5f, -0.5f, 2, 3), dataOf(10, 20, 0.5f, -0.5f, 2, 3), dataOf(0, 0, 0, 0, 1, 1)},
        {dataOf(10, 20, 0.3f, 0.2f, 2, 0.5f), dataOf(5, 7, 0, 0, 1, 1), dataOf(5, 13, 0.3f, 0.2f, 2, 0.5f)},
        // A child at (1, 0) of a parent turned a quarter turn (clockwise, y up) sits at (0, -1).
        {dataOf(0, -1, 0.7f, -0.7f, 1, 1), dataOf(0, 0, 1.5707964f, -1.5707964f, 1, 1),
         dataOf(1, 0, 0.7f - 1.5707964f, -0.7f + 1.5707964f, 1, 1)},
    };
    for (const Case& c : cases) {
        BoneTransformMath::toParentSpace(*c.node, *c.parent);
        expectSameTransform(*c.node, *c.expected, 1e-4f);
    }
}

TEST_F(ArmatureDataTest, AddingThenSubtractingRestoresOnlyTheTransform)
{
    BaseData* target = dataOf(1, 2, 0.1f, 0.2f, 1.5f, 2.5f);
    target->zOrder = 4;
    target->r = 9;
    BaseData* source = dataOf(3.5f, -1, 0.25f, -0.75f, 0.5f, 0.125f);
    source->zOrder = 100;
    source->r = 100;
    BaseData* start = BaseData::create();
    start->copy(target);
    BoneTransformMath::addTransform(*target, *source);
    EXPECT_FLOAT_EQ(target->x, 4.5f);
    EXPECT_FLOAT_EQ(target->scaleY, 2.625f);
    BoneTransformMath::subtractTransform(*target, *source);
    expectSameTransform(*target, *start);
    EXPECT_EQ(target->zOrder, 4);
    EXPECT_EQ(target->r, 9);
}

} // namespace
