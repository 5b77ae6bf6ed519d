#include "vexel/3d/VXPlane.h"

namespace vexel {

void Plane::initPlane(const Vec3& normal, float distance)
{
    const float k = 1.0f / normal.length();
    _normal = normal * k;
    _distance = distance * k;
}

Plane::Side Plane::getSide(const Vec3& point) const
{
    const float s = _normal.dot(point) - _distance;
    if (s > 0.0f) return Side::IN_FRONT;
    if (s < 0.0f) return Side::BEHIND;
    return Side::ON_PLANE;
}

} // namespace vexel
