// The render base that every script render kind shares: what it copies, what it keeps per kind and
// how it lets go of per-particle data.

#include <gtest/gtest.h>

#include "extensions/particle3d/VXPURender.h"
#include "tests/particle3d/ParticleTechniqueTestSupport.h"

using namespace vexel;

namespace {

// A kind that keeps nothing of its own: the base's optional operations stay as they are.
struct PlainRender : PURender {
    explicit PlainRender(bool ignoresRotationOffset) : PURender(ignoresRotationOffset) {}
    void render(Renderer*, const Mat4&, ParticleSystem3D*) override { ++draws; }
    PURender* clone() override
    {
        auto* copy = new PlainRender(ignoresRotationOffset());
        copy->autorelease();
        copyAttributesTo(copy);
        return copy;
    }
    using PURender::forgetParticleRenderData;
    int draws = 0;
};

class RenderBaseTest : public vexel_test::ParticleTechniqueTest {};

TEST_F(RenderBaseTest, CopyTakesSharedStateAndTypeWordButNotTheKindsRotationRule)
{
    PlainRender source(true);
    source.setRendererType("Entity");
    source.setDepthTest(false);
    source.setDepthWrite(true);
    source.handleSystemStop();
    PlainRender target(false);

    source.copyAttributesTo(&target);
    EXPECT_EQ(target.getRendererType(), "Entity");
    EXPECT_FALSE(target.isDepthTest());
    EXPECT_TRUE(target.isDepthWrite());
    EXPECT_FALSE(target.isVisible());
    EXPECT_EQ(target.getStateBlock(), source.getStateBlock());
    EXPECT_FALSE(target.ignoresRotationOffset());
    source.copyAttributesTo(nullptr);
    source.copyAttributesTo(&source);
    EXPECT_EQ(source.getRendererType(), "Entity");
}

TEST_F(RenderBaseTest, OptionalOperationsAreHarmlessInAnyOrderAndTheTechniqueDrivesThem)
{
    PUParticleSystem3D* technique = startedTechnique(
        "  emitter Point\n  {\n   emission_rate 3\n   force_emission true\n  }\n");
    ASSERT_NE(technique, nullptr);
    auto* render = new PlainRender(false);
    render->autorelease();
    render->releaseResources();
    render->updateParticle(nullptr, 0.1f, true);
    render->prepareResources();
    render->releaseResources();
    technique->setRender(render);
    EXPECT_EQ(render->getTechnique(), technique);

    technique->update(0.1f);
    ASSERT_EQ(live(technique).size(), 3u);
    technique->draw(nullptr, Mat4::IDENTITY, 0);
    EXPECT_EQ(render->draws, 1);
}

TEST_F(RenderBaseTest, ForgettingRenderDataClearsEveryParticleLiveOrFree)
{
    PUParticleSystem3D* technique = startedTechnique(
        " visual_particle_quota 4\n  emitter Point\n  {\n   emission_rate 2\n   force_emission true\n  }\n");
    ASSERT_NE(technique, nullptr);
    auto* render = new PlainRender(false);
    render->autorelease();
    technique->setRender(render);
    technique->update(0.1f);
    PUParticle3DPool& pool = technique->getPUParticlePool();
    ASSERT_EQ(pool.activeCount(), 2u);
    ASSERT_EQ(pool.freeCount(), 2u);

    Ref* data = render; // any object: the pointers are only compared
    for (PUParticle3D* particle : pool.getActiveParticles()) particle->renderData = data;
    for (PUParticle3D* particle : pool.getFreeParticles()) particle->renderData = data;
    render->forgetParticleRenderData();
    for (PUParticle3D* particle : pool.getActiveParticles()) EXPECT_EQ(particle->renderData, nullptr);
    for (PUParticle3D* particle : pool.getFreeParticles()) EXPECT_EQ(particle->renderData, nullptr);

    PlainRender loose(false);
    loose.forgetParticleRenderData(); // not attached: nothing to walk
}

} // namespace
