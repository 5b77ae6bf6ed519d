#include "vexel/renderer/VXGLProgram.h"

#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <new>

#include "vexel/core/VXDirector.h"
#include "vexel/core/VXLog.h"
#include "vexel/platform/VXFileUtils.h"
#include "vexel/renderer/VXGLStateCache.h"

namespace vexel {

namespace {

const char* const kBuiltInUniformNames[GLProgram::UNIFORM_MAX] = {
    GLProgram::UNIFORM_NAME_AMBIENT_COLOR, GLProgram::UNIFORM_NAME_P_MATRIX,
    GLProgram::UNIFORM_NAME_MV_MATRIX,     GLProgram::UNIFORM_NAME_MVP_MATRIX,
    GLProgram::UNIFORM_NAME_NORMAL_MATRIX, GLProgram::UNIFORM_NAME_TIME,
    GLProgram::UNIFORM_NAME_SIN_TIME,      GLProgram::UNIFORM_NAME_COS_TIME,
    GLProgram::UNIFORM_NAME_RANDOM01,      GLProgram::UNIFORM_NAME_SAMPLER0,
    GLProgram::UNIFORM_NAME_SAMPLER1,      GLProgram::UNIFORM_NAME_SAMPLER2,
    GLProgram::UNIFORM_NAME_SAMPLER3,
};

const char* const kAttributeNames[GLProgram::VERTEX_ATTRIB_MAX] = {
    GLProgram::ATTRIBUTE_NAME_POSITION,   GLProgram::ATTRIBUTE_NAME_COLOR,
    GLProgram::ATTRIBUTE_NAME_TEX_COORD,  GLProgram::ATTRIBUTE_NAME_TEX_COORD1,
    GLProgram::ATTRIBUTE_NAME_TEX_COORD2, GLProgram::ATTRIBUTE_NAME_TEX_COORD3,
    GLProgram::ATTRIBUTE_NAME_NORMAL,     GLProgram::ATTRIBUTE_NAME_BLEND_WEIGHT,
    GLProgram::ATTRIBUTE_NAME_BLEND_INDEX,
};

// Bound before every link; the blend weight and index are known by name only.
constexpr int kBoundAttributeCount = GLProgram::VERTEX_ATTRIB_NORMAL + 1;

const char* const kVertexPrecisionHeader = "precision highp float;\n precision highp int;\n";
const char* const kFragmentPrecisionHeader = "precision mediump float;\n precision mediump int;\n";
const char* const kBuiltInUniformHeader =
    "uniform mat4 VX_PMatrix;\n"
    "uniform mat4 VX_MVMatrix;\n"
    "uniform mat4 VX_MVPMatrix;\n"
    "uniform mat3 VX_NormalMatrix;\n"
    "uniform vec4 VX_Time;\n"
    "uniform vec4 VX_SinTime;\n"
    "uniform vec4 VX_CosTime;\n"
    "uniform vec4 VX_Random01;\n"
    "uniform sampler2D VX_Texture0;\n"
    "uniform sampler2D VX_Texture1;\n"
    "uniform sampler2D VX_Texture2;\n"
    "uniform sampler2D VX_Texture3;\n"
    "//VX INCLUDES END\n\n";

std::string defineLinesFor(const std::string& compileTimeDefines)
{
    if (compileTimeDefines.empty()) return std::string();
    std::string lines = "#define ";
    for (char c : compileTimeDefines) {
        if (c == ';') {
            lines += "\n#define ";
        } else {
            lines += c;
        }
    }
    lines += "\n";
    return lines;
}

// The info log of a shader (glGetShaderiv, glGetShaderInfoLog) or a program (the program pair).
std::string glObjectInfoLog(GLuint object, decltype(&glGetShaderiv) getParameter, decltype(&glGetShaderInfoLog) getLog)
{
    if (!object) return std::string();
    GLint length = 0;
    getParameter(object, GL_INFO_LOG_LENGTH, &length);
    if (length < 1) return std::string();
    std::string text(static_cast<size_t>(length), '\0');
    getLog(object, length, nullptr, &text[0]);
    text.resize(std::strlen(text.c_str()));
    return text;
}

std::string shaderInfoLog(GLuint shader)
{
    return glObjectInfoLog(shader, glGetShaderiv, glGetShaderInfoLog);
}

std::string programInfoLog(GLuint program)
{
    return glObjectInfoLog(program, glGetProgramiv, glGetProgramInfoLog);
}

float randomUnitFloat()
{
    return static_cast<float>(std::rand()) * (1.0f / 2147483648.0f);
}

} // namespace

const char* GLProgram::attributeNameForLocation(int location)
{
    if (location < 0 || location >= VERTEX_ATTRIB_MAX) return nullptr;
    return kAttributeNames[location];
}

GLProgram* GLProgram::createWithByteArrays(const char* vertexSource, const char* fragmentSource,
                                           const std::string& compileTimeDefines)
{
    return createAutoreleased(new (std::nothrow) GLProgram(), [&](GLProgram* p) {
        if (!p->initWithByteArrays(vertexSource, fragmentSource, compileTimeDefines) || !p->link()) return false;
        p->updateUniforms();
        return true;
    });
}

GLProgram* GLProgram::createWithFilenames(const std::string& vertexFile, const std::string& fragmentFile,
                                          const std::string& compileTimeDefines)
{
    return createAutoreleased(new (std::nothrow) GLProgram(), [&](GLProgram* p) {
        if (!p->initWithFilenames(vertexFile, fragmentFile, compileTimeDefines) || !p->link()) return false;
        p->updateUniforms();
        return true;
    });
}

GLProgram::GLProgram()
{
    for (GLint& location : _builtInUniforms) location = -1;
}

GLProgram::~GLProgram()
{
    if (_vertShader) glDeleteShader(_vertShader);
    if (_fragShader) glDeleteShader(_fragShader);
    _vertShader = _fragShader = 0;
    if (_program) GLStateCache::deleteProgram(_program);
}

bool GLProgram::initWithByteArrays(const char* vertexSource, const char* fragmentSource,
                                   const std::string& compileTimeDefines)
{
    _program = glCreateProgram();
    const std::string defines = defineLinesFor(compileTimeDefines);
    _vertShader = _fragShader = 0;
    if (vertexSource && !compileShader(&_vertShader, GL_VERTEX_SHADER, vertexSource, defines)) {
        log("vexel: GLProgram: the vertex shader does not compile: %s", getVertexShaderLog().c_str());
        return false;
    }
    if (fragmentSource && !compileShader(&_fragShader, GL_FRAGMENT_SHADER, fragmentSource, defines)) {
        log("vexel: GLProgram: the fragment shader does not compile: %s", getFragmentShaderLog().c_str());
        return false;
    }
    if (_vertShader) glAttachShader(_program, _vertShader);
    if (_fragShader) glAttachShader(_program, _fragShader);
    _sentValues.clear();
    _farSentValues.clear();
    return true;
}

bool GLProgram::initWithFilenames(const std::string& vertexFile, const std::string& fragmentFile,
                                  const std::string& compileTimeDefines)
{
    FileUtils* files = FileUtils::getInstance();
    auto readShader = [files](const std::string& file) {
        return files ? files->getStringFromFile(files->fullPathForFilename(file)) : std::string();
    };
    const std::string vertexSource = readShader(vertexFile);
    const std::string fragmentSource = readShader(fragmentFile);
    if (vertexSource.empty() || fragmentSource.empty()) {
        log("vexel: GLProgram: cannot read the shader files %s and %s", vertexFile.c_str(), fragmentFile.c_str());
        return false;
    }
    return initWithByteArrays(vertexSource.c_str(), fragmentSource.c_str(), compileTimeDefines);
}

bool GLProgram::compileShader(GLuint* shader, GLenum type, const char* source, const std::string& defines)
{
    if (!source) return false;
    const char* strings[] = {
        type == GL_VERTEX_SHADER ? kVertexPrecisionHeader : kFragmentPrecisionHeader,
        kBuiltInUniformHeader,
        defines.c_str(),
        source,
    };
    *shader = glCreateShader(type);
    glShaderSource(*shader, 4, strings, nullptr);
    glCompileShader(*shader);
    GLint status = GL_FALSE;
    glGetShaderiv(*shader, GL_COMPILE_STATUS, &status);
    return status == GL_TRUE;
}

bool GLProgram::link()
{
    if (!_program) return false;
    for (int location = 0; location < kBoundAttributeCount; ++location) {
        glBindAttribLocation(_program, static_cast<GLuint>(location), kAttributeNames[location]);
    }
    glLinkProgram(_program);

    GLint status = GL_FALSE;
    glGetProgramiv(_program, GL_LINK_STATUS, &status);
    const bool linked = status == GL_TRUE;
    if (linked) {
        parseVertexAttribs();
        parseUniforms();
    } else {
        // A program that did not link would draw nothing while looking like a working one.
        log("vexel: GLProgram: the program does not link: %s", programInfoLog(_program).c_str());
    }

    if (_vertShader) glDeleteShader(_vertShader);
    if (_fragShader) glDeleteShader(_fragShader);
    _vertShader = _fragShader = 0;
    return linked;
}

void GLProgram::parseVertexAttribs()
{
    GLint count = 0;
    GLint maxLength = 0;
    glGetProgramiv(_program, GL_ACTIVE_ATTRIBUTES, &count);
    glGetProgramiv(_program, GL_ACTIVE_ATTRIBUTE_MAX_LENGTH, &maxLength);
    if (count <= 0 || maxLength <= 0) return;
    std::vector<char> name(static_cast<size_t>(maxLength) + 1, '\0');
    for (GLint i = 0; i < count; ++i) {
        VertexAttrib attribute;
        GLsizei length = 0;
        glGetActiveAttrib(_program, static_cast<GLuint>(i), maxLength, &length, &attribute.size, &attribute.type, name.data());
        name[static_cast<size_t>(length)] = '\0';
        attribute.name = name.data();
        attribute.index = static_cast<GLuint>(glGetAttribLocation(_program, name.data()));
        // Assigning into an existing entry keeps its address, which program states hold on to.
        _vertexAttribs[attribute.name] = attribute;
    }
}

void GLProgram::parseUniforms()
{
    GLint count = 0;
    GLint maxLength = 0;
    glGetProgramiv(_program, GL_ACTIVE_UNIFORMS, &count);
    glGetProgramiv(_program, GL_ACTIVE_UNIFORM_MAX_LENGTH, &maxLength);
    // Records of a previous link that are not active any more keep their addresses (program states
    // point at them) but lose their location, so that nothing is uploaded through them.
    for (auto& entry : _userUniforms) entry.second.location = -1;
    if (count <= 0 || maxLength <= 0) return;
    std::vector<char> name(static_cast<size_t>(maxLength) + 1, '\0');
    for (GLint i = 0; i < count; ++i) {
        Uniform uniform;
        GLsizei length = 0;
        glGetActiveUniform(_program, static_cast<GLuint>(i), maxLength, &length, &uniform.size, &uniform.type, name.data());
        name[static_cast<size_t>(length)] = '\0';
        if (std::strncmp(name.data(), "VX_", 3) == 0) continue;
        std::string text = name.data();
        if (maxLength > 3) {
            // An array is reported as its first element ("u_matrixPalette[0]"); keep its plain name.
            const size_t bracket = text.rfind('[');
            if (bracket != std::string::npos) text.erase(bracket);
        }
        uniform.name = text;
        uniform.location = glGetUniformLocation(_program, text.c_str());
        glGetError();
        _userUniforms[uniform.name] = uniform;
    }
}

void GLProgram::updateUniforms()
{
    for (int i = 0; i < UNIFORM_MAX; ++i) {
        _builtInUniforms[i] = glGetUniformLocation(_program, kBuiltInUniformNames[i]);
    }
    _flags.usesP = _builtInUniforms[UNIFORM_P_MATRIX] != -1;
    _flags.usesMV = _builtInUniforms[UNIFORM_MV_MATRIX] != -1;
    _flags.usesMVP = _builtInUniforms[UNIFORM_MVP_MATRIX] != -1;
    _flags.usesNormal = _builtInUniforms[UNIFORM_NORMAL_MATRIX] != -1;
    _flags.usesRandom = _builtInUniforms[UNIFORM_RANDOM01] != -1;
    _flags.usesTime = _builtInUniforms[UNIFORM_TIME] != -1 || _builtInUniforms[UNIFORM_SIN_TIME] != -1 ||
                      _builtInUniforms[UNIFORM_COS_TIME] != -1;

    use();
    for (int unit = 0; unit < 4; ++unit) {
        const GLint location = _builtInUniforms[UNIFORM_SAMPLER0 + unit];
        if (location != -1) setUniformLocationWith1i(location, unit);
    }
}

void GLProgram::use()
{
    GLStateCache::useProgram(_program);
}

// The matrices and the animation time come from the director's stacks and frame count; while no
// director exists the matrices are the identity and the time is 0.
void GLProgram::setUniformsForBuiltins()
{
    const Director* director = Director::getInstanceIfCreated();
    setUniformsForBuiltins(director ? director->getMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW) : Mat4::IDENTITY);
}

