#include "vexel/scripting/js-bindings/manual/opengl/jsb_opengl_manual.h"

#include <js/Array.h>
#include <js/PropertyAndElement.h>
#include <js/experimental/TypedData.h>

#include <cstring>
#include <string>
#include <vector>

#include "jsb_opengl_functions.hpp"
#include "vexel/core/VXLimits.h"
#include "vexel/scripting/js-bindings/manual/js_manual_conversions.h"
#include "vexel/scripting/js-bindings/auto/VXBindingSupport.h"
#include "vexel/scripting/js-bindings/manual/opengl/jsb_opengl_checked.h"
#include "vexel/scripting/js-bindings/manual/opengl/jsb_opengl_node.h"

// The GL functions whose parameters do not map onto script values one by one: names made and
// deleted one at a time, shader sources, info logs, active attributes and uniforms, attached
// shaders, the extension list and the texture-parameter and uniform queries. Every out-parameter
// and buffer starts zeroed (sizes and types at -1), so a call that GL rejects hands back those
// values, never memory that GL did not write; GL's error flag is left for "getError".

namespace {

constexpr const char* kSource = "vexel/scripting/js-bindings/manual/opengl/jsb_opengl_manual.cpp";
constexpr const char* kCountText = "Invalid number of arguments";
constexpr const char* kArgsText = "Error processing arguments";
constexpr unsigned kAttrs = JSPROP_ENUMERATE | JSPROP_PERMANENT;

bool fail(JSContext* cx, int line, const char* function, const char* message)
{
    return jsb_gl_fail(cx, kSource, line, function, message);
}

bool ints(JSContext* cx, const JS::CallArgs& args, GLint* out, unsigned count)
{
    bool ok = true;
    for (unsigned i = 0; i < count; ++i) {
        if (!jsval_to_int32(cx, args[i], &out[i])) ok = false;
    }
    return ok;
}

template <void (*gen)(GLsizei, GLuint*)>
bool genName(JSContext* cx, unsigned argc, JS::Value* vp, const char* function)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    if (argc != 0) return fail(cx, __LINE__, function, kCountText);
    GLuint name = 0;
    gen(1, &name);
    args.rval().setInt32(static_cast<int32_t>(name));
    return true;
}

template <void (*del)(GLsizei, const GLuint*)>
bool deleteName(JSContext* cx, unsigned argc, JS::Value* vp, const char* function)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    if (argc != 1) return fail(cx, __LINE__, function, kCountText);
    GLint name = 0;
    if (!ints(cx, args, &name, 1)) return fail(cx, __LINE__, function, kArgsText);
    const GLuint n = static_cast<GLuint>(name);
    del(1, &n);
    args.rval().setUndefined();
    return true;
}

