#include "vexel/renderer/VXGLProgramCache.h"

#include "vexel/core/VXConfiguration.h"
#include "vexel/core/VXDirector.h"
#include "vexel/core/VXEventDispatcher.h"
#include "vexel/core/VXEventListenerCustom.h"

#include <cstdio>
#include <new>

#include "vexel/core/VXLog.h"
#include "vexel/renderer/VXGLProgram.h"
#include "vexel/renderer/VXGLStateCache.h"
#include "vexel/renderer/shaders/VXBuiltInShaders.h"

namespace vexel {

namespace {

GLProgramCache* g_programCache = nullptr;

struct BuiltInProgram {
    const char* key;
    int kind;
};

// Loading order; the two particle programs load in the order colour, texture.
const BuiltInProgram kBuiltInPrograms[] = {
    {GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR, GLProgramCache::kShaderType_PositionTextureColor},
    {GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP, GLProgramCache::kShaderType_PositionTextureColor_noMVP},
    {GLProgram::SHADER_NAME_POSITION_TEXTURE_ALPHA_TEST, GLProgramCache::kShaderType_PositionTextureColorAlphaTest},
    {GLProgram::SHADER_NAME_POSITION_TEXTURE_ALPHA_TEST_NO_MV, GLProgramCache::kShaderType_PositionTextureColorAlphaTestNoMV},
    {GLProgram::SHADER_NAME_POSITION_COLOR, GLProgramCache::kShaderType_PositionColor},
    {GLProgram::SHADER_NAME_POSITION_COLOR_TEXASPOINTSIZE, GLProgramCache::kShaderType_PositionColorTextureAsPointsize},
    {GLProgram::SHADER_NAME_POSITION_COLOR_NO_MVP, GLProgramCache::kShaderType_PositionColor_noMVP},
    {GLProgram::SHADER_NAME_POSITION_TEXTURE, GLProgramCache::kShaderType_PositionTexture},
    {GLProgram::SHADER_NAME_POSITION_TEXTURE_U_COLOR, GLProgramCache::kShaderType_PositionTexture_uColor},
    {GLProgram::SHADER_NAME_POSITION_TEXTURE_A8_COLOR, GLProgramCache::kShaderType_PositionTextureA8Color},
    {GLProgram::SHADER_NAME_POSITION_U_COLOR, GLProgramCache::kShaderType_Position_uColor},
    {GLProgram::SHADER_NAME_POSITION_LENGTH_TEXTURE_COLOR, GLProgramCache::kShaderType_PositionLengthTexureColor},
    {GLProgram::SHADER_NAME_LABEL_DISTANCEFIELD_NORMAL, GLProgramCache::kShaderType_LabelDistanceFieldNormal},
    {GLProgram::SHADER_NAME_LABEL_DISTANCEFIELD_GLOW, GLProgramCache::kShaderType_LabelDistanceFieldGlow},
    {GLProgram::SHADER_UI_GRAY_SCALE, GLProgramCache::kShaderType_UIGrayScale},
    {GLProgram::SHADER_NAME_LABEL_NORMAL, GLProgramCache::kShaderType_LabelNormal},
    {GLProgram::SHADER_NAME_LABEL_OUTLINE, GLProgramCache::kShaderType_LabelOutline},
    {GLProgram::SHADER_3D_POSITION, GLProgramCache::kShaderType_3DPosition},
    {GLProgram::SHADER_3D_POSITION_TEXTURE, GLProgramCache::kShaderType_3DPositionTex},
    {GLProgram::SHADER_3D_SKINPOSITION_TEXTURE, GLProgramCache::kShaderType_3DSkinPositionTex},
    {GLProgram::SHADER_3D_POSITION_NORMAL, GLProgramCache::kShaderType_3DPositionNormal},
    {GLProgram::SHADER_3D_POSITION_NORMAL_TEXTURE, GLProgramCache::kShaderType_3DPositionNormalTex},
    {GLProgram::SHADER_3D_SKINPOSITION_NORMAL_TEXTURE, GLProgramCache::kShaderType_3DSkinPositionNormalTex},
    {GLProgram::SHADER_3D_PARTICLE_COLOR, GLProgramCache::kShaderType_3DParticleColor},
    {GLProgram::SHADER_3D_PARTICLE_TEXTURE, GLProgramCache::kShaderType_3DParticleTex},
    {GLProgram::SHADER_3D_SKYBOX, GLProgramCache::kShaderType_3DSkyBox},
    {GLProgram::SHADER_3D_TERRAIN, GLProgramCache::kShaderType_3DTerrain},
    {GLProgram::SHADER_CAMERA_CLEAR, GLProgramCache::kShaderType_CameraClear},
    {GLProgram::SHADER_NAME_POSITION_TEXTURE_NO_MVP, GLProgramCache::kShaderType_PositionTexture_noMVP},
};

struct ProgramSources {
    const char* vertex;
    const char* fragment;
    bool lit; // gets the light defines in front of both sources
};

ProgramSources sourcesForKind(int kind)
{
    using namespace BuiltInShaders;
    switch (kind) {
    case GLProgramCache::kShaderType_PositionTextureColor: return {positionTextureColorVert, positionTextureColorFrag, false};
    case GLProgramCache::kShaderType_PositionTextureColor_noMVP: return {positionTextureColorNoMVPVert, positionTextureColorFrag, false};
    case GLProgramCache::kShaderType_PositionTextureColorAlphaTest: return {positionTextureColorVert, positionTextureColorAlphaTestFrag, false};
    case GLProgramCache::kShaderType_PositionTextureColorAlphaTestNoMV: return {positionTextureColorNoMVPVert, positionTextureColorAlphaTestFrag, false};
    case GLProgramCache::kShaderType_PositionColor: return {positionColorVert, positionColorFrag, false};
    case GLProgramCache::kShaderType_PositionColorTextureAsPointsize: return {positionColorTexAsPointsizeVert, positionColorFrag, false};
    case GLProgramCache::kShaderType_PositionColor_noMVP: return {positionTextureColorNoMVPVert, positionColorFrag, false};
    case GLProgramCache::kShaderType_PositionTexture: return {positionTextureVert, positionTextureFrag, false};
    case GLProgramCache::kShaderType_PositionTexture_uColor: return {positionTextureVert, positionTextureUColorFrag, false};
    case GLProgramCache::kShaderType_PositionTextureA8Color: return {positionTextureColorVert, positionTextureA8ColorFrag, false};
    case GLProgramCache::kShaderType_Position_uColor: return {positionUColorVert, positionColorFrag, false};
    case GLProgramCache::kShaderType_PositionLengthTexureColor: return {positionColorLengthTextureVert, positionColorLengthTextureFrag, false};
    case GLProgramCache::kShaderType_LabelDistanceFieldNormal: return {positionTextureColorVert, labelDistanceFieldNormalFrag, false};
    case GLProgramCache::kShaderType_LabelDistanceFieldGlow: return {positionTextureColorVert, labelDistanceFieldGlowFrag, false};
    case GLProgramCache::kShaderType_UIGrayScale: return {positionTextureColorNoMVPVert, grayScaleFrag, false};
    case GLProgramCache::kShaderType_LabelNormal: return {positionTextureColorVert, labelNormalFrag, false};
    case GLProgramCache::kShaderType_LabelOutline: return {positionTextureColorVert, labelOutlineFrag, false};
    case GLProgramCache::kShaderType_3DPosition: return {positionTexture3DVert, colorFrag3D, false};
    case GLProgramCache::kShaderType_3DPositionTex: return {positionTexture3DVert, colorTextureFrag3D, false};
    case GLProgramCache::kShaderType_3DSkinPositionTex: return {skinPositionTextureVert().c_str(), colorTextureFrag3D, false};
    case GLProgramCache::kShaderType_3DPositionNormal: return {positionNormalTextureVert().c_str(), colorNormalFrag3D().c_str(), true};
    case GLProgramCache::kShaderType_3DPositionNormalTex: return {positionNormalTextureVert().c_str(), colorNormalTextureFrag3D().c_str(), true};
    case GLProgramCache::kShaderType_3DSkinPositionNormalTex: return {skinPositionNormalTextureVert().c_str(), colorNormalTextureFrag3D().c_str(), true};
    case GLProgramCache::kShaderType_3DParticleTex: return {particleVert, particleTextureFrag, false};
    case GLProgramCache::kShaderType_3DParticleColor: return {particleVert, particleColorFrag, false};
    case GLProgramCache::kShaderType_3DSkyBox: return {skyboxVert, skyboxFrag, false};
    case GLProgramCache::kShaderType_3DTerrain: return {terrainVert, terrainFrag, false};
    case GLProgramCache::kShaderType_CameraClear: return {cameraClearVert, cameraClearFrag, false};
    case GLProgramCache::kShaderType_PositionTexture_noMVP: return {positionTextureNoMVPVert, positionTextureFrag, false};
    default: return {nullptr, nullptr, false};
    }
}

const char* const kLitProgramKeys[] = {
    GLProgram::SHADER_3D_POSITION_NORMAL,
    GLProgram::SHADER_3D_POSITION_NORMAL_TEXTURE,
    GLProgram::SHADER_3D_SKINPOSITION_NORMAL_TEXTURE,
};

std::string shaderLightDefines()
{
    const Configuration* config = Configuration::getInstance();
    char text[256];
    std::snprintf(text, sizeof(text),
                  "\n#define MAX_DIRECTIONAL_LIGHT_NUM %d \n\n#define MAX_POINT_LIGHT_NUM %d \n\n#define MAX_SPOT_LIGHT_NUM %d \n",
                  config->getMaxSupportDirLightInShader(), config->getMaxSupportPointLightInShader(),
                  config->getMaxSupportSpotLightInShader());
    return text;
}

int builtInKindForKey(const std::string& key)
{
    for (const BuiltInProgram& entry : kBuiltInPrograms) {
        if (key == entry.key) return entry.kind;
    }
    return -1;
}

} // namespace

GLProgramCache* GLProgramCache::getInstance()
{
    if (!g_programCache) {
        g_programCache = new (std::nothrow) GLProgramCache();
        if (!g_programCache) return nullptr;
        g_programCache->loadDefaultGLPrograms();
        g_programCache->listenForConfigurationFiles();
    }
    return g_programCache;
}

void GLProgramCache::destroyInstance()
{
    VX_SAFE_RELEASE_NULL(g_programCache);
}

void GLProgramCache::listenForConfigurationFiles()
{
    // A configuration file may change the light counts that the lit programs are built for.
    Director* director = Director::getInstanceIfCreated();
    EventDispatcher* dispatcher = director ? director->getEventDispatcher() : nullptr;
    if (!dispatcher) return;
    _configListener = EventListenerCustom::create(
        Configuration::kConfigFileLoaded, [this](EventCustom*) { reloadDefaultGLProgramsRelativeToLights(); });
    if (!_configListener) return;
    _configListener->retain();
    _configListenerDispatcher = dispatcher;
    dispatcher->addEventListenerWithFixedPriority(_configListener, -1);
}

GLProgramCache::~GLProgramCache()
{
    if (_configListener) {
        _configListenerDispatcher->removeEventListener(_configListener);
        _configListener->release();
    }
    for (auto& entry : _programs) entry.second->release();
}

void GLProgramCache::loadDefaultGLPrograms()
{
    // Building all of them up front cost the start about a quarter of its time in the shader
    // compiler; a key that is already registered keeps its program.
    for (const BuiltInProgram& entry : kBuiltInPrograms) {
        if (_programs.count(entry.key)) continue;
        _pendingBuiltIns.emplace(entry.key, entry.kind);
    }
}

GLProgram* GLProgramCache::buildPendingBuiltIn(const std::string& key, int kind) const
{
    _pendingBuiltIns.erase(key);
    GLProgram* program = new (std::nothrow) GLProgram();
    if (!program) return nullptr;
    // Building binds the new program; whatever was bound before is bound again, as the caller left it.
    GLint previous = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &previous);
    const bool built = const_cast<GLProgramCache*>(this)->loadDefaultGLProgram(program, kind);
    // A program deleted while in use (a director's reset deletes every program, the current one
    // among them) lives on only until another is used, as the build just did: its name is then no
    // program, binding it fails, and the state cache would take a later program of the same name
    // for bound.
    if (previous != 0 && !glIsProgram(static_cast<GLuint>(previous))) previous = 0;
    GLStateCache::useProgram(static_cast<GLuint>(previous));
    // A program that failed is not registered: asking for its key answers null.
    if (!built) {
        log("vexel: GLProgramCache: the built-in program %s failed to build", key.c_str());
        program->release();
        return nullptr;
    }
    _programs.emplace(key, program);
    _engineBuilt.insert(key);
    return program;
}

