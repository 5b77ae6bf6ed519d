#include <GLES2/gl2.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "RendererTestSupport.h"
#include "hostkit/uikit/ImageEncoding.h"
#include "vexel/3d/VXMeshVertexIndexData.h"
#include "vexel/renderer/VXMaterial.h"
#include "vexel/renderer/VXMeshCommand.h"
#include "vexel/renderer/VXPass.h"
#include "vexel/renderer/VXTechnique.h"
#include "vexel/renderer/VXTextureCache.h"
#include "vexel/renderer/VXVertexAttribBinding.h"
#include "vexel/renderer/VXVertexIndexBuffer.h"
#include "tests/support/ScratchFolder.h"

using namespace vexel;

namespace {

// A material file with two techniques, written with its shaders and its sampler's image into a
// scratch folder of its own, and the director's texture cache that sampler images load through.
class MaterialTest : public vexel_test::RendererGLTest {
protected:
    void SetUp() override
    {
        vexel_test::RendererGLTest::SetUp();
        if (HasFatalFailure()) return;
        _dir = vexel_test::ownFolder("material");
        cache = director->getTextureCache();

        write("flat.vert", "attribute vec4 a_position;\nvoid main() { gl_Position = a_position; }\n");
        write("flat.frag",
              "uniform vec4 u_color;\nuniform float u_scale;\nuniform sampler2D u_tex;\n"
              "void main() { gl_FragColor = u_color * u_scale * texture2D(u_tex, vec2(0.5)); }\n");
        const std::vector<uint8_t> white(2 * 2 * 4, 255);
        const std::vector<uint8_t> png = hostkit::encodePNG(white.data(), 2, 2, 4);
        write("white.png", std::string(png.begin(), png.end()));
        const std::string shaders = "vertexShader = " + _dir + "/flat.vert\n" +
                                    "fragmentShader = " + _dir + "/flat.frag\n";
        write("box.material",
              "material box\n{\n"
              "    renderState\n    {\n        depthTest = false\n    }\n"
              "    technique lit\n    {\n"
              "        renderState\n        {\n            cullFace = true\n        }\n"
              "        pass\n        {\n"
              "            shader\n            {\n" + shaders +
              "                u_color = 0,1,0,1\n"
              "                u_scale = 1\n"
              "                u_view = VIEW_MATRIX\n"
              "                sampler u_tex\n                {\n"
              "                    path = " + _dir + "/white.png\n"
              "                    mipmap = True\n"
              "                    wrapS = REPEAT\n"
              "                }\n"
              "            }\n"
              "            renderState\n            {\n                blend = false\n            }\n"
              "        }\n"
              "    }\n"
              "    technique outline\n    {\n"
              "        pass\n        {\n"
              "            notes\n            {\n            }\n"
              "            shader\n            {\n" + shaders +
              "            }\n"
              "        }\n"
              "    }\n"
              "}\n");
    }

    void TearDown() override
    {
        vexel_test::RendererGLTest::TearDown();
    }

    void write(const std::string& name, const std::string& bytes)
    {
        std::ofstream(_dir + "/" + name, std::ios::binary) << bytes;
    }

    static GLint texParameter(Texture2D* texture, GLenum name)
    {
        GLStateCache::bindTexture2D(texture->getName());
        GLint value = 0;
        glGetTexParameteriv(GL_TEXTURE_2D, name, &value);
        return value;
    }

    // A quad over the whole target as a 3D mesh part of six indices, positions only.
    static MeshIndexData* fullQuad()
    {
        MeshData mesh;
        mesh.vertices = {-1, -1, 0, 1, -1, 0, -1, 1, 0, 1, 1, 0};
        mesh.partIndices.push_back({0, 1, 2, 2, 1, 3});
        mesh.attributes = {{3, GL_FLOAT, GLProgram::VERTEX_ATTRIB_POSITION, 12}};
        return MeshVertexData::create(mesh)->getMeshIndexDataByIndex(0);
    }

