#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "tests/renderer/LogCapture.h"
#include "tests/support/ScratchFolder.h"
#include "vexel/platform/VXImage.h"
#include "vexel/scene/VXAutoPolygon.h"

using vexel::AutoPolygon;
using vexel::PolygonInfo;
using vexel::Rect;
using vexel::Vec2;

namespace {

using AlphaAt = std::function<uint8_t(int x, int y)>;

// Writes a width x height RGBA PNG (y counted down from the top row, as images store it) into the
// scratch folder and returns its path.
std::string writePng(const std::string& name, int width, int height, const AlphaAt& alpha, bool rgb = false)
{
    std::vector<unsigned char> pixels(static_cast<size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            unsigned char* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
            p[0] = 200;
            p[1] = 100;
            p[2] = 50;
            p[3] = alpha(x, y);
        }
    }
    vexel::Image* image = new vexel::Image();
    EXPECT_TRUE(image->initWithRawData(pixels.data(), static_cast<ssize_t>(pixels.size()), width, height, 8));
    const std::string path = vexel_test::ownFolder() + "/autopolygon-" + name + ".png";
    EXPECT_TRUE(image->saveToFile(path, rgb));
    image->release();
    return path;
}

AlphaAt square(int x0, int y0, int x1, int y1)
{
    return [=](int x, int y) -> uint8_t { return x >= x0 && x <= x1 && y >= y0 && y <= y1 ? 255 : 0; };
}

bool insideTriangle(const Vec2& p, const vexel::Vec3& a, const vexel::Vec3& b, const vexel::Vec3& c)
{
    auto side = [](const Vec2& p, const vexel::Vec3& u, const vexel::Vec3& v) {
        return (v.x - u.x) * (p.y - u.y) - (v.y - u.y) * (p.x - u.x);
    };
    const float d1 = side(p, a, b), d2 = side(p, b, c), d3 = side(p, c, a);
    return (d1 >= 0 && d2 >= 0 && d3 >= 0) || (d1 <= 0 && d2 <= 0 && d3 <= 0);
}

bool covers(const PolygonInfo& info, const Vec2& p)
{
    const auto& t = info.triangles;
    for (int64_t i = 0; i + 2 < t.indexCount; i += 3) {
        if (insideTriangle(p, t.verts[t.indices[i]].vertices, t.verts[t.indices[i + 1]].vertices,
                           t.verts[t.indices[i + 2]].vertices))
            return true;
    }
    return false;
}

// Every vertex lies in the rectangle (in points) and every texture coordinate in the image.
void expectBounded(const PolygonInfo& info, float width, float height)
{
    for (int64_t i = 0; i < info.triangles.vertCount; ++i) {
        const auto& v = info.triangles.verts[i];
        EXPECT_GE(v.vertices.x, 0.0f);
        EXPECT_LE(v.vertices.x, width);
        EXPECT_GE(v.vertices.y, 0.0f);
        EXPECT_LE(v.vertices.y, height);
        EXPECT_GE(v.texCoords.u, 0.0f);
        EXPECT_LE(v.texCoords.u, 1.0f);
        EXPECT_GE(v.texCoords.v, 0.0f);
        EXPECT_LE(v.texCoords.v, 1.0f);
    }
    for (int64_t i = 0; i < info.triangles.indexCount; ++i)
        EXPECT_LT(info.triangles.indices[i], info.triangles.vertCount);
}

} // namespace

TEST(AutoPolygon, SquareTracesToItsPixelOutlineWithYUpwards)
{
    const std::string path = writePng("square-trace", 32, 32, square(8, 8, 23, 23));
    AutoPolygon autoPolygon(path);
    const std::vector<Vec2> points = autoPolygon.trace(Rect(0, 0, 32, 32), AutoPolygon::DEFAULT_THRESHOLD);
    // Collinear steps merge; the walk ends one step before its start on the left edge.
    const std::vector<Vec2> expected{Vec2(8, 8), Vec2(24, 8), Vec2(24, 24), Vec2(8, 24), Vec2(8, 23)};
    EXPECT_EQ(points, expected);

    LogCapture log;
    EXPECT_EQ(autoPolygon.reduce(points, Rect(0, 0, 32, 32), 2.0f), points);
    EXPECT_TRUE(log.contains("AUTOPOLYGON: cannot reduce points for " + path + " e: 2.0"));
}

