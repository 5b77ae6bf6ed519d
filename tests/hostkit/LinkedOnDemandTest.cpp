// Bullet and Detour, loaded with the first physics or navigation object rather than linked: the
// engine's objects answer through the stubs as the libraries' own, and without the libraries each
// object is refused with one line per library. This suite links neither library.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <string>
#include <typeinfo>

#include "DebugDraw.h"
#include "btBulletDynamicsCommon.h"
#include "hostkit/foundation/LinkedOnDemand.h"
#include "vexel/core/VXAutoreleasePool.h"
#include "vexel/navmesh/VXNavMesh.h"
#include "vexel/physics3d/VXPhysics3DObject.h"
#include "vexel/physics3d/VXPhysics3DShape.h"
#include "vexel/physics3d/VXPhysics3DWorld.h"

namespace {

using namespace vexel;

size_t count(const std::string& text, const std::string& part)
{
    size_t found = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++found;
    return found;
}

// The CTest case that hides the libraries (a folder of non-libraries under their names, searched
// first) says so; every other run has them.
bool librariesHidden()
{
    return std::getenv("VEXEL_TEST_LIBRARIES_HIDDEN") != nullptr;
}

} // namespace

// A suite of its own, so that its process has called nothing of Bullet before: the capsule's
// constructor is the first call of its stub, which binds the group with the object's address and
// both sizes (in vector registers) kept for the constructor.
TEST(LinkedOnDemandFirstCall, AStubsFirstCallKeepsItsArguments)
{
    if (librariesHidden()) GTEST_SKIP() << "run without the libraries";
    alignas(16) unsigned char storage[sizeof(btCapsuleShape)];
    auto* capsule = new (storage) btCapsuleShape(0.25f, 3.0f);
    EXPECT_FLOAT_EQ(capsule->getRadius(), 0.25f);
    EXPECT_FLOAT_EQ(capsule->getHalfHeight(), 1.5f);
    EXPECT_STREQ(capsule->getName(), "CapsuleShape");
    static_cast<btCollisionShape*>(capsule)->~btCollisionShape();
}

// A sphere's inline constructor points the object at the engine's copy of the library's virtual
// table, and a capsule's first constructor call passes its sizes in vector registers through the
// binding step: both must answer as made by Bullet, and bodies of them fall in a world.
TEST(LinkedOnDemand, PhysicsObjectsAnswerAsTheLibrarysOwn)
{
    if (librariesHidden()) GTEST_SKIP() << "run without the libraries";
    Physics3DShape* sphere = Physics3DShape::createSphere(0.5f);
    Physics3DShape* capsule = Physics3DShape::createCapsule(0.3f, 2.0f);
    ASSERT_NE(sphere, nullptr);
    ASSERT_NE(capsule, nullptr);
    btCollisionShape* btSphere = sphere->getbtShape();
    EXPECT_STREQ(btSphere->getName(), "SPHERE");
    EXPECT_STREQ(typeid(*btSphere).name(), "13btSphereShape");
    EXPECT_FLOAT_EQ(btSphere->getMargin(), 0.5f);
    auto* btCapsule = static_cast<btCapsuleShape*>(capsule->getbtShape());
    EXPECT_STREQ(btCapsule->getName(), "CapsuleShape");
    EXPECT_FLOAT_EQ(btCapsule->getRadius(), 0.3f);
    EXPECT_FLOAT_EQ(btCapsule->getHalfHeight(), 1.0f);

    Physics3DWorldDes worldDescription;
    Physics3DWorld* world = Physics3DWorld::create(&worldDescription);
    ASSERT_NE(world, nullptr);
    Physics3DRigidBody* bodies[2] = {};
    Physics3DShape* shapes[2] = {sphere, capsule};
    for (int i = 0; i < 2; ++i) {
        Physics3DRigidBodyDes description;
        description.mass = 1;
        description.shape = shapes[i];
        description.originalTransform.m[13] = 10;
        bodies[i] = Physics3DRigidBody::create(&description);
        ASSERT_NE(bodies[i], nullptr);
        world->addPhysics3DObject(bodies[i]);
    }
    for (int i = 0; i < 30; ++i) world->stepSimulate(1.0f / 60.0f);
    for (Physics3DRigidBody* body : bodies) EXPECT_LT(body->getWorldTransform().m[13], 9.0f);
    PoolManager::getInstance()->getCurrentPool()->clear();
}

// The type record that the engine's debug drawing derives from is the library's, filled in with
// the group.
TEST(LinkedOnDemand, NavigationTypeRecordsAreTheLibrarysOwn)
{
    if (librariesHidden()) GTEST_SKIP() << "run without the libraries";
    ASSERT_TRUE(hostkit::loadLinkedOnDemand(hostkit::LinkedOnDemand::Navigation));
    EXPECT_STREQ(typeid(duDebugDraw).name(), "11duDebugDraw");
}

TEST(LinkedOnDemandWithoutLibraries, NoWorldShapeBodyOrMeshIsMadeAndEachLibrarySaysSoOnce)
{
    if (!librariesHidden()) GTEST_SKIP() << "run with the libraries hidden only";
    testing::internal::CaptureStderr();
    Physics3DWorldDes worldDescription;
    EXPECT_EQ(Physics3DWorld::create(&worldDescription), nullptr);
    EXPECT_EQ(Physics3DShape::createSphere(1), nullptr);
    EXPECT_EQ(Physics3DShape::createBox(Vec3(1, 1, 1)), nullptr);
    Physics3DRigidBodyDes bodyDescription;
    EXPECT_EQ(Physics3DRigidBody::create(&bodyDescription), nullptr);
    EXPECT_EQ(NavMesh::create("any.bin", "any.gset"), nullptr);
    EXPECT_EQ(NavMesh::create("any.bin", "any.gset"), nullptr);
    EXPECT_FALSE(hostkit::loadLinkedOnDemand(hostkit::LinkedOnDemand::Physics));
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(count(said, "libBulletDynamics.so.3.24 cannot be loaded"), 1u) << said;
    EXPECT_EQ(count(said, "no 3D physics world, shape or body can be made"), 1u) << said;
    EXPECT_EQ(count(said, "libDetourCrowd.so.1 cannot be loaded"), 1u) << said;
    EXPECT_EQ(count(said, "no navigation mesh can be made"), 1u) << said;
}
