#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "GLTestContext.h"
#include "tests/support/ScratchFolder.h"
#include "vexel/renderer/VXGLProgram.h"
#include "vexel/scene/VXNode.h"

using namespace vexel;

namespace {

const float kQuad[] = {-1, -1, 1, -1, -1, 1, 1, 1};

const char* const kTwoSamplerVert = R"(
attribute vec4 a_position;
attribute vec4 a_color;
varying vec2 v_uv;
void main() { gl_Position = a_position; v_uv = a_position.xy * 0.5 + 0.5; }
)";
const char* const kTwoSamplerFrag = R"(
uniform sampler2D u_first;
uniform sampler2D u_second;
varying vec2 v_uv;
void main() { gl_FragColor = texture2D(u_first, v_uv) + texture2D(u_second, v_uv); }
)";

const char* const kArrayFrag = R"(
uniform vec4 u_list[2];
uniform mat4 u_matrix;
void main() { gl_FragColor = u_list[0] + u_list[1] + u_matrix * vec4(0.0, 0.0, 0.0, 1.0); }
)";
const char* const kPositionVert = "attribute vec4 a_position;\nvoid main() { gl_Position = a_position; }\n";

void drawStrip()
{
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

bool attribEnabled(GLuint index)
{
    GLint enabled = 0;
    glGetVertexAttribiv(index, GL_VERTEX_ATTRIB_ARRAY_ENABLED, &enabled);
    return enabled != 0;
}

GLuint makeSolidTexture(uint8_t r, uint8_t g, uint8_t b)
{
    const uint8_t texel[] = {r, g, b, 255};
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, texel);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    GLStateCache::invalidateStateCache(); // bound directly above
    return texture;
}

struct RecordingHandler : GLProgramState::AutoBindingHandler {
    explicit RecordingHandler(bool answer) : answer(answer) {}
    bool handleAutoBinding(GLProgramState*, Node*, const std::string& uniform, const std::string& binding) override
    {
        calls.push_back(uniform + "=" + binding);
        return answer;
    }
    bool answer;
    std::vector<std::string> calls;
};

} // namespace

using GLProgramStateTest = GLTest;

TEST_F(GLProgramStateTest, NodesAskingForOneKeyShareOneState)
{
    GLProgramState* a = GLProgramState::getOrCreateWithGLProgramName(GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP);
    GLProgramState* b = GLProgramState::getOrCreateWithGLProgramName(GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP);
    ASSERT_TRUE(a);
    EXPECT_EQ(a, b);
    EXPECT_EQ(a->getReferenceCount(), 1u);
    EXPECT_EQ(GLProgramState::getOrCreateWithGLProgramName("NoSuchProgram"), nullptr);
    EXPECT_EQ(a->getVertexAttribCount(), 3);
}

TEST_F(GLProgramStateTest, AppliesUniformAndAttributeValuesAndDraws)
{
    GLProgramState* state = GLProgramState::create(GLProgramCache::getInstance()->getGLProgram(GLProgram::SHADER_NAME_POSITION_U_COLOR));
    ASSERT_TRUE(state);
    state->setUniformVec4("u_color", Vec4(1, 0.5f, 0, 1));
    state->setUniformFloat("u_pointSize", 1.0f);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    state->setVertexAttribPointer(GLProgram::ATTRIBUTE_NAME_POSITION, 2, GL_FLOAT, GL_FALSE, 0, kQuad);
    EXPECT_EQ(state->getVertexAttribsFlags(), GLStateCache::VERTEX_ATTRIB_FLAG_POSITION);

    const ssize_t uniforms = state->getUniformCount();
    state->setUniformFloat("u_missing", 2.0f);
    EXPECT_EQ(state->getUniformValue("u_missing"), nullptr);
    EXPECT_EQ(state->getUniformCount(), uniforms);

    state->apply(Mat4::IDENTITY);
    drawStrip();
    expectPixelNear(16, 16, {255, 128, 0, 255});

    // By location, the same value slot.
    const GLint location = state->getGLProgram()->getUniformLocation("u_color");
    state->setUniformVec4(location, Vec4(0, 0, 1, 1));
    state->applyUniforms();
    drawStrip();
    expectPixelNear(16, 16, {0, 0, 255, 255});
}

