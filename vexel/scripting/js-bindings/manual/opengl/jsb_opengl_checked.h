#pragma once

// The values of the "gl" functions and the GL calls whose data scripts hand in: every call checks
// the bytes it implies (count × vector size, one matrix, imageSize, the pixel rectangle at the
// current pack or unpack alignment, count indices of their type) against the view or array given,
// and one that asks for more never reaches GL. drawElements reads its indices from the view, so it
// is refused while an element array buffer is bound, and vertexAttribPointer, whose offset GL would
// take as an address in client memory without an array buffer, is refused while none is bound; the
// draws are refused while an enabled attribute array has no buffer, and drawArrays past the vertices
// its enabled arrays' buffers hold (with none enabled, past kMaxUnboundDrawVertices).

#include <jsapi.h>

#include <GLES2/gl2.h>

#include <cstdint>
#include <vector>

// Logs "jsb: ERROR: File %s: Line: %d, Function: %s" and the message, raises the message unless an
// exception is pending, and answers false.
bool jsb_gl_fail(JSContext* cx, const char* file, int line, const char* function, const char* message);

namespace jsbgl {

using CString = const char*;

// Data that a typed array, a data view or a plain array of numbers carries. A conversion only
// checks the kind of the value and keeps where the call holds it: converting a later argument runs
// script (valueOf, toString, getters), which can start a collection that moves the view and its
// elements, or detach its buffer (a WebAssembly memory that grows). Its length and address are read
// when the checked call uses them, after every argument has converted, and nothing runs script
// between that reading and the GL call. A plain array's elements are converted into the argument's
// own storage.
class View {
public:
    View() = default;
    View(const View&) = delete;
    View& operator=(const View&) = delete;

    // Reads the argument now; a detached buffer holds 0 bytes.
    int64_t bytes() const;
    void* address() const;

