#include "vexel/scripting/js-bindings/manual/opengl/jsb_opengl_checked.h"

#include <js/Conversions.h>
#include <js/experimental/TypedData.h>

#include <GLES2/gl2ext.h>

#include <cmath>
#include <cstdint>
#include <cstdio>

#include "vexel/core/VXLimits.h"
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
constexpr const char* kPastArraysText =
    "drawArrays asks for more vertices than its enabled attribute arrays hold, or than a draw without them may";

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
    if (bytes >= 0 && bytes <= view.bytes()) return true;
    fault(bytes < 0 ? kFormatText : kShortText);
    return false;
}

// count × size elements; a negative count is GL's own error and reads nothing.
bool holdsElements(int64_t have, GLint count, int size)
{
    if (count < 0 || static_cast<int64_t>(count) * size <= have) return true;
    fault(kShortText);
    return false;
}

// A typed array of the type is kept as the argument; a plain array's elements are converted now.
bool typedData(JSContext* cx, JS::HandleValue value, View* out, js::Scalar::Type type)
{
    int32_t n = 0;
    void* data = nullptr;
    if (!JSB_jsval_typedarray_to_dataptr(cx, value, &n, &data, type, &out->converted)) return false;
    if (value.isObject() && JS_IsTypedArrayObject(&value.toObject())) out->slot = value.address();
    return true;
}

} // namespace

int64_t View::bytes() const
{
    if (!slot) return static_cast<int64_t>(converted.size());
    return static_cast<int64_t>(JS_GetArrayBufferViewByteLength(&slot->toObject()));
}

void* View::address() const
{
    if (!slot) return converted.empty() ? nullptr : const_cast<unsigned char*>(converted.data());
    bool shared = false;
    JS::AutoCheckCannotGC nogc;
    return JS_GetArrayBufferViewData(&slot->toObject(), &shared, nogc);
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
    return typedData(cx, value, out, js::Scalar::Float32);
}

bool toInts(JSContext* cx, JS::HandleValue value, Ints* out)
{
    return typedData(cx, value, out, js::Scalar::Int32);
}

