#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "extensions/particle3d/VXPUBoxEmitter.h"
#include "extensions/particle3d/VXPUCircleEmitter.h"
#include "extensions/particle3d/VXPUEmitterManager.h"
#include "extensions/particle3d/VXPULineEmitter.h"
#include "extensions/particle3d/VXPUPointEmitter.h"
#include "extensions/particle3d/VXPUPositionEmitter.h"
#include "extensions/particle3d/VXPUSlaveBehaviour.h"
#include "extensions/particle3d/VXPUSlaveEmitter.h"
#include "extensions/particle3d/VXPUSphereSurfaceEmitter.h"
#include "extensions/particle3d/VXPUVectorMath.h"
#include "tests/particle3d/ParticleTechniqueTestSupport.h"
#include "vexel/core/VXRandom.h"

using namespace vexel;

namespace {

class Emitters : public vexel_test::ParticleTechniqueTest {
protected:
    // Counts requested over n updates of dt.
    static std::vector<unsigned> counts(PUEmitter* emitter, int n, float dt)
    {
        std::vector<unsigned> result;
        for (int i = 0; i < n; ++i) result.push_back(emitter->requestedParticleCount(dt));
        return result;
    }

    // Gives the technique's particles the behaviour that makes a slave's particles follow their
    // master's.
    static void followMasters(PUParticleSystem3D* slave)
    {
        PUSlaveBehaviour* follow = PUSlaveBehaviour::create();
        follow->setBehaviourType(PUSlaveBehaviour::TYPE);
        slave->addBehaviourPrototype(follow);
    }

    static unsigned total(const std::vector<unsigned>& counts)
    {
        unsigned sum = 0;
        for (unsigned c : counts) sum += c;
        return sum;
    }

    // The emitter of kind `kind` with the given body lines, in a started technique.
    template <typename T>
    T* emitterIn(const std::string& kind, const std::string& lines, PUParticleSystem3D** techniqueOut = nullptr)
    {
        PUParticleSystem3D* technique = startedTechnique("  emitter " + kind + "\n  {\n" + lines + "\n  }\n");
        if (techniqueOut) *techniqueOut = technique;
        if (!technique || technique->getEmitters().empty()) return nullptr;
        return dynamic_cast<T*>(technique->getEmitters().front());
    }
};

} // namespace

TEST_F(Emitters, RateAccumulatesAcrossUpdates)
{
    PUPointEmitter* emitter = PUPointEmitter::create();
    emitter->handleSystemStart();
    std::vector<unsigned> perFrame = counts(emitter, 60, 1.0f / 60);
    EXPECT_EQ(std::vector<unsigned>(perFrame.begin(), perFrame.begin() + 6), (std::vector<unsigned>{0, 0, 0, 0, 0, 1}));
    EXPECT_EQ(total(perFrame), 10u);

    emitter->setDynEmissionRate(nullptr);
    EXPECT_EQ(total(counts(emitter, 10, 1)), 0u) << "an absent rate requests nothing";
}

TEST_F(Emitters, ForcedEmissionBurstsOncePerStart)
{
    PUPointEmitter* emitter = PUPointEmitter::create();
    emitter->setDynEmissionRate(new PUDynamicAttributeFixed(50));
    emitter->setBurstOnStart(true);
    emitter->handleSystemStart();
    EXPECT_EQ(counts(emitter, 3, 0.1f), (std::vector<unsigned>{50, 0, 0}));
    emitter->handleSystemStart();
    EXPECT_EQ(counts(emitter, 2, 0.1f), (std::vector<unsigned>{50, 0}));
}

