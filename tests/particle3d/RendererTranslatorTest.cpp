// "renderer" objects of particle scripts: the render each type word makes, its keywords and the
// technique's material applied to it.

#include <gtest/gtest.h>

#include <functional>

#include "extensions/particle3d/VXPUParticle3DBoxRender.h"
#include "extensions/particle3d/VXPUParticle3DModelRender.h"
#include "extensions/particle3d/VXPUParticle3DQuadRender.h"
#include "extensions/particle3d/VXPURendererTranslator.h"
#include "extensions/particle3d/VXPUSphereRender.h"
#include "extensions/particle3d/VXPUTranslateManager.h"
#include "tests/particle3d/ParticleRenderTestSupport.h"
#include "tests/particle3d/ParticleTechniqueTestSupport.h"

using namespace vexel;
using namespace vexel_test;

namespace {

class RendererTranslator : public ParticleTechniqueTest {
protected:
    PUParticleSystem3D* techniqueWith(const std::string& renderers)
    {
        PUParticleSystem3D* system = load("system s\n{\n technique t\n {\n" + renderers + " }\n}\n");
        return system ? techniqueOf(system) : nullptr;
    }

    PUParticle3DQuadRender* billboardWith(const std::string& keywords)
    {
        PUParticleSystem3D* technique = techniqueWith("  renderer Billboard\n  {\n" + keywords + "  }\n");
        return technique ? dynamic_cast<PUParticle3DQuadRender*>(technique->getRender()) : nullptr;
    }

