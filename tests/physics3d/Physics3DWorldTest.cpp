// The physics world: bodies of every shape falling onto the ground, contact reports, ray casts,
// the five kinds of constraint holding, and the world's lists.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "btBulletDynamicsCommon.h"
#include "vexel/core/VXAutoreleasePool.h"
#include "vexel/physics3d/VXPhysics3DConstraint.h"
#include "vexel/physics3d/VXPhysics3DObject.h"
#include "vexel/physics3d/VXPhysics3DShape.h"
#include "vexel/physics3d/VXPhysics3DWorld.h"

namespace {

using namespace vexel;

constexpr float kStep = 1.0f / 60.0f;

Mat4 translation(const Vec3& at)
{
    Mat4 m;
    m.m[12] = at.x;
    m.m[13] = at.y;
    m.m[14] = at.z;
    return m;
}

class Physics3DWorldTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Physics3DWorldDes description;
        world = Physics3DWorld::create(&description);
        ASSERT_NE(world, nullptr);
        world->retain();
    }

    void TearDown() override
    {
        world->release();
        PoolManager::getInstance()->getCurrentPool()->clear();
    }

    Physics3DRigidBody* addBody(Physics3DShape* shape, float mass, const Vec3& at)
    {
        Physics3DRigidBodyDes description;
        description.mass = mass;
        description.shape = shape;
        description.originalTransform = translation(at);
        Physics3DRigidBody* body = Physics3DRigidBody::create(&description);
        world->addPhysics3DObject(body);
        return body;
    }

    // A static slab 40 x 1 x 40 whose top is at y = 0.
    Physics3DRigidBody* addGround() { return addBody(Physics3DShape::createBox(Vec3(40, 1, 40)), 0, Vec3(0, -0.5f, 0)); }

    void step(int count)
    {
        for (int i = 0; i < count; ++i) world->stepSimulate(kStep);
    }

    static float heightOf(const Physics3DObject* body) { return body->getWorldTransform().m[13]; }

    Physics3DWorld* world = nullptr;
};

TEST_F(Physics3DWorldTest, StartsWithDefaultGravityAndNoDebugView)
{
    EXPECT_EQ(world->getGravity(), Vec3(0, -9.8f, 0));
    EXPECT_FALSE(world->isDebugDrawEnabled());
    world->setGravity(Vec3(0, -1, 0));
    EXPECT_EQ(world->getGravity(), Vec3(0, -1, 0));
}

TEST_F(Physics3DWorldTest, BodiesOfEveryShapeFallAndComeToRestOnTheGround)
{
    addGround();
    const Vec3 hull[8] = {Vec3(-0.5f, -0.5f, -0.5f), Vec3(0.5f, -0.5f, -0.5f), Vec3(-0.5f, 0.5f, -0.5f), Vec3(0.5f, 0.5f, -0.5f),
                          Vec3(-0.5f, -0.5f, 0.5f),  Vec3(0.5f, -0.5f, 0.5f),  Vec3(-0.5f, 0.5f, 0.5f),  Vec3(0.5f, 0.5f, 0.5f)};
    struct Case {
        const char* name;
        Physics3DShape* shape;
        float restHeight; // of the centre
    };
    const Case cases[] = {
        {"box", Physics3DShape::createBox(Vec3(1, 2, 1)), 1.0f},
        {"sphere", Physics3DShape::createSphere(0.5f), 0.5f},
        {"cylinder", Physics3DShape::createCylinder(1, 2), 1.0f},
        {"capsule", Physics3DShape::createCapsule(0.5f, 1), 1.0f},
        {"convex hull", Physics3DShape::createConvexHull(hull, 8), 0.5f},
    };
    std::vector<Physics3DRigidBody*> bodies;
    for (size_t i = 0; i < std::size(cases); ++i) {
        bodies.push_back(addBody(cases[i].shape, 1, Vec3(-8 + 4 * float(i), 5, 0)));
    }
    step(20);
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_LT(heightOf(bodies[i]), 5.0f) << cases[i].name << " falls";
        EXPECT_LT(bodies[i]->getLinearVelocity().y, -1.0f) << cases[i].name;
    }
    step(240);
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_NEAR(heightOf(bodies[i]), cases[i].restHeight, 0.1f) << cases[i].name << " rests on the ground";
    }
}

