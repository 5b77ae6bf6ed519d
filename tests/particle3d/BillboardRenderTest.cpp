// Billboards: the quads built for each particle (outside a camera's visit, where the camera axes
// are the world's) and the frames drawn from particle scripts.

#include <gtest/gtest.h>

#include <cmath>

#include "extensions/particle3d/VXPUParticle3DQuadRender.h"
#include "tests/particle3d/ParticleRenderTestSupport.h"
#include "tests/support/MidRenderNode.h"
#include "vexel/core/VXAutoreleasePool.h"
#include "vexel/renderer/VXVertexIndexBuffer.h"

using namespace vexel;
using namespace vexel_test;

namespace {

const float kHalfTurn = 3.14159265f;

class BillboardRender : public ParticleRenderFrameTest {
protected:
    static PUParticle3DQuadRender* quadOf(PUParticleSystem3D* technique)
    {
        return technique ? dynamic_cast<PUParticle3DQuadRender*>(technique->getRender()) : nullptr;
    }

    // One particle of 2 x 4 at the origin, drawn outside a visit (no command is queued).
    PUParticle3DQuadRender* drawTwoByFour(PUParticleSystem3D* technique, const Vec3& direction = Vec3(0, 0, 1))
    {
        PUParticle3D* p = firstParticle(technique);
        if (!p) return nullptr;
        p->position = Vec3(0, 0, 0);
        p->width = 2;
        p->height = 4;
        p->direction = direction;
        PUParticle3DQuadRender* render = quadOf(technique);
        render->render(nullptr, Mat4::IDENTITY, technique);
        return render;
    }
};

TEST_F(BillboardRender, DefaultQuadHasTheSpecifiedCornersTextureCoordinatesAndTriangles)
{
    PUParticleSystem3D* technique = emitted("  renderer Billboard\n  {\n  }\n");
    ASSERT_NE(quadOf(technique), nullptr);
    PUParticle3DQuadRender* render = drawTwoByFour(technique);
    ASSERT_EQ(render->getVertices().size(), 4u);
    const Vec3 corners[4] = {Vec3(-1, -2, 0), Vec3(1, -2, 0), Vec3(-1, 2, 0), Vec3(1, 2, 0)};
    const Vec2 uvs[4] = {Vec2(0, 0), Vec2(1, 0), Vec2(0, 1), Vec2(1, 1)};
    for (int i = 0; i < 4; ++i) {
        expectNear(render->getVertices()[i].position, corners[i], "corner " + std::to_string(i));
        expectNear(render->getVertices()[i].texCoord, uvs[i], "corner " + std::to_string(i));
    }
    EXPECT_EQ(render->getIndices(), (std::vector<uint16_t>{0, 1, 3, 0, 3, 2}));
    ASSERT_TRUE(render->hasBuffers());
    EXPECT_EQ(render->getVertexBuffer()->getVertexNumber(), 4);
    EXPECT_EQ(render->getIndexBuffer()->getIndexNumber(), 6);
}

TEST_F(BillboardRender, OriginAndTypeMoveAndTurnTheQuad)
{
    struct Case {
        const char* keywords;
        Vec3 direction;
        Vec3 corner0, corner3;
    };
    const Case cases[] = {
        {"billboard_origin bottom_left", Vec3(0, 0, 1), Vec3(0, 0, 0), Vec3(2, 4, 0)},
        {"billboard_origin top_right", Vec3(0, 0, 1), Vec3(-2, -4, 0), Vec3(0, 0, 0)},
        {"billboard_origin center_left", Vec3(0, 0, 1), Vec3(0, -2, 0), Vec3(2, 2, 0)},
        // Up along the direction, right = direction x camera back.
        {"billboard_type oriented_self", Vec3(3, 0, 0), Vec3(-2, 1, 0), Vec3(2, -1, 0)},
        // Along the view axis the quad has no width left.
        {"billboard_type oriented_common\n   common_direction 0 0 5", Vec3(0, 0, 1), Vec3(0, 0, -2), Vec3(0, 0, 2)},
        {"billboard_type oriented_common\n   common_direction 2 0 0", Vec3(0, 0, 1), Vec3(-2, 1, 0), Vec3(2, -1, 0)},
        {"billboard_type perpendicular_common\n   common_direction 0 0 1", Vec3(0, 0, 1), Vec3(-1, -2, 0),
         Vec3(1, 2, 0)},
        // right = common up x direction, up = direction x right.
        {"billboard_type perpendicular_self", Vec3(1, 0, 0), Vec3(0, -2, 1), Vec3(0, 2, -1)},
    };
    for (const Case& c : cases) {
        PoolManager::getInstance()->getCurrentPool()->clear();
        PUParticleSystem3D* technique = emitted(std::string("  renderer Billboard\n  {\n   ") + c.keywords + "\n  }\n");
        ASSERT_NE(quadOf(technique), nullptr) << c.keywords;
        PUParticle3DQuadRender* render = drawTwoByFour(technique, c.direction);
        ASSERT_EQ(render->getVertices().size(), 4u) << c.keywords;
        expectNear(render->getVertices()[0].position, c.corner0, c.keywords);
        expectNear(render->getVertices()[3].position, c.corner3, c.keywords);
    }
}

TEST_F(BillboardRender, AtlasCellsAreCountedFromTheTopLeftAndBadCountsAreMended)
{
    struct Case {
        unsigned rows, columns;
        uint16_t cell;
        Vec2 lowerLeft, upperRight;
    };
    const Case cases[] = {
        {2, 4, 5, Vec2(0.25f, 0), Vec2(0.5f, 0.5f)},
        {2, 4, 0, Vec2(0, 0.5f), Vec2(0.25f, 1)},
        {2, 2, 9, Vec2(0.5f, 0), Vec2(1, 0.5f)}, // past the last cell: the last
        {0, 2, 1, Vec2(0.5f, 0), Vec2(1, 1)}, // no rows: one row
        {2, 0, 1, Vec2(0, 0), Vec2(1, 0.5f)}, // no columns: one column
    };
    PUParticle3DQuadRender* render = PUParticle3DQuadRender::create();
    for (const Case& c : cases) {
        render->setTextureCoordsRows(c.rows);
        render->setTextureCoordsColumns(c.columns);
        PUParticle3D particle;
        particle.textureCoord = c.cell;
        render->computeTextureCoords(&particle);
        const std::string what = std::to_string(c.rows) + "x" + std::to_string(c.columns) + " cell " +
                                 std::to_string(c.cell);
        expectNear(particle.uvLowerLeft, c.lowerLeft, what);
        expectNear(particle.uvUpperRight, c.upperRight, what);
    }
    // One cell: the particle's rectangle stays as it is.
    render->setTextureCoordsRows(1);
    render->setTextureCoordsColumns(1);
    PUParticle3D particle;
    particle.uvLowerLeft = Vec2(0.1f, 0.2f);
    render->computeTextureCoords(&particle);
    expectNear(particle.uvLowerLeft, Vec2(0.1f, 0.2f), "one cell");
}

TEST_F(BillboardRender, TextureRotationTurnsTextureCoordinatesOrCorners)
{
    PUParticleSystem3D* technique = emitted("  renderer Billboard\n  {\n  }\n");
    ASSERT_NE(quadOf(technique), nullptr);
    firstParticle(technique)->textureRotation = kHalfTurn / 2;
    PUParticle3DQuadRender* render = drawTwoByFour(technique);
    expectNear(render->getVertices()[0].texCoord, Vec2(0, 1), "texcoord, corner 0");
    expectNear(render->getVertices()[0].position, Vec3(-1, -2, 0), "texcoord, corner 0");

    render->setRotateType(PUBillboardRotationType::VERTEX);
    render->render(nullptr, Mat4::IDENTITY, technique);
    // A quarter turn clockwise about the camera's back axis: (-1, -2) goes to (-2, 1).
    expectNear(render->getVertices()[0].position, Vec3(-2, 1, 0), "vertex, corner 0");
    expectNear(render->getVertices()[0].texCoord, Vec2(0, 0), "vertex, corner 0");
}

TEST_F(BillboardRender, PerpendicularTypesDrawBothFacesAndClonesKeepEverySetting)
{
    PUParticle3DQuadRender* render = PUParticle3DQuadRender::create();
    ASSERT_TRUE(render->getDrawStateBlock()->isCullFace());
    for (int type = 0; type <= 5; ++type) {
        render->setBillboardType(static_cast<PUBillboardType>(type));
        EXPECT_EQ(render->getDrawStateBlock()->isCullFace(), type != 4 && type != 5) << type;
    }
    render->setBillboardOrigin(PUBillboardOrigin::TOP_CENTER);
    render->setRotateType(PUBillboardRotationType::VERTEX);
    render->setCommonDirection(Vec3(1, 0, 0));
    render->setCommonUp(Vec3(0, 0, 1));
    render->setTextureCoordsRows(3);
    render->setTextureCoordsColumns(5);
    render->setRendererType("Billboard");

    auto* copy = static_cast<PUParticle3DQuadRender*>(render->clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, render);
    EXPECT_FALSE(copy->getDrawStateBlock()->isCullFace());
    EXPECT_EQ(copy->getBillboardType(), PUBillboardType::PERPENDICULAR_SELF);
    EXPECT_EQ(copy->getBillboardOrigin(), PUBillboardOrigin::TOP_CENTER);
    EXPECT_EQ(copy->getRotateType(), PUBillboardRotationType::VERTEX);
    EXPECT_EQ(copy->getCommonDirection(), Vec3(1, 0, 0));
    EXPECT_EQ(copy->getCommonUp(), Vec3(0, 0, 1));
    EXPECT_EQ(copy->getTextureCoordsRows(), 3);
    EXPECT_EQ(copy->getTextureCoordsColumns(), 5);
    EXPECT_EQ(copy->getRendererType(), "Billboard");
    EXPECT_FALSE(copy->ignoresRotationOffset());
}

TEST_F(BillboardRender, DrawsNothingWithoutParticlesOrWhileHidden)
{
    PUParticle3DQuadRender* render = PUParticle3DQuadRender::create();
    PUParticleSystem3D* idle = PUParticleSystem3D::create();
    idle->setParticleQuota(4);
    idle->setRender(render);
    render->render(nullptr, Mat4::IDENTITY, idle);
    EXPECT_FALSE(render->hasBuffers()) << "no particle: the buffers are not made";
    EXPECT_TRUE(render->getVertices().empty());

    PUParticleSystem3D* technique = emitted("  renderer Billboard\n  {\n  }\n");
    ASSERT_NE(quadOf(technique), nullptr);
    quadOf(technique)->handleSystemStop();
    quadOf(technique)->render(nullptr, Mat4::IDENTITY, technique);
    EXPECT_TRUE(quadOf(technique)->getVertices().empty());
}

TEST_F(BillboardRender, AQuotaAboveTheIndexLimitDrawsUpToTheLimitAndSaysSoOnce)
{
    PUParticleSystem3D* technique = emitted("  renderer Billboard\n  {\n  }\n", 3, 20000);
    ASSERT_NE(quadOf(technique), nullptr);
    testing::internal::CaptureStdout();
    quadOf(technique)->render(nullptr, Mat4::IDENTITY, technique);
    quadOf(technique)->render(nullptr, Mat4::IDENTITY, technique);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(quadOf(technique)->getVertexBuffer()->getVertexNumber(), 4 * 10922);
    EXPECT_EQ(quadOf(technique)->getVertices().size(), 12u);
    const size_t first = out.find("20000");
    ASSERT_NE(first, std::string::npos) << out;
    EXPECT_EQ(out.find("20000", first + 1), std::string::npos) << out;
}

// The quadrant picture on a 32 x 32 billboard at the frame's centre, probed in each quarter.
TEST_F(BillboardRender, FramesShowTheTextureItsAtlasCellAndItsRotation)
{
    struct Case {
        const char* name;
        const char* renderer;
        const char* affector;
        Rgba topLeft, topRight, bottomLeft, bottomRight;
    };
    const char* quarterTurn = "  affector TextureRotator\n  {\n   rotation 1.5707963\n   rotation_speed 0\n  }\n";
    const Case cases[] = {
        {"plain", "", "", kRed, kGreen, kBlue, kWhite},
        {"atlas", "texture_coords_rows 2\n   texture_coords_columns 2", "", kGreen, kGreen, kGreen, kGreen},
        // The texture coordinates turn clockwise, so the picture turns a quarter anticlockwise.
        {"texcoord", "", quarterTurn, kGreen, kWhite, kRed, kBlue},
        // The corners turn a quarter clockwise.
        {"vertex", "billboard_rotation_type vertex", quarterTurn, kBlue, kRed, kWhite, kGreen},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string emitterCell = std::string(c.name) == "atlas" ? "   texture_coords 1\n" : "";
        std::string script = effectScript(c.name, std::string("  renderer Billboard\n  {\n   ") + c.renderer + "\n  }",
                                          1, 32, 32, 32, c.affector);
        if (!emitterCell.empty()) script.insert(script.find("   velocity 0"), emitterCell);
        PUParticleSystem3D* system = loadEffect(c.name, script);
        ASSERT_NE(system, nullptr);
        show(system);
        EXPECT_EQ(at(24, 40), c.topLeft);
        EXPECT_EQ(at(40, 40), c.topRight);
        EXPECT_EQ(at(24, 24), c.bottomLeft);
        EXPECT_EQ(at(40, 24), c.bottomRight);
        EXPECT_EQ(at(4, 4), kBlack);
        system->removeFromParent();
    }
}

} // namespace

// A node drawn first runs code in the middle of the render, as a script's GL node does, that gives
// the technique another render: the render let go of, whose draw is queued by then, goes with its
// mesh command and buffers (the sanitizer run sees them read once freed).
TEST_F(BillboardRender, ARenderReplacedInTheMiddleOfTheRenderKeepsTheDrawItQueued)
{
    auto* meddler = MidRenderNode::make();
    meddler->setCameraMask(kCameraFlag);
    meddler->setGlobalZOrder(-1);
    scene->addChild(meddler);
    PUParticleSystem3D* system = loadEffect("plain", effectScript("plain", "  renderer Billboard\n  {\n  }", 1, 32));
    ASSERT_NE(system, nullptr);
    show(system);
    PUParticleSystem3D* technique = techniqueOf(system);
    ASSERT_NE(quadOf(technique), nullptr);
    ASSERT_EQ(at(24, 40), kRed);

    meddler->during = [technique] { technique->setRender(PUParticle3DQuadRender::create()); };
    tick();
    meddler->during = nullptr;
    EXPECT_EQ(at(24, 40), kRed) << "the frame of the render let go of, drawn as queued";
    tick();
    EXPECT_NE(quadOf(technique), nullptr);
}