    // Every "renderer" node below the nodes, in script order.
    static void renderersIn(const PUAbstractNodeList& nodes, std::vector<PUObjectAbstractNode*>* found)
    {
        for (PUAbstractNode* node : nodes) {
            if (node->nodeType != PU_OBJECT_NODE) continue;
            auto* object = static_cast<PUObjectAbstractNode*>(node);
            if (object->classWord == "renderer") found->push_back(object);
            renderersIn(object->children, found);
        }
    }
};

TEST_F(RendererTranslator, EmptyBillboardWithoutMaterialIsUntexturedWithEveryDefault)
{
    PUParticle3DQuadRender* render = billboardWith("");
    ASSERT_NE(render, nullptr);
    EXPECT_TRUE(render->getTextureFile().empty());
    EXPECT_EQ(render->getBillboardType(), PUBillboardType::POINT);
    EXPECT_EQ(render->getBillboardOrigin(), PUBillboardOrigin::CENTER);
    EXPECT_EQ(render->getRotateType(), PUBillboardRotationType::TEXCOORD);
    EXPECT_EQ(render->getCommonDirection(), Vec3(0, 0, 1));
    EXPECT_EQ(render->getCommonUp(), Vec3(0, 1, 0));
    EXPECT_EQ(render->getTextureCoordsRows(), 1);
    EXPECT_EQ(render->getTextureCoordsColumns(), 1);
    EXPECT_TRUE(render->getRendererType().empty()) << "the type word comes with a material";
    EXPECT_TRUE(render->isDepthTest());
    EXPECT_FALSE(render->isDepthWrite());
}

TEST_F(RendererTranslator, BillboardKeywordsSetTheRenderAndBadValuesChangeNothing)
{
    PUParticle3DQuadRender* render = billboardWith("   billboard_type oriented_self\n"
                                                   "   billboard_type perpendicular_common\n"
                                                   "   billboard_type sideways\n"
                                                   "   billboard_origin bottom_right\n"
                                                   "   billboard_origin nowhere\n"
                                                   "   common_direction 1 0 0\n"
                                                   "   common_up_vector 0 0 1\n"
                                                   "   common_up_vector 1 2\n"
                                                   "   texture_coords_rows 3\n"
                                                   "   texture_coords_columns 0\n"
                                                   "   billboard_rotation_type vertex\n"
                                                   "   billboard_rotation_type both\n"
                                                   "   unknown_keyword 1\n");
    ASSERT_NE(render, nullptr);
    EXPECT_EQ(render->getBillboardType(), PUBillboardType::PERPENDICULAR_COMMON);
    EXPECT_FALSE(render->getDrawStateBlock()->isCullFace());
    EXPECT_EQ(render->getBillboardOrigin(), PUBillboardOrigin::BOTTOM_RIGHT);
    EXPECT_EQ(render->getCommonDirection(), Vec3(1, 0, 0));
    EXPECT_EQ(render->getCommonUp(), Vec3(0, 0, 1));
    EXPECT_EQ(render->getTextureCoordsRows(), 3);
    EXPECT_EQ(render->getTextureCoordsColumns(), 1) << "0 columns count as one";
    EXPECT_EQ(render->getRotateType(), PUBillboardRotationType::VERTEX);

    PUParticle3DQuadRender* later = billboardWith("   billboard_type oriented_self\n   billboard_type point\n");
    ASSERT_NE(later, nullptr);
    EXPECT_EQ(later->getBillboardType(), PUBillboardType::POINT);
}

TEST_F(RendererTranslator, MeshNamesNameBinaryModelBundlesInsideTheResources)
{
    struct Case {
        const char* body;
        const char* modelFile; // null: no render
    };
    const Case cases[] = {
        {"   mesh_name ship.mesh\n", "ship.v3b"},
        {"   mesh_name models/ship.mesh\n", "models/ship.v3b"},
        {"   mesh_name crate\n", "crate.v3b"},
        {"   mesh_name first.mesh\n   mesh_name second.mesh\n", "second.v3b"},
        {"   mesh_name first.mesh\n   mesh_name ../outside.mesh\n", "first.v3b"},
        {"", nullptr},
        {"   mesh_name /etc/passwd\n", nullptr},
        {"   mesh_name ../../secret.mesh\n", nullptr},
        {"   mesh_name a b\n", nullptr},
    };
    for (const Case& c : cases) {
        PUParticleSystem3D* technique = techniqueWith(std::string("  renderer Entity\n  {\n") + c.body + "  }\n");
        ASSERT_NE(technique, nullptr) << c.body;
        auto* render = dynamic_cast<PUParticle3DModelRender*>(technique->getRender());
        if (!c.modelFile) {
            EXPECT_EQ(technique->getRender(), nullptr) << c.body;
            continue;
        }
        ASSERT_NE(render, nullptr) << c.body;
        EXPECT_EQ(render->getModelFile(), c.modelFile);
        EXPECT_TRUE(render->ignoresRotationOffset());
        EXPECT_TRUE(render->getSprites().empty()) << "nothing is loaded before the first frame";
    }
}

TEST_F(RendererTranslator, EachTypeWordMakesItsKindAndOthersMakeNothing)
{
    const char* script = "system s\n{\n renderer Billboard\n {\n }\n technique t\n {\n"
                         "  renderer Box\n  {\n  }\n"
                         "  renderer Cone\n  {\n  }\n"
                         "  renderer sphere\n  {\n  }\n"
                         " }\n technique u\n {\n"
                         "  renderer Sphere\n  {\n  }\n"
                         " }\n}\n";
    const PUAbstractNodeList* nodes = compileText(script);
    ASSERT_NE(nodes, nullptr);
    PUParticleSystem3D* system = PUParticleSystem3D::create();
    PUTranslateManager::getInstance()->translateParticleScript(system, *nodes);
    std::vector<PUObjectAbstractNode*> renderers;
    renderersIn(*nodes, &renderers);
    ASSERT_EQ(renderers.size(), 5u);
    PUParticleSystem3D* t = techniqueOf(system, 0);
    PUParticleSystem3D* u = techniqueOf(system, 1);
    ASSERT_NE(u, nullptr);
    EXPECT_EQ(renderers[0]->builtObject, nullptr) << "a renderer outside a technique";
    EXPECT_EQ(renderers[1]->builtObject, t->getRender());
    EXPECT_NE(dynamic_cast<PUParticle3DBoxRender*>(t->getRender()), nullptr) << "Cone and sphere leave the Box";
    EXPECT_EQ(renderers[2]->builtObject, nullptr);
    EXPECT_EQ(renderers[3]->builtObject, nullptr) << "type words are case-sensitive";
    EXPECT_EQ(renderers[4]->builtObject, u->getRender());
    EXPECT_NE(dynamic_cast<PUSphereRender*>(u->getRender()), nullptr);
    EXPECT_EQ(system->getRender(), nullptr);
}

TEST(RendererTextureFolder, IsTheTexturesFolderBesideTheScriptsFolder)
{
    const std::pair<const char*, const char*> cases[] = {
        {"res/fx/scripts/fire.pu", "res/fx/textures/"},
        {"/abs/fx/scripts/fire.pu", "/abs/fx/textures/"},
        {"scripts/fire.pu", "textures/"},
        {"fire.pu", "textures/"},
        {"", "textures/"},
    };
    for (const auto& c : cases) EXPECT_EQ(PURendererTranslator::textureFolderFor(c.first), c.second) << c.first;
}

class RendererMaterial : public ParticleRenderFrameTest {};

TEST_F(RendererMaterial, GivesTheTextureDepthBlendAndTypeWord)
{
    PUParticleSystem3D* system = loadEffect(
        "glow", effectScript("glow", "  renderer Billboard\n  {\n  }", 1, 8),
        "   scene_blend add\n   depth_check off\n   depth_write on\n");
    ASSERT_NE(system, nullptr);
    auto* render = dynamic_cast<PUParticle3DQuadRender*>(techniqueOf(system)->getRender());
    ASSERT_NE(render, nullptr);
    EXPECT_EQ(render->getTextureFile(), effectFolder + "/textures/glow.png");
    EXPECT_NE(render->getTexture(), nullptr);
    EXPECT_EQ(render->getRendererType(), "Billboard");
    EXPECT_FALSE(render->isDepthTest());
    EXPECT_TRUE(render->isDepthWrite());
    EXPECT_EQ(render->getStateBlock()->getBlendSrc(), GLenum(GL_ONE));
    EXPECT_EQ(render->getStateBlock()->getBlendDst(), GLenum(GL_ONE));
    // The mesh keeps the depth settings it was made with; it blends as its technique does.
    EXPECT_TRUE(render->getDrawStateBlock()->isDepthTest());
    EXPECT_FALSE(render->getDrawStateBlock()->isDepthWrite());


    // A texture that does not load leaves the render untextured.
    testing::internal::CaptureStdout();
    PUParticle3DQuadRender* untextured = PUParticle3DQuadRender::create(effectFolder + "/textures/missing.png");
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(untextured->getTexture(), nullptr);
    EXPECT_TRUE(untextured->getTextureFile().empty());
}

} // namespace

