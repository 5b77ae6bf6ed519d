#include "vexel/renderer/VXGLProgramState.h"

#include "vexel/renderer/VXTexture2D.h"

#include <algorithm>
#include <new>

#include "vexel/core/VXLog.h"
#include "vexel/renderer/VXGLProgram.h"
#include "vexel/renderer/VXGLProgramCache.h"
#include "vexel/renderer/VXGLStateCache.h"
#include "vexel/scene/VXNode.h"

namespace vexel {

static_assert(sizeof(Vec2) == 2 * sizeof(float) && sizeof(Vec3) == 3 * sizeof(float) && sizeof(Vec4) == 4 * sizeof(float),
              "vector arrays are uploaded as plain floats");

namespace {

GLProgramStateCache* g_programStateCache = nullptr;
uint32_t g_lastValuesVersion = 0;

uint32_t nextValuesVersion()
{
    // 0 is never handed out: holders start from it to mean "nothing found yet".
    if (++g_lastValuesVersion == 0) ++g_lastValuesVersion;
    return g_lastValuesVersion;
}

std::vector<GLProgramState::AutoBindingHandler*>& autoBindingHandlers()
{
    static std::vector<GLProgramState::AutoBindingHandler*> handlers;
    return handlers;
}

} // namespace

// ---- UniformValue ----

void UniformValue::apply()
{
    if (!_uniform || !_glprogram) return;
    const GLint location = _uniform->location;
    if (_type == Type::CALLBACK_FN) {
        if (_callback) _callback(_glprogram, _uniform);
        return;
    }
    if (_type == Type::POINTER) {
        const unsigned int count = static_cast<unsigned int>(std::max<ssize_t>(_pointer.size, 0));
        switch (_uniform->type) {
        case GL_FLOAT: _glprogram->setUniformLocationWith1fv(location, _pointer.pointer, count); break;
        case GL_FLOAT_VEC2: _glprogram->setUniformLocationWith2fv(location, _pointer.pointer, count); break;
        case GL_FLOAT_VEC3: _glprogram->setUniformLocationWith3fv(location, _pointer.pointer, count); break;
        case GL_FLOAT_VEC4: _glprogram->setUniformLocationWith4fv(location, _pointer.pointer, count); break;
        default: break;
        }
        return;
    }
    switch (_uniform->type) {
    case GL_INT: _glprogram->setUniformLocationWith1i(location, _intValue); break;
    case GL_FLOAT: _glprogram->setUniformLocationWith1f(location, _floats[0]); break;
    case GL_FLOAT_VEC2: _glprogram->setUniformLocationWith2f(location, _floats[0], _floats[1]); break;
    case GL_FLOAT_VEC3: _glprogram->setUniformLocationWith3f(location, _floats[0], _floats[1], _floats[2]); break;
    case GL_FLOAT_VEC4:
        _glprogram->setUniformLocationWith4f(location, _floats[0], _floats[1], _floats[2], _floats[3]);
        break;
    case GL_FLOAT_MAT4: _glprogram->setUniformLocationWithMatrix4fv(location, _floats, 1); break;
    case GL_SAMPLER_2D:
        _glprogram->setUniformLocationWith1i(location, static_cast<GLint>(_texture.unit));
        GLStateCache::bindTexture2DN(_texture.unit, _texture.id);
        break;
    case GL_SAMPLER_CUBE:
        _glprogram->setUniformLocationWith1i(location, static_cast<GLint>(_texture.unit));
        GLStateCache::bindTextureN(_texture.unit, _texture.id, GL_TEXTURE_CUBE_MAP);
        break;
    default: break;
    }
}

void UniformValue::setInt(int value)
{
    _intValue = value;
    _type = Type::VALUE;
}

void UniformValue::setFloat(float value)
{
    _floats[0] = value;
    _type = Type::VALUE;
}

void UniformValue::setFloatv(ssize_t size, const float* pointer)
{
    _pointer.pointer = pointer;
    _pointer.size = size;
    _type = Type::POINTER;
}

void UniformValue::setVec2(const Vec2& value)
{
    _floats[0] = value.x;
    _floats[1] = value.y;
    _type = Type::VALUE;
}

void UniformValue::setVec2v(ssize_t size, const Vec2* pointer)
{
    setFloatv(size, reinterpret_cast<const float*>(pointer));
}

void UniformValue::setVec3(const Vec3& value)
{
    _floats[0] = value.x;
    _floats[1] = value.y;
    _floats[2] = value.z;
    _type = Type::VALUE;
}

void UniformValue::setVec3v(ssize_t size, const Vec3* pointer)
{
    setFloatv(size, reinterpret_cast<const float*>(pointer));
}

void UniformValue::setVec4(const Vec4& value)
{
    _floats[0] = value.x;
    _floats[1] = value.y;
    _floats[2] = value.z;
    _floats[3] = value.w;
    _type = Type::VALUE;
}

void UniformValue::setVec4v(ssize_t size, const Vec4* pointer)
{
    setFloatv(size, reinterpret_cast<const float*>(pointer));
}

void UniformValue::setMat4(const Mat4& value)
{
    std::copy(value.m, value.m + 16, _floats);
    _type = Type::VALUE;
}

void UniformValue::setCallback(const Callback& callback)
{
    _callback = callback;
    _type = Type::CALLBACK_FN;
}

void UniformValue::setTexture(GLuint textureId, GLuint textureUnit)
{
    _texture.id = textureId;
    _texture.unit = textureUnit;
    _type = Type::VALUE;
}

// ---- VertexAttribValue ----

void VertexAttribValue::apply()
{
    if (!_enabled || !_vertexAttrib) return;
    if (_useCallback) {
        if (_callback) _callback(_vertexAttrib);
        return;
    }
    if (_pointerIsBufferOffset && !offsetFitsBoundBuffer()) return;
    glVertexAttribPointer(_vertexAttrib->index, _pointer.size, _pointer.type, _pointer.normalized, _pointer.stride,
                          _pointer.pointer);
}

bool VertexAttribValue::offsetFitsBoundBuffer() const
{
    GLint buffer = 0;
    glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &buffer);
    GLint bufferSize = 0;
    if (buffer != 0) glGetBufferParameteriv(GL_ARRAY_BUFFER, GL_BUFFER_SIZE, &bufferSize);
    const auto offset = reinterpret_cast<intptr_t>(_pointer.pointer);
    if (buffer != 0 && offset >= 0 && offset < bufferSize) return true;
    log("GLProgramState: vertex attribute %d: offset %jd lies outside the bound vertex buffer; not applied",
        static_cast<int>(_vertexAttrib->index), static_cast<intmax_t>(offset));
    return false;
}

