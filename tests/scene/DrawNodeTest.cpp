#include "tests/support/DirectorGLTest.h"

#include <functional>
#include <string>
#include <vector>

#include "tests/renderer/LogCapture.h"
#include "vexel/actions/VXActionCatmullRom.h"
#include "vexel/core/VXConfiguration.h"
#include "vexel/core/VXLimits.h"
#include "vexel/renderer/VXGLProgram.h"
#include "vexel/renderer/VXRenderer.h"
#include "vexel/scene/VXDrawNode.h"
#include "vexel/scene/VXScene.h"

using vexel::Color4F;
using vexel::DrawNode;
using vexel::Vec2;

namespace {

using Rgba = std::array<uint8_t, 4>;

bool isRed(const Rgba& p) { return p[0] > 200 && p[1] < 50 && p[2] < 50; }
bool isBlack(const Rgba& p) { return p[0] < 30 && p[1] < 30 && p[2] < 30; }

// Draws headless with vertex-array objects on or off (both GL paths of the node).
class DrawNodeGLTest : public vexel_test::DirectorGLTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        vexel_test::DirectorGLTest::SetUp();
        // The director's configuration, which goes with it at the end of the test.
        vexel::Configuration::getInstance()->setShareableVAODisabled(!GetParam());
        director->setClearColor(Color4F(0, 0, 0, 1));
        // The director hands its viewport to the scene's cameras; without them nothing applies it.
        glViewport(0, 0, kViewWidth, kViewHeight);
        scene = vexel::Scene::create();
        director->runWithScene(scene);
        node = DrawNode::create();
        ASSERT_NE(node, nullptr);
        scene->addChild(node);
    }

    uint64_t drawCalls() const { return director->getRenderer()->getDrawCallCount(); }
    uint64_t drawn() const { return director->getRenderer()->getDrawnIndexCount(); }

    vexel::Scene* scene = nullptr;
    DrawNode* node = nullptr;
};

} // namespace

TEST_P(DrawNodeGLTest, DrawsOncePerNonEmptyBuffer)
{
    tick();
    const uint64_t emptyCalls = drawCalls();
    const uint64_t emptyDrawn = drawn();

    node->drawDot(Vec2(10, 10), 4, Color4F::RED);
    tick();
    EXPECT_EQ(drawCalls(), emptyCalls + 1);
    EXPECT_EQ(drawn(), emptyDrawn + 6);

    node->drawLine(Vec2(0, 40), Vec2(60, 40), Color4F::GREEN);
    tick();
    EXPECT_EQ(drawCalls(), emptyCalls + 2);

    node->drawPoint(Vec2(50, 50), 3, Color4F::BLUE);
    tick();
    EXPECT_EQ(drawCalls(), emptyCalls + 3);
    EXPECT_EQ(drawn(), emptyDrawn + 6 + 2 + 1);

    node->clear();
    tick();
    EXPECT_EQ(drawCalls(), emptyCalls);
}

TEST_P(DrawNodeGLTest, DotIsARoundDiscAndSolidRectFillsItsCorners)
{
    node->drawDot(Vec2(16, 16), 8, Color4F::RED);
    node->drawSolidRect(Vec2(36, 8), Vec2(56, 24), Color4F::GREEN);
    tick();
    EXPECT_TRUE(isRed(pixel(16, 16)));
    EXPECT_TRUE(isRed(pixel(16, 10)));
    // The square's corner lies outside the unit circle of its texture coordinates.
    EXPECT_TRUE(isBlack(pixel(9, 9)));
    EXPECT_TRUE(isBlack(pixel(22, 22)));
    EXPECT_EQ(pixel(36, 8), (Rgba{0, 255, 0, 255}));
    EXPECT_EQ(pixel(55, 23), (Rgba{0, 255, 0, 255}));
    EXPECT_TRUE(isBlack(pixel(57, 25)));
}

TEST_P(DrawNodeGLTest, SegmentHasRoundCapsAndItsThickness)
{
    node->drawSegment(Vec2(16, 32), Vec2(48, 32), 4, Color4F::RED);
    tick();
    EXPECT_TRUE(isRed(pixel(32, 32)));
    EXPECT_TRUE(isRed(pixel(32, 29)));
    EXPECT_TRUE(isBlack(pixel(32, 37)));
    EXPECT_TRUE(isRed(pixel(50, 32))); // the cap reaches past the end point
    EXPECT_TRUE(isBlack(pixel(51, 35))); // but is round
    EXPECT_TRUE(isBlack(pixel(54, 32)));
}

