#include <gtest/gtest.h>

#include "extensions/particle3d/VXPUAffectorManager.h"
#include "extensions/particle3d/VXPUEmitter.h"
#include "extensions/particle3d/VXPUEmitterManager.h"
#include "tests/particle3d/ParticleTechniqueTestSupport.h"

using namespace vexel;

namespace {

class Affectors : public vexel_test::ParticleTechniqueTest {
protected:
    // The affector of kind `kind` with the given body lines, in a started technique.
    template <typename T>
    T* affectorIn(const std::string& kind, const std::string& lines, PUParticleSystem3D** techniqueOut = nullptr)
    {
        PUParticleSystem3D* technique = startedTechnique("  affector " + kind + " a\n  {\n" + lines + "\n  }\n");
        if (techniqueOut) *techniqueOut = technique;
        if (!technique || technique->getAffectors().empty()) return nullptr;
        return dynamic_cast<T*>(technique->getAffectors().front());
    }
};

void setLife(PUParticle3D& particle, float lifeFraction, const Vec3& direction = Vec3())
{
    particle.lifeFraction = lifeFraction;
    particle.direction = direction;
}

} // namespace

TEST_F(Affectors, BaseExcludesNamedEmittersAndScalesByLife)
{
    struct Recording : PUAffector {
        void affectParticle(PUParticle3D*, float) override { ++affected; }
        void firstParticleOfPass(PUParticle3D*, float) override { ++firsts; }
        int affected = 0, firsts = 0;
    } affector;
    affector.excludeEmitter("fast");
    affector.excludeEmitter("fast");
    EXPECT_EQ(affector.getExcludedEmitters().size(), 1u);

    auto* fast = dynamic_cast<PUEmitter*>(PUEmitterManager::getInstance()->createEmitter("Point"));
    fast->setName("fast");
    PUParticle3D excluded;
    excluded.sourceEmitter = fast;
    PUParticle3D orphan;
    affector.processParticle(&excluded, true, 0.1f);
    affector.processParticle(&orphan, false, 0.1f);
    EXPECT_EQ(affector.firsts, 1) << "the first particle is announced even when it is excluded";
    EXPECT_EQ(affector.affected, 1);

    PUParticle3D quarter;
    setLife(quarter, 0.25f);
    const std::pair<PUAffector::AffectSpecialisation, float> modes[] = {
        {PUAffector::SPECIAL_DEFAULT, 1}, {PUAffector::SPECIAL_TTL_INCREASE, 0.25f}, {PUAffector::SPECIAL_TTL_DECREASE, 0.75f}};
    for (const auto& mode : modes) {
        affector.setAffectSpecialisation(mode.first);
        EXPECT_FLOAT_EQ(affector.specialisationFactor(&quarter), mode.second);
        EXPECT_FLOAT_EQ(affector.specialisationFactor(nullptr), 1);
    }

    affector.setLocalPosition(Vec3(1, 2, 3));
    affector.handleRescale(Vec3(2, 2, 2));
    EXPECT_EQ(affector.getDerivedPosition(), Vec3(1, 2, 3)) << "without a technique the position is unscaled";
}

TEST_F(Affectors, TranslatorAppliesTheCommonKeywords)
{
    auto* affector = affectorIn<PULinearForceAffector>(
        "LinearForce",
        "enabled false\nposition 1 2 3\nmass_affector 4\naffect_specialisation special_ttl_decrease\n"
        "exclude_emitter e1 e2 e1\nforce_vector 0 -10 0\nforce_application average");
    ASSERT_NE(affector, nullptr);
    EXPECT_EQ(affector->getAffectorType(), "LinearForce");
    EXPECT_EQ(affector->getName(), "a");
    EXPECT_FALSE(affector->isEnabled());
    EXPECT_EQ(affector->getLocalPosition(), Vec3(1, 2, 3));
    EXPECT_EQ(affector->getMass(), 4);
    EXPECT_EQ(affector->getAffectSpecialisation(), PUAffector::SPECIAL_TTL_DECREASE);
    EXPECT_EQ(affector->getExcludedEmitters(), (std::vector<std::string>{"e1", "e2"}));
    EXPECT_EQ(affector->getForceVector(), Vec3(0, -10, 0));
    EXPECT_EQ(affector->getForceApplication(), PUBaseForceAffector::FORCE_AVERAGE);

    // Copies keep their own mass.
    PUAffector* copy = PUAffectorManager::getInstance()->createAffector("LinearForce");
    affector->copyAttributesTo(copy);
    EXPECT_EQ(copy->getMass(), 1);
    EXPECT_EQ(static_cast<PULinearForceAffector*>(copy)->getForceVector(), Vec3(0, -10, 0));
    EXPECT_EQ(copy->getExcludedEmitters().size(), 2u);

    for (const char* ignored : {"linearforce", "LinearForcex", "Dummy01", "Nothing"}) {
        PUParticleSystem3D* technique = startedTechnique(std::string("  affector ") + ignored + "\n  {\n  }\n");
        ASSERT_NE(technique, nullptr);
        EXPECT_TRUE(technique->getAffectors().empty()) << ignored;
    }
}