void VertexAttribValue::setBufferOffset(GLint size, GLenum type, GLboolean normalized, GLsizei stride, GLintptr offset)
{
    setPointer(size, type, normalized, stride, reinterpret_cast<const GLvoid*>(offset));
    _pointerIsBufferOffset = true;
}

void VertexAttribValue::setPointer(GLint size, GLenum type, GLboolean normalized, GLsizei stride, const GLvoid* pointer)
{
    _pointerIsBufferOffset = false;
    _callback = nullptr;
    _useCallback = false;
    _pointer.size = size;
    _pointer.type = type;
    _pointer.normalized = normalized;
    _pointer.stride = stride;
    _pointer.pointer = pointer;
    _enabled = true;
}

void VertexAttribValue::setCallback(const Callback& callback)
{
    _callback = callback;
    _useCallback = true;
    _enabled = true;
}

// ---- GLProgramState ----

GLProgramState::AutoBindingHandler::AutoBindingHandler()
{
    autoBindingHandlers().push_back(this);
}

GLProgramState::AutoBindingHandler::~AutoBindingHandler()
{
    auto& handlers = autoBindingHandlers();
    handlers.erase(std::remove(handlers.begin(), handlers.end(), this), handlers.end());
}

GLProgramState* GLProgramState::create(GLProgram* program)
{
    return createAutoreleased(new (std::nothrow) GLProgramState(), [&](GLProgramState* s) { return s->init(program); });
}

GLProgramState* GLProgramState::getOrCreateWithGLProgramName(const std::string& key)
{
    GLProgramCache* cache = GLProgramCache::getInstance();
    GLProgram* program = cache ? cache->getGLProgram(key) : nullptr;
    if (!program) return nullptr;
    return getOrCreateWithGLProgram(program);
}

GLProgramState* GLProgramState::getOrCreateWithGLProgram(GLProgram* program)
{
    GLProgramStateCache* cache = GLProgramStateCache::getInstance();
    return cache ? cache->getGLProgramState(program) : nullptr;
}

