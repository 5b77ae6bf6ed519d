// The raw GL ES 2.0 side of the start-up benchmark: the least a program on the same stack does to
// show its first frame. It makes the context and a 960 x 640 frame with depth and stencil (as the
// client's), builds one textured program, uploads a small texture, draws a quad, reads it back and
// exits. Once the quad is read back it prints the wall clock in microseconds since 1970, as the
// client's start-up trace stamps its first frame presented.
#include <GLES2/gl2.h>

#include <time.h>

#include <cstdio>
#include <vector>

#include "bench/RawGLProgram.h"
#include "tests/support/OffscreenSurface.h"


int main()
{
    vexel_test::OffscreenSurface surface(960, 640, vexel_test::OffscreenSurface::Depth::Depth24Stencil8);
    if (!surface.ready()) {
        std::fprintf(stderr, "raw-first-frame: no GL context\n");
        return 1;
    }
    const GLuint program = vexel_bench::linkRawProgram(
        "attribute vec4 a_position; attribute vec2 a_texCoord; varying vec2 v_texCoord;\n"
        "void main() { gl_Position = a_position; v_texCoord = a_texCoord; }\n",
        "precision mediump float; varying vec2 v_texCoord; uniform sampler2D u_texture;\n"
        "void main() { gl_FragColor = texture2D(u_texture, v_texCoord); }\n");
    if (!program) return 1;
    glUseProgram(program);

    std::vector<unsigned char> pixels(128 * 64 * 4, 200);
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 128, 64, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());

    static const GLfloat quad[] = {-0.5f, -0.5f, 0, 1, 0.5f, -0.5f, 1, 1, -0.5f, 0.5f, 0, 0, 0.5f, 0.5f, 1, 0};
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 16, quad);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 16, quad + 2);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    unsigned char centre[4] = {0, 0, 0, 0};
    glReadPixels(480, 320, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, centre);
    timespec now {};
    clock_gettime(CLOCK_REALTIME, &now);
    std::printf("first frame presented at %lld\n",
                static_cast<long long>(now.tv_sec) * 1000000 + now.tv_nsec / 1000);
    std::fflush(stdout);
    glDeleteTextures(1, &texture);
    glDeleteProgram(program);
    return centre[0] == 200 ? 0 : 1;
}
