#pragma once

#include <GLES2/gl2.h>

#include <cstdint>
#include <functional>
#include <sys/types.h>
#include <string>
#include <unordered_map>
#include <vector>

#include "vexel/core/VXRef.h"
#include "vexel/math/VXMat4.h"
#include "vexel/math/VXVec2.h"
#include "vexel/math/VXVec3.h"
#include "vexel/math/VXVec4.h"
#include "vexel/core/VXRefLink.h"

namespace vexel {

class Texture2D;

class GLProgram;
class GLProgramState;
class Node;
struct Uniform;
struct VertexAttrib;

// One stored value of a user uniform: a plain value, a pointer to caller-owned floats, or a callback
// run at draw time. Uploads go through the program's value cache.
class UniformValue {
public:
    enum class Type {
        VALUE = 0,
        POINTER = 1,
        CALLBACK_FN = 2,
    };
    using Callback = std::function<void(GLProgram*, Uniform*)>;

    UniformValue() = default;
    UniformValue(Uniform* uniform, GLProgram* program) : _uniform(uniform), _glprogram(program) {}

    // Nothing without a uniform record.
    void apply();

    void setInt(int value);
    void setFloat(float value);
    void setFloatv(ssize_t size, const float* pointer);
    void setVec2(const Vec2& value);
    void setVec2v(ssize_t size, const Vec2* pointer);
    void setVec3(const Vec3& value);
    void setVec3v(ssize_t size, const Vec3* pointer);
    void setVec4(const Vec4& value);
    void setVec4v(ssize_t size, const Vec4* pointer);
    void setMat4(const Mat4& value);
    void setCallback(const Callback& callback);
    void setTexture(GLuint textureId, GLuint textureUnit);

    Uniform* getUniform() const { return _uniform; }
    Type getType() const { return _type; }
    GLuint getTextureUnit() const { return _texture.unit; }
    GLuint getTextureId() const { return _texture.id; }

private:
    friend class GLProgramState;

    Uniform* _uniform = nullptr;     // the program's record; null when the program lacks the name
    GLProgram* _glprogram = nullptr; // uploads through this program
    Type _type = Type::VALUE;
    int _intValue = 0;
    float _floats[16] = {};          // a float, 2 to 4 floats or a matrix
    struct {
        GLuint id = 0;
        GLuint unit = 0;
    } _texture;
    struct {
        const float* pointer = nullptr;
        ssize_t size = 0;            // elements (floats or vectors)
    } _pointer;
    Callback _callback;
};

// One stored setup of a vertex attribute: a pointer into the bound buffer (or client memory), or a
// callback that sets it up at draw time.
class VertexAttribValue {
public:
    using Callback = std::function<void(VertexAttrib*)>;

    VertexAttribValue() = default;
    explicit VertexAttribValue(VertexAttrib* vertexAttrib) : _vertexAttrib(vertexAttrib) {}

    // Nothing while not enabled or without an attribute record.
    void apply();
    void setPointer(GLint size, GLenum type, GLboolean normalized, GLsizei stride, const GLvoid* pointer);
    // A byte offset into whatever vertex buffer is bound when the attribute is applied (the form
    // scripts use): checked there against that buffer, and never applied with none bound, where GL
    // would take it for an address in client memory.
    void setBufferOffset(GLint size, GLenum type, GLboolean normalized, GLsizei stride, GLintptr offset);
    void setCallback(const Callback& callback);

    VertexAttrib* getVertexAttrib() const { return _vertexAttrib; }
    bool isEnabled() const { return _enabled; }

private:
    friend class GLProgramState;
    bool offsetFitsBoundBuffer() const;

    VertexAttrib* _vertexAttrib = nullptr;
    bool _useCallback = false;
    bool _enabled = false;
    bool _pointerIsBufferOffset = false;
    struct {
        GLint size = 0;
        GLenum type = GL_FLOAT;
        GLboolean normalized = GL_FALSE;
        GLsizei stride = 0;
        const GLvoid* pointer = nullptr;
    } _pointer;
    Callback _callback;
};

// One GL program with the values one user wants for its uniforms and attributes. Nodes hold a
// program state and render commands apply it before drawing. Textures get texture units per
// sampler name, from 4 up (units 0 to 3 belong to "VX_Texture0" to "VX_Texture3").
class GLProgramState : public Ref {
public:
    // Takes a uniform name and an auto-binding name and answers whether it set the uniform up.
    // Handlers are asked in the order they were made; each is offered while it lives.
    class AutoBindingHandler {
    public:
        AutoBindingHandler();
        virtual ~AutoBindingHandler();
        virtual bool handleAutoBinding(GLProgramState* state, Node* node, const std::string& uniformName,
                                       const std::string& autoBindingName) = 0;
    };

    static GLProgramState* create(GLProgram* program);
    // The shared state of the program registered under the key; null for an unknown key.
    static GLProgramState* getOrCreateWithGLProgramName(const std::string& key);
    static GLProgramState* getOrCreateWithGLProgram(GLProgram* program);
    // A new state over the program built from the files, which is shared through the program cache
    // under "vertexFile+fragmentFile+defines". Null when it cannot be built.
    static GLProgramState* getOrCreateWithShaders(const std::string& vertexFile, const std::string& fragmentFile,
                                                  const std::string& compileTimeDefines);