GLProgramState* GLProgramState::getOrCreateWithShaders(const std::string& vertexFile, const std::string& fragmentFile,
                                                       const std::string& compileTimeDefines)
{
    GLProgramCache* cache = GLProgramCache::getInstance();
    if (!cache) return nullptr;
    const std::string key = vertexFile + "+" + fragmentFile + "+" + compileTimeDefines;
    GLProgram* program = cache->getGLProgram(key);
    if (!program) {
        program = GLProgram::createWithFilenames(vertexFile, fragmentFile, compileTimeDefines);
        if (!program) return nullptr;
        cache->addGLProgram(program, key);
    }
    return create(program);
}

GLProgramState* GLProgramState::clone() const
{
    GLProgramState* copy = new (std::nothrow) GLProgramState();
    if (!copy) return nullptr;
    copy->_glprogram = _glprogram;
    VX_SAFE_RETAIN(copy->_glprogram);
    copy->_attributes = _attributes;
    copy->_vertexAttribsFlags = _vertexAttribsFlags;
    copy->_uniformsByName = _uniformsByName;
    copy->_uniforms = _uniforms;
    copy->_valuesDirty = _valuesDirty;
    copy->_valuesVersion = nextValuesVersion();
    copy->_textureUnitIndex = _textureUnitIndex;
    copy->_boundTextureUnits = _boundTextureUnits;
    copy->_autoBindings = _autoBindings;
    copy->autorelease();
    return copy;
}

GLProgramState::~GLProgramState()
{
    VX_SAFE_RELEASE(_glprogram);
}

bool GLProgramState::init(GLProgram* program)
{
    if (!program) return false;
    _valuesVersion = nextValuesVersion();
    _glprogram = program;
    _glprogram->retain();
    for (auto& entry : program->getVertexAttribs()) {
        _attributes[entry.first] = VertexAttribValue(program->getVertexAttrib(entry.first));
    }
    for (auto& entry : program->getUserUniforms()) {
        Uniform* uniform = program->getUniform(entry.first);
        _uniforms[uniform->location] = UniformValue(uniform, program);
        _uniformsByName[entry.first] = uniform->location;
    }
    return true;
}

void GLProgramState::resetGLProgram()
{
    VX_SAFE_RELEASE_NULL(_glprogram);
    _valuesVersion = nextValuesVersion();
    _uniforms.clear();
    _attributes.clear();
    // Units handed out after a program change start at 1; the sampler names keep theirs.
    _textureUnitIndex = 1;
    _nodeBindingLink.set(nullptr);
}

void GLProgramState::setGLProgram(GLProgram* program)
{
    if (program == _glprogram) return;
    resetGLProgram();
    init(program);
}

void GLProgramState::updateUniformsAndAttributes()
{
    if (!_valuesDirty || !_glprogram) return;
    for (auto& entry : _uniformsByName) {
        _uniforms[entry.second]._uniform = _glprogram->getUniform(entry.first);
        _uniforms[entry.second]._glprogram = _glprogram;
    }
    _vertexAttribsFlags = 0;
    for (auto& entry : _attributes) {
        entry.second._vertexAttrib = _glprogram->getVertexAttrib(entry.first);
        if (entry.second._enabled && entry.second._vertexAttrib) _vertexAttribsFlags |= 1u << entry.second._vertexAttrib->index;
    }
    _valuesDirty = false;
}

void GLProgramState::apply(const Mat4& modelView)
{
    applyGLProgram(modelView);
    applyAttributes(true);
    applyUniforms();
}

void GLProgramState::applyGLProgram(const Mat4& modelView)
{
    updateUniformsAndAttributes();
    if (!_glprogram) return;
    _glprogram->use();
    _glprogram->setUniformsForBuiltins(modelView);
}

void GLProgramState::applyAttributes(bool applyAttribFlags)
{
    updateUniformsAndAttributes();
    if (_vertexAttribsFlags == 0) return;
    if (applyAttribFlags) GLStateCache::enableVertexAttribs(_vertexAttribsFlags);
    for (auto& entry : _attributes) entry.second.apply();
}

void GLProgramState::applyUniforms()
{
    updateUniformsAndAttributes();
    for (auto& entry : _uniforms) entry.second.apply();
}

