#include <map>
#include <string>

#include "GLTestContext.h"
#include "LogCapture.h"
#include "tests/support/ScratchFolder.h"
#include "vexel/platform/VXFileUtils.h"
#include "vexel/renderer/VXGLProgram.h"
#include "vexel/renderer/VXGLStateCache.h"

using namespace vexel;

namespace {

const char* const kBuiltInKeys[] = {
    "ShaderPositionTextureColor", "ShaderPositionTextureColor_noMVP", "ShaderPositionTextureColorAlphaTest",
    "ShaderPositionTextureColorAlphaTest_NoMV", "ShaderPositionColor", "ShaderPositionColorTexAsPointsize",
    "ShaderPositionColor_noMVP", "ShaderPositionTexture", "ShaderPositionTexture_uColor",
    "ShaderPositionTextureA8Color", "ShaderPosition_uColor", "ShaderPositionLengthTextureColor",
    "ShaderLabelDFNormal", "ShaderLabelDFGlow", "ShaderUIGrayScale", "ShaderLabelNormal", "ShaderLabelOutline",
    "Shader3DPosition", "Shader3DPositionTexture", "Shader3DSkinPositionTexture", "Shader3DPositionNormal",
    "Shader3DPositionNormalTexture", "Shader3DSkinPositionNormalTexture", "Shader3DParticleColor",
    "Shader3DParticleTexture", "Shader3DSkybox", "Shader3DTerrain", "ShaderCameraClear",
};

const char* const kLitKeys[] = {"Shader3DPositionNormal", "Shader3DPositionNormalTexture", "Shader3DSkinPositionNormalTexture"};

bool isLinked(GLProgram* program)
{
    GLint status = GL_FALSE;
    glGetProgramiv(program->getProgram(), GL_LINK_STATUS, &status);
    return status == GL_TRUE;
}

// Sets the configuration's shader light counts through its values and a configuration file, which
// copies the values of the 3D keys into the counts.
void setLightCounts(int directional, int point, int spot)
{
    Configuration* config = Configuration::getInstance();
    config->setValue("vexel.x.3d.max_dir_light_in_shader", Value(directional));
    config->setValue("vexel.x.3d.max_point_light_in_shader", Value(point));
    config->setValue("vexel.x.3d.max_spot_light_in_shader", Value(spot));

    const std::string dir = vexel_test::ownFolder("renderer-light-counts");
    ValueMap metadata;
    metadata["format"] = Value(1);
    ValueMap file;
    file["metadata"] = Value(metadata);
    file["data"] = Value(ValueMap());
    const std::string path = dir + "/config.plist";
    ASSERT_TRUE(FileUtils::getInstance()->writeToFile(file, path));
    config->loadConfigFile(path);
    ASSERT_EQ(config->getMaxSupportPointLightInShader(), point);
}

bool isLitKey(const std::string& key)
{
    for (const char* lit : kLitKeys) {
        if (key == lit) return true;
    }
    return false;
}

} // namespace

using GLProgramCacheTest = GLTest;

TEST_F(GLProgramCacheTest, LoadsEveryBuiltInProgramUnderItsKey)
{
    LogCapture log;
    GLProgramCache* cache = GLProgramCache::getInstance();
    ASSERT_TRUE(cache);
    for (const char* key : kBuiltInKeys) {
        GLProgram* program = cache->getGLProgram(key);
        ASSERT_TRUE(program) << key;
        EXPECT_TRUE(isLinked(program)) << key;
    }
    EXPECT_FALSE(log.contains("failed")) << (log.lines().empty() ? "" : log.lines().front());
    EXPECT_EQ(cache->getGLProgram("ShaderNoSuchThing"), nullptr);

    // A few names the engine relies on.
    GLProgram* skin = cache->getGLProgram("Shader3DSkinPositionTexture");
    ASSERT_TRUE(skin->getUniform("u_matrixPalette"));
    EXPECT_EQ(skin->getUniform("u_matrixPalette")->size, 180);
    EXPECT_EQ(skin->getVertexAttrib("a_blendWeight") != nullptr, true);
    GLProgram* circle = cache->getGLProgram("ShaderPositionLengthTextureColor");
    EXPECT_TRUE(circle->getVertexAttrib("a_texcoord"));
    EXPECT_TRUE(cache->getGLProgram("ShaderPosition_uColor")->getUniform("u_pointSize"));
    EXPECT_NE(cache->getGLProgram("ShaderPositionTextureColorAlphaTest")->getUniformLocation("VX_alpha_value"), -1);
}

TEST_F(GLProgramCacheTest, TexturedProgramMultipliesTextureAndColour)
{
    GLProgram* program = GLProgramCache::getInstance()->getGLProgram(GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR);
    ASSERT_TRUE(program);
    GLuint texture = makeTexture({255, 0, 0, 255}, {255, 255, 255, 255});
    program->use();
    program->setUniformsForBuiltins(Mat4::IDENTITY);
    const float color[] = {1, 0.5f, 1, 1};
    drawQuad(color, true);
    expectPixelNear(4, 16, {255, 0, 0, 255});
    expectPixelNear(28, 16, {255, 128, 255, 255});
    GLStateCache::deleteTexture(texture);
}

TEST_F(GLProgramCacheTest, GrayScaleAndCircleProgramsDraw)
{
    GLProgramCache* cache = GLProgramCache::getInstance();
    GLuint texture = makeTexture({255, 0, 0, 255}, {0, 0, 255, 255});
    GLProgram* gray = cache->getGLProgram(GLProgram::SHADER_UI_GRAY_SCALE);
    gray->use();
    gray->setUniformsForBuiltins(Mat4::IDENTITY);
    const float white[] = {1, 1, 1, 1};
    drawQuad(white, true);
    expectPixelNear(4, 16, {54, 54, 54, 255});   // 0.2126 of red
    expectPixelNear(28, 16, {18, 18, 18, 255});  // 0.0722 of blue
    GLStateCache::deleteTexture(texture);
}

