#include <gtest/gtest.h>

#include <cmath>

#include "vexel/core/VXAutoreleasePool.h"
#include "vexel/core/VXDirector.h"
#include "vexel/physics/VXPhysicsWorld.h"
#include "vexel/scene/VXNode.h"
#include "vexel/scene/VXScene.h"

namespace vexel {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

class PhysicsNodeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        scene = Scene::createWithPhysics();
        ASSERT_NE(scene, nullptr);
        scene->retain();
        world = scene->getPhysicsWorld();
        ASSERT_NE(world, nullptr);
    }
    void TearDown() override
    {
        VX_SAFE_RELEASE(scene);
        PoolManager::getInstance()->getCurrentPool()->clear();
    }
    // One frame as the director runs it: the world steps, then the tree is visited.
    void frame()
    {
        scene->stepPhysicsAndNavigation(kFrame);
        scene->visit(nullptr, Mat4::IDENTITY, 0);
    }
    Node* addBall(const Vec2& position)
    {
        Node* node = Node::create();
        node->setContentSize(Size(10, 10));
        node->setAnchorPoint(Vec2(0.5f, 0.5f));
        node->setPosition(position);
        node->setPhysicsBody(PhysicsBody::createCircle(5));
        scene->addChild(node);
        return node;
    }

    Scene* scene = nullptr;
    PhysicsWorld* world = nullptr;
};

TEST_F(PhysicsNodeTest, BodiesOfNodesAddedBelowTheSceneJoinItsWorld)
{
    Node* parent = Node::create();
    Node* child = Node::create();
    child->setPhysicsBody(PhysicsBody::createBox(Size(10, 10)));
    parent->addChild(child);
    scene->addChild(parent);
    EXPECT_EQ(child->getPhysicsBody()->getWorld(), world);
    EXPECT_EQ(child->getPhysicsBody()->getNode(), child);
    EXPECT_TRUE(world->getAllBodies().contains(child->getPhysicsBody()));

    // Attaching to a node already in the scene adds the body at once.
    Node* late = Node::create();
    parent->addChild(late);
    late->setPhysicsBody(PhysicsBody::createCircle(3));
    EXPECT_EQ(late->getPhysicsBody()->getWorld(), world);

    parent->removeFromParent();
    EXPECT_EQ(child->getPhysicsBody()->getWorld(), nullptr);
    EXPECT_EQ(late->getPhysicsBody()->getWorld(), nullptr);
}

TEST_F(PhysicsNodeTest, NodesFollowTheirFallingBodies)
{
    Node* ball = addBall(Vec2(100, 200));
    PhysicsBody* body = ball->getPhysicsBody();
    EXPECT_EQ(body->getPosition(), Vec2(100, 200));
    frame();
    EXPECT_NEAR(body->getPosition().x, 100.0f, 1e-3f);
    for (int i = 0; i < 59; ++i) frame();

    EXPECT_LT(body->getPosition().y, 160.0f);
    EXPECT_NEAR(ball->getPosition().x, 100.0f, 1e-3f);
    EXPECT_NEAR(ball->getPosition().y, body->getPosition().y, 1e-3f);
}

TEST_F(PhysicsNodeTest, MovingOrTurningTheNodeMovesItsBody)
{
    world->setGravity(Vec2::ZERO);
    Node* ball = addBall(Vec2(100, 200));
    frame();
    ball->setPosition(Vec2(300, 50));
    ball->setRotation(30);
    EXPECT_TRUE(world->isBodyTransformDirty());
    frame();
    EXPECT_NEAR(ball->getPhysicsBody()->getPosition().x, 300.0f, 1e-3f);
    EXPECT_NEAR(ball->getPhysicsBody()->getPosition().y, 50.0f, 1e-3f);
    EXPECT_NEAR(ball->getPhysicsBody()->getRotation(), 30.0f, 1e-3f);
    EXPECT_NEAR(ball->getRotation(), 30.0f, 1e-3f);
}

TEST_F(PhysicsNodeTest, TurningBodiesTurnTheirNodes)
{
    world->setGravity(Vec2::ZERO);
    Node* ball = addBall(Vec2(100, 200));
    frame();
    ball->getPhysicsBody()->setAngularVelocity(float(M_PI) / 2);
    for (int i = 0; i < 60; ++i) frame();
    // A quarter turn counter-clockwise is −90 degrees in node rotation.
    EXPECT_NEAR(ball->getRotation(), -90.0f, 2.0f);
    EXPECT_FALSE(world->isBodyTransformDirty());
}

TEST_F(PhysicsNodeTest, DampingSlowsBodiesOfNodesOnly)
{
    world->setGravity(Vec2::ZERO);
    Node* ball = addBall(Vec2(0, 0));
    PhysicsBody* loose = PhysicsBody::createCircle(5);
    loose->setPosition(Vec2(0, 500));
    world->addBody(loose);
    for (PhysicsBody* body : {ball->getPhysicsBody(), loose}) {
        body->setLinearDamping(0.5f);
        body->setVelocity(Vec2(100, 0));
    }
    for (int i = 0; i < 60; ++i) frame();
    // Each step keeps 1 − 0.5/60 of the velocity.
    EXPECT_NEAR(ball->getPhysicsBody()->getVelocity().x, 100.0f * std::pow(1.0f - 0.5f / 60.0f, 60.0f), 0.5f);
    EXPECT_FLOAT_EQ(loose->getVelocity().x, 100.0f);
}

TEST_F(PhysicsNodeTest, ABodyMovesToItsNewNode)
{
    Node* first = addBall(Vec2(10, 10));
    PhysicsBody* body = first->getPhysicsBody();
    Node* second = Node::create();
    scene->addChild(second);
    second->setPhysicsBody(body);
    EXPECT_EQ(first->getPhysicsBody(), nullptr);
    EXPECT_EQ(body->getNode(), second);
    EXPECT_EQ(body->getWorld(), world);
}

TEST_F(PhysicsNodeTest, NodesOutlivingTheirSceneNoLongerReachItsWorld)
{
    Node* ball = addBall(Vec2(100, 200));
    ball->retain();
    frame();
    scene->release();
    scene = nullptr;
    PoolManager::getInstance()->getCurrentPool()->clear();
    ball->setPosition(Vec2(1, 1));
    EXPECT_EQ(ball->getPhysicsBody()->getWorld(), nullptr);
    ball->release();
}

} // namespace
} // namespace vexel