#define GL_GEN(name, fn) \
    bool name(JSContext* cx, unsigned argc, JS::Value* vp) { return genName<fn>(cx, argc, vp, #name); }
#define GL_DELETE(name, fn) \
    bool name(JSContext* cx, unsigned argc, JS::Value* vp) { return deleteName<fn>(cx, argc, vp, #name); }
void genTextures(GLsizei n, GLuint* out) { glGenTextures(n, out); }
void genBuffers(GLsizei n, GLuint* out) { glGenBuffers(n, out); }
void genRenderbuffers(GLsizei n, GLuint* out) { glGenRenderbuffers(n, out); }
void genFramebuffers(GLsizei n, GLuint* out) { glGenFramebuffers(n, out); }
void deleteTextures(GLsizei n, const GLuint* in) { glDeleteTextures(n, in); }
void deleteBuffers(GLsizei n, const GLuint* in) { glDeleteBuffers(n, in); }
void deleteRenderbuffers(GLsizei n, const GLuint* in) { glDeleteRenderbuffers(n, in); }
void deleteFramebuffers(GLsizei n, const GLuint* in) { glDeleteFramebuffers(n, in); }
GL_GEN(JSB_glGenTextures, genTextures)
GL_GEN(JSB_glGenBuffers, genBuffers)
GL_GEN(JSB_glGenRenderbuffers, genRenderbuffers)
GL_GEN(JSB_glGenFramebuffers, genFramebuffers)
GL_DELETE(JSB_glDeleteTextures, deleteTextures)
GL_DELETE(JSB_glDeleteBuffers, deleteBuffers)
GL_DELETE(JSB_glDeleteRenderbuffers, deleteRenderbuffers)
GL_DELETE(JSB_glDeleteFramebuffers, deleteFramebuffers)
#undef GL_GEN
#undef GL_DELETE

bool JSB_glShaderSource(JSContext* cx, unsigned argc, JS::Value* vp)
{
    const char* const function = "JSB_glShaderSource";
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    if (argc != 2) return fail(cx, __LINE__, function, kCountText);
    GLint shader = 0;
    const char* source = nullptr;
    bool ok = ints(cx, args, &shader, 1);
    ok = jsval_to_charptr(cx, args[1], &source) && ok;
    if (!ok) return fail(cx, __LINE__, function, kArgsText);
    if (std::strlen(source) > vexel::limits::kMaxShaderSourceBytes)
        return fail(cx, __LINE__, function, "Shader source is too long");
    glShaderSource(static_cast<GLuint>(shader), 1, &source, nullptr);
    args.rval().setUndefined();
    return true;
}

template <void (*get)(GLuint, GLenum, GLint*)>
bool parameter(JSContext* cx, unsigned argc, JS::Value* vp, const char* function)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    if (argc != 2) return fail(cx, __LINE__, function, kCountText);
    GLint in[2] = {};
    if (!ints(cx, args, in, 2)) return fail(cx, __LINE__, function, kArgsText);
    GLint value = 0;
    get(static_cast<GLuint>(in[0]), static_cast<GLenum>(in[1]), &value);
    args.rval().setInt32(value);
    return true;
}

void shaderiv(GLuint o, GLenum p, GLint* v) { glGetShaderiv(o, p, v); }
void programiv(GLuint o, GLenum p, GLint* v) { glGetProgramiv(o, p, v); }

bool JSB_glGetShaderiv(JSContext* cx, unsigned argc, JS::Value* vp)
{
    return parameter<shaderiv>(cx, argc, vp, "JSB_glGetShaderiv");
}

bool JSB_glGetProgramiv(JSContext* cx, unsigned argc, JS::Value* vp)
{
    return parameter<programiv>(cx, argc, vp, "JSB_glGetProgramiv");
}

// A text of the object: its length (terminating zero included) by one query, its bytes by another.
template <void (*length)(GLuint, GLenum, GLint*), GLenum lengthName, void (*text)(GLuint, GLsizei, GLsizei*, GLchar*)>
bool textQuery(JSContext* cx, unsigned argc, JS::Value* vp, const char* function)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    if (argc != 1) return fail(cx, __LINE__, function, kCountText);
    GLint object = 0;
    if (!ints(cx, args, &object, 1)) return fail(cx, __LINE__, function, kArgsText);
    GLint size = 0;
    length(static_cast<GLuint>(object), lengthName, &size);
    if (size <= 0) {
        args.rval().set(charptr_to_jsval(cx, ""));
        return true;
    }
    std::vector<GLchar> buffer(static_cast<size_t>(size) + 1, 0);
    GLsizei written = 0;
    text(static_cast<GLuint>(object), size, &written, buffer.data());
    if (written < 0 || written >= size) written = 0;
    buffer[static_cast<size_t>(written)] = 0;
    args.rval().set(charptr_to_jsval(cx, buffer.data()));
    return true;
}

void programLog(GLuint o, GLsizei n, GLsizei* l, GLchar* t) { glGetProgramInfoLog(o, n, l, t); }
void shaderLog(GLuint o, GLsizei n, GLsizei* l, GLchar* t) { glGetShaderInfoLog(o, n, l, t); }
void shaderSource(GLuint o, GLsizei n, GLsizei* l, GLchar* t) { glGetShaderSource(o, n, l, t); }

bool JSB_glGetProgramInfoLog(JSContext* cx, unsigned argc, JS::Value* vp)
{
    return textQuery<programiv, GL_INFO_LOG_LENGTH, programLog>(cx, argc, vp, "JSB_glGetProgramInfoLog");
}

bool JSB_glGetShaderInfoLog(JSContext* cx, unsigned argc, JS::Value* vp)
{
    return textQuery<shaderiv, GL_INFO_LOG_LENGTH, shaderLog>(cx, argc, vp, "JSB_glGetShaderInfoLog");
}

bool JSB_glGetShaderSource(JSContext* cx, unsigned argc, JS::Value* vp)
{
    return textQuery<shaderiv, GL_SHADER_SOURCE_LENGTH, shaderSource>(cx, argc, vp, "JSB_glGetShaderSource");
}

template <GLenum maxLength, void (*active)(GLuint, GLuint, GLsizei, GLsizei*, GLint*, GLenum*, GLchar*)>
bool activeQuery(JSContext* cx, unsigned argc, JS::Value* vp, const char* function)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    if (argc != 2) return fail(cx, __LINE__, function, kCountText);
    GLint in[2] = {};
    if (!ints(cx, args, in, 2)) return fail(cx, __LINE__, function, kArgsText);
    GLint length = 0;
    glGetProgramiv(static_cast<GLuint>(in[0]), maxLength, &length);
    if (length < 1) length = 1;
    std::vector<GLchar> name(static_cast<size_t>(length) + 1, 0);
    GLint size = -1;
    GLenum type = static_cast<GLenum>(-1);
    GLsizei written = 0;
    active(static_cast<GLuint>(in[0]), static_cast<GLuint>(in[1]), length, &written, &size, &type, name.data());
    name[static_cast<size_t>(written >= 0 && written < length ? written : 0)] = 0;
    JS::RootedObject obj(cx, JS_NewPlainObject(cx));
    if (!obj) return false;
    JS::RootedValue v(cx, JS::Int32Value(size));
    if (!JS_DefineProperty(cx, obj, "size", v, kAttrs)) return false;
    v = JS::Int32Value(static_cast<int32_t>(type));
    if (!JS_DefineProperty(cx, obj, "type", v, kAttrs)) return false;
    v = charptr_to_jsval(cx, name.data());
    if (!JS_DefineProperty(cx, obj, "name", v, kAttrs)) return false;
    args.rval().setObject(*obj);
    return true;
}

void activeAttrib(GLuint p, GLuint i, GLsizei n, GLsizei* l, GLint* s, GLenum* t, GLchar* c)
{
    glGetActiveAttrib(p, i, n, l, s, t, c);
}
void activeUniform(GLuint p, GLuint i, GLsizei n, GLsizei* l, GLint* s, GLenum* t, GLchar* c)
{
    glGetActiveUniform(p, i, n, l, s, t, c);
}

bool JSB_glGetActiveAttrib(JSContext* cx, unsigned argc, JS::Value* vp)
{
    return activeQuery<GL_ACTIVE_ATTRIBUTE_MAX_LENGTH, activeAttrib>(cx, argc, vp, "JSB_glGetActiveAttrib");
}

bool JSB_glGetActiveUniform(JSContext* cx, unsigned argc, JS::Value* vp)
{
    return activeQuery<GL_ACTIVE_UNIFORM_MAX_LENGTH, activeUniform>(cx, argc, vp, "JSB_glGetActiveUniform");
}

bool JSB_glGetAttachedShaders(JSContext* cx, unsigned argc, JS::Value* vp)
{
    const char* const function = "JSB_glGetAttachedShaders";
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    if (argc != 1) return fail(cx, __LINE__, function, kCountText);
    GLint program = 0;
    if (!ints(cx, args, &program, 1)) return fail(cx, __LINE__, function, kArgsText);
    GLint n = 0;
    glGetProgramiv(static_cast<GLuint>(program), GL_ATTACHED_SHADERS, &n);
    if (n < 0) n = 0;
    std::vector<GLuint> names(static_cast<size_t>(n) + 1, 0);
    GLsizei count = 0;
    if (n > 0) glGetAttachedShaders(static_cast<GLuint>(program), n, &count, names.data());
    JS::RootedObject array(cx, JS::NewArrayObject(cx, static_cast<size_t>(n)));
    if (!array) return fail(cx, __LINE__, function, "Error creating JS Object");
    for (GLint i = 0; i < n; ++i) {
        JS::RootedValue v(cx, JS::Int32Value(static_cast<int32_t>(names[static_cast<size_t>(i)])));
        if (!JS_SetElement(cx, array, static_cast<uint32_t>(i), v)) return false;
    }
    args.rval().setObject(*array);
    return true;
}

bool JSB_glGetSupportedExtensions(JSContext* cx, unsigned argc, JS::Value* vp)
{
    const char* const function = "JSB_glGetSupportedExtensions";
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    if (argc != 0) return fail(cx, __LINE__, function, kCountText);
    JS::RootedObject array(cx, JS::NewArrayObject(cx, 0));
    if (!array) return fail(cx, __LINE__, function, "Error creating JS Object");
    const auto* text = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    const std::string all = text ? text : "";
    // Names between blanks or commas; repeated separators give no empty names.
    uint32_t index = 0;
    size_t start = 0;
    for (size_t j = 0; j <= all.size(); ++j) {
        if (j < all.size() && all[j] != ' ' && all[j] != ',') continue;
        if (j > start) {
            JS::RootedValue v(cx, std_string_to_jsval(cx, all.substr(start, j - start)));
            if (!JS_SetElement(cx, array, index++, v)) return false;
        }
        start = j + 1;
    }
    args.rval().setObject(*array);
    return true;
}

bool JSB_glGetTexParameterfv(JSContext* cx, unsigned argc, JS::Value* vp)
{
    const char* const function = "JSB_glGetTexParameterfv";
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    if (argc != 2) return fail(cx, __LINE__, function, "JSB_glGetTexParameterfv: Invalid number of arguments");
    GLint in[2] = {};
    if (!ints(cx, args, in, 2)) return fail(cx, __LINE__, function, "JSB_glGetTexParameterfv: Error processing arguments");
    GLfloat value = 0;
    glGetTexParameterfv(static_cast<GLenum>(in[0]), static_cast<GLenum>(in[1]), &value);
    args.rval().setNumber(static_cast<double>(value));
    return true;
}

bool JSB_glGetUniformfv(JSContext* cx, unsigned argc, JS::Value* vp)
{
    const char* const function = "JSB_glGetUniformfv";
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    if (argc != 2) return fail(cx, __LINE__, function, "JSB_glGetUniformfv: Invalid number of arguments");
    GLint in[2] = {};
    if (!ints(cx, args, in, 2)) return fail(cx, __LINE__, function, "JSB_glGetUniformfv: Error processing arguments");
    const GLuint program = static_cast<GLuint>(in[0]);
    const GLint location = in[1];
    GLint uniforms = 0, maxLength = 0;
    glGetProgramiv(program, GL_ACTIVE_UNIFORMS, &uniforms);
    glGetProgramiv(program, GL_ACTIVE_UNIFORM_MAX_LENGTH, &maxLength);
    std::vector<GLchar> name(static_cast<size_t>(maxLength > 0 ? maxLength : 1) + 1, 0);
    GLenum type = static_cast<GLenum>(-1);
    for (GLint i = 0; location >= 0 && i < uniforms; ++i) {
        GLint size = 0;
        GLenum t = 0;
        std::fill(name.begin(), name.end(), 0);
        glGetActiveUniform(program, static_cast<GLuint>(i), static_cast<GLsizei>(name.size() - 1), nullptr, &size, &t,
                           name.data());
        if (glGetUniformLocation(program, name.data()) == location) {
            type = t;
            break;
        }
    }
    int count = 0;
    bool isInt = false;
    switch (type) {
    case GL_FLOAT: count = 1; break;
    case GL_FLOAT_VEC2: count = 2; break;
    case GL_FLOAT_VEC3: count = 3; break;
    case GL_FLOAT_VEC4: count = 4; break;
    case GL_FLOAT_MAT2: count = 4; break;
    case GL_FLOAT_MAT3: count = 9; break;
    case GL_FLOAT_MAT4: count = 16; break;
    case GL_INT: count = 1, isInt = true; break;
    case GL_INT_VEC2: count = 2, isInt = true; break;
    case GL_INT_VEC3: count = 3, isInt = true; break;
    case GL_INT_VEC4: count = 4, isInt = true; break;
    default: return fail(cx, __LINE__, function, "JSB_glGetUniformfv: Uniform Type not supported");
    }
    JS::RootedObject array(cx, isInt ? JS_NewInt32Array(cx, count) : JS_NewFloat32Array(cx, count));
    if (!array) return false;
    bool shared = false;
    if (isInt) {
        GLint values[16] = {};
        glGetUniformiv(program, location, values);
        JS::AutoCheckCannotGC nogc;
        std::memcpy(JS_GetInt32ArrayData(array, &shared, nogc), values, sizeof(GLint) * static_cast<size_t>(count));
    } else {
        GLfloat values[16] = {};
        glGetUniformfv(program, location, values);
        JS::AutoCheckCannotGC nogc;
        std::memcpy(JS_GetFloat32ArrayData(array, &shared, nogc), values, sizeof(GLfloat) * static_cast<size_t>(count));
    }
    args.rval().setObject(*array);
    return true;
}

constexpr unsigned kFunctionAttrs = JSPROP_ENUMERATE | JSPROP_READONLY | JSPROP_PERMANENT;

const JSFunctionSpec kHandWritten[] = {
    JS_FN("getSupportedExtensions", JSB_glGetSupportedExtensions, 0, kFunctionAttrs),
    JS_FN("_deleteBuffer", JSB_glDeleteBuffers, 2, kFunctionAttrs),
    JS_FN("_deleteFramebuffer", JSB_glDeleteFramebuffers, 2, kFunctionAttrs),
    JS_FN("_deleteRenderbuffer", JSB_glDeleteRenderbuffers, 2, kFunctionAttrs),
    JS_FN("_deleteTexture", JSB_glDeleteTextures, 2, kFunctionAttrs),
    JS_FN("_createBuffer", JSB_glGenBuffers, 2, kFunctionAttrs),
    JS_FN("_createFramebuffer", JSB_glGenFramebuffers, 2, kFunctionAttrs),
    JS_FN("_createRenderbuffer", JSB_glGenRenderbuffers, 2, kFunctionAttrs),
    JS_FN("_createTexture", JSB_glGenTextures, 2, kFunctionAttrs),
    JS_FN("_getActiveAttrib", JSB_glGetActiveAttrib, 7, kFunctionAttrs),
    JS_FN("_getActiveUniform", JSB_glGetActiveUniform, 7, kFunctionAttrs),
    JS_FN("_getAttachedShaders", JSB_glGetAttachedShaders, 4, kFunctionAttrs),
    JS_FN("_getProgramInfoLog", JSB_glGetProgramInfoLog, 4, kFunctionAttrs),
    JS_FN("_getProgramParameter", JSB_glGetProgramiv, 3, kFunctionAttrs),
    JS_FN("_getShaderInfoLog", JSB_glGetShaderInfoLog, 4, kFunctionAttrs),
    JS_FN("_getShaderSource", JSB_glGetShaderSource, 4, kFunctionAttrs),
    JS_FN("_getShaderParameter", JSB_glGetShaderiv, 3, kFunctionAttrs),
    JS_FN("getTexParameter", JSB_glGetTexParameterfv, 3, kFunctionAttrs),
    JS_FN("_getUniform", JSB_glGetUniformfv, 3, kFunctionAttrs),
    JS_FN("_shaderSource", JSB_glShaderSource, 4, kFunctionAttrs),
    JS_FS_END,
};

// The definition order of "gl", generated and hand-written functions mixed.
const char* const kOrder[] = {
    "getSupportedExtensions", "activeTexture", "_attachShader", "_bindAttribLocation", "_bindBuffer",
    "_bindFramebuffer", "_bindRenderbuffer", "_bindTexture", "blendColor", "blendEquation", "blendEquationSeparate",
    "blendFunc", "blendFuncSeparate", "bufferData", "bufferSubData", "checkFramebufferStatus", "clear", "clearColor",
    "clearDepthf", "clearStencil", "colorMask", "_compileShader", "compressedTexImage2D", "compressedTexSubImage2D",
    "copyTexImage2D", "copyTexSubImage2D", "_createProgram", "_createShader", "cullFace", "_deleteBuffer",
    "_deleteFramebuffer", "_deleteProgram", "_deleteRenderbuffer", "_deleteShader", "_deleteTexture", "depthFunc",
    "depthMask", "depthRangef", "detachShader", "disable", "disableVertexAttribArray", "drawArrays", "drawElements",
    "enable", "enableVertexAttribArray", "finish", "flush", "framebufferRenderbuffer", "framebufferTexture2D",
    "frontFace", "_createBuffer", "_createFramebuffer", "_createRenderbuffer", "_createTexture", "generateMipmap",
    "_getActiveAttrib", "_getActiveUniform", "_getAttachedShaders", "_getAttribLocation", "getError",
    "_getProgramInfoLog", "_getProgramParameter", "_getShaderInfoLog", "_getShaderSource", "_getShaderParameter",
    "getTexParameter", "_getUniformLocation", "_getUniform", "hint", "isBuffer", "isEnabled", "isFramebuffer",
    "isProgram", "isRenderbuffer", "isShader", "isTexture", "lineWidth", "_linkProgram", "pixelStorei",
    "polygonOffset", "readPixels", "releaseShaderCompiler", "renderbufferStorage", "sampleCoverage", "scissor",
    "_shaderSource", "stencilFunc", "stencilFuncSeparate", "stencilMask", "stencilMaskSeparate", "stencilOp",
    "stencilOpSeparate", "_texImage2D", "texParameterf", "texParameteri", "_texSubImage2D", "uniform1f", "uniform1fv",
    "uniform1i", "uniform1iv", "uniform2f", "uniform2fv", "uniform2i", "uniform2iv", "uniform3f", "uniform3fv",
    "uniform3i", "uniform3iv", "uniform4f", "uniform4fv", "uniform4i", "uniform4iv", "uniformMatrix2fv",
    "uniformMatrix3fv", "uniformMatrix4fv", "_useProgram", "_validateProgram", "vertexAttrib1f", "vertexAttrib1fv",
    "vertexAttrib2f", "vertexAttrib2fv", "vertexAttrib3f", "vertexAttrib3fv", "vertexAttrib4f", "vertexAttrib4fv",
    "vertexAttribPointer", "viewport",
};

const JSFunctionSpec* find(const JSFunctionSpec* specs, const char* name)
{
    for (const JSFunctionSpec* s = specs; s->name.string(); ++s) {
        if (std::strcmp(s->name.string(), name) == 0) return s;
    }
    return nullptr;
}

} // namespace

void register_vexel_opengl(JSContext* cx, JS::HandleObject global)
{
    JS::RootedObject gl(cx, JS_NewPlainObject(cx));
    if (!gl) {
        JS_ClearPendingException(cx);
        return;
    }
    JS::RootedValue value(cx, JS::ObjectValue(*gl));
    JS_SetProperty(cx, global, "gl", value);
    JS::RootedObject vx(cx, jsb::namespaceObject(cx, global, "vx"));
    if (vx) js_register_vexel_GLNode(cx, vx);
    std::vector<JSFunctionSpec> specs;
    for (const char* name : kOrder) {
        const JSFunctionSpec* spec = find(kHandWritten, name);
        if (!spec) spec = find(register_vexel_opengl_functions_specs(), name);
        if (spec) specs.push_back(*spec);
    }
    specs.push_back(JS_FS_END);
    if (!JS_DefineFunctions(cx, gl, specs.data())) JS_ClearPendingException(cx);
}
