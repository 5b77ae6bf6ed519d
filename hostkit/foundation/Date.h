#pragma once

namespace hostkit {

// The device clock: seconds since 1970-01-01 UTC. Tests and scripted runs can set it: the
// environment variable VEXEL_CLOCK (whole seconds) when present and valid, or setClockOverride,
// which takes precedence.
double timeIntervalSince1970();
// Whether VEXEL_CLOCK, when set and not empty, is a whole number of seconds (digits, a minus sign allowed before
// them); a clock set otherwise is not used.
bool clockSettingIsValid();
void setClockOverride(double seconds);
void clearClockOverride();

} // namespace hostkit
