#include <gtest/gtest.h>

#include "extensions/particle3d/VXPUAffectorManager.h"
#include "tests/particle3d/ParticleTechniqueTestSupport.h"

using namespace vexel;

namespace {

class MotionAffectors : public vexel_test::ParticleTechniqueTest {
protected:
    template <typename T>
    T* affectorIn(const std::string& kind, const std::string& lines)
    {
        PUParticleSystem3D* technique = startedTechnique("  affector " + kind + "\n  {\n" + lines + "\n  }\n");
        if (!technique || technique->getAffectors().empty()) return nullptr;
        return dynamic_cast<T*>(technique->getAffectors().front());
    }
};

} // namespace

TEST_F(MotionAffectors, LineStepsOnlyWithLiveParticles)
{
    PUParticleSystem3D* technique = startedTechnique(
        "  affector Line\n  {\n   end 0 10 0\n   max_deviation 2\n   drift 0.5\n  }\n");
    ASSERT_NE(technique, nullptr);
    auto* line = dynamic_cast<PULineAffector*>(technique->getAffectors().at(0));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->getEnd(), Vec3(0, 10, 0));
    EXPECT_EQ(line->getDrift(), 0.5f);
    line->afterParticlePass(0.35f);
    line->beforeParticlePass(0.35f);
    EXPECT_FALSE(line->isUpdateDue()) << "no live particles";
    EXPECT_EQ(line->getTimeSinceLastUpdate(), 0);

    PUParticleSystem3D* busy = startedTechnique(
        "  affector Line\n  {\n   end 0 10 0\n  }\n  emitter Point\n  {\n   emission_rate 10\n   force_emission true\n  }\n");
    ASSERT_NE(busy, nullptr);
    busy->update(0.01f);
    auto* stepping = dynamic_cast<PULineAffector*>(busy->getAffectors().at(0));
    stepping->afterParticlePass(0.35f);
    stepping->beforeParticlePass(0.35f);
    EXPECT_TRUE(stepping->isUpdateDue());
    EXPECT_NEAR(stepping->getTimeSinceLastUpdate(), 0.05f + 0.01f, 1e-5f);
}

TEST_F(MotionAffectors, AlignAndFollowerWorkFromThePreviousParticle)
{
    auto* align = affectorIn<PUAlignAffector>("Align", "resize true");
    ASSERT_NE(align, nullptr);
    PUParticle3D first;
    first.position = Vec3(0, 0, 0);
    first.orientation = Quaternion(0.5f, 0.5f, 0.5f, 0.5f);
    PUParticle3D second;
    second.position = Vec3(0, -4, 0);
    align->processParticle(&first, true, 0.1f);
    align->processParticle(&second, false, 0.1f);
    EXPECT_EQ(first.height, 1) << "the first particle is its own predecessor";
    EXPECT_TRUE(first.hasOwnDimensions);
    EXPECT_EQ(first.orientation.x, 0);
    EXPECT_EQ(first.orientation.w, 0.5f);
    EXPECT_EQ(second.height, 4);
    EXPECT_EQ(second.orientation.y, 1);

    auto* follower = affectorIn<PUParticleFollower>("ParticleFollower", "min_distance 10");
    ASSERT_NE(follower, nullptr);
    PUParticle3D leader, far, near;
    leader.position = Vec3(0, 0, 0);
    far.position = Vec3(20, 0, 0);
    near.position = Vec3(0, 5, 0);
    follower->processParticle(&leader, true, 0.1f);
    follower->processParticle(&far, false, 0.1f);
    EXPECT_NEAR(far.position.x, 9.999f, 1e-3f);
    follower->processParticle(&leader, true, 0.1f);
    follower->processParticle(&near, false, 0.1f);
    EXPECT_EQ(near.position, Vec3(0, 5, 0));
    EXPECT_EQ(leader.position, Vec3()) << "the first particle is never pulled";
}

TEST_F(MotionAffectors, FlockCenteringSteersTowardsLastFramesCentre)
{
    auto* flock = affectorIn<PUFlockCenteringAffector>("FlockCentering", "");
    ASSERT_NE(flock, nullptr);
    PUParticle3D a, b;
    a.position = Vec3(0, 0, 0);
    b.position = Vec3(2, 0, 0);
    flock->beforeParticlePass(0.5f);
    flock->affectParticle(&a, 0.5f);
    flock->affectParticle(&b, 0.5f);
    EXPECT_EQ(b.direction, Vec3(-1, 0, 0)) << "the first frame steers towards the affector";
    a.direction = b.direction = Vec3();
    flock->beforeParticlePass(0.5f);
    flock->affectParticle(&a, 0.5f);
    flock->affectParticle(&b, 0.5f);
    EXPECT_EQ(a.direction, Vec3(0.5f, 0, 0));
    EXPECT_EQ(b.direction, Vec3(-0.5f, 0, 0));
}

TEST_F(MotionAffectors, PathFollowerMovesAlongItsShareOfThePath)
{
    auto* path = affectorIn<PUPathFollower>("PathFollower", "path_follower_point 0 0 0\npath_follower_point 10 0 0");
    ASSERT_NE(path, nullptr);
    EXPECT_EQ(path->getSpline().getNumPoints(), 2);
    PUParticle3D particle;
    particle.totalTimeToLive = particle.timeToLive = 2;
    path->affectParticle(&particle, 0.5f);
    Vec3 expected = path->getSpline().interpolate(0.25f) - path->getSpline().interpolate(0);
    EXPECT_EQ(particle.position, expected);
    EXPECT_GT(particle.position.x, 0);

    PUAffector* copy = PUAffectorManager::getInstance()->createAffector("PathFollower");
    path->copyAttributesTo(copy);
    EXPECT_EQ(static_cast<PUPathFollower*>(copy)->getSpline().getNumPoints(), 2);

    auto* matching = affectorIn<PUVelocityMatchingAffector>("VelocityMatching", "velocity_matching_radius 7");
    ASSERT_NE(matching, nullptr);
    EXPECT_EQ(matching->getRadius(), 7);
    auto* avoidance = affectorIn<PUCollisionAvoidanceAffector>("CollisionAvoidance", "avoidance_radius 3\nradius 9");
    ASSERT_NE(avoidance, nullptr);
    EXPECT_EQ(avoidance->getRadius(), 3);
}
