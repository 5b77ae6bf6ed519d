#pragma once

// What the 3D tests share: images written into the test's own folder, and a painter that fills a
// clip-space rectangle at a depth with a depth test, to see what depth a brush or node left.

#include <gtest/gtest.h>

#include <GLES2/gl2.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/ScratchFolder.h"
#include "vexel/platform/VXImage.h"
#include "vexel/renderer/VXGLStateCache.h"

namespace vexel_test {

using Pixel = std::array<uint8_t, 4>;

constexpr float kQuarterTurn = 3.14159265f / 2.0f;

// Six faces of one flat colour each, in a cube texture's order: positive x, negative x, positive y,
// negative y, positive z, negative z.
inline constexpr Pixel kCubeFaces[6] = {{255, 0, 0, 255},   {0, 255, 0, 255},   {0, 0, 255, 255},
                                        {255, 255, 0, 255}, {0, 255, 255, 255}, {255, 0, 255, 255}};

// A width x height PNG of RGBA bytes (row 0 first) in the test's own folder; its full path.
inline std::string writeRGBAImage(const std::string& name, int width, int height, const std::vector<uint8_t>& rgba,
                                  bool keepAlpha = true)
{
    auto* image = new vexel::Image();
    const bool made = image->initWithRawData(rgba.data(), static_cast<ssize_t>(rgba.size()), width, height, 8) &&
                      image->saveToFile(ownFolder() + "/" + name, !keepAlpha);
    image->release();
    EXPECT_TRUE(made) << name;
    return ownFolder() + "/" + name;
}

inline std::string writeFlatImage(const std::string& name, const Pixel& color, int size)
{
    std::vector<uint8_t> rgba;
    for (int i = 0; i < size * size; ++i) rgba.insert(rgba.end(), color.begin(), color.end());
    return writeRGBAImage(name, size, size, rgba);
}

std::string writeFlatImage(const std::string& name, const Pixel& color, int size);

// The six faces as images in the test's own folder, in the same order.
inline std::array<std::string, 6> writeCubeFaces(const Pixel (&faces)[6] = kCubeFaces)
{
    std::array<std::string, 6> paths;
    const char* names[6] = {"px.png", "nx.png", "py.png", "ny.png", "pz.png", "nz.png"};
    for (int i = 0; i < 6; ++i) paths[i] = writeFlatImage(names[i], faces[i], 4);
    return paths;
}

// Colours near each other (the rasteriser may round a channel by one).
inline bool nearPixel(const Pixel& a, const Pixel& b, int tolerance = 2)
{
    for (size_t i = 0; i < 4; ++i) {
        if (std::abs(int(a[i]) - int(b[i])) > tolerance) return false;
    }
    return true;
}

inline Pixel readPixel(int x, int y)
{
    Pixel rgba{};
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    return rgba;
}

// Fills a rectangle given in clip space at clip depth z with one colour, the depth test on with
// GL_LESS and depth writes as asked. The GL state it changes is put back; what the engine's state
// cache tracks goes through the cache. Needs the test's context current.
class ClipQuadPainter {
public:
    ClipQuadPainter()
    {
        const char* vertex = "attribute vec2 p; uniform float z; void main() { gl_Position = vec4(p, z, 1.0); }";
        const char* fragment = "precision mediump float; uniform vec4 c; void main() { gl_FragColor = c; }";
        _program = glCreateProgram();
        for (auto [kind, source] : {std::pair<GLenum, const char*>{GL_VERTEX_SHADER, vertex}, {GL_FRAGMENT_SHADER, fragment}}) {
            GLuint shader = glCreateShader(kind);
            glShaderSource(shader, 1, &source, nullptr);
            glCompileShader(shader);
            glAttachShader(_program, shader);
            glDeleteShader(shader);
        }
        glBindAttribLocation(_program, 0, "p");
        glLinkProgram(_program);
    }
    ~ClipQuadPainter() { glDeleteProgram(_program); }

    void fill(float x0, float y0, float x1, float y1, float z, const std::array<float, 4>& color, bool writeDepth = false)
    {
        GLint program = 0;
        glGetIntegerv(GL_CURRENT_PROGRAM, &program);
        GLint arrayBuffer = 0;
        glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &arrayBuffer);
        const GLboolean depthTest = glIsEnabled(GL_DEPTH_TEST);
        const GLboolean cull = glIsEnabled(GL_CULL_FACE);
        const GLboolean blend = glIsEnabled(GL_BLEND);
        GLint depthFunc = GL_LESS;
        glGetIntegerv(GL_DEPTH_FUNC, &depthFunc);
        GLboolean depthWrite = GL_FALSE;
        glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrite);

        const GLfloat corners[] = {x0, y0, x1, y0, x0, y1, x1, y1};
        glUseProgram(_program);
        glUniform1f(glGetUniformLocation(_program, "z"), z);
        glUniform4f(glGetUniformLocation(_program, "c"), color[0], color[1], color[2], color[3]);
        // Through the engine's cache, which must know what is bound and enabled afterwards.
        vexel::GLStateCache::bindVAO(0);
        vexel::GLStateCache::enableVertexAttribs(vexel::GLStateCache::VERTEX_ATTRIB_FLAG_POSITION);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, corners);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LESS);
        glDepthMask(writeDepth ? GL_TRUE : GL_FALSE);
        glDisable(GL_CULL_FACE);
        glDisable(GL_BLEND);
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);

        glUseProgram(static_cast<GLuint>(program));
        glBindBuffer(GL_ARRAY_BUFFER, static_cast<GLuint>(arrayBuffer));
        if (!depthTest) glDisable(GL_DEPTH_TEST);
        if (cull) glEnable(GL_CULL_FACE);
        if (blend) glEnable(GL_BLEND);
        glDepthFunc(static_cast<GLenum>(depthFunc));
        glDepthMask(depthWrite);
    }

private:
    GLuint _program = 0;
};

} // namespace vexel_test