bool GLProgramCache::loadDefaultGLProgram(GLProgram* program, int kind)
{
    if (!program || kind < 0 || kind >= kShaderType_MAX) return false;
    const ProgramSources sources = sourcesForKind(kind);
    bool built = false;
    if (sources.lit) {
        const std::string defines = shaderLightDefines();
        const std::string vertex = defines + sources.vertex;
        const std::string fragment = defines + sources.fragment;
        built = program->initWithByteArrays(vertex.c_str(), fragment.c_str());
    } else {
        built = program->initWithByteArrays(sources.vertex, sources.fragment);
    }
    if (!built || !program->link()) return false;
    program->updateUniforms();
    return true;
}

void GLProgramCache::reloadDefaultGLProgram(const char* key, int kind)
{
    // Not built yet: it will be built from the current sources and settings when first asked for.
    if (_pendingBuiltIns.count(key)) return;
    auto registered = _programs.find(key);
    GLProgram* program = registered == _programs.end() ? nullptr : registered->second;
    if (!program) {
        // It failed before; try again as a new program.
        program = new (std::nothrow) GLProgram();
        if (!program) return;
        if (loadDefaultGLProgram(program, kind)) {
            _programs.emplace(key, program);
            _engineBuilt.insert(key);
        } else {
            log("vexel: GLProgramCache: the built-in program %s failed to build", key);
            program->release();
        }
        return;
    }
    program->reset();
    if (!loadDefaultGLProgram(program, kind)) {
        log("vexel: GLProgramCache: the built-in program %s failed to rebuild", key);
    }
}

