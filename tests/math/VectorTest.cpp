#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>

#include "vexel/math/VXMathUtil.h"
#include "vexel/math/VXVec2.h"
#include "vexel/math/VXVec3.h"
#include "vexel/math/VXVec4.h"

using namespace vexel;

TEST(Vec2, NormaliseLeavesZeroAndUnitVectorsUnchanged)
{
    struct Case {
        Vec2 in, out;
    } cases[] = {
        {{0, 0}, {0, 0}},
        {{1, 0}, {1, 0}},
        {{3, 4}, {0.6f, 0.8f}},
        {{0, -5}, {0, -1}},
        // Its squared length underflows: treated as zero, not divided by.
        {{1e-38f, 0}, {1e-38f, 0}},
    };
    for (const Case& c : cases) {
        Vec2 v = c.in;
        v.normalize();
        EXPECT_FLOAT_EQ(v.x, c.out.x);
        EXPECT_FLOAT_EQ(v.y, c.out.y);
        EXPECT_EQ(c.in.getNormalized(), v);
    }
}

TEST(Vec2, EqualsWithinFloatEpsilon)
{
    struct Case {
        Vec2 a, b;
        bool equal;
    } cases[] = {
        {{0, 0}, {1e-8f, -1e-8f}, true},
        {{0, 0}, {1e-6f, 0}, false},
        {{0, 0}, {0, 1.1920929e-7f}, false},
        {{100, 100}, {100, 100}, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.a.equals(c.b), c.equal);
        EXPECT_EQ(c.b.equals(c.a), c.equal);
    }
}

TEST(Vec2, LengthDistanceAndInlineHelpers)
{
    EXPECT_EQ(Vec2(3, 4).length(), 5);
    EXPECT_EQ(Vec2(1, 1).distance(Vec2(4, 5)), 5);
    EXPECT_EQ(Vec2(1, 2).dot(Vec2(3, 4)), 11);
    EXPECT_EQ(Vec2(1, 2).getPerp(), Vec2(-2, 1));
    EXPECT_EQ(Vec2(1, 2).getMidpoint(Vec2(3, 6)), Vec2(2, 4));
    EXPECT_EQ(Vec2(1, 2) + Vec2(3, 4) - Vec2(1, 1), Vec2(3, 5));
    EXPECT_EQ(Vec2(1, 2) * 2, Vec2(2, 4));
    EXPECT_EQ(Vec2(), Vec2::ZERO);
}

TEST(Vec2, RotatesAboutAPivot)
{
    Vec2 r = Vec2(2, 1).rotateByAngle(Vec2(1, 1), 1.57079632679f);
    EXPECT_NEAR(r.x, 1, 1e-6);
    EXPECT_NEAR(r.y, 2, 1e-6);
    r = Vec2(3, 0).rotateByAngle(Vec2::ZERO, 3.14159265359f);
    EXPECT_NEAR(r.x, -3, 1e-6);
    EXPECT_NEAR(r.y, 0, 1e-6);
}

