#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "extensions/particle3d/VXPUEventHandler.h"
#include "extensions/particle3d/VXPUEventHandlerKinds.h"
#include "extensions/particle3d/VXPUObserverManager.h"
#include "tests/particle3d/ParticleTechniqueTestSupport.h"

using namespace vexel;
using vexel_test::burst;

namespace {

class Observers : public vexel_test::ParticleTechniqueTest {
protected:
    static PUObserver* onlyObserver(PUParticleSystem3D* technique)
    {
        return technique && technique->getObservers().size() == 1 ? technique->getObservers()[0] : nullptr;
    }

    // Particles whose life a DoExpire handler ended in the last update, by their place in the pool.
    static std::vector<size_t> expiredIndices(PUParticleSystem3D* technique)
    {
        std::vector<size_t> indices;
        std::vector<PUParticle3D*> particles = live(technique);
        for (size_t i = 0; i < particles.size(); ++i)
            if (particles[i]->timeToLive <= 0) indices.push_back(i);
        return indices;
    }

    static void restart(PUParticleSystem3D* technique)
    {
        static_cast<PUParticleSystem3D*>(technique->getParent())->startParticleSystem();
    }
};

// Records each event it is given.
struct RecordingHandler : PUEventHandler {
    static RecordingHandler* addTo(PUObserver* observer)
    {
        auto* handler = new RecordingHandler();
        observer->addEventHandler(handler);
        handler->release();
        return handler;
    }
    void handleEvent(PUParticleSystem3D* technique, PUParticle3D* particle, float) override
    {
        techniques.push_back(technique);
        particles.push_back(particle);
    }
    std::vector<PUParticleSystem3D*> techniques;
    std::vector<PUParticle3D*> particles;
};

} // namespace

TEST_F(Observers, FactoryMakesEveryKindAndTheTranslatorReadsTheCommonKeywords)
{
    const char* kinds[] = {"OnClear",    "OnCollision", "OnCount",  "OnEmission", "OnEventFlag", "OnExpire",
                           "OnPosition", "OnQuota",     "OnRandom", "OnTime",     "OnVelocity"};
    for (const char* kind : kinds) {
        PUObserver* observer = PUObserverManager::getInstance()->createObserver(kind);
        ASSERT_NE(observer, nullptr) << kind;
        EXPECT_NE(PUObserverManager::getInstance()->getTranslator(kind), nullptr) << kind;
    }
    for (const char* word : {"oncount", "OnCount ", "", "Count"}) {
        EXPECT_EQ(PUObserverManager::getInstance()->createObserver(word), nullptr) << word;
        EXPECT_EQ(PUObserverManager::getInstance()->getTranslator(word), nullptr) << word;
    }

    PUParticleSystem3D* technique = startedTechnique(
        "  observer OnCount counter\n  {\n   enabled false\n   observe_particle_type emitter_particle\n"
        "   observe_interval 0.25\n   observe_until_event true\n   count_threshold equals 3\n"
        "   handler DoExpire\n   {\n   }\n  }\n"
        "  observer OnEmission\n  {\n   enabled yes\n   observe_particle_type ghost_particle\n"
        "   observe_interval soon\n   observe_until_event true false\n  }\n"
        "  observer onEmission ignored\n  {\n   handler DoExpire\n   {\n   }\n  }\n" + burst(1));
    ASSERT_NE(technique, nullptr);
    ASSERT_EQ(technique->getObservers().size(), 2u) << "a kind word outside the table makes nothing";
    auto* counter = dynamic_cast<PUOnCountObserver*>(technique->getObservers()[0]);
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(counter->getName(), "counter");
    EXPECT_EQ(counter->getObserverType(), "OnCount");
    EXPECT_EQ(counter->getParentTechnique(), technique);
    EXPECT_FALSE(counter->isEnabled());
    EXPECT_EQ(counter->getParticleTypeToObserve(), EMITTER_PARTICLE);
    EXPECT_FLOAT_EQ(counter->getObserveInterval(), 0.25f);
    EXPECT_TRUE(counter->isObserveIntervalSet());
    EXPECT_TRUE(counter->isObserveUntilEvent());
    EXPECT_EQ(counter->getCountComparison(), COMPARE_EQUALS);
    EXPECT_EQ(counter->getCountThreshold(), 3u);
    ASSERT_EQ(counter->getEventHandlers().size(), 1u);
    EXPECT_EQ(counter->getEventHandlers()[0]->getParentObserver(), counter);

    PUObserver* plain = technique->getObservers()[1];
    EXPECT_TRUE(plain->getName().empty());
    EXPECT_FALSE(plain->isEnabled()) << "any word but \"true\" is false";
    EXPECT_FALSE(plain->isParticleTypeToObserveSet());
    EXPECT_FALSE(plain->isObserveIntervalSet());
    EXPECT_FLOAT_EQ(plain->getObserveInterval(), PUObserver::DEFAULT_OBSERVE_INTERVAL);
    EXPECT_FALSE(plain->isObserveUntilEvent()) << "two values fail the check";
}

