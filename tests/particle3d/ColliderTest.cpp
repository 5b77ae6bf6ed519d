#include <gtest/gtest.h>

#include "extensions/particle3d/VXPUAffectorManager.h"
#include "tests/particle3d/ParticleTechniqueTestSupport.h"

using namespace vexel;

namespace {

class Colliders : public vexel_test::ParticleTechniqueTest {
protected:
    // The collider of kind `kind` with the given lines, in a started technique, after its pass set-up
    // for frames of dt.
    template <typename T>
    T* colliderIn(const std::string& kind, const std::string& lines, float dt)
    {
        PUParticleSystem3D* technique = startedTechnique("  affector " + kind + "\n  {\n" + lines + "\n  }\n");
        if (!technique || technique->getAffectors().empty()) return nullptr;
        T* collider = dynamic_cast<T*>(technique->getAffectors().front());
        if (collider) collider->beforeParticlePass(dt);
        return collider;
    }
};

void place(PUParticle3D& particle, const Vec3& position, const Vec3& direction)
{
    particle.position = position;
    particle.direction = direction;
    particle.eventFlags = 0;
}

} // namespace

TEST_F(Colliders, PlaneBouncesParticlesBackToItsSide)
{
    auto* plane = colliderIn<PUPlaneCollider>("PlaneCollider", "normal 0 1 0\nbouncyness 0.5", 0.2f);
    ASSERT_NE(plane, nullptr);
    EXPECT_FLOAT_EQ(plane->getDisplacementFactor(), 0.2f);
    PUParticle3D particle;
    place(particle, Vec3(0, 1, 0), Vec3(0, -10, 0));
    plane->affectParticle(&particle, 0.2f);
    EXPECT_NEAR(particle.direction.y, 5, 1e-5f);
    EXPECT_EQ(particle.position, Vec3(0, 1, 0));
    EXPECT_TRUE(particle.eventFlags & EVENT_COLLIDED);

    place(particle, Vec3(0, 0, 0), Vec3(0, -10, 0));
    plane->affectParticle(&particle, 0.2f);
    EXPECT_NEAR(particle.position.y, 2, 1e-5f) << "a particle on the plane is stepped back first";

    place(particle, Vec3(0, 5, 0), Vec3(0, -10, 0));
    plane->affectParticle(&particle, 0.2f);
    EXPECT_EQ(particle.eventFlags, 0u);

    auto* unset = colliderIn<PUPlaneCollider>("PlaneCollider", "", 0.1f);
    ASSERT_NE(unset, nullptr);
    place(particle, Vec3(3, 3, 3), Vec3(1, 2, 3));
    unset->affectParticle(&particle, 0.1f);
    EXPECT_TRUE(particle.eventFlags & EVENT_COLLIDED) << "a plane without a normal collides with everything";
    EXPECT_NEAR(particle.direction.z, 3, 1e-5f);
}

TEST_F(Colliders, BoxTurnsTheNearestFacesComponent)
{
    auto* box = colliderIn<PUBoxCollider>("BoxCollider", "", 0.1f);
    ASSERT_NE(box, nullptr);
    PUParticle3D particle;
    place(particle, Vec3(49, 0, 0), Vec3(10, 0, 0));
    box->affectParticle(&particle, 0.1f);
    EXPECT_NEAR(particle.position.x, 48, 1e-5f);
    EXPECT_EQ(particle.direction, Vec3(-10, 0, 0));

    auto* flow = colliderIn<PUBoxCollider>("BoxCollider", "collision_type flow", 0.1f);
    ASSERT_NE(flow, nullptr);
    place(particle, Vec3(49, 0, 0), Vec3(10, 3, 0));
    flow->affectParticle(&particle, 0.1f);
    EXPECT_EQ(particle.direction.length(), 0) << "with no friction the particle stops";

    place(particle, Vec3(0, 0, 0), Vec3(1, 1, 1));
    box->affectParticle(&particle, 0.1f);
    EXPECT_EQ(particle.direction.x, -1) << "at the centre x is chosen";
    EXPECT_EQ(particle.direction.y, 1);

    auto* inner = colliderIn<PUBoxCollider>("BoxCollider", "inner_collision true\nbox_width 10", 0.1f);
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->getWidth(), 10);
    place(particle, Vec3(4.5f, 0, 0), Vec3(10, 0, 0));
    inner->affectParticle(&particle, 0.1f);
    EXPECT_EQ(particle.direction, Vec3(-10, 0, 0));
    place(particle, Vec3(0, 0, 0), Vec3(1, 0, 0));
    inner->affectParticle(&particle, 0.1f);
    EXPECT_EQ(particle.eventFlags, 0u);
}

