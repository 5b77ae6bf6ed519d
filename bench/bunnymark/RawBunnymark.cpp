// The bunnymark's raw GL ES 2.0 program: the least program that draws the bench's picture in a
// window, sharing no code with the engine. It opens an X window with an OpenGL ES 2.0 context
// through GLX (as the client's window and LÖVE's do), colour only, and per frame moves the sprites
// as the bench says (bench/bunnymark/run), writes their quads (position and texture coordinates,
// 16 bytes a vertex), uploads them once into an orphaned buffer, draws them with one glDrawElements
// per 16,384 quads with its own texture-only shaders and swaps.
// Usage: raw-bunnymark SHEET COUNT WIDTH HEIGHT WARMUP TIMED SEED [SHOT]
// Prints "bunnymark: frames T seconds S fps F" for the timed frames; SHOT is the last frame (PNG).
#include <GL/glx.h>
#include <GL/glxext.h>
#include <GLES2/gl2.h>
#include <X11/Xlib.h>
#include <png.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "bench/RawGLProgram.h"

namespace {

constexpr int kScreenWidth = 960;
constexpr int kScreenHeight = 640;
constexpr size_t kQuadsPerDraw = 16384;

struct Vertex {
    float x, y, u, v;
};

GLuint link()
{
    return vexel_bench::linkRawProgram(
        "attribute vec2 a_position; attribute vec2 a_texCoord; uniform mat4 u_projection; varying vec2 v_texCoord;\n"
        "void main() { gl_Position = u_projection * vec4(a_position, 0.0, 1.0); v_texCoord = a_texCoord; }\n",
        "precision mediump float; varying vec2 v_texCoord; uniform sampler2D u_texture;\n"
        "void main() { gl_FragColor = texture2D(u_texture, v_texCoord); }\n");
}

// The sheet as a texture: linear filtering, clamped, as the engine and LÖVE make it by default.
GLuint loadSheet(const char* path, int* width, int* height)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path)) return 0;
    image.format = PNG_FORMAT_RGBA;
    std::vector<unsigned char> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) return 0;
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, GLsizei(image.width), GLsizei(image.height), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 pixels.data());
    *width = int(image.width);
    *height = int(image.height);
    return texture;
}

