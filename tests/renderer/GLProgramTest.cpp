#include <regex>

#include "GLTestContext.h"
#include "LogCapture.h"
#include "RendererTestSupport.h"
#include "tests/support/ScratchFolder.h"
#include "vexel/renderer/VXGLProgram.h"

using namespace vexel;

namespace {

const char* const kColorVert = R"(
attribute vec4 a_position;
attribute vec4 a_color;
varying vec4 v_color;
void main() { gl_Position = VX_MVPMatrix * a_position; v_color = a_color; }
)";
const char* const kColorFrag = R"(
varying vec4 v_color;
void main() { gl_FragColor = v_color; }
)";

const char* const kUniformVert = R"(
attribute vec4 a_position;
void main() { gl_Position = a_position; }
)";
const char* const kUniformFrag = R"(
uniform float u_value;
uniform vec4 u_list[3];
void main() { gl_FragColor = vec4(u_value) + u_list[0] + u_list[2]; }
)";

// Eight rows: larger than the values a program keeps, as a skin's matrix palette is.
const char* const kRowsFrag = R"(
uniform vec4 u_rows[8];
void main() { gl_FragColor = u_rows[0] + u_rows[7]; }
)";

// The first component of a vec4 uniform (GL writes all four).
float uniformVec4X(GLProgram* program, GLint location)
{
    GLfloat value[4] = {-1, -1, -1, -1};
    glGetUniformfv(program->getProgram(), location, value);
    return value[0];
}

float uniformFloat(GLProgram* program, GLint location)
{
    GLfloat value = -1;
    glGetUniformfv(program->getProgram(), location, &value);
    return value;
}

} // namespace

using GLProgramTest = GLTest;

// The built-in uniforms read the director's matrix stacks and frame count: the renderer tests'
// director, which has no GL view.
using GLProgramBuiltInsTest = vexel_test::RendererGLTest;

TEST_F(GLProgramBuiltInsTest, DrawsWithTheBuiltInHeaderFixedLocationsAndProjectionTimesModelView)
{
    GLProgram* program = GLProgram::createWithByteArrays(kColorVert, kColorFrag);
    ASSERT_TRUE(program);
    ASSERT_TRUE(program->getVertexAttrib("a_color"));
    EXPECT_EQ(program->getVertexAttrib("a_position")->index, 0u);
    EXPECT_EQ(program->getVertexAttrib("a_color")->index, 1u);
    EXPECT_EQ(program->getUniform("VX_MVPMatrix"), nullptr); // built-ins are not user uniforms
    EXPECT_NE(program->getBuiltInUniformLocation(GLProgram::UNIFORM_MVP_MATRIX), -1);
    EXPECT_EQ(program->getBuiltInUniformLocation(GLProgram::UNIFORM_P_MATRIX), -1);

    // P halves, MV moves right by 0.5: P x MV puts the quad at x in [-0.25, 0.75] of clip space,
    // MV x P would put it at [0, 1].
    Mat4 projection;
    Mat4::createScale(0.5f, 0.5f, 1.0f, &projection);
    Mat4 modelView;
    Mat4::createTranslation(0.5f, 0.0f, 0.0f, &modelView);
    director->loadMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_PROJECTION, projection);
    director->loadMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW, modelView);
    program->use();
    program->setUniformsForBuiltins();
    const float green[] = {0, 1, 0, 1};
    drawQuad(green);

    expectPixelNear(20, 16, {0, 255, 0, 255});
    expectPixelNear(13, 9, {0, 255, 0, 255});
    expectPixelNear(10, 16, {0, 0, 0, 0});
    expectPixelNear(30, 16, {0, 0, 0, 0});
}

