#include "vexel/renderer/VXBatchBuffers.h"

#include <EGL/egl.h>
#include <GLES2/gl2ext.h>

#include <cstring>

#include "vexel/math/VXTypes.h"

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

// Asked of the renderer's name (llvmpipe) once a context is current: the process keeps one driver.
bool rasterisesOnDriverThreads()
{
    static int answer = -1;
    if (answer < 0) {
        const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
        if (!renderer) return false;
        answer = std::strstr(renderer, "llvmpipe") ? 1 : 0;
    }
    return answer == 1;
}

void handBatchToRasteriser(size_t quadCount)
{
    if (quadCount >= kQuadsHandedToRasteriser && rasterisesOnDriverThreads()) glFlush();
}

void orphanAndFillArrayBuffer(const void* data, size_t bytes, size_t storageBytes)
{
    if (storageBytes <= bytes) {
        // The data fills the storage: new storage made with it. (Storage made empty is first
        // cleared by the driver, and then copied into through the mapping as well.)
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), data, GL_DYNAMIC_DRAW);
        return;
    }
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

void* orphanAndMapArrayBuffer(size_t storageBytes)
{
    const BufferMappingEntryPoints& gl = bufferMappingEntryPoints();
    if (!gl.map) return nullptr;
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(storageBytes), nullptr, GL_DYNAMIC_DRAW);
    return gl.map(GL_ARRAY_BUFFER, GL_WRITE_ONLY_OES);
}

bool unmapArrayBuffer()
{
    const BufferMappingEntryPoints& gl = bufferMappingEntryPoints();
    return gl.unmap && gl.unmap(GL_ARRAY_BUFFER) == GL_TRUE;
}

void fillQuadIndexPattern(GLushort* indices, size_t quadCount)
{
    for (size_t k = 0; k < quadCount; ++k) {
        GLushort* six = indices + 6 * k;
        const GLushort first = static_cast<GLushort>(4 * k);
        six[0] = first;
        six[1] = static_cast<GLushort>(first + 1);
        six[2] = static_cast<GLushort>(first + 2);
        six[3] = static_cast<GLushort>(first + 3);
        six[4] = static_cast<GLushort>(first + 2);
        six[5] = static_cast<GLushort>(first + 1);
    }
}

void setV3F_C4B_T2FAttribPointers(size_t byteOffset)
{
    const GLsizei stride = sizeof(V3F_C4B_T2F);
    const auto at = [byteOffset](size_t field) { return reinterpret_cast<const void*>(byteOffset + field); };
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(V3F_C4B_T2F, vertices)));
    glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, at(offsetof(V3F_C4B_T2F, colors)));
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(V3F_C4B_T2F, texCoords)));
}

} // namespace vexel