// The window's back buffer, rows bottom to top as GL reads them, written top to bottom.
bool writeShot(const char* path)
{
    std::vector<unsigned char> pixels(size_t(kScreenWidth) * kScreenHeight * 4);
    glReadPixels(0, 0, kScreenWidth, kScreenHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = kScreenWidth;
    image.height = kScreenHeight;
    image.format = PNG_FORMAT_RGBA;
    return png_image_write_to_file(&image, path, 0, pixels.data(), -kScreenWidth * 4, nullptr) != 0;
}

struct GLWindow {
    Display* display = nullptr;
    ::Window window = 0;
    GLXContext context = nullptr;

    bool open()
    {
        display = XOpenDisplay(nullptr);
        if (!display) return false;
        const int attributes[] = {GLX_X_RENDERABLE, True, GLX_DRAWABLE_TYPE, GLX_WINDOW_BIT, GLX_RENDER_TYPE, GLX_RGBA_BIT,
                                  GLX_RED_SIZE, 8, GLX_GREEN_SIZE, 8, GLX_BLUE_SIZE, 8, GLX_DOUBLEBUFFER, True,
                                  GLX_DEPTH_SIZE, 0, GLX_STENCIL_SIZE, 0, None};
        int count = 0;
        GLXFBConfig* configs = glXChooseFBConfig(display, DefaultScreen(display), attributes, &count);
        XVisualInfo* visual = configs && count > 0 ? glXGetVisualFromFBConfig(display, configs[0]) : nullptr;
        if (!visual) return false;
        const ::Window root = RootWindow(display, visual->screen);
        XSetWindowAttributes set{};
        set.colormap = XCreateColormap(display, root, visual->visual, AllocNone);
        window = XCreateWindow(display, root, 0, 0, kScreenWidth, kScreenHeight, 0, visual->depth, InputOutput,
                               visual->visual, CWColormap, &set);
        XFree(visual);
        XStoreName(display, window, "raw-bunnymark");
        XMapWindow(display, window);
        XSync(display, False);
        const auto create = reinterpret_cast<PFNGLXCREATECONTEXTATTRIBSARBPROC>(
            glXGetProcAddressARB(reinterpret_cast<const GLubyte*>("glXCreateContextAttribsARB")));
        const int contextAttributes[] = {GLX_CONTEXT_MAJOR_VERSION_ARB, 2, GLX_CONTEXT_MINOR_VERSION_ARB, 0,
                                         GLX_CONTEXT_PROFILE_MASK_ARB, GLX_CONTEXT_ES2_PROFILE_BIT_EXT, None};
        context = create ? create(display, configs[0], nullptr, True, contextAttributes) : nullptr;
        XFree(configs);
        return context && glXMakeContextCurrent(display, window, window, context);
    }

    ~GLWindow()
    {
        if (!display) return;
        glXMakeContextCurrent(display, 0, 0, nullptr);
        if (context) glXDestroyContext(display, context);
        if (window) XDestroyWindow(display, window);
        XCloseDisplay(display);
    }
};

long argument(char** argv, int i, long minimum, long maximum)
{
    char* end = nullptr;
    const long value = std::strtol(argv[i], &end, 10);
    if (*end != '\0' || value < minimum || value > maximum) {
        std::fprintf(stderr, "raw-bunnymark: argument %d ('%s') is not a count from %ld to %ld\n", i, argv[i], minimum, maximum);
        std::exit(2);
    }
    return value;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 8 && argc != 9) {
        std::fprintf(stderr, "usage: raw-bunnymark SHEET COUNT WIDTH HEIGHT WARMUP TIMED SEED [SHOT]\n");
        return 2;
    }
    const size_t count = size_t(argument(argv, 2, 1, 1000000));
    const float w = float(argument(argv, 3, 1, 64));
    const float h = float(argument(argv, 4, 1, 64));
    const long warmup = argument(argv, 5, 0, 100000);
    const long timed = argument(argv, 6, 1, 100000);
    double seed = double(argument(argv, 7, 1, 2147483646));
    const char* shot = argc == 9 ? argv[8] : nullptr;

    GLWindow window;
    if (!window.open()) {
        std::fprintf(stderr, "raw-bunnymark: no X window with an OpenGL ES 2.0 context\n");
        return 1;
    }
    const GLuint program = link();
    int sheetWidth = 0, sheetHeight = 0;
    const GLuint sheet = loadSheet(argv[1], &sheetWidth, &sheetHeight);
    if (!program || !sheet) {
        std::fprintf(stderr, "raw-bunnymark: no program or no sheet from %s\n", argv[1]);
        return 1;
    }

    // Park and Miller's generator in doubles, as the scripts have it.
    auto next = [&seed] { return seed = std::fmod(seed * 16807, 2147483647.0); };
    std::vector<double> xs(count), ys(count), dxs(count), dys(count);
    for (size_t i = 0; i < count; ++i) {
        xs[i] = 8 + std::fmod(next(), kScreenWidth - 16);
        ys[i] = 8 + std::fmod(next(), kScreenHeight - 16);
        dxs[i] = std::fmod(next(), 7) - 3;
        dys[i] = std::fmod(next(), 5) - 2;
    }
    // The texture coordinates of frame f: cell f of the 4 x 2 grid; a frame taller than a cell
    // starts at the sheet's top row.
    float u0[8], u1[8], v0[8], v1[8];
    for (int f = 0; f < 8; ++f) {
        const float left = float(f % 4 * 32), top = h > 32 ? 0.0f : float(f / 4 * 32);
        u0[f] = left / float(sheetWidth);
        u1[f] = (left + w) / float(sheetWidth);
        v0[f] = top / float(sheetHeight);
        v1[f] = (top + h) / float(sheetHeight);
    }

    std::vector<GLushort> indices(kQuadsPerDraw * 6);
    for (size_t k = 0; k < kQuadsPerDraw; ++k) {
        const GLushort first = GLushort(4 * k);
        GLushort* six = indices.data() + 6 * k;
        six[0] = first, six[1] = GLushort(first + 1), six[2] = GLushort(first + 2);
        six[3] = GLushort(first + 3), six[4] = GLushort(first + 2), six[5] = GLushort(first + 1);
    }
    GLuint buffers[2] = {0, 0};
    glGenBuffers(2, buffers);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * 2), indices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
    glUseProgram(program);
    // Pixels to clip space: x' = 2x / width - 1, y' = 2y / height - 1 (origin at the bottom left).
    const GLfloat projection[16] = {2.0f / kScreenWidth, 0, 0, 0, 0, 2.0f / kScreenHeight, 0, 0, 0, 0, -1, 0, -1, -1, 0, 1};
    glUniformMatrix4fv(glGetUniformLocation(program, "u_projection"), 1, GL_FALSE, projection);
    glUniform1i(glGetUniformLocation(program, "u_texture"), 0);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glViewport(0, 0, kScreenWidth, kScreenHeight);
    glClearColor(0, 0, 0, 1);

    std::vector<Vertex> vertices(count * 4);
    using Clock = std::chrono::steady_clock;
    Clock::time_point timedFrom;
    const long frames = warmup + timed + 1;
    for (long frame = 1; frame <= frames; ++frame) {
        if (frame == warmup + 1) timedFrom = Clock::now();
        if (frame == frames) {
            const double seconds = std::chrono::duration<double>(Clock::now() - timedFrom).count();
            std::printf("bunnymark: frames %ld seconds %.4f fps %.3f\n", timed, seconds, double(timed) / seconds);
        }
        for (size_t i = 0; i < count; ++i) {
            double x = xs[i] + dxs[i], y = ys[i] + dys[i];
            if (x < 0) x += kScreenWidth;
            if (x > kScreenWidth) x -= kScreenWidth;
            if (y < 0) y += kScreenHeight;
            if (y > kScreenHeight) y -= kScreenHeight;
            xs[i] = x;
            ys[i] = y;
            const size_t f = i % 8;
            const float left = float(x) - w / 2, bottom = float(y) - h / 2;
            Vertex* quad = vertices.data() + 4 * i;
            quad[0] = {left, bottom + h, u0[f], v0[f]};
            quad[1] = {left, bottom, u0[f], v1[f]};
            quad[2] = {left + w, bottom + h, u1[f], v0[f]};
            quad[3] = {left + w, bottom, u1[f], v1[f]};
        }
        glClear(GL_COLOR_BUFFER_BIT);
        const GLsizeiptr bytes = GLsizeiptr(vertices.size() * sizeof(Vertex));
        glBufferData(GL_ARRAY_BUFFER, bytes, nullptr, GL_STREAM_DRAW);
        glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, vertices.data());
        for (size_t first = 0; first < count; first += kQuadsPerDraw) {
            const size_t run = std::min(kQuadsPerDraw, count - first);
            const size_t base = first * 4 * sizeof(Vertex);
            glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(base));
            glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(base + 8));
            glDrawElements(GL_TRIANGLES, GLsizei(run * 6), GL_UNSIGNED_SHORT, nullptr);
        }
        if (frame == frames && shot && !writeShot(shot)) {
            std::fprintf(stderr, "raw-bunnymark: could not write %s\n", shot);
            return 1;
        }
        glXSwapBuffers(window.display, window.window);
    }
    glDeleteBuffers(2, buffers);
    glDeleteTextures(1, &sheet);
    glDeleteProgram(program);
    return 0;
}
