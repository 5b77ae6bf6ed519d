#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "vexel/core/VXAutoreleasePool.h"
#include "vexel/particles/VXParticleSystem.h"

using vexel::Color4F;
using vexel::ParticleSystem;
using vexel::Vec2;

namespace {

// A system that emits `rate` particles a second of a fixed life, straight to the right at `speed`.
ParticleSystem* steadyEmitter(int capacity, float rate, float life, float speed = 0.0f)
{
    ParticleSystem* system = ParticleSystem::createWithTotalParticles(capacity);
    system->setDuration(ParticleSystem::DURATION_INFINITY);
    system->setEmissionRate(rate);
    system->setLife(life);
    system->setSpeed(speed);
    system->setAngle(0);
    system->setStartColor(Color4F(1, 1, 1, 1));
    system->setEndColor(Color4F(1, 1, 1, 1));
    system->setEndSize(ParticleSystem::START_SIZE_EQUAL_TO_END_SIZE);
    return system;
}

class ParticleSystemTest : public ::testing::Test {
protected:
    void SetUp() override { std::srand(7); }
    void TearDown() override { vexel::PoolManager::getInstance()->getCurrentPool()->clear(); }
};

} // namespace

TEST_F(ParticleSystemTest, EmitsAtItsRateAndNeverPastItsCapacity)
{
    ParticleSystem* system = steadyEmitter(5, 10, 100);
    system->update(0.25f); // 2.5 particles' worth: the accumulator must exceed the interval strictly
    EXPECT_EQ(system->getParticleCount(), 2);
    system->update(0.25f);
    EXPECT_EQ(system->getParticleCount(), 5);
    EXPECT_TRUE(system->isFull());
    system->update(10.0f);
    EXPECT_EQ(system->getParticleCount(), 5);
}