TEST_F(Emitters, DurationAndRepeatDelayAlternate)
{
    PUPointEmitter* emitter = PUPointEmitter::create();
    emitter->setDynDuration(new PUDynamicAttributeFixed(2));
    emitter->setDynRepeatDelay(new PUDynamicAttributeFixed(1));
    emitter->handleSystemStart();
    // Ten particles a second, frames of 0.5 s: on for 2 s, off for 1 s, on again.
    std::vector<unsigned> perFrame = counts(emitter, 10, 0.5f);
    EXPECT_EQ(perFrame, (std::vector<unsigned>{5, 5, 5, 5, 0, 0, 5, 5, 5, 5}));

    // Without a repeat delay it stays off, and a restart brings it back.
    PUPointEmitter* once = PUPointEmitter::create();
    once->setDynDuration(new PUDynamicAttributeFixed(1));
    once->handleSystemStart();
    EXPECT_EQ(counts(once, 4, 0.5f), (std::vector<unsigned>{5, 5, 0, 0}));
    EXPECT_TRUE(once->isExhausted());
    once->handleSystemStart();
    EXPECT_TRUE(once->isEnabled());
    EXPECT_EQ(counts(once, 1, 0.5f), (std::vector<unsigned>{5}));
}

TEST_F(Emitters, DirectionFollowsTheAngle)
{
    PUParticleSystem3D* technique = nullptr;
    auto* straight = emitterIn<PUPointEmitter>("Point", "angle 0\ndirection 0 0 2\nvelocity 3", &technique);
    ASSERT_NE(straight, nullptr);
    PUParticle3D particle;
    straight->setupEmittedParticle(&particle);
    EXPECT_EQ(particle.direction, Vec3(0, 0, 3));
    EXPECT_EQ(particle.emissionSpeed, 3);
    EXPECT_FLOAT_EQ(particle.emissionDirectionLength, 1);
    EXPECT_EQ(particle.sourceEmitter, straight);

    auto* cone = emitterIn<PUPointEmitter>("Point", "angle 30\ndirection 0 1 0\nvelocity 1");
    ASSERT_NE(cone, nullptr);
    float widest = 0;
    for (int i = 0; i < 200; ++i) {
        cone->setupEmittedParticle(&particle);
        float angle = std::acos(std::min(1.0f, particle.direction.y)) * 57.29578f;
        EXPECT_LE(angle, 30.01f);
        widest = std::max(widest, angle);
    }
    EXPECT_GT(widest, 25);

    auto* none = emitterIn<PUPointEmitter>("Point", "angle 10\ndirection 0 0 0");
    ASSERT_NE(none, nullptr);
    none->setupEmittedParticle(&particle);
    EXPECT_EQ(particle.direction, Vec3(0, 0, 0));
}

TEST_F(Emitters, RangesDrawColoursAndCells)
{
    RandomHelper::getEngine().seed(3);
    auto* emitter = emitterIn<PUPointEmitter>(
        "Point", "start_colour_range 1 1 1 1\nend_colour_range 0 0 0 1\nstart_texture_coords 2\nend_texture_coords 4");
    ASSERT_NE(emitter, nullptr);
    std::set<uint16_t> cells;
    PUParticle3D particle;
    for (int i = 0; i < 100; ++i) {
        emitter->setupEmittedParticle(&particle);
        cells.insert(particle.textureCoord);
        EXPECT_GE(particle.color.x, 0);
        EXPECT_LE(particle.color.x, 1);
        EXPECT_EQ(particle.color.w, 1);
        EXPECT_EQ(particle.emissionColor, particle.color);
    }
    EXPECT_EQ(cells, (std::set<uint16_t>{2, 3, 4}));
}

TEST_F(Emitters, DimensionsComeFromTheEmitterOrTheTechnique)
{
    struct Case {
        const char* lines;
        Vec3 size;
        bool own;
    };
    const Case cases[] = {
        {"", Vec3(50, 50, 50), false},
        {"all_particle_dimensions 4", Vec3(4, 4, 4), true},
        {"particle_width 2\nparticle_depth 3", Vec3(2, 1, 3), true},
    };
    for (const Case& c : cases) {
        auto* emitter = emitterIn<PUPointEmitter>("Point", c.lines);
        ASSERT_NE(emitter, nullptr);
        PUParticle3D particle;
        emitter->setupEmittedParticle(&particle);
        EXPECT_EQ(Vec3(particle.width, particle.height, particle.depth), c.size) << c.lines;
        EXPECT_EQ(particle.hasOwnDimensions, c.own) << c.lines;
    }
}

