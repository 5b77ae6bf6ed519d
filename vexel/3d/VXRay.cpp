#include "vexel/3d/VXRay.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace vexel {

void Ray::set(const Vec3& origin, const Vec3& direction)
{
    _origin = origin;
    _direction = direction;
    _direction.normalize();
}

bool Ray::intersects(const OBB& box, float* distance) const
{
    // Slabs along each of the box's axes, in the box's frame.
    const Vec3 toCenter = box._center - _origin;
    const Vec3 axes[3] = {box._xAxis, box._yAxis, box._zAxis};
    const float extents[3] = {box._extents.x, box._extents.y, box._extents.z};
    float tNear = -FLT_MAX;
    float tFar = FLT_MAX;
    for (int i = 0; i < 3; ++i) {
        const float e = axes[i].dot(toCenter);
        const float f = axes[i].dot(_direction);
        if (std::fabs(f) > 1e-7f) {
            float t1 = (e + extents[i]) / f;
            float t2 = (e - extents[i]) / f;
            if (t1 > t2) std::swap(t1, t2);
            tNear = std::max(tNear, t1);
            tFar = std::min(tFar, t2);
            if (tNear > tFar || tFar < 0) return false;
        } else if (-e - extents[i] > 0 || -e + extents[i] < 0) {
            return false;
        }
    }
    if (distance) *distance = tNear > 0 ? tNear : 0;
    return true;
}

} // namespace vexel
