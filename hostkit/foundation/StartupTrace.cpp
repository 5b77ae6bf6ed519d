#include "hostkit/foundation/StartupTrace.h"

#include <time.h>

#include <cstdio>
#include <cstdlib>

namespace hostkit {

namespace {

long long nowMicroseconds(clockid_t clock)
{
    timespec now {};
    clock_gettime(clock, &now);
    return static_cast<long long>(now.tv_sec) * 1000000 + now.tv_nsec / 1000;
}

} // namespace

bool startupTraceEnabled()
{
    static const bool enabled = std::getenv("VEXEL_STARTUP_TRACE") != nullptr;
    return enabled;
}

void traceStartupStage(const char* stage)
{
    static const long long first = nowMicroseconds(CLOCK_MONOTONIC);
    const double since = static_cast<double>(nowMicroseconds(CLOCK_MONOTONIC) - first) / 1000.0;
    std::fprintf(stderr, "startup: %lld %8.2f ms %s\n", nowMicroseconds(CLOCK_REALTIME), since, stage);
}

} // namespace hostkit