void GLProgramCache::reloadDefaultGLPrograms()
{
    for (const BuiltInProgram& entry : kBuiltInPrograms) reloadDefaultGLProgram(entry.key, entry.kind);
}

void GLProgramCache::reloadDefaultGLProgramsRelativeToLights()
{
    for (const char* key : kLitProgramKeys) reloadDefaultGLProgram(key, builtInKindForKey(key));
}

GLProgram* GLProgramCache::getGLProgram(const std::string& key) const
{
    auto found = _programs.find(key);
    if (found != _programs.end()) return found->second;
    auto pending = _pendingBuiltIns.find(key);
    return pending == _pendingBuiltIns.end() ? nullptr : buildPendingBuiltIn(key, pending->second);
}

GLProgram* GLProgramCache::getBuiltInGLProgram(const std::string& key) const
{
    GLProgram* program = getGLProgram(key);
    return program && _engineBuilt.count(key) ? program : nullptr;
}

void GLProgramCache::addGLProgram(GLProgram* program, const std::string& key)
{
    // A built-in not built yet is replaced before it is ever made.
    _pendingBuiltIns.erase(key);
    auto found = _programs.find(key);
    if (found != _programs.end()) {
        if (found->second == program) return;
        found->second->release();
        _programs.erase(found);
    }
    _engineBuilt.erase(key);
    if (!program) return;
    program->retain();
    _programs.emplace(key, program);
}

} // namespace vexel