void GLProgram::setUniformsForBuiltins(const Mat4& modelView)
{
    const Director* director = Director::getInstanceIfCreated();
    const Mat4& projection = director ? director->getMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_PROJECTION) : Mat4::IDENTITY;
    if (_flags.usesP) setUniformLocationWithMatrix4fv(_builtInUniforms[UNIFORM_P_MATRIX], projection.m, 1);
    if (_flags.usesMV) setUniformLocationWithMatrix4fv(_builtInUniforms[UNIFORM_MV_MATRIX], modelView.m, 1);
    if (_flags.usesMVP) {
        const Mat4 mvp = projection * modelView;
        setUniformLocationWithMatrix4fv(_builtInUniforms[UNIFORM_MVP_MATRIX], mvp.m, 1);
    }
    if (_flags.usesNormal) {
        Mat4 normal = modelView;
        normal.m[12] = normal.m[13] = normal.m[14] = 0;
        normal.inverse();
        normal.transpose();
        const GLfloat upperLeft[9] = {normal.m[0], normal.m[1], normal.m[2], normal.m[4], normal.m[5],
                                      normal.m[6], normal.m[8], normal.m[9], normal.m[10]};
        setUniformLocationWithMatrix3fv(_builtInUniforms[UNIFORM_NORMAL_MATRIX], upperLeft, 1);
    }
    if (_flags.usesTime) {
        const double seconds = director ? director->getTotalFrames() * director->getAnimationInterval() : 0.0;
        const float t = static_cast<float>(seconds);
        setUniformLocationWith4f(_builtInUniforms[UNIFORM_TIME], t / 10.0f, t, t * 2.0f, t * 4.0f);
        setUniformLocationWith4f(_builtInUniforms[UNIFORM_SIN_TIME], t / 8.0f, t / 4.0f, t / 2.0f, std::sin(t));
        setUniformLocationWith4f(_builtInUniforms[UNIFORM_COS_TIME], t / 8.0f, t / 4.0f, t / 2.0f, std::cos(t));
    }
    if (_flags.usesRandom) {
        setUniformLocationWith4f(_builtInUniforms[UNIFORM_RANDOM01], randomUnitFloat(), randomUnitFloat(),
                                 randomUnitFloat(), randomUnitFloat());
    }
}