TEST_F(Observers, IntervalAllowsDetectionWhenTheAccumulatedTimePassesItsNextMultiple)
{
    struct Case {
        const char* name;
        float interval; // 0: never set
        float frame;
        std::vector<bool> allowed;
    };
    const Case cases[] = {
        // Remaining after each frame: 0.25, 0, 0.25, 0: a remainder of exactly 0 allows nothing.
        {"half-second interval, quarter frames", 0.5f, 0.25f, {true, false, true, false, true}},
        // The interval is added back once a frame, so the remainder keeps falling.
        {"short interval, long frames", 0.125f, 0.5f, {true, true, true, true, true}},
        {"interval never set", 0, 0.25f, {true, true, true, true, true}},
        {"zero frames", 0.5f, 0, {false, false, false}},
    };
    for (const Case& c : cases) {
        PUObserver* observer = PUObserverManager::getInstance()->createObserver("OnEmission");
        if (c.interval > 0) observer->setObserveInterval(c.interval);
        std::vector<bool> allowed;
        for (size_t i = 0; i < c.allowed.size(); ++i) {
            observer->beforeParticlePass(c.frame);
            allowed.push_back(observer->isIntervalElapsed());
        }
        EXPECT_EQ(allowed, c.allowed) << c.name;
    }
}

TEST_F(Observers, ObserveUntilEventFiresOnceBetweenStarts)
{
    PUParticleSystem3D* technique = startedTechnique(
        "  observer OnEmission\n  {\n   observe_until_event true\n  }\n" + burst(2));
    ASSERT_NE(technique, nullptr);
    PUObserver* observer = onlyObserver(technique);
    ASSERT_NE(observer, nullptr);
    RecordingHandler* handler = RecordingHandler::addTo(observer);
    technique->update(0.1f);
    ASSERT_EQ(handler->particles.size(), 1u) << "two particles emitted, the handlers run once";
    EXPECT_EQ(handler->particles[0], live(technique).at(0));
    EXPECT_EQ(handler->techniques[0], technique);
    EXPECT_TRUE(observer->areEventHandlersFired());
    restart(technique);
    EXPECT_FALSE(observer->areEventHandlersFired());
    technique->update(0.1f);
    EXPECT_EQ(handler->particles.size(), 2u) << "after the next start it may run again";
}

TEST_F(Observers, KindFilterTestsOnlyParticlesOfThatKind)
{
    PUParticleSystem3D* technique = startedTechnique(
        "  observer OnEmission\n  {\n   observe_particle_type emitter_particle\n   handler DoExpire\n   {\n   }\n  }\n"
        "  observer OnEmission\n  {\n   observe_particle_type visual_particle\n  }\n" +
        burst(2));
    ASSERT_NE(technique, nullptr);
    RecordingHandler* visual = RecordingHandler::addTo(technique->getObservers()[1]);
    technique->update(0.1f);
    EXPECT_TRUE(expiredIndices(technique).empty()) << "visual particles are never tested";
    EXPECT_EQ(visual->particles.size(), 2u);
}

TEST_F(Observers, EnabledFromTheScriptIsWhatEveryStartRestores)
{
    PUParticleSystem3D* technique = startedTechnique(
        "  observer OnEmission off\n  {\n   enabled false\n  }\n  observer OnEmission on\n  {\n  }\n" + burst(1));
    ASSERT_NE(technique, nullptr);
    PUObserver* off = technique->getObserver("off");
    PUObserver* on = technique->getObserver("on");
    RecordingHandler* offHandler = RecordingHandler::addTo(off);
    technique->update(0.1f);
    EXPECT_TRUE(offHandler->particles.empty()) << "the technique skips a disabled observer";
    off->setEnabled(true);
    on->setEnabled(false);
    restart(technique);
    EXPECT_FALSE(off->isEnabled()) << "every start disables it again";
    EXPECT_TRUE(on->isEnabled()) << "the first start fixed it at enabled";
}

