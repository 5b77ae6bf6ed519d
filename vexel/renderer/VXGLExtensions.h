#pragma once

#include <GLES2/gl2.h>

namespace vexel {

// OpenGL ES 2.0 extension entry points the renderer calls. Mesa's libGLESv2 exports only core
// functions, so the OES ones are looked up through EGL the first time they are needed.
namespace GLExtensions {

// True when the extension text names "vertex_array_object" and its three entry points resolve.
// Answers false while no context is current; the first answer of a context is kept for the process.
bool hasVertexArrayObjects();

void genVertexArrays(GLsizei count, GLuint* arrays);
void bindVertexArray(GLuint array);
void deleteVertexArrays(GLsizei count, const GLuint* arrays);

} // namespace GLExtensions

} // namespace vexel
