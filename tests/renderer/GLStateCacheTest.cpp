#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include <cstdlib>
#include <cstring>

#include "GLTestContext.h"
#include "vexel/core/VXConfiguration.h"
#include "vexel/renderer/VXGLExtensions.h"

using namespace vexel;

namespace {

// The smallest program that links, made with raw GL so the cache is tested on its own.
GLuint linkRawProgram()
{
    const char* vs = "attribute vec4 a_position; void main() { gl_Position = a_position; }";
    const char* fs = "void main() { gl_FragColor = vec4(1.0); }";
    GLuint program = glCreateProgram();
    const GLenum types[] = {GL_VERTEX_SHADER, GL_FRAGMENT_SHADER};
    const char* sources[] = {vs, fs};
    for (int i = 0; i < 2; ++i) {
        GLuint shader = glCreateShader(types[i]);
        glShaderSource(shader, 1, &sources[i], nullptr);
        glCompileShader(shader);
        glAttachShader(program, shader);
        glDeleteShader(shader);
    }
    glLinkProgram(program);
    return program;
}

bool attribEnabled(GLuint index)
{
    GLint enabled = 0;
    glGetVertexAttribiv(index, GL_VERTEX_ATTRIB_ARRAY_ENABLED, &enabled);
    return enabled != 0;
}

} // namespace

// Each test changes the state behind the cache's back after a call: a repeated call that reaches
// GL undoes that change, one that the cache skips leaves it in place.
using GLStateCacheTest = GLTest;

TEST_F(GLStateCacheTest, UsesAProgramOnceUntilInvalidatedOrDeleted)
{
    GLuint program = linkRawProgram();
    GLStateCache::useProgram(program);
    EXPECT_EQ(integer(GL_CURRENT_PROGRAM), static_cast<GLint>(program));
    glUseProgram(0);
    GLStateCache::useProgram(program);
    EXPECT_EQ(integer(GL_CURRENT_PROGRAM), 0);

    GLStateCache::invalidateStateCache();
    GLStateCache::useProgram(program);
    EXPECT_EQ(integer(GL_CURRENT_PROGRAM), static_cast<GLint>(program));

    GLuint other = linkRawProgram();
    GLStateCache::useProgram(other);
    GLStateCache::deleteProgram(other);
    GLStateCache::useProgram(program);
    EXPECT_EQ(integer(GL_CURRENT_PROGRAM), static_cast<GLint>(program));
    GLStateCache::deleteProgram(program);
}

TEST_F(GLStateCacheTest, BlendPairOneZeroSwitchesBlendingOffAndOthersOn)
{
    RenderState::StateBlock* defaults = RenderState::StateBlock::getDefaultState();
    ASSERT_TRUE(defaults);
    glEnable(GL_BLEND);
    GLStateCache::blendFunc(GL_ONE, GL_ZERO);
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_FALSE(defaults->isBlend());

    GLStateCache::blendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    EXPECT_EQ(integer(GL_BLEND_SRC_RGB), GL_SRC_ALPHA);
    EXPECT_EQ(integer(GL_BLEND_DST_RGB), GL_ONE_MINUS_SRC_ALPHA);
    EXPECT_TRUE(defaults->isBlend());
    EXPECT_EQ(defaults->getBlendSrc(), static_cast<GLenum>(GL_SRC_ALPHA));
    EXPECT_EQ(defaults->getBits() & RenderState::StateBlock::RS_BLEND_FUNC, RenderState::StateBlock::RS_BLEND_FUNC);

    // The renderer switches GL_BLEND directly; the same pair again makes no call.
    glDisable(GL_BLEND);
    GLStateCache::blendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
}

TEST_F(GLStateCacheTest, BindsATextureOnAUnitOnceAndAgainAfterDeletion)
{
    GLuint texture = 0;
    glGenTextures(1, &texture);
    GLStateCache::bindTexture2DN(3, texture);
    EXPECT_EQ(integer(GL_ACTIVE_TEXTURE), GL_TEXTURE3);
    EXPECT_EQ(integer(GL_TEXTURE_BINDING_2D), static_cast<GLint>(texture));

    glBindTexture(GL_TEXTURE_2D, 0);
    GLStateCache::bindTexture2DN(3, texture);
    EXPECT_EQ(integer(GL_TEXTURE_BINDING_2D), 0);

    GLStateCache::deleteTexture(texture);
    GLuint again = 0;
    glGenTextures(1, &again);
    GLStateCache::bindTexture2DN(3, again);
    EXPECT_EQ(integer(GL_TEXTURE_BINDING_2D), static_cast<GLint>(again));

    // Unit 0 is activated for the next bind, since unit 3 was the active one.
    GLStateCache::bindTexture2D(again);
    EXPECT_EQ(integer(GL_ACTIVE_TEXTURE), GL_TEXTURE0);
    EXPECT_EQ(integer(GL_TEXTURE_BINDING_2D), static_cast<GLint>(again));
    GLStateCache::deleteTexture(again);
}

TEST_F(GLStateCacheTest, BindsUncachedUnitsEveryTimeAndKeepsTheActiveUnitKnown)
{
    if (integer(GL_MAX_COMBINED_TEXTURE_IMAGE_UNITS) <= 17) GTEST_SKIP() << "needs more than 17 texture units";
    GLuint texture = 0;
    glGenTextures(1, &texture);
    GLStateCache::bindTexture2DN(16, texture);
    glBindTexture(GL_TEXTURE_2D, 0);
    GLStateCache::bindTexture2DN(16, texture);
    EXPECT_EQ(integer(GL_TEXTURE_BINDING_2D), static_cast<GLint>(texture));

    // Unit 0 was never activated through the cache after unit 16: the next bind must activate it.
    GLStateCache::bindTexture2DN(0, texture);
    EXPECT_EQ(integer(GL_ACTIVE_TEXTURE), GL_TEXTURE0);
    GLStateCache::deleteTexture(texture);
}

