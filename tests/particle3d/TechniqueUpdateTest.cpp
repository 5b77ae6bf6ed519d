#include <gtest/gtest.h>

#include "extensions/particle3d/VXPUEmitter.h"
#include "extensions/particle3d/VXPUObserver.h"
#include "tests/particle3d/ParticleTechniqueTestSupport.h"

using namespace vexel;

namespace {

class TechniqueUpdate : public vexel_test::ParticleTechniqueTest {};

// A point emitter with no spread that sends particles along +x at speed 1.
const char* kStraightEmitter = "  emitter Point\n  {\n   angle 0\n   direction 1 0 0\n   velocity 1\n";

} // namespace

TEST_F(TechniqueUpdate, FullPoolEndsEmissionEarly)
{
    PUParticleSystem3D* technique = startedTechnique(
        std::string(" visual_particle_quota 2\n") + kStraightEmitter + "   emission_rate 5\n   force_emission true\n  }\n");
    ASSERT_NE(technique, nullptr);
    technique->update(0.1f);
    EXPECT_EQ(technique->getAliveParticleCount(), 2);
    EXPECT_EQ(technique->getPUParticlePool().freeCount(), 0u);
    technique->update(0.1f);
    EXPECT_EQ(technique->getAliveParticleCount(), 2);
}

TEST_F(TechniqueUpdate, SpreadsOneFramesParticlesAlongTheirPath)
{
    PUParticleSystem3D* technique =
        startedTechnique(std::string(kStraightEmitter) + "   emission_rate 4\n   force_emission true\n  }\n");
    ASSERT_NE(technique, nullptr);
    technique->update(0.1f);
    std::vector<PUParticle3D*> particles = live(technique);
    ASSERT_EQ(particles.size(), 4u);
    const float expected[] = {0, 0.025f, 0.05f, 0.075f};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(particles[i]->position.x, expected[i], 1e-6f) << i;
        EXPECT_EQ(particles[i]->emissionPosition, Vec3(0, 0, 0));
        EXPECT_EQ(particles[i]->eventFlags, 0u) << "all bits but expiry are cleared after the frame";
    }
    // From the next frame on they move with their velocity.
    technique->update(0.5f);
    EXPECT_NEAR(particles[1]->position.x, 0.525f, 1e-6f);
}

TEST_F(TechniqueUpdate, ParticlesAgeAndExpire)
{
    PUParticleSystem3D* technique = startedTechnique(
        std::string(kStraightEmitter) + "   emission_rate 1\n   force_emission true\n   time_to_live 0.5\n  }\n");
    ASSERT_NE(technique, nullptr);
    technique->update(0.25f);
    ASSERT_EQ(technique->getAliveParticleCount(), 1);
    technique->update(0.25f);
    EXPECT_EQ(technique->getAliveParticleCount(), 1) << "a particle with exactly dt left lives through the frame";
    technique->update(0.25f);
    EXPECT_EQ(technique->getAliveParticleCount(), 0);
}

TEST_F(TechniqueUpdate, ExpiryOfTheFirstParticleStillProcessesTheNext)
{
    PUParticleSystem3D* technique = startedTechnique(
        std::string(kStraightEmitter) + "   emission_rate 2\n   force_emission true\n   time_to_live 1\n  }\n");
    ASSERT_NE(technique, nullptr);
    technique->update(0.1f);
    std::vector<PUParticle3D*> particles = live(technique);
    ASSERT_EQ(particles.size(), 2u);
    particles[0]->timeToLive = 0.01f;
    float before = particles[1]->position.x;
    technique->update(0.1f);
    EXPECT_EQ(technique->getAliveParticleCount(), 1);
    EXPECT_NEAR(particles[1]->position.x, before + 0.1f, 1e-6f);
    EXPECT_NEAR(particles[1]->timeToLive, 0.8f, 1e-6f);
}

TEST_F(TechniqueUpdate, StopLetsLiveParticlesDieThenCompletes)
{
    PUParticleSystem3D* technique =
        startedTechnique(std::string(kStraightEmitter) + "   emission_rate 100\n   time_to_live 0.2\n  }\n");
    ASSERT_NE(technique, nullptr);
    technique->update(0.1f);
    int alive = technique->getAliveParticleCount();
    EXPECT_EQ(alive, 10);
    technique->stopParticleSystem();
    technique->update(0.1f);
    EXPECT_EQ(technique->getAliveParticleCount(), alive) << "no new particle after the stop";
    EXPECT_TRUE(technique->isPrepared());
    technique->update(0.15f);
    EXPECT_EQ(technique->getAliveParticleCount(), 0);
    EXPECT_TRUE(technique->isPrepared());
    technique->update(0.1f);
    EXPECT_FALSE(technique->isPrepared()) << "the stop completed on the first update with nothing alive";
}

