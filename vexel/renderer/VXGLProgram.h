#pragma once

#include <GLES2/gl2.h>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "vexel/core/VXRef.h"
#include "vexel/math/VXMat4.h"

namespace vexel {

// One active vertex attribute of a linked program.
struct VertexAttrib {
    GLuint index = 0; // location
    GLint size = 0;
    GLenum type = 0;
    std::string name;
};

// One active user uniform of a linked program (names starting with "VX_" are built-ins).
struct Uniform {
    GLint location = -1;
    GLint size = 0; // array length
    GLenum type = 0;
    std::string name;
};

// One linked OpenGL ES 2.0 program. Every shader gets a fixed header of built-in uniforms, the
// engine's attribute locations are bound before linking, and every uniform upload goes through a
// cache of the last value sent per location, so that a repeated value costs no GL call.
class GLProgram : public Ref {
public:
    // Attribute locations; also the semantics of vertex data and the bits of the attribute mask.
    enum {
        VERTEX_ATTRIB_POSITION,
        VERTEX_ATTRIB_COLOR,
        VERTEX_ATTRIB_TEX_COORD,
        VERTEX_ATTRIB_TEX_COORD1,
        VERTEX_ATTRIB_TEX_COORD2,
        VERTEX_ATTRIB_TEX_COORD3,
        VERTEX_ATTRIB_NORMAL,
        VERTEX_ATTRIB_BLEND_WEIGHT,
        VERTEX_ATTRIB_BLEND_INDEX,
        VERTEX_ATTRIB_MAX,
    };

    // Indices of the built-in uniforms.
    enum {
        UNIFORM_AMBIENT_COLOR,
        UNIFORM_P_MATRIX,
        UNIFORM_MV_MATRIX,
        UNIFORM_MVP_MATRIX,
        UNIFORM_NORMAL_MATRIX,
        UNIFORM_TIME,
        UNIFORM_SIN_TIME,
        UNIFORM_COS_TIME,
        UNIFORM_RANDOM01,
        UNIFORM_SAMPLER0,
        UNIFORM_SAMPLER1,
        UNIFORM_SAMPLER2,
        UNIFORM_SAMPLER3,
        UNIFORM_MAX,
    };

    // Keys of the built-in programs in the program cache, in loading order.
    static constexpr const char* SHADER_NAME_POSITION_TEXTURE_COLOR = "ShaderPositionTextureColor";
    static constexpr const char* SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP = "ShaderPositionTextureColor_noMVP";
    static constexpr const char* SHADER_NAME_POSITION_TEXTURE_ALPHA_TEST = "ShaderPositionTextureColorAlphaTest";
    static constexpr const char* SHADER_NAME_POSITION_TEXTURE_ALPHA_TEST_NO_MV = "ShaderPositionTextureColorAlphaTest_NoMV";
    static constexpr const char* SHADER_NAME_POSITION_COLOR = "ShaderPositionColor";
    static constexpr const char* SHADER_NAME_POSITION_COLOR_TEXASPOINTSIZE = "ShaderPositionColorTexAsPointsize";
    static constexpr const char* SHADER_NAME_POSITION_COLOR_NO_MVP = "ShaderPositionColor_noMVP";
    static constexpr const char* SHADER_NAME_POSITION_TEXTURE = "ShaderPositionTexture";
    static constexpr const char* SHADER_NAME_POSITION_TEXTURE_U_COLOR = "ShaderPositionTexture_uColor";
    static constexpr const char* SHADER_NAME_POSITION_TEXTURE_A8_COLOR = "ShaderPositionTextureA8Color";
    static constexpr const char* SHADER_NAME_POSITION_U_COLOR = "ShaderPosition_uColor";
    static constexpr const char* SHADER_NAME_POSITION_LENGTH_TEXTURE_COLOR = "ShaderPositionLengthTextureColor";
    static constexpr const char* SHADER_NAME_LABEL_DISTANCEFIELD_NORMAL = "ShaderLabelDFNormal";
    static constexpr const char* SHADER_NAME_LABEL_DISTANCEFIELD_GLOW = "ShaderLabelDFGlow";
    static constexpr const char* SHADER_UI_GRAY_SCALE = "ShaderUIGrayScale";
    static constexpr const char* SHADER_NAME_LABEL_NORMAL = "ShaderLabelNormal";
    static constexpr const char* SHADER_NAME_LABEL_OUTLINE = "ShaderLabelOutline";
    static constexpr const char* SHADER_3D_POSITION = "Shader3DPosition";
    static constexpr const char* SHADER_3D_POSITION_TEXTURE = "Shader3DPositionTexture";
    static constexpr const char* SHADER_3D_SKINPOSITION_TEXTURE = "Shader3DSkinPositionTexture";
    static constexpr const char* SHADER_3D_POSITION_NORMAL = "Shader3DPositionNormal";
    static constexpr const char* SHADER_3D_POSITION_NORMAL_TEXTURE = "Shader3DPositionNormalTexture";
    static constexpr const char* SHADER_3D_SKINPOSITION_NORMAL_TEXTURE = "Shader3DSkinPositionNormalTexture";
    static constexpr const char* SHADER_3D_PARTICLE_COLOR = "Shader3DParticleColor";
    static constexpr const char* SHADER_3D_PARTICLE_TEXTURE = "Shader3DParticleTexture";
    static constexpr const char* SHADER_3D_SKYBOX = "Shader3DSkybox";
    static constexpr const char* SHADER_3D_TERRAIN = "Shader3DTerrain";
    static constexpr const char* SHADER_CAMERA_CLEAR = "ShaderCameraClear";
    // The renderer's texture-only variant of SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP, for runs of
    // sprites whose vertices are all opaque white (the colour multiply would change nothing).
    static constexpr const char* SHADER_NAME_POSITION_TEXTURE_NO_MVP = "ShaderPositionTexture_noMVP";

