#pragma once

// Small conversions shared by the editor readers.
#include <climits>
#include <cmath>

namespace vexelstudio {

// A number of a file cut toward zero to an int, saturating at the int range (NaN gives 0): a plain
// cast of a float outside that range is undefined.
inline int truncateToInt(double value)
{
    if (std::isnan(value)) return 0;
    if (value >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (value <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(value);
}

} // namespace vexelstudio
