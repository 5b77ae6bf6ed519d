// What a particle script may ask of the engine: techniques carrying themselves or each other,
// levels that multiply their pools, slaves following each other, placement chains, trails at the
// quota cap, long splines, tiny line time steps and many noise octaves.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "extensions/particle3d/VXPUForceFieldAffector.h"
#include "extensions/particle3d/VXPUHermiteSpline.h"
#include "extensions/particle3d/VXPULineAffector.h"
#include "tests/particle3d/ParticleTechniqueTestSupport.h"
#include "vexel/core/VXDirector.h"
#include "vexel/core/VXLimits.h"
#include "vexel/core/VXLog.h"

using namespace vexel;
using vexel_test::burst;

namespace {

std::vector<std::string> g_lines;
void captureLog(const char* line) { g_lines.emplace_back(line); }

class ParticleLimits : public vexel_test::ParticleTechniqueTest {
protected:
    void SetUp() override
    {
        vexel_test::ParticleTechniqueTest::SetUp();
        // The director's console, made on first use, takes the log for itself: made first.
        Director::getInstance();
        setLogSink(captureLog);
        g_lines.clear();
    }
    void TearDown() override
    {
        setLogSink(nullptr);
        vexel_test::ParticleTechniqueTest::TearDown();
    }

    size_t linesWith(const std::string& text) const
    {
        size_t n = 0;
        for (const std::string& line : g_lines) n += line.find(text) != std::string::npos;
        return n;
    }

