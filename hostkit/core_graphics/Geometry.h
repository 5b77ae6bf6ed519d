#pragma once

#include <cmath>
#include <limits>

namespace hostkit {

// Core Graphics geometry: points, sizes and rectangles in doubles (points or pixels by context).
struct CGPoint {
    double x = 0;
    double y = 0;
};

struct CGSize {
    double width = 0;
    double height = 0;
};

struct CGRect {
    CGPoint origin;
    CGSize size;
};

inline CGRect CGRectMake(double x, double y, double width, double height)
{
    return CGRect{CGPoint{x, y}, CGSize{width, height}};
}

// The rectangle that stands for "no rectangle": an infinite origin and a zero size.
inline CGRect CGRectNull()
{
    return CGRectMake(std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity(), 0, 0);
}

inline bool CGRectIsNull(const CGRect& r)
{
    return std::isinf(r.origin.x) || std::isinf(r.origin.y);
}

inline bool operator==(const CGRect& a, const CGRect& b)
{
    return a.origin.x == b.origin.x && a.origin.y == b.origin.y && a.size.width == b.size.width &&
           a.size.height == b.size.height;
}

} // namespace hostkit