Uniform* GLProgram::getUniform(const std::string& name)
{
    auto found = _userUniforms.find(name);
    return found == _userUniforms.end() ? nullptr : &found->second;
}

VertexAttrib* GLProgram::getVertexAttrib(const std::string& name)
{
    auto found = _vertexAttribs.find(name);
    return found == _vertexAttribs.end() ? nullptr : &found->second;
}

GLint GLProgram::getUniformLocation(const std::string& name) const
{
    return glGetUniformLocation(_program, name.c_str());
}

GLint GLProgram::getUniformLocationForName(const char* name) const
{
    if (!name) return -1;
    return glGetUniformLocation(_program, name);
}

GLint GLProgram::getAttribLocation(const std::string& name) const
{
    return glGetAttribLocation(_program, name.c_str());
}

void GLProgram::bindAttribLocation(const std::string& name, GLuint index)
{
    glBindAttribLocation(_program, index, name.c_str());
}

GLint GLProgram::getBuiltInUniformLocation(int index) const
{
    if (index < 0 || index >= UNIFORM_MAX) return -1;
    return _builtInUniforms[index];
}

GLProgram::SentValue* GLProgram::sentValueOf(GLint location)
{
    if (location >= kFlatUniformLocations) return &_farSentValues[location];
    const size_t index = static_cast<size_t>(location);
    if (index >= _sentValues.size()) _sentValues.resize(index + 1);
    return &_sentValues[index];
}

