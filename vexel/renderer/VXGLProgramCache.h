#pragma once

#include <string>
#include <unordered_map>
#include <unordered_set>

#include "vexel/core/VXRef.h"

namespace vexel {

class EventDispatcher;
class EventListenerCustom;

class GLProgram;

// The process-wide registry of GL programs by key. On first use it builds the 28 built-in programs
// and registers them under their keys (GLProgram::SHADER_NAME_...); it can rebuild them in place,
// keeping the program objects, after the GL context was lost.
class GLProgramCache : public Ref {
public:
    // The kinds of built-in program, by which loadDefaultGLProgram builds one.
    enum {
        kShaderType_PositionTextureColor,
        kShaderType_PositionTextureColor_noMVP,
        kShaderType_PositionTextureColorAlphaTest,
        kShaderType_PositionTextureColorAlphaTestNoMV,
        kShaderType_PositionColor,
        kShaderType_PositionColorTextureAsPointsize,
        kShaderType_PositionColor_noMVP,
        kShaderType_PositionTexture,
        kShaderType_PositionTexture_uColor,
        kShaderType_PositionTextureA8Color,
        kShaderType_Position_uColor,
        kShaderType_PositionLengthTexureColor,
        kShaderType_LabelDistanceFieldNormal,
        kShaderType_LabelDistanceFieldGlow,
        kShaderType_UIGrayScale,
        kShaderType_LabelNormal,
        kShaderType_LabelOutline,
        kShaderType_3DPosition,
        kShaderType_3DPositionTex,
        kShaderType_3DSkinPositionTex,
        kShaderType_3DPositionNormal,
        kShaderType_3DPositionNormalTex,
        kShaderType_3DSkinPositionNormalTex,
        kShaderType_3DParticleTex,
        kShaderType_3DParticleColor,
        kShaderType_3DSkyBox,
        kShaderType_3DTerrain,
        kShaderType_CameraClear,
        kShaderType_PositionTexture_noMVP,
        kShaderType_MAX,
    };

    // Created, with the built-in programs loaded, on first use; needs a current GL context.
    static GLProgramCache* getInstance();
    static void destroyInstance();

    // An empty cache, apart from the shared one; no built-in program is loaded into it.
    GLProgramCache() = default;
    ~GLProgramCache() override;

    // Registers every built-in program that is not registered yet. Each is compiled and linked when
    // first asked for (most games use a few of them), and answers null from then on if it fails.
    void loadDefaultGLPrograms();
    // Compiles and links the kind's sources into the program. False (logged) when they fail or the
    // kind is unknown.
    bool loadDefaultGLProgram(GLProgram* program, int kind);
    // Rebuilds every built-in program in its existing object (after a GL context loss).
    void reloadDefaultGLPrograms();
    // Rebuilds the three lit programs with the current shader light counts.
    void reloadDefaultGLProgramsRelativeToLights();

    GLProgram* getGLProgram(const std::string& key) const;
    // The program under a built-in key while it is still the engine's own, built from its sources;
    // null once a program was added under that key. The renderer's substitutions (a texture-only
    // variant for white sprites) hold only for the engine's programs, never for a game's.
    GLProgram* getBuiltInGLProgram(const std::string& key) const;
    void addGLProgram(GLProgram* program, const std::string& key);

private:
    void reloadDefaultGLProgram(const char* key, int kind);
    GLProgram* buildPendingBuiltIn(const std::string& key, int kind) const;

    void listenForConfigurationFiles();

    // Filled as the built-ins are first asked for, which getGLProgram does.
    mutable std::unordered_map<std::string, GLProgram*> _programs;
    // Built-in programs registered but not built yet: key to kind.
    mutable std::unordered_map<std::string, int> _pendingBuiltIns;
    // Keys whose registered program the engine built from its own sources.
    mutable std::unordered_set<std::string> _engineBuilt;
    EventListenerCustom* _configListener = nullptr;
    EventDispatcher* _configListenerDispatcher = nullptr;
};

} // namespace vexel
