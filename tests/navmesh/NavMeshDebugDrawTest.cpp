// The navigation debug view: what the drawer collects from Recast's drawing calls, and the mesh,
// agents, obstacles and links it draws for the scene's navigation debug camera.
#include <gtest/gtest.h>

#include "tests/navmesh/NavMeshTestSupport.h"
#include "tests/support/MidRenderNode.h"
#include "vexel/core/VXRefLink.h"
#include "vexel/scene/VXCamera.h"

namespace {

using namespace vexel_test;
using vexel::NavMeshDebugDraw;
using vexel::Vec3;

class NavMeshDebugDrawTest : public DirectorGLTest {};

TEST_F(NavMeshDebugDrawTest, CollectsPrimitivesAsRecastDescribesThem)
{
    NavMeshDebugDraw drawer;
    struct Case {
        duDebugDrawPrimitives primitive;
        GLenum type;
    };
    const Case cases[] = {{DU_DRAW_POINTS, GL_POINTS}, {DU_DRAW_LINES, GL_LINES}, {DU_DRAW_TRIS, GL_TRIANGLES},
                          {DU_DRAW_QUADS, GL_POINTS}};
    drawer.vertex(1, 2, 3, 0xFFFFFFFF); // outside begin: dropped
    for (const Case& c : cases) {
        drawer.begin(c.primitive, 3.0f);
        drawer.vertex(0, 0, 0, duRGBA(255, 128, 0, 64));
        drawer.end();
    }
    drawer.end(); // nothing open: nothing happens
    ASSERT_EQ(drawer.getPrimitives().size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(drawer.getPrimitives()[i]->type, cases[i].type);
        EXPECT_EQ(drawer.getPrimitives()[i]->start, i);
        EXPECT_EQ(drawer.getPrimitives()[i]->end, i + 1);
        EXPECT_FLOAT_EQ(drawer.getPrimitives()[i]->size, 3.0f);
    }
    const vexel::DebugVertex& v = drawer.getVertices()[0];
    EXPECT_FLOAT_EQ(v.color[0], 1.0f);
    EXPECT_FLOAT_EQ(v.color[1], 128.0f / 255.0f);
    EXPECT_FLOAT_EQ(v.color[2], 0.0f);
    EXPECT_FLOAT_EQ(v.color[3], 64.0f / 255.0f);

    // A second begin continues the open primitive with its type, depth mask and size; the depth
    // mask applies from the next primitive on; textured vertices add nothing.
    drawer.clear();
    EXPECT_TRUE(drawer.getVertices().empty());
    drawer.depthMask(false);
    drawer.begin(DU_DRAW_LINES, 2.0f);
    drawer.depthMask(true);
    drawer.vertex(0, 0, 0, 0);
    drawer.begin(DU_DRAW_TRIS, 5.0f);
    const float at[3] = {1, 1, 1};
    const float uv[2] = {0, 0};
    drawer.vertex(at, 0, uv);
    drawer.vertex(1, 1, 1, 0, 0.5f, 0.5f);
    drawer.vertex(at, 0);
    drawer.end();
    ASSERT_EQ(drawer.getPrimitives().size(), 1u);
    const vexel::DebugPrimitive* line = drawer.getPrimitives()[0];
    EXPECT_EQ(line->type, GL_LINES);
    EXPECT_FALSE(line->depthMask);
    EXPECT_FLOAT_EQ(line->size, 2.0f);
    EXPECT_EQ(line->end - line->start, 2u);

    // Runs past 65,535 vertices keep their place.
    drawer.clear();
    drawer.begin(DU_DRAW_POINTS);
    for (int i = 0; i < 70000; ++i) drawer.vertex(0, 0, 0, 0);
    drawer.end();
    drawer.begin(DU_DRAW_LINES);
    drawer.vertex(0, 0, 0, 0);
    drawer.vertex(1, 0, 0, 0);
    drawer.end();
    EXPECT_EQ(drawer.getPrimitives()[1]->start, 70000u);
    EXPECT_EQ(drawer.getPrimitives()[1]->end, 70002u);
}

class NavMeshDebugView : public NavMeshSceneTest {
protected:
    void SetUp() override
    {
        NavMeshSceneTest::SetUp();
        if (HasFatalFailure()) return;
        director->setClearColor(vexel::Color4F(0, 0, 0, 1));
        camera = vexel::Camera::createPerspective(60, 1, 0.5f, 500);
        camera->setCameraFlag(2);
        camera->setDepth(1);
        camera->setPosition3D(Vec3(10, 25, 12));
        camera->lookAt(Vec3(10, 0, 12), Vec3(0, 0, -1));
        scene->addChild(camera);
        scene->setNavMeshDebugCamera(camera);
    }