TEST_F(Observers, OnCountComparesTheNumberOfEmittedParticlesSinceTheStart)
{
    struct Case {
        const char* threshold; // empty: the defaults
        std::vector<size_t> expired;
    };
    const Case cases[] = {
        {"", {}},
        {"count_threshold less_than 3", {0, 1}},
        {"count_threshold equals 3", {2}},
        {"count_threshold greater_than 3", {3, 4, 5}},
        {"count_threshold nearly 3", {0, 1}},
        {"count_threshold equals", {}},
    };
    for (const Case& c : cases) {
        PUParticleSystem3D* technique = startedTechnique("  observer OnCount\n  {\n   " + std::string(c.threshold) +
                                                         "\n   handler DoExpire\n   {\n   }\n  }\n" + burst(6));
        ASSERT_NE(technique, nullptr);
        technique->update(0.1f);
        EXPECT_EQ(expiredIndices(technique), c.expired) << c.threshold;
        technique->update(0.1f);
        EXPECT_EQ(live(technique).size(), 6 - c.expired.size()) << c.threshold;
        if (std::string(c.threshold) == "count_threshold greater_than 3") {
            EXPECT_EQ(static_cast<PUOnCountObserver*>(onlyObserver(technique))->getCount(), 4u);
        }
        restart(technique);
        technique->update(0.1f);
        EXPECT_EQ(expiredIndices(technique), c.expired) << c.threshold << ", after a restart";
    }
}

TEST_F(Observers, FlagKindsTestTheParticlesEvents)
{
    struct Case {
        const char* kind;
        uint32_t mask; // OnEventFlag only
        std::vector<bool> firesFor; // flags 0, expired, emitted, collided
    };
    const Case cases[] = {
        {"OnCollision", 0, {false, false, false, true}},
        {"OnEmission", 0, {false, false, true, false}},
        {"OnExpire", 0, {false, true, false, false}},
        {"OnEventFlag", 6, {false, false, true, true}},
        {"OnEventFlag", 0, {false, false, false, false}},
    };
    const uint32_t flags[] = {0, EVENT_EXPIRED, EVENT_EMITTED, EVENT_COLLIDED};
    for (const Case& c : cases) {
        PUObserver* observer = PUObserverManager::getInstance()->createObserver(c.kind);
        if (auto* flagged = dynamic_cast<PUOnEventFlagObserver*>(observer)) flagged->setEventFlagMask(c.mask);
        std::vector<bool> fires;
        for (uint32_t flag : flags) {
            PUParticle3D particle;
            particle.eventFlags = flag;
            fires.push_back(observer->detectEvent(&particle, 0.1f));
        }
        EXPECT_EQ(fires, c.firesFor) << c.kind << " " << c.mask;
        EXPECT_FALSE(observer->detectEvent(nullptr, 0.1f)) << c.kind;
    }
}

TEST_F(Observers, OnEventFlagReadsItsMaskFromTheScript)
{
    PUParticleSystem3D* technique =
        startedTechnique("  observer OnEventFlag\n  {\n   event_flag 6\n   handler DoExpire\n   {\n   }\n  }\n" + burst(2));
    ASSERT_NE(technique, nullptr);
    technique->update(0.1f);
    EXPECT_EQ(expiredIndices(technique), (std::vector<size_t>{0, 1})) << "just emitted";
}

TEST_F(Observers, OnTimeComparesAParticlesAgeOrTheTimeSinceTheStart)
{
    // Defaults: older than 0 s, so from a particle's second pass on.
    PUParticleSystem3D* technique =
        startedTechnique("  observer OnTime\n  {\n   handler DoExpire\n   {\n   }\n  }\n" + burst(2));
    ASSERT_NE(technique, nullptr);
    technique->update(0.1f);
    EXPECT_TRUE(expiredIndices(technique).empty());
    technique->update(0.1f);
    EXPECT_EQ(expiredIndices(technique).size(), 2u);

    // With no particle alive, "since_start_system" still fires once a frame.
    technique = startedTechnique("  observer OnTime\n  {\n   on_time greater_than 0.45\n   since_start_system true\n"
                                 "   handler DoEnableComponent\n   {\n    enable_component emitter_component late true\n"
                                 "   }\n  }\n" +
                                 burst(3, "   enabled false\n", "late"));
    ASSERT_NE(technique, nullptr);
    // The sixth frame's pre-pass sees 0.5 s; the emitter emits in the frame after.
    for (int frame = 0; frame < 6; ++frame) technique->update(0.1f);
    EXPECT_EQ(technique->getAliveParticleCount(), 0);
    technique->update(0.1f);
    EXPECT_EQ(technique->getAliveParticleCount(), 3) << "the emitter was enabled after half a second";

    PUOnTimeObserver* observer = PUOnTimeObserver::create();
    technique->addObserver(observer);
    observer->setTimeComparison(COMPARE_EQUALS);
    observer->setTimeThreshold(2);
    PUParticle3D particle;
    particle.totalTimeToLive = 5;
    for (auto [timeToLive, fires] : {std::pair<float, bool>{3.0f, true}, {2.99f, true}, {3.1f, false}}) {
        particle.timeToLive = timeToLive;
        EXPECT_EQ(observer->detectEvent(&particle, 0.1f), fires) << "age " << 5 - timeToLive;
    }
    EXPECT_FALSE(observer->detectEvent(nullptr, 0.1f));
}

