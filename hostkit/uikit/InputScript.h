#pragma once

#include <string>
#include <vector>

#include "hostkit/uikit/UIApplication.h"
#include "hostkit/uikit/UIView.h"

namespace hostkit {

// Input and lifecycle events to inject, one per line, each at a display refresh (1 is the first):
//
//   # a comment; blank lines are skipped
//   frame 3 touch began 1 100 200 [2 150 200 ...]   touch phase, then id x y per finger (window points)
//   frame 4 touch moved|ended|cancelled 1 110 200
//   frame 5 text hello world                        typed text (the rest of the line)
//   frame 5 key backspace|return                    a key of the on-screen keyboard
//   frame 5 marked ni / frame 6 unmark              composition text, then committing it
//   frame 6 accel 0.5 0.25 -0.8 [timestamp]         an accelerometer reading in g
//   frame 7 orientation portrait|upside-down|landscape-left|landscape-right   the device turns
//   frame 8 resign|active|background|foreground|memory-warning
//   frame 8 open-url myapp://path?x=1                  another application opens a URL of this one
//   frame 8 controller connect|disconnect Pad One     a game controller (by vendor name) comes or goes
//   frame 9 quit                                    stops the main run loop
//
// Events of one frame are delivered in file order, before that refresh draws.
struct InputEvent {
    enum class Kind {
        Touch, Text, Backspace, MarkedText, Unmark, Acceleration, Orientation, Lifecycle, OpenURL, ControllerConnect,
        ControllerDisconnect, Quit
    };
    long frame = 0;
    Kind kind = Kind::Quit;
    UITouchPhase phase = UITouchPhase::Began;
    std::vector<TouchInput> touches;
    std::string text;
    double values[4] = {0, 0, 0, 0};
    UIInterfaceOrientation orientation = UIInterfaceOrientation::Portrait;
    LifecycleEvent lifecycle = LifecycleEvent::ResignActive;
};

class InputScript {
public:
    // At most this many fingers in one touch line, matching the platform's own limit on touches
    // it tracks.
    static constexpr size_t kMaxTouchesPerLine = 32;

    // False, with the line number and reason in `error`, for a malformed script.
    bool parse(const std::string& text, std::string* error);
    bool loadFile(const std::string& path, std::string* error);

    const std::vector<InputEvent>& events() const { return _events; }

    // Delivers, on every pass of the main run loop, the events of that refresh to the window and
    // the application. The window must outlive the script's delivery.
    void play(UIWindow* window);
    void stop();
    // Delivers the events up to one refresh (1-based) to the window.
    void setWindow(UIWindow* window) { _window = window; }
    void deliverFrame(long frame);

    ~InputScript();

private:
    std::vector<InputEvent> _events;
    size_t _next = 0;
    UIWindow* _window = nullptr;
    int _source = 0;
    long _frame = 0;
};

} // namespace hostkit
