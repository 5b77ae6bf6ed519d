#include "hostkit/display_link/DisplayLink.h"

#include "hostkit/foundation/RunLoop.h"

namespace hostkit {

DisplayLink::DisplayLink(Target target) : _target(std::move(target)) {}

DisplayLink::~DisplayLink()
{
    invalidate();
}

void DisplayLink::setFrameInterval(int interval)
{
    _frameInterval = interval < 1 ? 1 : interval;
}

void DisplayLink::addToRunLoop()
{
    if (_sourceHandle != 0) return;
    _refreshesSinceTick = 0;
    _sourceHandle = RunLoop::main().addSource([this](double now) { refresh(now); });
}

void DisplayLink::invalidate()
{
    if (_sourceHandle == 0) return;
    RunLoop::main().removeSource(_sourceHandle);
    _sourceHandle = 0;
}

double DisplayLink::duration() const
{
    return RunLoop::kRefreshInterval;
}

void DisplayLink::refresh(double now)
{
    // The first refresh after being added ticks at once; then every frameInterval-th one.
    if (_refreshesSinceTick > 0 && _refreshesSinceTick < _frameInterval) {
        ++_refreshesSinceTick;
        return;
    }
    _refreshesSinceTick = 1;
    _timestamp = now;
    ++_ticks;
    if (_target) _target(*this);
}

} // namespace hostkit
