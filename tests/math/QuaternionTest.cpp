#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "MathTestHelpers.h"
#include "vexel/math/VXQuaternion.h"

using namespace vexel;
using vexel_math_test::expectSameRotation;

namespace {

constexpr float kHalfPi = 1.57079632679f;

Quaternion aboutZ(float angle)
{
    return Quaternion(0, 0, std::sin(angle / 2), std::cos(angle / 2));
}

float length(const Quaternion& q)
{
    return std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
}

bool sameBits(const Quaternion& a, const Quaternion& b)
{
    return std::memcmp(&a, &b, sizeof(Quaternion)) == 0;
}

} // namespace

TEST(Quaternion, DefaultAndSharedIdentity)
{
    EXPECT_EQ(Quaternion(), Quaternion(0, 0, 0, 1));
    EXPECT_EQ(Quaternion::identity(), Quaternion(0, 0, 0, 1));
    EXPECT_EQ(&Quaternion::identity(), &Quaternion::identity());
    EXPECT_TRUE(Quaternion(0, 0, 0, 0).isZero());
    EXPECT_FALSE(Quaternion().isZero());
    EXPECT_FALSE(Quaternion(0, 0, -1e-30f, 0).isZero());
}

TEST(Quaternion, AxisAngleNormalisesTheAxis)
{
    Quaternion q;
    Quaternion::createFromAxisAngle(Vec3(0, 0, 3), kHalfPi, &q);
    EXPECT_NEAR(q.x, 0, 1e-7);
    EXPECT_NEAR(q.z, std::sqrt(0.5f), 1e-6);
    EXPECT_NEAR(q.w, std::sqrt(0.5f), 1e-6);

    Quaternion viaSet;
    viaSet.set(Vec3(0, 0, 3), kHalfPi);
    EXPECT_EQ(viaSet, q);
    EXPECT_EQ(Quaternion(Vec3(0, 0, 3), kHalfPi), q);
}

TEST(Quaternion, ProductFollowsTheHamiltonRule)
{
    const Quaternion i(1, 0, 0, 0), j(0, 1, 0, 0), k(0, 0, 1, 0), one(0, 0, 0, 1);
    struct Case {
        Quaternion a, b, product;
    } cases[] = {
        {i, j, k}, {j, i, Quaternion(0, 0, -1, 0)}, {j, k, i}, {k, i, j}, {i, i, Quaternion(0, 0, 0, -1)},
        {one, Quaternion(1, 2, 3, 4), Quaternion(1, 2, 3, 4)},
        {Quaternion(1, 2, 3, 4), Quaternion(5, 6, 7, 8), Quaternion(24, 48, 48, -6)},
    };
    for (const Case& c : cases) {
        Quaternion product;
        Quaternion::multiply(c.a, c.b, &product);
        EXPECT_EQ(product, c.product);
        EXPECT_EQ(c.a * c.b, c.product);
        Quaternion inPlace = c.a;
        inPlace.multiply(c.b);
        EXPECT_EQ(inPlace, c.product);
    }
    // Composing two quarter turns gives a half turn.
    expectSameRotation(aboutZ(kHalfPi) * aboutZ(kHalfPi), aboutZ(2 * kHalfPi), 1e-6f);
}

TEST(Quaternion, InverseOfUnitIsExactlyTheConjugate)
{
    Quaternion q(0.0f, 0.6f, 0.0f, 0.8f);
    ASSERT_EQ(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w, 1.0f);
    Quaternion inv = q;
    EXPECT_TRUE(inv.inverse());
    EXPECT_TRUE(sameBits(inv, Quaternion(-0.0f, -0.6f, -0.0f, 0.8f)));
}

TEST(Quaternion, InverseOfNonUnitDividesByTheSquaredLength)
{
    struct Case {
        Quaternion q, inverse;
    } cases[] = {
        {{0, 0, 0, 2}, {0, 0, 0, 0.5f}},
        {{1, 1, 1, 1}, {-0.25f, -0.25f, -0.25f, 0.25f}},
    };
    for (const Case& c : cases) {
        Quaternion inv = c.q;
        EXPECT_TRUE(inv.inverse());
        EXPECT_EQ(inv, c.inverse);
        expectSameRotation(c.q * inv, Quaternion::identity(), 1e-6f);
    }
}

