#include <cstdlib>
#include <functional>
#include <string>

#include "tests/support/DirectorGLTest.h"
#include "vexel/particles/VXParticleExamples.h"
#include "vexel/platform/VXImage.h"
#include "vexel/renderer/VXRenderer.h"
#include "vexel/renderer/VXTexture2D.h"
#include "vexel/renderer/VXTextureCache.h"
#include "vexel/scene/VXScene.h"

using namespace vexel;
using vexel_test::DirectorGLTest;

namespace {

struct Preset {
    const char* name;
    std::function<ParticleSystemQuad*()> create;
    int count;
    bool additive;
};

const Preset kPresets[] = {
    {"Fire", [] { return ParticleFire::create(); }, 250, true},
    {"Fireworks", [] { return ParticleFireworks::create(); }, 1500, false},
    {"Sun", [] { return ParticleSun::create(); }, 350, true},
    {"Galaxy", [] { return ParticleGalaxy::create(); }, 200, true},
    {"Flower", [] { return ParticleFlower::create(); }, 250, true},
    {"Meteor", [] { return ParticleMeteor::create(); }, 150, true},
    {"Spiral", [] { return ParticleSpiral::create(); }, 500, false},
    {"Explosion", [] { return ParticleExplosion::create(); }, 700, false},
    {"Smoke", [] { return ParticleSmoke::create(); }, 200, false},
    {"Snow", [] { return ParticleSnow::create(); }, 700, false},
    {"Rain", [] { return ParticleRain::create(); }, 1000, false},
};

class ParticlePresetTest : public DirectorGLTest {
protected:
    void SetUp() override
    {
        DirectorGLTest::SetUp();
        std::srand(5);
        scene = Scene::create();
        director->runWithScene(scene);
    }
    Scene* scene = nullptr;
};

} // namespace

TEST_F(ParticlePresetTest, EveryPresetRunsWithTheSharedDefaultTexture)
{
    Texture2D* shared = nullptr;
    for (const Preset& preset : kPresets) {
        ParticleSystemQuad* system = preset.create();
        ASSERT_NE(system, nullptr) << preset.name;
        EXPECT_EQ(system->getTotalParticles(), preset.count) << preset.name;
        EXPECT_EQ(system->isBlendAdditive(), preset.additive) << preset.name;
        EXPECT_EQ(system->getEmitterMode(), ParticleSystem::Mode::GRAVITY) << preset.name;
        EXPECT_EQ(system->getEndSize(), ParticleSystem::START_SIZE_EQUAL_TO_END_SIZE) << preset.name;
        ASSERT_NE(system->getTexture(), nullptr) << preset.name;
        if (!shared) shared = system->getTexture();
        EXPECT_EQ(system->getTexture(), shared) << preset.name;
        scene->addChild(system);
        tick(10);
        EXPECT_GT(system->getParticleCount(), 0) << preset.name;
        EXPECT_GT(system->getQuadCount(), 0) << preset.name;
        system->removeFromParent();
    }
    EXPECT_EQ(director->getTextureCache()->getTextureForKey(ParticleExamples::DEFAULT_TEXTURE_KEY), shared);
    EXPECT_EQ(shared->getPixelsWide(), 32);
    // The sun chooses its blending before its texture, which leaves its colours unpremultiplied.
    if (shared->hasPremultipliedAlpha()) {
        EXPECT_TRUE(ParticleFire::create()->isOpacityModifyRGB());
        EXPECT_FALSE(ParticleSun::create()->isOpacityModifyRGB());
    }
    EXPECT_EQ(shared->getPixelsHigh(), 32);
}

TEST_F(ParticlePresetTest, SunGlowsAtTheCentreOfTheWindow)
{
    ParticleSun* sun = ParticleSun::create();
    EXPECT_EQ(sun->getPosition(), Vec2(kViewWidth / 2.0f, kViewHeight / 2.0f));
    scene->addChild(sun);
    tick(30);
    const auto centre = pixel(kViewWidth / 2, kViewHeight / 2);
    EXPECT_GT(centre[0], 200); // orange-red particles added up
    EXPECT_GT(centre[1], 100);
    const auto corner = pixel(1, 1);
    EXPECT_LT(corner[0], 20);
    EXPECT_EQ(nodeDrawCalls(), 1u);
}

TEST_F(ParticlePresetTest, ExplosionEmitsEverythingAtOnceThenRemovesItself)
{
    ParticleExplosion* explosion = ParticleExplosion::create();
    explosion->setAutoRemoveOnFinish(true);
    scene->addChild(explosion);
    explosion->update(0.05f);
    explosion->update(0.06f);
    EXPECT_EQ(explosion->getParticleCount(), 700);
    EXPECT_FALSE(explosion->isActive());
    explosion->retain();
    for (int i = 0; i < 10 && explosion->getParent(); ++i) explosion->update(1.0f);
    EXPECT_EQ(explosion->getParent(), nullptr);
    EXPECT_EQ(explosion->getParticleCount(), 0);
    explosion->release();
}

TEST_F(ParticlePresetTest, CountsRatesAndPlacesFollowTheirSettings)
{
    ParticleFire* fire = ParticleFire::createWithTotalParticles(10);
    ASSERT_NE(fire, nullptr);
    EXPECT_EQ(fire->getTotalParticles(), 10);
    EXPECT_FLOAT_EQ(fire->getEmissionRate(), 10 / 3.0f);
    EXPECT_EQ(fire->getPosition(), Vec2(kViewWidth / 2.0f, 60));
    EXPECT_EQ(fire->getPosVar(), Vec2(40, 20));

    // Snow and rain fall at a fixed rate whatever their count.
    ParticleSnow* snow = ParticleSnow::createWithTotalParticles(5000);
    ParticleRain* rain = ParticleRain::createWithTotalParticles(5000);
    EXPECT_EQ(snow->getEmissionRate(), 10.0f);
    EXPECT_EQ(rain->getEmissionRate(), 20.0f);
    EXPECT_EQ(snow->getPosition(), Vec2(kViewWidth / 2.0f, kViewHeight + 10.0f));
    EXPECT_EQ(snow->getPosVar(), Vec2(kViewWidth / 2.0f, 0));
    EXPECT_EQ(rain->getPosition(), Vec2(kViewWidth / 2.0f, kViewHeight));
    rain->update(1.01f);
    EXPECT_EQ(rain->getParticleCount(), 20);
}

TEST_F(ParticlePresetTest, TheDefaultTextureKeyIsSharedWithWhateverHoldsIt)
{
    // Another user's texture under the key is the one the presets take.
    std::vector<unsigned char> pixels(2 * 2 * 4, 255);
    auto* image = new Image();
    image->initWithRawData(pixels.data(), static_cast<ssize_t>(pixels.size()), 2, 2, 8);
    Texture2D* other = director->getTextureCache()->addImage(image, ParticleExamples::DEFAULT_TEXTURE_KEY);
    image->release();
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(ParticleMeteor::create()->getTexture(), other);
}
