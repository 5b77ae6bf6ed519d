#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "MathTestHelpers.h"
#include "vexel/math/VXMat4.h"
#include "vexel/math/VXMathUtil.h"
#include "vexel/math/VXQuaternion.h"

using namespace vexel;
using vexel_math_test::expectMat4Near;
using vexel_math_test::expectSameRotation;

namespace {

constexpr float kHalfPi = 1.57079632679f;
constexpr float kPi = 3.14159265359f;

// Columns (1, 2, 3, 4), (5, 6, 7, 8), (9, 10, 11, 12), (13, 14, 15, 16): singular (rank 2).
const Mat4 kCounting(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16);

Mat4 translation(float x, float y, float z)
{
    Mat4 m;
    Mat4::createTranslation(x, y, z, &m);
    return m;
}

Mat4 scaling(float x, float y, float z)
{
    Mat4 m;
    Mat4::createScale(x, y, z, &m);
    return m;
}

Mat4 rotation(const Vec3& axis, float angle)
{
    Mat4 m;
    Mat4::createRotation(axis, angle, &m);
    return m;
}

} // namespace

TEST(Mat4, DefaultIsIdentityAndLayoutIsColumnMajor)
{
    Mat4 m;
    EXPECT_EQ(std::memcmp(m.m, Mat4::IDENTITY.m, sizeof(m.m)), 0);
    EXPECT_EQ(sizeof(Mat4), 16 * sizeof(float));
    Mat4 t = translation(7, 8, 9);
    EXPECT_EQ(t.m[12], 7);
    EXPECT_EQ(t.m[13], 8);
    EXPECT_EQ(t.m[14], 9);
    EXPECT_EQ(t.m[15], 1);
    t.setIdentity();
    EXPECT_EQ(t, Mat4::IDENTITY);
}

