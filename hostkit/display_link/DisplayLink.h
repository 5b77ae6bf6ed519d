#pragma once

#include <functional>

namespace hostkit {

// A display-synchronised tick source: added to the main run loop, it calls its target on every
// frameInterval-th display refresh, until invalidated.
class DisplayLink {
public:
    using Target = std::function<void(DisplayLink&)>;

    explicit DisplayLink(Target target);
    ~DisplayLink();

    DisplayLink(const DisplayLink&) = delete;
    DisplayLink& operator=(const DisplayLink&) = delete;

    // Refreshes per tick; values below 1 count as 1.
    void setFrameInterval(int interval);
    int frameInterval() const { return _frameInterval; }

    void addToRunLoop();
    void invalidate();
    bool isRunning() const { return _sourceHandle != 0; }

    // The run-loop time of the last tick and the duration of one refresh, in seconds.
    double timestamp() const { return _timestamp; }
    double duration() const;

    // One display refresh; the run loop calls this, tests may too.
    void refresh(double now);

    long ticks() const { return _ticks; }

private:
    Target _target;
    int _frameInterval = 1;
    int _refreshesSinceTick = 0;
    int _sourceHandle = 0;
    double _timestamp = 0;
    long _ticks = 0;
};

} // namespace hostkit