TEST_F(GLProgramBuiltInsTest, SetsNormalMatrixAndTimeFromTheDirectorsFrames)
{
    const char* vert = R"(
attribute vec4 a_position;
varying vec4 v_color;
void main()
{
    gl_Position = a_position;
    vec3 n = VX_NormalMatrix * vec3(1.0, 0.0, 0.0);
    v_color = vec4(n.x, VX_Time.y, VX_SinTime.w, VX_CosTime.w);
}
)";
    GLProgram* program = GLProgram::createWithByteArrays(vert, kColorFrag);
    ASSERT_TRUE(program);
    program->retain(); // outlives the director, whose end drains the autorelease pool
    Mat4 modelView;
    Mat4::createScale(2.0f, 2.0f, 2.0f, &modelView);
    modelView.m[12] = 5.0f; // translation does not reach the normal matrix

    // Before the first frame the animation time is 0: sin 0, cos 0.
    program->use();
    program->setUniformsForBuiltins(modelView);
    drawQuad();
    // Inverse transpose of a uniform scale by 2 halves the normal.
    expectPixelNear(16, 16, {128, 0, 0, 255});

    // Two frames of a quarter second: t = 0.5, sin 0.5, cos 0.5.
    director->setAnimationInterval(0.25);
    director->drawScene();
    director->drawScene();
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    program->use();
    program->setUniformsForBuiltins(modelView);
    drawQuad();
    expectPixelNear(16, 16, {128, 128, 122, 224});

    // Without a director the time is 0 again.
    director->end();
    director->mainLoop();
    EXPECT_EQ(Director::getInstanceIfCreated(), nullptr);
    glClear(GL_COLOR_BUFFER_BIT);
    program->use();
    program->setUniformsForBuiltins(modelView);
    drawQuad();
    expectPixelNear(16, 16, {128, 0, 0, 255});
    program->release();
}

TEST_F(GLProgramTest, CompileAndLinkFailuresAreLoggedAndGiveNoProgram)
{
    LogCapture log;
    EXPECT_EQ(GLProgram::createWithByteArrays("void main() { gl_Position = nonsense; }", kColorFrag), nullptr);
    EXPECT_TRUE(log.contains("vertex shader does not compile"));

    GLProgram* failed = new GLProgram();
    EXPECT_FALSE(failed->initWithByteArrays(kColorVert, "void main() { gl_FragColor = vec4(; }"));
    EXPECT_FALSE(failed->getFragmentShaderLog().empty());
    failed->release();

    // Compiles, but the fragment shader reads a varying the vertex shader never writes.
    const char* unmatched = "varying vec4 v_missing;\nvoid main() { gl_FragColor = v_missing; }";
    EXPECT_EQ(GLProgram::createWithByteArrays(kColorVert, unmatched), nullptr);
    EXPECT_TRUE(log.contains("does not link"));
}

TEST_F(GLProgramTest, CompileTimeDefinesBecomeOneLineEach)
{
    const char* frag = R"(
#if defined(FIRST) && defined(SECOND)
void main() { gl_FragColor = vec4(1.0); }
#else
#error both defines are needed
#endif
)";
    EXPECT_TRUE(GLProgram::createWithByteArrays(kUniformVert, frag, "FIRST;SECOND"));
    LogCapture quiet;
    EXPECT_FALSE(GLProgram::createWithByteArrays(kUniformVert, frag, "FIRST"));
}