TEST_F(GLProgramStateTest, SamplersGetUnitsFromFourAndKeepThem)
{
    GLProgram* program = GLProgram::createWithByteArrays(kTwoSamplerVert, kTwoSamplerFrag);
    ASSERT_TRUE(program);
    GLProgramState* state = GLProgramState::create(program);
    const GLuint red = makeSolidTexture(255, 0, 0);
    const GLuint blue = makeSolidTexture(0, 0, 255);
    const GLuint green = makeSolidTexture(0, 255, 0);

    state->setUniformTexture("u_first", red);
    state->setUniformTexture("u_second", blue);
    EXPECT_EQ(state->getUniformValue("u_first")->getTextureUnit(), 4u);
    EXPECT_EQ(state->getUniformValue("u_second")->getTextureUnit(), 5u);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    state->setVertexAttribPointer(GLProgram::ATTRIBUTE_NAME_POSITION, 2, GL_FLOAT, GL_FALSE, 0, kQuad);
    state->apply(Mat4::IDENTITY);
    drawStrip();
    expectPixelNear(16, 16, {255, 0, 255, 255});

    state->setUniformTexture("u_first", green);
    EXPECT_EQ(state->getUniformValue("u_first")->getTextureUnit(), 4u);
    state->applyUniforms();
    drawStrip();
    expectPixelNear(16, 16, {0, 255, 255, 255});

    // Another program: units handed out afterwards start at 1, known names keep theirs.
    GLProgram* other = GLProgram::createWithByteArrays(kTwoSamplerVert,
        "uniform sampler2D u_third;\nuniform sampler2D u_first;\nvarying vec2 v_uv;\n"
        "void main() { gl_FragColor = texture2D(u_third, v_uv) + texture2D(u_first, v_uv); }");
    ASSERT_TRUE(other);
    state->setGLProgram(other);
    state->setUniformTexture("u_third", red);
    EXPECT_EQ(state->getUniformValue("u_third")->getTextureUnit(), 1u);
    state->setUniformTexture("u_first", blue);
    EXPECT_EQ(state->getUniformValue("u_first")->getTextureUnit(), 4u);
    for (GLuint t : {red, blue, green}) GLStateCache::deleteTexture(t);
}

TEST_F(GLProgramStateTest, PointerValuesAreReadAtEveryApply)
{
    GLProgram* program = GLProgram::createWithByteArrays(kPositionVert, kArrayFrag);
    ASSERT_TRUE(program);
    GLProgramState* state = GLProgramState::create(program);
    Vec4 list[2] = {Vec4(0.5f, 0, 0, 0), Vec4(0, 0, 0, 1)};
    state->setUniformVec4v("u_list", 2, list);
    Mat4 matrix;
    Mat4::createTranslation(0, 0, 1.0f, &matrix); // adds (0, 0, 1) to the colour
    state->setUniformMat4("u_matrix", matrix);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    state->setVertexAttribPointer(GLProgram::ATTRIBUTE_NAME_POSITION, 2, GL_FLOAT, GL_FALSE, 0, kQuad);
    state->apply(Mat4::IDENTITY);
    drawStrip();
    expectPixelNear(16, 16, {128, 0, 255, 255});

    list[1] = Vec4(0, 1, 0, 1);
    state->applyUniforms();
    drawStrip();
    expectPixelNear(16, 16, {128, 255, 255, 255});
}

TEST_F(GLProgramStateTest, AttributePointerWithoutFlagsLeavesArraysAlone)
{
    GLProgramState* state = GLProgramState::create(GLProgramCache::getInstance()->getGLProgram(GLProgram::SHADER_NAME_POSITION_COLOR));
    ASSERT_TRUE(state);
    static const float colors[16] = {};
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    state->setVertexAttribPointer(GLProgram::ATTRIBUTE_NAME_COLOR, 4, GL_FLOAT, GL_FALSE, 0, colors);
    EXPECT_EQ(state->getVertexAttribsFlags(), GLStateCache::VERTEX_ATTRIB_FLAG_COLOR);
    state->setVertexAttribPointer("a_unknown", 4, GL_FLOAT, GL_FALSE, 0, colors);
    EXPECT_EQ(state->getVertexAttribsFlags(), GLStateCache::VERTEX_ATTRIB_FLAG_COLOR);

    state->applyAttributes(false);
    EXPECT_FALSE(attribEnabled(1));
    void* pointer = nullptr;
    glGetVertexAttribPointerv(1, GL_VERTEX_ATTRIB_ARRAY_POINTER, &pointer);
    EXPECT_EQ(pointer, colors);
    state->applyAttributes(true);
    EXPECT_TRUE(attribEnabled(1));

    int called = 0;
    state->setVertexAttribCallback(GLProgram::ATTRIBUTE_NAME_POSITION, [&](VertexAttrib* attrib) {
        ++called;
        EXPECT_EQ(attrib->index, 0u);
    });
    state->applyAttributes(false);
    EXPECT_EQ(called, 1);
    EXPECT_EQ(state->getVertexAttribsFlags(), 3u);
}

TEST_F(GLProgramStateTest, ACloneKeepsAWorkingCallbackWhenTheOriginalDies)
{
    GLProgramState* original = GLProgramState::create(GLProgramCache::getInstance()->getGLProgram(GLProgram::SHADER_NAME_POSITION_U_COLOR));
    ASSERT_TRUE(original);
    original->retain();
    auto calls = std::make_shared<int>(0);
    original->setUniformCallback("u_color", [calls](GLProgram* program, Uniform* uniform) {
        ++*calls;
        program->setUniformLocationWith4f(uniform->location, 0, 1, 0, 1);
    });
    GLProgramState* copy = original->clone();
    original->release();
    original = nullptr;

    glBindBuffer(GL_ARRAY_BUFFER, 0);
    copy->setVertexAttribPointer(GLProgram::ATTRIBUTE_NAME_POSITION, 2, GL_FLOAT, GL_FALSE, 0, kQuad);
    copy->apply(Mat4::IDENTITY);
    drawStrip();
    EXPECT_EQ(*calls, 1);
    expectPixelNear(16, 16, {0, 255, 0, 255});
}

