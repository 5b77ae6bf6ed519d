#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "extensions/particle3d/VXPUBeamRender.h"
#include "extensions/particle3d/VXPUParticleSystem3D.h"
#include "extensions/particle3d/VXPURibbonTrailRender.h"
#include "tests/3d/CameraSceneTest.h"
#include "tests/support/MidRenderNode.h"
#include "tests/particle3d/ParticleScriptTestSupport.h"

using namespace vexel;

namespace {

// Beams and ribbon trails of particle scripts, drawn by a camera at (0, 0, 100) looking at the
// origin, where the systems stand: one unit is a little over half a pixel.
class ChainRenderTest : public vexel_test::CameraSceneTest {
protected:
    void SetUp() override
    {
        CameraSceneTest::SetUp();
        srand(3);
        camera->setPosition3D(Vec3(0, 0, 100));
        camera->lookAt(Vec3(0, 0, 0));
    }

    PUParticleSystem3D* load(const std::string& text)
    {
        testing::internal::CaptureStdout();
        PUParticleSystem3D* system = PUParticleSystem3D::create(vexel_test::writeScriptFile(text));
        testing::internal::GetCapturedStdout();
        EXPECT_NE(system, nullptr) << text;
        return system;
    }

    // "system s { technique t { <body> } }" in the scene, and its technique.
    PUParticleSystem3D* techniqueIn(const std::string& body)
    {
        system = load("system s\n{\n technique t\n {\n" + body + "\n }\n}\n");
        if (!system) return nullptr;
        addSeen(system);
        for (Node* child : system->getChildren())
            if (auto* technique = dynamic_cast<PUParticleSystem3D*>(child)) return technique;
        return nullptr;
    }

    // The lightning fixture (a bolt and a comet) in the scene, started.
    PUParticleSystem3D* startLightning()
    {
        testing::internal::CaptureStdout();
        system = PUParticleSystem3D::create(std::string(VX_TEST_FIXTURES) + "/particle3d/scripts/lightning.pu");
        testing::internal::GetCapturedStdout();
        if (!system) return nullptr;
        addSeen(system);
        system->startParticleSystem();
        return system;
    }

    static bool lit(const std::array<uint8_t, 4>& rgba) { return rgba[0] > 100 || rgba[1] > 100 || rgba[2] > 100; }

    static int pixelsFromCentre(float units) { return static_cast<int>(std::lround(units * 32 / (100 * std::tan(M_PI / 6)))); }

    PUParticleSystem3D* system = nullptr;
};

// One particle standing at (30, 0, 0) for good.
const char* kStandingParticle = "  visual_particle_quota 4\n  default_particle_width 4\n  default_particle_height 4\n"
                                "  emitter Point\n  {\n   position 30 0 0\n   velocity 0\n   time_to_live 100\n"
                                "   emission_rate 1\n   force_emission true\n  }\n";

// Particles that live 0.5 s each, one every 0.25 s, moving along +x.
const char* kShortLivedParticles = "  visual_particle_quota 2\n"
                                   "  emitter Point\n  {\n   angle 0\n   direction 1 0 0\n   velocity 30\n"
                                   "   time_to_live 0.5\n   emission_rate 4\n  }\n";

bool anyRenderData(PUParticleSystem3D* technique)
{
    PUParticle3DPool& pool = technique->getPUParticlePool();
    for (PUParticle3D* particle : pool.getActiveParticles())
        if (particle->renderData) return true;
    for (PUParticle3D* particle : pool.getFreeParticles())
        if (particle->renderData) return true;
    return false;
}

} // namespace

TEST_F(ChainRenderTest, BeamReachesFromTheOriginToItsParticle)
{
    PUParticleSystem3D* technique =
        techniqueIn(std::string(kStandingParticle) + "  renderer Beam\n  {\n   beam_deviation 0\n  }\n");
    ASSERT_NE(technique, nullptr);
    ASSERT_NE(dynamic_cast<PUBeamRender*>(technique->getRender()), nullptr);
    system->startParticleSystem();
    run();
    tick();

    ASSERT_EQ(technique->getAliveParticleCount(), 1);
    EXPECT_EQ(nodeDrawCalls(), 1u);
    const int y = kViewHeight / 2;
    EXPECT_TRUE(lit(pixel(kViewWidth / 2 + pixelsFromCentre(15), y))) << "half way to the particle";
    EXPECT_FALSE(lit(pixel(kViewWidth / 2 - pixelsFromCentre(15), y))) << "nothing on the far side";
    EXPECT_FALSE(lit(pixel(kViewWidth / 2 + pixelsFromCentre(15), y + pixelsFromCentre(10)))) << "4 units wide";
}

