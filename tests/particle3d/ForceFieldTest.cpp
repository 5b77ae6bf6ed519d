#include <gtest/gtest.h>

#include <algorithm>

#include "extensions/particle3d/VXPUForceFieldAffector.h"
#include "tests/particle3d/ParticleTechniqueTestSupport.h"

using namespace vexel;

namespace {

class ForceField : public vexel_test::ParticleTechniqueTest {
protected:
    PUForceFieldAffector* fieldIn(const std::string& lines)
    {
        PUParticleSystem3D* technique = startedTechnique("  affector ForceField\n  {\n" + lines + "\n  }\n");
        if (!technique || technique->getAffectors().empty()) return nullptr;
        auto* field = dynamic_cast<PUForceFieldAffector*>(technique->getAffectors().front());
        if (field) field->prepareResources();
        return field;
    }
};

} // namespace

TEST(Noise3D, IsPerlinsImprovedNoise)
{
    PUNoise3D noise;
    noise.initialise(3, 1, 1, 0.5);
    std::vector<int> table(noise.getPermutation(), noise.getPermutation() + 256);
    EXPECT_EQ((std::vector<int>(table.begin(), table.begin() + 6)), (std::vector<int>{151, 160, 137, 91, 90, 15}));
    EXPECT_EQ((std::vector<int>(table.end() - 3, table.end())), (std::vector<int>{61, 156, 180}));
    std::sort(table.begin(), table.end());
    for (int i = 0; i < 256; ++i) ASSERT_EQ(table[i], i) << "a permutation of 0..255";
    EXPECT_EQ(noise.getPermutation()[300], noise.getPermutation()[44]);
    for (double x : {0.0, 1.0, 2.0, 17.0}) EXPECT_EQ(noise.noise(x, 3, 5), 0) << "zero at lattice points";
    EXPECT_NE(noise.noise(0.3, 0.6, 0.2), 0);
    EXPECT_EQ(noise.noise(0.3, 0.6, 0.2), noise.noise(0.3, 0.6, 0.2));
    PUNoise3D silent;
    silent.initialise(0, 1, 1, 1);
    EXPECT_EQ(silent.noise(0.3, 0.6, 0.2), 0);
}

TEST_F(ForceField, PushesParticlesInsideItsBoxOnly)
{
    PUForceFieldAffector* field = fieldIn("force 10\nfrequency 3\ndelta 0.05");
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->getForceField().getForceFieldPositionBase(), Vec3(-250, -250, -250));
    PUParticle3D inside;
    inside.position = Vec3(30, -20, 10);
    field->affectParticle(&inside, 0.5f);
    EXPECT_NE(inside.direction, Vec3());
    EXPECT_EQ(inside.direction, field->getForce() * 5);

    PUParticle3D outside;
    outside.position = Vec3(300, 0, 0);
    field->affectParticle(&outside, 0.5f);
    EXPECT_EQ(outside.direction, Vec3());

    PUForceFieldAffector* ignoring = fieldIn("frequency 3\nignore_negative_x true");
    ASSERT_NE(ignoring, nullptr);
    PUParticle3D particle;
    particle.position = Vec3(30, -20, 10);
    ignoring->affectParticle(&particle, 0.5f);
    EXPECT_EQ(ignoring->getForce().x, 0) << "positive x components are dropped too";

    PUForceFieldAffector* silent = fieldIn("octaves 0");
    ASSERT_NE(silent, nullptr);
    PUParticle3D still;
    still.position = Vec3(30, -20, 10);
    silent->affectParticle(&still, 0.5f);
    EXPECT_EQ(still.direction, Vec3());

    PUForceFieldAffector* cut = fieldIn("octaves 65538");
    ASSERT_NE(cut, nullptr);
    EXPECT_EQ(cut->getOctaves(), 2);

    PUForceFieldAffector* matrix = PUForceFieldAffector::create();
    matrix->setForceFieldType(PUForceField::FORCEFIELD_MATRIX);
    matrix->prepareResources();
    EXPECT_FALSE(matrix->getForceField().hasCalculation()) << "there is no matrix calculation";
}

TEST_F(ForceField, BoxSwaysAlongItsMovement)
{
    PUForceFieldAffector* field = fieldIn("movement_frequency 5");
    ASSERT_NE(field, nullptr);
    EXPECT_TRUE(field->isMovementSet());
    field->beforeParticlePass(6);
    EXPECT_EQ(field->getMovementFrequencyCount(), 0) << "a frame longer than the period does not sway";
    std::vector<float> counts;
    for (int frame = 0; frame < 6; ++frame) {
        field->beforeParticlePass(1);
        counts.push_back(field->getMovementFrequencyCount());
    }
    EXPECT_EQ(counts, (std::vector<float>{1, 2, 3, 4, 5, 1}));
    EXPECT_NEAR(field->getForceField().getForceFieldPositionBase().x, -250 + 500 * std::sin(6.283185307179586 / 5), 1e-2);

    field->setMovement(Vec3());
    EXPECT_FALSE(field->isMovementSet());
    field->setMovementFrequency(5);
    EXPECT_TRUE(field->isMovementSet());
}
