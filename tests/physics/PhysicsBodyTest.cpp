#include <gtest/gtest.h>

#include <cmath>

#include "tests/physics/PhysicsTestSupport.h"

namespace vexel {
namespace {

using PhysicsBodyTest = physics_test::WorldTest;

TEST_F(PhysicsBodyTest, MassAndMomentAreTheSumsOfTheShapes)
{
    PhysicsBody* body = PhysicsBody::create();
    PhysicsShape* circle = body->addShape(PhysicsShapeCircle::create(10, PhysicsMaterial(2, 0, 0)));
    PhysicsShape* box = body->addShape(PhysicsShapeBox::create(Size(10, 20), PhysicsMaterial(1, 0, 0)));
    float circleMass = 2 * float(M_PI) * 100;
    EXPECT_NEAR(circle->getMass(), circleMass, 0.01f);
    EXPECT_NEAR(box->getMass(), 200.0f, 1e-3f);
    EXPECT_NEAR(body->getMass(), circleMass + 200.0f, 0.01f);
    EXPECT_NEAR(cpBodyGetMass(body->getCPBody()), circleMass + 200.0f, 0.01f);
    EXPECT_NEAR(body->getMoment(), circle->getMoment() + box->getMoment(), 1.0f);

    body->removeShape(circle);
    EXPECT_NEAR(body->getMass(), 200.0f, 1e-2f);
    EXPECT_EQ(body->getShapes().size(), 1);
    box->setDensity(2);
    EXPECT_NEAR(body->getMass(), 400.0f, 1e-2f);
}

TEST_F(PhysicsBodyTest, RotationIsInDegreesClockwiseLessItsOffset)
{
    PhysicsBody* body = PhysicsBody::createBox(Size(10, 10));
    body->setRotation(90);
    EXPECT_NEAR(cpBodyGetAngle(body->getCPBody()), -M_PI / 2, 1e-6);
    EXPECT_NEAR(body->getRotation(), 90.0f, 1e-4f);
    cpBodySetAngle(body->getCPBody(), M_PI);
    EXPECT_NEAR(body->getRotation(), -180.0f, 1e-4f);

    body->setRotationOffset(10);
    EXPECT_NEAR(body->getRotation(), -180.0f, 1e-4f);
    body->setPositionOffset(Vec2(3, 4));
    body->setPosition(Vec2(10, 10));
    EXPECT_EQ(body->getPosition(), Vec2(10, 10));
    EXPECT_EQ(cpBodyGetPosition(body->getCPBody()).x, 13.0);
}

TEST_F(PhysicsBodyTest, ScalingResizesShapesAndTheirMass)
{
    PhysicsBody* body = PhysicsBody::createCircle(10, PhysicsMaterial(1, 0, 0));
    float mass = body->getMass();
    body->setScale(2, 2);
    auto* circle = static_cast<PhysicsShapeCircle*>(body->getFirstShape());
    EXPECT_FLOAT_EQ(circle->getRadius(), 20.0f);
    EXPECT_NEAR(body->getMass(), mass * 4, 0.1f);
    body->setScale(1, 1);
    EXPECT_FLOAT_EQ(circle->getRadius(), 10.0f);

    PhysicsBody* box = PhysicsBody::createBox(Size(10, 20));
    box->setScale(2, 0.5f);
    Size size = static_cast<PhysicsShapeBox*>(box->getFirstShape())->getSize();
    EXPECT_FLOAT_EQ(size.width, 20.0f);
    EXPECT_FLOAT_EQ(size.height, 10.0f);
}

TEST_F(PhysicsBodyTest, BadShapesAreNotMade)
{
    const Vec2 line[] = {Vec2(0, 0), Vec2(10, 0), Vec2(20, 0)};
    const Vec2 bad[] = {Vec2(0, 0), Vec2(NAN, 0), Vec2(20, 5)};
    EXPECT_EQ(PhysicsShapeCircle::create(0), nullptr);
    EXPECT_EQ(PhysicsShapeCircle::create(-1), nullptr);
    EXPECT_EQ(PhysicsShapePolygon::create(line, 2), nullptr);
    EXPECT_EQ(PhysicsShapePolygon::create(line, 3), nullptr);
    EXPECT_EQ(PhysicsShapePolygon::create(bad, 3), nullptr);
    EXPECT_EQ(PhysicsShapePolygon::create(nullptr, 3), nullptr);
    EXPECT_EQ(PhysicsShapeEdgeChain::create(line, 1), nullptr);
    EXPECT_EQ(PhysicsShapeEdgePolygon::create(line, 2), nullptr);
    EXPECT_EQ(PhysicsBody::createPolygon(line, 2), nullptr);
}

TEST_F(PhysicsBodyTest, AShapeMovesToItsNewBody)
{
    PhysicsBody* a = addBody(PhysicsBody::createCircle(5), Vec2(0, 0));
    PhysicsBody* b = addBody(PhysicsBody::create(), Vec2(100, 0));
    world->update(0);
    PhysicsShape* shape = a->getFirstShape();
    b->addShape(shape);
    EXPECT_TRUE(a->getShapes().empty());
    EXPECT_EQ(shape->getBody(), b);
    EXPECT_EQ(cpShapeGetBody(shape->getCPShapes()[0]), b->getCPBody());
    EXPECT_TRUE(cpSpaceContainsShape(world->getCPSpace(), shape->getCPShapes()[0]));
    EXPECT_EQ(world->getShape(Vec2(100, 0)), shape);
}

TEST_F(PhysicsBodyTest, DisabledBodiesLeaveTheSpaceAndComeBack)
{
    PhysicsBody* ball = addBody(PhysicsBody::createCircle(5), Vec2(0, 0));
    world->update(0);
    ball->setEnabled(false);
    EXPECT_FALSE(cpSpaceContainsBody(world->getCPSpace(), ball->getCPBody()));
    ball->setEnabled(true);
    world->update(0);
    EXPECT_TRUE(cpSpaceContainsBody(world->getCPSpace(), ball->getCPBody()));
    EXPECT_TRUE(cpSpaceContainsShape(world->getCPSpace(), ball->getFirstShape()->getCPShapes()[0]));
}

TEST_F(PhysicsBodyTest, ForcesImpulsesAndVelocities)
{
    world->setGravity(Vec2::ZERO);
    PhysicsBody* ball = addBody(PhysicsBody::createCircle(5), Vec2(0, 0));
    ball->setMass(2);
    ball->applyImpulse(Vec2(10, 0));
    EXPECT_FLOAT_EQ(ball->getVelocity().x, 5.0f);
    world->update(1.0f, true);
    EXPECT_NEAR(ball->getPosition().x, 5.0f, 1e-4f);
    ball->setVelocity(Vec2::ZERO);
    ball->applyForce(Vec2(0, 4));
    world->update(1.0f, true);
    EXPECT_NEAR(ball->getVelocity().y, 2.0f, 1e-4f);
    ball->resetForces();
    world->update(1.0f, true);
    EXPECT_NEAR(ball->getVelocity().y, 2.0f, 1e-4f);
}

TEST_F(PhysicsBodyTest, RemovingAShapeInsideAStepWaitsForTheStepToEnd)
{
    addFloor();
    PhysicsBody* ball = addBody(PhysicsBody::createCircle(5), Vec2(0, 6.5f));
    ball->setContactTestBitmask(-1);
    PhysicsShape* shape = ball->getFirstShape();
    shape->retain();
    auto* listener = EventListenerPhysicsContact::create();
    listener->onContactBegin = [ball, shape](PhysicsContact&) {
        ball->removeShape(shape);
        return true;
    };
    dispatcher->addEventListenerWithFixedPriority(listener, 1);
    physics_test::WorldTest::step(10);
    EXPECT_EQ(shape->getBody(), nullptr);
    EXPECT_EQ(cpShapeGetSpace(shape->getCPShapes()[0]), nullptr);
    EXPECT_NE(cpShapeGetBody(shape->getCPShapes()[0]), ball->getCPBody());
    shape->release();
}

} // namespace
} // namespace vexel
