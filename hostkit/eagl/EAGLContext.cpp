#include "hostkit/eagl/EAGLContext.h"
#include "hostkit/eagl/ViewCompositor.h"
#include "hostkit/foundation/ProcessorSpread.h"
#include "hostkit/foundation/StartupTrace.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>
#include <GL/glx.h>
#include <GL/glxext.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <future>
#include <mutex>
#include <thread>
#include <utility>
#include <system_error>

namespace hostkit {

namespace {

thread_local EAGLContext* t_currentContext = nullptr;

// The X window contexts present into, when one was set.
struct PresentationWindow {
    Display* display = nullptr;
    Window window = 0;
    GLXFBConfig config = nullptr;
};
PresentationWindow s_presentation;

// An OpenGL ES 2.0 context through GLX for windows of `config`; null when GLX gives none.
GLXContext createES2Context(Display* display, GLXFBConfig config, GLXContext share)
{
    static const auto create = reinterpret_cast<PFNGLXCREATECONTEXTATTRIBSARBPROC>(
        glXGetProcAddressARB(reinterpret_cast<const GLubyte*>("glXCreateContextAttribsARB")));
    const int attribs[] = {GLX_CONTEXT_MAJOR_VERSION_ARB, 2, GLX_CONTEXT_MINOR_VERSION_ARB, 0,
                           GLX_CONTEXT_PROFILE_MASK_ARB, GLX_CONTEXT_ES2_PROFILE_BIT_EXT, 0};
    return create ? create(display, config, share, True, attribs) : nullptr;
}

using BlitFramebufferProc = void (*)(GLint, GLint, GLint, GLint, GLint, GLint, GLint, GLint, GLbitfield, GLenum);

// Opens and initialises the surfaceless display (loading the GL driver); EGL_NO_DISPLAY, with a
// line on standard error, when there is none.
EGLDisplay initializeDisplay()
{
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    EGLDisplay display = EGL_NO_DISPLAY;
    if (getPlatformDisplay) display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display == EGL_NO_DISPLAY) display = eglGetDisplay(EGL_DEFAULT_DISPLAY);
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, nullptr, nullptr)) {
        std::fprintf(stderr, "hostkit: no EGL display (0x%04X)\n", eglGetError());
        return EGL_NO_DISPLAY;
    }
    return display;
}

// A surfaceless ES 2.0 context of `display` for a frame with colour, depth and stencil (any ES 2.0
// configuration when the display has none such), sharing objects with `share`.
struct SurfacelessContext {
    EGLContext context = EGL_NO_CONTEXT;
    EGLConfig config = nullptr;
};
SurfacelessContext createSurfacelessContext(EGLDisplay display, EGLContext share)
{
    SurfacelessContext made;
    if (!eglBindAPI(EGL_OPENGL_ES_API)) return made;
    const EGLint configAttribs[] = {
        EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8, EGL_ALPHA_SIZE, 8,
        EGL_DEPTH_SIZE, 24, EGL_STENCIL_SIZE, 8,
        EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT,
        EGL_SURFACE_TYPE, 0,
        EGL_NONE,
    };
    EGLint count = 0;
    if (!eglChooseConfig(display, configAttribs, &made.config, 1, &count) || count < 1) {
        // Surfaceless contexts need no particular config; take any ES 2.0 one.
        const EGLint anyAttribs[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT, EGL_NONE};
        if (!eglChooseConfig(display, anyAttribs, &made.config, 1, &count) || count < 1) made.config = nullptr;
    }
    const EGLint contextAttribs[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    made.context = eglCreateContext(display, made.config, share, contextAttribs);
    return made;
}

// What the display thread hands over: the display, and the first context, made there too (creating
// a context is the driver's slowest step after loading).
struct Ahead {
    EGLDisplay display = EGL_NO_DISPLAY;
    SurfacelessContext first;
};

// The display being initialised (and the first context made) on a thread of its own, if
// initializeDisplayAhead started it. The thread must end before the display goes or the process
// exits (the driver's statics are torn down at exit): every context destroyed, and the process's
// end, wait for it; by then it is long done.
struct DisplayAhead {
    std::future<Ahead> ahead;
    std::thread thread;
    // Contexts may be destroyed on any thread: one joins, the others find it joined.
    std::mutex joining;
    ~DisplayAhead() { join(); }
    void join()
    {
        std::lock_guard<std::mutex> lock(joining);
        if (thread.joinable() && thread.get_id() != std::this_thread::get_id()) thread.join();
    }
};
DisplayAhead s_displayAhead;
bool s_displayTaken = false;
// The first context made ahead, until a context without a share group takes it.
SurfacelessContext s_firstContext;
std::mutex s_firstContextLock;

EGLDisplay sharedDisplay()
{
    // One display per process, initialised once; contexts come and go on it.
    static EGLDisplay display = [] {
        s_displayTaken = true;
        if (s_displayAhead.ahead.valid()) {
            Ahead ahead = s_displayAhead.ahead.get();
            std::lock_guard<std::mutex> lock(s_firstContextLock);
            s_firstContext = ahead.first;
            return ahead.display;
        }
        return initializeDisplay();
    }();
    return display;
}

// The context made ahead, once; none after.
SurfacelessContext takeFirstContext()
{
    std::lock_guard<std::mutex> lock(s_firstContextLock);
    return std::exchange(s_firstContext, SurfacelessContext());
}

} // namespace

