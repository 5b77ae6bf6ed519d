#include "vexel/core/VXLimits.h"

#include "vexel/core/VXLog.h"

namespace vexel::limits {

bool withinLimit(const char* where, const char* what, long long asked, long long limit)
{
    if (asked <= limit) return true;
    log("%s: %s %lld is over the limit of %lld", where, what, asked, limit);
    return false;
}

bool withinMeasureLimit(const char* where, const char* what, double asked, double limit)
{
    if (asked <= limit) return true;
    log("%s: %s %g is over the limit of %g", where, what, asked, limit);
    return false;
}

} // namespace vexel::limits
