#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "extensions/particle3d/VXParticle3DAffector.h"
#include "extensions/particle3d/VXParticle3DEmitter.h"
#include "extensions/particle3d/VXParticle3DRender.h"
#include "extensions/particle3d/VXParticleSystem3D.h"
#include "vexel/core/VXAutoreleasePool.h"

using namespace vexel;

namespace {

std::vector<std::string>* g_calls = nullptr;

void record(const std::string& call)
{
    if (g_calls) g_calls->push_back(call);
}

struct RecordingRender : Particle3DRender {
    void render(Renderer*, const Mat4&, ParticleSystem3D*) override { record("render"); }
    void handleSystemStart() override
    {
        Particle3DRender::handleSystemStart();
        record("render start");
    }
    void handleSystemStop() override
    {
        Particle3DRender::handleSystemStop();
        record("render stop");
    }
};

struct RecordingEmitter : Particle3DEmitter {
    void updateEmitter(Particle3D* particle, float) override { record("emitter " + std::to_string(particle->width)); }
};

struct RecordingAffector : Particle3DAffector {
    explicit RecordingAffector(std::string name) : name(std::move(name)) {}
    void updateAffector(Particle3D* particle, float) override
    {
        record(name + " " + std::to_string(particle->width));
    }
    std::string name;
};

class ParticleSystem3DTest : public ::testing::Test {
protected:
    void SetUp() override { g_calls = &calls; }
    void TearDown() override
    {
        g_calls = nullptr;
        PoolManager::getInstance()->getCurrentPool()->clear();
    }

    // A system with n particles of widths 1 .. n in its pool, all active.
    ParticleSystem3D* systemWithParticles(int n)
    {
        auto* system = new ParticleSystem3D();
        system->autorelease();
        for (int i = 1; i <= n; ++i) {
            particles.emplace_back(new Particle3D());
            particles.back()->width = static_cast<float>(i);
            system->getParticlePool().addFreeParticle(particles.back().get());
            system->getParticlePool().activateParticle();
        }
        return system;
    }

    std::vector<std::string> calls;
    std::vector<std::unique_ptr<Particle3D>> particles;
};

} // namespace

TEST_F(ParticleSystem3DTest, StartsWithItsDefaults)
{
    ParticleSystem3D system;
    EXPECT_EQ(system.getState(), ParticleSystem3D::STOPPED);
    EXPECT_EQ(system.getParticleQuota(), 0u);
    EXPECT_EQ(system.getBlendFunc(), BlendFunc(0x302, 0x303));
    EXPECT_FALSE(system.isKeepLocal());
    EXPECT_TRUE(system.isEnabled());
    EXPECT_EQ(system.getEmitter(), nullptr);
    EXPECT_EQ(system.getRender(), nullptr);
    EXPECT_TRUE(system.getAffectors().empty());
    EXPECT_EQ(system.getAliveParticleCount(), 0);
}

TEST_F(ParticleSystem3DTest, LifecycleMovesOnlyAlongItsTable)
{
    struct Step {
        const char* operation;
        int expectedState;
    };
    const Step steps[] = {
        {"pause", ParticleSystem3D::STOPPED}, {"resume", ParticleSystem3D::STOPPED},
        {"start", ParticleSystem3D::RUNNING}, {"resume", ParticleSystem3D::RUNNING},
        {"start", ParticleSystem3D::RUNNING}, {"pause", ParticleSystem3D::PAUSED},
        {"pause", ParticleSystem3D::PAUSED},  {"resume", ParticleSystem3D::RUNNING},
        {"pause", ParticleSystem3D::PAUSED},  {"stop", ParticleSystem3D::STOPPED},
        {"stop", ParticleSystem3D::STOPPED},
    };
    ParticleSystem3D system;
    auto* render = new RecordingRender();
    system.setRender(render);
    render->release();
    for (const Step& step : steps) {
        std::string op = step.operation;
        if (op == "start") system.startParticleSystem();
        if (op == "stop") system.stopParticleSystem();
        if (op == "pause") system.pauseParticleSystem();
        if (op == "resume") system.resumeParticleSystem();
        EXPECT_EQ(system.getState(), step.expectedState) << op;
    }
    // The second start and the second stop reached no hook.
    EXPECT_EQ(calls, (std::vector<std::string>{"render start", "render stop"}));
    EXPECT_FALSE(render->isVisible());
}

