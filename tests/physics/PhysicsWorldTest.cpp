#include <gtest/gtest.h>

#include "tests/physics/PhysicsTestSupport.h"

namespace vexel {
namespace {

using physics_test::kStep;
using PhysicsWorldTest = physics_test::WorldTest;

TEST_F(PhysicsWorldTest, BodiesEnterTheSpaceAtTheNextUpdateAndFall)
{
    PhysicsBody* ball = addBody(PhysicsBody::createCircle(5), Vec2(0, 100));
    EXPECT_FALSE(cpSpaceContainsBody(world->getCPSpace(), ball->getCPBody()));
    EXPECT_EQ(ball->getWorld(), world);

    step(60);
    EXPECT_TRUE(cpSpaceContainsBody(world->getCPSpace(), ball->getCPBody()));
    // One second under the default gravity of 98 points/s²: about 49 points down.
    EXPECT_NEAR(ball->getPosition().y, 100 - 49, 1.5f);
    EXPECT_NEAR(ball->getPosition().x, 0, 1e-4f);
}

TEST_F(PhysicsWorldTest, BodyAddedAndRemovedBeforeTheUpdateNeverReachesTheSpace)
{
    PhysicsBody* ball = PhysicsBody::createCircle(5);
    ball->retain();
    world->addBody(ball);
    world->removeBody(ball);
    world->update(kStep);

    EXPECT_FALSE(cpSpaceContainsBody(world->getCPSpace(), ball->getCPBody()));
    EXPECT_EQ(cpShapeGetSpace(ball->getFirstShape()->getCPShapes()[0]), nullptr);
    EXPECT_EQ(ball->getWorld(), nullptr);
    PoolManager::getInstance()->getCurrentPool()->clear();
    EXPECT_EQ(ball->getReferenceCount(), 1u);
    ball->release();
}

TEST_F(PhysicsWorldTest, UpdateRateStepsOnceWithTheCollectedTimeSplitIntoSubsteps)
{
    PhysicsWorld* twin = PhysicsWorld::construct(nullptr);
    PhysicsBody* ball = addBody(PhysicsBody::createCircle(5), Vec2(0, 100));
    PhysicsBody* twinBall = PhysicsBody::createCircle(5);
    twinBall->setPosition(Vec2(0, 100));
    twin->addBody(twinBall);
    world->update(0);
    twin->update(0);

    world->setUpdateRate(3);
    world->setSubsteps(2);
    world->setSpeed(2.0f);
    world->update(0.01f);
    world->update(0.01f);
    EXPECT_EQ(ball->getPosition().y, 100.0f);
    world->update(0.01f);

    // Three updates of 0.01 s at speed 2 in two substeps: two steps of 0.03 s.
    twin->update(0.03f, true);
    twin->update(0.03f, true);
    EXPECT_LT(ball->getPosition().y, 100.0f);
    EXPECT_FLOAT_EQ(ball->getPosition().y, twinBall->getPosition().y);
    delete twin;
}

TEST_F(PhysicsWorldTest, UpdateWithoutTimeAddsPendingBodiesAndJointsButDoesNotStep)
{
    PhysicsBody* a = addBody(PhysicsBody::createCircle(5), Vec2(0, 100));
    PhysicsBody* b = addBody(PhysicsBody::createCircle(5), Vec2(20, 100));
    auto* joint = PhysicsJointDistance::construct(a, b, Vec2::ZERO, Vec2::ZERO);
    world->addJoint(joint);
    world->update(0);

    EXPECT_TRUE(cpSpaceContainsBody(world->getCPSpace(), a->getCPBody()));
    ASSERT_EQ(world->getAllJoints().size(), 1u);
    EXPECT_TRUE(cpSpaceContainsConstraint(world->getCPSpace(), joint->getCPConstraints()[0]));
    EXPECT_EQ(a->getPosition(), Vec2(0, 100));
}

TEST_F(PhysicsWorldTest, StaticBodiesStayOutOfTheSpaceWhileTheirShapesCollide)
{
    PhysicsBody* floor = addFloor();
    PhysicsBody* ball = addBody(PhysicsBody::createCircle(5), Vec2(0, 30));
    step(180);

    EXPECT_FALSE(cpSpaceContainsBody(world->getCPSpace(), floor->getCPBody()));
    EXPECT_TRUE(cpSpaceContainsShape(world->getCPSpace(), floor->getFirstShape()->getCPShapes()[0]));
    // The ball rests on the floor's border of 1.
    EXPECT_NEAR(ball->getPosition().y, 6.0f, 0.5f);
}

TEST_F(PhysicsWorldTest, EveryShapeKindCollidesWithAFloor)
{
    const Vec2 triangle[] = {Vec2(-10, -5), Vec2(10, -5), Vec2(0, 10)};
    const Vec2 chain[] = {Vec2(-10, -5), Vec2(0, -8), Vec2(10, -5)};
    struct Case {
        const char* name;
        PhysicsBody* body;
        float restingY;
    } cases[] = {
        {"circle", PhysicsBody::createCircle(5), 6.0f},
        {"box", PhysicsBody::createBox(Size(20, 10)), 6.0f},
        {"polygon", PhysicsBody::createPolygon(triangle, 3), 6.0f},
        {"edge box", PhysicsBody::createEdgeBox(Size(20, 10)), 7.0f},
        {"edge polygon", PhysicsBody::createEdgePolygon(triangle, 3), 7.0f},
        {"edge chain", PhysicsBody::createEdgeChain(chain, 3), 10.0f},
    };
    addFloor();
    float x = -400;
    for (Case& c : cases) {
        ASSERT_NE(c.body, nullptr) << c.name;
        // Edges make static bodies; these fall.
        c.body->setDynamic(true);
        c.body->setMass(1);
        c.body->setMoment(PHYSICS_INFINITY);
        addBody(c.body, Vec2(x, 40));
        x += 100;
    }
    step(240);
    for (Case& c : cases) EXPECT_NEAR(c.body->getPosition().y, c.restingY, 0.6f) << c.name;
}

TEST_F(PhysicsWorldTest, RemovingABodyFromInsideAContactWaitsForTheStepToEnd)
{
    addFloor();
    PhysicsBody* ball = addBody(PhysicsBody::createCircle(5), Vec2(0, 10));
    ball->setContactTestBitmask(-1);
    ball->retain();
    auto* listener = EventListenerPhysicsContact::create();
    listener->onContactBegin = [this, ball](PhysicsContact&) {
        world->removeBody(ball);
        EXPECT_TRUE(cpSpaceContainsBody(world->getCPSpace(), ball->getCPBody()));
        return true;
    };
    dispatcher->addEventListenerWithFixedPriority(listener, 1);
    step(60);

    EXPECT_EQ(ball->getWorld(), nullptr);
    EXPECT_FALSE(cpSpaceContainsBody(world->getCPSpace(), ball->getCPBody()));
    EXPECT_TRUE(world->getAllBodies().empty() || !world->getAllBodies().contains(ball));
    ball->release();
}

TEST_F(PhysicsWorldTest, BodyMovesBetweenWorlds)
{
    PhysicsWorld* other = PhysicsWorld::construct(nullptr);
    PhysicsBody* ball = addBody(PhysicsBody::createCircle(5), Vec2(0, 100));
    step(1);
    other->addBody(ball);
    other->update(kStep, true);

    EXPECT_EQ(ball->getWorld(), other);
    EXPECT_FALSE(world->getAllBodies().contains(ball));
    EXPECT_TRUE(cpSpaceContainsBody(other->getCPSpace(), ball->getCPBody()));
    delete other;
    EXPECT_EQ(ball->getWorld(), nullptr);
}

TEST_F(PhysicsWorldTest, WorldGoingWithTouchingBodiesEndsItsContactsSilently)
{
    addFloor();
    addBody(PhysicsBody::createCircle(5), Vec2(0, 6))->setContactTestBitmask(-1);
    recordContacts();
    step(10);
    ASSERT_EQ(events.size(), 1u);
    delete world;
    world = PhysicsWorld::construct(nullptr);
    EXPECT_EQ(events.size(), 1u);
}

} // namespace
} // namespace vexel
