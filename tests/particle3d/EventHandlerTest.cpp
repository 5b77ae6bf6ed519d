#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "extensions/particle3d/VXPUAffector.h"
#include "extensions/particle3d/VXPUEmitter.h"
#include "extensions/particle3d/VXPUEventHandlerManager.h"
#include "extensions/particle3d/VXPUListener.h"
#include "extensions/particle3d/VXPUObserverManager.h"
#include "tests/particle3d/ParticleTechniqueTestSupport.h"

using namespace vexel;
using vexel_test::burst;

namespace {

class EventHandlers : public vexel_test::ParticleTechniqueTest {
protected:
    static PUEventHandler* handlerOf(PUParticleSystem3D* technique, size_t observer = 0, size_t handler = 0)
    {
        if (!technique || technique->getObservers().size() <= observer) return nullptr;
        const auto& handlers = technique->getObservers()[observer]->getEventHandlers();
        return handlers.size() > handler ? handlers[handler] : nullptr;
    }

    // "system s { technique a { <a> } technique b { <b> } }", started.
    PUParticleSystem3D* startedPair(const std::string& a, const std::string& b)
    {
        PUParticleSystem3D* system =
            load("system s\n{\n technique a\n {\n" + a + "\n }\n technique b\n {\n" + b + "\n }\n}\n");
        if (system) system->startParticleSystem();
        return system;
    }
};

struct ExpiryCounter : PUListener {
    void onParticleEmitted(PUParticleSystem3D*, PUParticle3D*) override {}
    void onParticleExpired(PUParticleSystem3D*, PUParticle3D*) override { ++expired; }
    int expired = 0;
};

// An observer of the kind with one handler of the kind and body.
std::string observing(const std::string& observer, const std::string& handler, const std::string& body = std::string(),
                      const std::string& observerBody = std::string())
{
    return "  observer " + observer + "\n  {\n" + observerBody + "   handler " + handler + "\n   {\n" + body +
           "   }\n  }\n";
}

} // namespace

TEST_F(EventHandlers, FactoryMakesEveryKindAndTheTranslatorsReadTheirKeywords)
{
    for (const char* kind : {"DoAffector", "DoEnableComponent", "DoExpire", "DoFreeze", "DoPlacementParticle", "DoScale",
                             "DoStopSystem"}) {
        EXPECT_NE(PUEventHandlerManager::getInstance()->createEventHandler(kind), nullptr) << kind;
        EXPECT_NE(PUEventHandlerManager::getInstance()->getTranslator(kind), nullptr) << kind;
    }
    for (const char* word : {"doexpire", "DoExpire ", "", "Expire"}) {
        EXPECT_EQ(PUEventHandlerManager::getInstance()->createEventHandler(word), nullptr) << word;
        EXPECT_EQ(PUEventHandlerManager::getInstance()->getTranslator(word), nullptr) << word;
    }

    PUParticleSystem3D* technique = startedTechnique(
        "  observer OnEmission\n  {\n"
        "   handler DoAffector push\n   {\n    force_affector wind\n    pre_post true\n    scale_fraction 3\n   }\n"
        "   handler DoEnableComponent\n   {\n    enable_component affector_component gust false\n   }\n"
        "   handler DoEnableComponent\n   {\n    enable_component emitter_component\n   }\n"
        "   handler DoEnableComponent\n   {\n    enable_component hat_component cap false\n   }\n"
        "   handler DoPlacementParticle\n   {\n    force_emitter spawn\n    number_of_particles 3\n   }\n"
        "   handler DoScale\n   {\n    scale_type velocity\n    scale_fraction 0.5\n   }\n"
        "   handler DoScale\n   {\n    scale_type sideways\n    scale_fraction half\n   }\n"
        "   handler doexpire\n   {\n   }\n  }\n" +
        burst(1));
    ASSERT_NE(technique, nullptr);
    ASSERT_EQ(technique->getObservers().size(), 1u);
    const auto& handlers = technique->getObservers()[0]->getEventHandlers();
    ASSERT_EQ(handlers.size(), 7u) << "a kind word outside the table makes nothing";
    for (PUEventHandler* handler : handlers) EXPECT_EQ(handler->getParentObserver(), technique->getObservers()[0]);

    auto* affector = dynamic_cast<PUDoAffectorEventHandler*>(handlers[0]);
    ASSERT_NE(affector, nullptr);
    EXPECT_EQ(affector->getName(), "push");
    EXPECT_EQ(affector->getEventHandlerType(), "DoAffector");
    EXPECT_EQ(affector->getAffectorName(), "wind");
    EXPECT_TRUE(affector->getPrePost());

    auto* enable = dynamic_cast<PUDoEnableComponentEventHandler*>(handlers[1]);
    ASSERT_NE(enable, nullptr);
    EXPECT_EQ(enable->getComponentType(), COMPONENT_AFFECTOR);
    EXPECT_EQ(enable->getComponentName(), "gust");
    EXPECT_FALSE(enable->isComponentEnabled());
    auto* tooShort = static_cast<PUDoEnableComponentEventHandler*>(handlers[2]);
    EXPECT_EQ(tooShort->getComponentType(), COMPONENT_EMITTER);
    EXPECT_TRUE(tooShort->getComponentName().empty()) << "one value of three is rejected";
    auto* unknownWord = static_cast<PUDoEnableComponentEventHandler*>(handlers[3]);
    EXPECT_EQ(unknownWord->getComponentType(), COMPONENT_EMITTER) << "an unknown component word keeps the kind";
    EXPECT_EQ(unknownWord->getComponentName(), "cap");

    auto* placement = dynamic_cast<PUDoPlacementParticleEventHandler*>(handlers[4]);
    ASSERT_NE(placement, nullptr);
    EXPECT_EQ(placement->getForceEmitterName(), "spawn");
    EXPECT_EQ(placement->getNumberOfParticles(), 3u);

    auto* scale = dynamic_cast<PUDoScaleEventHandler*>(handlers[5]);
    ASSERT_NE(scale, nullptr);
    EXPECT_EQ(scale->getScaleType(), SCALE_VELOCITY);
    EXPECT_FLOAT_EQ(scale->getScaleFraction(), 0.5f);
    auto* unchanged = static_cast<PUDoScaleEventHandler*>(handlers[6]);
    EXPECT_EQ(unchanged->getScaleType(), SCALE_TIME_TO_LIVE) << "an unknown scale type keeps the previous one";
    EXPECT_FLOAT_EQ(unchanged->getScaleFraction(), 0.2f);

    // A top-level object of any class word is read as the system: its handlers find no observer.
    for (const char* word : {"observer", "alias"}) {
        PUParticleSystem3D* system = load(std::string(word) + " OnCount top\n{\n handler DoScale\n {\n  scale_fraction 2\n }\n}\n");
        ASSERT_NE(system, nullptr) << word;
        EXPECT_EQ(system->getName(), "OnCount") << word;
    }
}

