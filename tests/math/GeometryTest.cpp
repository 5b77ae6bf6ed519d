#include <gtest/gtest.h>

#include <cmath>

#include "MathTestHelpers.h"
#include "vexel/math/VXAffineTransform.h"
#include "vexel/math/VXGeometry.h"

using namespace vexel;

namespace {
constexpr float kHalfPi = 1.57079632679f;
} // namespace

TEST(Size, ArithmeticAndFuzzyEquality)
{
    Size s(4, 6);
    EXPECT_TRUE((s + Size(1, 2)).equals(Size(5, 8)));
    EXPECT_TRUE((s - Size(1, 2)).equals(Size(3, 4)));
    EXPECT_TRUE((s * 0.5f).equals(Size(2, 3)));
    EXPECT_TRUE((s / 2).equals(Size(2, 3)));
    Size inf = s / 0.0f;
    EXPECT_TRUE(std::isinf(inf.width) && std::isinf(inf.height));
    EXPECT_TRUE(Size(1e-8f, 0).equals(Size::ZERO));
    EXPECT_FALSE(Size(1e-6f, 0).equals(Size::ZERO));
    s.setSize(7, 8);
    EXPECT_EQ(s.width, 7);
    EXPECT_EQ(s.height, 8);
}

TEST(Rect, EdgesAndEquality)
{
    Rect r(10, 20, 30, 40);
    EXPECT_EQ(r.getMinX(), 10);
    EXPECT_EQ(r.getMaxX(), 40);
    EXPECT_EQ(r.getMinY(), 20);
    EXPECT_EQ(r.getMaxY(), 60);
    EXPECT_TRUE(r.equals(Rect(Vec2(10, 20), Size(30, 40 + 1e-6f))));
    EXPECT_FALSE(r.equals(Rect(10, 20, 30, 41)));
    EXPECT_TRUE(Rect().equals(Rect::ZERO));
    r.setRect(1, 2, 3, 4);
    EXPECT_TRUE(r.equals(Rect(1, 2, 3, 4)));
}