TEST(Mat4, ProductsMatchHandComputedValues)
{
    struct Case {
        const char* name;
        Mat4 left, right;
        float expected[16];
    } cases[] = {
        {"counting squared", kCounting, kCounting,
         {90, 100, 110, 120, 202, 228, 254, 280, 314, 356, 398, 440, 426, 484, 542, 600}},
        {"translate then scale", translation(1, 2, 3), scaling(2, 3, 4),
         {2, 0, 0, 0, 0, 3, 0, 0, 0, 0, 4, 0, 1, 2, 3, 1}},
        {"scale then translate", scaling(2, 3, 4), translation(1, 2, 3),
         {2, 0, 0, 0, 0, 3, 0, 0, 0, 0, 4, 0, 2, 6, 12, 1}},
        {"identity on the left", Mat4::IDENTITY, kCounting,
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Mat4 product;
        Mat4::multiply(c.left, c.right, &product);
        expectMat4Near(product, c.expected, 0.0f);
        expectMat4Near(c.left * c.right, c.expected, 0.0f);
    }
}

TEST(Mat4, ProductMayWriteOverEitherInput)
{
    const float squared[16] = {90, 100, 110, 120, 202, 228, 254, 280, 314, 356, 398, 440, 426, 484, 542, 600};
    Mat4 a = kCounting;
    a.multiply(a);
    expectMat4Near(a, squared, 0.0f);

    Mat4 left = translation(1, 2, 3), right = scaling(2, 3, 4);
    Mat4::multiply(left, right, &right);
    EXPECT_EQ(right.m[12], 1);
    EXPECT_EQ(right.m[0], 2);

    Mat4 scaled = kCounting;
    MathUtil::multiplyMatrix(scaled.m, 0.5f, scaled.m);
    EXPECT_EQ(scaled.m[15], 8.0f);
}

TEST(Mat4, ComposesTranslateScaleAndRotateOnTheRight)
{
    Mat4 m = translation(1, 2, 3);
    m.scale(2, 2, 2);
    Vec3 p;
    m.transformVector(1, 1, 1, 1, &p);
    EXPECT_EQ(p, Vec3(3, 4, 5));

    Mat4 into;
    m.translate(Vec3(1, 0, 0), &into);
    into.transformPoint(Vec3(0, 0, 0), &p);
    EXPECT_EQ(p, Vec3(3, 2, 3));

    Mat4 r;
    r.rotate(Quaternion(Vec3(0, 0, 1), kHalfPi));
    r.transformPoint(Vec3(1, 0, 0), &p);
    EXPECT_NEAR(p.x, 0, 1e-6);
    EXPECT_NEAR(p.y, 1, 1e-6);
}

TEST(Mat4, TransformsDirectionsPointsAndFourVectors)
{
    Mat4 m = translation(10, 20, 30) * scaling(2, 3, 4);
    Vec3 direction(1, 1, 1);
    m.transformVector(&direction);
    EXPECT_EQ(direction, Vec3(2, 3, 4));

    Vec3 point(1, 1, 1);
    m.transformPoint(&point);
    EXPECT_EQ(point, Vec3(12, 23, 34));

    Mat4 p;
    Mat4::createPerspective(90, 1, 1, 3, &p);
    Vec4 clip(0, 0, -2, 1);
    p.transformVector(&clip);
    EXPECT_NEAR(clip.z, 1.0f, 1e-6);
    EXPECT_NEAR(clip.w, 2.0f, 1e-6);
    Vec4 viaOperator = p * Vec4(0, 0, -2, 1);
    EXPECT_EQ(viaOperator, clip);
}

TEST(Mat4, PerspectiveMatchesHandComputedValues)
{
    Mat4 m;
    Mat4::createPerspective(90, 2, 1, 3, &m);
    const float expected[16] = {0.5f, 0, 0, 0, 0, 1, 0, 0, 0, 0, -2, -1, 0, 0, -3, 0};
    expectMat4Near(m, expected, 1e-6f);

    Mat4::createPerspective(60, 1.5f, 0.5f, 100, &m);
    float d = 1.0f / std::tan(30.0f * 0.017453292f);
    EXPECT_NEAR(m.m[5], d, 1e-5);
    EXPECT_NEAR(m.m[0], d / 1.5f, 1e-5);
    EXPECT_NEAR(m.m[10], -100.5f / 99.5f, 1e-6);
    EXPECT_NEAR(m.m[14], -100.0f / 99.5f, 1e-6);
    EXPECT_EQ(m.m[15], 0.0f);
}

TEST(Mat4, PerspectiveAtAMultipleOfHalfPiLeavesTheDestinationAlone)
{
    for (float fov : {0.0f, 180.0f, 360.0f}) {
        SCOPED_TRACE(fov);
        Mat4 m = kCounting;
        Mat4::createPerspective(fov, 1.5f, 1, 100, &m);
        EXPECT_EQ(std::memcmp(m.m, kCounting.m, sizeof(m.m)), 0);
    }
}

TEST(Mat4, OrthographicMapsTheBoxOntoClipSpace)
{
    Mat4 m;
    Mat4::createOrthographicOffCenter(0, 200, 0, 100, -1, 1, &m);
    const float expected[16] = {0.01f, 0, 0, 0, 0, 0.02f, 0, 0, 0, 0, -1, 0, -1, -1, 0, 1};
    expectMat4Near(m, expected, 1e-7f);

    Vec3 corner;
    m.transformVector(200, 100, 0, 1, &corner);
    EXPECT_NEAR(corner.x, 1, 1e-6);
    EXPECT_NEAR(corner.y, 1, 1e-6);
    m.transformVector(0, 0, 1, 1, &corner);
    EXPECT_NEAR(corner.x, -1, 1e-6);
    EXPECT_NEAR(corner.z, -1, 1e-6);
}

TEST(Mat4, LookAtIsRightHanded)
{
    struct Case {
        Vec3 eye, target, up;
        float expected[16];
    } cases[] = {
        {{0, 0, 5}, {0, 0, 0}, {0, 1, 0}, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, -5, 1}},
        // Looking down -x from (1, 0, 0): the camera's x axis is world -z.
        {{1, 0, 0}, {0, 0, 0}, {0, 3, 0}, {0, 0, 1, 0, 0, 1, 0, 0, -1, 0, 0, 0, 0, 0, -1, 1}},
        {{2, 3, 4}, {2, 3, 0}, {0, 1, 0}, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -2, -3, -4, 1}},
    };
    for (const Case& c : cases) {
        Mat4 m;
        Mat4::createLookAt(c.eye, c.target, c.up, &m);
        expectMat4Near(m, c.expected, 1e-6f);
        Mat4 fromFloats;
        Mat4::createLookAt(c.eye.x, c.eye.y, c.eye.z, c.target.x, c.target.y, c.target.z, c.up.x, c.up.y,
                           c.up.z, &fromFloats);
        EXPECT_EQ(fromFloats, m);
        // The target lies straight ahead, on -z at its distance.
        Vec3 ahead;
        m.transformPoint(c.target, &ahead);
        EXPECT_NEAR(ahead.z, -c.eye.distance(c.target), 1e-5);
    }
}