TEST_F(EventHandlers, DoExpireEndsTheCountedParticleInTheNextFrame)
{
    PUParticleSystem3D* technique =
        startedTechnique(observing("OnCount", "DoExpire", "") + burst(3));
    ASSERT_NE(technique, nullptr);
    static_cast<PUOnCountObserver*>(technique->getObservers()[0])->setCountComparison(COMPARE_EQUALS);
    static_cast<PUOnCountObserver*>(technique->getObservers()[0])->setCountThreshold(2);
    ExpiryCounter counter;
    technique->addListener(&counter);
    technique->update(0.1f);
    EXPECT_EQ(technique->getAliveParticleCount(), 3);
    technique->update(0.1f);
    EXPECT_EQ(technique->getAliveParticleCount(), 2);
    EXPECT_EQ(counter.expired, 1) << "its expiry is reported to the listeners";
    technique->removeListener(&counter);
}

TEST_F(EventHandlers, DoScaleAndDoFreezeChangeTheParticleThatCausedTheEvent)
{
    struct Case {
        const char* handler;
        const char* body;
        Vec3 direction;
        float timeToLive; // after the pass took its 0.1 s
    };
    const Case cases[] = {
        {"DoScale", "    scale_type velocity\n    scale_fraction 0.5\n", Vec3(1.05f, 0, 0), 9.9f},
        {"DoScale", "", Vec3(1, 0, 0), 10 - 10 * 0.02f - 0.1f},
        {"DoFreeze", "", Vec3(1, 0, 0), 9.9f},
    };
    for (const Case& c : cases) {
        PUParticleSystem3D* technique =
            startedTechnique(observing("OnEmission", c.handler, c.body) + burst(1, "   time_to_live 10\n"));
        ASSERT_NE(technique, nullptr);
        technique->update(0.1f);
        PUParticle3D* particle = live(technique).at(0);
        EXPECT_NEAR(particle->direction.x, c.direction.x, 1e-5f) << c.handler << c.body;
        EXPECT_NEAR(particle->timeToLive, c.timeToLive, 1e-4f) << c.handler << c.body;
        technique->update(0.1f);
        const bool frozen = std::string(c.handler) == "DoFreeze";
        EXPECT_EQ(particle->frozen, frozen);
        EXPECT_EQ(particle->position.x > 0, !frozen) << c.handler;
    }
}

