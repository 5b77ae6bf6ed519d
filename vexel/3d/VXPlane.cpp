#include "vexel/3d/VXPlane.h"

namespace vexel {

void Plane::initPlane(const Vec3& normal, float distance)
{
    const float k = 1.0f / normal.length();
    _normal = normal * k;
    _distance = distance * k;
}

} // namespace vexel