TEST_F(Physics3DWorldTest, MeshAndHeightFieldGroundsCatchFallingBodies)
{
    const Vec3 corners[6] = {Vec3(-10, 0, -10), Vec3(-10, 0, 10), Vec3(10, 0, 10),
                             Vec3(-10, 0, -10), Vec3(10, 0, 10),  Vec3(10, 0, -10)};
    addBody(Physics3DShape::createMesh(corners, 2), 0, Vec3(-15, 0, 0));
    std::vector<float> flat(16 * 16, 0.0f);
    addBody(Physics3DShape::createHeightfield(16, 16, flat.data(), flat.size() * sizeof(float), 1, -1, 1, true, false),
            0, Vec3(15, 0, 0));
    Physics3DRigidBody* onMesh = addBody(Physics3DShape::createSphere(0.5f), 1, Vec3(-15, 3, 0));
    Physics3DRigidBody* onField = addBody(Physics3DShape::createSphere(0.5f), 1, Vec3(15, 3, 0));
    step(240);
    EXPECT_NEAR(heightOf(onMesh), 0.5f, 0.1f);
    EXPECT_NEAR(heightOf(onField), 0.5f, 0.1f);
}

TEST_F(Physics3DWorldTest, ReportsContactsToBothBodiesWithOneRecord)
{
    Physics3DRigidBody* ground = addGround();
    Physics3DRigidBody* box = addBody(Physics3DShape::createBox(Vec3(1, 1, 1)), 1, Vec3(0, 0.49f, 0));
    std::vector<Physics3DCollisionInfo> seenByGround;
    std::vector<Physics3DCollisionInfo> seenByBox;
    ground->setCollisionCallback([&](const Physics3DCollisionInfo& info) { seenByGround.push_back(info); });
    box->setCollisionCallback([&](const Physics3DCollisionInfo& info) { seenByBox.push_back(info); });
    // Seen at once, although no object was added since the callbacks were set.
    step(1);
    ASSERT_EQ(seenByGround.size(), 1u);
    ASSERT_EQ(seenByBox.size(), 1u);
    EXPECT_EQ(seenByGround[0].objA, seenByBox[0].objA);
    EXPECT_EQ(seenByGround[0].collisionPointList.size(), seenByBox[0].collisionPointList.size());
    EXPECT_GE(seenByGround[0].collisionPointList.size(), 3u) << "a box face on the ground";
    const Physics3DCollisionInfo::CollisionPoint& point = seenByGround[0].collisionPointList[0];
    EXPECT_NEAR(std::abs(point.worldNormalOnB.y), 1.0f, 1e-3f);
    EXPECT_NEAR(point.worldPositionOnA.y, 0.0f, 0.05f);

    ground->setCollisionCallback(nullptr);
    box->setCollisionCallback(nullptr);
    step(1);
    EXPECT_EQ(seenByGround.size(), 1u);
    EXPECT_EQ(seenByBox.size(), 1u);
}

TEST_F(Physics3DWorldTest, ACallbackMayRemoveTheBodiesItIsToldAbout)
{
    Physics3DRigidBody* ground = addGround();
    std::vector<Physics3DRigidBody*> boxes;
    for (int i = 0; i < 3; ++i) boxes.push_back(addBody(Physics3DShape::createBox(Vec3(1, 1, 1)), 1, Vec3(3.0f * i, 0.49f, 0)));
    PoolManager::getInstance()->getCurrentPool()->clear(); // the world holds the only references
    int calls = 0;
    ground->setCollisionCallback([&](const Physics3DCollisionInfo& info) {
        ++calls;
        world->removePhysics3DObject(info.objA == ground ? info.objB : info.objA);
    });
    step(1);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(world->getPhysicsObjects().size(), 1u);
    step(2);
    EXPECT_EQ(calls, 3);
}

