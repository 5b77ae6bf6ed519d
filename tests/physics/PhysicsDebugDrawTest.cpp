#include "tests/support/DirectorGLTest.h"

#include "vexel/physics/VXPhysicsDebugDraw.h"
#include "vexel/physics/VXPhysicsWorld.h"
#include "vexel/scene/VXDrawNode.h"
#include "vexel/scene/VXScene.h"

using vexel::PhysicsBody;
using vexel::PhysicsWorld;
using vexel::Size;
using vexel::Vec2;

namespace {

using Rgba = std::array<uint8_t, 4>;
// Shapes are filled at 0.3 alpha and outlined opaque: either shows red over black.
bool isRed(const Rgba& p) { return p[0] > 60 && p[1] < 20 && p[2] < 20; }
bool isGreen(const Rgba& p) { return p[0] < 50 && p[1] > 200 && p[2] < 50; }
bool isBlue(const Rgba& p) { return p[0] < 50 && p[1] < 50 && p[2] > 200; }
bool isBlack(const Rgba& p) { return p[0] < 30 && p[1] < 30 && p[2] < 30; }

// A running physics scene without gravity, on black.
class PhysicsDebugDrawTest : public vexel_test::DirectorGLTest {
protected:
    void SetUp() override
    {
        vexel_test::DirectorGLTest::SetUp();
        director->setClearColor(vexel::Color4F(0, 0, 0, 1));
        scene = vexel::Scene::createWithPhysics();
        ASSERT_NE(scene, nullptr);
        director->runWithScene(scene);
        world = scene->getPhysicsWorld();
        world->setGravity(Vec2::ZERO);
    }
    vexel::Node* addBody(PhysicsBody* body, const Vec2& position)
    {
        vexel::Node* node = vexel::Node::create();
        node->setPosition(position);
        node->setPhysicsBody(body);
        scene->addChild(node);
        return node;
    }

    vexel::Scene* scene = nullptr;
    PhysicsWorld* world = nullptr;
};

} // namespace

TEST_F(PhysicsDebugDrawTest, ShapesAreDrawnWhereTheyLieOnlyWhileTheMaskAsks)
{
    addBody(PhysicsBody::createBox(Size(16, 16)), Vec2(16, 16));
    addBody(PhysicsBody::createCircle(6), Vec2(48, 16));
    addBody(PhysicsBody::createEdgeSegment(Vec2(-20, 0), Vec2(20, 0), vexel::PHYSICS_SHAPE_MATERIAL_DEFAULT, 2),
            Vec2(32, 48));
    tick(2);
    EXPECT_TRUE(isBlack(pixel(16, 16)));
    EXPECT_EQ(world->getDebugDraw(), nullptr);

    world->setDebugDrawMask(PhysicsWorld::DEBUGDRAW_SHAPE);
    tick(2);
    EXPECT_TRUE(isRed(pixel(16, 16)));
    EXPECT_TRUE(isRed(pixel(22, 10)));
    EXPECT_TRUE(isBlack(pixel(27, 16)));
    EXPECT_TRUE(isRed(pixel(48, 16)));
    EXPECT_TRUE(isBlack(pixel(48, 24)));
    EXPECT_TRUE(isRed(pixel(32, 48)));
    EXPECT_TRUE(isBlack(pixel(32, 53)));
    ASSERT_NE(world->getDebugDraw(), nullptr);
    EXPECT_EQ(world->getDebugDraw()->getDrawNode()->getParent(), scene);

    world->setDebugDrawMask(PhysicsWorld::DEBUGDRAW_NONE);
    tick();
    EXPECT_TRUE(isBlack(pixel(16, 16)));
    EXPECT_EQ(world->getDebugDraw(), nullptr);
}

TEST_F(PhysicsDebugDrawTest, JointsAreDrawnWithTheJointBit)
{
    vexel::Node* a = addBody(PhysicsBody::createBox(Size(6, 6)), Vec2(12, 32));
    vexel::Node* b = addBody(PhysicsBody::createBox(Size(6, 6)), Vec2(52, 32));
    world->addJoint(vexel::PhysicsJointDistance::construct(a->getPhysicsBody(), b->getPhysicsBody(), Vec2::ZERO,
                                                           Vec2::ZERO));
    world->setDebugDrawMask(PhysicsWorld::DEBUGDRAW_SHAPE);
    tick(2);
    EXPECT_TRUE(isRed(pixel(12, 32)));
    EXPECT_TRUE(isBlack(pixel(32, 32)));

    world->setDebugDrawMask(PhysicsWorld::DEBUGDRAW_JOINT);
    tick();
    EXPECT_TRUE(isBlue(pixel(32, 32)));
    EXPECT_TRUE(isGreen(pixel(12, 32)));
    EXPECT_TRUE(isGreen(pixel(52, 32)));
    EXPECT_TRUE(isBlack(pixel(14, 34)));

    world->setDebugDrawMask(PhysicsWorld::DEBUGDRAW_ALL);
    tick();
    EXPECT_TRUE(isBlue(pixel(32, 32)));
    EXPECT_TRUE(isGreen(pixel(12, 32)));
    EXPECT_TRUE(isRed(pixel(14, 34)));
}

TEST_F(PhysicsDebugDrawTest, BodiesThatLeaveOrAreDisabledAreNoLongerDrawn)
{
    vexel::Node* box = addBody(PhysicsBody::createBox(Size(16, 16)), Vec2(16, 16));
    vexel::Node* other = addBody(PhysicsBody::createBox(Size(16, 16)), Vec2(48, 48));
    world->setDebugDrawMask(PhysicsWorld::DEBUGDRAW_ALL);
    tick(2);
    EXPECT_TRUE(isRed(pixel(16, 16)));
    EXPECT_TRUE(isRed(pixel(48, 48)));

    other->getPhysicsBody()->setEnabled(false);
    tick();
    EXPECT_TRUE(isBlack(pixel(48, 48)));

    other->removeFromParent();
    box->removeFromParent();
    tick();
    EXPECT_TRUE(isBlack(pixel(16, 16)));
}

TEST_F(PhysicsDebugDrawTest, DrawingComesBackAfterTheScenesChildrenAreCleared)
{
    addBody(PhysicsBody::createBox(Size(16, 16)), Vec2(16, 16));
    world->setDebugDrawMask(PhysicsWorld::DEBUGDRAW_SHAPE);
    tick(2);
    scene->removeAllChildren();
    addBody(PhysicsBody::createBox(Size(16, 16)), Vec2(48, 48));
    tick(2);
    EXPECT_TRUE(isRed(pixel(48, 48)));
    EXPECT_TRUE(isBlack(pixel(16, 16)));
    EXPECT_EQ(world->getDebugDraw()->getDrawNode()->getParent(), scene);
}

TEST(PhysicsDebugDrawWithoutSceneTest, AWorldWithoutASceneDrawsNothing)
{
    PhysicsWorld* world = PhysicsWorld::construct(nullptr);
    ASSERT_NE(world, nullptr);
    world->addBody(PhysicsBody::createBox(Size(4, 4)));
    world->setDebugDrawMask(PhysicsWorld::DEBUGDRAW_ALL);
    world->update(1.0f / 60.0f);
    EXPECT_EQ(world->getDebugDraw(), nullptr);
    delete world;
    vexel::PoolManager::getInstance()->getCurrentPool()->clear();
}
