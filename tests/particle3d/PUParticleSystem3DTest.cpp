#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "extensions/particle3d/VXPUAffector.h"
#include "extensions/particle3d/VXPUBehaviour.h"
#include "extensions/particle3d/VXPUEmitter.h"
#include "extensions/particle3d/VXPUListener.h"
#include "extensions/particle3d/VXPUObserver.h"
#include "extensions/particle3d/VXPUParticleSystem3D.h"
#include "extensions/particle3d/VXPURender.h"
#include "tests/renderer/LogCapture.h"
#include "tests/support/FileContents.h"
#include "tests/support/ScratchFolder.h"
#include "vexel/core/VXAutoreleasePool.h"
#include "vexel/core/VXDirector.h"
#include "vexel/core/VXScheduler.h"

using namespace vexel;

namespace {

std::vector<std::string>* g_hooks = nullptr;

void hook(const std::string& name)
{
    if (g_hooks) g_hooks->push_back(name);
}

struct HookRender : PURender {
    void render(Renderer*, const Mat4&, ParticleSystem3D*) override { hook("draw"); }
    void handleSystemStart() override { hook("render start"); }
    void handleSystemStop() override { hook("render stop"); }
    PURender* clone() override
    {
        auto* copy = new HookRender();
        copy->autorelease();
        copyAttributesTo(copy);
        return copy;
    }
};

struct HookEmitter : PUEmitter {
    void handleSystemStart() override { hook("emitter start"); }
    void handleSystemStop() override { hook("emitter stop"); }
    void handleSystemPause() override { hook("emitter pause"); }
    void handleSystemResume() override { hook("emitter resume"); }
    PUEmitter* clone() override { return nullptr; }
};

struct HookAffector : PUAffector {
    void handleSystemStart() override { hook("affector start"); }
    void handleSystemStop() override { hook("affector stop"); }
    void handleSystemPause() override { hook("affector pause"); }
    void handleSystemResume() override { hook("affector resume"); }
};

struct HookObserver : PUObserver {
    void handleSystemStart() override { hook("observer start"); }
    void handleSystemStop() override { hook("observer stop"); }
    bool detectEvent(PUParticle3D*, float) override { return false; }
};

template <typename T>
T* made(const std::string& name = std::string())
{
    auto* object = new T();
    object->autorelease();
    if constexpr (!std::is_same<T, HookRender>::value && !std::is_same<T, PUBehaviour>::value) object->setName(name);
    return object;
}

class PUParticleSystem3DTest : public ::testing::Test {
protected:
    void SetUp() override { g_hooks = &hooks; }
    void TearDown() override
    {
        g_hooks = nullptr;
        PoolManager::getInstance()->getCurrentPool()->clear();
    }

    // A technique whose own pool holds `live` active particles.
    PUParticleSystem3D* techniqueWithLive(int live)
    {
        PUParticleSystem3D* technique = PUParticleSystem3D::create();
        for (int i = 0; i < live; ++i) {
            technique->getPUParticlePool().addFreeParticle(new PUParticle3D());
            technique->getPUParticlePool().activateParticle();
        }
        return technique;
    }

    std::vector<std::string> hooks;
};

} // namespace

TEST_F(PUParticleSystem3DTest, StartsWithItsDefaults)
{
    PUParticleSystem3D* system = PUParticleSystem3D::create();
    EXPECT_EQ(system->getParticleQuota(), 500u);
    EXPECT_EQ(system->getEmittedEmitterQuota(), 50u);
    EXPECT_EQ(system->getEmittedSystemQuota(), 10u);
    EXPECT_EQ(system->getDefaultWidth(), 50);
    EXPECT_EQ(system->getDefaultHeight(), 50);
    EXPECT_EQ(system->getDefaultDepth(), 50);
    EXPECT_EQ(system->getMaxVelocity(), 9999);
    EXPECT_FALSE(system->isMaxVelocitySet());
    EXPECT_EQ(system->getParticleSystemScaleVelocity(), 1);
    EXPECT_FALSE(system->isMarkedForEmission());
    EXPECT_EQ(system->getParentParticleSystem(), nullptr);
    system->setMaxVelocity(3);
    EXPECT_TRUE(system->isMaxVelocitySet());
}

