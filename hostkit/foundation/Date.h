#pragma once

namespace hostkit {

// The device clock: seconds since 1970-01-01 UTC. Tests and scripted runs can set it: the
// environment variable VEXEL_CLOCK (whole seconds) when present and valid, or setClockOverride,
// which takes precedence.
double timeIntervalSince1970();
void setClockOverride(double seconds);
void clearClockOverride();

} // namespace hostkit
