#pragma once

#include <cstdint>
#include <functional>
#include <vector>

struct timeval;

namespace hostkit {

// The main thread's run loop. Each pass is one display refresh (1/60 s): it runs the sources that
// were added (input pumps, display links), then, in real-time mode, sleeps until the next refresh.
// In manual mode no pass sleeps and the clock advances by exactly one refresh per pass, so runs are
// repeatable.
class RunLoop {
public:
    using Source = std::function<void(double now)>;

    static RunLoop& main();

    // Returns a handle for removeSource.
    int addSource(Source source);
    void removeSource(int handle);

    // Runs passes until stop() is called, or until the pass limit is reached (0 means none). A stop()
    // before run() makes it return at once; once it has returned, the loop can run again.
    void run();
    void stop() { _stopped = true; }
    bool isStopped() const { return _stopped; }
    // Runs exactly one pass.
    void runOnce();

    void setManualMode(bool manual) { _manual = manual; }
    bool isManualMode() const { return _manual; }
    void setPassLimit(uint64_t passes) { _passLimit = passes; }
    uint64_t passCount() const { return _passes; }

    static constexpr double kRefreshInterval = 1.0 / 60.0;

    // Seconds on the loop's clock: real monotonic time, or the manual clock.
    double now() const;
    // Wall-clock time as gettimeofday gives it; in manual mode it moves with the manual clock.
    void timeOfDay(struct timeval* tv) const;

private:
    RunLoop();

    struct Entry {
        int handle;
        Source source;
    };
    std::vector<Entry> _sources;
    // The block a pass's snapshot of the handles last used, kept for the next pass.
    std::vector<int> _spareHandles;
    int _nextHandle = 1;
    bool _stopped = false;
    bool _manual = false;
    uint64_t _passLimit = 0;
    uint64_t _passes = 0;
    double _manualClock = 0;
    double _manualEpoch = 0; // wall-clock seconds at which manual time started
    double _nextRefresh = 0;
};

} // namespace hostkit