TEST(Quaternion, InverseOfZeroFailsAndKeepsTheValue)
{
    for (Quaternion q : {Quaternion(0, 0, 0, 0), Quaternion(0, 0, 0, 1e-4f)}) {
        Quaternion before = q;
        EXPECT_FALSE(q.inverse());
        EXPECT_EQ(q, before);
    }
}

TEST(Quaternion, NormaliseLeavesUnitAndNearZeroAlone)
{
    struct Case {
        Quaternion in, out;
    } cases[] = {
        {{0, 0, 3, 4}, {0, 0, 0.6f, 0.8f}},
        {{0, 0, 0, 1}, {0, 0, 0, 1}},
        {{0, 0, 0, 0}, {0, 0, 0, 0}},
        {{0, 0, 0, 5e-7f}, {0, 0, 0, 5e-7f}},
    };
    for (const Case& c : cases) {
        Quaternion q = c.in;
        q.normalize();
        EXPECT_FLOAT_EQ(q.z, c.out.z);
        EXPECT_FLOAT_EQ(q.w, c.out.w);
    }
}

TEST(Quaternion, LerpIsComponentWiseAndExactAtTheEnds)
{
    Quaternion a = Quaternion::identity(), b(0, 0, 1, 0), out;
    Quaternion::lerp(a, b, 0.5f, &out);
    EXPECT_EQ(out, Quaternion(0, 0, 0.5f, 0.5f));
    Quaternion odd(0.1f, 0.2f, 0.3f, 0.7f);
    Quaternion::lerp(odd, b, 0.0f, &out);
    EXPECT_TRUE(sameBits(out, odd));
    Quaternion::lerp(a, odd, 1.0f, &out);
    EXPECT_TRUE(sameBits(out, odd));
}

TEST(Quaternion, SlerpFollowsTheArcWithUnitLength)
{
    const Quaternion from = Quaternion::identity();
    const Quaternion to = aboutZ(kHalfPi);
    for (float t : {0.1f, 0.25f, 0.5f, 0.75f, 0.9f}) {
        SCOPED_TRACE(t);
        Quaternion q;
        Quaternion::slerp(from, to, t, &q);
        expectSameRotation(q, aboutZ(t * kHalfPi), 2e-5f);
        EXPECT_NEAR(length(q), 1.0f, 1e-5);
    }

    // A wide arc between two arbitrary rotations.
    Quaternion p(Vec3(1, 2, 3), 0.3f), r(Vec3(-2, 0.5f, 1), 2.4f), mid;
    Quaternion::slerp(p, r, 0.5f, &mid);
    Quaternion halfway;
    Quaternion relative = p;
    relative.inverse();
    relative = relative * r;
    float angle = 2 * std::acos(relative.w);
    Vec3 axis(relative.x, relative.y, relative.z);
    halfway = p * Quaternion(axis, angle / 2);
    expectSameRotation(mid, halfway, 1e-4f);
    EXPECT_NEAR(length(mid), 1.0f, 1e-4);
}

TEST(Quaternion, SlerpTakesTheShortWayRound)
{
    Quaternion q;
    Quaternion negated = aboutZ(kHalfPi);
    negated.set(-negated.x, -negated.y, -negated.z, -negated.w);
    Quaternion::slerp(Quaternion::identity(), negated, 0.5f, &q);
    expectSameRotation(q, aboutZ(kHalfPi / 2), 2e-5f);
}

TEST(Quaternion, SlerpEndsAndEqualInputsAreBitExact)
{
    Quaternion a(0.1f, 0.2f, 0.3f, 0.9f), b = aboutZ(1.0f), q;
    Quaternion::slerp(a, b, 0.0f, &q);
    EXPECT_TRUE(sameBits(q, a));
    Quaternion::slerp(a, b, 1.0f, &q);
    EXPECT_TRUE(sameBits(q, b));
    Quaternion::slerp(a, a, 0.3f, &q);
    EXPECT_TRUE(sameBits(q, a));
}

TEST(Quaternion, SlerpCorrectsSlightlyUnnormalisedInputs)
{
    Quaternion a = Quaternion(0, 0, 0, 1.01f), b = aboutZ(kHalfPi) , q;
    b.set(b.x * 0.99f, b.y * 0.99f, b.z * 0.99f, b.w * 0.99f);
    Quaternion::slerp(a, b, 0.5f, &q);
    EXPECT_NEAR(length(q), 1.0f, 1e-3);
}