TEST(AutoPolygon, SquareBecomesTrianglesGrownByEpsilonWithinTheImage)
{
    const std::string path = writePng("square-triangles", 32, 32, square(8, 8, 23, 23));
    const PolygonInfo info = AutoPolygon::generatePolygon(path);
    EXPECT_TRUE(info.isVertsOwner());
    EXPECT_EQ(info.filename, path);
    EXPECT_TRUE(info.rect.equals(Rect(0, 0, 32, 32)));
    ASSERT_GE(info.getTriaglesCount(), 2);
    // The outline [8, 24] grown by the default epsilon 2 on each side, corners mitred.
    EXPECT_NEAR(std::fabs(info.getArea()), 20.0f * 20.0f, 0.5f);
    expectBounded(info, 32, 32);
    EXPECT_TRUE(covers(info, Vec2(6.5f, 6.5f)));
    EXPECT_FALSE(covers(info, Vec2(5.5f, 16)));

    // The texture coordinates follow the flipped y: the bottom-left corner is v = (32 - 6) / 32.
    for (int64_t i = 0; i < info.triangles.vertCount; ++i) {
        const auto& v = info.triangles.verts[i];
        EXPECT_FLOAT_EQ(v.texCoords.u, v.vertices.x / 32.0f);
        EXPECT_FLOAT_EQ(v.texCoords.v, (32.0f - v.vertices.y) / 32.0f);
        EXPECT_EQ(v.colors, vexel::Color4B(255, 255, 255, 255));
    }
}

TEST(AutoPolygon, DiscOutlineIsSimplifiedAndStillCoversEveryOpaquePixel)
{
    const auto disc = [](int x, int y) -> uint8_t {
        const float dx = x + 0.5f - 32, dy = y + 0.5f - 32;
        return dx * dx + dy * dy <= 20.0f * 20.0f ? 255 : 0;
    };
    const std::string path = writePng("disc", 64, 64, disc);
    AutoPolygon autoPolygon(path);
    const Rect rect(0, 0, 64, 64);
    const std::vector<Vec2> traced = autoPolygon.trace(rect);
    const std::vector<Vec2> reduced = autoPolygon.reduce(traced, rect, 2.0f);
    EXPECT_GT(traced.size(), 40u);
    EXPECT_LT(reduced.size(), traced.size() / 2);
    EXPECT_GE(reduced.size(), 8u);

    const PolygonInfo info = autoPolygon.generateTriangles();
    expectBounded(info, 64, 64);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            if (disc(x, y)) {
                EXPECT_TRUE(covers(info, Vec2(x + 0.5f, 64 - y - 0.5f))) << x << ", " << y;
            }
        }
    }
    const float area = std::fabs(info.getArea());
    EXPECT_GT(area, 3.1416f * 20 * 20);
    EXPECT_LT(area, 3.1416f * 23.5f * 23.5f);
    EXPECT_FALSE(covers(info, Vec2(2, 2)));
}

TEST(AutoPolygon, SubRectangleIsTracedInItsOwnCoordinates)
{
    // Two squares; the rectangle takes the right half of the image.
    const auto two = [](int x, int y) -> uint8_t {
        return (y >= 4 && y <= 11 && ((x >= 2 && x <= 9) || (x >= 20 && x <= 27))) ? 255 : 0;
    };
    const std::string path = writePng("two", 32, 16, two);
    const PolygonInfo info = AutoPolygon::generatePolygon(path, Rect(16, 0, 16, 16), 1.0f);
    EXPECT_TRUE(info.rect.equals(Rect(16, 0, 16, 16)));
    expectBounded(info, 16, 16);
    // Pixels 20..27 of the image are 4..12 of the rectangle, grown by 1.
    EXPECT_NEAR(std::fabs(info.getArea()), 10.0f * 10.0f, 0.5f);
    for (int64_t i = 0; i < info.triangles.vertCount; ++i)
        EXPECT_GE(info.triangles.verts[i].texCoords.u, 0.5f);
}

