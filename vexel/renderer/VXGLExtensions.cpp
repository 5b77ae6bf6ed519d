#include "vexel/renderer/VXGLExtensions.h"

#include <EGL/egl.h>
#include <GLES2/gl2ext.h>

#include <cstring>

namespace vexel {

namespace {

struct VertexArrayEntryPoints {
    PFNGLGENVERTEXARRAYSOESPROC gen = nullptr;
    PFNGLBINDVERTEXARRAYOESPROC bind = nullptr;
    PFNGLDELETEVERTEXARRAYSOESPROC remove = nullptr;
    bool available = false;
};

// Looked up once a context answers with its extension text; asked again until then, so that a
// question before any context exists does not settle the answer for the process.
const VertexArrayEntryPoints& vertexArrayEntryPoints()
{
    static VertexArrayEntryPoints points;
    static bool known = false;
    if (known) return points;
    const char* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    if (!extensions) return points;
    known = true;
    if (!std::strstr(extensions, "vertex_array_object")) return points;
    points.gen = reinterpret_cast<PFNGLGENVERTEXARRAYSOESPROC>(eglGetProcAddress("glGenVertexArraysOES"));
    points.bind = reinterpret_cast<PFNGLBINDVERTEXARRAYOESPROC>(eglGetProcAddress("glBindVertexArrayOES"));
    points.remove = reinterpret_cast<PFNGLDELETEVERTEXARRAYSOESPROC>(eglGetProcAddress("glDeleteVertexArraysOES"));
    points.available = points.gen && points.bind && points.remove;
    return points;
}

} // namespace

bool GLExtensions::hasVertexArrayObjects()
{
    return vertexArrayEntryPoints().available;
}

void GLExtensions::genVertexArrays(GLsizei count, GLuint* arrays)
{
    const VertexArrayEntryPoints& p = vertexArrayEntryPoints();
    if (p.available) p.gen(count, arrays);
}

void GLExtensions::bindVertexArray(GLuint array)
{
    const VertexArrayEntryPoints& p = vertexArrayEntryPoints();
    if (p.available) p.bind(array);
}

void GLExtensions::deleteVertexArrays(GLsizei count, const GLuint* arrays)
{
    const VertexArrayEntryPoints& p = vertexArrayEntryPoints();
    if (p.available) p.remove(count, arrays);
}

} // namespace vexel