namespace {

TEST_F(RendererTranslator, TheRendersFixtureGivesEachTechniqueItsKind)
{
    testing::internal::CaptureStdout();
    PUParticleSystem3D* system =
        PUParticleSystem3D::create(std::string(VX_TEST_FIXTURES) + "/particle3d/scripts/renders.pu");
    testing::internal::GetCapturedStdout();
    ASSERT_NE(system, nullptr);
    auto* billboards = dynamic_cast<PUParticle3DQuadRender*>(techniqueOf(system, 0)->getRender());
    ASSERT_NE(billboards, nullptr);
    EXPECT_EQ(billboards->getRendererType(), "Billboard") << "the technique has a material";
    EXPECT_EQ(billboards->getBillboardType(), PUBillboardType::PERPENDICULAR_SELF);
    EXPECT_EQ(billboards->getBillboardOrigin(), PUBillboardOrigin::BOTTOM_CENTER);
    EXPECT_EQ(billboards->getTextureCoordsColumns(), 4);
    EXPECT_NE(dynamic_cast<PUParticle3DBoxRender*>(techniqueOf(system, 1)->getRender()), nullptr);
    EXPECT_NE(dynamic_cast<PUSphereRender*>(techniqueOf(system, 2)->getRender()), nullptr);
    auto* ships = dynamic_cast<PUParticle3DModelRender*>(techniqueOf(system, 3)->getRender());
    ASSERT_NE(ships, nullptr);
    EXPECT_EQ(ships->getModelFile(), "ship.v3b");

    // Running it, without a frame drawn, touches no render resource.
    system->startParticleSystem();
    for (int i = 0; i < 3; ++i) techniqueOf(system, i)->update(0.1f);
    EXPECT_EQ(techniqueOf(system, 0)->getAliveParticleCount(), 8);
    EXPECT_FALSE(billboards->hasBuffers());
}

} // namespace