TEST_F(Affectors, ForcesChangeTheDirection)
{
    PUParticleSystem3D* technique = nullptr;
    auto* linear = affectorIn<PULinearForceAffector>("LinearForce", "force_vector 0 -10 0", &technique);
    ASSERT_NE(linear, nullptr);
    linear->beforeParticlePass(0.1f);
    PUParticle3D particle;
    setLife(particle, 0.5f);
    linear->affectParticle(&particle, 0.1f);
    EXPECT_EQ(particle.direction, Vec3(0, -1, 0));
    linear->setAffectSpecialisation(PUAffector::SPECIAL_TTL_INCREASE);
    particle.direction = Vec3();
    linear->affectParticle(&particle, 0.1f);
    EXPECT_EQ(particle.direction, Vec3(0, -0.5f, 0));
    linear->setForceVector(Vec3(0, 10, 0));
    linear->setForceApplication(PUBaseForceAffector::FORCE_AVERAGE);
    particle.direction = Vec3(10, 0, 0);
    linear->affectParticle(&particle, 5);
    EXPECT_EQ(particle.direction, Vec3(5, 5, 0));

    auto* sine = affectorIn<PUSineForceAffector>("SineForce", "force_vector 1 0 0\nmax_frequency 3");
    ASSERT_NE(sine, nullptr);
    EXPECT_EQ(sine->getFrequency(), 3);
    sine->setFrequencyMin(5);
    EXPECT_EQ(sine->getFrequency(), 5);
    sine->beforeParticlePass(0.1f);
    EXPECT_EQ(sine->getAngle(), 0) << "the first pass wraps the phase";
    particle.direction = Vec3();
    sine->affectParticle(&particle, 0.1f);
    EXPECT_NEAR(particle.direction.x, 0.1f * std::sin(361.5f), 1e-6f);

    auto* gravity = affectorIn<PUGravityAffector>("Gravity", "gravity 2\nposition 0 10 0", &technique);
    ASSERT_NE(gravity, nullptr);
    gravity->beforeParticlePass(0.5f);
    particle.direction = Vec3();
    particle.position = Vec3(0, 8, 0);
    gravity->affectParticle(&particle, 0.5f);
    EXPECT_NEAR(particle.direction.y, 2 * 1 * 1 / 4.0f * 2 * 0.5f, 1e-6f);
    particle.position = Vec3(0, 10, 0);
    particle.direction = Vec3();
    gravity->affectParticle(&particle, 0.5f);
    EXPECT_EQ(particle.direction, Vec3()) << "no pull at the affector itself";

    auto* jet = affectorIn<PUJetAffector>("Jet", "acceleration 2");
    ASSERT_NE(jet, nullptr);
    particle.direction = Vec3(1, 0, 0);
    jet->affectParticle(&particle, 0.5f);
    EXPECT_EQ(particle.direction, Vec3(2, 0, 0));
    particle.direction = Vec3();
    particle.emissionDirection = Vec3(0, 0, 1);
    jet->affectParticle(&particle, 0.5f);
    EXPECT_EQ(particle.direction, Vec3(0, 0, 1));
    auto* curvedJet = affectorIn<PUJetAffector>("Jet", "acceleration dyn_curved_linear\n{\n control_point 0 0\n control_point 1 4\n}");
    ASSERT_NE(curvedJet, nullptr);
    EXPECT_FLOAT_EQ(curvedJet->getDynAcceleration()->getValue(0.5f), 2);
}