TEST_F(Emitters, ShapesPlaceParticlesWithinTheirShape)
{
    PUParticle3D particle;
    auto* box = emitterIn<VXPUBoxEmitter>("Box", "box_width 10");
    ASSERT_NE(box, nullptr);
    for (int i = 0; i < 100; ++i) {
        box->setupEmittedParticle(&particle);
        EXPECT_LE(std::fabs(particle.position.x), 5);
        EXPECT_LE(std::fabs(particle.position.y), 50);
        EXPECT_EQ(particle.position, particle.emissionPosition);
    }

    auto* sphere = emitterIn<PUSphereSurfaceEmitter>("SphereSurface", "radius 3\nauto_direction true\nangle 0");
    ASSERT_NE(sphere, nullptr);
    sphere->setupEmittedParticle(&particle);
    EXPECT_NEAR(particle.position.length(), 3, 1e-4f);
    Vec3 outward = particle.position;
    outward.normalize();
    EXPECT_NEAR(particle.direction.dot(outward) / particle.direction.length(), 1, 1e-4f);

    auto* circle = emitterIn<PUCircleEmitter>("Circle", "emit_random false\nstep 0.5\ncircle_em_angle 0\nradius 2");
    ASSERT_NE(circle, nullptr);
    for (float angle : {0.5f, 1.0f, 1.5f}) {
        circle->setupEmittedParticle(&particle);
        EXPECT_NEAR(particle.position.x, 2 * std::cos(angle), 1e-5f);
        EXPECT_NEAR(particle.position.z, 2 * std::sin(angle), 1e-5f);
        EXPECT_EQ(particle.position.y, 0);
    }
    circle->handleSystemStart();
    circle->setupEmittedParticle(&particle);
    EXPECT_NEAR(particle.position.x, 2 * std::cos(0.5f), 1e-5f) << "a restart begins the steps again";

    auto* tilted = emitterIn<PUCircleEmitter>("Circle", "normal 0 0 1\nradius 1");
    ASSERT_NE(tilted, nullptr);
    for (int i = 0; i < 20; ++i) {
        tilted->setupEmittedParticle(&particle);
        EXPECT_NEAR(particle.position.z, 0, 1e-5f) << "the circle lies in the x-y plane";
    }
}

TEST_F(Emitters, LineWalksToItsEndThenStops)
{
    PUParticleSystem3D* technique = nullptr;
    auto* line = emitterIn<PULineEmitter>("Line", "end 10 0 0\nmin_increment 1\nmax_increment 2\nemission_rate 10", &technique);
    ASSERT_NE(line, nullptr);
    for (int frame = 0; frame < 30; ++frame) technique->update(0.1f);
    std::vector<PUParticle3D*> particles = live(technique);
    ASSERT_GE(particles.size(), 4u);
    EXPECT_EQ(particles[0]->emissionPosition.x, 0);
    // The increments are scaled by the length of the scale vector, which is sqrt(3) at unit scale.
    const float scale = std::sqrt(3.0f);
    for (size_t i = 1; i < particles.size(); ++i) {
        float step = particles[i]->emissionPosition.x - particles[i - 1]->emissionPosition.x;
        EXPECT_GE(step, scale - 1e-4f);
        EXPECT_LE(step, 2 * scale + 1e-4f);
    }
    EXPECT_GE(particles.back()->emissionPosition.x, 10) << "the walk ends at or past the end point";
    EXPECT_LT(particles[particles.size() - 2]->emissionPosition.x, 10);
    EXPECT_EQ(line->requestedParticleCount(1.0f), 0u) << "the walk has finished";
    line->handleSystemStart();
    EXPECT_GT(line->requestedParticleCount(1.0f), 0u);

    auto* wide = emitterIn<PULineEmitter>("Line", "end 10 0 0\nmax_deviation 3", &technique);
    ASSERT_NE(wide, nullptr);
    technique->update(0.01f);
    PUParticle3D particle;
    wide->setupEmittedParticle(&particle);
    for (int i = 0; i < 50; ++i) {
        wide->setupEmittedParticle(&particle);
        EXPECT_EQ(particle.emissionPosition.y, 0);
        EXPECT_GE(particle.emissionPosition.x, 0);
        EXPECT_LE(particle.emissionPosition.x, 10);
        EXPECT_LE((particle.position - particle.emissionPosition).length(), 3 * std::sqrt(3.0f) + 1e-4f);
    }
}