TEST_F(Physics3DWorldTest, AStepTakenInACallbackLeavesTheOuterStepsReportsIntact)
{
    addGround();
    Physics3DRigidBody* first = addBody(Physics3DShape::createBox(Vec3(1, 1, 1)), 1, Vec3(0, 0.49f, 0));
    Physics3DRigidBody* second = addBody(Physics3DShape::createBox(Vec3(1, 1, 1)), 1, Vec3(3, 0.49f, 0));
    int firstCalls = 0, secondCalls = 0, wrongReports = 0;
    bool nested = false;
    auto names = [](const Physics3DCollisionInfo& info, Physics3DObject* body) {
        return (info.objA == body || info.objB == body) && !info.collisionPointList.empty();
    };
    first->setCollisionCallback([&](const Physics3DCollisionInfo& info) {
        ++firstCalls;
        wrongReports += names(info, first) ? 0 : 1;
        if (nested) return;
        nested = true;
        world->removePhysics3DObject(second);
        world->stepSimulate(kStep);
        world->addPhysics3DObject(second);
    });
    second->setCollisionCallback([&](const Physics3DCollisionInfo& info) {
        ++secondCalls;
        wrongReports += names(info, second) ? 0 : 1;
    });
    step(1);
    EXPECT_EQ(firstCalls, 2) << "once in the step, once in the step its callback took";
    EXPECT_EQ(secondCalls, 1) << "out of the world during the inner step";
    EXPECT_EQ(wrongReports, 0);
}

TEST_F(Physics3DWorldTest, RayCastsFindTheNearestListedBody)
{
    Physics3DRigidBody* near = addBody(Physics3DShape::createBox(Vec3(1, 1, 1)), 0, Vec3(0, 0, -5));
    addBody(Physics3DShape::createBox(Vec3(1, 1, 1)), 0, Vec3(0, 0, -10));
    Physics3DWorld::HitResult result;
    ASSERT_TRUE(world->rayCast(Vec3(0, 0, 0), Vec3(0, 0, -20), &result));
    EXPECT_EQ(result.hitObj, near);
    EXPECT_NEAR(result.hitPosition.z, -4.5f, 1e-3f);
    EXPECT_NEAR(result.hitNormal.z, 1.0f, 1e-3f);

    result.hitPosition = Vec3(7, 7, 7);
    EXPECT_FALSE(world->rayCast(Vec3(5, 0, 0), Vec3(5, 0, -20), &result));
    EXPECT_EQ(result.hitObj, nullptr);
    EXPECT_EQ(result.hitPosition, Vec3(7, 7, 7)) << "left as it was";
    EXPECT_FALSE(world->rayCast(Vec3(0, 0, 0), Vec3(0, 0, -1), nullptr));
}

TEST_F(Physics3DWorldTest, ListsEachObjectOnceAndOnlyInitialisedBodies)
{
    Physics3DRigidBody* body = addBody(Physics3DShape::createSphere(1), 1, Vec3::ZERO);
    world->addPhysics3DObject(body);
    EXPECT_EQ(world->getPhysicsObjects().size(), 1u);
    EXPECT_EQ(world->getBtWorld()->getNumCollisionObjects(), 1);
    EXPECT_EQ(world->getPhysicsObject(body->getRigidBody()), body);
    auto* bare = new Physics3DRigidBody();
    world->addPhysics3DObject(bare);
    world->removePhysics3DObject(bare);
    bare->release();
    EXPECT_EQ(world->getPhysicsObjects().size(), 1u);
    world->removePhysics3DObject(body);
    world->removePhysics3DObject(body);
    EXPECT_EQ(world->getBtWorld()->getNumCollisionObjects(), 0);
    EXPECT_EQ(world->getPhysicsObject(body->getRigidBody()), nullptr);
}

