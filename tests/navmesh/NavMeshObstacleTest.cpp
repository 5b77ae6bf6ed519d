// Obstacles: a cylinder at the node cuts the mesh, follows the node and is removed again.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/navmesh/NavMeshTestSupport.h"
#include "tests/renderer/LogCapture.h"

namespace {

using namespace vexel_test;
using vexel::NavMeshObstacle;
using vexel::Vec3;

class NavMeshObstacleTest : public NavMeshSceneTest {};

TEST(NavMeshObstacleCreate, HoldsItsCylinderUnattached)
{
    NavMeshObstacle* obstacle = NavMeshObstacle::create(1.5f, 2.0f);
    ASSERT_NE(obstacle, nullptr);
    EXPECT_FLOAT_EQ(obstacle->getRadius(), 1.5f);
    EXPECT_FLOAT_EQ(obstacle->getHeight(), 2.0f);
    EXPECT_EQ(obstacle->getSyncFlag(), 3u);
    EXPECT_EQ(obstacle->getObstacleID(), 0xFFFFFFFFu);
    EXPECT_EQ(obstacle->getName(), "___NavMeshObstacleComponent___");
    obstacle->syncToObstacle();
    obstacle->syncToNode();
    obstacle->onEnter(); // no owner, no scene
    EXPECT_EQ(obstacle->getObstacleID(), 0xFFFFFFFFu);
}

TEST_F(NavMeshObstacleTest, CutsTheMeshAndGivesItBackWhenRemoved)
{
    const Vec3 centre(5, 0, 5);
    ASSERT_NE(polygonAt(centre), 0u);
    NavMeshObstacle* obstacle = nullptr;
    vexel::Node* node = addObstacleNode(centre, &obstacle);
    step(6);
    EXPECT_EQ(navMesh->getTileCache()->getObstacleByRef(obstacle->getObstacleID())->state, DT_OBSTACLE_PROCESSED);
    EXPECT_EQ(polygonAt(centre), 0u) << "no walkable polygon under the obstacle";
    EXPECT_NE(polygonAt(Vec3(5, 0, 8.5f)), 0u);

    // An agent walking through the obstacle's place goes round it.
    vexel::NavMeshAgent* agent = nullptr;
    vexel::Node* walker = addAgentNode(Vec3(1, 0, 5), &agent);
    agent->move(Vec3(9, 0, 5));
    float closest = 100;
    for (int i = 0; i < 600; ++i) {
        step();
        closest = std::min(closest, (walker->getPosition3D() - centre).length());
    }
    EXPECT_GT(closest, 1.5f);
    EXPECT_LT((walker->getPosition3D() - Vec3(9, 0, 5)).length(), 0.5f);

    node->removeFromParent();
    step(6);
    EXPECT_NE(polygonAt(centre), 0u);
}

TEST_F(NavMeshObstacleTest, FollowsItsNodeOnlyWhenItMoved)
{
    NavMeshObstacle* obstacle = nullptr;
    vexel::Node* node = addObstacleNode(Vec3(5, 0, 5), &obstacle);
    step(6);
    const uint32_t first = obstacle->getObstacleID();
    step(3);
    EXPECT_EQ(obstacle->getObstacleID(), first) << "not moved: no request";

    node->setPosition3D(Vec3(5.5f, 0, 5)); // along x only
    step();
    const uint32_t second = obstacle->getObstacleID();
    EXPECT_NE(second, first);
    const dtTileCacheObstacle* moved = navMesh->getTileCache()->getObstacleByRef(second);
    ASSERT_NE(moved, nullptr);
    EXPECT_FLOAT_EQ(moved->cylinder.pos[0], 5.5f);
    step(6);
    EXPECT_EQ(polygonAt(Vec3(5.5f, 0, 5)), 0u);

    // Changed values go back to the tile cache's unless they are synchronised first.
    obstacle->setSyncFlag(2);
    obstacle->initWith(0.5f, 1.0f);
    step();
    EXPECT_FLOAT_EQ(obstacle->getRadius(), 1.5f);
    obstacle->setSyncFlag(3);
    obstacle->initWith(0.5f, 1.0f);
    step();
    EXPECT_FLOAT_EQ(obstacle->getRadius(), 0.5f);
    EXPECT_FLOAT_EQ(navMesh->getTileCache()->getObstacleByRef(obstacle->getObstacleID())->cylinder.radius, 0.5f);
}

TEST_F(NavMeshObstacleTest, EnteringAgainWhileAttachedChangesNothing)
{
    NavMeshObstacle* obstacle = nullptr;
    addObstacleNode(Vec3(5, 0, 5), &obstacle);
    const uint32_t reference = obstacle->getObstacleID();
    obstacle->onEnter();
    EXPECT_EQ(obstacle->getObstacleID(), reference);
    EXPECT_EQ(std::count(navMesh->getObstacles().begin(), navMesh->getObstacles().end(), obstacle), 1);
}

} // namespace

TEST_F(NavMeshObstacleTest, AnObstacleOverTooManyTilesOrOfNoNumberIsNotAdded)
{
    // Each update walks every tile an obstacle's box covers: a radius of a billion units covers
    // trillions of the fixture's tiles. Refused, with one line each, the mesh updates as before.
    const struct {
        float radius;
        const char* line;
    } cases[] = {{1.0e9f, "the tile count an obstacle covers"}, {std::nanf(""), "needs a finite place, radius and height"},
                 {-1.0f, "needs a finite place, radius and height"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.radius);
        LogCapture log;
        vexel::Node* node = vexel::Node::create();
        node->setPosition3D(Vec3(5, 0, 5));
        NavMeshObstacle* obstacle = NavMeshObstacle::create(c.radius, 2.0f);
        node->addComponent(obstacle);
        scene->addChild(node);
        step(2);
        EXPECT_EQ(obstacle->getObstacleID(), NavMeshObstacle::NO_OBSTACLE);
        EXPECT_TRUE(log.contains(c.line));
        EXPECT_NE(polygonAt(Vec3(5, 0, 5)), 0u);
        node->removeFromParent();
    }
}
