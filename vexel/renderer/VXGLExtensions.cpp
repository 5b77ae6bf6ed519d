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

const VertexArrayEntryPoints& vertexArrayEntryPoints()
{
    static const VertexArrayEntryPoints points = [] {
        VertexArrayEntryPoints p;
        const char* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
        if (!extensions || !std::strstr(extensions, "vertex_array_object")) return p;
        p.gen = reinterpret_cast<PFNGLGENVERTEXARRAYSOESPROC>(eglGetProcAddress("glGenVertexArraysOES"));
        p.bind = reinterpret_cast<PFNGLBINDVERTEXARRAYOESPROC>(eglGetProcAddress("glBindVertexArrayOES"));
        p.remove = reinterpret_cast<PFNGLDELETEVERTEXARRAYSOESPROC>(eglGetProcAddress("glDeleteVertexArraysOES"));
        p.available = p.gen && p.bind && p.remove;
        return p;
    }();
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