TEST_F(PUParticleSystem3DTest, LifecycleReachesComponentsAndChildTechniques)
{
    PUParticleSystem3D* system = PUParticleSystem3D::create();
    PUParticleSystem3D* technique = PUParticleSystem3D::create();
    system->addChild(technique);
    technique->setRender(made<HookRender>());
    technique->addEmitter(made<HookEmitter>("e"));
    technique->addAffector(made<HookAffector>("a"));
    technique->addObserver(made<HookObserver>("o"));

    system->startParticleSystem();
    EXPECT_EQ(system->getState(), ParticleSystem3D::RUNNING);
    EXPECT_EQ(technique->getState(), ParticleSystem3D::RUNNING);
    EXPECT_EQ(technique->getParentParticleSystem(), system);
    // Every start completes the previous stop first.
    EXPECT_EQ(hooks, (std::vector<std::string>{"render stop", "observer stop", "emitter stop", "affector stop",
                                               "render start", "observer start", "emitter start", "affector start"}));

    hooks.clear();
    system->pauseParticleSystem();
    EXPECT_EQ(technique->getState(), ParticleSystem3D::PAUSED);
    system->pauseParticleSystem();
    system->resumeParticleSystem();
    EXPECT_EQ(technique->getState(), ParticleSystem3D::RUNNING);
    EXPECT_EQ(hooks, (std::vector<std::string>{"emitter pause", "affector pause", "emitter resume", "affector resume"}));

    hooks.clear();
    system->stopParticleSystem();
    EXPECT_EQ(technique->getState(), ParticleSystem3D::STOPPED);
    EXPECT_TRUE(hooks.empty()) << "a stop only ends emission";
    system->pauseParticleSystem();
    EXPECT_EQ(technique->getState(), ParticleSystem3D::STOPPED);
    EXPECT_TRUE(hooks.empty());
}

TEST_F(PUParticleSystem3DTest, StoppedTechniqueDrawsItsLiveParticlesUntilTheyDie)
{
    PUParticleSystem3D* technique = techniqueWithLive(2);
    technique->setRender(made<HookRender>());
    technique->startParticleSystem();
    technique->stopParticleSystem();
    hooks.clear();
    technique->draw(nullptr, Mat4(), 0);
    EXPECT_EQ(hooks, (std::vector<std::string>{"draw"}));

    // The update goes on while particles live; with none left the stop completes by itself.
    technique->update(0.1f);
    EXPECT_EQ(technique->getAliveParticleCount(), 2);
    technique->clearAllParticles();
    hooks.clear();
    technique->update(0.1f);
    EXPECT_EQ(hooks, (std::vector<std::string>{"render stop"}));
    technique->draw(nullptr, Mat4(), 0);
    EXPECT_EQ(hooks.size(), 1u);
}

TEST_F(PUParticleSystem3DTest, AliveCountIncludesCarriedTechniques)
{
    PUParticleSystem3D* carrier = techniqueWithLive(5);
    PUParticle3DPool& pool = carrier->getEmittedSystemPools()["carried"];
    for (int i = 0; i < 2; ++i) {
        auto* particle = new PUParticle3D();
        particle->kind = TECHNIQUE_PARTICLE;
        PUParticleSystem3D* carried = techniqueWithLive(3);
        carried->retain();
        particle->entity = carried;
        pool.addFreeParticle(particle);
        pool.activateParticle();
    }
    EXPECT_EQ(carrier->getAliveParticleCount(), 13);
    carrier->clearAllParticles();
    EXPECT_EQ(carrier->getAliveParticleCount(), 0);
}

