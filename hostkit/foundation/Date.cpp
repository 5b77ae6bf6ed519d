#include "hostkit/foundation/Date.h"

#include <sys/time.h>

#include <cerrno>
#include <cstdlib>

namespace hostkit {

namespace {

bool s_overridden = false;
double s_override = 0;

// Whole seconds: digits after an optional minus sign, and nothing else (strtoll alone would take
// leading spaces and a plus sign, and stop at a point or an exponent).
bool parseWholeSeconds(const char* text, double* out)
{
    const char* digits = *text == '-' ? text + 1 : text;
    if (*digits < '0' || *digits > '9') return false;
    errno = 0;
    char* end = nullptr;
    const long long value = std::strtoll(text, &end, 10);
    if (errno == ERANGE || !end || *end != '\0') return false;
    *out = static_cast<double>(value);
    return true;
}

// VEXEL_CLOCK as whole seconds; anything else is not used.
bool clockFromEnvironment(double* out)
{
    const char* text = std::getenv("VEXEL_CLOCK");
    return text && parseWholeSeconds(text, out);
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

bool clockSettingIsValid()
{
    const char* text = std::getenv("VEXEL_CLOCK");
    double seconds = 0;
    return !text || !*text || parseWholeSeconds(text, &seconds);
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
