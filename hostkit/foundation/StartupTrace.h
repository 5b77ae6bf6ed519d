#pragma once

namespace hostkit {

// Stage times of a start, for finding where it goes: with VEXEL_STARTUP_TRACE set in the
// environment each stage prints one line to standard error, the wall clock in microseconds since
// 1970 and the milliseconds since the first stage, with the stage's name. Unset, a stage costs one
// test of a flag read once.
bool startupTraceEnabled();
void traceStartupStage(const char* stage);

inline void traceStartup(const char* stage)
{
    if (startupTraceEnabled()) traceStartupStage(stage);
}

} // namespace hostkit
