#include <gtest/gtest.h>

#include "extensions/particle3d/VXPUBehaviourManager.h"
#include "extensions/particle3d/VXPUSlaveBehaviour.h"
#include "tests/particle3d/ParticleTechniqueTestSupport.h"

using namespace vexel;

namespace {

class Behaviours : public vexel_test::ParticleTechniqueTest {};

} // namespace

TEST_F(Behaviours, SlaveBehavioursBecomePrototypesClonedIntoEveryParticle)
{
    PUParticleSystem3D* technique = startedTechnique(
        " visual_particle_quota 3\n  behaviour Slave\n  {\n   anything 1\n  }\n  behaviour Slave\n  {\n  }\n"
        "  behaviour slave\n  {\n  }\n  emitter Point\n  {\n   emission_rate 1\n   force_emission true\n  }\n");
    ASSERT_NE(technique, nullptr);
    ASSERT_EQ(technique->getBehaviourPrototypes().size(), 2u) << "\"slave\" makes nothing";
    EXPECT_EQ(technique->getBehaviourPrototypes()[0]->getBehaviourType(), "Slave");
    EXPECT_EQ(technique->getBehaviourPrototypes()[0]->getParentTechnique(), technique);
    technique->update(0.1f);
    PUParticle3D* particle = live(technique).at(0);
    ASSERT_EQ(particle->behaviours.size(), 2u);
    for (PUBehaviour* behaviour : particle->behaviours) {
        EXPECT_NE(behaviour, technique->getBehaviourPrototypes()[0]);
        EXPECT_EQ(static_cast<PUSlaveBehaviour*>(behaviour)->masterParticle, nullptr) << "no slave emitter, no master";
    }
    EXPECT_EQ(PUBehaviourManager::getInstance()->getTranslator("Slave ") , nullptr);
}

TEST_F(Behaviours, SlaveFollowsItsMasterUntilItExpires)
{
    PUSlaveBehaviour* behaviour = PUSlaveBehaviour::create();
    PUParticle3D master, slave;
    master.position = Vec3(1, 2, 3);
    master.direction = Vec3(0, 1, 0);
    behaviour->updateParticle(&slave, 0.1f);
    EXPECT_EQ(slave.position, Vec3()) << "without a master it moves on its own";
    behaviour->masterParticle = &master;
    behaviour->updateParticle(&slave, 0.1f);
    EXPECT_EQ(slave.position, Vec3(1, 2, 3));
    EXPECT_EQ(slave.direction, Vec3(0, 1, 0));
    master.eventFlags = EVENT_EXPIRED;
    master.position = Vec3(9, 9, 9);
    behaviour->updateParticle(&slave, 0.1f);
    EXPECT_EQ(slave.position, Vec3(1, 2, 3));
    PUBehaviour* copy = behaviour->clone();
    EXPECT_EQ(static_cast<PUSlaveBehaviour*>(copy)->masterParticle, nullptr) << "a clone starts without a master";
}