TEST_F(Emitters, PositionListInOrderEmitsEachOnce)
{
    PUParticleSystem3D* technique = nullptr;
    auto* positions = emitterIn<PUPositionEmitter>(
        "Position", "add_position 1 0 0\nadd_position 2 0 0\nadd_position 3 0 0\nrandom_position false\nemission_rate 50",
        &technique);
    ASSERT_NE(positions, nullptr);
    technique->update(1.0f);
    std::vector<PUParticle3D*> particles = live(technique);
    ASSERT_EQ(particles.size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(particles[i]->emissionPosition, Vec3(i + 1.0f, 0, 0));
    technique->update(1.0f);
    EXPECT_EQ(technique->getAliveParticleCount(), 3);

    auto* random = emitterIn<PUPositionEmitter>("Position", "add_position 1 0 0\nadd_position 2 0 0");
    ASSERT_NE(random, nullptr);
    PUParticle3D particle;
    int atFirst = 0;
    for (int i = 0; i < 100; ++i) {
        random->setupEmittedParticle(&particle);
        if (particle.position.x == 1) ++atFirst;
    }
    EXPECT_GE(atFirst, 99);
}

TEST_F(Emitters, MeshSurfaceCountsButPlacesNothing)
{
    PUParticleSystem3D* technique = nullptr;
    auto* mesh = emitterIn<PUMeshSurfaceEmitter>("MeshSurface", "mesh_name rock.obj\nmesh_surface_distribution edge", &technique);
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->getDistribution(), PUMeshSurfaceEmitter::EDGE);
    EXPECT_EQ(mesh->getMeshName(), "rock.obj");
    technique->update(1.0f);
    EXPECT_EQ(technique->getAliveParticleCount(), 10);
}

TEST_F(Emitters, EmitsLaunchesEmittersCarriedByParticles)
{
    PUParticleSystem3D* technique = startedTechnique(
        " emitted_emitter_quota 3\n"
        "  emitter Point launcher\n  {\n   emission_rate 2\n   force_emission true\n   emits emitter_particle carried\n  }\n"
        "  emitter Point carried\n  {\n   emission_rate 10\n  }\n"
        "  emitter Point lost\n  {\n   emits emitter_particle nobody\n  }\n");
    ASSERT_NE(technique, nullptr);
    technique->update(0.1f);
    EXPECT_TRUE(technique->getEmitter("carried")->isMarkedForEmission());
    EXPECT_EQ(technique->getEmitter("lost")->getEmittedObject(), nullptr);
    PUParticle3DPool& carriers = technique->getEmittedEmitterPools()["carried"];
    EXPECT_EQ(carriers.activeCount(), 2u);
    EXPECT_EQ(carriers.freeCount(), 1u);
    // Each carried emitter emits visual particles at its own rate, from the frame it is launched in.
    EXPECT_EQ(technique->getPUParticlePool().activeCount(), 2u);
    technique->update(0.5f);
    EXPECT_EQ(technique->getPUParticlePool().activeCount(), 12u);
}

TEST_F(Emitters, SlaveMirrorsItsMaster)
{
    PUParticleSystem3D* system = load(
        "system s\n{\n technique master\n {\n  emitter Box one\n  {\n   emission_rate 10\n  }\n"
        "  emitter Point two\n  {\n   emission_rate 10\n  }\n }\n"
        " technique slave\n {\n  emitter Slave\n  {\n   master_technique_name master\n"
        "   master_emitter_name one\n   velocity 1\n   emission_rate 100\n  }\n }\n}\n");
    ASSERT_NE(system, nullptr);
    PUParticleSystem3D* master = techniqueOf(system, 0);
    PUParticleSystem3D* slave = techniqueOf(system, 1);
    ASSERT_NE(slave, nullptr);
    followMasters(slave);
    system->startParticleSystem();
    for (int frame = 0; frame < 2; ++frame) {
        slave->update(0.5f);
        master->update(0.5f);
    }
    std::vector<PUParticle3D*> masters = live(master);
    std::vector<PUParticle3D*> slaves = live(slave);
    ASSERT_EQ(masters.size(), 20u);
    ASSERT_EQ(slaves.size(), 10u) << "only the particles of the master's emitter \"one\" are mirrored";
    for (PUParticle3D* particle : slaves) {
        ASSERT_EQ(particle->behaviours.size(), 1u);
        PUParticle3D* followed = static_cast<PUSlaveBehaviour*>(particle->behaviours[0])->masterParticle;
        ASSERT_NE(followed, nullptr);
        EXPECT_EQ(followed->sourceEmitter->getName(), "one");
        EXPECT_EQ(particle->emissionPosition, followed->emissionPosition);
    }
    // A restart registers the slave with its master once.
    system->startParticleSystem();
    slave->update(0.1f);
    EXPECT_EQ(master->getListeners().size(), 1u);
}