    // The argument's value, rooted by the call, or null when the data is in `converted`.
    const JS::Value* slot = nullptr;
    std::vector<unsigned char> converted;
};
// Elements of four bytes (GLfloat or GLint).
struct Floats : View {
    int64_t count() const { return bytes() / 4; }
};
struct Ints : View {
    int64_t count() const { return bytes() / 4; }
};

bool toEnum(JSContext* cx, JS::HandleValue value, GLuint* out);
bool toInt(JSContext* cx, JS::HandleValue value, GLint* out);
bool toFloat(JSContext* cx, JS::HandleValue value, GLfloat* out);
// The low 8 bits of the 16-bit conversion.
bool toBoolean(JSContext* cx, JS::HandleValue value, GLboolean* out);
bool toString(JSContext* cx, JS::HandleValue value, CString* out);
bool toFloats(JSContext* cx, JS::HandleValue value, Floats* out);
bool toInts(JSContext* cx, JS::HandleValue value, Ints* out);
bool toView(JSContext* cx, JS::HandleValue value, View* out);

JS::Value uintValue(JSContext* cx, GLuint value);
JS::Value intValue(JSContext* cx, GLint value);
JS::Value boolValue(JSContext* cx, GLboolean value);

// The text of the check the last call failed, once; null when it passed.
const char* takeFault();

// The bytes of a width × height rectangle of the format and type at the alignment; -1 for a
// format or type this layer does not know.
int64_t imageBytes(GLsizei width, GLsizei height, GLenum format, GLenum type, GLint alignment);

// ---- Checked calls ----
void bufferData(GLenum target, const View& data, GLenum usage);
void bufferSubData(GLenum target, GLint offset, const View& data);
void compressedTexImage2D(GLenum target, GLint level, GLenum internalformat, GLint width, GLint height, GLint border,
                          GLint imageSize, const View& data);
void compressedTexSubImage2D(GLenum target, GLint level, GLint xoffset, GLint yoffset, GLint width, GLint height,
                             GLenum format, GLint imageSize, const View& data);
void texImage2D(GLenum target, GLint level, GLint internalformat, GLint width, GLint height, GLint border,
                GLenum format, GLenum type, const View& pixels);
void texSubImage2D(GLenum target, GLint level, GLint xoffset, GLint yoffset, GLint width, GLint height, GLenum format,
                   GLenum type, const View& pixels);
void readPixels(GLint x, GLint y, GLint width, GLint height, GLenum format, GLenum type, const View& pixels);
void drawArrays(GLenum mode, GLint first, GLint count);
void drawElements(GLenum mode, GLint count, GLenum type, const View& indices);
void vertexAttribPointer(GLuint index, GLint size, GLenum type, GLboolean normalized, GLint stride, GLint offset);
GLint printedUniformLocation(GLuint program, CString name);
void uniform1fv(GLint location, GLint count, const Floats& values);
void uniform2fv(GLint location, GLint count, const Floats& values);
void uniform3fv(GLint location, GLint count, const Floats& values);
void uniform4fv(GLint location, GLint count, const Floats& values);
void uniform1iv(GLint location, GLint count, const Ints& values);
void uniform2iv(GLint location, GLint count, const Ints& values);
void uniform3iv(GLint location, GLint count, const Ints& values);
void uniform4iv(GLint location, GLint count, const Ints& values);
void uniformMatrix2fv(GLint location, GLboolean transpose, const Floats& values);
void uniformMatrix3fv(GLint location, GLboolean transpose, const Floats& values);
void uniformMatrix4fv(GLint location, GLboolean transpose, const Floats& values);
void vertexAttrib1fv(GLuint index, const Floats& values);
void vertexAttrib2fv(GLuint index, const Floats& values);
void vertexAttrib3fv(GLuint index, const Floats& values);
void vertexAttrib4fv(GLuint index, const Floats& values);

// The plain entry points, called as the GL functions of their names.
using ::glActiveTexture; using ::glAttachShader; using ::glBindAttribLocation; using ::glBindBuffer;
using ::glBindFramebuffer; using ::glBindRenderbuffer; using ::glBindTexture; using ::glBlendColor;
using ::glBlendEquation; using ::glBlendEquationSeparate; using ::glBlendFunc; using ::glBlendFuncSeparate;
using ::glCheckFramebufferStatus; using ::glClear; using ::glClearColor; using ::glClearDepthf; using ::glClearStencil;
using ::glColorMask; using ::glCompileShader; using ::glCopyTexImage2D; using ::glCopyTexSubImage2D;
using ::glCreateProgram; using ::glCreateShader; using ::glCullFace; using ::glDeleteProgram; using ::glDeleteShader;
using ::glDepthFunc; using ::glDepthMask; using ::glDepthRangef; using ::glDetachShader; using ::glDisable;
using ::glDisableVertexAttribArray; using ::glEnable; using ::glEnableVertexAttribArray;
using ::glFinish; using ::glFlush; using ::glFramebufferRenderbuffer; using ::glFramebufferTexture2D;
using ::glFrontFace; using ::glGenerateMipmap; using ::glGetAttribLocation; using ::glGetError; using ::glHint;
using ::glIsBuffer; using ::glIsEnabled; using ::glIsFramebuffer; using ::glIsProgram; using ::glIsRenderbuffer;
using ::glIsShader; using ::glIsTexture; using ::glLineWidth; using ::glLinkProgram; using ::glPixelStorei;
using ::glPolygonOffset; using ::glReleaseShaderCompiler; using ::glRenderbufferStorage; using ::glSampleCoverage;
using ::glScissor; using ::glStencilFunc; using ::glStencilFuncSeparate; using ::glStencilMask;
using ::glStencilMaskSeparate; using ::glStencilOp; using ::glStencilOpSeparate; using ::glTexParameterf;
using ::glTexParameteri; using ::glUniform1f; using ::glUniform1i; using ::glUniform2f; using ::glUniform2i;
using ::glUniform3f; using ::glUniform3i; using ::glUniform4f; using ::glUniform4i; using ::glUseProgram;
using ::glValidateProgram; using ::glVertexAttrib1f; using ::glVertexAttrib2f; using ::glVertexAttrib3f;
using ::glVertexAttrib4f; using ::glViewport;

} // namespace jsbgl