    // Built-in uniform names, by index above.
    static constexpr const char* UNIFORM_NAME_AMBIENT_COLOR = "VX_AmbientColor";
    static constexpr const char* UNIFORM_NAME_P_MATRIX = "VX_PMatrix";
    static constexpr const char* UNIFORM_NAME_MV_MATRIX = "VX_MVMatrix";
    static constexpr const char* UNIFORM_NAME_MVP_MATRIX = "VX_MVPMatrix";
    static constexpr const char* UNIFORM_NAME_NORMAL_MATRIX = "VX_NormalMatrix";
    static constexpr const char* UNIFORM_NAME_TIME = "VX_Time";
    static constexpr const char* UNIFORM_NAME_SIN_TIME = "VX_SinTime";
    static constexpr const char* UNIFORM_NAME_COS_TIME = "VX_CosTime";
    static constexpr const char* UNIFORM_NAME_RANDOM01 = "VX_Random01";
    static constexpr const char* UNIFORM_NAME_SAMPLER0 = "VX_Texture0";
    static constexpr const char* UNIFORM_NAME_SAMPLER1 = "VX_Texture1";
    static constexpr const char* UNIFORM_NAME_SAMPLER2 = "VX_Texture2";
    static constexpr const char* UNIFORM_NAME_SAMPLER3 = "VX_Texture3";
    // The alpha-test threshold of the alpha-test programs; set by name, directly.
    static constexpr const char* UNIFORM_NAME_ALPHA_TEST_VALUE = "VX_alpha_value";

    // Attribute names, by location above.
    static constexpr const char* ATTRIBUTE_NAME_POSITION = "a_position";
    static constexpr const char* ATTRIBUTE_NAME_COLOR = "a_color";
    static constexpr const char* ATTRIBUTE_NAME_TEX_COORD = "a_texCoord";
    static constexpr const char* ATTRIBUTE_NAME_TEX_COORD1 = "a_texCoord1";
    static constexpr const char* ATTRIBUTE_NAME_TEX_COORD2 = "a_texCoord2";
    static constexpr const char* ATTRIBUTE_NAME_TEX_COORD3 = "a_texCoord3";
    static constexpr const char* ATTRIBUTE_NAME_NORMAL = "a_normal";
    static constexpr const char* ATTRIBUTE_NAME_BLEND_WEIGHT = "a_blendWeight";
    static constexpr const char* ATTRIBUTE_NAME_BLEND_INDEX = "a_blendIndex";

    // The attribute name of a location 0 to 8, or null.
    static const char* attributeNameForLocation(int location);

    // Compiled, linked and with its built-ins looked up, autoreleased; null when a shader does not
    // compile or the program does not link (the reason is logged).
    static GLProgram* createWithByteArrays(const char* vertexSource, const char* fragmentSource,
                                           const std::string& compileTimeDefines = std::string());
    static GLProgram* createWithFilenames(const std::string& vertexFile, const std::string& fragmentFile,
                                          const std::string& compileTimeDefines = std::string());

    GLProgram();
    ~GLProgram() override;

    // Compiles the given shaders and attaches them. False when one does not compile.
    bool initWithByteArrays(const char* vertexSource, const char* fragmentSource,
                            const std::string& compileTimeDefines = std::string());
    bool initWithFilenames(const std::string& vertexFile, const std::string& fragmentFile,
                           const std::string& compileTimeDefines = std::string());
    // Binds the fixed attribute locations, links, reads the active attributes and user uniforms and
    // deletes the shaders. False (with the program's log written out) when linking fails.
    bool link();
    // Looks the built-in uniforms up and points the four samplers at units 0 to 3.
    void updateUniforms();
    void use();