bool GLProgram::updateUniformLocation(GLint location, const void* data, size_t bytes)
{
    if (location < 0 || !data) return false;
    const uint8_t* begin = static_cast<const uint8_t*>(data);
    SentValue* stored = sentValueOf(location);
    if (bytes > kLargestKeptUniformBytes) {
        // Sent every time: what the location held before is no longer known to be there.
        stored->sent = false;
        return true;
    }
    if (stored->sent && stored->size == bytes && std::memcmp(stored->bytes, begin, bytes) == 0) return false;
    stored->sent = true;
    stored->size = static_cast<uint8_t>(bytes);
    std::memcpy(stored->bytes, begin, bytes);
    return true;
}

void GLProgram::setUniformLocationWith1i(GLint location, GLint i1)
{
    if (updateUniformLocation(location, &i1, sizeof(i1))) glUniform1i(location, i1);
}

void GLProgram::setUniformLocationWith2i(GLint location, GLint i1, GLint i2)
{
    const GLint values[] = {i1, i2};
    if (updateUniformLocation(location, values, sizeof(values))) glUniform2i(location, i1, i2);
}

void GLProgram::setUniformLocationWith3i(GLint location, GLint i1, GLint i2, GLint i3)
{
    const GLint values[] = {i1, i2, i3};
    if (updateUniformLocation(location, values, sizeof(values))) glUniform3i(location, i1, i2, i3);
}

