#include "hostkit/foundation/Date.h"

#include <sys/time.h>

#include <cerrno>
#include <cstdlib>

namespace hostkit {

namespace {

bool s_overridden = false;
double s_override = 0;

// VEXEL_CLOCK as whole seconds; anything else is ignored.
bool clockFromEnvironment(double* out)
{
    const char* text = std::getenv("VEXEL_CLOCK");
    if (!text || !*text) return false;
    errno = 0;
    char* end = nullptr;
    const long long value = std::strtoll(text, &end, 10);
    if (errno == ERANGE || !end || *end != '\0') return false;
    *out = static_cast<double>(value);
    return true;
}

} // namespace

double timeIntervalSince1970()
{
    if (s_overridden) return s_override;
    double fixed = 0;
    if (clockFromEnvironment(&fixed)) return fixed;
    struct timeval now {};
    gettimeofday(&now, nullptr);
    return static_cast<double>(now.tv_sec) + now.tv_usec / 1e6;
}

void setClockOverride(double seconds)
{
    s_overridden = true;
    s_override = seconds;
}

void clearClockOverride()
{
    s_overridden = false;
}

} // namespace hostkit
