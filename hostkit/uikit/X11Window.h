#pragma once

#include <memory>
#include <string>

namespace hostkit {

class UIWindow;

// A window on the X display that shows the frames and is the source of the platform's input: the
// left mouse button is touch 0 (positions in window points), typed characters are text, Backspace
// and Return are the keyboard's keys, and closing the window stops the main run loop. Frames are
// presented through GLX with an OpenGL ES 2.0 context (Mesa's software path copies far less that
// way than EGL on an X11 window).
class X11Window {
public:
    // Null when there is no display or it cannot give an ES 2.0 GLX context; the reason is logged.
    static std::unique_ptr<X11Window> open(int width, int height, const std::string& title);
    ~X11Window();
    X11Window(const X11Window&) = delete;
    X11Window& operator=(const X11Window&) = delete;

    // Injected input goes to this window's views; events are read on every pass of the main run loop.
    void deliverInputTo(UIWindow* window);
    // Reads the pending X events.
    void pumpEvents();

    int width() const { return _width; }
    int height() const { return _height; }
    // The X display (a Display*) and the window, for reading back what it shows.
    void* display() const { return _display; }
    unsigned long window() const { return _window; }

private:
    X11Window() = default;

    void* _display = nullptr; // Display*
    unsigned long _window = 0;
    unsigned long _deleteAtom = 0;
    int _width = 0;
    int _height = 0;
    UIWindow* _target = nullptr;
    int _source = 0;
    bool _mouseDown = false;
};

} // namespace hostkit