TEST_F(EventHandlers, DoAffectorRunsANamedAffectorOnTheParticle)
{
    const std::string push =
        "  affector LinearForce push\n  {\n   enabled false\n   force_vector 0 10 0\n  }\n";
    for (bool prePost : {true, false}) {
        PUParticleSystem3D* technique = startedTechnique(
            push + observing("OnEmission", "DoAffector", "    force_affector push\n    pre_post " +
                                                             std::string(prePost ? "true" : "false") + "\n") +
            burst(1));
        ASSERT_NE(technique, nullptr);
        technique->update(0.1f);
        // The disabled affector prepares its step only when the handler runs its passes.
        EXPECT_FLOAT_EQ(live(technique).at(0)->direction.y, prePost ? 1.0f : 0.0f) << prePost;
    }
    // Fired for the frame as a whole, there is no particle to affect.
    PUParticleSystem3D* technique = startedTechnique(
        push + observing("OnClear", "DoAffector", "    force_affector push\n    pre_post true\n") +
        burst(1, "   time_to_live 0.05\n"));
    ASSERT_NE(technique, nullptr);
    technique->update(0.1f);
    technique->update(0.1f);
    EXPECT_EQ(technique->getAliveParticleCount(), 0);
}

TEST_F(EventHandlers, DoEnableComponentSwitchesComponentsOfItsOwnOrASiblingTechnique)
{
    const std::string stream = "  emitter Point stream\n  {\n   emission_rate 10\n  }\n"
                               "  affector LinearForce gust\n  {\n  }\n  observer OnEmission watch\n  {\n  }\n";
    struct Case {
        const char* component;
        const char* name;
    };
    const Case cases[] = {{"emitter_component", "stream"},
                          {"affector_component", "gust"},
                          {"observer_component", "watch"},
                          {"technique_component", "b"}};
    for (const Case& c : cases) {
        PUParticleSystem3D* system =
            startedPair(observing("OnEmission", "DoEnableComponent",
                                  "    enable_component " + std::string(c.component) + " " + c.name + " false\n") +
                            burst(1),
                        stream);
        ASSERT_NE(system, nullptr);
        PUParticleSystem3D* a = techniqueOf(system, 0);
        PUParticleSystem3D* b = techniqueOf(system, 1);
        b->update(0.5f);
        const int before = b->getAliveParticleCount();
        EXPECT_GT(before, 0);
        a->update(0.1f);
        EXPECT_EQ(std::string(c.component) == "emitter_component", !b->getEmitter("stream")->isEnabled());
        EXPECT_EQ(std::string(c.component) == "affector_component", !b->getAffector("gust")->isEnabled());
        EXPECT_EQ(std::string(c.component) == "observer_component", !b->getObserver("watch")->isEnabled());
        EXPECT_EQ(std::string(c.component) == "technique_component", !b->isEnabled());
        if (std::string(c.component) == "emitter_component") {
            b->update(0.5f);
            EXPECT_EQ(b->getAliveParticleCount(), before) << "that emitter stops emitting";
        }
    }
    // Techniques are searched only among the system's children by node name.
    PUParticleSystem3D* loose = PUParticleSystem3D::create();
    PUDoEnableComponentEventHandler* handler = PUDoEnableComponentEventHandler::create();
    handler->setComponentType(COMPONENT_TECHNIQUE);
    handler->setComponentName(loose->getName());
    handler->setComponentEnabled(false);
    handler->handleEvent(loose, nullptr, 0.1f);
    EXPECT_TRUE(loose->isEnabled());
}

TEST_F(EventHandlers, DoStopSystemStopsTheWholeSystem)
{
    PUParticleSystem3D* system = startedPair(observing("OnEmission", "DoStopSystem") + burst(1), burst(1));
    ASSERT_NE(system, nullptr);
    PUParticleSystem3D* a = techniqueOf(system, 0);
    PUParticleSystem3D* b = techniqueOf(system, 1);
    a->update(0.1f);
    EXPECT_EQ(system->getState(), ParticleSystem3D::STOPPED);
    EXPECT_EQ(a->getState(), ParticleSystem3D::STOPPED);
    EXPECT_EQ(b->getState(), ParticleSystem3D::STOPPED);

    PUParticleSystem3D* alone = PUParticleSystem3D::create();
    alone->startParticleSystem();
    PUDoStopSystemEventHandler::create()->handleEvent(alone, nullptr, 0.1f);
    EXPECT_EQ(alone->getState(), ParticleSystem3D::RUNNING) << "a technique without a system is not stopped";
}