TEST_F(Emitters, SlaveLeavesItsMasterWhenItGoes)
{
    PUParticleSystem3D* system = load(
        "system s\n{\n technique master\n {\n  emitter Point\n  {\n  }\n }\n"
        " technique slave\n {\n  emitter Slave\n  {\n   master_technique_name master\n  }\n }\n}\n");
    ASSERT_NE(system, nullptr);
    system->startParticleSystem();
    PUParticleSystem3D* master = techniqueOf(system, 0);
    PUParticleSystem3D* slave = techniqueOf(system, 1);
    slave->update(0.1f);
    ASSERT_EQ(master->getListeners().size(), 1u);
    // Copying another technique onto the slave's releases its emitters; the slave emitter goes with
    // the autorelease pool.
    system->retain();
    PUParticleSystem3D::create()->copyAttributesTo(slave);
    PoolManager::getInstance()->getCurrentPool()->clear();
    EXPECT_TRUE(master->getListeners().empty());
    master->update(1.0f);
    EXPECT_GT(master->getAliveParticleCount(), 0);
    system->release();
}

// Copying another technique onto a master (a script may) destroys the master's particles: the
// slave's particles that followed them stop following and fly on by themselves, the slave lets go
// of its master, and the particles that follow another master go on following it.
TEST_F(Emitters, SlaveParticlesLetGoOfAMasterOverwrittenByACopy)
{
    PUParticleSystem3D* system = load(
        "system s\n{\n technique master\n {\n  emitter Point\n  {\n   emission_rate 10\n  }\n }\n"
        " technique other\n {\n  emitter Point\n  {\n   emission_rate 10\n  }\n }\n"
        " technique slave\n {\n  emitter Slave\n  {\n   master_technique_name master\n   velocity 1\n  }\n"
        "  emitter Slave\n  {\n   master_technique_name other\n   velocity 1\n  }\n }\n}\n");
    ASSERT_NE(system, nullptr);
    system->retain();
    PUParticleSystem3D* master = techniqueOf(system, 0);
    PUParticleSystem3D* other = techniqueOf(system, 1);
    PUParticleSystem3D* slave = techniqueOf(system, 2);
    followMasters(slave);
    system->startParticleSystem();
    for (int frame = 0; frame < 2; ++frame) {
        slave->update(0.5f);
        master->update(0.5f);
        other->update(0.5f);
    }
    std::vector<PUParticle3D*> slaves = live(slave);
    ASSERT_EQ(slaves.size(), 20u);
    const auto followed = [](PUParticle3D* particle) {
        return static_cast<PUSlaveBehaviour*>(particle->behaviours.at(0))->masterParticle;
    };
    const std::vector<PUParticle3D*> others = live(other);
    const auto followsOther = [&](PUParticle3D* particle) {
        return std::find(others.begin(), others.end(), followed(particle)) != others.end();
    };
    size_t followingOther = 0;
    for (PUParticle3D* particle : slaves) {
        ASSERT_NE(followed(particle), nullptr);
        if (followsOther(particle)) ++followingOther;
    }
    ASSERT_EQ(followingOther, 10u);
    auto* first = static_cast<PUSlaveEmitter*>(slave->getEmitters().at(0));
    auto* second = static_cast<PUSlaveEmitter*>(slave->getEmitters().at(1));
    ASSERT_EQ(first->getMaster(), master);

    PUParticleSystem3D::create()->copyAttributesTo(master);
    EXPECT_EQ(master->getAliveParticleCount(), 0);
    for (PUParticle3D* particle : slaves) {
        if (followed(particle)) {
            EXPECT_TRUE(followsOther(particle));
        }
    }
    EXPECT_EQ(std::count_if(slaves.begin(), slaves.end(), followsOther), 10);
    EXPECT_EQ(first->getMaster(), nullptr);
    EXPECT_EQ(second->getMaster(), other);
    slave->update(0.1f);
    EXPECT_EQ(slave->getAliveParticleCount(), 20);
    system->release();
}