TEST_F(Observers, OnVelocityAndOnPositionCompareScaledThresholds)
{
    PUParticleSystem3D* technique = PUParticleSystem3D::create();
    PUOnVelocityObserver* velocity = PUOnVelocityObserver::create();
    technique->addObserver(velocity);
    velocity->setVelocityComparison(COMPARE_EQUALS);
    velocity->setVelocityThreshold(10);
    PUParticle3D particle;
    particle.emissionSpeed = 1; // with no emission velocity, the speed is the direction's length
    for (auto [speed, fires] : {std::pair<float, bool>{10.09f, true}, {9.91f, true}, {10.2f, false}}) {
        particle.direction = Vec3(0, speed, 0);
        EXPECT_EQ(velocity->detectEvent(&particle, 0.1f), fires) << speed;
    }
    technique->setParticleSystemScaleVelocity(2);
    particle.direction = Vec3(0, 20, 0);
    EXPECT_TRUE(velocity->detectEvent(&particle, 0.1f)) << "the threshold follows the scale velocity";

    PUObserver* position = PUObserverManager::getInstance()->createObserver("OnPosition");
    technique->addObserver(position);
    auto* byPosition = static_cast<PUOnPositionObserver*>(position);
    byPosition->setAxisComparison(1, COMPARE_GREATER_THAN);
    byPosition->setAxisThreshold(1, 2);
    position->handleRescale(Vec3(1, 0.5f, 1));
    for (auto [y, fires] : {std::pair<float, bool>{1.1f, true}, {0.9f, false}}) {
        particle.position = Vec3(100, y, 100);
        EXPECT_EQ(position->detectEvent(&particle, 0.1f), fires) << "y " << y << " against 2 scaled by 0.5";
    }
    byPosition->setAxisComparison(0, COMPARE_EQUALS);
    byPosition->setAxisThreshold(0, 1);
    position->handleRescale(Vec3(1, 1, 1));
    particle.position = Vec3(1.0000001f, 0, 0);
    EXPECT_FALSE(position->detectEvent(&particle, 0.1f)) << "equals is exact";
    particle.position = Vec3(1, 0, 0);
    EXPECT_TRUE(position->detectEvent(&particle, 0.1f));
}

TEST_F(Observers, OnPositionReadsEachAxisFromTheScript)
{
    PUParticleSystem3D* technique = startedTechnique(
        "  observer OnPosition\n  {\n   position_x equals 1\n   position_y greater_than\n   position_z beyond 4\n  }\n" +
        burst(1));
    ASSERT_NE(technique, nullptr);
    auto* observer = dynamic_cast<PUOnPositionObserver*>(onlyObserver(technique));
    ASSERT_NE(observer, nullptr);
    EXPECT_EQ(observer->getPositionThreshold(), Vec3(1, 0, 4));
    EXPECT_EQ(observer->getAxisComparison(0), COMPARE_EQUALS);
    EXPECT_EQ(observer->getAxisComparison(1), COMPARE_LESS_THAN) << "one value is rejected";
    EXPECT_EQ(observer->getAxisComparison(2), COMPARE_LESS_THAN) << "no comparison word: the threshold is still read";
    PUParticle3D particle;
    particle.position = Vec3(0, 5, 3);
    EXPECT_TRUE(observer->detectEvent(&particle, 0.1f)) << "z 3 < 4";
    particle.position = Vec3(0, 5, 5);
    EXPECT_FALSE(observer->detectEvent(&particle, 0.1f)) << "y is not compared";
}