TEST_F(ChainRenderTest, BeamsAndTrailsAreDrawnWhereTheirSystemStands)
{
    const std::string movingParticle = "  visual_particle_quota 4\n"
                                       "  emitter Point\n  {\n   angle 0\n   direction 1 0 0\n   velocity 30\n"
                                       "   time_to_live 100\n   emission_rate 1\n   force_emission true\n  }\n";
    const std::string beam = std::string(kStandingParticle) + "  renderer Beam\n  {\n   beam_deviation 0\n  }\n";
    const std::string trail = movingParticle + "  renderer RibbonTrail\n  {\n   random_initial_colour false\n"
                                               "   initial_colour 0 1 0 1\n   ribbontrail_length 60\n"
                                               "   ribbontrail_width 6\n  }\n";
    // Each draws along +x for 30 units from where its technique stands: (-40, 20) in the world.
    struct Case {
        const char* what;
        std::string body;
        bool moveSystem;
    };
    const Case cases[] = {
        {"beam of a moved system", beam, true},
        {"beam of a technique with a position", "  position -40 20 0\n" + beam, false},
        {"trail of a moved system", trail, true},
        {"trail of a technique with a position", "  position -40 20 0\n" + trail, false},
    };
    run();
    for (const Case& c : cases) {
        PUParticleSystem3D* technique = techniqueIn(c.body);
        ASSERT_NE(technique, nullptr) << c.what;
        if (c.moveSystem) system->setPosition3D(Vec3(-40, 20, 0));
        system->startParticleSystem();
        tick(60);

        const int cx = kViewWidth / 2 - pixelsFromCentre(40), cy = kViewHeight / 2 + pixelsFromCentre(20);
        EXPECT_TRUE(lit(pixel(cx + pixelsFromCentre(15), cy))) << c.what << ": half way along";
        EXPECT_FALSE(lit(pixel(cx - pixelsFromCentre(10), cy))) << c.what << ": behind its start";
        EXPECT_FALSE(lit(pixel(kViewWidth / 2 + pixelsFromCentre(15), kViewHeight / 2)))
            << c.what << ": nothing where it would stand at the origin";
        scene->removeChild(system);
    }
}

TEST_F(ChainRenderTest, BeamPointsGlideOrJumpToTargetsBesideTheLine)
{
    PUParticleSystem3D* technique =
        techniqueIn(std::string(kStandingParticle) + "  renderer Beam\n  {\n   number_of_segments 1\n  }\n");
    auto* beam = technique ? dynamic_cast<PUBeamRender*>(technique->getRender()) : nullptr;
    ASSERT_NE(beam, nullptr);
    system->startParticleSystem();
    technique->update(0.1f);
    PUParticle3D* particle = technique->getPUParticlePool().getActiveParticles().front();
    auto* data = dynamic_cast<PUParticle3DBeamVisualData*>(particle->renderData);
    ASSERT_NE(data, nullptr);

    // New targets: a point of the line, 300 units to one side.
    particle->position = Vec3(0, 100, 0);
    data->timeUntilUpdate = 0;
    beam->updateParticle(particle, 0.1f, true);
    const Vec3 aside = data->targetPoints[0] - Vec3(0, 50, 0);
    EXPECT_NEAR(aside.length(), 300, 1e-2f);
    EXPECT_NEAR(aside.y, 0, 1e-3f);
    EXPECT_NEAR(data->timeUntilUpdate, 0, 1e-6f) << "the interval is added to what was left";

    // Between updates the points glide by dt of the way, or jump when asked.
    data->timeUntilUpdate = 1;
    data->currentPoints[0] = Vec3(0, 0, 0);
    data->targetPoints[0] = Vec3(10, 0, 0);
    beam->updateParticle(particle, 0.1f, true);
    EXPECT_NEAR(data->currentPoints[0].x, 1, 1e-5f);
    beam->setJumpSegments(true);
    beam->updateParticle(particle, 0.1f, true);
    EXPECT_EQ(data->currentPoints[0], data->targetPoints[0]);
}