TEST_F(Affectors, VortexTurnsParticlesAroundItsAxis)
{
    PUParticleSystem3D* technique = nullptr;
    auto* vortex = affectorIn<PUVortexAffector>("Vortex", "rotation_axis 0 1 0\nrotation_speed 3.14159265", &technique);
    ASSERT_NE(vortex, nullptr);
    vortex->beforeParticlePass(0.5f);
    PUParticle3D particle;
    setLife(particle, 0, Vec3(1, 0, 0));
    particle.position = Vec3(1, 0, 0);
    vortex->affectParticle(&particle, 0.5f);
    EXPECT_NEAR(particle.position.x, 0, 1e-5f);
    EXPECT_NEAR(std::fabs(particle.position.z), 1, 1e-5f);
    EXPECT_NEAR(std::fabs(particle.direction.z), 1, 1e-5f);
    particle.frozen = true;
    Vec3 before = particle.position;
    vortex->affectParticle(&particle, 0.5f);
    EXPECT_EQ(particle.position, before);

    auto* still = affectorIn<PUVortexAffector>("Vortex", "rotation_speed 2", &technique);
    ASSERT_NE(still, nullptr);
    still->beforeParticlePass(0.5f);
    particle.frozen = false;
    still->affectParticle(&particle, 0.5f);
    EXPECT_EQ(particle.position, before) << "a zero axis turns nothing";
}

TEST_F(Affectors, ColourFollowsItsKeys)
{
    struct Case {
        const char* lines;
        float age;
        Vec4 colour;
    };
    const Case cases[] = {
        {"time_colour 0 1 1 1 1\ntime_colour 1 0 0 0 1", 0.25f, Vec4(0.75f, 0.75f, 0.75f, 1)},
        {"time_colour 0.5 1 0 0 1\ntime_colour 1 0 0 1 1", 0, Vec4(2, 0, -1, 1)},
        {"time_colour 0.5 1 0 0 1\ntime_colour 1 0 0 1 1", 1, Vec4(0, 0, 1, 1)},
        {"time_colour 0.3 0 1 0 1", 0.9f, Vec4(0, 1, 0, 1)},
        {"time_colour 0.5 1 0 0", 0.5f, Vec4(1, 0, 0, 0)},
        {"time_colour 0.5 1 0 0 1\ntime_colour 0.5 0 1 0 1", 0.7f, Vec4(0, 1, 0, 1)},
        {"time_colour 0 1 1 1 0.5\ncolour_operation multiply", 0.5f, Vec4(0.2f, 0.4f, 0.6f, 0.4f)},
        {"time_colour 0 1 1\ntime_colour 0 1 1 1 1 1", 0.5f, Vec4(0.2f, 0.4f, 0.6f, 0.8f)},
    };
    for (const Case& c : cases) {
        auto* affector = affectorIn<PUColorAffector>("Colour", c.lines);
        ASSERT_NE(affector, nullptr) << c.lines;
        PUParticle3D particle;
        particle.totalTimeToLive = 2;
        particle.timeToLive = 2 * (1 - c.age);
        particle.emissionColor = Vec4(0.2f, 0.4f, 0.6f, 0.8f);
        particle.color = particle.emissionColor;
        affector->affectParticle(&particle, 0.1f);
        EXPECT_NEAR(particle.color.x, c.colour.x, 1e-5f) << c.lines;
        EXPECT_NEAR(particle.color.y, c.colour.y, 1e-5f) << c.lines;
        EXPECT_NEAR(particle.color.z, c.colour.z, 1e-5f) << c.lines;
        EXPECT_NEAR(particle.color.w, c.colour.w, 1e-5f) << c.lines;
    }
}