TEST_F(GLProgramTest, UniformUploadsSkipValuesAlreadySent)
{
    GLProgram* program = GLProgram::createWithByteArrays(kUniformVert, kUniformFrag);
    ASSERT_TRUE(program);
    program->use();
    const GLint location = program->getUniformLocation("u_value");
    ASSERT_NE(location, -1);

    program->setUniformLocationWith1f(location, 0.25f);
    EXPECT_EQ(uniformFloat(program, location), 0.25f);
    glUniform1f(location, 0.75f); // behind the cache's back
    program->setUniformLocationWith1f(location, 0.25f);
    EXPECT_EQ(uniformFloat(program, location), 0.75f);
    program->setUniformLocationWith1f(location, 0.5f);
    EXPECT_EQ(uniformFloat(program, location), 0.5f);

    // A longer value at a location that held one float replaces it.
    const float four[] = {1, 2, 3, 4};
    EXPECT_TRUE(program->updateUniformLocation(location, four, sizeof(four)));
    EXPECT_FALSE(program->updateUniformLocation(location, four, sizeof(four)));
    EXPECT_FALSE(program->updateUniformLocation(-1, four, sizeof(four)));
    // Locations far beyond the usual small ones (some drivers hand those out) are kept as well.
    for (GLint far : {1023, 1024, 1 << 20}) {
        EXPECT_TRUE(program->updateUniformLocation(far, four, sizeof(four))) << far;
        EXPECT_FALSE(program->updateUniformLocation(far, four, sizeof(four))) << far;
    }
    EXPECT_FALSE(program->updateUniformLocation(location, four, sizeof(four)));
    program->setUniformLocationWith1f(-1, 1.0f); // absent uniform: nothing happens
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(GLProgramTest, LargeUniformArraysAreSentEveryTimeAndForgetTheValueBefore)
{
    GLProgram* program = GLProgram::createWithByteArrays(kUniformVert, kRowsFrag);
    ASSERT_TRUE(program);
    program->use();
    const GLint location = program->getUniformLocation("u_rows[0]");
    ASSERT_NE(location, -1);
    float rows[8 * 4];
    for (int i = 0; i < 8 * 4; ++i) rows[i] = float(i);

    program->setUniformLocationWith4fv(location, rows, 8);
    EXPECT_EQ(uniformVec4X(program, location), 0.0f);
    // The same rows again reach GL: what was sent behind the cache's back is replaced.
    const float other[4] = {9, 9, 9, 9};
    glUniform4fv(location, 1, other);
    program->setUniformLocationWith4fv(location, rows, 8);
    EXPECT_EQ(uniformVec4X(program, location), 0.0f);

    // A small value kept at the location is forgotten once rows are sent over it: sending it
    // again reaches GL.
    const float first[4] = {0.5f, 0, 0, 0};
    program->setUniformLocationWith4fv(location, first, 1);
    EXPECT_EQ(uniformVec4X(program, location), 0.5f);
    program->setUniformLocationWith4fv(location, rows, 8);
    EXPECT_EQ(uniformVec4X(program, location), 0.0f);
    program->setUniformLocationWith4fv(location, first, 1);
    EXPECT_EQ(uniformVec4X(program, location), 0.5f);
    // And kept again from then on.
    EXPECT_FALSE(program->updateUniformLocation(location, first, sizeof(first)));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(GLProgramTest, ListsUniformArraysByPlainNameAndResetGivesFreshObjects)
{
    GLProgram* program = GLProgram::createWithByteArrays(kUniformVert, kUniformFrag);
    ASSERT_TRUE(program);
    program->retain();
    Uniform* list = program->getUniform("u_list");
    ASSERT_TRUE(list);
    EXPECT_EQ(list->size, 3);
    EXPECT_EQ(list->type, static_cast<GLenum>(GL_FLOAT_VEC4));
    EXPECT_TRUE(std::regex_match(program->getDescription(),
                                 std::regex("<GLProgram = [0-9A-F]{8,} \\| Program = [0-9]+, VertexShader = 0, FragmentShader = 0>")));

    const GLuint before = program->getProgram();
    const GLint location = program->getUniformLocation("u_value");
    program->use();
    program->setUniformLocationWith1f(location, 0.5f);
    program->reset();
    EXPECT_EQ(program->getProgram(), 0u);
    ASSERT_TRUE(program->initWithByteArrays(kUniformVert, kUniformFrag));
    ASSERT_TRUE(program->link());
    program->updateUniforms();
    EXPECT_NE(program->getProgram(), before);
    EXPECT_EQ(program->getUniform("u_list"), list); // records keep their addresses
    // The value cache is empty again: the same value is sent to the new program.
    const GLint fresh = program->getUniformLocation("u_value");
    program->setUniformLocationWith1f(fresh, 0.5f);
    EXPECT_EQ(uniformFloat(program, fresh), 0.5f);
    glDeleteProgram(before); // reset forgot it on purpose
    program->release();
}

TEST_F(GLProgramTest, ProgramWithoutBuiltInsHasNoneToSet)
{
    GLProgram* program = GLProgram::createWithByteArrays(kUniformVert, kUniformFrag);
    ASSERT_TRUE(program);
    for (int i = 0; i < GLProgram::UNIFORM_MAX; ++i) EXPECT_EQ(program->getBuiltInUniformLocation(i), -1) << i;
    program->use();
    program->setUniformsForBuiltins(Mat4::IDENTITY);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(GLProgramTest, LoadsShadersFromFiles)
{
    const std::string dir = vexel_test::ownFolder();
    const std::string vert = dir + "/program_test.vert";
    const std::string frag = dir + "/program_test.frag";
    FILE* f = std::fopen(vert.c_str(), "w");
    ASSERT_TRUE(f);
    std::fputs(kColorVert, f);
    std::fclose(f);
    f = std::fopen(frag.c_str(), "w");
    ASSERT_TRUE(f);
    std::fputs(kColorFrag, f);
    std::fclose(f);
    EXPECT_TRUE(GLProgram::createWithFilenames(vert, frag));
    LogCapture log;
    EXPECT_FALSE(GLProgram::createWithFilenames(vert, dir + "/missing.frag"));
}