TEST_F(GLStateCacheTest, EnablesOnlyTheAttributeArraysThatChange)
{
    GLStateCache::enableVertexAttribs(3);
    EXPECT_TRUE(attribEnabled(0));
    EXPECT_TRUE(attribEnabled(1));
    EXPECT_FALSE(attribEnabled(2));

    glDisableVertexAttribArray(0);
    GLStateCache::enableVertexAttribs(GLStateCache::VERTEX_ATTRIB_FLAG_POS_COLOR_TEX);
    EXPECT_FALSE(attribEnabled(0));
    EXPECT_TRUE(attribEnabled(2));

    GLStateCache::enableVertexAttribs(GLStateCache::VERTEX_ATTRIB_FLAG_NONE);
    EXPECT_FALSE(attribEnabled(1));
    EXPECT_FALSE(attribEnabled(2));
}

// What the cache was told before an invalidation (a director's restart, say) may no longer be what GL
// holds: an array left enabled there, its buffer deleted since, would be read by the next draw.
TEST_F(GLStateCacheTest, AfterAnInvalidationSetsTheVertexArrayEveryAttributeArrayAndTheActiveUnitAgain)
{
    GLStateCache::enableVertexAttribs(GLStateCache::VERTEX_ATTRIB_FLAG_POSITION | GLStateCache::VERTEX_ATTRIB_FLAG_NORMAL);
    GLStateCache::invalidateStateCache();
    GLStateCache::enableVertexAttribs(GLStateCache::VERTEX_ATTRIB_FLAG_COLOR);
    EXPECT_FALSE(attribEnabled(0));
    EXPECT_TRUE(attribEnabled(1));
    EXPECT_FALSE(attribEnabled(6)) << "an array enabled before the invalidation stayed enabled";
    GLStateCache::activeTexture(0);
    GLStateCache::invalidateStateCache();
    glActiveTexture(GL_TEXTURE0 + 3);
    GLStateCache::activeTexture(0);
    EXPECT_EQ(integer(GL_ACTIVE_TEXTURE), GL_TEXTURE0);
    GLStateCache::enableVertexAttribs(GLStateCache::VERTEX_ATTRIB_FLAG_NONE);

    if (!GLExtensions::hasVertexArrayObjects()) return;
    GLuint vao = 0;
    GLExtensions::genVertexArrays(1, &vao);
    GLStateCache::bindVAO(0);
    GLStateCache::invalidateStateCache();
    GLExtensions::bindVertexArray(vao);
    GLStateCache::enableVertexAttribs(GLStateCache::VERTEX_ATTRIB_FLAG_POSITION);
    EXPECT_EQ(integer(GL_VERTEX_ARRAY_BINDING_OES), 0) << "the enables went to the vertex array left bound";
    EXPECT_TRUE(attribEnabled(0));
    GLStateCache::enableVertexAttribs(GLStateCache::VERTEX_ATTRIB_FLAG_NONE);
    GLExtensions::deleteVertexArrays(1, &vao);
}

TEST(GLExtensionsTest, AQuestionWithoutAContextDoesNotSettleTheAnswer)
{
    // The answer is kept for the process once a context gives it, and earlier tests of this binary
    // may have asked already: the question is put in a process of its own, which runs only this test.
    ::testing::GTEST_FLAG(death_test_style) = "threadsafe";
    auto askBeforeAndAfterAContext = [] {
        hostkit::EAGLContext::setCurrentContext(nullptr);
        if (GLExtensions::hasVertexArrayObjects()) std::exit(1);
        auto context = hostkit::EAGLContext::create(hostkit::EAGLContext::API::OpenGLES2);
        if (!context) std::exit(2);
        hostkit::EAGLContext::setCurrentContext(context.get());
        const char* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
        if (!extensions) std::exit(3);
        const bool expected = std::strstr(extensions, "vertex_array_object") != nullptr;
        const bool answer = GLExtensions::hasVertexArrayObjects();
        hostkit::EAGLContext::setCurrentContext(nullptr);
        std::exit(answer == expected ? 0 : 4);
    };
    EXPECT_EXIT(askBeforeAndAfterAContext(), ::testing::ExitedWithCode(0), "");
}

TEST_F(GLStateCacheTest, BindsVertexArraysOnlyWhenTheDeviceSharesThem)
{
    if (!GLExtensions::hasVertexArrayObjects()) GTEST_SKIP() << "no vertex-array objects";
    GLuint vao = 0;
    GLExtensions::genVertexArrays(1, &vao);

    Configuration::getInstance()->setShareableVAODisabled(true);
    GLStateCache::bindVAO(vao);
    EXPECT_EQ(integer(GL_VERTEX_ARRAY_BINDING_OES), 0);

    Configuration::getInstance()->setShareableVAODisabled(false);
    GLStateCache::bindVAO(vao);
    EXPECT_EQ(integer(GL_VERTEX_ARRAY_BINDING_OES), static_cast<GLint>(vao));
    // Attribute enables apply to the default vertex array state.
    GLStateCache::enableVertexAttribs(1);
    EXPECT_EQ(integer(GL_VERTEX_ARRAY_BINDING_OES), 0);
    GLExtensions::deleteVertexArrays(1, &vao);
}
