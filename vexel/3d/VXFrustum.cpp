#include "vexel/3d/VXFrustum.h"

#include "vexel/math/VXVec4.h"
#include "vexel/scene/VXCamera.h"

namespace vexel {

bool Frustum::initFrustum(const Camera* camera)
{
    if (!camera) return false;
    _initialized = true;
    createPlane(camera);
    return true;
}

void Frustum::createPlane(const Camera* camera)
{
    const float* m = camera->getViewProjectionMatrix().m;
    // Row r of the column-major matrix is (m[r], m[4 + r], m[8 + r], m[12 + r]). A clip-space
    // point is inside a side when row3 ± row of that axis gives a non-negative value with it, so the
    // negated sum faces outwards.
    auto row = [m](int r) { return Vec4(m[r], m[4 + r], m[8 + r], m[12 + r]); };
    const Vec4 row3 = row(3);
    for (int axis = 0; axis < 3; ++axis) {
        const Vec4 r = row(axis);
        const Vec4 plus(row3.x + r.x, row3.y + r.y, row3.z + r.z, row3.w + r.w);
        const Vec4 minus(row3.x - r.x, row3.y - r.y, row3.z - r.z, row3.w - r.w);
        _planes[axis * 2].initPlane(Vec3(-plus.x, -plus.y, -plus.z), plus.w);
        _planes[axis * 2 + 1].initPlane(Vec3(-minus.x, -minus.y, -minus.z), minus.w);
    }
}

bool Frustum::isOutOfFrustum(const AABB& aabb) const
{
    if (!_initialized) return false;
    const int planeCount = _clipZ ? 6 : 4;
    for (int i = 0; i < planeCount; ++i) {
        const Vec3& n = _planes[i].getNormal();
        // The corner furthest behind the plane: when even it is in front, the whole box is.
        const Vec3 corner(n.x < 0 ? aabb._max.x : aabb._min.x, n.y < 0 ? aabb._max.y : aabb._min.y,
                          n.z < 0 ? aabb._max.z : aabb._min.z);
        if (_planes[i].getSide(corner) == Plane::Side::IN_FRONT) return true;
    }
    return false;
}

} // namespace vexel
