#pragma once

#include <cstdint>

namespace vexel {

// The smallest power of two not below x; 0 gives 0 (and so does any x above 2^31).
uint32_t nextPowerOfTwo(uint32_t x);

// Parses a decimal text with the system atof after cutting it to at most 7 digits after the point,
// so that values read from files parse alike everywhere. An exponent after those digits is cut away
// with them. A null text gives 0.
double atofTruncated(const char* text);

// Wall-clock time since the epoch.
double currentTimeSeconds();
int64_t currentTimeMillis();

} // namespace vexel