TEST_F(ChainRenderTest, BeamSettingsAreBoundedAndCloned)
{
    // More segments than a beam has places for.
    PUParticleSystem3D* technique = techniqueIn(std::string(kStandingParticle) +
                                                "  renderer Beam\n  {\n   beam_number_segments 150\n"
                                                "   max_elements 5\n   beam_texcoord_direction tcd_u\n  }\n");
    auto* beam = technique ? dynamic_cast<PUBeamRender*>(technique->getRender()) : nullptr;
    ASSERT_NE(beam, nullptr);
    EXPECT_EQ(beam->getNumberOfSegments(), PUParticle3DBeamVisualData::MAX_BEAM_SEGMENTS);
    beam->setRendererType("Beam");
    system->startParticleSystem();
    for (int frame = 0; frame < 3; ++frame) technique->update(0.2f); // new targets of 100 points each frame
    ASSERT_NE(beam->getChain(), nullptr);
    EXPECT_EQ(beam->getChain()->getChainCount(), 4u);
    EXPECT_EQ(beam->getChain()->getElementCount(3), 5u);
    EXPECT_TRUE(beam->getChain()->isTexCoordsEnabled());
    beam->setUseVertexColours(true);
    EXPECT_FALSE(beam->getChain()->isTexCoordsEnabled()) << "colours or texture coordinates, not both";
    EXPECT_TRUE(beam->getChain()->isVertexColoursEnabled());

    auto* copy = static_cast<PUBeamRender*>(beam->clone());
    EXPECT_EQ(copy->getRendererType(), "Beam");
    EXPECT_EQ(copy->getNumberOfSegments(), 100u);
    EXPECT_EQ(copy->getMaxElements(), 5u);
    EXPECT_EQ(copy->getTexCoordDirection(), ALONG_U);
    EXPECT_TRUE(copy->isUseVertexColours());
    EXPECT_TRUE(copy->ignoresRotationOffset());
    EXPECT_EQ(copy->getChain(), nullptr) << "a copy is prepared by its own technique";
}

TEST_F(ChainRenderTest, BeamDataGoesOnlyToVisualParticlesAtEmission)
{
    PUParticleSystem3D* technique = techniqueIn(kStandingParticle);
    ASSERT_NE(technique, nullptr);
    technique->setParticleQuota(1);
    PUBeamRender* beam = PUBeamRender::create();
    technique->setRender(beam);
    beam->prepareResources();
    ASSERT_EQ(beam->getFreeVisualDataCount(), 1u);

    PUParticle3D first, second, emitterParticle;
    emitterParticle.kind = EMITTER_PARTICLE;
    beam->onParticleEmitted(technique, &emitterParticle);
    EXPECT_EQ(emitterParticle.renderData, nullptr);
    beam->onParticleEmitted(technique, &first);
    beam->onParticleEmitted(technique, &second);
    ASSERT_NE(first.renderData, nullptr);
    EXPECT_EQ(second.renderData, nullptr) << "only one slot";
    auto* data = static_cast<PUParticle3DBeamVisualData*>(first.renderData);
    EXPECT_EQ(beam->getChain()->getElement(data->chainIndex, 3).width, 4);

    beam->onParticleExpired(technique, &first);
    EXPECT_EQ(first.renderData, nullptr);
    EXPECT_EQ(beam->getChain()->getElement(data->chainIndex, 3).width, 0) << "an expired beam is hidden";
    PUParticle3D third;
    beam->onParticleEmitted(technique, &third);
    EXPECT_EQ(third.renderData, data);
    beam->onParticleExpired(technique, &third);
    beam->releaseResources();
    EXPECT_EQ(beam->getChain(), nullptr);
}

