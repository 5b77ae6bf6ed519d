#include "hostkit/foundation/RunLoop.h"

#include <sys/time.h>
#include <time.h>

#include <cerrno>
#include <cmath>

namespace hostkit {

namespace {
double monotonicSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

void sleepUntil(double when)
{
    timespec ts{};
    ts.tv_sec = static_cast<time_t>(when);
    ts.tv_nsec = static_cast<long>((when - static_cast<double>(ts.tv_sec)) * 1e9);
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &ts, nullptr) == EINTR) {}
}
} // namespace

RunLoop& RunLoop::main()
{
    static RunLoop loop;
    return loop;
}

RunLoop::RunLoop()
{
    timeval tv{};
    gettimeofday(&tv, nullptr);
    _manualEpoch = static_cast<double>(tv.tv_sec) + static_cast<double>(tv.tv_usec) * 1e-6;
}

int RunLoop::addSource(Source source)
{
    const int handle = _nextHandle++;
    _sources.push_back({handle, std::move(source)});
    return handle;
}

void RunLoop::removeSource(int handle)
{
    for (auto it = _sources.begin(); it != _sources.end(); ++it) {
        if (it->handle == handle) {
            _sources.erase(it);
            return;
        }
    }
}

double RunLoop::now() const
{
    return _manual ? _manualClock : monotonicSeconds();
}

void RunLoop::timeOfDay(struct timeval* tv) const
{
    if (!_manual) {
        gettimeofday(tv, nullptr);
        return;
    }
    const double t = _manualEpoch + _manualClock;
    tv->tv_sec = static_cast<time_t>(t);
    tv->tv_usec = static_cast<suseconds_t>(std::llround((t - static_cast<double>(tv->tv_sec)) * 1e6));
    if (tv->tv_usec >= 1000000) {
        tv->tv_sec += 1;
        tv->tv_usec -= 1000000;
    }
}

void RunLoop::runOnce()
{
    const double when = now();
    // Sources may add or remove sources while they run: walk a snapshot of the handles. The
    // snapshot reuses the last pass's block; a pass run from inside a source finds it taken and
    // makes its own.
    std::vector<int> handles;
    handles.swap(_spareHandles);
    handles.clear();
    handles.reserve(_sources.size());
    for (const Entry& e : _sources) handles.push_back(e.handle);
    for (int handle : handles) {
        for (Entry& e : _sources) {
            if (e.handle == handle) {
                Source source = e.source; // the source may remove itself while running
                source(when);
                break;
            }
        }
        if (_stopped) break;
    }
    if (_spareHandles.capacity() < handles.capacity()) _spareHandles.swap(handles);
    ++_passes;
    if (_manual) {
        _manualClock += kRefreshInterval;
        return;
    }
    if (_nextRefresh == 0) _nextRefresh = monotonicSeconds();
    _nextRefresh += kRefreshInterval;
    const double t = monotonicSeconds();
    if (_nextRefresh < t) _nextRefresh = t; // fell behind: do not try to catch up
    else sleepUntil(_nextRefresh);
}

void RunLoop::run()
{
    while (!_stopped) {
        if (_passLimit != 0 && _passes >= _passLimit) break;
        runOnce();
    }
    _stopped = false;
}

} // namespace hostkit