// Two bodies and a constraint between them, a dynamic body hung from a static anchor.
class Physics3DConstraintTest : public Physics3DWorldTest {
protected:
    void SetUp() override
    {
        Physics3DWorldTest::SetUp();
        anchor = addBody(Physics3DShape::createBox(Vec3(0.2f, 0.2f, 0.2f)), 0, Vec3(0, 10, 0));
        weight = addBody(Physics3DShape::createBox(Vec3(0.5f, 0.5f, 0.5f)), 1, Vec3(2, 10, 0));
    }

    Vec3 weightPosition() const
    {
        const Mat4 m = weight->getWorldTransform();
        return Vec3(m.m[12], m.m[13], m.m[14]);
    }

    Physics3DRigidBody* anchor = nullptr;
    Physics3DRigidBody* weight = nullptr;
};

TEST_F(Physics3DConstraintTest, EveryKindHoldsItsBodies)
{
    // The joint is at (1, 10, 0): one unit from each body's centre.
    const Vec3 joint(1, 10, 0);
    const Mat4 atAnchor = translation(Vec3(1, 0, 0));
    const Mat4 atWeight = translation(Vec3(-1, 0, 0));
    struct Case {
        const char* name;
        std::function<Physics3DConstraint*()> make;
        Physics3DConstraint::ConstraintType type;
        std::function<void(const Vec3&)> check; // on the weight's position after falling for a second
    };
    const Case cases[] = {
        {"point to point keeps the distance",
         [&] { return Physics3DPointToPointConstraint::create(anchor, weight, Vec3(1, 0, 0), Vec3(-1, 0, 0)); },
         Physics3DConstraint::ConstraintType::POINT_TO_POINT,
         [&](const Vec3& p) {
             EXPECT_NEAR((p - joint).length(), 1.0f, 0.05f);
             EXPECT_LT(p.y, 9.9f) << "swung down";
         }},
        {"a hinge about z swings in the x-y plane",
         [&] { return Physics3DHingeConstraint::create(anchor, weight, Vec3(1, 0, 0), Vec3(-1, 0, 0), Vec3(0, 0, 1), Vec3(0, 0, 1)); },
         Physics3DConstraint::ConstraintType::HINGE,
         [&](const Vec3& p) {
             EXPECT_NEAR(p.z, 0.0f, 0.01f);
             EXPECT_NEAR((p - joint).length(), 1.0f, 0.05f);
             EXPECT_LT(p.y, 9.9f);
         }},
        {"a slider along x holds the height",
         [&] { return Physics3DSliderConstraint::create(anchor, weight, atAnchor, atWeight, true); },
         Physics3DConstraint::ConstraintType::SLIDER, [](const Vec3& p) { EXPECT_NEAR(p.y, 10.0f, 0.05f); }},
        {"a cone twist keeps the distance",
         [&] { return Physics3DConeTwistConstraint::create(anchor, weight, atAnchor, atWeight); },
         Physics3DConstraint::ConstraintType::CONE_TWIST,
         [&](const Vec3& p) { EXPECT_NEAR((p - joint).length(), 1.0f, 0.1f); }},
        {"six locked degrees hold the weight in place",
         [&] { return Physics3D6DofConstraint::create(anchor, weight, atAnchor, atWeight, true); },
         Physics3DConstraint::ConstraintType::SIX_DOF,
         [](const Vec3& p) { EXPECT_NEAR((p - Vec3(2, 10, 0)).length(), 0.0f, 0.05f); }},
    };
    for (const Case& c : cases) {
        weight->setCenterOfMassTransform(translation(Vec3(2, 10, 0)));
        weight->setLinearVelocity(Vec3::ZERO);
        weight->setAngularVelocity(Vec3::ZERO);
        Physics3DConstraint* constraint = c.make();
        ASSERT_NE(constraint, nullptr) << c.name;
        EXPECT_EQ(constraint->getConstraintType(), c.type) << c.name;
        if (c.type == Physics3DConstraint::ConstraintType::SIX_DOF) {
            auto* sixDof = static_cast<Physics3D6DofConstraint*>(constraint);
            sixDof->setLinearLowerLimit(Vec3::ZERO);
            sixDof->setLinearUpperLimit(Vec3::ZERO);
            sixDof->setAngularLowerLimit(Vec3::ZERO);
            sixDof->setAngularUpperLimit(Vec3::ZERO);
            EXPECT_TRUE(sixDof->isLimited(0));
            EXPECT_FALSE(sixDof->isLimited(9));
        }
        world->addPhysics3DConstraint(constraint);
        EXPECT_EQ(anchor->getConstraintCount(), 1u) << c.name;
        EXPECT_EQ(weight->getConstraintCount(), 1u) << c.name;
        step(60);
        c.check(weightPosition());
        world->removePhysics3DConstraint(constraint);
        EXPECT_EQ(anchor->getConstraintCount(), 0u) << c.name;
        EXPECT_EQ(world->getBtWorld()->getNumConstraints(), 0) << c.name;
    }
}