TEST_F(ChainRenderTest, RibbonTrailFollowsItsParticle)
{
    PUParticleSystem3D* technique = techniqueIn(
        "  visual_particle_quota 4\n"
        "  emitter Point\n  {\n   angle 0\n   direction 1 0 0\n   velocity 30\n   time_to_live 100\n"
        "   emission_rate 1\n   force_emission true\n  }\n"
        "  renderer RibbonTrail\n  {\n   random_initial_colour false\n   initial_colour 0 1 0 1\n"
        "   ribbontrail_length 60\n   ribbontrail_width 6\n  }\n");
    auto* trail = technique ? dynamic_cast<PURibbonTrailRender*>(technique->getRender()) : nullptr;
    ASSERT_NE(trail, nullptr);
    EXPECT_EQ(trail->getInitialColour(), Vec4(0, 1, 0, 1));
    system->startParticleSystem();
    run();
    tick(60); // the particle travels 30 units

    ASSERT_NE(trail->getTrail(), nullptr);
    EXPECT_EQ(trail->getTrailsNode()->getParent(), system) << "the trails stand beside the technique";
    EXPECT_EQ(nodeDrawCalls(), 1u);
    const int y = kViewHeight / 2;
    const auto middle = pixel(kViewWidth / 2 + pixelsFromCentre(15), y);
    EXPECT_GT(middle[1], 100) << "green along the path";
    EXPECT_LT(middle[0], 50);
    EXPECT_FALSE(lit(pixel(kViewWidth / 2 - pixelsFromCentre(10), y))) << "behind the start";
    EXPECT_FALSE(lit(pixel(kViewWidth / 2 + pixelsFromCentre(45), y))) << "ahead of the particle";
}

// Every element of every chain of a small fading trail, as drawn after 1.6 s of spreading
// particles: the trail is followed once a frame however many particles live, and fades on the
// clock that every live particle's update moves on, as it always did.
TEST_F(ChainRenderTest, RibbonTrailsOfManyParticlesFadeAndFollowAsBefore)
{
    PUParticleSystem3D* technique = techniqueIn(
        "  visual_particle_quota 5\n"
        "  emitter Point\n  {\n   angle 40\n   direction 1 0 0\n   velocity 30\n   time_to_live 1\n"
        "   emission_rate 5\n  }\n"
        "  renderer RibbonTrail\n  {\n   random_initial_colour false\n   initial_colour 0 1 0.5 1\n"
        "   colour_change 0.4 0.3 0.2 0.1\n   max_elements 6\n   ribbontrail_length 20\n   ribbontrail_width 4\n  }\n");
    auto* render = technique ? dynamic_cast<PURibbonTrailRender*>(technique->getRender()) : nullptr;
    ASSERT_NE(render, nullptr);
    // Frames of exactly 0.2 s, driven by hand (the director's clock rounds to microseconds from
    // whenever the test starts): five live particles move the clock on by a second a frame, past the
    // fade's half second once or twice.
    // The fade clock is one for the whole program: two updates of a fading trail of its own bring
    // it to 0 (past half a second it starts again from 0, then 0 is added), as in a fresh process.
    PURibbonTrail clock("", 2, 1, true, true);
    clock.setColourChange(0, 1, 1, 1, 1);
    clock.update(1);
    clock.update(0);
    system->startParticleSystem();
    Renderer* renderer = director->getRenderer();
    for (int frame = 0; frame < 8; ++frame) {
        technique->update(0.2f);
        technique->draw(renderer, Mat4::IDENTITY, 0);
        renderer->clear();
    }
    // Position, width and colour of each element, head first, as the trail drew them when it was
    // followed and its clock moved on once for every live particle.
    const char* const kDrawn[] = {
        "",
        "0 0 0 4 0 1 0.5 1 / 0 0 0 4 0 0.94 0.46 0.98",
        "0 0 0 4 0 1 0.5 1 / 0 0 0 4 0 1 0.5 1",
        "16.625 4.553 -5.185 4 0 1 0.5 1 / 15.393 4.216 -4.801 4 0 0.94 0.46 0.98 / 12.315 3.373 -3.841 4 0 0.94 0.46 0.98 / "
        "9.236 2.529 -2.881 4 0 0.88 0.42 0.96 / 6.157 1.686 -1.921 4 0 0.88 0.42 0.96 / 4.310 1.180 -1.344 4 0 0.82 0.38 0.94",
        "9.731 0.845 6.971 4 0 1 0.5 1 / 8.109 0.704 5.809 4 0 0.94 0.46 0.98 / 5.406 0.469 3.873 4 0 0.94 0.46 0.98 / "
        "2.703 0.235 1.936 4 0 0.88 0.42 0.96 / 0 0 0 4 0 0.76 0.34 0.92",
    };
    const PURibbonTrail* trail = render->getTrail();
    ASSERT_NE(trail, nullptr);
    ASSERT_EQ(trail->getChainCount(), 5u);
    for (size_t chain = 0; chain < 5; ++chain) {
        std::vector<float> expected;
        std::istringstream words(kDrawn[chain]);
        for (std::string word; words >> word;)
            if (word != "/") expected.push_back(std::stof(word));
        ASSERT_EQ(trail->getElementCount(chain) * 8, expected.size()) << "chain " << chain;
        for (size_t e = 0; e < trail->getElementCount(chain); ++e) {
            const PUChainElement& element = trail->getElement(chain, e);
            const float drawn[8] = {element.position.x, element.position.y, element.position.z, element.width,
                                    element.colour.x,   element.colour.y,   element.colour.z,   element.colour.w};
            for (size_t k = 0; k < 8; ++k) EXPECT_NEAR(drawn[k], expected[e * 8 + k], 2e-3f) << "chain " << chain << ", element " << e;
        }
    }
}