uint32_t GLProgramState::getVertexAttribsFlags()
{
    updateUniformsAndAttributes();
    return _vertexAttribsFlags;
}

VertexAttribValue* GLProgramState::getVertexAttribValue(const std::string& name)
{
    updateUniformsAndAttributes();
    auto found = _attributes.find(name);
    return found == _attributes.end() ? nullptr : &found->second;
}

void GLProgramState::setVertexAttribCallback(const std::string& name, const VertexAttribValue::Callback& callback)
{
    VertexAttribValue* value = getVertexAttribValue(name);
    if (!value || !value->_vertexAttrib) return;
    value->setCallback(callback);
    _vertexAttribsFlags |= 1u << value->_vertexAttrib->index;
}

void GLProgramState::setVertexAttribPointer(const std::string& name, GLint size, GLenum type, GLboolean normalized,
                                            GLsizei stride, const GLvoid* pointer)
{
    VertexAttribValue* value = getVertexAttribValue(name);
    if (!value || !value->_vertexAttrib) return;
    value->setPointer(size, type, normalized, stride, pointer);
    _vertexAttribsFlags |= 1u << value->_vertexAttrib->index;
}

void GLProgramState::setVertexAttribBufferOffset(const std::string& name, GLint size, GLenum type,
                                                 GLboolean normalized, GLsizei stride, GLintptr offset)
{
    VertexAttribValue* value = getVertexAttribValue(name);
    if (!value || !value->_vertexAttrib) return;
    value->setBufferOffset(size, type, normalized, stride, offset);
    _vertexAttribsFlags |= 1u << value->_vertexAttrib->index;
}

UniformValue* GLProgramState::getUniformValue(const std::string& name)
{
    updateUniformsAndAttributes();
    auto found = _uniformsByName.find(name);
    if (found == _uniformsByName.end()) return nullptr;
    return &_uniforms[found->second];
}

UniformValue* GLProgramState::getUniformValue(GLint location)
{
    updateUniformsAndAttributes();
    auto found = _uniforms.find(location);
    return found == _uniforms.end() ? nullptr : &found->second;
}

void GLProgramState::setUniformInt(const std::string& name, int value)
{
    if (UniformValue* v = getUniformValue(name)) v->setInt(value);
}

void GLProgramState::setUniformInt(GLint location, int value)
{
    if (UniformValue* v = getUniformValue(location)) v->setInt(value);
}

void GLProgramState::setUniformFloat(const std::string& name, float value)
{
    if (UniformValue* v = getUniformValue(name)) v->setFloat(value);
}

void GLProgramState::setUniformFloat(GLint location, float value)
{
    if (UniformValue* v = getUniformValue(location)) v->setFloat(value);
}

void GLProgramState::setUniformFloatv(const std::string& name, ssize_t size, const float* pointer)
{
    if (UniformValue* v = getUniformValue(name)) v->setFloatv(size, pointer);
}

void GLProgramState::setUniformFloatv(GLint location, ssize_t size, const float* pointer)
{
    if (UniformValue* v = getUniformValue(location)) v->setFloatv(size, pointer);
}

void GLProgramState::setUniformVec2(const std::string& name, const Vec2& value)
{
    if (UniformValue* v = getUniformValue(name)) v->setVec2(value);
}

void GLProgramState::setUniformVec2(GLint location, const Vec2& value)
{
    if (UniformValue* v = getUniformValue(location)) v->setVec2(value);
}

void GLProgramState::setUniformVec2v(const std::string& name, ssize_t size, const Vec2* pointer)
{
    if (UniformValue* v = getUniformValue(name)) v->setVec2v(size, pointer);
}

void GLProgramState::setUniformVec2v(GLint location, ssize_t size, const Vec2* pointer)
{
    if (UniformValue* v = getUniformValue(location)) v->setVec2v(size, pointer);
}

void GLProgramState::setUniformVec3(const std::string& name, const Vec3& value)
{
    if (UniformValue* v = getUniformValue(name)) v->setVec3(value);
}

void GLProgramState::setUniformVec3(GLint location, const Vec3& value)
{
    if (UniformValue* v = getUniformValue(location)) v->setVec3(value);
}

void GLProgramState::setUniformVec3v(const std::string& name, ssize_t size, const Vec3* pointer)
{
    if (UniformValue* v = getUniformValue(name)) v->setVec3v(size, pointer);
}