TEST_F(Physics3DConstraintTest, CreationRetainsTheBodiesAndDefaultsAsBullet)
{
    const unsigned before = weight->getReferenceCount();
    auto* sixDof = Physics3D6DofConstraint::create(weight, Mat4::IDENTITY, false);
    EXPECT_EQ(sixDof->getBodyA(), nullptr);
    EXPECT_EQ(sixDof->getBodyB(), weight);
    EXPECT_EQ(weight->getReferenceCount(), before + 1);

    auto* hinge = Physics3DHingeConstraint::create(weight, Vec3::ZERO, Vec3(0, 0, 1));
    hinge->setLimit(-1, 1);
    auto* btHinge = static_cast<btHingeConstraint*>(hinge->getbtContraint());
    EXPECT_FLOAT_EQ(btHinge->getLimitSoftness(), 0.9f);
    EXPECT_FLOAT_EQ(btHinge->getLimitBiasFactor(), 0.3f);
    EXPECT_FLOAT_EQ(btHinge->getLimitRelaxationFactor(), 1.0f);
    hinge->enableAngularMotor(true, 2.5f, 4);
    EXPECT_FLOAT_EQ(hinge->getMotorTargetVelosity(), 2.5f);
    EXPECT_FLOAT_EQ(hinge->getMaxMotorImpulse(), 4);

    auto* cone = Physics3DConeTwistConstraint::create(weight, Mat4::IDENTITY);
    cone->setLimit(0.5f, 0.6f, 0.7f);
    auto* btCone = static_cast<btConeTwistConstraint*>(cone->getbtContraint());
    EXPECT_FLOAT_EQ(btCone->getLimitSoftness(), 1.0f);
    EXPECT_FLOAT_EQ(btCone->getBiasFactor(), 0.3f);
    EXPECT_FLOAT_EQ(btCone->getRelaxationFactor(), 1.0f);
    EXPECT_FLOAT_EQ(cone->getTwistSpan(), 0.7f);

    auto* slider = Physics3DSliderConstraint::create(anchor, weight, Mat4::IDENTITY, Mat4::IDENTITY, true);
    slider->setDampingLimLin(0.25f);
    slider->setRestitutionOrthoLin(0.125f);
    EXPECT_FLOAT_EQ(slider->getDampingLimLin(), 0.25f) << "each accessor reaches its own property";
    EXPECT_FLOAT_EQ(slider->getRestitutionOrthoLin(), 0.125f);

    // Wrappers without a Bullet constraint, and bodies without a Bullet body.
    Physics3DHingeConstraint bare;
    bare.setLimit(0, 1);
    EXPECT_EQ(bare.getLowerLimit(), 0.0f);
    EXPECT_EQ(bare.getConstraintType(), Physics3DConstraint::ConstraintType::HINGE);
    Physics3DConstraint base;
    EXPECT_EQ(base.getConstraintType(), Physics3DConstraint::ConstraintType::NONE);
    EXPECT_FALSE(base.isEnabled());
    world->addPhysics3DConstraint(&bare);
    EXPECT_EQ(world->getBtWorld()->getNumConstraints(), 0);
    auto* unready = new Physics3DRigidBody();
    EXPECT_EQ(Physics3DPointToPointConstraint::create(unready, Vec3::ZERO), nullptr);
    EXPECT_EQ(Physics3DHingeConstraint::create(weight, nullptr, Vec3::ZERO, Vec3::ZERO, Vec3(0, 0, 1), Vec3(0, 0, 1)), nullptr);
    unready->release();
}

