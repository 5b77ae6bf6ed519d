#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/renderer/LogCapture.h"
#include "vexel/core/VXAutoreleasePool.h"
#include "vexel/core/VXLimits.h"
#include "vexel/particles/VXParticleSystem.h"

using vexel::Color4F;
using vexel::Node;
using vexel::Particle;
using vexel::ParticleSystem;
using vexel::Vec2;

namespace {

// Records the draw position of every particle handed to it during an update.
class RecordingSystem : public ParticleSystem {
public:
    static RecordingSystem* create(int capacity)
    {
        auto* system = new RecordingSystem();
        system->initWithTotalParticles(capacity);
        system->autorelease();
        return system;
    }
    void updateQuadWithParticle(Particle* particle, const Vec2& position) override
    {
        (void)particle;
        drawn.push_back(position);
    }
    void update(float dt) override
    {
        drawn.clear();
        ParticleSystem::update(dt);
    }
    std::vector<Vec2> drawn;
};

// Emits `rate` particles a second that live `life` seconds, every spread zero, straight along
// `angle` degrees at `speed`.
template <typename System = RecordingSystem>
System* steadyEmitter(int capacity, float rate, float life, float speed = 0.0f, float angle = 0.0f)
{
    System* system = System::create(capacity);
    system->setDuration(ParticleSystem::DURATION_INFINITY);
    system->setEmissionRate(rate);
    system->setLife(life);
    system->setSpeed(speed);
    system->setAngle(angle);
    system->setStartColor(Color4F(1, 1, 1, 1));
    system->setEndColor(Color4F(1, 1, 1, 1));
    system->setStartSize(4);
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
    RecordingSystem* system = steadyEmitter(5, 10, 100);
    system->update(0.25f); // 2.5 particles' worth: the accumulator must exceed the interval strictly
    EXPECT_EQ(system->getParticleCount(), 2);
    EXPECT_EQ(system->drawn.size(), 2u);
    system->update(0.25f);
    EXPECT_EQ(system->getParticleCount(), 5);
    EXPECT_TRUE(system->isFull());
    system->update(10.0f);
    EXPECT_EQ(system->getParticleCount(), 5);
}

TEST_F(ParticleSystemTest, AFullSystemSavesNoEmissionTimeForLater)
{
    RecordingSystem* system = steadyEmitter(2, 10, 2);
    system->update(0.25f); // full at 2, 0.05 s left over
    for (int i = 0; i < 9; ++i) system->update(0.1f);
    ASSERT_EQ(system->getParticleCount(), 2);
    system->update(1.0f); // both die; the full frames added nothing to the accumulator
    EXPECT_EQ(system->getParticleCount(), 0);
    system->update(0.12f);
    EXPECT_EQ(system->getParticleCount(), 1);
}

TEST_F(ParticleSystemTest, AFiniteDurationStopsEmissionAndLiveParticlesFinish)
{
    RecordingSystem* system = steadyEmitter(100, 1000, 0.5f);
    system->setDuration(0.1f);
    for (int i = 0; i < 3; ++i) system->update(0.03f);
    EXPECT_TRUE(system->isActive());
    system->update(0.03f); // elapsed passes 0.1
    EXPECT_FALSE(system->isActive());
    const int emitted = system->getParticleCount();
    EXPECT_EQ(emitted, 100);
    system->update(0.3f);
    EXPECT_EQ(system->getParticleCount(), emitted);
    system->update(0.3f);
    EXPECT_EQ(system->getParticleCount(), 0);

    RecordingSystem* endless = steadyEmitter(3, 10, 0.05f);
    for (int i = 0; i < 600; ++i) endless->update(0.5f);
    EXPECT_TRUE(endless->isActive());
}

TEST_F(ParticleSystemTest, GravityModeIntegratesVelocityAndFlipsBothAxes)
{
    for (int flipped : {1, -1}) {
        RecordingSystem* system = steadyEmitter(1, 1000, 100, 10, 0);
        system->setGravity(Vec2(0, -20));
        system->setYCoordFlipped(flipped);
        system->setPositionType(ParticleSystem::PositionType::GROUPED);
        system->update(0.01f); // born at the origin, then one step of 0.01
        system->setEmissionRate(0);
        system->update(0.5f);
        // Explicit Euler: v += a·dt, then p += v·dt·flipped, once for each update.
        const float vx = 10, vy1 = -20 * 0.01f, vy2 = vy1 - 20 * 0.5f;
        const Vec2 expected((vx * 0.01f + vx * 0.5f) * flipped, (vy1 * 0.01f + vy2 * 0.5f) * flipped);
        ASSERT_EQ(system->drawn.size(), 1u);
        EXPECT_NEAR(system->drawn[0].x, expected.x, 1e-4) << flipped;
        EXPECT_NEAR(system->drawn[0].y, expected.y, 1e-4) << flipped;
    }
}

TEST_F(ParticleSystemTest, ParticleAtTheOriginFeelsNoRadialOrTangentialAcceleration)
{
    RecordingSystem* system = steadyEmitter(1, 1000, 100, 0, 0);
    system->setRadialAccel(50);
    system->setTangentialAccel(50);
    system->setPositionType(ParticleSystem::PositionType::GROUPED);
    system->update(0.01f);
    system->update(0.5f);
    ASSERT_EQ(system->drawn.size(), 1u);
    EXPECT_EQ(system->drawn[0], Vec2(0, 0));

    // Off the origin, the radial acceleration pushes outwards along the position.
    system->resetSystem();
    system->setSourcePosition(Vec2(10, 0));
    system->update(0.0f);
    system->update(0.01f);
    system->update(0.1f);
    ASSERT_EQ(system->drawn.size(), 1u);
    EXPECT_GT(system->drawn[0].x, 10.0f);
}

TEST_F(ParticleSystemTest, RadiusModeCirclesTheCentreAndMirrorsOnlyY)
{
    for (int flipped : {1, -1}) {
        RecordingSystem* system = steadyEmitter(1, 1000, 100, 0, 0);
        system->setEmitterMode(ParticleSystem::Mode::RADIUS);
        system->setStartRadius(20);
        system->setEndRadius(ParticleSystem::START_RADIUS_EQUAL_TO_END_RADIUS);
        system->setRotatePerSecond(90);
        system->setSourcePosition(Vec2(500, 500)); // ignored in this mode
        system->setYCoordFlipped(flipped);
        system->setPositionType(ParticleSystem::PositionType::GROUPED);
        system->update(0.01f);
        system->setEmissionRate(0);
        system->update(0.99f);
        const float angle = 3.14159265f / 2 * 1.0f; // 90 degrees a second for one second
        ASSERT_EQ(system->drawn.size(), 1u);
        EXPECT_NEAR(system->drawn[0].x, -std::cos(angle) * 20, 1e-3);
        EXPECT_NEAR(system->drawn[0].y, -std::sin(angle) * 20 * flipped, 1e-3);
    }
}

TEST_F(ParticleSystemTest, EachParticleDrawsTheSameRandomNumbersInTheSameOrder)
{
    // Gravity mode makes 18 draws with a fixed end size and 19 with a random one; radius mode
    // always makes 18, the end-radius draw included.
    struct Case {
        ParticleSystem::Mode mode;
        float endSize;
        int draws;
    };
    for (const Case& c : {Case{ParticleSystem::Mode::GRAVITY, -1, 18}, Case{ParticleSystem::Mode::GRAVITY, 5, 19},
                          Case{ParticleSystem::Mode::RADIUS, -1, 18}}) {
        for (float endRadius : {-1.0f, 3.0f}) {
            RecordingSystem* system = steadyEmitter(1, 1, 1);
            system->setEmitterMode(c.mode);
            system->setEndSize(c.endSize);
            system->setEndRadius(endRadius);
            std::srand(11);
            system->addParticle();
            const int next = std::rand();
            std::srand(11);
            for (int i = 0; i < c.draws; ++i) std::rand();
            EXPECT_EQ(next, std::rand()) << static_cast<int>(c.mode) << " " << c.endSize << " " << endRadius;
        }
    }
}

TEST_F(ParticleSystemTest, SpreadsStayWithinTheirVariancesAndColoursAreClamped)
{
    RecordingSystem* system = steadyEmitter(200, 1, 2);
    system->setLifeVar(1);
    system->setSourcePosition(Vec2(10, 20));
    system->setPosVar(Vec2(5, 0));
    system->setStartColor(Color4F(0.9f, 0.1f, 0.5f, 1));
    system->setStartColorVar(Color4F(0.5f, 0.5f, 0, 0));
    system->setEndSize(8);
    system->setEndSizeVar(2);
    for (int i = 0; i < 200; ++i) ASSERT_TRUE(system->addParticle());
    EXPECT_FALSE(system->addParticle());
    for (int i = 0; i < 200; ++i) {
        const Particle& p = system->getParticles()[i];
        EXPECT_GE(p.remainingLife, 1.0f);
        EXPECT_LT(p.remainingLife, 3.0f);
        EXPECT_GE(p.position.x, 5.0f);
        EXPECT_LT(p.position.x, 15.0f);
        EXPECT_EQ(p.position.y, 20.0f);
        EXPECT_LE(p.color.r, 1.0f);
        EXPECT_GE(p.color.g, 0.0f);
        EXPECT_EQ(p.color.b, 0.5f);
        const float endSize = p.size + p.sizeDelta * p.remainingLife;
        EXPECT_NEAR(endSize, 8.0f, 2.001f);
    }
}

TEST_F(ParticleSystemTest, DeadParticlesAreReplacedByTheLastLiveOne)
{
    RecordingSystem* system = steadyEmitter(3, 1, 1);
    for (float life : {0.5f, 5.0f, 9.0f}) {
        system->setLife(life);
        system->addParticle();
    }
    system->update(1.0f); // the first dies; the last takes its slot and is updated in the same pass
    ASSERT_EQ(system->getParticleCount(), 2);
    EXPECT_FLOAT_EQ(system->getParticles()[0].remainingLife, 8.0f);
    EXPECT_FLOAT_EQ(system->getParticles()[1].remainingLife, 4.0f);
    EXPECT_EQ(system->drawn.size(), 2u);

    system->resetSystem();
    system->setEmissionRate(0);
    system->updateWithNoTime();
    EXPECT_EQ(system->getParticleCount(), 0);
}

TEST_F(ParticleSystemTest, FreeParticlesStayBehindInTheWorldWhileGroupedOnesFollow)
{
    struct Case {
        ParticleSystem::PositionType type;
        Vec2 expected; // draw position after the emitter moved by (30, 0)
    };
    for (const Case& c : {Case{ParticleSystem::PositionType::FREE, Vec2(-30, 0)},
                          Case{ParticleSystem::PositionType::RELATIVE, Vec2(-30, 0)},
                          Case{ParticleSystem::PositionType::GROUPED, Vec2(0, 0)}}) {
        Node* parent = Node::create();
        parent->setPosition(100, 100);
        RecordingSystem* system = steadyEmitter(1, 1000, 100);
        system->setPositionType(c.type);
        parent->addChild(system);
        system->update(0.01f);
        system->setPosition(30, 0);
        system->update(0.01f);
        ASSERT_EQ(system->drawn.size(), 1u);
        EXPECT_NEAR(system->drawn[0].x, c.expected.x, 1e-3) << static_cast<int>(c.type);
        EXPECT_NEAR(system->drawn[0].y, c.expected.y, 1e-3) << static_cast<int>(c.type);

        // Moving the parent: only free particles stay behind.
        parent->setPosition(110, 100);
        system->update(0.01f);
        const float expectedX = c.type == ParticleSystem::PositionType::FREE ? -40.0f : c.expected.x;
        EXPECT_NEAR(system->drawn[0].x, expectedX, 1e-3) << static_cast<int>(c.type);
    }
}

TEST_F(ParticleSystemTest, AutoRemovingSystemLeavesItsParentWhenTheLastParticleDies)
{
    Node* parent = Node::create();
    RecordingSystem* system = steadyEmitter(1, 1000, 0.1f);
    system->setAutoRemoveOnFinish(true);
    parent->addChild(system);
    system->update(0.01f);
    system->setEmissionRate(0);
    system->update(0.2f);
    EXPECT_EQ(parent->getChildrenCount(), 0);
    EXPECT_EQ(system->getParent(), nullptr);

    // Without a parent it only stops updating.
    RecordingSystem* orphan = steadyEmitter(1, 1000, 0.1f);
    orphan->setAutoRemoveOnFinish(true);
    orphan->update(0.01f);
    orphan->setEmissionRate(0);
    orphan->update(0.2f);
    EXPECT_EQ(orphan->getParticleCount(), 0);
}

TEST_F(ParticleSystemTest, CountsAboveTheAllocationAreClampedAndNegativeOnesRefused)
{
    RecordingSystem* system = steadyEmitter(4, 1000, 10);
    system->setTotalParticles(1000);
    EXPECT_EQ(system->getTotalParticles(), 4);
    system->update(1.0f);
    EXPECT_EQ(system->getParticleCount(), 4);
    system->setTotalParticles(2);
    EXPECT_EQ(system->getTotalParticles(), 2);

    EXPECT_EQ(ParticleSystem::createWithTotalParticles(-1), nullptr);
    // Every particle is a record made with the system: the count a script asks for is limited.
    ParticleSystem* largest = ParticleSystem::createWithTotalParticles(vexel::limits::kMaxParticles);
    ASSERT_NE(largest, nullptr);
    EXPECT_EQ(largest->getTotalParticles(), vexel::limits::kMaxParticles);
    for (int count : {vexel::limits::kMaxParticles + 1, 2000000000}) {
        LogCapture log;
        EXPECT_EQ(ParticleSystem::createWithTotalParticles(count), nullptr) << count;
        EXPECT_EQ(LogCapture::lines(), std::vector<std::string>{"ParticleSystem: particle count " + std::to_string(count) +
                                                                " is over the limit of 65536\n"});
    }
    ParticleSystem* empty = ParticleSystem::createWithTotalParticles(0);
    ASSERT_NE(empty, nullptr);
    empty->setEmissionRate(100);
    empty->update(1.0f);
    EXPECT_EQ(empty->getParticleCount(), 0);
}

TEST_F(ParticleSystemTest, BlendFunctionDefaultsAndAdditiveSwitch)
{
    ParticleSystem* system = ParticleSystem::createWithTotalParticles(1);
    EXPECT_EQ(system->getBlendFunc(), vexel::BlendFunc::PREMULTIPLIED_ALPHA);
    system->setBlendAdditive(true);
    EXPECT_TRUE(system->isBlendAdditive());
    EXPECT_EQ(system->getBlendFunc(), vexel::BlendFunc::ADDITIVE);
    system->setBlendAdditive(false);
    EXPECT_EQ(system->getBlendFunc(), vexel::BlendFunc::PREMULTIPLIED_ALPHA);
}
