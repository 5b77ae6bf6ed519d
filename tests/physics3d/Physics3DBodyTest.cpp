// Rigid bodies, their shapes and the conversions between the engine's math and Bullet's.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h"
#include "btBulletDynamicsCommon.h"
#include "vexel/physics3d/VXPhysics3D.h"
#include "vexel/physics3d/VXPhysics3DConstraint.h"
#include "vexel/physics3d/VXPhysics3DObject.h"
#include "vexel/physics3d/VXPhysics3DShape.h"

namespace {

using namespace vexel;

TEST(Physics3DConversions, KeepEverythingButTheBottomRow)
{
    Mat4 m;
    for (int i = 0; i < 16; ++i) m.m[i] = static_cast<float>(i + 1);
    const Mat4 back = convertBtTransformToMat4(convertMat4ToBtTransform(m));
    for (int i = 0; i < 16; ++i) {
        const float expected = (i == 3 || i == 7 || i == 11) ? 0.0f : (i == 15 ? 1.0f : m.m[i]);
        EXPECT_FLOAT_EQ(back.m[i], expected) << "element " << i;
    }
    const btTransform t = convertMat4ToBtTransform(m);
    EXPECT_FLOAT_EQ(t.getBasis()[0][1], m.m[4]) << "row 0, column 1";
    EXPECT_FLOAT_EQ(t.getOrigin().y(), m.m[13]);
    const btQuaternion q = convertQuatToBtQuat(Quaternion(0.1f, 0.2f, 0.3f, 0.9f));
    EXPECT_FLOAT_EQ(q.x(), 0.1f);
    EXPECT_FLOAT_EQ(q.w(), 0.9f);
    EXPECT_FLOAT_EQ(convertVec3ToBtVector3(Vec3(1, 2, 3)).w(), 0.0f);
    EXPECT_EQ(convertBtVector3ToVec3(btVector3(4, 5, 6)), Vec3(4, 5, 6));
}

TEST(Physics3DShapeTest, MakesTheBulletShapeOfEachKind)
{
    Physics3DShape* box = Physics3DShape::createBox(Vec3(2, 4, 6));
    ASSERT_EQ(box->getShapeType(), Physics3DShape::ShapeType::BOX);
    const btVector3 half = static_cast<btBoxShape*>(box->getbtShape())->getHalfExtentsWithMargin();
    EXPECT_NEAR(half.x(), 1, 1e-5);
    EXPECT_NEAR(half.y(), 2, 1e-5);
    EXPECT_NEAR(half.z(), 3, 1e-5);

    Physics3DShape* cylinder = Physics3DShape::createCylinder(1, 2);
    auto* btCylinder = static_cast<btCylinderShape*>(cylinder->getbtShape());
    EXPECT_NEAR(btCylinder->getRadius(), 0.5f, 1e-5);
    EXPECT_NEAR(btCylinder->getHalfExtentsWithMargin().y(), 1.0f, 1e-5);

    Physics3DShape* capsule = Physics3DShape::createCapsule(1, 2);
    auto* btCapsule = static_cast<btCapsuleShape*>(capsule->getbtShape());
    EXPECT_FLOAT_EQ(btCapsule->getRadius(), 1);
    EXPECT_FLOAT_EQ(btCapsule->getHalfHeight(), 1);

    EXPECT_FLOAT_EQ(static_cast<btSphereShape*>(Physics3DShape::createSphere(0.7f)->getbtShape())->getRadius(), 0.7f);

    const Vec3 points[4] = {Vec3(0, 0, 0), Vec3(1, 0, 0), Vec3(0, 1, 0), Vec3(0, 0, 1)};
    Physics3DShape* hull = Physics3DShape::createConvexHull(points, 4);
    EXPECT_EQ(static_cast<btConvexHullShape*>(hull->getbtShape())->getNumPoints(), 4);

    // Corners are never shared: two triangles with a common edge still add six vertices.
    const Vec3 corners[6] = {Vec3(0, 0, 0), Vec3(1, 0, 0), Vec3(0, 0, 1), Vec3(1, 0, 0), Vec3(1, 0, 1), Vec3(0, 0, 1)};
    Physics3DShape* mesh = Physics3DShape::createMesh(corners, 2);
    ASSERT_EQ(mesh->getShapeType(), Physics3DShape::ShapeType::MESH);
    auto* meshShape = static_cast<btBvhTriangleMeshShape*>(mesh->getbtShape());
    auto* container = static_cast<btTriangleMesh*>(meshShape->getMeshInterface());
    EXPECT_EQ(container->getIndexedMeshArray()[0].m_numVertices, 6);
    EXPECT_EQ(container->getNumTriangles(), 2);

    Physics3DShape plain;
    EXPECT_EQ(plain.getShapeType(), Physics3DShape::ShapeType::NONE);
    EXPECT_EQ(plain.getbtShape(), nullptr);
}

TEST(Physics3DShapeTest, HeightFieldsCopyExactlyTheirSamples)
{
    struct Case {
        const char* name;
        size_t given;
        bool floats;
        bool made;
    };
    const Case cases[] = {
        {"4 x 3 floats in 48 bytes", 48, true, true},
        {"4 x 3 bytes in 12 bytes", 12, false, true},
        {"floats in a short buffer", 47, true, false},
        {"bytes in a long buffer", 13, false, false},
    };
    std::vector<float> samples(12, 1.5f);
    for (const Case& c : cases) {
        Physics3DShape* field = Physics3DShape::createHeightfield(4, 3, samples.data(), c.given, 1, -2, 2, c.floats, false, true);
        EXPECT_EQ(field != nullptr, c.made) << c.name;
        if (!field) continue;
        EXPECT_EQ(field->getShapeType(), Physics3DShape::ShapeType::HEIGHT_FIELD);
        auto* shape = static_cast<btHeightfieldTerrainShape*>(field->getbtShape());
        btVector3 low, high;
        shape->getAabb(btTransform::getIdentity(), low, high);
        EXPECT_NEAR(high.x() - low.x(), 3.0f, 0.2f) << c.name << ": 4 samples span 3 units";
    }
    samples.assign(12, 0.0f); // the shape reads its own copy
    EXPECT_EQ(Physics3DShape::createHeightfield(0, 3, samples.data(), 0, 1, 0, 1, true, false), nullptr);
    EXPECT_EQ(Physics3DShape::createHeightfield(4, 3, nullptr, 48, 1, 0, 1, true, false), nullptr);
}

TEST(Physics3DShapeTest, RefusesMeshesBeyondSixteenBitIndices)
{
    std::vector<Vec3> corners(3 * (Physics3DShape::MAX_MESH_TRIANGLES + 1), Vec3(0, 0, 0));
    for (size_t i = 0; i < corners.size(); ++i) corners[i] = Vec3(float(i % 3), 0, float(i / 3));
    EXPECT_EQ(Physics3DShape::createMesh(corners.data(), Physics3DShape::MAX_MESH_TRIANGLES + 1), nullptr);
    EXPECT_NE(Physics3DShape::createMesh(corners.data(), Physics3DShape::MAX_MESH_TRIANGLES), nullptr);
    // No triangles, or corners without bounds, give the library no tree to build.
    EXPECT_EQ(Physics3DShape::createMesh(corners.data(), 0), nullptr);
    corners[4].y = std::nanf("");
    EXPECT_EQ(Physics3DShape::createMesh(corners.data(), 2), nullptr);
    EXPECT_EQ(Physics3DShape::createConvexHull(corners.data(), 6), nullptr);
}

TEST(Physics3DRigidBodyTest, TakesInertiaFromItsShapeOnlyWithMass)
{
    Physics3DRigidBodyDes description;
    description.shape = Physics3DShape::createBox(Vec3(1, 2, 3));
    description.localInertia = Vec3(7, 8, 9);
    Physics3DRigidBody* still = Physics3DRigidBody::create(&description);
    ASSERT_NE(still, nullptr);
    EXPECT_EQ(still->getObjType(), Physics3DObject::ObjType::RIGID_BODY);
    EXPECT_EQ(still->getInvMass(), 0.0f);
    EXPECT_EQ(description.shape->getReferenceCount(), 2u);

    description.mass = 2;
    Physics3DRigidBody* heavy = Physics3DRigidBody::create(&description);
    btVector3 expected;
    description.shape->getbtShape()->calculateLocalInertia(2, expected);
    const Vec3 inverse = heavy->getInvInertiaDiagLocal();
    EXPECT_NEAR(inverse.x, 1 / expected.x(), 1e-5);
    EXPECT_NEAR(inverse.z, 1 / expected.z(), 1e-5);
    EXPECT_FLOAT_EQ(heavy->getInvMass(), 0.5f);

    description.originalTransform.m[13] = 5;
    EXPECT_FLOAT_EQ(Physics3DRigidBody::create(&description)->getWorldTransform().m[13], 5);

    description.shape = nullptr;
    EXPECT_EQ(Physics3DRigidBody::create(&description), nullptr);
    EXPECT_EQ(Physics3DRigidBody::create(nullptr), nullptr);
}

TEST(Physics3DRigidBodyTest, RequestsActivationStatesAsAsked)
{
    Physics3DRigidBodyDes description;
    description.mass = 1;
    description.shape = Physics3DShape::createSphere(1);
    Physics3DRigidBody* body = Physics3DRigidBody::create(&description);
    EXPECT_FALSE(body->isKinematic());
    body->setKinematic(false);
    EXPECT_EQ(body->getRigidBody()->getActivationState(), ACTIVE_TAG);
    body->setActive(false);
    EXPECT_EQ(body->getRigidBody()->getActivationState(), WANTS_DEACTIVATION);
    body->setKinematic(true);
    EXPECT_TRUE(body->isKinematic());
    EXPECT_EQ(body->getRigidBody()->getActivationState(), DISABLE_DEACTIVATION);
    body->setKinematic(false);
    EXPECT_FALSE(body->isKinematic());
    EXPECT_EQ(body->getRigidBody()->getActivationState(), DISABLE_DEACTIVATION) << "state 4 is kept";

    description.disableSleep = true;
    Physics3DRigidBody* awake = Physics3DRigidBody::create(&description);
    EXPECT_EQ(awake->getRigidBody()->getActivationState(), DISABLE_DEACTIVATION);
    awake->setActive(false);
    EXPECT_EQ(awake->getRigidBody()->getActivationState(), DISABLE_DEACTIVATION);
}

TEST(Physics3DRigidBodyTest, WithoutABulletBodyEveryOperationIsHarmless)
{
    auto* body = new Physics3DRigidBody();
    EXPECT_EQ(body->getObjType(), Physics3DObject::ObjType::NONE);
    EXPECT_FALSE(body->isKinematic());
    body->setActive(true);
    body->setKinematic(true);
    body->setLinearVelocity(Vec3(1, 2, 3));
    body->applyImpulse(Vec3(1, 0, 0), Vec3::ZERO);
    body->setMassProps(3, Vec3(1, 1, 1));
    body->setFriction(2);
    EXPECT_EQ(body->getLinearVelocity(), Vec3::ZERO);
    EXPECT_EQ(body->getFriction(), 0.0f);
    EXPECT_EQ(body->getConstraint(3), nullptr);
    body->removeConstraint(7u);
    EXPECT_EQ(body->getRigidBody(), nullptr);
    EXPECT_EQ(body->getWorldTransform(), Mat4::IDENTITY);
    EXPECT_FALSE(body->init(nullptr));
    body->release();
}

TEST(Physics3DRigidBodyTest, ForwardsItsMotionToBullet)
{
    Physics3DRigidBodyDes description;
    description.mass = 1;
    description.shape = Physics3DShape::createBox(Vec3(1, 1, 1));
    Physics3DRigidBody* body = Physics3DRigidBody::create(&description);
    struct Case {
        const char* name;
        void (Physics3DRigidBody::*set)(const Vec3&);
        Vec3 (Physics3DRigidBody::*get)() const;
    };
    const Case cases[] = {
        {"linear velocity", &Physics3DRigidBody::setLinearVelocity, &Physics3DRigidBody::getLinearVelocity},
        {"angular velocity", &Physics3DRigidBody::setAngularVelocity, &Physics3DRigidBody::getAngularVelocity},
        {"linear factor", &Physics3DRigidBody::setLinearFactor, &Physics3DRigidBody::getLinearFactor},
        {"gravity", &Physics3DRigidBody::setGravity, &Physics3DRigidBody::getGravity},
    };
    for (const Case& c : cases) {
        (body->*c.set)(Vec3(0.25f, 0.5f, 0.75f));
        EXPECT_EQ((body->*c.get)(), Vec3(0.25f, 0.5f, 0.75f)) << c.name;
    }
    body->setAngularFactor(0.5f);
    EXPECT_EQ(body->getAngularFactor(), Vec3(0.5f, 0.5f, 0.5f));
    body->setLinearFactor(Vec3(1, 1, 1));
    body->setAngularFactor(Vec3(1, 1, 1));
    body->applyCentralForce(Vec3(1, 2, 3));
    body->applyTorque(Vec3(0, 1, 0));
    EXPECT_EQ(body->getTotalForce(), Vec3(1, 2, 3));
    EXPECT_EQ(body->getTotalTorque(), Vec3(0, 1, 0));
    body->setDamping(0.25f, 0.5f);
    EXPECT_FLOAT_EQ(body->getLinearDamping(), 0.25f);
    EXPECT_FLOAT_EQ(body->getAngularDamping(), 0.5f);
    body->setRestitution(0.3f);
    body->setRollingFriction(0.2f);
    body->setCcdMotionThreshold(0.1f);
    EXPECT_FLOAT_EQ(body->getRestitution(), 0.3f);
    EXPECT_FLOAT_EQ(body->getRollingFriction(), 0.2f);
    EXPECT_FLOAT_EQ(body->getCcdMotionThreshold(), 0.1f);
    Mat4 moved;
    moved.m[12] = 4;
    body->setCenterOfMassTransform(moved);
    EXPECT_FLOAT_EQ(body->getCenterOfMassTransform().m[12], 4);
    EXPECT_FLOAT_EQ(body->getWorldTransform().m[12], 4);
}

TEST(Physics3DRigidBodyTest, ListsEachConstraintOnce)
{
    Physics3DRigidBodyDes description;
    description.mass = 1;
    description.shape = Physics3DShape::createSphere(1);
    Physics3DRigidBody* body = Physics3DRigidBody::create(&description);
    Physics3DConstraint* constraint = Physics3DPointToPointConstraint::create(body, Vec3(0, 1, 0));
    ASSERT_NE(constraint, nullptr);
    EXPECT_EQ(body->getReferenceCount(), 2u) << "the constraint holds its body";
    body->addConstraint(constraint);
    body->addConstraint(constraint);
    EXPECT_EQ(body->getConstraintCount(), 1u);
    EXPECT_EQ(constraint->getReferenceCount(), 1u) << "listed without a reference";
    body->removeConstraint(Physics3DPointToPointConstraint::create(body, Vec3::ZERO));
    EXPECT_EQ(body->getConstraintCount(), 1u);
    Physics3DRigidBody* other = Physics3DRigidBody::create(&description);
    body->addConstraint(Physics3DPointToPointConstraint::create(other, Vec3::ZERO));
    EXPECT_EQ(body->getConstraintCount(), 1u) << "a constraint that does not join the body is not listed";
    body->removeConstraint(0u);
    EXPECT_EQ(body->getConstraintCount(), 0u);
    EXPECT_EQ(constraint->getReferenceCount(), 1u);
}

} // namespace