TEST(Rect, ContainsPointInclusiveOnAllEdges)
{
    const Rect r(10, 20, 30, 40);
    struct Case {
        Vec2 point;
        bool inside;
    } cases[] = {
        {{10, 20}, true}, {{40, 60}, true}, {{40, 30}, true}, {{25, 60}, true}, {{25, 40}, true},
        {{40.001f, 30}, false}, {{9.999f, 30}, false}, {{25, 60.001f}, false}, {{25, 19.999f}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(r.containsPoint(c.point), c.inside) << c.point.x << ", " << c.point.y;
    }
    EXPECT_TRUE(Rect(5, 5, 0, 0).containsPoint(Vec2(5, 5)));
}

TEST(Rect, IntersectsUnlessStrictlyApart)
{
    const Rect r(0, 0, 10, 10);
    struct Case {
        const char* name;
        Rect other;
        bool intersects;
    } cases[] = {
        {"overlap", {5, 5, 10, 10}, true},
        {"shared right edge", {10, 0, 5, 5}, true},
        {"shared top edge", {0, 10, 10, 5}, true},
        {"shared corner", {10, 10, 1, 1}, true},
        {"inside", {2, 2, 1, 1}, true},
        {"around", {-5, -5, 20, 20}, true},
        {"gap right", {10.01f, 0, 5, 5}, false},
        {"gap left", {-5, 0, 4.99f, 5}, false},
        {"gap above", {0, 10.01f, 5, 5}, false},
        {"gap below", {0, -6, 5, 5}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(r.intersectsRect(c.other), c.intersects);
        EXPECT_EQ(c.other.intersectsRect(r), c.intersects);
    }
}

TEST(AffineTransform, AppliesToPointsAndRects)
{
    AffineTransform t = AffineTransformMake(2, 0, 0, 3, 1, 1);
    EXPECT_EQ(PointApplyAffineTransform(Vec2(1, 1), t), Vec2(3, 4));
    EXPECT_EQ(AffineTransform(), AffineTransform::IDENTITY);
}

TEST(AffineTransform, RotatedRectGetsSwappedSides)
{
    AffineTransform quarter = AffineTransformRotate(AffineTransform::IDENTITY, kHalfPi);
    Rect box = RectApplyAffineTransform(Rect(0, 0, 10, 20), quarter);
    EXPECT_NEAR(box.origin.x, -20, 1e-5);
    EXPECT_NEAR(box.origin.y, 0, 1e-5);
    EXPECT_NEAR(box.size.width, 20, 1e-5);
    EXPECT_NEAR(box.size.height, 10, 1e-5);

    Rect viaMatrix = RectApplyTransform(Rect(0, 0, 10, 20), quarter.toMat4());
    EXPECT_NEAR(viaMatrix.origin.x, -20, 1e-5);
    EXPECT_NEAR(viaMatrix.size.width, 20, 1e-5);
    EXPECT_NEAR(viaMatrix.size.height, 10, 1e-5);
}

TEST(AffineTransform, TranslateRotateConcatAndInvert)
{
    AffineTransform scale2 = AffineTransformMake(2, 0, 0, 2, 0, 0);
    AffineTransform moved = AffineTransformTranslate(scale2, 3, 4);
    EXPECT_EQ(moved.tx, 6);
    EXPECT_EQ(moved.ty, 8);

    // Concat applies the first transform first.
    AffineTransform shift = AffineTransformMake(1, 0, 0, 1, 5, 0);
    AffineTransform both = AffineTransformConcat(shift, scale2);
    EXPECT_EQ(PointApplyAffineTransform(Vec2(1, 0), both), Vec2(12, 0));
    EXPECT_EQ(PointApplyAffineTransform(Vec2(1, 0), AffineTransformConcat(scale2, shift)), Vec2(7, 0));

    AffineTransform inv = AffineTransformInvert(AffineTransformMake(2, 0, 0, 4, 6, 8));
    EXPECT_EQ(inv.a, 0.5f);
    EXPECT_EQ(inv.d, 0.25f);
    EXPECT_EQ(inv.tx, -3);
    EXPECT_EQ(inv.ty, -2);

    AffineTransform general = AffineTransformRotate(AffineTransformMake(1.5f, 0.2f, -0.3f, 0.8f, 7, -2), 0.6f);
    AffineTransform roundTrip = AffineTransformConcat(general, AffineTransformInvert(general));
    EXPECT_NEAR(roundTrip.a, 1, 1e-5);
    EXPECT_NEAR(roundTrip.b, 0, 1e-5);
    EXPECT_NEAR(roundTrip.c, 0, 1e-5);
    EXPECT_NEAR(roundTrip.d, 1, 1e-5);
    EXPECT_NEAR(roundTrip.tx, 0, 1e-5);
    EXPECT_NEAR(roundTrip.ty, 0, 1e-5);
}

TEST(AffineTransform, MatrixConversionsKeepTheMapping)
{
    AffineTransform t = AffineTransformMake(1, 2, 3, 4, 5, 6);
    Mat4 m = t.toMat4();
    const float expected[16] = {1, 2, 0, 0, 3, 4, 0, 0, 0, 0, 1, 0, 5, 6, 0, 1};
    vexel_math_test::expectMat4Near(m, expected, 0.0f);
    EXPECT_EQ(AffineTransform::fromMat4(m), t);
    EXPECT_EQ(PointApplyTransform(Vec2(-2, 3), m), PointApplyAffineTransform(Vec2(-2, 3), t));

    Mat4 a = AffineTransformMake(2, 0, 0, 2, 1, 1).toMat4();
    Mat4 b = AffineTransformMake(0, 1, -1, 0, 0, 0).toMat4();
    EXPECT_EQ(TransformConcat(a, b), a * b);
}

TEST(AffineTransform, PointsAreComputedInDoublePrecision)
{
    // In float, 16777216 + 1 - 16777216 loses the 1; in double it survives.
    AffineTransform cancel = AffineTransformMake(16777216.0f, 0, 1, 1, -16777216.0f, 0);
    EXPECT_EQ(PointApplyAffineTransform(Vec2(1, 1), cancel).x, 1.0f);
}