// Bullet steps a constraint over both its bodies: a body that leaves the world takes its
// constraints out with it, and they act again when it returns.
TEST_F(Physics3DConstraintTest, ABodyThatLeavesTakesItsConstraintsAndBringsThemBack)
{
    auto* joint = Physics3DPointToPointConstraint::create(anchor, weight, Vec3(1, 0, 0), Vec3(-1, 0, 0));
    world->addPhysics3DConstraint(joint);
    // Collisions between the linked bodies are off by default.
    EXPECT_EQ(joint->getbtContraint()->getRigidBodyA().getNumConstraintRefs(), 1);
    world->removePhysics3DObject(weight);
    EXPECT_EQ(world->getBtWorld()->getNumConstraints(), 0);
    EXPECT_EQ(weight->getConstraintCount(), 1u) << "the body still lists it";
    step(5);
    world->addPhysics3DObject(weight);
    EXPECT_EQ(world->getBtWorld()->getNumConstraints(), 1);
    step(60);
    EXPECT_NEAR((weightPosition() - Vec3(1, 10, 0)).length(), 1.0f, 0.05f) << "the joint holds again";

    world->removeAllPhysics3DObjects();
    EXPECT_EQ(world->getBtWorld()->getNumConstraints(), 0);
    step(5);
    world->removeAllPhysics3DConstraints();
    EXPECT_EQ(anchor->getConstraintCount(), 0u);
    EXPECT_EQ(weight->getConstraintCount(), 0u);
}

// Body and constraint do not hold each other: a jointed pair that is let go of without
// removePhysics3DConstraint is freed.
TEST_F(Physics3DConstraintTest, AJointedPairLetGoOfIsFreed)
{
    auto* joint = Physics3DPointToPointConstraint::create(anchor, weight, Vec3(1, 0, 0), Vec3(-1, 0, 0));
    weight->addConstraint(joint);
    anchor->addConstraint(joint);
    EXPECT_EQ(weight->getConstraintCount(), 1u);
    PoolManager::getInstance()->getCurrentPool()->clear();
    EXPECT_EQ(weight->getReferenceCount(), 1u) << "only the world holds it: the constraint went with its last reference";
    EXPECT_EQ(weight->getConstraintCount(), 0u);
    EXPECT_EQ(anchor->getConstraintCount(), 0u);
}

TEST(Physics3DWorldLifetime, ObjectsOutlivingTheirWorldNoLongerReachIt)
{
    Physics3DWorldDes description;
    Physics3DWorld* world = Physics3DWorld::create(&description);
    world->retain();
    Physics3DRigidBodyDes bodyDescription;
    bodyDescription.mass = 1;
    bodyDescription.shape = Physics3DShape::createSphere(1);
    Physics3DRigidBody* listed = Physics3DRigidBody::create(&bodyDescription);
    Physics3DRigidBody* left = Physics3DRigidBody::create(&bodyDescription);
    Physics3DRigidBody* other = Physics3DRigidBody::create(&bodyDescription);
    listed->retain();
    left->retain();
    listed->setPhysicsWorld(world);
    left->setPhysicsWorld(world);
    world->addPhysics3DObject(listed);
    world->addPhysics3DObject(left);
    world->addPhysics3DConstraint(Physics3DPointToPointConstraint::create(listed, other, Vec3(0, 1, 0), Vec3::ZERO));
    world->removePhysics3DObject(left);
    PoolManager::getInstance()->getCurrentPool()->clear();
    world->release();
    EXPECT_EQ(listed->getPhysicsWorld(), nullptr);
    EXPECT_EQ(left->getPhysicsWorld(), nullptr);
    listed->release();
    left->release(); // neither destructor reaches the freed world
}

} // namespace