bool toView(JSContext* cx, JS::HandleValue value, View* out)
{
    int32_t bytes = 0;
    void* data = nullptr;
    if (!JSB_get_arraybufferview_dataptr(cx, value, &bytes, &data)) return false;
    out->slot = value.address();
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

void bufferData(GLenum target, const View& data, GLenum usage)
{
    glBufferData(target, static_cast<GLsizeiptr>(data.bytes()), data.address(), usage);
}

void bufferSubData(GLenum target, GLint offset, const View& data)
{
    glBufferSubData(target, static_cast<GLintptr>(offset), static_cast<GLsizeiptr>(data.bytes()), data.address());
}

void compressedTexImage2D(GLenum target, GLint level, GLenum internalformat, GLint width, GLint height, GLint border,
                          GLint imageSize, const View& data)
{
    if (!holds(data, imageSize < 0 ? 0 : imageSize)) return;
    glCompressedTexImage2D(target, level, internalformat, width, height, border, imageSize, data.address());
}

void compressedTexSubImage2D(GLenum target, GLint level, GLint xoffset, GLint yoffset, GLint width, GLint height,
                             GLenum format, GLint imageSize, const View& data)
{
    if (!holds(data, imageSize < 0 ? 0 : imageSize)) return;
    glCompressedTexSubImage2D(target, level, xoffset, yoffset, width, height, format, imageSize, data.address());
}

void texImage2D(GLenum target, GLint level, GLint internalformat, GLint width, GLint height, GLint border,
                GLenum format, GLenum type, const View& pixels)
{
    if (!holds(pixels, imageBytes(width, height, format, type, boundInt(GL_UNPACK_ALIGNMENT)))) return;
    glTexImage2D(target, level, internalformat, width, height, border, format, type, pixels.address());
}

void texSubImage2D(GLenum target, GLint level, GLint xoffset, GLint yoffset, GLint width, GLint height, GLenum format,
                   GLenum type, const View& pixels)
{
    if (!holds(pixels, imageBytes(width, height, format, type, boundInt(GL_UNPACK_ALIGNMENT)))) return;
    glTexSubImage2D(target, level, xoffset, yoffset, width, height, format, type, pixels.address());
}

void readPixels(GLint x, GLint y, GLint width, GLint height, GLenum format, GLenum type, const View& pixels)
{
    if (!holds(pixels, imageBytes(width, height, format, type, boundInt(GL_PACK_ALIGNMENT)))) return;
    glReadPixels(x, y, width, height, format, type, pixels.address());
}

namespace {

// Bytes of one component of an attribute array of the type.
int componentBytes(GLenum type)
{
    switch (type) {
    case GL_BYTE:
    case GL_UNSIGNED_BYTE: return 1;
    case GL_SHORT:
    case GL_UNSIGNED_SHORT:
    case GL_HALF_FLOAT_OES: return 2;
    default: return 4;  // GL_FLOAT, GL_FIXED
    }
}

// The size of a buffer object, read through the array-buffer binding, which is put back.
int64_t bufferSize(GLuint buffer)
{
    const GLint bound = boundInt(GL_ARRAY_BUFFER_BINDING);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    GLint size = 0;
    glGetBufferParameteriv(GL_ARRAY_BUFFER, GL_BUFFER_SIZE, &size);
    glBindBuffer(GL_ARRAY_BUFFER, static_cast<GLuint>(bound));
    return size;
}

// The vertices an enabled attribute array's buffer holds from its offset at its stride.
int64_t arrayVertices(GLuint index, GLuint buffer)
{
    GLint size = 0, type = 0, stride = 0;
    glGetVertexAttribiv(index, GL_VERTEX_ATTRIB_ARRAY_SIZE, &size);
    glGetVertexAttribiv(index, GL_VERTEX_ATTRIB_ARRAY_TYPE, &type);
    glGetVertexAttribiv(index, GL_VERTEX_ATTRIB_ARRAY_STRIDE, &stride);
    void* pointer = nullptr;
    glGetVertexAttribPointerv(index, GL_VERTEX_ATTRIB_ARRAY_POINTER, &pointer);
    const int64_t offset = static_cast<int64_t>(reinterpret_cast<uintptr_t>(pointer));
    const int64_t element = static_cast<int64_t>(size) * componentBytes(static_cast<GLenum>(type));
    const int64_t step = stride > 0 ? stride : element;
    const int64_t bytes = bufferSize(buffer);
    if (element <= 0 || bytes < offset + element) return 0;
    return (bytes - offset - element) / step + 1;
}

// False for an enabled attribute array without a buffer, which GL would read from client memory:
// scripts give none (see vertexAttribPointer), so it is one the engine's own drawing left enabled,
// whose memory may be gone, or one never given an array at all, whose address is its offset.
// `vertices`, when given, gets the vertices a draw may read: as many as the shortest enabled array
// holds, or, with no array enabled (every vertex reads the same constant attributes), the limit on
// such a draw.
bool drawableVertices(int64_t* vertices)
{
    static const GLint count = boundInt(GL_MAX_VERTEX_ATTRIBS);
    int64_t fewest = -1;
    for (GLint i = 0; i < count; ++i) {
        const GLuint index = static_cast<GLuint>(i);
        GLint enabled = 0;
        glGetVertexAttribiv(index, GL_VERTEX_ATTRIB_ARRAY_ENABLED, &enabled);
        if (!enabled) continue;
        GLint buffer = 0;
        glGetVertexAttribiv(index, GL_VERTEX_ATTRIB_ARRAY_BUFFER_BINDING, &buffer);
        if (buffer == 0) {
            fault(kClientArrayText);
            return false;
        }
        if (!vertices) continue;
        const int64_t held = arrayVertices(index, static_cast<GLuint>(buffer));
        if (fewest < 0 || held < fewest) fewest = held;
    }
    if (vertices) *vertices = fewest < 0 ? vexel::limits::kMaxUnboundDrawVertices : fewest;
    return true;
}

} // namespace

void drawArrays(GLenum mode, GLint first, GLint count)
{
    int64_t vertices = 0;
    if (!drawableVertices(&vertices)) return;
    // A negative first or count is GL's own error and draws nothing.
    if (first >= 0 && count > 0 && static_cast<int64_t>(first) + count > vertices) return fault(kPastArraysText);
    glDrawArrays(mode, first, count);
}

void drawElements(GLenum mode, GLint count, GLenum type, const View& indices)
{
    if (boundInt(GL_ELEMENT_ARRAY_BUFFER_BINDING) != 0) return fault(kElementBufferText);
    if (!drawableVertices(nullptr)) return;
    int size = 0;
    switch (type) {
    case GL_UNSIGNED_BYTE: size = 1; break;
    case GL_UNSIGNED_SHORT: size = 2; break;
    case GL_UNSIGNED_INT: size = 4; break;
    default: return fault(kFormatText);
    }
    if (!holdsElements(indices.bytes(), count, size)) return;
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
    if (holdsElements(v.count(), count, size)) call(location, count, static_cast<const T*>(v.address()));
}

// Always one matrix of size × size floats.
template <int size, void (*call)(GLint, GLsizei, GLboolean, const GLfloat*)>
void uniformMatrix(GLint location, GLboolean transpose, const Floats& v)
{
    if (holdsElements(v.count(), 1, size * size)) call(location, 1, transpose, static_cast<const GLfloat*>(v.address()));
}

template <int size, void (*call)(GLuint, const GLfloat*)>
void vertexAttrib(GLuint index, const Floats& v)
{
    if (holdsElements(v.count(), 1, size)) call(index, static_cast<const GLfloat*>(v.address()));
}

} // namespace