bool EAGLContext::initializeDisplayAhead(std::function<void()> afterLoading)
{
    // Contexts for a window come from GLX, not from the EGL display.
    if (s_displayTaken || s_displayAhead.ahead.valid() || s_presentation.display) return false;
    std::promise<Ahead> ready;
    std::future<Ahead> ahead = ready.get_future();
    try {
        const int creator = creatorProcessor();
        s_displayAhead.thread = std::thread([ready = std::move(ready), afterLoading = std::move(afterLoading), creator]() mutable {
            moveOffProcessor(creator);
            Ahead made;
            made.display = initializeDisplay();
            traceStartup("GL display initialised");
            if (made.display != EGL_NO_DISPLAY) made.first = createSurfacelessContext(made.display, EGL_NO_CONTEXT);
            traceStartup("first GL context made");
            if (afterLoading) afterLoading();
            traceStartup("display thread done");
            ready.set_value(made);
        });
    } catch (const std::system_error&) {
        // No thread to be had: the first context initialises the display itself.
        return false;
    }
    s_displayAhead.ahead = std::move(ahead);
    return true;
}

bool EAGLContext::setPresentationWindow(void* display, unsigned long window, void* fbConfig)
{
    if (!display) {
        s_presentation = PresentationWindow();
        return true;
    }
    auto* x = static_cast<Display*>(display);
    const char* extensions = glXQueryExtensionsString(x, DefaultScreen(x));
    auto create = reinterpret_cast<PFNGLXCREATECONTEXTATTRIBSARBPROC>(
        glXGetProcAddressARB(reinterpret_cast<const GLubyte*>("glXCreateContextAttribsARB")));
    if (!extensions || !std::strstr(extensions, "GLX_EXT_create_context_es2_profile") || !create) return false;
    s_presentation.display = x;
    s_presentation.window = window;
    s_presentation.config = static_cast<GLXFBConfig>(fbConfig);
    return true;
}

std::unique_ptr<EAGLContext> EAGLContext::create(API, EAGLContext* shareGroup)
{
    if (s_presentation.display) {
        GLXContext share = shareGroup && shareGroup->_glx ? static_cast<GLXContext>(shareGroup->_context) : nullptr;
        GLXContext context = createES2Context(s_presentation.display, s_presentation.config, share);
        if (!context) {
            std::fprintf(stderr, "hostkit: glXCreateContextAttribsARB gave no ES 2.0 context\n");
            return nullptr;
        }
        std::unique_ptr<EAGLContext> result(new EAGLContext());
        result->_glx = true;
        result->_display = s_presentation.display;
        result->_context = context;
        result->_config = reinterpret_cast<void*>(s_presentation.window);
        result->_fbConfig = s_presentation.config;
        return result;
    }
    EGLDisplay display = sharedDisplay();
    if (display == EGL_NO_DISPLAY) return nullptr;
    if (!eglBindAPI(EGL_OPENGL_ES_API)) return nullptr;
    // A context in a share group is made now; the first of the others may have been made ahead.
    SurfacelessContext made = shareGroup ? SurfacelessContext() : takeFirstContext();
    if (made.context == EGL_NO_CONTEXT) {
        made = createSurfacelessContext(display, shareGroup ? static_cast<EGLContext>(shareGroup->_context) : EGL_NO_CONTEXT);
    }
    if (made.context == EGL_NO_CONTEXT) {
        std::fprintf(stderr, "hostkit: eglCreateContext failed (0x%04X)\n", eglGetError());
        return nullptr;
    }
    std::unique_ptr<EAGLContext> result(new EAGLContext());
    result->_display = display;
    result->_context = made.context;
    result->_config = made.config;
    return result;
}

EAGLContext::~EAGLContext()
{
    s_displayAhead.join();
    if (t_currentContext == this) setCurrentContext(nullptr);
    if (_glx) {
        // The compositor's GL objects go with its context.
        _compositor.reset();
        if (_compositorContext) glXDestroyContext(static_cast<Display*>(_display), static_cast<GLXContext>(_compositorContext));
        if (_context) glXDestroyContext(static_cast<Display*>(_display), static_cast<GLXContext>(_context));
        return;
    }
    if (_context) eglDestroyContext(static_cast<EGLDisplay>(_display), static_cast<EGLContext>(_context));
}

