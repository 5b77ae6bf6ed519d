#include "vexel/renderer/VXGLBufferMapping.h"

#include <EGL/egl.h>
#include <GLES2/gl2ext.h>

#include <cstring>

namespace vexel {

namespace {

struct BufferMappingEntryPoints {
    PFNGLMAPBUFFEROESPROC map = nullptr;
    PFNGLUNMAPBUFFEROESPROC unmap = nullptr;
};

// Looked up once: Mesa's libGLESv2 does not export the OES entry points.
const BufferMappingEntryPoints& bufferMappingEntryPoints()
{
    static const BufferMappingEntryPoints entryPoints = [] {
        BufferMappingEntryPoints found;
        const char* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
        if (!extensions || !std::strstr(extensions, "GL_OES_mapbuffer")) return found;
        found.map = reinterpret_cast<PFNGLMAPBUFFEROESPROC>(eglGetProcAddress("glMapBufferOES"));
        found.unmap = reinterpret_cast<PFNGLUNMAPBUFFEROESPROC>(eglGetProcAddress("glUnmapBufferOES"));
        if (!found.map || !found.unmap) found = BufferMappingEntryPoints();
        return found;
    }();
    return entryPoints;
}

} // namespace

void orphanAndFillArrayBuffer(const void* data, size_t bytes, size_t storageBytes)
{
    if (storageBytes < bytes) storageBytes = bytes;
    const BufferMappingEntryPoints& gl = bufferMappingEntryPoints();
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(storageBytes), nullptr, GL_DYNAMIC_DRAW);
    if (gl.map) {
        void* mapped = gl.map(GL_ARRAY_BUFFER, GL_WRITE_ONLY_OES);
        if (mapped) {
            std::memcpy(mapped, data, bytes);
            gl.unmap(GL_ARRAY_BUFFER);
            return;
        }
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data);
}

} // namespace vexel