    // Sets the built-in uniforms that the shaders use from the director's matrices and time.
    void setUniformsForBuiltins(const Mat4& modelView);
    void setUniformsForBuiltins();

    Uniform* getUniform(const std::string& name);
    VertexAttrib* getVertexAttrib(const std::string& name);
    const std::unordered_map<std::string, Uniform>& getUserUniforms() const { return _userUniforms; }
    const std::unordered_map<std::string, VertexAttrib>& getVertexAttribs() const { return _vertexAttribs; }

    GLint getUniformLocation(const std::string& name) const;
    GLint getUniformLocationForName(const char* name) const;
    GLint getAttribLocation(const std::string& name) const;
    void bindAttribLocation(const std::string& name, GLuint index);
    GLuint getProgram() const { return _program; }
    GLint getBuiltInUniformLocation(int index) const;

    void setUniformLocationWith1i(GLint location, GLint i1);
    void setUniformLocationWith2i(GLint location, GLint i1, GLint i2);
    void setUniformLocationWith3i(GLint location, GLint i1, GLint i2, GLint i3);
    void setUniformLocationWith4i(GLint location, GLint i1, GLint i2, GLint i3, GLint i4);
    void setUniformLocationWith1f(GLint location, GLfloat f1);
    void setUniformLocationWith2f(GLint location, GLfloat f1, GLfloat f2);
    void setUniformLocationWith3f(GLint location, GLfloat f1, GLfloat f2, GLfloat f3);
    void setUniformLocationWith4f(GLint location, GLfloat f1, GLfloat f2, GLfloat f3, GLfloat f4);
    void setUniformLocationWith1fv(GLint location, const GLfloat* floats, unsigned int count);
    void setUniformLocationWith2fv(GLint location, const GLfloat* floats, unsigned int count);
    void setUniformLocationWith3fv(GLint location, const GLfloat* floats, unsigned int count);
    void setUniformLocationWith4fv(GLint location, const GLfloat* floats, unsigned int count);
    void setUniformLocationWithMatrix3fv(GLint location, const GLfloat* matrices, unsigned int count);
    void setUniformLocationWithMatrix4fv(GLint location, const GLfloat* matrices, unsigned int count);

    // True when the value differs from the one last sent to the location (which it then becomes);
    // false for a negative location or an unchanged value. A value larger than one 4 x 4 matrix
    // (a skin's matrix palette, which differs from one draw to the next) is not kept: always true.
    bool updateUniformLocation(GLint location, const void* data, size_t bytes);

    std::string getVertexShaderLog() const;
    std::string getFragmentShaderLog() const;
    virtual std::string getDescription() const;

    // Forgets the GL objects without deleting them (after the context was lost, before reloading).
    void reset();

protected:
    // Queued render commands read it: a delete hold keeps it (see Ref::holdDeletes).
    bool keptByDeleteHolds() const override { return true; }

private:
    bool compileShader(GLuint* shader, GLenum type, const char* source, const std::string& defines);
    void parseVertexAttribs();
    void parseUniforms();

    GLuint _program = 0;
    GLuint _vertShader = 0;
    GLuint _fragShader = 0;
    GLint _builtInUniforms[UNIFORM_MAX];
    struct Flags {
        bool usesTime = false;
        bool usesNormal = false;
        bool usesMVP = false;
        bool usesMV = false;
        bool usesP = false;
        bool usesRandom = false;
    } _flags;
    std::unordered_map<std::string, Uniform> _userUniforms;
    std::unordered_map<std::string, VertexAttrib> _vertexAttribs;
    // The last value sent per location: a flat table for the small locations drivers hand out
    // (found with one index on every draw), a map for any beyond it. A value is kept in its entry,
    // which a draw compares without a trip to another heap block.
    static constexpr GLint kFlatUniformLocations = 1024;
    static constexpr size_t kLargestKeptUniformBytes = 16 * sizeof(GLfloat);
    struct SentValue {
        bool sent = false;
        uint8_t size = 0;
        alignas(16) uint8_t bytes[kLargestKeptUniformBytes];
    };
    static_assert(kLargestKeptUniformBytes <= UINT8_MAX, "a kept value's size fits its entry's count");
    SentValue* sentValueOf(GLint location);
    std::vector<SentValue> _sentValues;
    std::unordered_map<GLint, SentValue> _farSentValues;
};

} // namespace vexel