TEST_F(PUParticleSystem3DTest, ComponentsAreAddedOnceAndFoundByName)
{
    PUParticleSystem3D* technique = PUParticleSystem3D::create();
    auto* emitter = made<HookEmitter>("e1");
    technique->addEmitter(emitter);
    technique->addEmitter(emitter);
    technique->addEmitter(nullptr);
    technique->addEmitter(made<HookEmitter>("e2"));
    technique->addAffector(made<HookAffector>("a1"));
    technique->addObserver(made<HookObserver>("o1"));
    auto* behaviour = made<PUBehaviour>();
    technique->addBehaviourPrototype(behaviour);
    technique->addBehaviourPrototype(behaviour);
    EXPECT_EQ(technique->getEmitters().size(), 2u);
    EXPECT_EQ(technique->getBehaviourPrototypes().size(), 1u);
    EXPECT_EQ(emitter->getTechnique(), technique);
    EXPECT_EQ(behaviour->getParentTechnique(), technique);
    EXPECT_EQ(technique->getEmitter("e2"), technique->getEmitters()[1]);
    EXPECT_EQ(technique->getEmitter("E2"), nullptr);
    EXPECT_NE(technique->getAffector("a1"), nullptr);
    EXPECT_EQ(technique->getAffector("a2"), nullptr);
    EXPECT_NE(technique->getObserver("o1"), nullptr);
    technique->removeAllEmitter();
    EXPECT_TRUE(technique->getEmitters().empty());

    struct Quiet : PUListener {
        void onParticleEmitted(PUParticleSystem3D*, PUParticle3D*) override {}
        void onParticleExpired(PUParticleSystem3D*, PUParticle3D*) override {}
    } listener;
    technique->addListener(&listener);
    technique->addListener(&listener);
    EXPECT_EQ(technique->getListeners().size(), 1u);
    technique->removeListener(&listener);
    EXPECT_TRUE(technique->getListeners().empty());
}

TEST_F(PUParticleSystem3DTest, CloneCopiesTechniquesInOrder)
{
    PUParticleSystem3D* system = PUParticleSystem3D::create();
    system->setName("sys");
    for (const char* name : {"first", "second"}) {
        PUParticleSystem3D* technique = techniqueWithLive(2);
        technique->setName(name);
        technique->setRender(made<HookRender>());
        technique->setParticleQuota(7);
        technique->setEmittedSystemQuota(3);
        technique->setMaterialName(std::string("mat-") + name);
        technique->setKeepLocal(true);
        technique->setMaxVelocity(4);
        technique->addBehaviourPrototype(made<PUBehaviour>());
        system->addChild(technique);
    }
    Node* notATechnique = Node::create();
    system->addChild(notATechnique);

    PUParticleSystem3D* copy = system->clone();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getName(), "sys");
    ASSERT_EQ(copy->getChildren().size(), 2);
    const char* names[] = {"first", "second"};
    for (int i = 0; i < 2; ++i) {
        auto* technique = dynamic_cast<PUParticleSystem3D*>(copy->getChildren().at(i));
        ASSERT_NE(technique, nullptr);
        EXPECT_EQ(technique->getName(), names[i]);
        EXPECT_EQ(technique->getParticleQuota(), 7u);
        EXPECT_EQ(technique->getEmittedSystemQuota(), 3u);
        EXPECT_EQ(technique->getMaterialName(), std::string("mat-") + names[i]);
        EXPECT_TRUE(technique->isKeepLocal());
        EXPECT_TRUE(technique->isMaxVelocitySet());
        EXPECT_EQ(technique->getBehaviourPrototypes().size(), 1u);
        ASSERT_NE(technique->getRender(), nullptr);
        EXPECT_NE(technique->getRender(), static_cast<PUParticleSystem3D*>(system->getChildren().at(i))->getRender());
        EXPECT_EQ(technique->getAliveParticleCount(), 0);
    }
}