TEST_F(Emitters, SlaveOfItsOwnTechniqueOutlivesIt)
{
    PUParticleSystem3D* system = load("system s\n{\n technique self\n {\n  emitter Point\n  {\n  }\n"
                                      "  emitter Slave\n  {\n   master_technique_name self\n  }\n }\n}\n");
    ASSERT_NE(system, nullptr);
    system->startParticleSystem();
    PUParticleSystem3D* technique = techniqueOf(system, 0);
    technique->update(0.1f);
    ASSERT_EQ(technique->getListeners().size(), 1u);
    PUEmitter* slave = technique->getEmitters().at(1);
    slave->retain();
    system->removeChild(technique);
    PoolManager::getInstance()->getCurrentPool()->clear();
    slave->release(); // the technique went first: nothing of it is touched
}

TEST(VectorMath, PerpendicularAndConeDirections)
{
    for (const Vec3& v : {Vec3(1, 0, 0), Vec3(0, 1, 0), Vec3(0.3f, -2, 5)}) {
        Vec3 p = PUVectorMath::perpendicularVector(v);
        EXPECT_NEAR(p.length(), 1, 1e-5f);
        EXPECT_NEAR(p.dot(v), 0, 1e-5f);
        Vec3 unit = v;
        unit.normalize();
        Vec3 cone = PUVectorMath::randomConeDirection(unit, 0.5f, Vec3());
        EXPECT_NEAR(std::acos(std::min(1.0f, cone.dot(unit))), 0.5f, 1e-3f);
    }
}

TEST_F(Emitters, TranslatorAppliesTheCommonKeywords)
{
    struct Case {
        const char* lines;
        bool (*check)(const PUEmitter&);
    };
    const Case cases[] = {
        {"colour 1 0 0 1", [](const PUEmitter& e) { return e.getColor() == Vec4(1, 0, 0, 1); }},
        {"colour 1 0 0", [](const PUEmitter& e) { return e.getColor() == Vec4(1, 1, 1, 1); }},
        {"texture_coords 65537", [](const PUEmitter& e) { return e.getTextureCoord() == 1; }},
        {"direction 0 0 5", [](const PUEmitter& e) { return e.getDirection() == Vec3(0, 0, 1) && e.getUpVector().length() > 0.99f; }},
        {"direction 0 0", [](const PUEmitter& e) { return e.getDirection() == Vec3(0, 1, 0); }},
        {"position 1 2 3", [](const PUEmitter& e) { return e.getLocalPosition() == Vec3(1, 2, 3); }},
        {"orientation 1 0 0 0", [](const PUEmitter& e) { return e.getOrientation().w == 1; }},
        {"enabled false", [](const PUEmitter& e) { return !e.isEnabled(); }},
        {"keep_local true\nauto_direction true\nforce_emission true",
         [](const PUEmitter& e) { return e.isKeepLocal() && e.isAutoDirection() && e.isBurstOnStart(); }},
        {"emits technique_particle sparks",
         [](const PUEmitter& e) { return e.getEmitsType() == TECHNIQUE_PARTICLE && e.getEmitsName() == "sparks"; }},
        {"emits something sparks",
         [](const PUEmitter& e) { return e.getEmitsType() == VISUAL_PARTICLE && e.getEmitsName() == "sparks"; }},
        {"emits emitter_particle a b", [](const PUEmitter& e) { return e.getEmitsName().empty(); }},
        {"emission_rate 7\nemission_rate 8", [](const PUEmitter& e) { return e.getDynEmissionRate()->getValue(0) == 8; }},
        {"emission_rate fast", [](const PUEmitter& e) { return e.getDynEmissionRate()->getValue(0) == 10; }},
        {"velocity dyn_random\n{\n min 2\n max 2\n}", [](const PUEmitter& e) { return e.getDynVelocity()->getValue(0) == 2; }},
        // An attribute object of an unknown kind is a fixed 0: this emitter requests nothing.
        {"emission_rate dyn_unknown\n{\n}", [](const PUEmitter& e) {
             return e.getDynEmissionRate() && e.getDynEmissionRate()->getValue(0) == 0;
         }},
        {"camera_dependency\n{\n}\nunknown_keyword 4", [](const PUEmitter& e) { return e.isEnabled(); }},
    };
    for (const Case& c : cases) {
        auto* emitter = emitterIn<PUPointEmitter>("Point", c.lines);
        ASSERT_NE(emitter, nullptr) << c.lines;
        EXPECT_TRUE(c.check(*emitter)) << c.lines;
    }
}

