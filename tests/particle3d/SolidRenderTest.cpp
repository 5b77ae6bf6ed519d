// Boxes, spheres and models drawn for particles: their meshes and their frames.

#include <gtest/gtest.h>

#include "extensions/particle3d/VXPUParticle3DBoxRender.h"
#include "extensions/particle3d/VXPUParticle3DModelRender.h"
#include "extensions/particle3d/VXPUSphereRender.h"
#include "tests/particle3d/ParticleRenderTestSupport.h"
#include "vexel/3d/VXSprite3D.h"
#include "vexel/renderer/VXVertexIndexBuffer.h"

using namespace vexel;
using namespace vexel_test;

namespace {

const std::string kModels = VX_TEST_MODELS;

class SolidRender : public ParticleRenderFrameTest {
protected:
    template <typename R>
    static R* renderOf(PUParticleSystem3D* technique)
    {
        return technique ? dynamic_cast<R*>(technique->getRender()) : nullptr;
    }

    // Extent of the lit pixels along the middle row and column of the frame.
    static int litRun(bool alongX)
    {
        int lit = 0;
        for (int i = 0; i < kViewWidth; ++i) {
            const Rgba c = alongX ? at(i, 32) : at(32, i);
            if (c != kBlack) ++lit;
        }
        return lit;
    }
};

TEST_F(SolidRender, BoxCornersAndTextureCoordinatesFollowTheParticle)
{
    PUParticleSystem3D* technique = emitted("  renderer Box\n  {\n  }\n");
    auto* render = renderOf<PUParticle3DBoxRender>(technique);
    ASSERT_NE(render, nullptr);
    PUParticle3D* p = firstParticle(technique);
    p->width = 2;
    p->height = 4;
    p->depth = 6;
    render->render(nullptr, Mat4::IDENTITY, technique);
    ASSERT_EQ(render->getVertices().size(), 8u);
    expectNear(render->getVertices()[0].position, Vec3(-1, -2, 3), "vertex 0");
    expectNear(render->getVertices()[0].texCoord, Vec2(0, 0.75f), "vertex 0");
    expectNear(render->getVertices()[7].position, Vec3(1, 2, -3), "vertex 7");
    expectNear(render->getVertices()[7].texCoord, Vec2(0.5f, 0), "vertex 7");
    const std::vector<uint16_t>& indices = render->getIndices();
    ASSERT_EQ(indices.size(), 36u);
    EXPECT_EQ(std::vector<uint16_t>(indices.begin(), indices.begin() + 6), (std::vector<uint16_t>{0, 2, 3, 0, 1, 2}));
    EXPECT_EQ(std::vector<uint16_t>(indices.end() - 3, indices.end()), (std::vector<uint16_t>{5, 4, 1}));

    // A quarter turn of the texture about the view axis: (0, 0.75) goes to (-0.75, 0).
    p->textureRotation = 1.5707963f;
    render->render(nullptr, Mat4::IDENTITY, technique);
    expectNear(render->getVertices()[0].texCoord, Vec2(-0.75f, 0), "turned vertex 0");
}

TEST_F(SolidRender, SphereStartsAndEndsAtItsPolesAndTakesTheWidthAsDiameter)
{
    PUParticleSystem3D* technique = emitted("  renderer Sphere\n  {\n  }\n", 2);
    auto* render = renderOf<PUSphereRender>(technique);
    ASSERT_NE(render, nullptr);
    int k = 0;
    for (PUParticle3D* p : technique->getPUParticlePool().getActiveParticles()) {
        p->position = Vec3(10.0f * k++, 0, 0);
        p->width = 4;
    }
    render->render(nullptr, Mat4::IDENTITY, technique);
    const size_t perSphere = 17 * 17;
    ASSERT_EQ(render->getVertices().size(), 2 * perSphere);
    EXPECT_EQ(render->getIndices().size(), 2u * 6 * 16 * 17);
    for (size_t sphere = 0; sphere < 2; ++sphere) {
        const std::string what = "sphere " + std::to_string(sphere);
        const PUParticleVertex& top = render->getVertices()[sphere * perSphere];
        const PUParticleVertex& bottom = render->getVertices()[(sphere + 1) * perSphere - 1];
        expectNear(top.position, Vec3(10.0f * sphere, 2, 0), what);
        expectNear(top.texCoord, Vec2(0, 1), what);
        expectNear(bottom.position, Vec3(10.0f * sphere, -2, 0), what);
        expectNear(bottom.texCoord, Vec2(1, 0), what);
    }
    // The second sphere's triangles use its own vertices.
    const uint16_t firstOfSecond = render->getIndices()[6 * 16 * 17 + 1];
    EXPECT_EQ(firstOfSecond, perSphere);
    EXPECT_EQ(render->maxParticles(), 40u);
}

TEST_F(SolidRender, QuotasAboveTheIndexLimitDrawOnlyWhatFits)
{
    struct Case {
        const char* type;
        int vertexNumber;
    };
    const Case cases[] = {{"Box", 8 * 1820}, {"Sphere", 289 * 40}};
    for (const Case& c : cases) {
        PUParticleSystem3D* technique = emitted(std::string("  renderer ") + c.type + "\n  {\n  }\n", 50, 5000);
        auto* render = renderOf<PUParticle3DEntityRender>(technique);
        ASSERT_NE(render, nullptr) << c.type;
        testing::internal::CaptureStdout();
        render->render(nullptr, Mat4::IDENTITY, technique);
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_NE(out.find("5000"), std::string::npos) << c.type << ": " << out;
        ASSERT_TRUE(render->hasBuffers()) << c.type;
        EXPECT_EQ(render->getVertexBuffer()->getVertexNumber(), c.vertexNumber) << c.type;
        for (uint16_t index : render->getIndices()) ASSERT_LT(index, c.vertexNumber) << c.type;
    }
}

TEST_F(SolidRender, ClonesAreOfTheSameKindWithTheSameSettings)
{
    const std::string texture = ownFolder() + "/quadrants.png";
    ASSERT_TRUE(writeQuadrantPng(texture));
    PURender* renders[] = {PUParticle3DBoxRender::create(texture), PUSphereRender::create(texture),
                           PUParticle3DModelRender::create("ship.v3b", texture)};
    for (PURender* render : renders) {
        render->setRendererType("kind");
        render->setDepthWrite(true);
        PURender* copy = render->clone();
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(typeid(*copy), typeid(*render));
        EXPECT_EQ(copy->getRendererType(), "kind");
        EXPECT_TRUE(copy->isDepthWrite());
        EXPECT_EQ(copy->ignoresRotationOffset(), render->ignoresRotationOffset());
        if (auto* entity = dynamic_cast<PUParticle3DEntityRender*>(copy)) {
            EXPECT_EQ(entity->getTextureFile(), texture);
        }
    }
    auto* sphereCopy = static_cast<PUSphereRender*>(renders[1]->clone());
    EXPECT_EQ(sphereCopy->getNumberOfRings(), 16);
    EXPECT_EQ(sphereCopy->getNumberOfSegments(), 16);
    auto* modelCopy = static_cast<PUParticle3DModelRender*>(renders[2]->clone());
    EXPECT_EQ(modelCopy->getModelFile(), "ship.v3b");
    EXPECT_EQ(modelCopy->getTextureFile(), texture);
    EXPECT_TRUE(modelCopy->ignoresRotationOffset());
}

TEST_F(SolidRender, BoxesAndSpheresAppearInFramesAtTheirParticlesSize)
{
    struct Case {
        const char* type;
        int across; // lit pixels along the middle row and column
        Rgba corner; // at (25, 25), inside the box's square, outside the sphere's disc
    };
    const Case cases[] = {{"Box", 16, kWhite}, {"Sphere", 16, kBlack}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        PUParticleSystem3D* system =
            loadEffect("solid", effectScript("", std::string("  renderer ") + c.type + "\n  {\n  }", 1, 16));
        ASSERT_NE(system, nullptr);
        show(system);
        EXPECT_EQ(at(32, 32), kWhite);
        EXPECT_NEAR(litRun(true), c.across, 1);
        EXPECT_NEAR(litRun(false), c.across, 1);
        EXPECT_EQ(at(25, 25), c.corner);
        system->removeFromParent();
    }
}

TEST_F(SolidRender, ModelsAreScaledToTheParticleAndMissingOnesHideTheRender)
{
    FileUtils::getInstance()->addSearchPath(kModels);
    // The unit cube, one unit a side from its corner at the origin: a particle of 8 draws it 8 wide,
    // one of 16 twice that.
    for (int size : {8, 16}) {
        SCOPED_TRACE(size);
        PUParticleSystem3D* system = loadEffect("cube", effectScript("", "", 1, static_cast<float>(size)));
        ASSERT_NE(system, nullptr);
        PUParticleSystem3D* technique = techniqueOf(system);
        auto* render = PUParticle3DModelRender::create("cube.obj");
        technique->setRender(render);
        show(system);
        ASSERT_EQ(render->getSprites().size(), 1u);
        expectNear(render->getModelSize(), Vec3(1, 1, 1), "model size");
        EXPECT_NE(at(32 + size / 2, 32 + size / 2), kBlack);
        EXPECT_EQ(at(32 + size + 2, 32 + size / 2), kBlack);
        EXPECT_EQ(at(30, 32 + size / 2), kBlack);
        system->removeFromParent();
    }

    PUParticleSystem3D* system = loadEffect("lost", effectScript("", "", 1, 16));
    ASSERT_NE(system, nullptr);
    auto* missing = PUParticle3DModelRender::create("missing.v3b");
    techniqueOf(system)->setRender(missing);
    testing::internal::CaptureStdout();
    show(system);
    testing::internal::GetCapturedStdout();
    EXPECT_FALSE(missing->isVisible());
    EXPECT_TRUE(missing->getSprites().empty());
    EXPECT_EQ(litPixels(), 0);
}

// A model is made for each particle drawn, when it first needs one, not for the whole quota.
TEST_F(SolidRender, ModelsAreMadeAsTheParticlesNeedThem)
{
    FileUtils::getInstance()->addSearchPath(kModels);
    std::string script = effectScript("", "", 2, 8);
    script.replace(script.find("visual_particle_quota 2"), 23, "visual_particle_quota 500");
    PUParticleSystem3D* system = loadEffect("few", script);
    ASSERT_NE(system, nullptr);
    auto* render = PUParticle3DModelRender::create("cube.obj");
    techniqueOf(system)->setRender(render);
    show(system);
    EXPECT_EQ(techniqueOf(system)->getAliveParticleCount(), 2u);
    EXPECT_EQ(render->getSprites().size(), 2u);
    expectNear(render->getModelSize(), Vec3(1, 1, 1), "model size");
    tick();
    EXPECT_EQ(render->getSprites().size(), 2u) << "kept for the next frames";
}

TEST_F(SolidRender, EntityRenderersOfScriptsDrawTheirModelBundles)
{
    FileUtils::getInstance()->addSearchPath(kModels);
    PUParticleSystem3D* system = loadEffect(
        "ships", effectScript("", "  renderer Entity\n  {\n   mesh_name static-0.7.mesh\n  }", 2, 16, 16, 0));
    ASSERT_NE(system, nullptr);
    auto* render = dynamic_cast<PUParticle3DModelRender*>(techniqueOf(system)->getRender());
    ASSERT_NE(render, nullptr);
    show(system);
    EXPECT_EQ(render->getSprites().size(), 2u) << "one model a quota slot";
    EXPECT_TRUE(render->isVisible());
    // The bundle's square lies at (1, 2) to (2, 3) of its model: at a scale of 16 from (16, 0), the
    // frame's (32, 32) to (48, 48).
    EXPECT_NE(at(40, 40), kBlack);
    EXPECT_EQ(at(28, 40), kBlack);
    EXPECT_EQ(at(40, 52), kBlack);
}

} // namespace
