#include "vexel/core/VXNumberUtils.h"

#include <sys/time.h>

#include <cstdlib>
#include <cstring>

namespace vexel {

namespace {
constexpr size_t kAtofBufferSize = 256;
// Where a point must lie for the cut to apply, and how far past it the text ends (the point and
// seven digits).
constexpr size_t kAtofPointWindow = 248;
constexpr size_t kAtofKeptAfterPoint = 8;
} // namespace

uint32_t nextPowerOfTwo(uint32_t x)
{
    x = x - 1;
    x = x | (x >> 1);
    x = x | (x >> 2);
    x = x | (x >> 4);
    x = x | (x >> 8);
    x = x | (x >> 16);
    return x + 1;
}

double atofTruncated(const char* text)
{
    if (!text) return 0.0;
    char buffer[kAtofBufferSize];
    std::strncpy(buffer, text, kAtofBufferSize - 1);
    buffer[kAtofBufferSize - 1] = '\0';
    const char* point = std::strchr(buffer, '.');
    if (point && static_cast<size_t>(point - buffer) < kAtofPointWindow) {
        buffer[point - buffer + kAtofKeptAfterPoint] = '\0';
    }
    return std::atof(buffer);
}

double currentTimeSeconds()
{
    struct timeval now;
    gettimeofday(&now, nullptr);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_usec) / 1000000.0;
}

int64_t currentTimeMillis()
{
    struct timeval now;
    gettimeofday(&now, nullptr);
    return static_cast<int64_t>(now.tv_sec) * 1000 + now.tv_usec / 1000;
}

} // namespace vexel