TEST_F(Emitters, KindWordPicksTheEmitter)
{
    PUParticleSystem3D* system = load(
        "system s\n{\n technique t\n {\n  emitter Box named\n  {\n   box_em_width 4\n  }\n  emitter Circle\n  {\n   angle 30\n  }\n"
        "  emitter Vertex\n  {\n  }\n  emitter box\n  {\n  }\n }\n}\n");
    ASSERT_NE(system, nullptr);
    PUParticleSystem3D* technique = techniqueOf(system);
    ASSERT_EQ(technique->getEmitters().size(), 2u);
    auto* box = dynamic_cast<VXPUBoxEmitter*>(technique->getEmitters()[0]);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getEmitterType(), "Box");
    EXPECT_EQ(box->getName(), "named");
    EXPECT_EQ(box->getBoxWidth(), 4);
    auto* circle = dynamic_cast<PUCircleEmitter*>(technique->getEmitters()[1]);
    ASSERT_NE(circle, nullptr);
    EXPECT_TRUE(circle->getName().empty());
    EXPECT_EQ(circle->getCircleAngle(), 0) << "\"angle\" is the emission angle, not the circle's";
    EXPECT_EQ(circle->getDynAngle()->getValue(0), 30);
    for (const char* word : {"Box", "Circle", "Line", "MeshSurface", "Point", "Position", "Slave", "SphereSurface"}) {
        PUEmitter* made = PUEmitterManager::getInstance()->createEmitter(word);
        ASSERT_NE(made, nullptr) << word;
        EXPECT_NE(PUEmitterManager::getInstance()->getTranslator(word), nullptr) << word;
        PUEmitter* copy = made->clone();
        ASSERT_NE(copy, nullptr) << word;
        EXPECT_EQ(typeid(*copy), typeid(*made)) << word;
    }
    EXPECT_EQ(PUEmitterManager::getInstance()->createEmitter("Vertex"), nullptr);
    EXPECT_EQ(PUEmitterManager::getInstance()->getTranslator("Vertex"), nullptr);
}

TEST_F(Emitters, ClonedTechniqueCopiesItsEmitters)
{
    PUParticleSystem3D* system = load(
        "system s\n{\n technique t\n {\n  emitter Box b\n  {\n   box_width 6\n   emission_rate 3\n   duration 2\n  }\n }\n}\n");
    ASSERT_NE(system, nullptr);
    PUParticleSystem3D* copy = system->clone();
    PUParticleSystem3D* technique = techniqueOf(copy);
    ASSERT_NE(technique, nullptr);
    ASSERT_EQ(technique->getEmitters().size(), 1u);
    auto* box = dynamic_cast<VXPUBoxEmitter*>(technique->getEmitters()[0]);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getBoxWidth(), 6);
    EXPECT_EQ(box->getName(), "b");
    EXPECT_EQ(box->getDynEmissionRate()->getValue(0), 3);
    EXPECT_EQ(box->getTechnique(), technique);
}
