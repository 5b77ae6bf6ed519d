#pragma once

// The raw GL ES 2.0 baseline of the drawing benches: the least program that draws textured quads,
// sharing no code with the engine. Its own two shaders (the texture's colour, no tint), its own
// vertex layout (position and texture coordinates, 16 bytes), one index buffer of the quad pattern
// made once, and per frame: a clear of its own colour-only frame buffer, one orphaned upload of all
// the quads and one glDrawElements per 16,384 quads (16-bit indices), then glFinish. Quads are in
// the frame's pixels (origin at the bottom left), four vertices each in the order top left, bottom
// left, top right, bottom right; they blend by their texture's alpha as sprites of a sheet do.
//
// A benchmark runs it between the engine's frames, on the engine's context: it puts back the GL
// state it changed (frame buffer, program, texture, blending, attribute arrays, tests) so that the
// engine's cache of that state stays true. That costs a dozen queries a frame, nothing beside the
// frame.
#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "bench/RawGLProgram.h"

namespace vexel_bench {

struct RawVertex {
    float x, y, u, v;
};

class RawQuadDraw {
public:
    static constexpr size_t kQuadsPerDraw = 16384;

    RawQuadDraw(int width, int height) : _width(width), _height(height)
    {
        GLint previous = 0;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
        glGenRenderbuffers(1, &_colour);
        glBindRenderbuffer(GL_RENDERBUFFER, _colour);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8_OES, width, height);
        glGenFramebuffers(1, &_frame);
        glBindFramebuffer(GL_FRAMEBUFFER, _frame);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _colour);
        _ready = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));

        _program = link(
            "attribute vec2 a_position; attribute vec2 a_texCoord; uniform mat4 u_projection; varying vec2 v_texCoord;\n"
            "void main() { gl_Position = u_projection * vec4(a_position, 0.0, 1.0); v_texCoord = a_texCoord; }\n",
            "precision mediump float; varying vec2 v_texCoord; uniform sampler2D u_texture;\n"
            "void main() { gl_FragColor = texture2D(u_texture, v_texCoord); }\n");
        _ready = _ready && _program != 0;
        _projectionLocation = glGetUniformLocation(_program, "u_projection");
        _textureLocation = glGetUniformLocation(_program, "u_texture");

        std::vector<GLushort> indices(kQuadsPerDraw * 6);
        for (size_t k = 0; k < kQuadsPerDraw; ++k) {
            const GLushort f = GLushort(4 * k);
            GLushort* six = indices.data() + 6 * k;
            six[0] = f; six[1] = GLushort(f + 1); six[2] = GLushort(f + 2);
            six[3] = GLushort(f + 3); six[4] = GLushort(f + 2); six[5] = GLushort(f + 1);
        }
        glGenBuffers(2, _buffers);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _buffers[1]);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * 2), indices.data(), GL_STATIC_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    }

    ~RawQuadDraw()
    {
        glDeleteBuffers(2, _buffers);
        glDeleteProgram(_program);
        glDeleteFramebuffers(1, &_frame);
        glDeleteRenderbuffers(1, &_colour);
    }
    RawQuadDraw(const RawQuadDraw&) = delete;
    RawQuadDraw& operator=(const RawQuadDraw&) = delete;

    bool ready() const { return _ready; }

    // One frame of `vertices.size() / 4` quads with `texture`, finished.
    void draw(const std::vector<RawVertex>& vertices, GLuint texture)
    {
        submit(vertices, texture);
        glFinish();
    }

    // The frame without glFinish: what the main thread does.
    void submit(const std::vector<RawVertex>& vertices, GLuint texture)
    {
        const CallerState caller;
        glBindFramebuffer(GL_FRAMEBUFFER, _frame);
        glViewport(0, 0, _width, _height);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_STENCIL_TEST);
        glDisable(GL_SCISSOR_TEST);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glUseProgram(_program);
        // Pixels to clip space: x' = 2x / width - 1, y' = 2y / height - 1.
        const GLfloat projection[16] = {2.0f / float(_width), 0, 0, 0, 0, 2.0f / float(_height), 0, 0,
                                        0, 0, -1, 0, -1, -1, 0, 1};
        glUniformMatrix4fv(_projectionLocation, 1, GL_FALSE, projection);
        glUniform1i(_textureLocation, 0);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, texture);
        const GLsizeiptr bytes = GLsizeiptr(vertices.size() * sizeof(RawVertex));
        glBindBuffer(GL_ARRAY_BUFFER, _buffers[0]);
        glBufferData(GL_ARRAY_BUFFER, bytes, nullptr, GL_STREAM_DRAW);
        glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, vertices.data());
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _buffers[1]);
        glEnableVertexAttribArray(kPosition);
        glEnableVertexAttribArray(kTexCoord);
        const size_t quads = vertices.size() / 4;
        for (size_t first = 0; first < quads; first += kQuadsPerDraw) {
            const size_t run = std::min(kQuadsPerDraw, quads - first);
            const size_t base = first * 4 * sizeof(RawVertex);
            glVertexAttribPointer(kPosition, 2, GL_FLOAT, GL_FALSE, sizeof(RawVertex), reinterpret_cast<void*>(base));
            glVertexAttribPointer(kTexCoord, 2, GL_FLOAT, GL_FALSE, sizeof(RawVertex), reinterpret_cast<void*>(base + 8));
            glDrawElements(GL_TRIANGLES, GLsizei(run * 6), GL_UNSIGNED_SHORT, nullptr);
        }
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    }

    // The last frame's pixels, rows bottom to top.
    std::vector<uint8_t> readPixels()
    {
        std::vector<uint8_t> pixels(size_t(_width) * size_t(_height) * 4);
        GLint previous = 0;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
        glBindFramebuffer(GL_FRAMEBUFFER, _frame);
        glReadPixels(0, 0, _width, _height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
        return pixels;
    }

private:
    // The attributes linkRawProgram binds.
    static constexpr GLuint kPosition = 0;
    static constexpr GLuint kTexCoord = 1;

    // The caller's state that a frame changes, put back as the frame ends.
    struct CallerState {
        CallerState()
        {
            glGetIntegerv(GL_FRAMEBUFFER_BINDING, &frame);
            glGetIntegerv(GL_CURRENT_PROGRAM, &program);
            glGetIntegerv(GL_ACTIVE_TEXTURE, &unit);
            glActiveTexture(GL_TEXTURE0);
            glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture);
            glGetIntegerv(GL_BLEND_SRC_RGB, &blend[0]);
            glGetIntegerv(GL_BLEND_DST_RGB, &blend[1]);
            glGetIntegerv(GL_BLEND_SRC_ALPHA, &blend[2]);
            glGetIntegerv(GL_BLEND_DST_ALPHA, &blend[3]);
            glGetIntegerv(GL_VIEWPORT, viewport);
            glGetFloatv(GL_COLOR_CLEAR_VALUE, clearColour);
            for (GLuint a = 0; a < 2; ++a) glGetVertexAttribiv(a, GL_VERTEX_ATTRIB_ARRAY_ENABLED, &attributes[a]);
            for (int i = 0; i < 4; ++i) enabled[i] = glIsEnabled(kSwitches[i]);
        }
        ~CallerState()
        {
            glBindFramebuffer(GL_FRAMEBUFFER, GLuint(frame));
            glUseProgram(GLuint(program));
            glBindTexture(GL_TEXTURE_2D, GLuint(texture));
            glActiveTexture(GLenum(unit));
            glBlendFuncSeparate(GLenum(blend[0]), GLenum(blend[1]), GLenum(blend[2]), GLenum(blend[3]));
            glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
            glClearColor(clearColour[0], clearColour[1], clearColour[2], clearColour[3]);
            for (GLuint a = 0; a < 2; ++a) {
                if (attributes[a]) glEnableVertexAttribArray(a);
                else glDisableVertexAttribArray(a);
            }
            for (int i = 0; i < 4; ++i) {
                if (enabled[i]) glEnable(kSwitches[i]);
                else glDisable(kSwitches[i]);
            }
        }
        static constexpr GLenum kSwitches[4] = {GL_BLEND, GL_DEPTH_TEST, GL_STENCIL_TEST, GL_SCISSOR_TEST};
        GLint frame = 0, program = 0, unit = 0, texture = 0;
        GLint blend[4] = {0, 0, 0, 0};
        GLint viewport[4] = {0, 0, 0, 0};
        GLfloat clearColour[4] = {0, 0, 0, 0};
        GLint attributes[2] = {0, 0};
        GLboolean enabled[4] = {0, 0, 0, 0};
    };

    static GLuint link(const char* vertexSource, const char* fragmentSource)
    {
        return linkRawProgram(vertexSource, fragmentSource);
    }

    int _width;
    int _height;
    GLuint _colour = 0;
    GLuint _frame = 0;
    GLuint _program = 0;
    GLint _projectionLocation = -1;
    GLint _textureLocation = -1;
    GLuint _buffers[2] = {0, 0};
    bool _ready = false;
};

} // namespace vexel_bench