TEST_F(EventHandlers, DoPlacementParticleEmitsAtThePlaceOfTheExpiredParticle)
{
    const std::string spawn =
        "  emitter Point spawn\n  {\n   enabled false\n   angle 0\n   direction 0 1 0\n   velocity 2\n   time_to_live 5\n"
        "   colour 0 1 0 1\n  }\n";
    const std::string placing = observing("OnExpire", "DoPlacementParticle",
                                          "    force_emitter spawn\n    number_of_particles 3\n") +
                                burst(1, "   time_to_live 0.25\n   colour 1 0 0 1\n");
    PUParticleSystem3D* technique = startedTechnique(placing + spawn);
    ASSERT_NE(technique, nullptr);
    technique->update(0.1f);
    technique->update(0.1f);
    technique->update(0.1f);
    std::vector<PUParticle3D*> placed = live(technique);
    ASSERT_EQ(placed.size(), 3u);
    for (PUParticle3D* particle : placed) {
        EXPECT_NEAR(particle->position.x, 0.1f, 1e-6f) << "where the expired particle was";
        EXPECT_EQ(particle->direction, Vec3(0, 2, 0)) << "everything else from their emitter";
        EXPECT_EQ(particle->color, Vec4(0, 1, 0, 1));
        EXPECT_EQ(particle->sourceEmitter, technique->getEmitter("spawn"));
    }

    // Inheriting more: direction, life and colour of the visual particle that caused the event.
    technique = startedTechnique(
        observing("OnCount", "DoPlacementParticle",
                  "    force_emitter spawn\n    inherit_position false\n    inherit_direction true\n"
                  "    inherit_time_to_live true\n    inherit_colour true\n    inherit_mass true\n",
                  "   count_threshold less_than 2\n") +
        burst(1, "   time_to_live 0.25\n   colour 1 0 0 1\n   mass 3\n") + spawn);
    ASSERT_NE(technique, nullptr);
    technique->update(0.1f);
    placed = live(technique);
    ASSERT_EQ(placed.size(), 2u) << "only the first emitted particle is counted";
    PUParticle3D* base = placed[0];
    PUParticle3D* copy = placed[1];
    EXPECT_EQ(copy->direction, base->direction);
    EXPECT_EQ(copy->totalTimeToLive, base->totalTimeToLive);
    EXPECT_EQ(copy->color, Vec4(1, 0, 0, 1));
    EXPECT_EQ(copy->mass, 3);
}

TEST_F(EventHandlers, DoPlacementParticleFillsASiblingTechniqueAndLetsGoOfIt)
{
    const std::string placing =
        observing("OnEmission", "DoPlacementParticle", "    force_emitter spawn\n    number_of_particles 2\n") + burst(3);
    const std::string spawning = "  emitter Point spawn\n  {\n   enabled false\n  }\n";
    PUParticleSystem3D* system = startedPair(placing, spawning);
    ASSERT_NE(system, nullptr);
    system->retain();
    PUParticleSystem3D* a = techniqueOf(system, 0);
    PUParticleSystem3D* b = techniqueOf(system, 1);
    b->update(0.1f); // a technique takes particles once its first update built its pools
    a->update(0.1f);
    EXPECT_EQ(a->getAliveParticleCount(), 3);
    EXPECT_EQ(b->getAliveParticleCount(), 6) << "the new particles belong to the emitter's technique";
    auto* handler = static_cast<PUDoPlacementParticleEventHandler*>(handlerOf(a));
    EXPECT_EQ(handler->getEmitterTechnique(), b);
    EXPECT_EQ(b->getListeners().size(), 1u);

    system->startParticleSystem();
    EXPECT_TRUE(b->getListeners().empty()) << "a stop of its technique takes it off";
    EXPECT_EQ(handler->getEmitterTechnique(), nullptr);
    a->update(0.1f);
    EXPECT_EQ(b->getListeners().size(), 1u) << "found again at the next event";

    // The emitting technique goes first: the handler forgets it and finds no emitter any more.
    system->removeChild(b);
    PoolManager::getInstance()->getCurrentPool()->clear();
    EXPECT_EQ(handler->getEmitterTechnique(), nullptr);
    system->startParticleSystem();
    a->update(0.1f);
    EXPECT_EQ(a->getAliveParticleCount(), 3);
    system->release();

    // The handler goes with its technique while the emitting technique lives on.
    system = startedPair(placing, spawning);
    ASSERT_NE(system, nullptr);
    system->retain();
    a = techniqueOf(system, 0);
    b = techniqueOf(system, 1);
    b->update(0.1f);
    a->update(0.1f);
    system->removeChild(a);
    PoolManager::getInstance()->getCurrentPool()->clear();
    EXPECT_TRUE(b->getListeners().empty());
    b->emitImmediately(b->getEmitter("spawn"), 2);
    EXPECT_EQ(b->getAliveParticleCount(), 8);
    system->release();
}

