#include "hostkit/eagl/EAGLContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace hostkit {

namespace {

thread_local EAGLContext* t_currentContext = nullptr;

EGLDisplay openDisplay()
{
    // Software rendering keeps frames deterministic; a caller may still choose otherwise.
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    EGLDisplay display = EGL_NO_DISPLAY;
    if (getPlatformDisplay) display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display == EGL_NO_DISPLAY) display = eglGetDisplay(EGL_DEFAULT_DISPLAY);
    return display;
}

EGLDisplay sharedDisplay()
{
    // One display per process, initialised once; contexts come and go on it.
    static EGLDisplay display = [] {
        EGLDisplay d = openDisplay();
        if (d == EGL_NO_DISPLAY || !eglInitialize(d, nullptr, nullptr)) {
            std::fprintf(stderr, "hostkit: no EGL display (0x%04X)\n", eglGetError());
            return EGL_NO_DISPLAY;
        }
        return d;
    }();
    return display;
}

} // namespace

std::unique_ptr<EAGLContext> EAGLContext::create(API, EAGLContext* shareGroup)
{
    EGLDisplay display = sharedDisplay();
    if (display == EGL_NO_DISPLAY) return nullptr;
    if (!eglBindAPI(EGL_OPENGL_ES_API)) return nullptr;

    const EGLint configAttribs[] = {
        EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8, EGL_ALPHA_SIZE, 8,
        EGL_DEPTH_SIZE, 24, EGL_STENCIL_SIZE, 8,
        EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT,
        EGL_SURFACE_TYPE, 0,
        EGL_NONE,
    };
    EGLConfig config = nullptr;
    EGLint count = 0;
    if (!eglChooseConfig(display, configAttribs, &config, 1, &count) || count < 1) {
        // Surfaceless contexts need no particular config; take any ES 2.0 one.
        const EGLint anyAttribs[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT, EGL_NONE};
        if (!eglChooseConfig(display, anyAttribs, &config, 1, &count) || count < 1) config = nullptr;
    }

    const EGLint contextAttribs[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    EGLContext share = shareGroup ? static_cast<EGLContext>(shareGroup->_context) : EGL_NO_CONTEXT;
    EGLContext context = eglCreateContext(display, config, share, contextAttribs);
    if (context == EGL_NO_CONTEXT) {
        std::fprintf(stderr, "hostkit: eglCreateContext failed (0x%04X)\n", eglGetError());
        return nullptr;
    }
    std::unique_ptr<EAGLContext> result(new EAGLContext());
    result->_display = display;
    result->_context = context;
    result->_config = config;
    return result;
}

EAGLContext::~EAGLContext()
{
    if (t_currentContext == this) setCurrentContext(nullptr);
    if (_context) eglDestroyContext(static_cast<EGLDisplay>(_display), static_cast<EGLContext>(_context));
}

bool EAGLContext::setCurrentContext(EAGLContext* context)
{
    EGLDisplay display = sharedDisplay();
    if (display == EGL_NO_DISPLAY) return false;
    EGLContext native = context ? static_cast<EGLContext>(context->_context) : EGL_NO_CONTEXT;
    if (!eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, native)) return false;
    t_currentContext = context;
    return true;
}

EAGLContext* EAGLContext::currentContext()
{
    return t_currentContext;
}

bool EAGLContext::renderbufferStorageFromDrawable(const EAGLDrawable& drawable)
{
    if (t_currentContext != this || drawable.width <= 0 || drawable.height <= 0) return false;
    const GLenum format = drawable.rgb565 ? GL_RGB565 : GL_RGBA8_OES;
    while (glGetError() != GL_NO_ERROR) {}
    glRenderbufferStorage(GL_RENDERBUFFER, format, drawable.width, drawable.height);
    if (glGetError() != GL_NO_ERROR) return false;
    _drawable = drawable;
    return true;
}

bool EAGLContext::presentRenderbuffer()
{
    if (t_currentContext != this) return false;
    glFinish();
    ++_presentedFrames;
    return true;
}

void* EAGLContext::getProcAddress(const char* name)
{
    return reinterpret_cast<void*>(eglGetProcAddress(name));
}

std::vector<uint8_t> readPixels(int x, int y, int width, int height)
{
    if (width <= 0 || height <= 0) return {};
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

} // namespace hostkit