    int litPixels()
    {
        int lit = 0;
        const std::vector<uint8_t> rgba = readAll();
        for (size_t i = 0; i < rgba.size(); i += 4) lit += (rgba[i] + rgba[i + 1] + rgba[i + 2]) > 30;
        return lit;
    }

    vexel::Camera* camera = nullptr;
};

TEST_F(NavMeshDebugView, DrawsNothingWhileDisabled)
{
    tick();
    EXPECT_EQ(nodeDrawCalls(), 0u);
    EXPECT_EQ(litPixels(), 0);
    EXPECT_TRUE(navMesh->getDebugDrawer().getPrimitives().empty());
}

TEST_F(NavMeshDebugView, DrawsTheMeshAgentsObstaclesAndLinks)
{
    vexel::NavMeshAgent* agent = nullptr;
    addAgentNode(Vec3(3, 0, 5), &agent);
    vexel::NavMeshObstacle* obstacle = nullptr;
    addObstacleNode(Vec3(12, 0, 5), &obstacle);
    navMesh->setDebugDrawEnable(true);
    EXPECT_TRUE(navMesh->isDebugDrawEnabled());
    tick(2);
    EXPECT_GT(nodeDrawCalls(), 5u) << "one draw call per primitive";
    // Both floors are drawn, the gap between them is not.
    const int w = kViewWidth;
    auto lit = [](const std::array<uint8_t, 4>& p) { return p[0] + p[1] + p[2] > 30; };
    int floorPixels = litPixels();
    EXPECT_GT(floorPixels, w * w / 8);
    // Looking down from 25 units with -z up, the view spans about 29 units: column 40 is x 13.6,
    // the middle row the gap at z 12, row 44 the near floor at z 6.6 and row 20 the far one.
    EXPECT_FALSE(lit(pixel(40, 32)));
    EXPECT_TRUE(lit(pixel(40, 44)));
    EXPECT_TRUE(lit(pixel(40, 20)));

    // The drawer holds a primitive per drawing call: the obstacle's cylinders, the agent's circles
    // and arrow and the links' lines among them.
    const NavMeshDebugDraw& drawer = navMesh->getDebugDrawer();
    EXPECT_FALSE(drawer.isPrimitiveOpen());
    bool depthWritingPrimitive = false;
    for (const vexel::DebugPrimitive* primitive : drawer.getPrimitives()) depthWritingPrimitive |= primitive->depthMask;
    EXPECT_TRUE(depthWritingPrimitive) << "the obstacles are drawn before depth writing is switched off";
    EXPECT_EQ(drawer.getPrimitives().back()->type, GL_LINES) << "the links come last";

    navMesh->setDebugDrawEnable(false);
    const size_t kept = drawer.getVertices().size();
    tick();
    EXPECT_EQ(drawer.getVertices().size(), kept) << "left as they were";
    EXPECT_EQ(nodeDrawCalls(), 0u);
}

// A node drawn first runs code in the middle of the render, as a script's GL node does, that takes
// the scene's mesh away, the last reference to it: the mesh's debug draw is queued by then (the
// sanitizer run sees its command read once freed).
TEST_F(NavMeshDebugView, AMeshLetGoOfInTheMiddleOfTheRenderKeepsTheDebugDrawItQueued)
{
    navMesh->setDebugDrawEnable(true);
    auto* meddler = vexel_test::MidRenderNode::make();
    meddler->setCameraMask(2);
    meddler->setGlobalZOrder(-1);
    scene->addChild(meddler);
    tick(2);
    const int drawn = litPixels();
    ASSERT_GT(drawn, 0);

    vexel::WeakLink<vexel::NavMesh> mesh(navMesh);
    meddler->during = [this] { scene->setNavMesh(nullptr); };
    tick();
    meddler->during = nullptr;
    navMesh = nullptr;
    EXPECT_EQ(mesh.get(), nullptr);
    EXPECT_EQ(litPixels(), drawn) << "the frame drawn as queued";
    tick();
    EXPECT_EQ(litPixels(), 0);
}

} // namespace