// A script may take every listener off the technique the handler places into (copying another
// technique onto it does that too), then let that technique go, which then cannot tell the handler:
// the handler forgets it all the same, and finds no emitter at its next event.
TEST_F(EventHandlers, DoPlacementParticleForgetsASiblingThatWentWithoutTellingIt)
{
    const std::string placing =
        observing("OnEmission", "DoPlacementParticle", "    force_emitter spawn\n    number_of_particles 2\n") + burst(3);
    const std::string spawning = "  emitter Point spawn\n  {\n   enabled false\n  }\n";
    const std::vector<std::pair<const char*, void (*)(PUParticleSystem3D*)>> drops = {
        {"removeAllListener", [](PUParticleSystem3D* b) { b->removeAllListener(); }},
        {"copyAttributesTo", [](PUParticleSystem3D* b) { PUParticleSystem3D::create()->copyAttributesTo(b); }},
    };
    for (const auto& [name, drop] : drops) {
        PUParticleSystem3D* system = startedPair(placing, spawning);
        ASSERT_NE(system, nullptr);
        system->retain();
        PUParticleSystem3D* a = techniqueOf(system, 0);
        PUParticleSystem3D* b = techniqueOf(system, 1);
        b->update(0.1f);
        a->update(0.1f);
        auto* handler = static_cast<PUDoPlacementParticleEventHandler*>(handlerOf(a));
        ASSERT_EQ(handler->getEmitterTechnique(), b) << name;
        drop(b);
        EXPECT_TRUE(b->getListeners().empty()) << name;
        system->removeChild(b);
        PoolManager::getInstance()->getCurrentPool()->clear();
        EXPECT_EQ(handler->getEmitterTechnique(), nullptr) << name;

        // A restart takes the handler off, and the next emission fires it again.
        system->startParticleSystem();
        a->update(0.1f);
        EXPECT_EQ(a->getAliveParticleCount(), 3) << name;
        EXPECT_EQ(handler->getEmitterTechnique(), nullptr) << name;
        system->release();
        PoolManager::getInstance()->getCurrentPool()->clear();
    }
}

// A handler that a script took off the listeners of the technique it places into while both live
// lets go of that technique's emitter, and finds it again at its next event: its placements are
// still made where the particle that caused them is.
TEST_F(EventHandlers, DoPlacementParticleTakenOffTheListenersFindsItsEmitterAgain)
{
    const std::string placing =
        observing("OnEmission", "DoPlacementParticle", "    force_emitter spawn\n") +
        "  emitter Point\n  {\n   position 5 0 0\n   angle 0\n   velocity 0\n   emission_rate 10\n  }\n";
    const std::string spawning = "  emitter Point spawn\n  {\n   enabled false\n   velocity 0\n  }\n";
    PUParticleSystem3D* system = startedPair(placing, spawning);
    ASSERT_NE(system, nullptr);
    PUParticleSystem3D* a = techniqueOf(system, 0);
    PUParticleSystem3D* b = techniqueOf(system, 1);
    b->update(0.1f);
    a->update(0.1f);
    auto* handler = static_cast<PUDoPlacementParticleEventHandler*>(handlerOf(a));
    ASSERT_EQ(handler->getEmitterTechnique(), b);
    const int placed = b->getAliveParticleCount();
    ASSERT_GT(placed, 0);

    b->removeAllListener();
    EXPECT_EQ(handler->getEmitterTechnique(), nullptr);
    EXPECT_EQ(handler->getForceEmitter(), nullptr);
    a->update(0.2f);
    EXPECT_EQ(handler->getEmitterTechnique(), b);
    EXPECT_EQ(b->getListeners().size(), 1u);
    const auto& particles = b->getPUParticlePool().getActiveParticles();
    ASSERT_GT(particles.size(), static_cast<size_t>(placed));
    for (PUParticle3D* particle : particles) EXPECT_NEAR(particle->position.x, 5.0f, 1e-5f);
}