TEST_F(Affectors, ScaleGrowsSizesButNeverToZero)
{
    auto* shrink = affectorIn<PUScaleAffector>("Scale", "x_scale -10");
    ASSERT_NE(shrink, nullptr);
    PUParticle3D particle;
    shrink->affectParticle(&particle, 0.05f);
    EXPECT_FLOAT_EQ(particle.width, 0.5f);
    shrink->affectParticle(&particle, 0.05f);
    EXPECT_FLOAT_EQ(particle.width, 0.5f);
    EXPECT_EQ(particle.height, 1);
    EXPECT_TRUE(particle.hasOwnDimensions);

    auto* none = affectorIn<PUScaleAffector>("Scale", "");
    ASSERT_NE(none, nullptr);
    PUParticle3D untouched;
    none->affectParticle(&untouched, 1);
    EXPECT_EQ(untouched.width, 1);
    EXPECT_TRUE(untouched.hasOwnDimensions);

    auto* fading = affectorIn<PUScaleAffector>("Scale", "xyz_scale 4\naffect_specialisation special_ttl_decrease");
    ASSERT_NE(fading, nullptr);
    PUParticle3D young;
    setLife(young, 0);
    fading->affectParticle(&young, 0.5f);
    EXPECT_FLOAT_EQ(young.depth, 3);
    PUParticle3D old;
    setLife(old, 1);
    fading->affectParticle(&old, 0.5f);
    EXPECT_FLOAT_EQ(old.depth, 1);

    auto* random = affectorIn<PUScaleAffector>("Scale", "xyz_scale dyn_random\n{\n min 2\n max 2\n}");
    ASSERT_NE(random, nullptr);
    EXPECT_EQ(random->getScaleXYZ()->getType(), PUDynamicAttribute::DYNAMIC_RANDOM);
}

TEST_F(Affectors, ScaleVelocityChangesSpeedAndCanStopAtAFlip)
{
    auto* braking = affectorIn<PUScaleVelocityAffector>("ScaleVelocity", "velocity_scale -100\nstop_at_flip true");
    ASSERT_NE(braking, nullptr);
    PUParticle3D particle;
    setLife(particle, 0, Vec3(50, 0, 0));
    braking->affectParticle(&particle, 0.25f);
    EXPECT_FLOAT_EQ(particle.direction.x, 25);
    braking->affectParticle(&particle, 0.3f);
    EXPECT_FLOAT_EQ(particle.direction.x, 25) << "the step would reverse the heading";
    PUParticle3D still;
    setLife(still, 0, Vec3());
    braking->affectParticle(&still, 0.25f);
    EXPECT_EQ(still.direction, Vec3());
}

TEST_F(Affectors, TechniqueRunsItsAffectorsOnItsParticles)
{
    PUParticleSystem3D* technique = startedTechnique(
        "  emitter Point\n  {\n   angle 0\n   direction 1 0 0\n   velocity 1\n   emission_rate 1\n   force_emission true\n  }\n"
        "  affector LinearForce\n  {\n   force_vector 0 10 0\n  }\n");
    ASSERT_NE(technique, nullptr);
    technique->update(0.1f);
    technique->update(0.1f);
    PUParticle3D* particle = live(technique).at(0);
    EXPECT_NEAR(particle->direction.y, 2, 1e-5f) << "pushed in the frame of its emission and the next";

    PUParticleSystem3D* copy = techniqueOf(technique->getParentParticleSystem()->clone());
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(copy->getAffectors().size(), 1u);
    EXPECT_EQ(static_cast<PULinearForceAffector*>(copy->getAffectors()[0])->getForceVector(), Vec3(0, 10, 0));
}