void GLProgramState::setUniformVec3v(GLint location, ssize_t size, const Vec3* pointer)
{
    if (UniformValue* v = getUniformValue(location)) v->setVec3v(size, pointer);
}

void GLProgramState::setUniformVec4(const std::string& name, const Vec4& value)
{
    if (UniformValue* v = getUniformValue(name)) v->setVec4(value);
}

void GLProgramState::setUniformVec4(GLint location, const Vec4& value)
{
    if (UniformValue* v = getUniformValue(location)) v->setVec4(value);
}

void GLProgramState::setUniformVec4v(const std::string& name, ssize_t size, const Vec4* pointer)
{
    if (UniformValue* v = getUniformValue(name)) v->setVec4v(size, pointer);
}

void GLProgramState::setUniformMat4(const std::string& name, const Mat4& value)
{
    if (UniformValue* v = getUniformValue(name)) v->setMat4(value);
}

void GLProgramState::setUniformMat4(GLint location, const Mat4& value)
{
    if (UniformValue* v = getUniformValue(location)) v->setMat4(value);
}

void GLProgramState::setUniformCallback(const std::string& name, const UniformValue::Callback& callback)
{
    if (UniformValue* v = getUniformValue(name)) v->setCallback(callback);
}

void GLProgramState::setUniformCallback(GLint location, const UniformValue::Callback& callback)
{
    if (UniformValue* v = getUniformValue(location)) v->setCallback(callback);
}

void GLProgramState::setTextureOf(UniformValue* value, GLuint textureId)
{
    if (!value || !value->_uniform) return;
    const std::string& name = value->_uniform->name;
    auto bound = _boundTextureUnits.find(name);
    if (bound != _boundTextureUnits.end()) {
        value->setTexture(textureId, static_cast<GLuint>(bound->second));
        return;
    }
    value->setTexture(textureId, static_cast<GLuint>(_textureUnitIndex));
    _boundTextureUnits[name] = _textureUnitIndex++;
}

void GLProgramState::setUniformTexture(const std::string& name, GLuint textureId)
{
    setTextureOf(getUniformValue(name), textureId);
}

void GLProgramState::setUniformTexture(GLint location, GLuint textureId)
{
    setTextureOf(getUniformValue(location), textureId);
}

void GLProgramState::setUniformTexture(const std::string& name, Texture2D* texture)
{
    setTextureOf(getUniformValue(name), texture ? texture->getName() : 0);
}

void GLProgramState::setUniformTexture(GLint location, Texture2D* texture)
{
    setTextureOf(getUniformValue(location), texture ? texture->getName() : 0);
}

void GLProgramState::setNodeBinding(Node* node)
{
    _nodeBindingLink.set(node);
    for (auto& entry : _autoBindings) applyAutoBinding(entry.first, entry.second);
}

void GLProgramState::setParameterAutoBinding(const std::string& uniformName, const std::string& autoBindingName)
{
    _autoBindings[uniformName] = autoBindingName;
    if (_nodeBinding) applyAutoBinding(uniformName, autoBindingName);
}

void GLProgramState::applyAutoBinding(const std::string& uniformName, const std::string& autoBindingName)
{
    // A copy: a handler may come or go while it is asked.
    const std::vector<AutoBindingHandler*> handlers = autoBindingHandlers();
    for (AutoBindingHandler* handler : handlers) {
        if (handler->handleAutoBinding(this, _nodeBinding, uniformName, autoBindingName)) return;
    }
}

// ---- GLProgramStateCache ----

GLProgramStateCache* GLProgramStateCache::getInstance()
{
    if (!g_programStateCache) g_programStateCache = new (std::nothrow) GLProgramStateCache();
    return g_programStateCache;
}

void GLProgramStateCache::destroyInstance()
{
    delete g_programStateCache;
    g_programStateCache = nullptr;
}

GLProgramStateCache::~GLProgramStateCache()
{
    for (auto& entry : _states) entry.second->release();
}

GLProgramState* GLProgramStateCache::getGLProgramState(GLProgram* program)
{
    if (!program) return nullptr;
    auto found = _states.find(program);
    if (found != _states.end()) return found->second;
    GLProgramState* state = new (std::nothrow) GLProgramState();
    if (!state) return nullptr;
    state->init(program);
    _states.emplace(program, state); // the cache holds the one reference the state starts with
    return state;
}

} // namespace vexel