TEST_F(ChainRenderTest, TechniqueWithoutParentHasNoTrail)
{
    PUParticleSystem3D* technique = PUParticleSystem3D::create();
    technique->retain();
    PURibbonTrailRender* trail = PURibbonTrailRender::create();
    technique->setRender(trail);
    trail->prepareResources();
    EXPECT_EQ(trail->getTrail(), nullptr);
    trail->render(director->getRenderer(), Mat4::IDENTITY, technique);
    EXPECT_EQ(technique->getListeners().size(), 1u);
    technique->setRender(PURibbonTrailRender::create());
    PoolManager::getInstance()->getCurrentPool()->clear(); // the first render goes
    EXPECT_TRUE(technique->getListeners().empty()) << "a render that goes no longer listens";
    technique->release();
}

TEST_F(ChainRenderTest, RestartedTechniquesForgetTheDataOfTheirLastRun)
{
    run();
    for (const char* name : {"Beam", "RibbonTrail"}) {
        PUParticleSystem3D* technique =
            techniqueIn(std::string(kShortLivedParticles) + "  renderer " + name + "\n  {\n  }\n");
        ASSERT_NE(technique, nullptr);
        ASSERT_NE(technique->getRender(), nullptr) << name;
        system->startParticleSystem();
        tick(20);
        EXPECT_TRUE(anyRenderData(technique)) << name;
        system->stopParticleSystem();
        system->startParticleSystem(); // completes the stop: the render lets its data go
        EXPECT_FALSE(anyRenderData(technique)) << name;
        tick(40);
        EXPECT_TRUE(anyRenderData(technique)) << name << ": the new run hands out fresh data";
        EXPECT_EQ(nodeDrawCalls(), 1u) << name;
        scene->removeChild(system);
    }
}

TEST_F(ChainRenderTest, ScriptElementCountsStayWithinTheChainLimit)
{
    run();
    for (const char* name : {"Beam", "RibbonTrail"}) {
        PUParticleSystem3D* technique = techniqueIn(std::string(kShortLivedParticles) + "  renderer " + name +
                                                    "\n  {\n   max_elements 4000000000\n  }\n");
        ASSERT_NE(technique, nullptr);
        system->startParticleSystem();
        tick(20);
        const PUBillboardChain* chain = nullptr;
        if (auto* beam = dynamic_cast<PUBeamRender*>(technique->getRender())) chain = beam->getChain();
        if (auto* trail = dynamic_cast<PURibbonTrailRender*>(technique->getRender())) chain = trail->getTrail();
        ASSERT_NE(chain, nullptr) << name;
        EXPECT_LE(chain->getChainCapacity() * chain->getChainCount(), PUBillboardChain::MAX_ELEMENTS) << name;
        EXPECT_EQ(nodeDrawCalls(), 1u) << name;
        scene->removeChild(system);
    }
}

