#pragma once

#include <memory>

namespace hostkit {
class DisplayLink;
}

namespace vexel {

// Owns the display link that drives the director's main loop: every `interval`-th display refresh
// makes the GL view's context current and runs one main-loop pass.
class VXDirectorCaller {
public:
    static VXDirectorCaller* sharedDirectorCaller();
    // Stops the shared caller's main loop and forgets it (no more ticks).
    static void destroy();

    ~VXDirectorCaller();

    // Schedules a new display link on the main run loop at the current interval.
    void startMainLoop();
    void stopMainLoop();
    // Interval = whole display refreshes in `seconds` at 60 Hz (1/60 gives 1, 0.25 gives 15);
    // schedules a new display link at once.
    void setAnimationInterval(double seconds);
    void doCaller();

    int interval() const { return _interval; }
    void setInterval(int interval) { _interval = interval; }
    bool isMainLoopRunning() const { return static_cast<bool>(_displayLink); }

private:
    VXDirectorCaller() = default;

    std::unique_ptr<hostkit::DisplayLink> _displayLink;
    int _interval = 0;
    // A tick may stop the loop or destroy the caller (the director ending): the caller is then
    // freed once the tick is over, and the display link that is running at the next tick.
    bool _inTick = false;
    bool _destroyAfterTick = false;
};

} // namespace vexel
