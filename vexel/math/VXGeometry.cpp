#include "vexel/math/VXGeometry.h"

#include <cmath>

#include "vexel/math/VXMathBase.h"

namespace vexel {

bool Size::equals(const Size& other) const
{
    return std::fabs(width - other.width) < MATH_FLOAT_EPSILON &&
           std::fabs(height - other.height) < MATH_FLOAT_EPSILON;
}

bool Rect::equals(const Rect& rect) const
{
    return origin.equals(rect.origin) && size.equals(rect.size);
}

bool Rect::containsPoint(const Vec2& point) const
{
    return point.x >= getMinX() && point.x <= getMaxX() && point.y >= getMinY() && point.y <= getMaxY();
}

bool Rect::intersectsRect(const Rect& rect) const
{
    return !(getMaxX() < rect.getMinX() || rect.getMaxX() < getMinX() || getMaxY() < rect.getMinY() ||
             rect.getMaxY() < getMinY());
}

} // namespace vexel