TEST_F(ParticleSystem3DTest, UpdateRunsTheEmitterBeforeTheAffectorsForEveryParticle)
{
    ParticleSystem3D* system = systemWithParticles(2);
    auto* emitter = new RecordingEmitter();
    auto* first = new RecordingAffector("a");
    auto* second = new RecordingAffector("b");
    system->setEmitter(emitter);
    system->addAffector(first);
    system->addAffector(second);
    system->addAffector(first);
    system->addAffector(nullptr);
    for (Ref* ref : std::initializer_list<Ref*>{emitter, first, second}) ref->release();
    EXPECT_EQ(system->getAffectors().size(), 2u);
    EXPECT_EQ(first->getParticleSystem(), system);

    system->update(0.1f);
    EXPECT_TRUE(calls.empty()) << "a stopped system touches no particle";
    system->startParticleSystem();
    system->pauseParticleSystem();
    system->update(0.1f);
    EXPECT_TRUE(calls.empty()) << "a paused system touches no particle";
    system->resumeParticleSystem();
    system->update(0.1f);
    EXPECT_EQ(calls, (std::vector<std::string>{"emitter 1.000000", "a 1.000000", "b 1.000000", "emitter 2.000000",
                                               "a 2.000000", "b 2.000000"}));
    system->stopParticleSystem();
    system->getParticlePool().forgetAllParticles();
}

TEST_F(ParticleSystem3DTest, DrawsNothingWithTheBaseAliveCount)
{
    ParticleSystem3D* system = systemWithParticles(3);
    auto* render = new RecordingRender();
    system->setRender(render);
    render->release();
    system->draw(nullptr, Mat4(), 0);
    EXPECT_TRUE(calls.empty());
    system->getParticlePool().forgetAllParticles();
}

TEST_F(ParticleSystem3DTest, SettingTheRenderRetainsTheNewAndReleasesTheOld)
{
    ParticleSystem3D system;
    auto* render = new RecordingRender();
    system.setRender(render);
    system.setRender(render);
    EXPECT_EQ(render->getReferenceCount(), 2u);
    EXPECT_EQ(render->getParticleSystem(), &system);
    system.setRender(nullptr);
    EXPECT_EQ(render->getReferenceCount(), 1u);
    EXPECT_EQ(system.getRender(), nullptr);
    render->release();
}

TEST_F(ParticleSystem3DTest, CopiedRendersShareOneStateBlock)
{
    RecordingRender source;
    RecordingRender target;
    EXPECT_TRUE(source.isDepthTest());
    EXPECT_FALSE(source.getStateBlock()->isDepthTest());
    EXPECT_TRUE(source.getStateBlock()->isBlend());
    EXPECT_FALSE(source.getStateBlock()->isCullFace());
    source.setRendererScale(Vec3(2, 3, 4));
    source.handleSystemStop();
    source.copyAttributesTo(&target);
    EXPECT_EQ(target.getStateBlock(), source.getStateBlock());
    EXPECT_EQ(target.getRendererScale(), Vec3(2, 3, 4));
    EXPECT_FALSE(target.isVisible());
    EXPECT_EQ(target.getParticleSystem(), nullptr);
    target.setDepthWrite(true);
    EXPECT_TRUE(source.getStateBlock()->isDepthWrite());
    source.setDepthTest(true);
    EXPECT_TRUE(target.getStateBlock()->isDepthTest());
    source.setBlendFunc(BlendFunc::ADDITIVE);
    EXPECT_EQ(target.getStateBlock()->getBlendDst(), 1u);
}

TEST(Particle3DPool, ActivatesAndReleasesWhileWalking)
{
    Particle3DPool<Particle3D*> pool;
    EXPECT_EQ(pool.activateParticle(), nullptr);
    EXPECT_EQ(pool.activeCount(), 0u);
    Particle3D particles[4];
    for (Particle3D& particle : particles) pool.addFreeParticle(&particle);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(pool.activateParticle(), &particles[i]);
    EXPECT_EQ(pool.activateParticle(), nullptr);

    // Releasing the first and the third during the walk still visits every particle once.
    std::vector<Particle3D*> visited;
    for (Particle3D* particle = pool.first(); particle; particle = pool.next()) {
        visited.push_back(particle);
        if (particle == &particles[0] || particle == &particles[2] || particle == &particles[3])
            pool.releaseCurrentParticle();
    }
    EXPECT_EQ(visited, (std::vector<Particle3D*>{&particles[0], &particles[1], &particles[2], &particles[3]}));
    EXPECT_EQ(pool.activeCount(), 1u);
    EXPECT_EQ(pool.getActiveParticles().front(), &particles[1]);
    // Released particles come back in the order they were released.
    EXPECT_EQ(pool.activateParticle(), &particles[0]);
    pool.releaseAllParticles();
    EXPECT_EQ(pool.activeCount(), 0u);
    EXPECT_EQ(pool.freeCount(), 4u);
    EXPECT_EQ(pool.first(), nullptr);
    pool.forgetAllParticles();
}
