#include <gtest/gtest.h>

#include <algorithm>

#include "extensions/particle3d/VXPUMaterialCache.h"
#include "tests/particle3d/ParticleTechniqueTestSupport.h"

using namespace vexel;

namespace {

class FixtureScripts : public vexel_test::ParticleTechniqueTest {};

const std::string kScripts = std::string(VX_TEST_FIXTURES) + "/particle3d/scripts/";

} // namespace

TEST_F(FixtureScripts, FireLoadsItsMaterialAndBurns)
{
    testing::internal::CaptureStdout();
    PUParticleSystem3D* fire = PUParticleSystem3D::create(kScripts + "fire.pu");
    testing::internal::GetCapturedStdout();
    ASSERT_NE(fire, nullptr);
    PUParticleSystem3D* flames = techniqueOf(fire);
    ASSERT_NE(flames, nullptr);
    EXPECT_EQ(flames->getName(), "flames");
    EXPECT_EQ(flames->getParticleQuota(), 40u);
    EXPECT_EQ(flames->getMaterialName(), "fire_flame");
    PUMaterial* material = PUMaterialCache::getInstance()->getMaterial("fire_flame");
    ASSERT_NE(material, nullptr) << "the materials folder beside the scripts folder";
    EXPECT_EQ(material->textureFile, "flame.png");
    EXPECT_EQ(flames->getBlendFunc(), BlendFunc(1, 1));
    fire->startParticleSystem();
    for (int frame = 0; frame < 30; ++frame) flames->update(1.0f / 30);
    EXPECT_GT(flames->getAliveParticleCount(), 10);
    EXPECT_LE(flames->getAliveParticleCount(), 40);
}

TEST_F(FixtureScripts, StormRunsEveryKindItNames)
{
    testing::internal::CaptureStdout();
    PUParticleSystem3D* storm = PUParticleSystem3D::create(kScripts + "storm.pu");
    testing::internal::GetCapturedStdout();
    ASSERT_NE(storm, nullptr);
    PUParticleSystem3D* clouds = techniqueOf(storm, 0);
    PUParticleSystem3D* splashes = techniqueOf(storm, 1);
    ASSERT_NE(splashes, nullptr);
    EXPECT_EQ(clouds->getAffectors().size(), 8u);
    EXPECT_EQ(splashes->getBehaviourPrototypes().size(), 1u);
    storm->startParticleSystem();
    for (int frame = 0; frame < 90; ++frame) {
        splashes->update(1.0f / 30);
        clouds->update(1.0f / 30);
    }
    EXPECT_GT(clouds->getAliveParticleCount(), 0);
    EXPECT_GT(splashes->getAliveParticleCount(), 0) << "the slave mirrors the clouds";
    storm->stopParticleSystem();
    for (int frame = 0; frame < 400 && clouds->getAliveParticleCount() > 0; ++frame) clouds->update(0.1f);
    EXPECT_EQ(clouds->getAliveParticleCount(), 0);
}

TEST_F(FixtureScripts, SwarmRunsEveryObserverAndHandlerKind)
{
    testing::internal::CaptureStdout();
    PUParticleSystem3D* swarm = PUParticleSystem3D::create(kScripts + "swarm.pu");
    testing::internal::GetCapturedStdout();
    ASSERT_NE(swarm, nullptr);
    PUParticleSystem3D* bees = techniqueOf(swarm, 0);
    PUParticleSystem3D* wasps = techniqueOf(swarm, 1);
    ASSERT_NE(wasps, nullptr);
    EXPECT_EQ(bees->getObservers().size(), 7u);
    EXPECT_EQ(wasps->getObservers().size(), 4u);
    swarm->startParticleSystem();
    int most = 0;
    for (int frame = 0; frame < 60; ++frame) {
        bees->update(1.0f / 30);
        wasps->update(1.0f / 30);
        most = std::max(most, bees->getAliveParticleCount());
    }
    EXPECT_EQ(most, 40) << "the bees reach their quota";
    EXPECT_FALSE(bees->getEmitter("hive")->isEnabled()) << "and the quota observer switched the hive off";
    EXPECT_FALSE(wasps->getListeners().empty() && bees->getListeners().empty()) << "placements were made";
    swarm->stopParticleSystem();
    for (int frame = 0; frame < 100; ++frame) {
        bees->update(0.1f);
        wasps->update(0.1f);
    }
    EXPECT_TRUE(bees->getListeners().empty()) << "a completed stop takes the placement handlers off";
}
