#pragma once

// The raw GL baseline of the drawing benches: quads already in clip space, uploaded into one
// buffer and drawn with one glDrawElements (16-bit indices, so at most 16384 quads), with the
// given program state and texture, then glFinish.
#include <GLES2/gl2.h>

#include <utility>
#include <vector>

#include "vexel/math/VXMat4.h"
#include "vexel/math/VXTypes.h"
#include "vexel/renderer/VXGLProgramState.h"
#include "vexel/renderer/VXGLStateCache.h"

namespace vexel_bench {

class RawQuadDraw {
public:
    explicit RawQuadDraw(std::vector<vexel::V3F_C4B_T2F_Quad> quads) : _quads(std::move(quads))
    {
        std::vector<GLushort> indices(_quads.size() * 6);
        for (size_t k = 0; k < _quads.size(); ++k) {
            const GLushort f = GLushort(4 * k);
            GLushort* six = indices.data() + 6 * k;
            six[0] = f; six[1] = GLushort(f + 1); six[2] = GLushort(f + 2);
            six[3] = GLushort(f + 3); six[4] = GLushort(f + 2); six[5] = GLushort(f + 1);
        }
        _indexCount = GLsizei(indices.size());
        glGenBuffers(2, _buffers);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _buffers[1]);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * 2), indices.data(), GL_STATIC_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    }
    ~RawQuadDraw() { glDeleteBuffers(2, _buffers); }
    RawQuadDraw(const RawQuadDraw&) = delete;
    RawQuadDraw& operator=(const RawQuadDraw&) = delete;

    void draw(vexel::GLProgramState* programState, GLuint texture)
    {
        glClear(GL_COLOR_BUFFER_BIT);
        vexel::GLStateCache::bindVAO(0);
        programState->apply(vexel::Mat4::IDENTITY);
        vexel::GLStateCache::bindTexture2D(texture);
        glBindBuffer(GL_ARRAY_BUFFER, _buffers[0]);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(_quads.size() * sizeof(_quads[0])), _quads.data(), GL_DYNAMIC_DRAW);
        vexel::GLStateCache::enableVertexAttribs(vexel::GLStateCache::VERTEX_ATTRIB_FLAG_POS_COLOR_TEX);
        const GLsizei stride = sizeof(vexel::V3F_C4B_T2F);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
        glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(12));
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(16));
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _buffers[1]);
        glDrawElements(GL_TRIANGLES, _indexCount, GL_UNSIGNED_SHORT, nullptr);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
        glFinish();
    }

private:
    std::vector<vexel::V3F_C4B_T2F_Quad> _quads;
    GLuint _buffers[2] = {0, 0};
    GLsizei _indexCount = 0;
};

} // namespace vexel_bench
