#include <gtest/gtest.h>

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
