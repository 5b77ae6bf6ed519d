#include "hostkit/uikit/X11Window.h"

#include <GL/glx.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <cstdio>

#include "hostkit/eagl/EAGLContext.h"
#include "hostkit/foundation/RunLoop.h"
#include "hostkit/uikit/UIView.h"

namespace hostkit {

std::unique_ptr<X11Window> X11Window::open(int width, int height, const std::string& title)
{
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "hostkit: no X display; drawing headless\n");
        return nullptr;
    }
    // The window's buffers carry the depth and stencil of the GL view the application makes (24 and
    // 8 bits), so that the view can draw into the window itself; any double-buffered RGB window
    // otherwise, and the view draws into a frame buffer of its own.
    const int withDepthStencil[] = {GLX_X_RENDERABLE, True, GLX_DRAWABLE_TYPE, GLX_WINDOW_BIT, GLX_RENDER_TYPE,
                                    GLX_RGBA_BIT, GLX_RED_SIZE, 8, GLX_GREEN_SIZE, 8, GLX_BLUE_SIZE, 8,
                                    GLX_DEPTH_SIZE, 24, GLX_STENCIL_SIZE, 8, GLX_DOUBLEBUFFER, True, None};
    const int attributes[] = {GLX_X_RENDERABLE, True, GLX_DRAWABLE_TYPE, GLX_WINDOW_BIT, GLX_RENDER_TYPE, GLX_RGBA_BIT,
                              GLX_RED_SIZE, 8, GLX_GREEN_SIZE, 8, GLX_BLUE_SIZE, 8, GLX_DOUBLEBUFFER, True, None};
    int count = 0;
    GLXFBConfig* configs = glXChooseFBConfig(display, DefaultScreen(display), withDepthStencil, &count);
    if (!configs || count < 1) {
        if (configs) XFree(configs);
        configs = glXChooseFBConfig(display, DefaultScreen(display), attributes, &count);
    }
    XVisualInfo* visual = configs && count > 0 ? glXGetVisualFromFBConfig(display, configs[0]) : nullptr;
    if (!visual) {
        std::fprintf(stderr, "hostkit: the X display has no suitable GLX visual; drawing headless\n");
        if (configs) XFree(configs);
        XCloseDisplay(display);
        return nullptr;
    }
    const Window root = RootWindow(display, visual->screen);
    XSetWindowAttributes set{};
    set.colormap = XCreateColormap(display, root, visual->visual, AllocNone);
    set.event_mask = ButtonPressMask | ButtonReleaseMask | PointerMotionMask | KeyPressMask | StructureNotifyMask;
    const Window window = XCreateWindow(display, root, 0, 0, static_cast<unsigned>(width), static_cast<unsigned>(height), 0,
                                        visual->depth, InputOutput, visual->visual, CWColormap | CWEventMask, &set);
    XFree(visual);
    XStoreName(display, window, title.c_str());
    Atom deleteAtom = XInternAtom(display, "WM_DELETE_WINDOW", False);
    XSetWMProtocols(display, window, &deleteAtom, 1);
    XMapWindow(display, window);
    XSync(display, False);

    if (!EAGLContext::setPresentationWindow(display, window, configs[0])) {
        std::fprintf(stderr, "hostkit: no OpenGL ES 2.0 context through GLX; drawing headless\n");
        XFree(configs);
        XDestroyWindow(display, window);
        XCloseDisplay(display);
        return nullptr;
    }
    XFree(configs);

    std::unique_ptr<X11Window> result(new X11Window());
    result->_display = display;
    result->_window = window;
    result->_deleteAtom = deleteAtom;
    result->_width = width;
    result->_height = height;
    return result;
}

X11Window::~X11Window()
{
    if (_source) RunLoop::main().removeSource(_source);
    EAGLContext::setPresentationWindow(nullptr, 0, nullptr);
    auto* display = static_cast<Display*>(_display);
    if (display) {
        XDestroyWindow(display, _window);
        XCloseDisplay(display);
    }
}

void X11Window::deliverInputTo(UIWindow* window)
{
    _target = window;
    if (!_source) _source = RunLoop::main().addSource([this](double) { pumpEvents(); });
}

void X11Window::pumpEvents()
{
    auto* display = static_cast<Display*>(_display);
    while (display && XPending(display) > 0) {
        XEvent event;
        XNextEvent(display, &event);
        switch (event.type) {
        case ButtonPress:
            if (event.xbutton.button == Button1 && _target && !_mouseDown) {
                _mouseDown = true;
                _target->sendTouches(UITouchPhase::Began, {{0, double(event.xbutton.x), double(event.xbutton.y)}});
            }
            break;
        case MotionNotify:
            if (_mouseDown && _target) {
                _target->sendTouches(UITouchPhase::Moved, {{0, double(event.xmotion.x), double(event.xmotion.y)}});
            }
            break;
        case ButtonRelease:
            if (event.xbutton.button == Button1 && _mouseDown && _target) {
                _mouseDown = false;
                _target->sendTouches(UITouchPhase::Ended, {{0, double(event.xbutton.x), double(event.xbutton.y)}});
            }
            break;
        case KeyPress: {
            char text[32] = {};
            KeySym key = NoSymbol;
            const int length = XLookupString(&event.xkey, text, sizeof text - 1, &key, nullptr);
            if (!_target) break;
            if (key == XK_BackSpace) _target->sendDeleteBackward();
            else if (key == XK_Return || key == XK_KP_Enter) _target->sendText("\n");
            else if (length == 1 && text[0] >= 0x20 && text[0] < 0x7F) // XLookupString gives Latin-1: ASCII only
                _target->sendText(std::string(text, static_cast<size_t>(length)));
            break;
        }
        case ClientMessage:
            if (static_cast<unsigned long>(event.xclient.data.l[0]) == _deleteAtom) RunLoop::main().stop();
            break;
        default: break;
        }
    }
}

} // namespace hostkit