TEST_F(TechniqueUpdate, MaxVelocityClampsOnlyWhenSet)
{
    for (const char* limit : {"", " max_velocity 2\n"}) {
        PUParticleSystem3D* technique = startedTechnique(std::string(limit) + kStraightEmitter +
                                                         "   velocity 5\n   emission_rate 1\n   force_emission true\n  }\n");
        ASSERT_NE(technique, nullptr);
        technique->update(0.1f);
        technique->update(1.0f);
        PUParticle3D* particle = live(technique).at(0);
        float expected = *limit ? 2.0f : 5.0f;
        EXPECT_NEAR(particle->position.x, expected, 1e-5f) << limit;
        EXPECT_NEAR(particle->direction.length(), expected, 1e-5f) << limit;
    }
}

TEST_F(TechniqueUpdate, FrozenParticleAgesInPlace)
{
    PUParticleSystem3D* technique = startedTechnique(
        std::string(kStraightEmitter) + "   emission_rate 1\n   force_emission true\n   time_to_live 1\n  }\n");
    ASSERT_NE(technique, nullptr);
    technique->update(0.1f);
    PUParticle3D* particle = live(technique).at(0);
    particle->frozen = true;
    technique->update(0.5f);
    EXPECT_EQ(particle->position, Vec3(0, 0, 0));
    EXPECT_NEAR(particle->timeToLive, 0.4f, 1e-6f);
    technique->update(0.5f);
    EXPECT_EQ(technique->getAliveParticleCount(), 0);
}

TEST_F(TechniqueUpdate, KeepLocalShiftsParticlesByTheTechniquesMove)
{
    PUParticleSystem3D* technique = startedTechnique(std::string(" keep_local true\n") + kStraightEmitter +
                                                     "   velocity 0\n   emission_rate 1\n   force_emission true\n  }\n");
    ASSERT_NE(technique, nullptr);
    technique->update(0.1f);
    PUParticle3D* particle = live(technique).at(0);
    technique->setPosition3D(Vec3(1, 0, 0));
    technique->update(0.1f);
    EXPECT_EQ(particle->position, Vec3(0, 0, 0)) << "the move is recorded at the end of the update";
    technique->update(0.1f);
    EXPECT_EQ(particle->position, Vec3(1, 0, 0));
}

TEST_F(TechniqueUpdate, ObserversSeeEveryParticleOnceAFrameWithTheExpiredOne)
{
    struct Counting : PUObserver {
        void processParticle(PUParticle3D* particle, bool firstParticle, float) override
        {
            ++seen;
            if (particle->eventFlags & EVENT_EXPIRED) ++expired;
            if (firstParticle) ++firsts;
        }
        bool detectEvent(PUParticle3D*, float) override { return false; }
        int seen = 0, expired = 0, firsts = 0;
    };
    PUParticleSystem3D* technique = startedTechnique(
        std::string(kStraightEmitter) + "   emission_rate 3\n   force_emission true\n   time_to_live 1\n  }\n");
    ASSERT_NE(technique, nullptr);
    auto* observer = new Counting();
    technique->addObserver(observer);
    observer->release();
    technique->update(0.1f);
    EXPECT_EQ(observer->seen, 3);
    live(technique).at(1)->timeToLive = 0;
    technique->update(0.1f);
    EXPECT_EQ(observer->seen, 6);
    EXPECT_EQ(observer->expired, 1);
    EXPECT_EQ(observer->firsts, 2);
}

TEST_F(TechniqueUpdate, PausedTechniqueDoesNotUpdate)
{
    PUParticleSystem3D* technique = startedTechnique(std::string(kStraightEmitter) + "   emission_rate 100\n  }\n");
    ASSERT_NE(technique, nullptr);
    technique->pauseParticleSystem();
    technique->update(0.1f);
    EXPECT_EQ(technique->getAliveParticleCount(), 0);
    technique->resumeParticleSystem();
    technique->update(0.1f);
    EXPECT_EQ(technique->getAliveParticleCount(), 10);
}
