#pragma once

// The time a benchmark's thread spends inside the GL calls it and the engine make while counting:
// the calls TimedGLCalls.cpp lists, which the benchmark's link wraps (-Wl,--wrap for each). A
// call not listed counts as the caller's own time.
namespace vexel_bench::timed_gl {

// Starts counting from zero.
void start();
// Stops counting: the seconds spent inside the listed calls since start, with the timing's own
// cost for each (which the caller's time would hold otherwise).
double stop();

} // namespace vexel_bench::timed_gl
