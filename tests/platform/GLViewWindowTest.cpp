// A GL view in a real X window (run under xvfb-run by the platform.GLViewDrawsIntoItsWindow test):
// a view whose formats the window has draws into the window's own buffers, any other into a frame
// buffer of its own; either way depth and stencil work, the window shows the frame and the frame
// reads back after presenting.
#include <gtest/gtest.h>

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <array>
#include <cstdlib>
#include <memory>
#include <vector>

#include "hostkit/eagl/EAGLContext.h"
#include "hostkit/uikit/UIView.h"
#include "hostkit/uikit/X11Window.h"
#include "vexel/platform/ios/VXEAGLView.h"
#include "vexel/platform/ios/VXES2Renderer.h"

namespace {

using Rgb = std::array<int, 3>;

constexpr int kWidth = 64;
constexpr int kHeight = 48;
const Rgb kRed{255, 0, 0}, kGreen{0, 255, 0};

int channel(unsigned long pixel, unsigned long mask)
{
    if (mask == 0) return 0;
    int shift = 0;
    while (((mask >> shift) & 1) == 0) ++shift;
    return static_cast<int>(((pixel & mask) >> shift) * 255 / (mask >> shift));
}

// What the X window shows at (x, y), from the top left.
Rgb windowPixel(const hostkit::X11Window& window, int x, int y)
{
    auto* display = static_cast<Display*>(window.display());
    XSync(display, False);
    XImage* image = XGetImage(display, window.window(), x, y, 1, 1, AllPlanes, ZPixmap);
    if (!image) return {-1, -1, -1};
    const unsigned long pixel = XGetPixel(image, 0, 0);
    const Rgb rgb{channel(pixel, image->red_mask), channel(pixel, image->green_mask), channel(pixel, image->blue_mask)};
    XDestroyImage(image);
    return rgb;
}

// The bound frame buffer's pixel at (x, y), from the bottom left.
Rgb framePixel(int x, int y)
{
    const std::vector<uint8_t> p = hostkit::readPixels(x, y, 1, 1);
    return {p[0], p[1], p[2]};
}

GLuint colourProgram()
{
    auto compile = [](GLenum type, const char* source) {
        const GLuint shader = glCreateShader(type);
        glShaderSource(shader, 1, &source, nullptr);
        glCompileShader(shader);
        return shader;
    };
    const GLuint program = glCreateProgram();
    glAttachShader(program, compile(GL_VERTEX_SHADER, "attribute vec4 a_position; void main() { gl_Position = a_position; }"));
    glAttachShader(program, compile(GL_FRAGMENT_SHADER,
                                    "precision mediump float; uniform vec4 u_colour; void main() { gl_FragColor = u_colour; }"));
    glBindAttribLocation(program, 0, "a_position");
    glLinkProgram(program);
    return program;
}

// A full-frame quad of one colour at depth `z` (normalised device coordinates).
void drawQuad(GLuint program, float z, const float (&colour)[4])
{
    const GLfloat vertices[] = {-1, -1, z, 1, -1, z, -1, 1, z, 1, 1, z};
    glUseProgram(program);
    glUniform4fv(glGetUniformLocation(program, "u_colour"), 1, colour);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 0, vertices);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

// Stencil 1 on the left half; red where the stencil is 1, nearer than the green drawn after it over
// all: the left half red, the right half green when depth and stencil work (all green without them).
void drawDepthAndStencilPicture(int width, int height)
{
    const GLuint program = colourProgram();
    glViewport(0, 0, width, height);
    glDepthMask(GL_TRUE);
    glStencilMask(0xFF);
    glClearColor(0, 0, 1, 1);
    glClearDepthf(1);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, width / 2, height);
    glClearStencil(1);
    glClear(GL_STENCIL_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_STENCIL_TEST);
    glStencilFunc(GL_EQUAL, 1, 0xFF);
    drawQuad(program, 0.0f, {1, 0, 0, 1});
    glDisable(GL_STENCIL_TEST);
    drawQuad(program, 0.5f, {0, 1, 0, 1});
    glDisable(GL_DEPTH_TEST);
    glDeleteProgram(program);
}

