#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "tests/physics/PhysicsTestSupport.h"

namespace vexel {
namespace {

using physics_test::kStep;
using PhysicsJointTest = physics_test::WorldTest;

float distance(PhysicsBody* a, PhysicsBody* b)
{
    return a->getPosition().distance(b->getPosition());
}

// Every joint kind between a static anchor body at the origin and a ball hanging from it, checked
// after two seconds of gravity.
TEST_F(PhysicsJointTest, EveryKindHoldsItsBodies)
{
    struct Case {
        const char* name;
        Vec2 ballAt;
        std::function<PhysicsJoint*(PhysicsBody* anchor, PhysicsBody* ball)> make;
        std::function<void(PhysicsBody* anchor, PhysicsBody* ball)> check;
    } cases[] = {
        {"distance", Vec2(30, 0),
         [](PhysicsBody* a, PhysicsBody* b) { return PhysicsJointDistance::construct(a, b, Vec2::ZERO, Vec2::ZERO); },
         [](PhysicsBody* a, PhysicsBody* b) { EXPECT_NEAR(distance(a, b), 30.0f, 0.5f); }},
        {"pin at the ball's centre", Vec2(30, 0),
         [](PhysicsBody* a, PhysicsBody* b) { return PhysicsJointPin::construct(a, b, Vec2(30, 0)); },
         [](PhysicsBody*, PhysicsBody* b) { EXPECT_NEAR(b->getPosition().distance(Vec2(30, 0)), 0.0f, 0.5f); }},
        {"fixed", Vec2(30, 0),
         [](PhysicsBody* a, PhysicsBody* b) { return PhysicsJointFixed::construct(a, b, Vec2(15, 0)); },
         [](PhysicsBody*, PhysicsBody* b) {
             EXPECT_NEAR(b->getPosition().distance(Vec2(30, 0)), 0.0f, 0.5f);
             EXPECT_NEAR(b->getRotation(), 0.0f, 1.0f);
         }},
        {"limit", Vec2(20, 0),
         [](PhysicsBody* a, PhysicsBody* b) {
             return PhysicsJointLimit::construct(a, b, Vec2::ZERO, Vec2::ZERO, 10.0f, 40.0f);
         },
         [](PhysicsBody* a, PhysicsBody* b) { EXPECT_NEAR(distance(a, b), 40.0f, 0.5f); }},
        {"spring", Vec2(0, -30),
         [](PhysicsBody* a, PhysicsBody* b) {
             return PhysicsJointSpring::construct(a, b, Vec2::ZERO, Vec2::ZERO, 200.0f, 5.0f);
         },
         // Hangs below its rest length of 30 but is held: mg/k ≈ 0.4 × 98 / 200 in Chipmunk units.
         [](PhysicsBody* a, PhysicsBody* b) {
             EXPECT_GT(distance(a, b), 30.0f);
             EXPECT_LT(distance(a, b), 60.0f);
         }},
        {"groove", Vec2(0, -10),
         [](PhysicsBody* a, PhysicsBody* b) {
             return PhysicsJointGroove::construct(a, b, Vec2(0, -50), Vec2(0, 0), Vec2::ZERO);
         },
         [](PhysicsBody*, PhysicsBody* b) {
             EXPECT_NEAR(b->getPosition().x, 0.0f, 0.5f);
             EXPECT_NEAR(b->getPosition().y, -50.0f, 0.5f);
         }},
        {"motor", Vec2(0, 0),
         [](PhysicsBody* a, PhysicsBody* b) { return PhysicsJointMotor::construct(a, b, 2.0f); },
         [](PhysicsBody*, PhysicsBody* b) { EXPECT_NEAR(b->getAngularVelocity(), -2.0f, 0.05f); }},
        {"rotary limit", Vec2(0, 0),
         [](PhysicsBody* a, PhysicsBody* b) {
             b->setAngularVelocity(5.0f);
             return PhysicsJointRotaryLimit::construct(a, b, 0.0f, 0.5f);
         },
         [](PhysicsBody*, PhysicsBody* b) { EXPECT_NEAR(b->getRotation(), -0.5f * 180.0f / float(M_PI), 1.0f); }},
        {"rotary spring", Vec2(0, 0),
         [](PhysicsBody* a, PhysicsBody* b) {
             b->setAngularVelocity(5.0f);
             return PhysicsJointRotarySpring::construct(a, b, 5000.0f, 200.0f);
         },
         // Free, the ball would have turned by 573 degrees.
         [](PhysicsBody*, PhysicsBody* b) { EXPECT_NEAR(b->getRotation(), 0.0f, 10.0f); }},
        {"ratchet", Vec2(0, 0),
         [](PhysicsBody* a, PhysicsBody* b) {
             b->setAngularVelocity(-5.0f);
             return PhysicsJointRatchet::construct(a, b, 0.0f, 0.5f);
         },
         // Turning backwards is stopped at the first tooth.
         [](PhysicsBody*, PhysicsBody* b) {
             EXPECT_GE(b->getAngularVelocity(), -0.05f);
             EXPECT_LT(b->getRotation(), 0.5f * 180.0f / float(M_PI));
         }},
        {"gear", Vec2(0, 0),
         [](PhysicsBody* a, PhysicsBody* b) {
             b->setAngularVelocity(5.0f);
             return PhysicsJointGear::construct(a, b, 0.0f, 1.0f);
         },
         [](PhysicsBody*, PhysicsBody* b) { EXPECT_NEAR(b->getAngularVelocity(), 0.0f, 0.05f); }},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsBody* anchor = addBody(PhysicsBody::create(), Vec2::ZERO);
        anchor->setDynamic(false);
        PhysicsBody* ball = addBody(PhysicsBody::createCircle(5), c.ballAt);
        ball->setGroup(-1);
        anchor->setGroup(-1);
        PhysicsJoint* joint = c.make(anchor, ball);
        ASSERT_NE(joint, nullptr);
        world->addJoint(joint);
        step(120);
        c.check(anchor, ball);
        EXPECT_EQ(joint->getWorld(), world);
        world->removeBody(anchor);
        world->removeBody(ball);
        EXPECT_TRUE(world->getAllJoints().empty());
    }
}

TEST_F(PhysicsJointTest, ConstraintsTakeTheMaximumForceAndTheErrorBias)
{
    PhysicsBody* a = addBody(PhysicsBody::createCircle(5), Vec2(0, 0));
    PhysicsBody* b = addBody(PhysicsBody::createCircle(5), Vec2(20, 0));
    auto* joint = PhysicsJointFixed::construct(a, b, Vec2(10, 0));
    joint->setMaxForce(500.0f);
    world->addJoint(joint);
    world->update(0);
    ASSERT_EQ(joint->getCPConstraints().size(), 2u);
    for (cpConstraint* constraint : joint->getCPConstraints()) {
        EXPECT_EQ(cpConstraintGetMaxForce(constraint), 500.0);
        EXPECT_EQ(cpConstraintGetErrorBias(constraint), static_cast<double>(5.82285902e-05f));
    }
}

TEST_F(PhysicsJointTest, JointsNeedTwoDifferentBodies)
{
    PhysicsBody* a = PhysicsBody::createCircle(5);
    EXPECT_EQ(PhysicsJointPin::construct(a, a, Vec2::ZERO), nullptr);
    EXPECT_EQ(PhysicsJointDistance::construct(a, nullptr, Vec2::ZERO, Vec2::ZERO), nullptr);
    EXPECT_EQ(PhysicsJointGear::construct(a, PhysicsBody::createCircle(5), 0.0f, 0.0f), nullptr);
    EXPECT_TRUE(a->getJoints().empty());
}

TEST_F(PhysicsJointTest, JointRemovedWhilePendingOrRemovedAndAddedAgain)
{
    PhysicsBody* a = addBody(PhysicsBody::createCircle(5), Vec2(0, 0));
    PhysicsBody* b = addBody(PhysicsBody::createCircle(5), Vec2(20, 0));
    // Taken back before the world made it: destroying it deletes it (the sanitizer checks the leak).
    world->addJoint(PhysicsJointDistance::construct(a, b, Vec2::ZERO, Vec2::ZERO));
    world->removeJoint(a->getJoints().front(), true);
    EXPECT_TRUE(a->getJoints().empty());
    world->update(0);
    EXPECT_TRUE(world->getAllJoints().empty());

    auto* joint = PhysicsJointDistance::construct(a, b, Vec2::ZERO, Vec2::ZERO);
    world->addJoint(joint);
    world->update(0);
    world->removeJoint(joint, false);
    EXPECT_EQ(joint->getWorld(), nullptr);
    EXPECT_FALSE(cpSpaceContainsConstraint(world->getCPSpace(), joint->getCPConstraints()[0]));
    world->addJoint(joint);
    world->update(0);
    EXPECT_TRUE(cpSpaceContainsConstraint(world->getCPSpace(), joint->getCPConstraints()[0]));
    EXPECT_EQ(a->getJoints().size(), 1u);
    step(60);
    EXPECT_NEAR(distance(a, b), 20.0f, 0.5f);
}

TEST_F(PhysicsJointTest, RemovingJointedBodiesInsideAStepFreesNothingTooEarly)
{
    addFloor();
    PhysicsBody* a = addBody(PhysicsBody::createCircle(5), Vec2(0, 8));
    PhysicsBody* b = addBody(PhysicsBody::createCircle(5), Vec2(30, 40));
    a->setContactTestBitmask(-1);
    world->addJoint(PhysicsJointDistance::construct(a, b, Vec2::ZERO, Vec2::ZERO));
    auto* listener = EventListenerPhysicsContact::create();
    listener->onContactBegin = [this, a, b](PhysicsContact&) {
        world->removeBody(a);
        world->removeBody(b);
        return true;
    };
    dispatcher->addEventListenerWithFixedPriority(listener, 1);
    step(30);
    EXPECT_TRUE(world->getAllBodies().size() == 1u);
    EXPECT_TRUE(world->getAllJoints().empty());
}

} // namespace
} // namespace vexel