TEST_P(DrawNodeGLTest, LinesFollowTheLineWidthAndClearResetsIt)
{
    node->setLineWidth(7);
    node->drawLine(Vec2(4, 32.5f), Vec2(60, 32.5f), Color4F::RED);
    tick();
    EXPECT_TRUE(isRed(pixel(30, 32)));
    EXPECT_TRUE(isRed(pixel(30, 35)));
    EXPECT_TRUE(isBlack(pixel(30, 40)));

    node->clear();
    EXPECT_EQ(node->getLineWidth(), DrawNode::DEFAULT_LINE_WIDTH);
    node->setLineWidth(1);
    node->drawRect(Vec2(10.5f, 10.5f), Vec2(50.5f, 50.5f), Color4F::GREEN);
    tick();
    EXPECT_TRUE(isBlack(pixel(30, 32)));
    EXPECT_EQ(pixel(10, 30)[1], 255);
    EXPECT_EQ(pixel(30, 50)[1], 255);
    EXPECT_TRUE(isBlack(pixel(30, 30)));
}

TEST_P(DrawNodeGLTest, PointsTakeTheirSizeFromTheTextureCoordinate)
{
    node->drawPoint(Vec2(20, 20), 8, Color4F::RED);
    const Vec2 small[] = {Vec2(44.5f, 44.5f)};
    node->drawPoints(small, 1, Color4F::GREEN);
    tick();
    EXPECT_TRUE(isRed(pixel(17, 17)));
    EXPECT_TRUE(isRed(pixel(22, 22)));
    EXPECT_TRUE(isBlack(pixel(25, 20)));
    EXPECT_EQ(pixel(44, 44)[1], 255);
    EXPECT_TRUE(isBlack(pixel(46, 44)));
}

TEST_P(DrawNodeGLTest, PolygonBorderSurroundsItsFill)
{
    const Vec2 square[] = {Vec2(16, 16), Vec2(48, 16), Vec2(48, 48), Vec2(16, 48)};
    node->drawPolygon(square, 4, Color4F::RED, 3, Color4F::GREEN);
    tick();
    EXPECT_TRUE(isRed(pixel(32, 32)));
    EXPECT_EQ(pixel(32, 16), (Rgba{0, 255, 0, 255})); // on the outline
    EXPECT_EQ(pixel(14, 32), (Rgba{0, 255, 0, 255})); // outside, within the border width
    EXPECT_TRUE(isBlack(pixel(10, 32)));
}

TEST_P(DrawNodeGLTest, BlendFuncAppliesToEveryPass)
{
    node->setBlendFunc(vexel::BlendFunc::ADDITIVE);
    node->drawSolidRect(Vec2(0, 0), Vec2(32, 64), Color4F(1, 0, 0, 0.5f));
    tick();
    // Premultiplied by the shader, then scaled by the source alpha again and added to black.
    EXPECT_NEAR(pixel(16, 32)[0], 64, 3);
}

TEST_P(DrawNodeGLTest, CurveAddedAfterAnUploadShowsInTheNextFrame)
{
    node->drawLine(Vec2(0, 2.5f), Vec2(64, 2.5f), Color4F::GREEN);
    tick();
    node->drawQuadBezier(Vec2(8, 32.5f), Vec2(32, 32.5f), Vec2(56, 32.5f), 8, Color4F::RED);
    node->drawCubicBezier(Vec2(8, 50.5f), Vec2(20, 50.5f), Vec2(40, 50.5f), Vec2(56, 50.5f), 8, Color4F::RED);
    tick();
    EXPECT_TRUE(isRed(pixel(32, 32)));
    EXPECT_TRUE(isRed(pixel(32, 50)));
    EXPECT_EQ(pixel(32, 2)[1], 255);

    // A Catmull-Rom spline passes through its control points.
    vexel::PointArray* points = vexel::PointArray::create();
    for (const Vec2& p : {Vec2(8.5f, 12.5f), Vec2(24.5f, 20.5f), Vec2(40.5f, 12.5f), Vec2(56.5f, 20.5f)})
        points->addControlPoint(p);
    node->drawCatmullRom(points, 64, Color4F::BLUE);
    tick();
    EXPECT_GT(pixel(24, 20)[2], 200);
    EXPECT_GT(pixel(40, 12)[2], 200);
    EXPECT_TRUE(isBlack(pixel(32, 24)));
}

