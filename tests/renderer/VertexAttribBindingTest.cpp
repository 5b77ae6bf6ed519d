#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include "GLTestContext.h"
#include "vexel/3d/VXMeshVertexIndexData.h"
#include "vexel/renderer/VXGLExtensions.h"
#include "vexel/renderer/VXGLProgram.h"
#include "vexel/renderer/VXVertexAttribBinding.h"
#include "vexel/renderer/VXVertexIndexBuffer.h"

using namespace vexel;

namespace {

// One vertex of the test mesh: position, colour and a normal that the colour program ignores.
struct MeshVertex {
    float position[3];
    float color[4];
    float normal[3];
};

} // namespace

// Run once with vertex-array objects and once with the switch that forces the path without them.
class VertexAttribBindingTest : public GLTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        GLTest::SetUp();
        if (HasFailure()) return;
        _useVAO = GetParam();
        if (_useVAO && !GLExtensions::hasVertexArrayObjects()) GTEST_SKIP() << "no vertex-array objects";
        // The test's own configuration goes with it.
        Configuration::getInstance()->setShareableVAODisabled(!_useVAO);
    }

    // A quad over the left half of the target, in one colour, as a 3D mesh part of six indices.
    MeshIndexData* makeLeftHalfQuad(float r, float g, float b)
    {
        const MeshVertex vertices[] = {
            {{-1, -1, 0}, {r, g, b, 1}, {0, 0, 1}},
            {{0, -1, 0}, {r, g, b, 1}, {0, 0, 1}},
            {{-1, 1, 0}, {r, g, b, 1}, {0, 0, 1}},
            {{0, 1, 0}, {r, g, b, 1}, {0, 0, 1}},
        };
        MeshData mesh;
        const float* floats = &vertices[0].position[0];
        const size_t floatCount = 4 * sizeof(MeshVertex) / sizeof(float);
        mesh.vertices.assign(floats, floats + floatCount);
        mesh.partIndices.push_back({0, 1, 2, 2, 1, 3});
        mesh.attributes = {
            {3, GL_FLOAT, GLProgram::VERTEX_ATTRIB_POSITION, 12},
            {4, GL_FLOAT, GLProgram::VERTEX_ATTRIB_COLOR, 16},
            {3, GL_FLOAT, GLProgram::VERTEX_ATTRIB_NORMAL, 12},
        };
        return MeshVertexData::create(mesh)->getMeshIndexDataByIndex(0);
    }

    void drawBound(GLProgramState* state)
    {
        state->applyGLProgram(Mat4::IDENTITY);
        state->applyUniforms();
        glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, nullptr);
    }

    bool _useVAO = false;
};

TEST_P(VertexAttribBindingTest, FeedsTheMeshLayoutToTheProgramAndDraws)
{
    MeshIndexData* mesh = makeLeftHalfQuad(0, 1, 0);
    GLProgramState* state = GLProgramState::getOrCreateWithGLProgramName(GLProgram::SHADER_NAME_POSITION_COLOR);
    VertexAttribBinding* binding = VertexAttribBinding::create(mesh, state);
    ASSERT_TRUE(binding);
    // The normal is in the layout but not in the program.
    EXPECT_EQ(binding->getVertexAttribsFlags(), GLStateCache::VERTEX_ATTRIB_FLAG_POSITION | GLStateCache::VERTEX_ATTRIB_FLAG_COLOR);

    binding->bind();
    if (_useVAO) {
        EXPECT_NE(integer(GL_VERTEX_ARRAY_BINDING_OES), 0);
    } else {
        EXPECT_EQ(integer(GL_VERTEX_ARRAY_BINDING_OES), 0);
        EXPECT_EQ(integer(GL_ARRAY_BUFFER_BINDING), static_cast<GLint>(mesh->getVertexBuffer()->getVBO()));
    }
    drawBound(state);
    binding->unbind();
    expectPixelNear(8, 16, {0, 255, 0, 255});
    expectPixelNear(24, 16, {0, 0, 0, 0});
    EXPECT_EQ(integer(GL_VERTEX_ARRAY_BINDING_OES), 0);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_P(VertexAttribBindingTest, TwoMeshesDrawOneAfterTheOther)
{
    MeshIndexData* left = makeLeftHalfQuad(1, 0, 0);
    MeshIndexData* other = makeLeftHalfQuad(0, 0, 1);
    GLProgramState* state = GLProgramState::getOrCreateWithGLProgramName(GLProgram::SHADER_NAME_POSITION_COLOR);
    VertexAttribBinding* first = VertexAttribBinding::create(left, state);
    VertexAttribBinding* second = VertexAttribBinding::create(other, state);
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);

    first->bind();
    drawBound(state);
    first->unbind();
    expectPixelNear(8, 16, {255, 0, 0, 255});
    // Quads of 2D code drawn in between use client memory with the default vertex array state.
    const float white[] = {1, 1, 1, 1};
    glViewport(16, 0, 16, 32);
    GLProgramCache::getInstance()->getGLProgram(GLProgram::SHADER_NAME_POSITION_COLOR)->setUniformsForBuiltins(Mat4::IDENTITY);
    drawQuad(white);
    glViewport(0, 0, kSize, kSize);
    expectPixelNear(24, 16, {255, 255, 255, 255});

    second->bind();
    drawBound(state);
    second->unbind();
    expectPixelNear(8, 16, {0, 0, 255, 255});
}

TEST_P(VertexAttribBindingTest, OneLiveBindingPerMeshAndState)
{
    MeshIndexData* mesh = makeLeftHalfQuad(1, 1, 1);
    GLProgramState* shared = GLProgramState::getOrCreateWithGLProgramName(GLProgram::SHADER_NAME_POSITION_COLOR);
    VertexAttribBinding* binding = VertexAttribBinding::create(mesh, shared);
    ASSERT_TRUE(binding);
    binding->retain();
    EXPECT_EQ(VertexAttribBinding::create(mesh, shared), binding);
    GLProgramState* own = shared->clone();
    VertexAttribBinding* another = VertexAttribBinding::create(mesh, own);
    EXPECT_NE(another, binding);
    EXPECT_EQ(VertexAttribBinding::create(nullptr, shared), nullptr);

    // Once it died, the pair gets a new binding.
    const unsigned id = binding->getObjectId();
    binding->release();
    AutoreleasePool* pool = PoolManager::getInstance()->getCurrentPool();
    pool->clear();
    mesh = makeLeftHalfQuad(1, 1, 1);
    mesh->retain();
    VertexAttribBinding* fresh = VertexAttribBinding::create(mesh, shared);
    ASSERT_TRUE(fresh);
    EXPECT_NE(fresh->getObjectId(), id);
    mesh->release();
}

INSTANTIATE_TEST_SUITE_P(VertexArrayPaths, VertexAttribBindingTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "WithVAO" : "WithoutVAO"; });