void GLProgram::setUniformLocationWith4i(GLint location, GLint i1, GLint i2, GLint i3, GLint i4)
{
    const GLint values[] = {i1, i2, i3, i4};
    if (updateUniformLocation(location, values, sizeof(values))) glUniform4i(location, i1, i2, i3, i4);
}

void GLProgram::setUniformLocationWith1f(GLint location, GLfloat f1)
{
    if (updateUniformLocation(location, &f1, sizeof(f1))) glUniform1f(location, f1);
}

void GLProgram::setUniformLocationWith2f(GLint location, GLfloat f1, GLfloat f2)
{
    const GLfloat values[] = {f1, f2};
    if (updateUniformLocation(location, values, sizeof(values))) glUniform2f(location, f1, f2);
}

void GLProgram::setUniformLocationWith3f(GLint location, GLfloat f1, GLfloat f2, GLfloat f3)
{
    const GLfloat values[] = {f1, f2, f3};
    if (updateUniformLocation(location, values, sizeof(values))) glUniform3f(location, f1, f2, f3);
}

void GLProgram::setUniformLocationWith4f(GLint location, GLfloat f1, GLfloat f2, GLfloat f3, GLfloat f4)
{
    const GLfloat values[] = {f1, f2, f3, f4};
    if (updateUniformLocation(location, values, sizeof(values))) glUniform4f(location, f1, f2, f3, f4);
}

void GLProgram::setUniformLocationWith1fv(GLint location, const GLfloat* floats, unsigned int count)
{
    if (updateUniformLocation(location, floats, sizeof(GLfloat) * count)) glUniform1fv(location, static_cast<GLsizei>(count), floats);
}

void GLProgram::setUniformLocationWith2fv(GLint location, const GLfloat* floats, unsigned int count)
{
    if (updateUniformLocation(location, floats, sizeof(GLfloat) * 2 * count)) glUniform2fv(location, static_cast<GLsizei>(count), floats);
}

void GLProgram::setUniformLocationWith3fv(GLint location, const GLfloat* floats, unsigned int count)
{
    if (updateUniformLocation(location, floats, sizeof(GLfloat) * 3 * count)) glUniform3fv(location, static_cast<GLsizei>(count), floats);
}

void GLProgram::setUniformLocationWith4fv(GLint location, const GLfloat* floats, unsigned int count)
{
    if (updateUniformLocation(location, floats, sizeof(GLfloat) * 4 * count)) glUniform4fv(location, static_cast<GLsizei>(count), floats);
}

void GLProgram::setUniformLocationWithMatrix3fv(GLint location, const GLfloat* matrices, unsigned int count)
{
    if (updateUniformLocation(location, matrices, sizeof(GLfloat) * 9 * count)) {
        glUniformMatrix3fv(location, static_cast<GLsizei>(count), GL_FALSE, matrices);
    }
}

void GLProgram::setUniformLocationWithMatrix4fv(GLint location, const GLfloat* matrices, unsigned int count)
{
    if (updateUniformLocation(location, matrices, sizeof(GLfloat) * 16 * count)) {
        glUniformMatrix4fv(location, static_cast<GLsizei>(count), GL_FALSE, matrices);
    }
}

std::string GLProgram::getVertexShaderLog() const
{
    return shaderInfoLog(_vertShader);
}

std::string GLProgram::getFragmentShaderLog() const
{
    return shaderInfoLog(_fragShader);
}

std::string GLProgram::getDescription() const
{
    char text[128];
    std::snprintf(text, sizeof(text), "<GLProgram = %08zX | Program = %i, VertexShader = %i, FragmentShader = %i>",
                  reinterpret_cast<size_t>(this), static_cast<int>(_program), static_cast<int>(_vertShader),
                  static_cast<int>(_fragShader));
    return text;
}

void GLProgram::reset()
{
    _vertShader = _fragShader = 0;
    for (GLint& location : _builtInUniforms) location = 0;
    _program = 0;
    _sentValues.clear();
    _farSentValues.clear();
}

} // namespace vexel