bool EAGLContext::setCurrentContext(EAGLContext* context)
{
    if (t_currentContext && t_currentContext->_glx && (!context || !context->_glx)) {
        glXMakeContextCurrent(static_cast<Display*>(t_currentContext->_display), 0, 0, nullptr);
    }
    if (context && context->_glx) {
        const auto window = reinterpret_cast<GLXDrawable>(context->_config);
        if (!glXMakeContextCurrent(static_cast<Display*>(context->_display), window, window,
                                   static_cast<GLXContext>(context->_context))) {
            return false;
        }
        t_currentContext = context;
        return true;
    }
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

bool EAGLContext::windowHasBuffers(int depthBits, int stencilBits) const
{
    if (!_glx || !_fbConfig) return false;
    auto* display = static_cast<Display*>(_display);
    auto config = static_cast<GLXFBConfig>(_fbConfig);
    int red = 0, green = 0, blue = 0, depth = -1, stencil = -1, samples = 0, doubled = 0;
    glXGetFBConfigAttrib(display, config, GLX_RED_SIZE, &red);
    glXGetFBConfigAttrib(display, config, GLX_GREEN_SIZE, &green);
    glXGetFBConfigAttrib(display, config, GLX_BLUE_SIZE, &blue);
    glXGetFBConfigAttrib(display, config, GLX_DEPTH_SIZE, &depth);
    glXGetFBConfigAttrib(display, config, GLX_STENCIL_SIZE, &stencil);
    glXGetFBConfigAttrib(display, config, GLX_SAMPLES, &samples);
    glXGetFBConfigAttrib(display, config, GLX_DOUBLEBUFFER, &doubled);
    return red == 8 && green == 8 && blue == 8 && depth == depthBits && stencil == stencilBits && samples == 0 && doubled;
}

bool EAGLContext::windowStorageFromDrawable(const EAGLDrawable& drawable)
{
    if (t_currentContext != this || !_glx || drawable.rgb565) return false;
    Window root = 0;
    int x = 0, y = 0;
    unsigned width = 0, height = 0, border = 0, depth = 0;
    if (!XGetGeometry(static_cast<Display*>(_display), reinterpret_cast<Window>(_config), &root, &x, &y, &width, &height,
                      &border, &depth)) {
        return false;
    }
    if (drawable.width != static_cast<int>(width) || drawable.height != static_cast<int>(height)) return false;
    _drawable = drawable;
    return true;
}

bool EAGLContext::presentRenderbuffer()
{
    if (t_currentContext != this) return false;
    if (_glx) {
        GLint framebuffer = 0;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
        if (framebuffer == 0) {
            // The frame is in the window's back buffer already.
            if (!composeViews(_drawable.width, _drawable.height, true)) {
                glXSwapBuffers(static_cast<Display*>(_display), reinterpret_cast<GLXDrawable>(_config));
            }
            framePresented();
            return true;
        }
        static auto blit = reinterpret_cast<BlitFramebufferProc>(
            glXGetProcAddressARB(reinterpret_cast<const GLubyte*>("glBlitFramebuffer")));
        if (blit) {
            glBindFramebuffer(0x8CA8 /* READ_FRAMEBUFFER */, static_cast<GLuint>(framebuffer));
            glBindFramebuffer(0x8CA9 /* DRAW_FRAMEBUFFER */, 0);
            blit(0, 0, _drawable.width, _drawable.height, 0, 0, _drawable.width, _drawable.height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
            composeViews(_drawable.width, _drawable.height, false);
        }
        glXSwapBuffers(static_cast<Display*>(_display), reinterpret_cast<GLXDrawable>(_config));
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(framebuffer));
        framePresented();
        return true;
    }
    glFinish();
    framePresented();
    return true;
}

void EAGLContext::framePresented()
{
    if (++_presentedFrames == 1) traceStartup("first frame presented");
}

// Draws the views' pictures over the window's back buffer, after the frame was copied there and
// before it is swapped, in the compositor's context; then the engine's context is current again.
// A frame drawn into the window is what the engine reads back after presenting: its picture is
// kept before the views go over it and laid back once the frame is swapped.
bool EAGLContext::composeViews(int width, int height, bool swapHere)
{
    if (!_presentedView) return false;
    const std::vector<ComposedLayer> layers = ViewCompositor::collect(*_presentedView, width, height);
    if (layers.empty() && !(_compositor && _compositor->holdsPictures())) return false;
    auto* display = static_cast<Display*>(_display);
    const auto window = reinterpret_cast<GLXDrawable>(_config);
    if (!_compositorContext) {
        _compositorContext = createES2Context(display, static_cast<GLXFBConfig>(_fbConfig), nullptr);
        if (!_compositorContext) {
            std::fprintf(stderr, "hostkit: no GLX context for the views over the GL view; they are not shown\n");
            _presentedView = nullptr;
            return false;
        }
    }
    // The frame in the back buffer is finished before another context draws over it.
    glFinish();
    if (!glXMakeContextCurrent(display, window, window, static_cast<GLXContext>(_compositorContext))) {
        glXMakeContextCurrent(display, window, window, static_cast<GLXContext>(_context));
        return false;
    }
    if (!_compositor) _compositor = std::make_unique<ViewCompositor>();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    const bool keep = swapHere && !layers.empty() && _compositor->keepFrame(width, height);
    _compositor->draw(layers, width, height);
    if (swapHere) {
        glXSwapBuffers(display, window);
        if (keep) _compositor->restoreFrame(width, height);
    }
    glFinish();
    glXMakeContextCurrent(display, window, window, static_cast<GLXContext>(_context));
    return swapHere;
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