    std::string _dir;
    TextureCache* cache = nullptr;
};

TEST_F(MaterialTest, FileBuildsTechniquesPassesShadersSamplersAndRenderState)
{
    Material* material = Material::createWithFilename(_dir + "/box.material");
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(material->getName(), "box");
    ASSERT_EQ(material->getTechniqueCount(), 2);
    EXPECT_EQ(material->getTechnique()->getName(), "lit");
    material->setTechnique("no such technique");
    EXPECT_EQ(material->getTechnique()->getName(), "lit");
    material->setTechnique("outline");
    EXPECT_EQ(material->getTechnique(), material->getTechniqueByName("outline"));

    // A technique's render state belongs to the material.
    Technique* lit = material->getTechniqueByName("lit");
    EXPECT_FALSE(material->getStateBlock()->isDepthTest());
    EXPECT_TRUE(material->getStateBlock()->isCullFace());
    EXPECT_EQ(lit->getStateBlock()->getBits(), 0u);

    ASSERT_EQ(lit->getPassCount(), 1);
    Pass* pass = lit->getPassByIndex(0);
    EXPECT_FALSE(pass->getStateBlock()->isBlend());
    GLProgramState* state = pass->getGLProgramState();
    ASSERT_NE(state, nullptr);
    ASSERT_NE(state->getUniformValue("u_tex"), nullptr);
    EXPECT_EQ(state->getUniformValue("u_tex")->getType(), UniformValue::Type::VALUE);

    // Mipmaps without a minifying filter take the mipmapped default; unset wraps clamp.
    Texture2D* texture = cache->getTextureForKey(_dir + "/white.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(state->getUniformValue("u_tex")->getTextureId(), texture->getName());
    EXPECT_EQ(texParameter(texture, GL_TEXTURE_MIN_FILTER), GL_LINEAR_MIPMAP_NEAREST);
    EXPECT_EQ(texParameter(texture, GL_TEXTURE_MAG_FILTER), GL_LINEAR);
    EXPECT_EQ(texParameter(texture, GL_TEXTURE_WRAP_S), GL_REPEAT);
    EXPECT_EQ(texParameter(texture, GL_TEXTURE_WRAP_T), GL_CLAMP_TO_EDGE);

    // Without a texture the hash takes all ones for it.
    EXPECT_EQ(pass->getHash(), state->getGLProgram()->getProgram() ^ 0xFFFFFFFFu ^ pass->getStateBlock()->getHash());

    // A namespace other than shader or render state ends the pass: the shader after it is unread.
    Technique* outline = material->getTechniqueByName("outline");
    ASSERT_EQ(outline->getPassCount(), 1);
    EXPECT_EQ(outline->getPassByIndex(0)->getGLProgramState(), nullptr);
}

TEST_F(MaterialTest, MissingFilesAndNamespacesYieldNoMaterial)
{
    EXPECT_EQ(Material::createWithFilename(""), nullptr);
    EXPECT_EQ(Material::createWithFilename(_dir + "/absent.material"), nullptr);
    EXPECT_EQ(Material::createWithFilename(_dir + "/box.material#nothing"), nullptr);
    write("empty.material", "\n");
    EXPECT_EQ(Material::createWithFilename(_dir + "/empty.material"), nullptr);
    // A selected namespace is the material itself.
    Material* selected = Material::createWithFilename(_dir + "/box.material#box");
    ASSERT_NE(selected, nullptr);
    EXPECT_EQ(selected->getTechniqueCount(), 2);
}

TEST_F(MaterialTest, CloneIsDeepAndRefersOnlyToItself)
{
    Material* material = Material::createWithFilename(_dir + "/box.material");
    ASSERT_NE(material, nullptr);
    material->setTechnique("outline");
    Material* copy = material->clone();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getName(), "box");
    ASSERT_EQ(copy->getTechniqueCount(), 2);
    EXPECT_EQ(copy->getTechnique(), copy->getTechniqueByName("outline"));
    EXPECT_FALSE(copy->getStateBlock()->isDepthTest());

    Pass* original = material->getTechniqueByName("lit")->getPassByIndex(0);
    Pass* cloned = copy->getTechniqueByName("lit")->getPassByIndex(0);
    EXPECT_NE(cloned, original);
    EXPECT_EQ(cloned->getTopmost(nullptr), copy);
    EXPECT_EQ(copy->getTechniqueByName("lit")->getTopmost(nullptr), copy);
    ASSERT_NE(cloned->getGLProgramState(), nullptr);
    EXPECT_NE(cloned->getGLProgramState(), original->getGLProgramState());
    EXPECT_EQ(cloned->getGLProgramState()->getGLProgram(), original->getGLProgramState()->getGLProgram());
    EXPECT_FALSE(cloned->getStateBlock()->isBlend());
}

// Drawn both in a batch and alone: each pass of the current technique is bound, drawn and unbound.
class MaterialDrawTest : public MaterialTest, public ::testing::WithParamInterface<bool> {};

TEST_P(MaterialDrawTest, MeshCommandDrawsThroughTheCurrentTechniquesPasses)
{
    Material* material = Material::createWithFilename(_dir + "/box.material");
    ASSERT_NE(material, nullptr);
    // The file's depth and culling settings would hide nothing here, but keep the test about passes.
    material->getStateBlock()->setCullFace(false);
    Technique* lit = material->getTechnique();
    Pass* pass = lit->getPassByIndex(0);
    MeshIndexData* mesh = fullQuad();
    pass->setVertexAttribBinding(VertexAttribBinding::create(mesh, pass->getGLProgramState()));
    ASSERT_NE(pass->getVertexAttributeBinding(), nullptr);
    // A second pass drawing the same quad counts as a second draw call.
    Pass* second = Pass::createWithGLProgramState(lit, pass->getGLProgramState());
    second->setVertexAttribBinding(pass->getVertexAttributeBinding());
    lit->addPass(second);

    MeshCommand command;
    command.init(0, material, mesh->getVertexBuffer()->getVBO(), mesh->getIndexBuffer()->getVBO(), GL_TRIANGLES,
                 GL_UNSIGNED_SHORT, 6, Mat4::IDENTITY, 0);
    command.setTransparent(false);
    command.setSkipBatching(GetParam());
    renderer->addCommand(&command);
    renderer->render();
    EXPECT_EQ(renderer->getDrawCallCount(), 2u);
    EXPECT_EQ(renderer->getDrawnIndexCount(), 12u);
    EXPECT_TRUE(near(pixel(kSize / 2, kSize / 2), Color4B::GREEN));
    // Unbinding restored what the pass overrode.
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
}

INSTANTIATE_TEST_SUITE_P(BatchedAndAlone, MaterialDrawTest, ::testing::Bool());

TEST_F(MaterialTest, MaterialAroundAProgramStateHasOnePass)
{
    GLProgramState* state = texturedState();
    Material* material = Material::createWithGLStateProgram(state);
    ASSERT_NE(material, nullptr);
    ASSERT_EQ(material->getTechniqueCount(), 1);
    ASSERT_EQ(material->getTechnique()->getPassCount(), 1);
    Pass* pass = material->getTechnique()->getPassByIndex(0);
    EXPECT_EQ(pass->getGLProgramState(), state);
    EXPECT_EQ(pass->getTopmost(nullptr), material);
}

} // namespace