TEST_P(DrawNodeGLTest, ANodeMadeWithoutItsInitDrawsNothing)
{
    // As a script's new makes it when no "_ctor" initialises it: vertices, but no GL buffers. Its
    // points and lines once drew from client memory at the buffers' offsets, in the driver.
    auto* bare = new DrawNode();
    bare->autorelease();
    scene->addChild(bare);
    bare->drawSegment(Vec2(0, 32), Vec2(64, 32), 4, Color4F::RED);
    bare->drawLine(Vec2(32, 0), Vec2(32, 64), Color4F::RED);
    bare->drawPoint(Vec2(10, 10), 6, Color4F::RED);
    bare->drawCircle(Vec2(32, 32), 20, 0, 64, false, Color4F::RED);
    const uint64_t before = drawCalls();
    tick();
    tick();
    EXPECT_TRUE(isBlack(pixel(32, 32)));
    EXPECT_TRUE(isBlack(pixel(10, 10)));
    EXPECT_LE(drawCalls(), before);
}

INSTANTIATE_TEST_SUITE_P(VertexArrays, DrawNodeGLTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "VAO" : "NoVAO"; });

// Buffer sizes do not need frames.
using DrawNodeBuffers = vexel_test::DirectorGLTest;

TEST_F(DrawNodeBuffers, PrimitivesAppendTheirVertexCounts)
{
    DrawNode* node = DrawNode::create();
    const Vec2 three[] = {Vec2(0, 0), Vec2(10, 0), Vec2(10, 10)};
    node->drawPoly(three, 3, false, Color4F::RED);
    EXPECT_EQ(node->getLineVertexCount(), 4);
    node->drawPoly(three, 3, true, Color4F::RED);
    EXPECT_EQ(node->getLineVertexCount(), 4 + 6);

    node->clear();
    node->drawCircle(Vec2(20, 20), 10, 0, 10, true, Color4F::RED);
    EXPECT_EQ(node->getLineVertexCount(), 2 * 12);

    node->drawSolidCircle(Vec2(20, 20), 10, 0, 10, Color4F::RED);
    EXPECT_EQ(node->getTriangleVertexCount(), 8 * 3);

    node->clear();
    const Vec2 square[] = {Vec2(0, 0), Vec2(10, 0), Vec2(10, 10), Vec2(0, 10)};
    node->drawPolygon(square, 4, Color4F::RED, 1, Color4F::GREEN);
    EXPECT_EQ(node->getTriangleVertexCount(), (2 + 8) * 3);
    node->drawPolygon(square, 4, Color4F::RED, 1, Color4F(0, 0, 0, 0));
    EXPECT_EQ(node->getTriangleVertexCount(), (2 + 8 + 2) * 3);
    node->drawSegment(Vec2(5, 5), Vec2(5, 5), 2, Color4F::RED); // zero length: degenerate, still 18
    EXPECT_EQ(node->getTriangleVertexCount(), (2 + 8 + 2 + 6) * 3);
    node->drawQuadBezier(Vec2(0, 0), Vec2(5, 10), Vec2(10, 0), 5, Color4F::RED);
    EXPECT_EQ(node->getLineVertexCount(), 2 * 5);
    vexel::PointArray* points = vexel::PointArray::create();
    points->addControlPoint(Vec2(0, 0));
    points->addControlPoint(Vec2(10, 10));
    node->drawCardinalSpline(points, 0.2f, 7, Color4F::RED);
    EXPECT_EQ(node->getLineVertexCount(), 2 * 5 + 2 * 7);
}

TEST_F(DrawNodeBuffers, TriangleBufferGrowsByAtLeastItsCapacity)
{
    DrawNode* node = DrawNode::create();
    EXPECT_EQ(node->getTriangleCapacity(), 512);
    for (int i = 0; i < 171; ++i) node->drawTriangle(Vec2(0, 0), Vec2(1, 0), Vec2(0, 1), Color4F::RED);
    EXPECT_EQ(node->getTriangleCapacity(), 1024); // the 513th vertex doubles it

    DrawNode* fresh = DrawNode::create();
    std::vector<Vec2> many(668);
    for (size_t i = 0; i < many.size(); ++i) many[i] = Vec2(static_cast<float>(i), static_cast<float>(i % 2));
    fresh->drawSolidPoly(many.data(), static_cast<unsigned int>(many.size()), Color4F::RED); // 1998 vertices
    EXPECT_EQ(fresh->getTriangleVertexCount(), 1998);
    EXPECT_EQ(fresh->getTriangleCapacity(), 512 + 1998);
}