void uniform1fv(GLint location, GLint count, const Floats& v) { uniformVector<1, GLfloat, glUniform1fv>(location, count, v); }
void uniform2fv(GLint location, GLint count, const Floats& v) { uniformVector<2, GLfloat, glUniform2fv>(location, count, v); }
void uniform3fv(GLint location, GLint count, const Floats& v) { uniformVector<3, GLfloat, glUniform3fv>(location, count, v); }
void uniform4fv(GLint location, GLint count, const Floats& v) { uniformVector<4, GLfloat, glUniform4fv>(location, count, v); }
void uniform1iv(GLint location, GLint count, const Ints& v) { uniformVector<1, GLint, glUniform1iv>(location, count, v); }
void uniform2iv(GLint location, GLint count, const Ints& v) { uniformVector<2, GLint, glUniform2iv>(location, count, v); }
void uniform3iv(GLint location, GLint count, const Ints& v) { uniformVector<3, GLint, glUniform3iv>(location, count, v); }
void uniform4iv(GLint location, GLint count, const Ints& v) { uniformVector<4, GLint, glUniform4iv>(location, count, v); }
void uniformMatrix2fv(GLint location, GLboolean t, const Floats& v) { uniformMatrix<2, glUniformMatrix2fv>(location, t, v); }
void uniformMatrix3fv(GLint location, GLboolean t, const Floats& v) { uniformMatrix<3, glUniformMatrix3fv>(location, t, v); }
void uniformMatrix4fv(GLint location, GLboolean t, const Floats& v) { uniformMatrix<4, glUniformMatrix4fv>(location, t, v); }
void vertexAttrib1fv(GLuint index, const Floats& v) { vertexAttrib<1, glVertexAttrib1fv>(index, v); }
void vertexAttrib2fv(GLuint index, const Floats& v) { vertexAttrib<2, glVertexAttrib2fv>(index, v); }
void vertexAttrib3fv(GLuint index, const Floats& v) { vertexAttrib<3, glVertexAttrib3fv>(index, v); }
void vertexAttrib4fv(GLuint index, const Floats& v) { vertexAttrib<4, glVertexAttrib4fv>(index, v); }

} // namespace jsbgl