TEST_F(GLProgramStateTest, ShaderFilesShareOneProgramBetweenNewStates)
{
    const std::string vert = vexel_test::ownFolder() + "/state_test.vert";
    const std::string frag = vexel_test::ownFolder() + "/state_test.frag";
    for (auto& file : {std::make_pair(vert, kPositionVert), std::make_pair(frag, kArrayFrag)}) {
        FILE* f = std::fopen(file.first.c_str(), "w");
        ASSERT_TRUE(f);
        std::fputs(file.second, f);
        std::fclose(f);
    }
    GLProgramState* a = GLProgramState::getOrCreateWithShaders(vert, frag, "");
    GLProgramState* b = GLProgramState::getOrCreateWithShaders(vert, frag, "");
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->getGLProgram(), b->getGLProgram());
    EXPECT_EQ(GLProgramCache::getInstance()->getGLProgram(vert + "+" + frag + "+"), a->getGLProgram());
    EXPECT_EQ(GLProgramState::getOrCreateWithShaders(vert, vert, ""), nullptr);
}

TEST_F(GLProgramStateTest, AutoBindingsAreOfferedToHandlersInOrderUntilOneTakesThem)
{
    GLProgramState* state = GLProgramState::create(GLProgramCache::getInstance()->getGLProgram(GLProgram::SHADER_NAME_POSITION_U_COLOR));
    RecordingHandler first(false);
    RecordingHandler second(true);
    state->setParameterAutoBinding("u_color", "node_tint");
    EXPECT_TRUE(first.calls.empty()); // no node bound yet
    state->setNodeBinding(nullptr);
    {
        RecordingHandler third(true);
        state->applyAutoBinding("u_pointSize", "size");
        EXPECT_TRUE(third.calls.empty());
    }
    EXPECT_EQ(first.calls, (std::vector<std::string>{"u_color=node_tint", "u_pointSize=size"}));
    EXPECT_EQ(second.calls, first.calls);
}

// A script's offset is a byte offset into the vertex buffer bound when the state is applied: with
// none bound, or one too small, GL would take it for an address, so it is not applied.
TEST_F(GLProgramStateTest, ABufferOffsetIsAppliedOnlyInsideTheBufferBoundThen)
{
    GLProgramState* state = GLProgramState::create(GLProgramCache::getInstance()->getGLProgram(GLProgram::SHADER_NAME_POSITION_COLOR));
    ASSERT_TRUE(state);
    static const float colors[16] = {};
    GLuint buffers[2] = {};
    glGenBuffers(2, buffers);
    glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
    glBufferData(GL_ARRAY_BUFFER, 64, nullptr, GL_STATIC_DRAW);
    state->setVertexAttribBufferOffset(GLProgram::ATTRIBUTE_NAME_COLOR, 4, GL_FLOAT, GL_FALSE, 0, 16);
    state->applyAttributes(false);
    void* pointer = nullptr;
    glGetVertexAttribPointerv(1, GL_VERTEX_ATTRIB_ARRAY_POINTER, &pointer);
    EXPECT_EQ(pointer, reinterpret_cast<void*>(16));

    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, 0, colors);
    state->applyAttributes(false);
    glGetVertexAttribPointerv(1, GL_VERTEX_ATTRIB_ARRAY_POINTER, &pointer);
    EXPECT_EQ(pointer, colors) << "no buffer bound: nothing applied";

    glBindBuffer(GL_ARRAY_BUFFER, buffers[1]);
    glBufferData(GL_ARRAY_BUFFER, 8, nullptr, GL_STATIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, 0, colors);
    glBindBuffer(GL_ARRAY_BUFFER, buffers[1]);
    state->applyAttributes(false);
    glGetVertexAttribPointerv(1, GL_VERTEX_ATTRIB_ARRAY_POINTER, &pointer);
    EXPECT_EQ(pointer, colors) << "past the end of the bound buffer: nothing applied";
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glDeleteBuffers(2, buffers);
}

// A state from the cache is shared and outlives the nodes bound to it: a dead one is forgotten.
TEST_F(GLProgramStateTest, AStateForgetsItsBoundNodeWhenTheNodeDies)
{
    GLProgramState* state = GLProgramState::getOrCreateWithGLProgramName(GLProgram::SHADER_NAME_POSITION_U_COLOR);
    ASSERT_TRUE(state);
    Node* node = Node::create();
    node->retain();
    PoolManager::getInstance()->getCurrentPool()->clear();
    state->setNodeBinding(node);
    EXPECT_EQ(state->getNodeBinding(), node);
    node->release();
    EXPECT_EQ(state->getNodeBinding(), nullptr);
    RecordingHandler handler(true);
    state->setParameterAutoBinding("u_color", "node_tint");
    EXPECT_TRUE(handler.calls.empty()) << "no node is bound";
}