    GLProgramState* clone() const;
    ~GLProgramState() override;

    bool init(GLProgram* program);
    void setGLProgram(GLProgram* program);
    GLProgram* getGLProgram() const { return _glprogram; }

    void apply(const Mat4& modelView);
    void applyGLProgram(const Mat4& modelView);
    void applyAttributes(bool applyAttribFlags = true);
    void applyUniforms();

    uint32_t getVertexAttribsFlags();
    ssize_t getVertexAttribCount() const { return static_cast<ssize_t>(_attributes.size()); }
    ssize_t getUniformCount() const { return static_cast<ssize_t>(_uniforms.size()); }

    void setVertexAttribCallback(const std::string& name, const VertexAttribValue::Callback& callback);
    void setVertexAttribPointer(const std::string& name, GLint size, GLenum type, GLboolean normalized,
                                GLsizei stride, const GLvoid* pointer);
    void setVertexAttribBufferOffset(const std::string& name, GLint size, GLenum type, GLboolean normalized,
                                     GLsizei stride, GLintptr offset);

    void setUniformInt(const std::string& name, int value);
    void setUniformInt(GLint location, int value);
    void setUniformFloat(const std::string& name, float value);
    void setUniformFloat(GLint location, float value);
    void setUniformFloatv(const std::string& name, ssize_t size, const float* pointer);
    void setUniformFloatv(GLint location, ssize_t size, const float* pointer);
    void setUniformVec2(const std::string& name, const Vec2& value);
    void setUniformVec2(GLint location, const Vec2& value);
    void setUniformVec2v(const std::string& name, ssize_t size, const Vec2* pointer);
    void setUniformVec2v(GLint location, ssize_t size, const Vec2* pointer);
    void setUniformVec3(const std::string& name, const Vec3& value);
    void setUniformVec3(GLint location, const Vec3& value);
    void setUniformVec3v(const std::string& name, ssize_t size, const Vec3* pointer);
    void setUniformVec3v(GLint location, ssize_t size, const Vec3* pointer);
    void setUniformVec4(const std::string& name, const Vec4& value);
    void setUniformVec4(GLint location, const Vec4& value);
    void setUniformVec4v(const std::string& name, ssize_t size, const Vec4* pointer);
    void setUniformMat4(const std::string& name, const Mat4& value);
    void setUniformMat4(GLint location, const Mat4& value);
    void setUniformCallback(const std::string& name, const UniformValue::Callback& callback);
    void setUniformCallback(GLint location, const UniformValue::Callback& callback);
    // A GL texture name; the sampler keeps the unit it was first given.
    void setUniformTexture(const std::string& name, GLuint textureId);
    void setUniformTexture(GLint location, GLuint textureId);
    // The texture's GL name is used; a null texture binds nothing (name 0).
    void setUniformTexture(const std::string& name, Texture2D* texture);
    void setUniformTexture(GLint location, Texture2D* texture);

    // Null when the state does not know the name or location. A value found stays valid, and the
    // answer for a name stays the same, while getValuesVersion() does not change.
    UniformValue* getUniformValue(const std::string& name);
    UniformValue* getUniformValue(GLint location);
    VertexAttribValue* getVertexAttribValue(const std::string& name);
    // Changes whenever the state's uniform values are rebuilt (a new program); unique across states,
    // so that a holder of values found by name can tell a different state at a reused address too.
    uint32_t getValuesVersion() const { return _valuesVersion; }

    void setNodeBinding(Node* node);
    Node* getNodeBinding() const { return _nodeBinding; }
    void setParameterAutoBinding(const std::string& uniformName, const std::string& autoBindingName);
    void applyAutoBinding(const std::string& uniformName, const std::string& autoBindingName);

protected:
    // Queued render commands read it: a delete hold keeps it (see Ref::holdDeletes).
    bool keptByDeleteHolds() const override { return true; }

private:
    friend class GLProgramStateCache;
    GLProgramState() = default;
    void resetGLProgram();
    void updateUniformsAndAttributes();
    void setTextureOf(UniformValue* value, GLuint textureId);

    bool _valuesDirty = true;
    uint32_t _valuesVersion = 0;
    std::unordered_map<std::string, GLint> _uniformsByName;
    std::unordered_map<GLint, UniformValue> _uniforms;
    std::unordered_map<std::string, VertexAttribValue> _attributes;
    std::unordered_map<std::string, int> _boundTextureUnits;
    int _textureUnitIndex = 4;
    uint32_t _vertexAttribsFlags = 0;
    GLProgram* _glprogram = nullptr; // retained
    // Not retained: a state shared through the cache can outlive the node, which is then forgotten.
    Node* _nodeBinding = nullptr;
    RefPointerLink<Node> _nodeBindingLink{&_nodeBinding};
    std::unordered_map<std::string, std::string> _autoBindings;
};

// One shared program state per program, for the many nodes that use a built-in program with no
// values of their own.
class GLProgramStateCache {
public:
    static GLProgramStateCache* getInstance();
    static void destroyInstance();

    GLProgramState* getGLProgramState(GLProgram* program);

private:
    GLProgramStateCache() = default;
    ~GLProgramStateCache();

    std::unordered_map<GLProgram*, GLProgramState*> _states;
};

} // namespace vexel