TEST_F(GLProgramCacheTest, ReloadKeepsTheProgramObjectsWithNewGLPrograms)
{
    GLProgramCache* cache = GLProgramCache::getInstance();
    std::map<std::string, std::pair<GLProgram*, GLuint>> before;
    for (const char* key : kBuiltInKeys) before[key] = {cache->getGLProgram(key), cache->getGLProgram(key)->getProgram()};

    // Keep the old GL names alive so that new ones cannot reuse them.
    cache->reloadDefaultGLPrograms();
    for (const char* key : kBuiltInKeys) {
        GLProgram* program = cache->getGLProgram(key);
        EXPECT_EQ(program, before[key].first) << key;
        EXPECT_NE(program->getProgram(), before[key].second) << key;
        EXPECT_TRUE(isLinked(program)) << key;
    }
    for (auto& entry : before) glDeleteProgram(entry.second.second);
}

TEST_F(GLProgramCacheTest, LightCountsRebuildOnlyTheLitPrograms)
{
    GLProgramCache* cache = GLProgramCache::getInstance();
    std::map<std::string, GLuint> before;
    for (const char* key : kBuiltInKeys) before[key] = cache->getGLProgram(key)->getProgram();

    setLightCounts(1, 3, 2);
    cache->reloadDefaultGLProgramsRelativeToLights();
    for (const char* key : kBuiltInKeys) {
        GLProgram* program = cache->getGLProgram(key);
        EXPECT_EQ(program->getProgram() != before[key], isLitKey(key)) << key;
    }
    GLProgram* lit = cache->getGLProgram("Shader3DPositionNormal");
    ASSERT_TRUE(lit->getUniform("u_PointLightSourcePosition"));
    EXPECT_EQ(lit->getUniform("u_PointLightSourcePosition")->size, 3);
    EXPECT_EQ(lit->getUniform("u_SpotLightSourcePosition")->size, 2);

    // No lights at all still builds: the lighting code drops out.
    setLightCounts(0, 0, 0);
    cache->reloadDefaultGLProgramsRelativeToLights();
    for (const char* key : kLitKeys) EXPECT_TRUE(isLinked(cache->getGLProgram(key))) << key;
    // The record of the earlier build stays where program states point, but uploads nothing.
    Uniform* stale = cache->getGLProgram("Shader3DPositionNormal")->getUniform("u_PointLightSourcePosition");
    ASSERT_TRUE(stale);
    EXPECT_EQ(stale->location, -1);
}

TEST_F(GLProgramCacheTest, ABuiltInProgramThatFailsIsNotRegistered)
{
    // More lights than any device has uniforms for: the three lit programs cannot be built.
    setLightCounts(1, 64, 1);
    LogCapture log;
    GLProgramCache* cache = GLProgramCache::getInstance();
    for (const char* key : kBuiltInKeys) {
        EXPECT_EQ(cache->getGLProgram(key) == nullptr, isLitKey(key)) << key;
    }
    EXPECT_TRUE(log.contains("the built-in program Shader3DPositionNormal failed to build"));

    // A later rebuild with sound counts registers them.
    setLightCounts(1, 1, 1);
    cache->reloadDefaultGLProgramsRelativeToLights();
    for (const char* key : kLitKeys) EXPECT_TRUE(cache->getGLProgram(key)) << key;
}

TEST_F(GLProgramCacheTest, AddingReplacesAndReleasesButKeepsTheSameProgram)
{
    GLProgramCache* cache = GLProgramCache::getInstance();
    GLProgram* program = GLProgram::createWithByteArrays(
        "attribute vec4 a_position; void main() { gl_Position = a_position; }",
        "void main() { gl_FragColor = vec4(1.0); }");
    ASSERT_TRUE(program);
    cache->addGLProgram(program, "custom");
    const unsigned held = program->getReferenceCount();
    cache->addGLProgram(program, "custom");
    EXPECT_EQ(program->getReferenceCount(), held);
    EXPECT_EQ(cache->getGLProgram("custom"), program);

    program->retain();
    GLProgram* other = cache->getGLProgram(GLProgram::SHADER_NAME_POSITION_COLOR);
    cache->addGLProgram(other, "custom");
    EXPECT_EQ(program->getReferenceCount(), held);
    EXPECT_EQ(cache->getGLProgram("custom"), other);
    program->release();
}

// A director's reset deletes every program, the one in use among them, which GL deletes only once
// another is used: a built-in program built after that (the first of a restart) must not try to
// bind the deleted one again, which fails and leaves the state cache holding a name that is no
// program (a later program given that name would be taken for bound).
TEST_F(GLProgramCacheTest, ABuiltInProgramBuiltAfterTheCurrentOneWasDeletedBindsNoDeletedProgram)
{
    auto* doomed = new GLProgram();
    ASSERT_TRUE(doomed->initWithByteArrays("attribute vec4 a_position; void main() { gl_Position = a_position; }",
                                           "void main() { gl_FragColor = vec4(1.0); }"));
    ASSERT_TRUE(doomed->link());
    doomed->use();
    doomed->release();
    GLStateCache::invalidateStateCache();
    while (glGetError() != GL_NO_ERROR) {
    }

    ASSERT_TRUE(GLProgramCache::getInstance()->getGLProgram(GLProgram::SHADER_NAME_POSITION_COLOR));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}