TEST(Vec2, LineIntersectionGivesUnclampedPositions)
{
    struct Case {
        const char* name;
        Vec2 a, b, c, d;
        bool hit;
        float s, t;
    } cases[] = {
        {"crossing diagonals", {0, 0}, {2, 2}, {0, 2}, {2, 0}, true, 0.5f, 0.5f},
        {"beyond the first segment", {0, 0}, {1, 0}, {3, -1}, {3, 1}, true, 3.0f, 0.5f},
        {"before the second segment", {0, 0}, {4, 0}, {1, 1}, {1, 2}, true, 0.25f, -1.0f},
        {"parallel", {0, 0}, {1, 1}, {0, 1}, {1, 2}, false, 0, 0},
        {"overlapping", {0, 0}, {2, 0}, {1, 0}, {3, 0}, false, 0, 0},
        {"degenerate first", {1, 1}, {1, 1}, {0, 0}, {2, 2}, false, 0, 0},
        {"degenerate second", {0, 0}, {2, 2}, {1, 0}, {1, 0}, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        float s = -99, t = -99;
        EXPECT_EQ(Vec2::isLineIntersect(c.a, c.b, c.c, c.d, &s, &t), c.hit);
        if (c.hit) {
            EXPECT_FLOAT_EQ(s, c.s);
            EXPECT_FLOAT_EQ(t, c.t);
        } else {
            EXPECT_EQ(s, -99);
            EXPECT_EQ(t, -99);
        }
        EXPECT_EQ(Vec2::isLineIntersect(c.a, c.b, c.c, c.d), c.hit);
    }
}

TEST(Vec3, FromColorSplitsRgb)
{
    Vec3 v = Vec3::fromColor(0xFF8000);
    EXPECT_EQ(v, Vec3(1.0f, 128 / 255.0f, 0.0f));
    EXPECT_EQ(Vec3::fromColor(0xAB000000), Vec3(0, 0, 0));
}

TEST(Vec3, CrossDotSubtractAndNormalise)
{
    struct Case {
        Vec3 a, b, cross;
    } cases[] = {
        {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
        {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}},
        {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}},
        {{1, 2, 3}, {4, 5, 6}, {-3, 6, -3}},
    };
    for (const Case& c : cases) {
        Vec3 out;
        Vec3::cross(c.a, c.b, &out);
        EXPECT_EQ(out, c.cross);
        Vec3 aliased = c.a;
        Vec3::cross(aliased, c.b, &aliased);
        EXPECT_EQ(aliased, c.cross);
        EXPECT_EQ(Vec3::dot(out, c.a), 0);
    }
    EXPECT_EQ(Vec3(1, 2, 3).dot(Vec3(4, 5, 6)), 32);

    Vec3 d;
    Vec3::subtract(Vec3(5, 5, 5), Vec3(1, 2, 3), &d);
    EXPECT_EQ(d, Vec3(4, 3, 2));
    EXPECT_EQ(Vec3(1, 2, 3).distance(Vec3(3, 4, 4)), 3);

    Vec3 n(0, 3, 4);
    n.normalize();
    EXPECT_FLOAT_EQ(n.y, 0.6f);
    EXPECT_FLOAT_EQ(n.z, 0.8f);
    Vec3 zero;
    zero.normalize();
    EXPECT_EQ(zero, Vec3::ZERO);
    Vec3 copy;
    copy.set(n);
    EXPECT_EQ(copy, n);
}

TEST(Vec4, FromColorAndInPlaceArithmetic)
{
    EXPECT_EQ(Vec4::fromColor(0x11223344), Vec4(0x11 / 255.0f, 0x22 / 255.0f, 0x33 / 255.0f, 0x44 / 255.0f));
    Vec4 v(1, 2, 3, 4);
    v.add(Vec4(1, 1, 1, 1));
    v.subtract(Vec4(0, 1, 2, 3));
    v.scale(2);
    EXPECT_EQ(v, Vec4(4, 4, 4, 4));
}

TEST(Vec4, ClampRaisesToMinThenLowersToMax)
{
    struct Case {
        Vec4 value, min, max, out;
    } cases[] = {
        {{-1, 0.5f, 2, 1}, {0, 0, 0, 0}, {1, 1, 1, 1}, {0, 0.5f, 1, 1}},
        // With min above max, max wins.
        {{0, 0, 0, 0}, {2, 2, 2, 2}, {1, 1, 1, 1}, {1, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        Vec4 v = c.value;
        v.clamp(c.min, c.max);
        EXPECT_EQ(v, c.out);
    }
}

TEST(MathUtil, KernelsReadInputsBeforeWriting)
{
    const float m[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    float v[4] = {1, 0, 0, 1};
    MathUtil::transformVec4(m, v, v);
    EXPECT_EQ(v[0], 14);
    EXPECT_EQ(v[1], 16);
    EXPECT_EQ(v[2], 18);
    EXPECT_EQ(v[3], 20);

    float three[3] = {0, 1, 0};
    MathUtil::transformVec4(m, three[0], three[1], three[2], 0, three);
    EXPECT_EQ(three[0], 5);
    EXPECT_EQ(three[1], 6);
    EXPECT_EQ(three[2], 7);

    float t[16];
    std::copy(m, m + 16, t);
    MathUtil::transposeMatrix(t, t);
    EXPECT_EQ(t[1], 5);
    EXPECT_EQ(t[4], 2);

    float a[3] = {1, 0, 0}, b[3] = {0, 1, 0};
    MathUtil::crossVec3(a, b, b);
    EXPECT_EQ(b[2], 1);
}
