#pragma once

// Test helper: lets the GL driver decode a texture, as an independent decoder to compare against.
// Uploads the data, draws it 1:1 with nearest filtering into a frame buffer and reads it back.

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "hostkit/eagl/EAGLContext.h"
#include "tests/support/DrawableFramebuffer.h"

namespace vexel_test {

class GLTextureSampler {
public:
    GLTextureSampler()
    {
        _context = hostkit::EAGLContext::create(hostkit::EAGLContext::API::OpenGLES2);
        if (!_context || !hostkit::EAGLContext::setCurrentContext(_context.get())) {
            _context.reset();
            return;
        }
        const char* vs = "attribute vec2 a_position; varying vec2 v_uv;\n"
                         "void main() { v_uv = a_position * 0.5 + 0.5; gl_Position = vec4(a_position, 0.0, 1.0); }\n";
        const char* fs = "precision mediump float; varying vec2 v_uv; uniform sampler2D u_texture;\n"
                         "void main() { gl_FragColor = texture2D(u_texture, v_uv); }\n";
        _program = glCreateProgram();
        glAttachShader(_program, compile(GL_VERTEX_SHADER, vs));
        glAttachShader(_program, compile(GL_FRAGMENT_SHADER, fs));
        glBindAttribLocation(_program, 0, "a_position");
        glLinkProgram(_program);
    }

    ~GLTextureSampler()
    {
        if (_context) hostkit::EAGLContext::setCurrentContext(nullptr);
    }

    bool ok() const { return _context != nullptr; }

    bool hasExtension(const char* name) const
    {
        const char* ext = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
        return ext && std::strstr(ext, name);
    }

    // Rows top (first uploaded) first, RGBA. Empty when GL rejects the upload.
    std::vector<uint8_t> sampleCompressed(GLenum format, const void* data, size_t size, int width, int height)
    {
        return sample(width, height, [&] {
            glCompressedTexImage2D(GL_TEXTURE_2D, 0, format, width, height, 0, static_cast<GLsizei>(size), data);
        });
    }

    // An existing texture of the context drawn the same way (its filters become nearest).
    std::vector<uint8_t> sampleTexture(GLuint name, int width, int height)
    {
        return sample(width, height, [name] { glBindTexture(GL_TEXTURE_2D, name); });
    }

private:
    static GLuint compile(GLenum kind, const char* source)
    {
        GLuint shader = glCreateShader(kind);
        glShaderSource(shader, 1, &source, nullptr);
        glCompileShader(shader);
        return shader;
    }

    std::vector<uint8_t> sample(int width, int height, const std::function<void()>& upload)
    {
        while (glGetError() != GL_NO_ERROR) {
        }
        GLuint texture = 0;
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        upload();
        if (glGetError() != GL_NO_ERROR) {
            glDeleteTextures(1, &texture);
            return {};
        }
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

        DrawableFramebuffer target(*_context, width, height);

        glViewport(0, 0, width, height);
        glDisable(GL_BLEND);
        glUseProgram(_program);
        glUniform1i(glGetUniformLocation(_program, "u_texture"), 0);
        const GLfloat quad[] = {-1, -1, 1, -1, -1, 1, 1, 1};
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, quad);
        glEnableVertexAttribArray(0);
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        // Window row 0 sampled texture row 0, so GL's bottom-up read-back is already in upload order.
        std::vector<uint8_t> pixels = hostkit::readPixels(0, 0, width, height);

        glDeleteTextures(1, &texture);
        return pixels;
    }

    std::unique_ptr<hostkit::EAGLContext> _context;
    GLuint _program = 0;
};

} // namespace vexel_test