::testing::AssertionResult near(const Rgb& got, const Rgb& want)
{
    for (size_t i = 0; i < 3; ++i) {
        if (std::abs(got[i] - want[i]) > 8) {
            return ::testing::AssertionFailure() << "(" << got[0] << ", " << got[1] << ", " << got[2] << ") instead of ("
                                                 << want[0] << ", " << want[1] << ", " << want[2] << ")";
        }
    }
    return ::testing::AssertionSuccess();
}

TEST(GLViewWindow, DrawsIntoTheWindowWhenItHasTheAskedBuffersElseIntoItsOwnFrameBuffer)
{
    if (!std::getenv("VX_TEST_X_WINDOW")) GTEST_SKIP() << "needs the X display that xvfb-run gives";
    struct Case {
        const char* what;
        const char* pixelFormat;
        GLenum depthFormat;
        bool multiSampling;
        int viewWidth; // the view's size: its picture lands at the window's bottom left
        int viewHeight;
        bool intoWindow;
    };
    const Case cases[] = {
        {"RGBA8 with 24-bit depth and 8-bit stencil", hostkit::kEAGLColorFormatRGBA8, GL_DEPTH24_STENCIL8_OES, false,
         kWidth, kHeight, true},
        {"RGBA8 without depth", hostkit::kEAGLColorFormatRGBA8, 0, false, kWidth, kHeight, false},
        {"RGB565 with depth and stencil", hostkit::kEAGLColorFormatRGB565, GL_DEPTH24_STENCIL8_OES, false, kWidth, kHeight,
         false},
        {"multisampled", hostkit::kEAGLColorFormatRGBA8, GL_DEPTH24_STENCIL8_OES, true, kWidth, kHeight, false},
        {"a view smaller than the window", hostkit::kEAGLColorFormatRGBA8, GL_DEPTH24_STENCIL8_OES, false, kWidth / 2,
         kHeight / 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<hostkit::X11Window> x11 = hostkit::X11Window::open(kWidth, kHeight, "gl view");
        ASSERT_TRUE(x11);
        {
            hostkit::UIWindow window(hostkit::CGRectMake(0, 0, kWidth, kHeight));
            std::unique_ptr<vexel::VXEAGLView> view = vexel::VXEAGLView::viewWithFrame(
                hostkit::CGRectMake(0, 0, c.viewWidth, c.viewHeight), c.pixelFormat, c.depthFormat, false, nullptr, c.multiSampling, 4);
            ASSERT_TRUE(view);
            window.addSubview(view.get());
            view->layoutIfNeeded();
            const vexel::VXES2Renderer* renderer = view->renderer();
            EXPECT_EQ(renderer->drawsIntoWindow(), c.intoWindow);
            EXPECT_EQ(renderer->defaultFrameBuffer() == 0, c.intoWindow);
            EXPECT_EQ(renderer->backingWidth(), c.viewWidth);
            EXPECT_EQ(renderer->backingHeight(), c.viewHeight);

            GLint depthBits = 0, stencilBits = 0;
            glGetIntegerv(GL_DEPTH_BITS, &depthBits);
            glGetIntegerv(GL_STENCIL_BITS, &stencilBits);
            EXPECT_EQ(depthBits, c.depthFormat ? 24 : 0);
            EXPECT_EQ(stencilBits, c.depthFormat ? 8 : 0);

            drawDepthAndStencilPicture(c.viewWidth, c.viewHeight);
            view->swapBuffers();
            EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
            EXPECT_EQ(view->context()->presentedFrames(), 1u);
            const Rgb left = c.depthFormat ? kRed : kGreen;
            const int leftX = c.viewWidth / 4, rightX = c.viewWidth * 3 / 4, middleY = c.viewHeight / 2;
            EXPECT_TRUE(near(windowPixel(*x11, leftX, kHeight - middleY), left)) << "window, left";
            EXPECT_TRUE(near(windowPixel(*x11, rightX, kHeight - middleY), kGreen)) << "window, right";
            // Read back after presenting, as a screenshot is.
            glBindFramebuffer(GL_FRAMEBUFFER, renderer->defaultFrameBuffer());
            EXPECT_TRUE(near(framePixel(leftX, middleY), left)) << "read back, left";
            EXPECT_TRUE(near(framePixel(rightX, middleY), kGreen)) << "read back, right";
        }
        x11.reset();
    }
}

} // namespace