TEST(AutoPolygon, TriangulatedSquareSharesItsCorners)
{
    const std::string path = writePng("square-triangulate", 32, 32, square(8, 8, 23, 23));
    AutoPolygon autoPolygon(path);
    const auto triangles = autoPolygon.triangulate({Vec2(0, 0), Vec2(10, 0), Vec2(10, 10), Vec2(0, 10)});
    PolygonInfo info;
    info.setTriangles(triangles);
    EXPECT_EQ(info.getVertCount(), 4);
    EXPECT_EQ(info.triangles.indexCount, 6);
    EXPECT_FLOAT_EQ(info.getArea(), 100.0f);
}

TEST(AutoPolygon, TooFewPointsGiveEmptyStepsWithTheirMessages)
{
    const std::string path = writePng("square-short", 32, 32, square(8, 8, 23, 23));
    AutoPolygon autoPolygon(path);
    LogCapture log;
    const std::vector<Vec2> two{Vec2(0, 0), Vec2(1, 1)};
    // A rectangle far larger than the image is scanned only where the image is.
    EXPECT_FALSE(autoPolygon.trace(Rect(-1e9f, -1e9f, 2e9f, 2e9f)).empty());
    EXPECT_TRUE(autoPolygon.reduce(two, Rect(0, 0, 32, 32), 2.0f).empty());
    EXPECT_TRUE(log.contains("that has less than 3 points in input, e: 2.0"));
    EXPECT_TRUE(autoPolygon.expand(two, Rect(0, 0, 32, 32), 2.0f).empty());
    EXPECT_TRUE(log.contains("AUTOPOLYGON: cannot expand points for " + path + " with less than 3 points"));
    const auto triangles = autoPolygon.triangulate(two);
    EXPECT_EQ(triangles.verts, nullptr);
    EXPECT_EQ(triangles.indexCount, 0);
    EXPECT_TRUE(log.contains("AUTOPOLYGON: cannot triangulate " + path + " with less than 3 points"));
}

TEST(AutoPolygon, UnusableInputGivesAnEmptyPolygonWithALogLine)
{
    struct Case {
        const char* name;
        std::string path;
        Rect rect;
        const char* message;
    };
    const std::string squarePath = writePng("square-bad", 32, 32, square(8, 8, 23, 23));
    const std::vector<Case> cases{
        {"missing file", vexel_test::ownFolder() + "/autopolygon-missing.png", Rect::ZERO, "cannot load"},
        {"fully transparent", writePng("clear", 16, 16, [](int, int) -> uint8_t { return 0; }), Rect::ZERO,
         "no pixel"},
        {"lone pixel in the last column", writePng("edge", 16, 16, square(15, 5, 15, 5)), Rect::ZERO,
         "cannot trace"},
        {"not RGBA", writePng("rgb", 16, 16, square(2, 2, 10, 10), true), Rect::ZERO, "not a 32-bit RGBA image"},
        {"rect past the image", squarePath, Rect(16, 16, 32, 32), "does not lie within"},
        {"negative rect", squarePath, Rect(4, 4, -8, 8), "does not lie within"},
        {"rect of no pixels", squarePath, Rect(4, 4, 0.5f, 8), "does not lie within"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        const PolygonInfo info = AutoPolygon::generatePolygon(c.path, c.rect);
        EXPECT_EQ(info.triangles.verts, nullptr);
        EXPECT_EQ(info.getVertCount(), 0);
        EXPECT_EQ(info.getTriaglesCount(), 0);
        EXPECT_TRUE(log.contains(c.message));
    }
}

TEST(AutoPolygon, CheckerboardTraceEndsAndStaysInTheImage)
{
    const std::string path = writePng("checker", 24, 24, [](int x, int y) -> uint8_t { return (x + y) % 2 ? 255 : 0; });
    AutoPolygon autoPolygon(path);
    const std::vector<Vec2> points = autoPolygon.trace(Rect(0, 0, 24, 24));
    for (const Vec2& p : points) {
        EXPECT_GE(p.x, 0.0f);
        EXPECT_LE(p.x, 24.0f);
        EXPECT_GE(p.y, 0.0f);
        EXPECT_LE(p.y, 24.0f);
    }
    const PolygonInfo info = autoPolygon.generateTriangles();
    expectBounded(info, 24, 24);
}
