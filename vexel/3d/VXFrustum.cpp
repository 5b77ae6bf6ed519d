#include "vexel/3d/VXFrustum.h"

#include "vexel/scene/VXCamera.h"

namespace vexel {

bool Frustum::initFrustum(const Camera* camera)
{
    if (!camera) return false;
    const float* m = camera->getViewProjectionMatrix().m;
    // Row r of the column-major matrix is (m[r], m[4 + r], m[8 + r], m[12 + r]); each plane is the
    // fourth row plus or minus one of the others.
    const int rowOfPlane[6] = {0, 0, 1, 1, 2, 2};
    for (int i = 0; i < 6; ++i) {
        int r = rowOfPlane[i];
        float sign = (i % 2 == 0) ? 1.0f : -1.0f;
        Vec3 normal(m[3] + sign * m[r], m[7] + sign * m[4 + r], m[11] + sign * m[8 + r]);
        float distance = m[15] + sign * m[12 + r];
        float length = normal.length();
        if (length > 0.0f) {
            normal = normal / length;
            distance /= length;
        }
        _planes[i].normal = normal;
        _planes[i].distance = distance;
    }
    _initialized = true;
    return true;
}

bool Frustum::isOutOfFrustum(const AABB& aabb) const
{
    if (!_initialized) return false;
    int planeCount = _clipZ ? 6 : 4;
    for (int i = 0; i < planeCount; ++i) {
        const Vec3& n = _planes[i].normal;
        // The corner furthest along the plane's inward normal: when even it is outside, all are.
        Vec3 corner(n.x >= 0 ? aabb._max.x : aabb._min.x, n.y >= 0 ? aabb._max.y : aabb._min.y,
                    n.z >= 0 ? aabb._max.z : aabb._min.z);
        if (n.dot(corner) + _planes[i].distance < 0.0f) return true;
    }
    return false;
}

} // namespace vexel