    // The system of the techniques (name, body), started and updated a few frames.
    PUParticleSystem3D* run(const std::vector<std::pair<std::string, std::string>>& techniques, int frames = 3)
    {
        std::string text = "system s\n{\n";
        for (const auto& t : techniques) text += " technique " + t.first + "\n {\n" + t.second + " }\n";
        PUParticleSystem3D* system = load(text + "}\n");
        if (!system) return nullptr;
        system->startParticleSystem();
        for (int i = 0; i < frames; ++i)
            for (size_t t = 0; techniqueOf(system, t); ++t) techniqueOf(system, t)->update(0.1f);
        return system;
    }
};

// A technique body that carries copies of the technique named.
std::string carrying(const std::string& name, int quota = 4, const std::string& extra = std::string())
{
    return "  emitted_technique_quota " + std::to_string(quota) + "\n" + extra +
           "  emitter Point\n  {\n   emission_rate 10\n   emits technique_particle " + name + "\n  }\n";
}

TEST_F(ParticleLimits, TechniquesCarryingThemselvesOrEachOtherAreRefusedBeforeTheirPoolsAreBuilt)
{
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> techniques;
    };
    const Case cases[] = {
        {"itself", {{"a", carrying("a")}}},
        {"each other", {{"a", carrying("b")}, {"b", carrying("a")}}},
        {"a circle of three", {{"a", carrying("b", 1)}, {"b", carrying("c", 1)}, {"c", carrying("a", 1)}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_lines.clear();
        PUParticleSystem3D* system = run(c.techniques);
        ASSERT_NE(system, nullptr);
        PUParticleSystem3D* a = techniqueOf(system, 0);
        for (auto& pool : a->getEmittedSystemPools()) EXPECT_EQ(pool.second.activeCount() + pool.second.freeCount(), 0u);
        EXPECT_EQ(a->getPUParticlePool().freeCount(), 0u) << "nothing built";
        // Once for each technique of the system that prepares its pools.
        EXPECT_GE(linesWith("PUParticleSystem3D: technique emit depth 9 is over the limit of 8"), 1u);
        EXPECT_EQ(linesWith("PUParticleSystem3D: "), g_lines.size());
        system->stopParticleSystem();
        PoolManager::getInstance()->getCurrentPool()->clear();
    }
}

TEST_F(ParticleLimits, LevelsOfCarriedTechniquesCountTogetherAgainstTheParticleLimit)
{
    // Five levels of 32 copies, each with 1000 particles: far past the limit, refused at once.
    const std::string particles = "  visual_particle_quota 1000\n";
    std::vector<std::pair<std::string, std::string>> levels;
    for (int i = 0; i < 5; ++i)
        levels.push_back({"t" + std::to_string(i), carrying("t" + std::to_string(i + 1), 32, particles)});
    levels.push_back({"t5", particles + burst(1)});
    PUParticleSystem3D* system = run(levels, 1);
    ASSERT_NE(system, nullptr);
    EXPECT_GE(linesWith("PUParticleSystem3D: particles (with those of emitted techniques) "), 1u);
    EXPECT_EQ(techniqueOf(system, 0)->getPUParticlePool().freeCount(), 0u) << "nothing built";
    system->stopParticleSystem();
    PoolManager::getInstance()->getCurrentPool()->clear();

    // Two levels are within it, and carry their copies.
    g_lines.clear();
    system = run({{"t0", carrying("t1", 4, particles)}, {"t1", particles + burst(1)}}, 1);
    ASSERT_NE(system, nullptr);
    EXPECT_TRUE(g_lines.empty()) << g_lines.front();
    EXPECT_EQ(techniqueOf(system, 0)->getEmittedSystemPools().at("t1").activeCount(), 1u);
}

TEST_F(ParticleLimits, SlavesOfEachOtherAndPlacementsThatFeedTheirObserverStopAfterAFewLevels)
{
    const std::string steady = "  emitter Point\n  {\n   emission_rate 10\n  }\n";
    const std::string slaveOf = "  visual_particle_quota 32768\n  emitter Slave\n  {\n   master_technique_name ";
    const std::string feeding =
        "  visual_particle_quota 32768\n  emitter Point spawn\n  {\n   emission_rate 10\n  }\n"
        "  observer OnEmission\n  {\n   handler DoPlacementParticle\n   {\n    force_emitter spawn\n"
        "    number_of_particles 2\n   }\n  }\n";
    // A full pool whose expiring particles place short-lived ones into it: an expired particle is
    // back in the pool when its observer places, and is taken up again as the placed one, which
    // expires later in the same pass.
    const std::string recycling =
        "  visual_particle_quota 4\n" + burst(4, "   time_to_live 0.05\n") +
        "  emitter Point placed\n  {\n   enabled false\n   time_to_live 0.15\n  }\n"
        "  observer OnExpire\n  {\n   handler DoPlacementParticle\n   {\n    force_emitter placed\n   }\n  }\n";
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> techniques;
        const char* refusal;
    };
    const Case cases[] = {
        {"slaves", {{"a", slaveOf + "b\n  }\n" + steady}, {"b", slaveOf + "a\n  }\n"}}, "PUParticleSystem3D: nested emission 9 is over the limit of 8"},
        {"placement", {{"a", feeding}}, "PUDoPlacementParticleEventHandler: placement chain 9 is over the limit of 8"},
        {"placement taking up its expired particle", {{"a", recycling}},
         "PUDoPlacementParticleEventHandler: placement chain 9 is over the limit of 8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_lines.clear();
        PUParticleSystem3D* system = run(c.techniques);
        ASSERT_NE(system, nullptr);
        EXPECT_EQ(linesWith(c.refusal), 1u);
        EXPECT_LT(techniqueOf(system, 0)->getAliveParticleCount(), 32768u);
        system->stopParticleSystem();
        PoolManager::getInstance()->getCurrentPool()->clear();
    }
}

TEST_F(ParticleLimits, ARibbonTrailAtTheQuotaCapIsSetUpAtOnce)
{
    PUParticleSystem3D* system = run({{"t", "  visual_particle_quota 32768\n"
                                             "  renderer RibbonTrail\n  {\n   max_elements 2\n   colour_change 0 0 0 0\n"
                                             "  }\n" +
                                                 burst(10)}},
                                     1);
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(techniqueOf(system)->getAliveParticleCount(), 10u);
}

TEST_F(ParticleLimits, ASplineTakesPointsUpToItsCountInLinearTime)
{
    PUHermiteSpline spline;
    for (int i = 0; i <= limits::kMaxSplinePoints; ++i) spline.addPoint(Vec3(float(i), float(i % 7), 0));
    ASSERT_EQ(spline.getNumPoints(), limits::kMaxSplinePoints);
    EXPECT_EQ(linesWith("PUHermiteSpline: points 65536 is over the limit of 65535"), 1u);
    // The tangents kept while adding are those of the whole curve.
    const std::vector<Vec3> kept = spline.getTangents();
    spline.computeTangents();
    EXPECT_EQ(kept, spline.getTangents());

    // A closed curve: the first tangent reaches round to the point before the last.
    PUHermiteSpline ring;
    for (const Vec3& p : {Vec3(0, 0, 0), Vec3(1, 0, 0), Vec3(1, 1, 0), Vec3(0, 0, 0)}) ring.addPoint(p);
    const std::vector<Vec3> ringKept = ring.getTangents();
    ring.computeTangents();
    EXPECT_EQ(ringKept, ring.getTangents());
    EXPECT_EQ(ring.getTangents().front(), (Vec3(1, 0, 0) - Vec3(1, 1, 0)) * 0.5f);
}

TEST_F(ParticleLimits, ATinyLineStepAndHugeOctavesCostOneUpdate)
{
    PUParticleSystem3D* system =
        run({{"t", "  affector Line\n  {\n   end 1 0 0\n   time_step 1e-20\n  }\n"
                   "  affector ForceField\n  {\n   octaves 65535\n   forcefield_size 8\n  }\n" +
                       burst(10)}},
            2);
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(linesWith("PUForceFieldAffector: octaves 65535 is over the limit of 32"), 1u);
    EXPECT_EQ(techniqueOf(system)->getAliveParticleCount(), 10u);
}

} // namespace