TEST(Mat4, RotationFromAxisAndFromQuaternionAgree)
{
    struct Case {
        Vec3 axis;
        float angle;
    } cases[] = {{{0, 0, 1}, kHalfPi}, {{0, 0, 5}, kHalfPi}, {{1, 1, 0}, 1.0f}, {{-1, 2, 3}, -2.5f}};
    for (const Case& c : cases) {
        Mat4 fromAxis = rotation(c.axis, c.angle);
        Quaternion q;
        Quaternion::createFromAxisAngle(c.axis, c.angle, &q);
        Mat4 fromQuaternion;
        Mat4::createRotation(q, &fromQuaternion);
        expectMat4Near(fromAxis, fromQuaternion, 1e-6f);
        EXPECT_NEAR(fromAxis.determinant(), 1.0f, 1e-5);
    }

    Mat4 quarter = rotation(Vec3(0, 0, 1), kHalfPi);
    const float expected[16] = {0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    expectMat4Near(quarter, expected, 1e-7f);
}

TEST(Mat4, RotationFromQuaternionDoesNotNormalise)
{
    Mat4 m;
    Mat4::createRotation(Quaternion(0, 0, 0, 2), &m);
    EXPECT_EQ(m, Mat4::IDENTITY);
    Mat4::createRotation(Quaternion(1, 0, 0, 0), &m);
    const float halfTurnX[16] = {1, 0, 0, 0, 0, -1, 0, 0, 0, 0, -1, 0, 0, 0, 0, 1};
    expectMat4Near(m, halfTurnX, 0.0f);
    Mat4::createRotation(Quaternion(2, 0, 0, 0), &m);
    EXPECT_EQ(m.m[5], -7.0f);
}

TEST(Mat4, DeterminantAndInverse)
{
    struct Case {
        const char* name;
        Mat4 m;
        float determinant;
        float inverse[16];
    } cases[] = {
        {"translate scale", translation(1, 2, 3) * scaling(2, 4, 8), 64,
         {0.5f, 0, 0, 0, 0, 0.25f, 0, 0, 0, 0, 0.125f, 0, -0.5f, -0.5f, -0.375f, 1}},
        {"shear", Mat4(1, 0, 0, 0, 1, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1), 1,
         {1, 0, 0, 0, -1, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}},
        {"projective", Mat4(2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 1, 0, 0, 1, 0), -4,
         {0.5f, 0, 0, 0, 0, 0.5f, 0, 0, 0, 0, 0, 1, 0, 0, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FLOAT_EQ(c.m.determinant(), c.determinant);
        Mat4 inv = c.m;
        EXPECT_TRUE(inv.inverse());
        expectMat4Near(inv, c.inverse, 1e-7f);
        expectMat4Near(c.m.getInversed(), c.inverse, 1e-7f);
        expectMat4Near(c.m * inv, Mat4::IDENTITY, 1e-6f);
    }

    Mat4 general = translation(-3, 7, 0.5f) * rotation(Vec3(1, 2, 3), 0.7f) * scaling(1.5f, 0.25f, 3);
    expectMat4Near(general * general.getInversed(), Mat4::IDENTITY, 1e-5f);
}

TEST(Mat4, SingularInverseFailsAndKeepsTheValues)
{
    for (const Mat4& singular : {kCounting, scaling(1, 0, 1), Mat4(1e-10f, 0, 0, 0, 0, 1e-10f, 0, 0, 0, 0, 1e-10f, 0, 0, 0, 0, 1e-10f)}) {
        Mat4 m = singular;
        EXPECT_FALSE(m.inverse());
        EXPECT_EQ(std::memcmp(m.m, singular.m, sizeof(m.m)), 0);
        Mat4 copy = singular.getInversed();
        EXPECT_EQ(std::memcmp(copy.m, singular.m, sizeof(copy.m)), 0);
    }
}

TEST(Mat4, TransposeSwapsRowsAndColumns)
{
    Mat4 m = kCounting;
    m.transpose();
    const float expected[16] = {1, 5, 9, 13, 2, 6, 10, 14, 3, 7, 11, 15, 4, 8, 12, 16};
    expectMat4Near(m, expected, 0.0f);
}

TEST(Mat4, DecomposeRecoversScaleRotationAndTranslation)
{
    struct Case {
        const char* name;
        Vec3 axis;
        float angle;
        Vec3 scale;
    } cases[] = {
        {"quarter turn z", {0, 0, 1}, kHalfPi, {2, 3, 4}},
        {"arbitrary axis", {1, -2, 0.5f}, 2.0f, {1, 1, 1}},
        {"mirrored", {1, 0, 0}, 0.5f, {2, 2, -3}},
        {"half turn x", {1, 0, 0}, kPi, {1, 2, 3}},
        {"half turn y", {0, 1, 0}, kPi, {1, 2, 3}},
        {"half turn z", {0, 0, 1}, kPi, {1, 2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Mat4 m = translation(1, 2, 3) * rotation(c.axis, c.angle) * scaling(c.scale.x, c.scale.y, c.scale.z);
        Vec3 scale, translate;
        Quaternion rotate;
        ASSERT_TRUE(m.decompose(&scale, &rotate, &translate));
        EXPECT_NEAR(scale.x, c.scale.x, 1e-5);
        EXPECT_NEAR(scale.y, c.scale.y, 1e-5);
        EXPECT_NEAR(scale.z, c.scale.z, 1e-5);
        EXPECT_EQ(translate, Vec3(1, 2, 3));
        expectSameRotation(rotate, Quaternion(c.axis, c.angle), 1e-5f);

        Quaternion only;
        EXPECT_TRUE(m.getRotation(&only));
        EXPECT_EQ(only, rotate);
        Quaternion::createFromRotationMatrix(m, &only);
        EXPECT_EQ(only, rotate);
    }
}

TEST(Mat4, DecomposeOfAZeroScaleWritesNoRotation)
{
    Mat4 m = translation(4, 5, 6) * scaling(1, 0, 1);
    Quaternion rotate(9, 9, 9, 9);
    Vec3 translate, scale;
    EXPECT_FALSE(m.decompose(&scale, &rotate, &translate));
    EXPECT_EQ(rotate, Quaternion(9, 9, 9, 9));
    EXPECT_EQ(translate, Vec3(4, 5, 6));
    EXPECT_EQ(scale, Vec3(1, 0, 1));
    // Without a rotation to find, a zero scale is no failure.
    EXPECT_TRUE(m.decompose(&scale, nullptr, nullptr));
}

TEST(Mat4, ProductSumsInTheTextbookOrder)
{
    // Values whose products round differently in another summation order.
    Mat4 a = rotation(Vec3(1, 2, 3), 0.7f) * scaling(1.1f, 0.3f, 7.7f);
    a.m[3] = 0.1f;
    a.m[12] = 123.456f;
    Mat4 b = rotation(Vec3(-3, 1, 0.2f), 2.1f);
    b.m[13] = -0.001f;
    b.m[7] = 3.3f;
    Mat4 product;
    Mat4::multiply(a, b, &product);
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 4; ++r) {
            float sum = a.m[r] * b.m[c * 4];
            for (int k = 1; k < 4; ++k) sum += a.m[k * 4 + r] * b.m[c * 4 + k];
            EXPECT_EQ(product.m[c * 4 + r], sum) << "column " << c << " row " << r;
        }
    }
}

// The test compares bits: a zero of either sign counts as zero, any other value (the smallest
// denormal, NaN) in any of the seven entries, or a last entry other than 1, does not.
TEST(Mat4, Affine2DTestTakesSignedZerosAndRefusesEveryOtherValue)
{
    Mat4 planar = rotation(Vec3(0, 0, 1), 0.3f) * scaling(2, 3, 4);
    planar.m[12] = 5;
    planar.m[13] = -6;
    planar.m[14] = 7;
    EXPECT_TRUE(Mat4::IDENTITY.isAffine2D());
    EXPECT_TRUE(planar.isAffine2D());
    const float denormal = std::nextafter(0.0f, 1.0f);
    for (int entry : {2, 3, 6, 7, 8, 9, 11}) {
        for (float value : {-0.0f, denormal, -denormal, 1.0f, NAN, INFINITY}) {
            Mat4 m = planar;
            m.m[entry] = value;
            EXPECT_EQ(m.isAffine2D(), value == 0.0f) << "entry " << entry << " = " << value;
        }
    }
    for (float value : {0.0f, -1.0f, 1.0f + 1e-7f, NAN}) {
        Mat4 m = planar;
        m.m[15] = value;
        EXPECT_FALSE(m.isAffine2D()) << "last entry " << value;
    }
}
