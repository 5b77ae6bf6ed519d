#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "vexel/math/VXVertex.h"

using namespace vexel;

namespace {

const Vec2 kUntouched(-999, -999);

// Every quad (2i, 2i+1, 2i+2, 2i+3) of an untwisted strip has crossing diagonals.
void expectUntwisted(const std::vector<Vec2>& v)
{
    for (size_t i = 0; i + 3 < v.size(); i += 2) {
        float t = -1;
        bool crosses = vertexLineIntersect(v[i].x, v[i].y, v[i + 3].x, v[i + 3].y, v[i + 1].x, v[i + 1].y,
                                           v[i + 2].x, v[i + 2].y, &t);
        EXPECT_TRUE(crosses && t >= 0 && t <= 1) << "quad at point " << i / 2;
    }
}

} // namespace

TEST(VertexLineToPolygon, FewerThanTwoPointsWriteNothing)
{
    Vec2 points[] = {{1, 1}};
    std::vector<Vec2> out(4, kUntouched);
    vertexLineToPolygon(points, 2, out.data(), 0, 1);
    vertexLineToPolygon(points, 2, out.data(), 0, 0);
    vertexLineToPolygon(nullptr, 2, out.data(), 0, 3);
    for (const Vec2& v : out) EXPECT_EQ(v, kUntouched);
}

TEST(VertexLineToPolygon, StraightLineGetsTwoSidesAtHalfTheStroke)
{
    Vec2 points[] = {{0, 0}, {1, 0}, {2, 0}};
    std::vector<Vec2> out(6, kUntouched);
    vertexLineToPolygon(points, 2, out.data(), 0, 3);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(out[2 * i].x, points[i].x, 1e-6);
        EXPECT_NEAR(out[2 * i + 1].x, points[i].x, 1e-6);
        EXPECT_NEAR(std::fabs(out[2 * i].y), 1, 1e-6);
        EXPECT_NEAR(out[2 * i].y, -out[2 * i + 1].y, 1e-6);
        // Even vertices stay on one side of the line.
        EXPECT_NEAR(out[2 * i].y, out[0].y, 1e-6);
    }
    expectUntwisted(out);
}

TEST(VertexLineToPolygon, BendsStayUntwisted)
{
    struct Case {
        const char* name;
        std::vector<Vec2> points;
    } cases[] = {
        {"right angle", {{0, 0}, {10, 0}, {10, 10}}},
        {"sharp hairpin", {{0, 0}, {10, 0}, {0, 1}}},
        {"gentle zigzag", {{0, 0}, {10, 1}, {20, 0}, {30, 1}, {40, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Vec2> out(c.points.size() * 2, kUntouched);
        vertexLineToPolygon(c.points.data(), 1, out.data(), 0, static_cast<unsigned>(c.points.size()));
        for (size_t i = 0; i < c.points.size(); ++i) {
            EXPECT_NEAR(out[2 * i].distance(c.points[i]), 0.5f, 1e-5);
            EXPECT_NEAR(out[2 * i + 1].distance(c.points[i]), 0.5f, 1e-5);
        }
        expectUntwisted(out);
    }
}

TEST(VertexLineToPolygon, OffsetRecomputesOnlyTheNewPoints)
{
    Vec2 points[] = {{0, 0}, {1, 0}, {2, 0}, {3, 0}};
    std::vector<Vec2> out(8, kUntouched);
    vertexLineToPolygon(points, 2, out.data(), 2, 2);
    EXPECT_EQ(out[0], kUntouched);
    EXPECT_EQ(out[1], kUntouched);
    for (int i = 2; i < 4; ++i) EXPECT_NEAR(std::fabs(out[2 * i].y), 1, 1e-6);
}

TEST(VertexLineToPolygon, PointThatFoldsBackGetsSidesAcrossTheLine)
{
    // The two segments at the middle point are parallel within rounding: the dot product of their
    // directions comes out just above 1. The side vector must still be perpendicular to them.
    Vec2 points[] = {{0.1822f * 1.0000001f, 0.34386f}, {0, 0}, {0.1822f, 0.34386f}};
    Vec2 a = (points[2] - points[1]).getNormalized();
    Vec2 b = (points[0] - points[1]).getNormalized();
    ASSERT_GT(a.dot(b), 1.0f);

    std::vector<Vec2> out(6, kUntouched);
    vertexLineToPolygon(points, 2, out.data(), 0, 3);
    for (int k : {2, 3}) {
        Vec2 side = out[k] - points[1];
        EXPECT_NEAR(side.length(), 1, 1e-5);
        EXPECT_NEAR(side.dot(a), 0, 1e-3);
    }
}

TEST(VertexLineIntersect, GivesTheFractionAlongTheFirstSegment)
{
    struct Case {
        const char* name;
        float ax, ay, bx, by, cx, cy, dx, dy;
        bool hit;
        float t;
    } cases[] = {
        {"crossing", 0, 0, 2, 0, 1, -1, 1, 1, true, 0.5f},
        {"vertical first segment", 0, 0, 0, 4, -1, 1, 1, 1, true, 0.25f},
        {"beyond B", 0, 0, 1, 0, 3, -1, 3, 1, true, 3.0f},
        {"degenerate first", 1, 1, 1, 1, 0, 0, 2, 2, false, 0},
        {"degenerate second", 0, 0, 2, 2, 1, 0, 1, 0, false, 0},
        {"parallel", 0, 0, 2, 0, 0, 1, 2, 1, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        float t = -99;
        EXPECT_EQ(vertexLineIntersect(c.ax, c.ay, c.bx, c.by, c.cx, c.cy, c.dx, c.dy, &t), c.hit);
        if (c.hit) {
            EXPECT_NEAR(t, c.t, 1e-6);
        }
    }
}