TEST_F(Colliders, SphereKeepsParticlesOnItsSide)
{
    auto* sphere = colliderIn<PUSphereCollider>("SphereCollider", "radius 10\ninner_collision true\ncollision_type flow", 0.1f);
    ASSERT_NE(sphere, nullptr);
    PUParticle3D particle;
    place(particle, Vec3(9.5f, 0, 0), Vec3(10, 0, 0));
    sphere->affectParticle(&particle, 0.1f);
    EXPECT_NEAR(particle.position.x, 10 * 0.9999f, 1e-4f) << "placed on the scaled sphere along the look-ahead";

    auto* outer = colliderIn<PUSphereCollider>("SphereCollider", "radius 10", 0.1f);
    ASSERT_NE(outer, nullptr);
    place(particle, Vec3(0, 10.5f, 0), Vec3(0, -10, 0));
    outer->affectParticle(&particle, 0.1f);
    EXPECT_NEAR(particle.direction.y, 10, 1e-4f);
    place(particle, Vec3(0, 0, 0), Vec3(0, 0, 0));
    outer->affectParticle(&particle, 0.1f);
    EXPECT_EQ(particle.position, Vec3()) << "a particle at the centre is left where it is";
}

TEST_F(Colliders, KeywordsAndCopies)
{
    auto* sphere = colliderIn<PUSphereCollider>(
        "SphereCollider", "friction 0.25\nbouncyness 0.5\nintersection box\ncollision_type none\ncollision_intersection Box",
        0.1f);
    ASSERT_NE(sphere, nullptr);
    EXPECT_EQ(sphere->getFriction(), 0.25f);
    EXPECT_EQ(sphere->getBouncyness(), 0.5f);
    EXPECT_EQ(sphere->getIntersectionType(), PUBaseCollider::INTERSECT_BOX);
    EXPECT_EQ(sphere->getCollisionType(), PUBaseCollider::COLLIDE_BOUNCE);
    PUAffector* copy = PUAffectorManager::getInstance()->createAffector("SphereCollider");
    sphere->copyAttributesTo(copy);
    auto* copied = static_cast<PUSphereCollider*>(copy);
    EXPECT_EQ(copied->getFriction(), 0.25f);
    EXPECT_EQ(copied->getIntersectionType(), PUBaseCollider::INTERSECT_BOX);

    auto* inter = colliderIn<PUParticle3DInterParticleCollider>(
        "InterParticleCollider", "adjustment 3\ncollision_response angle_based_velocity\nfriction 0.5", 0.1f);
    ASSERT_NE(inter, nullptr);
    EXPECT_EQ(inter->getAdjustment(), 3);
    EXPECT_EQ(inter->getInterParticleCollisionResponse(), PUParticle3DInterParticleCollider::RESPONSE_ANGLE_BASED_VELOCITY);
    EXPECT_EQ(inter->getFriction(), 0) << "the inter-particle collider has none of the common collider keywords";
    PUParticle3D particle;
    place(particle, Vec3(1, 2, 3), Vec3(4, 5, 6));
    inter->affectParticle(&particle, 0.1f);
    EXPECT_EQ(particle.position, Vec3(1, 2, 3));

    PUParticle3D spinning;
    spinning.rotationSpeed = 2;
    spinning.textureRotationSpeed = 3;
    sphere->setFriction(1);
    sphere->dampRotationOnCollision(&spinning);
    EXPECT_EQ(spinning.rotationSpeed, 0);
    EXPECT_EQ(spinning.textureRotationSpeed, 0);
}
