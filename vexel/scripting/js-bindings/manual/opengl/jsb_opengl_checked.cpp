#include "vexel/scripting/js-bindings/manual/opengl/jsb_opengl_checked.h"

#include <js/Conversions.h>
#include <js/experimental/TypedData.h>

#include <GLES2/gl2ext.h>

#include <cmath>
#include <cstdint>
#include <cstdio>

#include "vexel/scripting/js-bindings/manual/js_bindings_errors.h"
#include "vexel/scripting/js-bindings/manual/js_manual_conversions.h"

bool jsb_gl_fail(JSContext* cx, const char* file, int line, const char* function, const char* message)
{
    jsb_report_logged_error(cx, file, line, function, "%s", message);
    return false;
}

namespace jsbgl {

namespace {

constexpr const char* kShortText = "The data holds less than the call reads or writes";
constexpr const char* kFormatText = "Unsupported pixel format or type";
constexpr const char* kElementBufferText =
    "drawElements reads its indices from the view: no element array buffer may be bound";
constexpr const char* kArrayBufferText = "vertexAttribPointer needs a bound array buffer";
constexpr const char* kClientArrayText =
    "drawArrays and drawElements read attribute arrays from buffers only: an enabled attribute array has no buffer";

const char* s_fault = nullptr;

void fault(const char* text)
{
    if (!s_fault) s_fault = text;
}

GLint boundInt(GLenum name)
{
    GLint value = 0;
    glGetIntegerv(name, &value);
    return value;
}

bool holds(const View& view, int64_t bytes)
{
    if (bytes >= 0 && bytes <= view.bytes) return true;
    fault(bytes < 0 ? kFormatText : kShortText);
    return false;
}

// count × size elements; a negative count is GL's own error and reads nothing.
bool holdsElements(int32_t have, GLint count, int size)
{
    if (count < 0 || static_cast<int64_t>(count) * size <= have) return true;
    fault(kShortText);
    return false;
}

bool typedData(JSContext* cx, JS::HandleValue value, View* out, int32_t* count, js::Scalar::Type type)
{
    void* data = nullptr;
    int32_t n = 0;
    if (!JSB_jsval_typedarray_to_dataptr(cx, value, &n, &data, type)) return false;
    out->object = value.isObject() && JS_IsTypedArrayObject(&value.toObject()) ? &value.toObject() : nullptr;
    out->data = data;
    out->bytes = n * 4;
    *count = n;
    return true;
}

} // namespace

void* View::address() const
{
    if (!object) return data;
    bool shared = false;
    JS::AutoCheckCannotGC nogc;
    return JS_GetArrayBufferViewData(object, &shared, nogc);
}

bool toEnum(JSContext* cx, JS::HandleValue value, GLuint* out)
{
    uint32_t n = 0;
    if (!jsval_to_uint32(cx, value, &n)) return false;
    *out = n;
    return true;
}

bool toInt(JSContext* cx, JS::HandleValue value, GLint* out)
{
    int32_t n = 0;
    if (!jsval_to_int32(cx, value, &n)) return false;
    *out = n;
    return true;
}

bool toFloat(JSContext* cx, JS::HandleValue value, GLfloat* out)
{
    double d = 0;
    if (!JS::ToNumber(cx, value, &d) || std::isnan(d)) return false;
    *out = static_cast<GLfloat>(d);
    return true;
}

bool toBoolean(JSContext* cx, JS::HandleValue value, GLboolean* out)
{
    uint16_t n = 0;
    if (!jsval_to_uint16(cx, value, &n)) return false;
    *out = static_cast<GLboolean>(n & 0xff);
    return true;
}

bool toString(JSContext* cx, JS::HandleValue value, CString* out)
{
    return jsval_to_charptr(cx, value, out);
}

bool toFloats(JSContext* cx, JS::HandleValue value, Floats* out)
{
    return typedData(cx, value, out, &out->count, js::Scalar::Float32);
}

bool toInts(JSContext* cx, JS::HandleValue value, Ints* out)
{
    return typedData(cx, value, out, &out->count, js::Scalar::Int32);
}

bool toView(JSContext* cx, JS::HandleValue value, View* out)
{
    int32_t bytes = 0;
    void* data = nullptr;
    if (!JSB_get_arraybufferview_dataptr(cx, value, &bytes, &data)) return false;
    out->object = &value.toObject();
    out->data = data;
    out->bytes = bytes;
    return true;
}

JS::Value uintValue(JSContext* cx, GLuint value) { return uint32_to_jsval(cx, value); }
JS::Value intValue(JSContext*, GLint value) { return JS::Int32Value(value); }
JS::Value boolValue(JSContext*, GLboolean value) { return JS::Int32Value(value ? 1 : 0); }

const char* takeFault()
{
    const char* text = s_fault;
    s_fault = nullptr;
    return text;
}

int64_t imageBytes(GLsizei width, GLsizei height, GLenum format, GLenum type, GLint alignment)
{
    if (width <= 0 || height <= 0) return 0;
    int components = 0;
    switch (format) {
    case GL_ALPHA:
    case GL_LUMINANCE:
    case GL_DEPTH_COMPONENT: components = 1; break;
    case GL_LUMINANCE_ALPHA: components = 2; break;
    case GL_RGB: components = 3; break;
    case GL_RGBA:
    case GL_BGRA_EXT: components = 4; break;
    default: return -1;
    }
    int64_t pixelBytes = 0;
    switch (type) {
    case GL_UNSIGNED_BYTE: pixelBytes = components; break;
    case GL_UNSIGNED_SHORT:
    case GL_HALF_FLOAT_OES: pixelBytes = 2 * components; break;
    case GL_UNSIGNED_INT:
    case GL_FLOAT: pixelBytes = 4 * components; break;
    case GL_UNSIGNED_SHORT_5_6_5:
    case GL_UNSIGNED_SHORT_4_4_4_4:
    case GL_UNSIGNED_SHORT_5_5_5_1: pixelBytes = 2; break;
    default: return -1;
    }
    if (alignment < 1 || alignment > 8) alignment = 1;
    const int64_t row = pixelBytes * width;  // below 2^35
    const int64_t stride = (row + alignment - 1) / alignment * alignment;
    // More than any view can hold: a call that asks for it is refused as too long.
    if (height - 1 > 0 && stride > (INT64_MAX - row) / (height - 1)) return INT64_MAX;
    return stride * (height - 1) + row;
}

void bufferData(GLenum target, View data, GLenum usage) { glBufferData(target, data.bytes, data.address(), usage); }

void bufferSubData(GLenum target, GLint offset, View data)
{
    glBufferSubData(target, static_cast<GLintptr>(offset), data.bytes, data.address());
}

void compressedTexImage2D(GLenum target, GLint level, GLenum internalformat, GLint width, GLint height, GLint border,
                          GLint imageSize, View data)
{
    if (!holds(data, imageSize < 0 ? 0 : imageSize)) return;
    glCompressedTexImage2D(target, level, internalformat, width, height, border, imageSize, data.address());
}

void compressedTexSubImage2D(GLenum target, GLint level, GLint xoffset, GLint yoffset, GLint width, GLint height,
                             GLenum format, GLint imageSize, View data)
{
    if (!holds(data, imageSize < 0 ? 0 : imageSize)) return;
    glCompressedTexSubImage2D(target, level, xoffset, yoffset, width, height, format, imageSize, data.address());
}

void texImage2D(GLenum target, GLint level, GLint internalformat, GLint width, GLint height, GLint border,
                GLenum format, GLenum type, View pixels)
{
    if (!holds(pixels, imageBytes(width, height, format, type, boundInt(GL_UNPACK_ALIGNMENT)))) return;
    glTexImage2D(target, level, internalformat, width, height, border, format, type, pixels.address());
}

void texSubImage2D(GLenum target, GLint level, GLint xoffset, GLint yoffset, GLint width, GLint height, GLenum format,
                   GLenum type, View pixels)
{
    if (!holds(pixels, imageBytes(width, height, format, type, boundInt(GL_UNPACK_ALIGNMENT)))) return;
    glTexSubImage2D(target, level, xoffset, yoffset, width, height, format, type, pixels.address());
}

void readPixels(GLint x, GLint y, GLint width, GLint height, GLenum format, GLenum type, View pixels)
{
    if (!holds(pixels, imageBytes(width, height, format, type, boundInt(GL_PACK_ALIGNMENT)))) return;
    glReadPixels(x, y, width, height, format, type, pixels.address());
}

namespace {

// An enabled attribute array without a buffer is read from client memory. Scripts give none (see
// vertexAttribPointer), so it is one the engine's own drawing left enabled, whose memory may be
// gone, or one never given an array at all, whose address is its offset: GL would read either.
bool attributeArraysHaveBuffers()
{
    static const GLint count = boundInt(GL_MAX_VERTEX_ATTRIBS);
    for (GLint i = 0; i < count; ++i) {
        GLint enabled = 0;
        glGetVertexAttribiv(static_cast<GLuint>(i), GL_VERTEX_ATTRIB_ARRAY_ENABLED, &enabled);
        if (!enabled) continue;
        GLint buffer = 0;
        glGetVertexAttribiv(static_cast<GLuint>(i), GL_VERTEX_ATTRIB_ARRAY_BUFFER_BINDING, &buffer);
        if (buffer == 0) {
            fault(kClientArrayText);
            return false;
        }
    }
    return true;
}

} // namespace

void drawArrays(GLenum mode, GLint first, GLint count)
{
    if (!attributeArraysHaveBuffers()) return;
    glDrawArrays(mode, first, count);
}

void drawElements(GLenum mode, GLint count, GLenum type, View indices)
{
    if (boundInt(GL_ELEMENT_ARRAY_BUFFER_BINDING) != 0) return fault(kElementBufferText);
    if (!attributeArraysHaveBuffers()) return;
    int size = 0;
    switch (type) {
    case GL_UNSIGNED_BYTE: size = 1; break;
    case GL_UNSIGNED_SHORT: size = 2; break;
    case GL_UNSIGNED_INT: size = 4; break;
    default: return fault(kFormatText);
    }
    if (!holdsElements(indices.bytes, count, size)) return;
    glDrawElements(mode, count, type, indices.address());
}

void vertexAttribPointer(GLuint index, GLint size, GLenum type, GLboolean normalized, GLint stride, GLint offset)
{
    if (boundInt(GL_ARRAY_BUFFER_BINDING) == 0) return fault(kArrayBufferText);
    glVertexAttribPointer(index, size, type, normalized, stride,
                          reinterpret_cast<const void*>(static_cast<uintptr_t>(static_cast<uint32_t>(offset))));
}

GLint printedUniformLocation(GLuint program, CString name)
{
    std::printf("%s ", name);
    return glGetUniformLocation(program, name);
}

namespace {

// count vectors of `size` elements.
template <int size, typename T, void (*call)(GLint, GLsizei, const T*), typename Array>
void uniformVector(GLint location, GLint count, const Array& v)
{
    if (holdsElements(v.count, count, size)) call(location, count, static_cast<const T*>(v.address()));
}

// Always one matrix of size × size floats.
template <int size, void (*call)(GLint, GLsizei, GLboolean, const GLfloat*)>
void uniformMatrix(GLint location, GLboolean transpose, const Floats& v)
{
    if (holdsElements(v.count, 1, size * size)) call(location, 1, transpose, static_cast<const GLfloat*>(v.address()));
}

template <int size, void (*call)(GLuint, const GLfloat*)>
void vertexAttrib(GLuint index, const Floats& v)
{
    if (holdsElements(v.count, 1, size)) call(index, static_cast<const GLfloat*>(v.address()));
}

} // namespace

void uniform1fv(GLint location, GLint count, Floats v) { uniformVector<1, GLfloat, glUniform1fv>(location, count, v); }
void uniform2fv(GLint location, GLint count, Floats v) { uniformVector<2, GLfloat, glUniform2fv>(location, count, v); }
void uniform3fv(GLint location, GLint count, Floats v) { uniformVector<3, GLfloat, glUniform3fv>(location, count, v); }
void uniform4fv(GLint location, GLint count, Floats v) { uniformVector<4, GLfloat, glUniform4fv>(location, count, v); }
void uniform1iv(GLint location, GLint count, Ints v) { uniformVector<1, GLint, glUniform1iv>(location, count, v); }
void uniform2iv(GLint location, GLint count, Ints v) { uniformVector<2, GLint, glUniform2iv>(location, count, v); }
void uniform3iv(GLint location, GLint count, Ints v) { uniformVector<3, GLint, glUniform3iv>(location, count, v); }
void uniform4iv(GLint location, GLint count, Ints v) { uniformVector<4, GLint, glUniform4iv>(location, count, v); }
void uniformMatrix2fv(GLint location, GLboolean t, Floats v) { uniformMatrix<2, glUniformMatrix2fv>(location, t, v); }
void uniformMatrix3fv(GLint location, GLboolean t, Floats v) { uniformMatrix<3, glUniformMatrix3fv>(location, t, v); }
void uniformMatrix4fv(GLint location, GLboolean t, Floats v) { uniformMatrix<4, glUniformMatrix4fv>(location, t, v); }
void vertexAttrib1fv(GLuint index, Floats v) { vertexAttrib<1, glVertexAttrib1fv>(index, v); }
void vertexAttrib2fv(GLuint index, Floats v) { vertexAttrib<2, glVertexAttrib2fv>(index, v); }
void vertexAttrib3fv(GLuint index, Floats v) { vertexAttrib<3, glVertexAttrib3fv>(index, v); }
void vertexAttrib4fv(GLuint index, Floats v) { vertexAttrib<4, glVertexAttrib4fv>(index, v); }

} // namespace jsbgl