TEST_F(Affectors, TextureAnimatorStepsThroughItsCells)
{
    struct Case {
        const char* lines;
        std::vector<int> cells;
    };
    // A particle of 2 s life, looked at every 1/8 s (just past each change for four cells).
    const Case cases[] = {
        {"texture_coords_end 3\ntexture_start_random false", {0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3}},
        {"texture_coords_end 3\ntexture_start_random false\ntime_step 0.25", {0, 0, 1, 1, 2, 2, 3, 3, 0, 0, 1, 1, 2, 2, 3}},
        {"texture_coords_end 65537\ntexture_start_random false\ntexture_animation_type random", std::vector<int>(15, 0)},
    };
    for (const Case& c : cases) {
        auto* animator = affectorIn<PUTextureAnimator>("TextureAnimator", c.lines);
        ASSERT_NE(animator, nullptr) << c.lines;
        PUParticle3D particle;
        particle.timeToLive = particle.totalTimeToLive = 2;
        animator->initEmittedParticle(&particle);
        std::vector<int> seen;
        for (int frame = 0; frame < 15; ++frame) {
            animator->beforeParticlePass(0.125f);
            animator->affectParticle(&particle, 0.125f);
            seen.push_back(particle.textureCoord);
        }
        if (animator->getCellOrder() == PUTextureAnimator::CELLS_RANDOM) {
            EXPECT_EQ(animator->getLastCell(), 1);
        }
        EXPECT_EQ(seen, c.cells) << c.lines;
    }

    auto* upDown = affectorIn<PUTextureAnimator>("TextureAnimator", "texture_coords_end 3\ntexture_animation_type up_down");
    ASSERT_NE(upDown, nullptr);
    PUParticle3D particle;
    particle.textureCoord = 0;
    std::vector<int> seen;
    for (int step = 0; step < 8; ++step) {
        upDown->nextCell(&particle);
        seen.push_back(particle.textureCoord);
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 2, 1, 0, 1, 2}));
}

TEST_F(Affectors, RotatorsTurnTexturesAndOrientations)
{
    auto* texture = affectorIn<PUTextureRotator>("TextureRotator", "rotation_speed 1\nrotation 6");
    ASSERT_NE(texture, nullptr);
    PUParticle3D particle;
    texture->initEmittedParticle(&particle);
    EXPECT_EQ(particle.textureRotation, 6);
    EXPECT_EQ(particle.textureRotationSpeed, 1);
    texture->affectParticle(&particle, 0.5f);
    EXPECT_NEAR(particle.textureRotation, 6.5f - 6.2831855f, 1e-5f) << "one wrap at a full turn";

    auto* spin = affectorIn<PUGeometryRotator>("GeometryRotator", "rotation_axis 0 1 0\nrotation_speed 3.14159265");
    ASSERT_NE(spin, nullptr);
    PUParticle3D spun;
    spin->initEmittedParticle(&spun);
    EXPECT_EQ(spun.orientation, Quaternion::identity()) << "with an axis the orientation stays as emitted";
    spin->affectParticle(&spun, 1);
    EXPECT_NEAR(std::fabs(spun.orientation.y), 1, 1e-5f);

    auto* tumble = affectorIn<PUGeometryRotator>("GeometryRotator", "");
    ASSERT_NE(tumble, nullptr);
    for (int i = 0; i < 20; ++i) {
        tumble->initEmittedParticle(&spun);
        EXPECT_GE(spun.rotationAxis.x, 0);
        EXPECT_GE(spun.rotationAxis.y, 0);
        EXPECT_GE(spun.rotationAxis.z, 0);
        EXPECT_NEAR(spun.orientation.x * spun.orientation.x + spun.orientation.y * spun.orientation.y +
                        spun.orientation.z * spun.orientation.z + spun.orientation.w * spun.orientation.w,
                    1, 1e-4f);
    }
}

TEST_F(Affectors, RandomiserStepsAtItsTimeStep)
{
    PUParticleSystem3D* technique = startedTechnique(
        "  affector Randomiser\n  {\n   max_deviation_x 2\n   time_step 0.5\n   use_direction false\n  }\n"
        "  emitter Point\n  {\n   velocity 0\n   emission_rate 1\n   force_emission true\n  }\n");
    ASSERT_NE(technique, nullptr);
    technique->update(0.01f);
    PUParticle3D* particle = live(technique).at(0);
    float first = particle->position.x;
    EXPECT_NE(first, 0) << "the first frame with live particles steps";
    EXPECT_LE(std::fabs(first), 2);
    EXPECT_EQ(particle->position.y, 0);
    for (int frame = 0; frame < 4; ++frame) technique->update(0.1f);
    EXPECT_EQ(particle->position.x, first);
    technique->update(0.1f);
    EXPECT_NE(particle->position.x, first) << "the next step comes once half a second has gathered";
}
