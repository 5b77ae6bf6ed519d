#include <gtest/gtest.h>

#include <xxhash.h>

#include <cstring>
#include <vector>

#include "RendererTestSupport.h"
#include "vexel/renderer/VXCustomCommand.h"
#include "vexel/renderer/VXMeshCommand.h"
#include "vexel/renderer/VXQuadCommand.h"
#include "vexel/renderer/VXTrianglesCommand.h"
#include "vexel/scene/VXCamera.h"

using namespace vexel;

namespace {

class RenderCommandTest : public vexel_test::RendererGLTest {};

// The unbatched textured program, reading V3F_C4B_T2F vertices from the bound vertex buffer.
GLProgramState* meshVertexState()
{
    GLProgramState* state = GLProgramState::getOrCreateWithGLProgramName(GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP);
    const GLsizei stride = sizeof(V3F_C4B_T2F);
    state->setVertexAttribPointer(GLProgram::ATTRIBUTE_NAME_POSITION, 3, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<GLvoid*>(offsetof(V3F_C4B_T2F, vertices)));
    state->setVertexAttribPointer(GLProgram::ATTRIBUTE_NAME_COLOR, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                                  reinterpret_cast<GLvoid*>(offsetof(V3F_C4B_T2F, colors)));
    state->setVertexAttribPointer(GLProgram::ATTRIBUTE_NAME_TEX_COORD, 2, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<GLvoid*>(offsetof(V3F_C4B_T2F, texCoords)));
    return state;
}

uint32_t expectedMaterialID(uint32_t program, uint32_t texture, uint32_t src, uint32_t dst)
{
    const uint32_t words[4] = {program, texture, src, dst}; // little-endian host
    return XXH32(words, sizeof(words), 0);
}

TEST_F(RenderCommandTest, MaterialIDHashesProgramTextureAndBlend)
{
    GLProgramState* state = texturedState();
    V3F_C4B_T2F_Quad quad = vexel_test::clipQuad(-1, -1, 1, 1);
    QuadCommand command;
    command.init(0, 7, state, BlendFunc::PREMULTIPLIED_ALPHA, &quad, 1, Mat4::IDENTITY, 0);
    EXPECT_EQ(command.getMaterialID(),
              expectedMaterialID(state->getGLProgram()->getProgram(), 7, GL_ONE, GL_ONE_MINUS_SRC_ALPHA));
    EXPECT_FALSE(command.isSkipBatching());

    // A second state of the same program batches with the first: the hash covers the program.
    GLProgramState* other = GLProgramState::create(state->getGLProgram());
    QuadCommand twin;
    twin.init(0, 7, other, BlendFunc::PREMULTIPLIED_ALPHA, &quad, 1, Mat4::IDENTITY, 0);
    EXPECT_EQ(twin.getMaterialID(), command.getMaterialID());
}

TEST_F(RenderCommandTest, StatesWithUniformsNeverBatch)
{
    GLProgramState* withUniform =
        GLProgramState::getOrCreateWithGLProgramName(GLProgram::SHADER_NAME_POSITION_TEXTURE_U_COLOR);
    ASSERT_GT(withUniform->getUniformCount(), 0);
    V3F_C4B_T2F_Quad quad = vexel_test::clipQuad(-1, -1, 1, 1);
    QuadCommand quads;
    quads.init(0, 1, withUniform, BlendFunc::NO_BLEND, &quad, 1, Mat4::IDENTITY, 0);
    EXPECT_EQ(quads.getMaterialID(), 0u);
    EXPECT_TRUE(quads.isSkipBatching());

    unsigned short indices[3] = {0, 1, 2};
    TrianglesCommand triangles;
    triangles.init(0, 1, withUniform, BlendFunc::NO_BLEND, {&quad.tl, indices, 3, 3}, Mat4::IDENTITY, 0);
    EXPECT_EQ(triangles.getMaterialID(), 0u);
    EXPECT_FALSE(triangles.isSkipBatching());
}

TEST_F(RenderCommandTest, ReinitWithTheSameMaterialKeepsTheID)
{
    GLProgramState* state = texturedState();
    V3F_C4B_T2F_Quad quad = vexel_test::clipQuad(-1, -1, 1, 1);
    QuadCommand command;
    command.init(0, 3, state, BlendFunc::NO_BLEND, &quad, 1, Mat4::IDENTITY, 0);
    const uint32_t id = command.getMaterialID();
    command.setSkipBatching(true);
    command.init(4, 3, state, BlendFunc::NO_BLEND, &quad, 1, Mat4::IDENTITY, 0);
    EXPECT_EQ(command.getMaterialID(), id);
    EXPECT_TRUE(command.isSkipBatching()) << "the id was not recomputed";
    command.init(4, 4, state, BlendFunc::NO_BLEND, &quad, 1, Mat4::IDENTITY, 0);
    EXPECT_NE(command.getMaterialID(), id);
    EXPECT_FALSE(command.isSkipBatching());
}

TEST_F(RenderCommandTest, TrianglesDropATrailingIncompleteTriangle)
{
    V3F_C4B_T2F verts[3];
    unsigned short indices[7] = {0, 1, 2, 0, 1, 2, 0};
    TrianglesCommand command;
    command.init(0, 0, texturedState(), BlendFunc::NO_BLEND, {verts, indices, 3, 7}, Mat4::IDENTITY, 0);
    EXPECT_EQ(command.getIndexCount(), 6);
}

TEST_F(RenderCommandTest, InitTakesDepthOnlyFor3D)
{
    CustomCommand command;
    EXPECT_EQ(command.getType(), RenderCommand::Type::CUSTOM_COMMAND);
    command.execute(); // no callback: nothing happens

    // A camera 12 units in front of the origin, looking at it.
    Camera* camera = Camera::create();
    camera->setPosition3D(Vec3(0, 0, 12));
    Camera::setVisitingCamera(camera);
    command.init(0, Mat4::IDENTITY, RenderCommand::FLAGS_RENDER_AS_3D);
    EXPECT_TRUE(command.is3D());
    EXPECT_FLOAT_EQ(command.getDepth(), 12);

    Camera::setVisitingCamera(nullptr); // no camera visiting: depth stays
    command.init(0, Mat4::IDENTITY, RenderCommand::FLAGS_RENDER_AS_3D);
    EXPECT_TRUE(command.is3D());
    EXPECT_FLOAT_EQ(command.getDepth(), 12);

    command.init(0, Mat4::IDENTITY, 0);
    EXPECT_FALSE(command.is3D());
    EXPECT_FLOAT_EQ(command.getDepth(), 0);
}

TEST_F(RenderCommandTest, MeshCommandDrawsWithItsProgramStateAndCounts)
{
    GLProgramState* state = meshVertexState();
    V3F_C4B_T2F_Quad quad = vexel_test::clipQuad(-1, -1, 1, 1, Color4B::GREEN);
    const unsigned short indices[6] = {0, 1, 2, 3, 2, 1};
    GLuint buffers[2];
    glGenBuffers(2, buffers);
    glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
    glBufferData(GL_ARRAY_BUFFER, sizeof(quad), &quad, GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof(indices), indices, GL_STATIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    Texture2D* white = solidTexture(Color4B::WHITE);

    MeshCommand mesh;
    mesh.init(0, white->getName(), state, RenderState::StateBlock::create(), buffers[0], buffers[1], GL_TRIANGLES,
              GL_UNSIGNED_SHORT, 6, Mat4::IDENTITY, 0);
    mesh.setTransparent(false);
    EXPECT_TRUE(mesh.is3D());
    renderer->addCommand(&mesh);
    renderer->render();
    EXPECT_EQ(renderer->getDrawCallCount(), 1u);
    EXPECT_EQ(renderer->getDrawnIndexCount(), 6u);
    EXPECT_TRUE(near(pixel(kSize / 2, kSize / 2), Color4B::GREEN));
    glDeleteBuffers(2, buffers);
}

// Meshes of one material share one binding of their buffers and attributes; a mesh of another
// material, or one that asks not to batch, draws with its own.
TEST_F(RenderCommandTest, MeshesOfOneMaterialBatchAndAnotherMaterialBreaksTheBatch)
{
    GLProgramState* state = meshVertexState();
    Texture2D* white = solidTexture(Color4B::WHITE);
    const unsigned short indices[6] = {0, 1, 2, 3, 2, 1};
    // Three quads side by side, each in a vertex buffer of its own.
    const Color4B colours[3] = {Color4B::GREEN, Color4B::RED, Color4B::BLUE};
    GLuint vertexBuffers[3], indexBuffer;
    glGenBuffers(3, vertexBuffers);
    glGenBuffers(1, &indexBuffer);
    for (int i = 0; i < 3; ++i) {
        V3F_C4B_T2F_Quad quad = vexel_test::clipQuad(-1 + i * 2.0f / 3, -1, -1 + (i + 1) * 2.0f / 3, 1, colours[i]);
        glBindBuffer(GL_ARRAY_BUFFER, vertexBuffers[i]);
        glBufferData(GL_ARRAY_BUFFER, sizeof(quad), &quad, GL_STATIC_DRAW);
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof(indices), indices, GL_STATIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);

    struct Mesh { int buffer; bool skipBatching; };
    const Mesh meshes[] = {{0, false}, {0, false}, {1, false}, {2, true}};
    MeshCommand commands[4];
    for (int i = 0; i < 4; ++i) {
        MeshCommand& c = commands[i];
        const GLuint vb = vertexBuffers[meshes[i].buffer];
        c.init(0, white->getName(), state, RenderState::StateBlock::create(), vb, indexBuffer, GL_TRIANGLES,
               GL_UNSIGNED_SHORT, 6, Mat4::IDENTITY, 0);
        c.genMaterialID(white->getName(), state, vb, indexBuffer, GL_ONE, GL_ZERO);
        c.setTransparent(false);
        c.setSkipBatching(meshes[i].skipBatching);
        renderer->addCommand(&c);
    }
    EXPECT_EQ(commands[0].getMaterialID(), commands[1].getMaterialID());
    EXPECT_NE(commands[1].getMaterialID(), commands[2].getMaterialID());
    renderer->render();

    EXPECT_EQ(renderer->getDrawCallCount(), 4u);
    for (int i = 0; i < 3; ++i) {
        const int x = kSize * (2 * i + 1) / 6;
        EXPECT_TRUE(near(pixel(x, kSize / 2), colours[i])) << "quad " << i << " drew from its own buffer";
    }
    // The open batch is closed at the end of the frame: nothing stays bound for the next one.
    GLint bound = -1;
    glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &bound);
    EXPECT_EQ(bound, 0);
    glGetIntegerv(GL_ELEMENT_ARRAY_BUFFER_BINDING, &bound);
    EXPECT_EQ(bound, 0);
    glDeleteBuffers(3, vertexBuffers);
    glDeleteBuffers(1, &indexBuffer);
}

} // namespace