TEST_F(ChainRenderTest, RendererKeywordsReachTheirRenders)
{
    struct Case {
        const char* renderer;
        bool (*holds)(PURender* render);
    };
    const Case cases[] = {
        {"Beam\n{\n beam_update_interval 0.5\n beam_deviation 12\n beam_jump_segments true\n}",
         [](PURender* r) {
             auto* b = dynamic_cast<PUBeamRender*>(r);
             return b && b->getUpdateInterval() == 0.5f && b->getDeviation() == 12 && b->isJumpSegments();
         }},
        {"Beam\n{\n update_interval 0.25\n beam_vertex_colours true\n beam_max_elements 7\n"
         " beam_texcoord_direction sideways\n}",
         [](PURender* r) {
             auto* b = dynamic_cast<PUBeamRender*>(r);
             return b && b->getUpdateInterval() == 0.25f && b->isUseVertexColours() && b->getMaxElements() == 7 &&
                    b->getTexCoordDirection() == ALONG_V;
         }},
        {"Beam\n{\n number_of_segments -3\n}",
         [](PURender* r) {
             auto* b = dynamic_cast<PUBeamRender*>(r);
             return b && b->getNumberOfSegments() <= PUParticle3DBeamVisualData::MAX_BEAM_SEGMENTS;
         }},
        {"RibbonTrail\n{\n ribbontrail_vertex_colours false\n ribbontrail_max_elements 3\n"
         " ribbontrail_random_initial_colour false\n ribbontrail_initial_colour 0.5 0.5 0.5\n}",
         [](PURender* r) {
             auto* t = dynamic_cast<PURibbonTrailRender*>(r);
             return t && !t->isUseVertexColours() && t->getMaxElements() == 3 && !t->isRandomInitialColour() &&
                    t->getInitialColour() == Vec4(1, 1, 1, 1); // three numbers are not a colour
         }},
        {"RibbonTrail\n{\n use_vertex_colours false\n colour_change 0.1 0.2 0.3 0.4\n"
         " ribbontrail_colour_change 0 0 0 0.25\n}",
         [](PURender* r) {
             auto* t = dynamic_cast<PURibbonTrailRender*>(r);
             return t && !t->isUseVertexColours() && t->getColourChange() == Vec4(0, 0, 0, 0.25f);
         }},
    };
    for (const Case& c : cases) {
        PUParticleSystem3D* technique = techniqueIn(std::string("  renderer ") + c.renderer + "\n");
        ASSERT_NE(technique, nullptr) << c.renderer;
        EXPECT_TRUE(c.holds(technique->getPURender())) << c.renderer;
        scene->removeChild(system);
    }
}

TEST_F(ChainRenderTest, LightningFixtureDrawsItsBoltAndItsComet)
{
    ASSERT_NE(startLightning(), nullptr);
    run();
    tick(60); // the comet climbs 30 units

    EXPECT_EQ(nodeDrawCalls(), 2u) << "one mesh command per chain-based render";
    const int cx = kViewWidth / 2, cy = kViewHeight / 2;
    const auto bolt = pixel(cx - pixelsFromCentre(15), cy);
    EXPECT_GT(bolt[0], 200);
    EXPECT_GT(bolt[2], 200) << "white, the particle's colour";
    const auto comet = pixel(cx, cy + pixelsFromCentre(15));
    EXPECT_GT(comet[0], 200);
    EXPECT_NEAR(comet[1], 128, 40) << "orange, the trail's colour";
    EXPECT_LT(comet[2], 50);
    EXPECT_FALSE(lit(pixel(cx + pixelsFromCentre(15), cy - pixelsFromCentre(15))));
}

// A node drawn first runs code in the middle of the render, as a script's GL node does, that starts
// the system again: its beam and its trail, whose draws are queued by then, are given up (the
// sanitizer run sees their commands read once freed).
TEST_F(ChainRenderTest, ASystemStartedAgainInTheMiddleOfTheRenderKeepsTheChainsItsDrawsWereQueuedWith)
{
    auto* meddler = addSeen(vexel_test::MidRenderNode::make());
    meddler->setGlobalZOrder(-1);
    ASSERT_NE(startLightning(), nullptr);
    run();
    tick(60);
    const int cx = kViewWidth / 2, cy = kViewHeight / 2;
    ASSERT_GT(pixel(cx - pixelsFromCentre(15), cy)[0], 200);

    meddler->during = [this] { system->startParticleSystem(); };
    tick();
    meddler->during = nullptr;
    EXPECT_GT(pixel(cx - pixelsFromCentre(15), cy)[0], 200) << "the bolt of the chain given up, drawn as queued";
    tick(60);
    EXPECT_GT(pixel(cx - pixelsFromCentre(15), cy)[0], 200) << "the bolt of the system started again";
    EXPECT_EQ(nodeDrawCalls(), 2u);
}