TEST_F(PUParticleSystem3DTest, CopyOntoATechniqueThatRanLeavesItsPoolsEmpty)
{
    PUParticleSystem3D* source = PUParticleSystem3D::create();
    source->setParticleQuota(3);
    PUParticleSystem3D* target = PUParticleSystem3D::create();
    target->setParticleQuota(4);
    target->prepareSystem();
    EXPECT_TRUE(target->arePoolsBuilt());
    EXPECT_EQ(target->getPUParticlePool().freeCount(), 4u);
    source->copyAttributesTo(target);
    EXPECT_TRUE(target->arePoolsBuilt());
    EXPECT_FALSE(target->isPrepared());
    EXPECT_EQ(target->getParticleQuota(), 3u);
    target->prepareSystem();
    EXPECT_EQ(target->getPUParticlePool().freeCount(), 0u);
}

TEST_F(PUParticleSystem3DTest, ParticleDimensionsAndSpeed)
{
    PUParticle3D particle;
    particle.setOwnDimensions(0, 2, 0);
    EXPECT_TRUE(particle.hasOwnDimensions);
    EXPECT_EQ(particle.width, 1);
    EXPECT_EQ(particle.height, 2);
    EXPECT_EQ(particle.depth, 1);
    EXPECT_EQ(particle.radius, 1);

    particle.emissionSpeed = 4;
    particle.direction = Vec3(0, 4, 0);
    particle.emissionVelocityLength = 4;
    particle.direction *= 0.5f;
    EXPECT_FLOAT_EQ(particle.currentSpeed(), 2);
    particle.emissionVelocityLength = 0;
    EXPECT_FLOAT_EQ(particle.currentSpeed(), 8);

    particle.totalTimeToLive = 4;
    particle.timeToLive = 1;
    particle.processBehaviours(0.1f);
    EXPECT_FLOAT_EQ(particle.lifeFraction, 0.75f);
}

TEST(PUParticleSystem3DScript, MaterialFolderIsASiblingOfTheScriptFolder)
{
    const std::pair<const char*, const char*> cases[] = {
        {"/game/effects/scripts/fire.pu", "/game/effects/materials"},
        {"effects/scripts/fire.pu", "effects/materials"},
        {"/scripts/fire.pu", "/materials"},
        {"scripts/fire.pu", "materials"},
        {"fire.pu", "materials"},
    };
    for (const auto& c : cases) EXPECT_EQ(PUParticleSystem3D::materialFolderFor(c.first), c.second) << c.first;
}

TEST(PUParticleSystem3DScript, CreateFailsForAScriptWithoutStatements)
{
    std::string folder = vexel_test::ownFolder("scripts");
    vexel_test::writeFileContents(folder + "/empty.pu", "// only a comment\n");
    // Each refusal says, once, which script was refused. The director comes first: making it takes the
    // log over.
    Director::getInstance();
    auto refusedOnce = [](const std::string& script, PUParticleSystem3D* system) {
        EXPECT_EQ(system, nullptr) << script;
        ASSERT_EQ(LogCapture::lines().size(), 1u) << script;
        EXPECT_NE(LogCapture::lines()[0].find("particle script \"" + script + "\""), std::string::npos)
            << LogCapture::lines()[0];
    };
    {
        LogCapture log;
        refusedOnce(folder + "/empty.pu", PUParticleSystem3D::create(folder + "/empty.pu"));
    }
    {
        LogCapture log;
        refusedOnce(folder + "/missing.pu", PUParticleSystem3D::create(folder + "/missing.pu"));
    }
    {
        LogCapture log;
        refusedOnce(folder + "/missing.pu",
                    PUParticleSystem3D::create(folder + "/missing.pu", folder + "/missing.material"));
    }
    PoolManager::getInstance()->getCurrentPool()->clear();
}
