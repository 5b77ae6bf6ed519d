#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace hostkit {

class UIView;
class ViewCompositor;

// Colour formats of an EAGL layer's drawable properties (the values are EAGL's names).
constexpr const char* kEAGLColorFormatRGBA8 = "EAGLColorFormatRGBA8";
constexpr const char* kEAGLColorFormatRGB565 = "EAGLColorFormat565";

// The drawable behind a GL view: its pixel size and the properties the engine asks for.
struct EAGLDrawable {
    int width = 0;
    int height = 0;
    bool retainedBacking = false;
    bool rgb565 = false; // colour format: RGBA8 unless asked for RGB565
};

// An OpenGL ES 2.0 rendering context over Mesa's EGL. Headless by default: a surfaceless EGL
// display, drawing into frame buffer objects whose colour storage comes from the drawable (as a
// layer-backed renderbuffer would). One context is current per thread.
class EAGLContext {
public:
    enum class API { OpenGLES2 = 2 };

    // Answers null (and logs why) when no ES 2.0 context can be had.
    static std::unique_ptr<EAGLContext> create(API api, EAGLContext* shareGroup = nullptr);
    ~EAGLContext();

    EAGLContext(const EAGLContext&) = delete;
    EAGLContext& operator=(const EAGLContext&) = delete;

    // Starts initialising the process's display (which loads the GL driver) and making the first
    // context on a thread of its own, for the first context asked for without a share group to
    // take: the caller goes on with work that needs no GL meanwhile. `afterLoading`, if given, runs
    // on that thread once the driver's loading has ended (whether or not a display came of it),
    // before any context is handed out. False (and `afterLoading` never runs) once a context was
    // made or the display is already on its way, when contexts present into a window, or when no
    // thread can be had.
    static bool initializeDisplayAhead(std::function<void()> afterLoading = {});

    static bool setCurrentContext(EAGLContext* context);
    static EAGLContext* currentContext();

    // Allocates storage for the renderbuffer bound to GL_RENDERBUFFER, sized and formatted after the
    // drawable; remembers the drawable for presenting.
    bool renderbufferStorageFromDrawable(const EAGLDrawable& drawable);
    // Shows the bound colour renderbuffer, or with frame buffer 0 bound the window's back buffer.
    // Headless this finishes the frame; the presented frame count lets tests see that a frame went
    // out. Presenting to a window lays the pictures of the visible views under the presented view
    // over the frame, each in its view's frame.
    bool presentRenderbuffer();
    // The view that the renderbuffer's picture fills (the GL view); null for none. It must outlive
    // this context or be reset first.
    void setPresentedView(const UIView* view) { _presentedView = view; }
    uint64_t presentedFrames() const { return _presentedFrames; }

    // Extension entry points (vertex arrays, buffer mapping, discard) are looked up through this.
    static void* getProcAddress(const char* name);

    // Contexts made after this present into the X window (an X Display*, a Window and a
    // GLXFBConfig) through GLX with an ES 2.0 profile. A frame drawn into a frame buffer object is
    // copied to the window when presented; a frame drawn into the window's own buffers (frame
    // buffer 0, see windowStorageFromDrawable) is swapped as it is. False when GLX cannot make ES 2.0
    // contexts; a null display returns to headless contexts.
    static bool setPresentationWindow(void* display, unsigned long window, void* fbConfig);
    bool isPresentingToWindow() const { return _glx; }
    // True when this context presents into a window whose back buffer has 8-bit red, green and blue
    // and exactly `depthBits` of depth and `stencilBits` of stencil, without multisampling: a view
    // asking for those may draw into the window itself.
    bool windowHasBuffers(int depthBits, int stencilBits) const;
    // In place of renderbufferStorageFromDrawable for a view that draws into the window: remembers
    // the drawable for presenting. False (and nothing remembered) unless the context is current, has
    // a window and the drawable is RGBA8 of the window's size.
    bool windowStorageFromDrawable(const EAGLDrawable& drawable);

    API api() const { return API::OpenGLES2; }

private:
    EAGLContext() = default;
    // Lays the views' pictures over the window's back buffer; `swapHere` (a frame drawn into the
    // window) also swaps, keeping the engine's picture in the back buffer as it drew it.
    // False when nothing was drawn and so nothing swapped.
    bool composeViews(int width, int height, bool swapHere);
    // Counts a frame presented; the first is a stage of the start-up trace.
    void framePresented();

    void* _display = nullptr; // EGLDisplay
    void* _context = nullptr; // EGLContext
    void* _config = nullptr;  // EGLConfig
    bool _glx = false;        // a GLX context: _display is the X display, _context the GLXContext
    void* _fbConfig = nullptr; // GLXFBConfig of a GLX context
    EAGLDrawable _drawable;
    uint64_t _presentedFrames = 0;
    const UIView* _presentedView = nullptr;
    // The views are drawn in a GLX context of their own, so the engine's GL state stays as it was.
    void* _compositorContext = nullptr; // GLXContext
    std::unique_ptr<ViewCompositor> _compositor;
};

// Reads RGBA bytes of the currently bound frame buffer, rows bottom to top as GL gives them.
std::vector<uint8_t> readPixels(int x, int y, int width, int height);

} // namespace hostkit