TEST_F(Observers, OnQuotaFiresInTheFrameAfterTheQuotaIsReached)
{
    PUParticleSystem3D* technique = startedTechnique(
        " visual_particle_quota 4\n  observer OnQuota\n  {\n   observe_particle_type visual_particle\n"
        "   handler DoExpire\n   {\n   }\n  }\n  observer OnQuota\n  {\n   observe_particle_type system_particle\n  }\n"
        "  observer OnQuota\n  {\n  }\n" +
        burst(4));
    ASSERT_NE(technique, nullptr);
    RecordingHandler* systemKind = RecordingHandler::addTo(technique->getObservers()[1]);
    RecordingHandler* unfiltered = RecordingHandler::addTo(technique->getObservers()[2]);
    technique->update(0.1f);
    EXPECT_TRUE(expiredIndices(technique).empty()) << "reached at the end of this pass";
    technique->update(0.1f);
    EXPECT_EQ(expiredIndices(technique).size(), 4u);
    EXPECT_TRUE(systemKind->particles.empty()) << "quota 0, but no particle of that kind";
    EXPECT_TRUE(unfiltered->particles.empty()) << "4 alive against 4 + 50 + 10";
}

TEST_F(Observers, OnRandomDrawsOncePerAllowedFrameWithoutAParticle)
{
    for (auto [threshold, fires] : {std::pair<const char*, bool>{"1", false}, {"0", true}}) {
        PUParticleSystem3D* technique = startedTechnique("  observer OnRandom\n  {\n   random_threshold " +
                                                         std::string(threshold) + "\n  }\n" + burst(3));
        ASSERT_NE(technique, nullptr);
        RecordingHandler* handler = RecordingHandler::addTo(onlyObserver(technique));
        for (int frame = 0; frame < 4; ++frame) technique->update(0.1f);
        EXPECT_EQ(handler->particles.size(), fires ? 4u : 0u) << threshold;
        for (PUParticle3D* particle : handler->particles) EXPECT_EQ(particle, nullptr);
    }
}

TEST_F(Observers, OnClearFiresOnceWhenTheLastParticleIsGone)
{
    PUParticleSystem3D* technique = startedTechnique("  observer OnClear\n  {\n  }\n" +
                                                     burst(2, "   time_to_live 0.25\n"));
    ASSERT_NE(technique, nullptr);
    RecordingHandler* handler = RecordingHandler::addTo(onlyObserver(technique));
    technique->update(0.1f);
    technique->update(0.1f);
    EXPECT_TRUE(handler->particles.empty());
    technique->update(0.1f);
    EXPECT_EQ(technique->getAliveParticleCount(), 0);
    ASSERT_EQ(handler->particles.size(), 1u) << "in the frame the last particle went";
    EXPECT_EQ(handler->particles[0], nullptr);
    for (int frame = 0; frame < 3; ++frame) technique->update(0.1f);
    EXPECT_EQ(handler->particles.size(), 1u) << "not again until particles have existed again";
}

TEST_F(Observers, CloningATechniqueCopiesItsObserversAndTheirHandlers)
{
    PUParticleSystem3D* technique = startedTechnique(
        "  observer OnCount counted\n  {\n   observe_interval 0.5\n   count_threshold greater_than 7\n"
        "   handler DoScale shrink\n   {\n    scale_fraction 0.5\n   }\n  }\n" + burst(1));
    ASSERT_NE(technique, nullptr);
    PUParticleSystem3D* copy = technique->clone();
    ASSERT_NE(copy, nullptr);
    auto* observer = dynamic_cast<PUOnCountObserver*>(onlyObserver(copy));
    ASSERT_NE(observer, nullptr);
    EXPECT_NE(observer, onlyObserver(technique));
    EXPECT_EQ(observer->getParentTechnique(), copy);
    EXPECT_EQ(observer->getName(), "counted");
    EXPECT_FLOAT_EQ(observer->getObserveInterval(), 0.5f);
    EXPECT_EQ(observer->getCountComparison(), COMPARE_GREATER_THAN);
    EXPECT_EQ(observer->getCountThreshold(), 7u);
    ASSERT_EQ(observer->getEventHandlers().size(), 1u);
    PUEventHandler* handler = observer->getEventHandlers()[0];
    EXPECT_NE(handler, onlyObserver(technique)->getEventHandlers()[0]);
    EXPECT_EQ(handler->getParentObserver(), observer);
    EXPECT_EQ(handler->getName(), "shrink");
    EXPECT_EQ(handler->getEventHandlerType(), "DoScale");
    EXPECT_FLOAT_EQ(static_cast<PUDoScaleEventHandler*>(handler)->getScaleFraction(), 0.5f);
}