TEST_F(DrawNodeBuffers, DegenerateInputsDrawNothing)
{
    DrawNode* node = DrawNode::create();
    const Vec2 one[] = {Vec2(1, 1)};
    node->drawPoly(one, 0, true, Color4F::RED);
    node->drawPoly(nullptr, 3, true, Color4F::RED);
    node->drawPolygon(one, 1, Color4F::RED, 1, Color4F::GREEN);
    node->drawPolygon(nullptr, 4, Color4F::RED, 1, Color4F::GREEN);
    node->drawSolidPoly(one, 1, Color4F::RED);
    node->drawCircle(Vec2(0, 0), 5, 0, 0, true, Color4F::RED);
    node->drawSolidCircle(Vec2(0, 0), 5, 0, 0, Color4F::RED);
    node->drawQuadBezier(Vec2(0, 0), Vec2(1, 1), Vec2(2, 0), 0, Color4F::RED);
    node->drawCubicBezier(Vec2(0, 0), Vec2(1, 1), Vec2(2, 1), Vec2(3, 0), 0, Color4F::RED);
    node->drawPoints(nullptr, 4, Color4F::RED);
    node->drawCatmullRom(vexel::PointArray::create(), 10, Color4F::RED);
    node->drawCardinalSpline(nullptr, 0.5f, 10, Color4F::RED);
    node->drawCircle(Vec2(0, 0), 5, 0, 4000000000u, false, Color4F::RED); // more than a buffer holds
    EXPECT_EQ(node->getTriangleVertexCount(), 0);
    EXPECT_EQ(node->getLineVertexCount(), 0);
    EXPECT_EQ(node->getPointVertexCount(), 0);
}

// Every frame draws what a node holds: the segments one circle or curve may ask for are limited,
// and past the limit nothing is made of it.
TEST_F(DrawNodeBuffers, CirclesAndCurvesPastTheSegmentLimitAreRefused)
{
    const unsigned limit = vexel::limits::kMaxDrawSegments;
    vexel::PointArray* points = vexel::PointArray::create();
    points->addControlPoint(Vec2(0, 0));
    points->addControlPoint(Vec2(4, 4));
    const std::vector<std::function<void(DrawNode*, unsigned)>> shapes = {
        [](DrawNode* n, unsigned s) { n->drawCircle(Vec2(0, 0), 5, 0, s, true, Color4F::RED); },
        [](DrawNode* n, unsigned s) { n->drawSolidCircle(Vec2(0, 0), 5, 0, s, Color4F::RED); },
        [](DrawNode* n, unsigned s) { n->drawQuadBezier(Vec2(0, 0), Vec2(1, 1), Vec2(2, 0), s, Color4F::RED); },
        [](DrawNode* n, unsigned s) { n->drawCubicBezier(Vec2(0, 0), Vec2(1, 1), Vec2(2, 1), Vec2(3, 0), s, Color4F::RED); },
        [&](DrawNode* n, unsigned s) { n->drawCatmullRom(points, s, Color4F::RED); },
    };
    for (size_t i = 0; i < shapes.size(); ++i) {
        DrawNode* node = DrawNode::create();
        shapes[i](node, limit);
        EXPECT_GT(node->getLineVertexCount() + node->getTriangleVertexCount(), 2 * (limit - 2)) << "shape " << i;
        for (unsigned asked : {limit + 1, 4000000000u}) {
            DrawNode* refused = DrawNode::create();
            LogCapture log;
            shapes[i](refused, asked);
            EXPECT_EQ(refused->getLineVertexCount() + refused->getTriangleVertexCount(), 0) << "shape " << i;
            EXPECT_EQ(LogCapture::lines(), std::vector<std::string>{"DrawNode: segment count " + std::to_string(asked) +
                                                                    " is over the limit of 65536\n"})
                << "shape " << i;
        }
    }
}
