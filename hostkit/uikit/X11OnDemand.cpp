// Xlib and GLX, loaded with the first X window or GLX call (see LibraryOnDemand.h): most starts
// draw headless and open no window, and Xlib alone binds some nine hundred symbols of its own at
// every start. These are the entry points the window and the GL contexts call; without the library
// no display opens (as without an X server) and every other call fails as the library's own do.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <GL/glx.h>

#include "hostkit/foundation/LibraryOnDemand.h"

namespace {

hostkit::LibraryOnDemand s_x11("libX11.so.6", "no X window can be opened");
hostkit::LibraryOnDemand s_glx("libGLX.so.0", "no GL context can draw into an X window");

} // namespace

#define VX_X11_ENTRY(name) VX_ON_DEMAND_ENTRY(s_x11, name)
#define VX_GLX_ENTRY(name) VX_ON_DEMAND_ENTRY(s_glx, name)

extern "C" {

Display* XOpenDisplay(_Xconst char* name)
{
    VX_X11_ENTRY(XOpenDisplay);
    return real ? real(name) : nullptr;
}

int XCloseDisplay(Display* display)
{
    VX_X11_ENTRY(XCloseDisplay);
    return real ? real(display) : 0;
}

Window XCreateWindow(Display* display, Window parent, int x, int y, unsigned int width, unsigned int height,
                     unsigned int borderWidth, int depth, unsigned int windowClass, Visual* visual,
                     unsigned long valueMask, XSetWindowAttributes* attributes)
{
    VX_X11_ENTRY(XCreateWindow);
    return real ? real(display, parent, x, y, width, height, borderWidth, depth, windowClass, visual, valueMask,
                       attributes)
                : 0;
}

int XDestroyWindow(Display* display, Window window)
{
    VX_X11_ENTRY(XDestroyWindow);
    return real ? real(display, window) : 0;
}

Colormap XCreateColormap(Display* display, Window window, Visual* visual, int alloc)
{
    VX_X11_ENTRY(XCreateColormap);
    return real ? real(display, window, visual, alloc) : 0;
}

int XMapWindow(Display* display, Window window)
{
    VX_X11_ENTRY(XMapWindow);
    return real ? real(display, window) : 0;
}

int XStoreName(Display* display, Window window, _Xconst char* name)
{
    VX_X11_ENTRY(XStoreName);
    return real ? real(display, window, name) : 0;
}

Atom XInternAtom(Display* display, _Xconst char* name, Bool onlyIfExists)
{
    VX_X11_ENTRY(XInternAtom);
    return real ? real(display, name, onlyIfExists) : 0;
}

Status XSetWMProtocols(Display* display, Window window, Atom* protocols, int count)
{
    VX_X11_ENTRY(XSetWMProtocols);
    return real ? real(display, window, protocols, count) : 0;
}

Status XGetGeometry(Display* display, Drawable drawable, Window* root, int* x, int* y, unsigned int* width,
                    unsigned int* height, unsigned int* border, unsigned int* depth)
{
    VX_X11_ENTRY(XGetGeometry);
    return real ? real(display, drawable, root, x, y, width, height, border, depth) : 0;
}

int XPending(Display* display)
{
    VX_X11_ENTRY(XPending);
    return real ? real(display) : 0;
}

int XNextEvent(Display* display, XEvent* event)
{
    VX_X11_ENTRY(XNextEvent);
    return real ? real(display, event) : 0;
}

int XLookupString(XKeyEvent* event, char* buffer, int length, KeySym* keysym, XComposeStatus* status)
{
    VX_X11_ENTRY(XLookupString);
    return real ? real(event, buffer, length, keysym, status) : 0;
}

int XSync(Display* display, Bool discard)
{
    VX_X11_ENTRY(XSync);
    return real ? real(display, discard) : 0;
}

int XFree(void* data)
{
    VX_X11_ENTRY(XFree);
    return real ? real(data) : 0;
}

GLXFBConfig* glXChooseFBConfig(Display* display, int screen, const int* attributes, int* count)
{
    VX_GLX_ENTRY(glXChooseFBConfig);
    if (real) return real(display, screen, attributes, count);
    if (count) *count = 0;
    return nullptr;
}

int glXGetFBConfigAttrib(Display* display, GLXFBConfig config, int attribute, int* value)
{
    VX_GLX_ENTRY(glXGetFBConfigAttrib);
    return real ? real(display, config, attribute, value) : GLX_NO_EXTENSION;
}

XVisualInfo* glXGetVisualFromFBConfig(Display* display, GLXFBConfig config)
{
    VX_GLX_ENTRY(glXGetVisualFromFBConfig);
    return real ? real(display, config) : nullptr;
}

const char* glXQueryExtensionsString(Display* display, int screen)
{
    VX_GLX_ENTRY(glXQueryExtensionsString);
    return real ? real(display, screen) : nullptr;
}

__GLXextFuncPtr glXGetProcAddressARB(const GLubyte* name)
{
    VX_GLX_ENTRY(glXGetProcAddressARB);
    return real ? real(name) : nullptr;
}

Bool glXMakeContextCurrent(Display* display, GLXDrawable draw, GLXDrawable read, GLXContext context)
{
    VX_GLX_ENTRY(glXMakeContextCurrent);
    return real ? real(display, draw, read, context) : False;
}

void glXDestroyContext(Display* display, GLXContext context)
{
    VX_GLX_ENTRY(glXDestroyContext);
    if (real) real(display, context);
}

void glXSwapBuffers(Display* display, GLXDrawable drawable)
{
    VX_GLX_ENTRY(glXSwapBuffers);
    if (real) real(display, drawable);
}

} // extern "C"
