#include "vexel/3d/VXRay.h"

namespace vexel {

void Ray::set(const Vec3& origin, const Vec3& direction)
{
    _origin = origin;
    _direction = direction;
    _direction.normalize();
}

bool Ray::intersects(const AABB& box, float* distance) const
{
    const Vec3& o = _origin;
    const Vec3& d = _direction;
    const Vec3& lo = box._min;
    const Vec3& hi = box._max;
    if (o.x > lo.x && o.y > lo.y && o.z > lo.z && o.x < hi.x && o.y < hi.y && o.z < hi.z) return true;

    bool hit = false;
    float best = 0.0f;
    // One face: its axis (0 x, 1 y, 2 z) and coordinate, tried only when the origin is on its outer
    // side (or on it) and the ray heads into the box.
    auto tryFace = [&](int axis, float plane, bool entersAlongPositive) {
        const float originOnAxis = axis == 0 ? o.x : (axis == 1 ? o.y : o.z);
        const float step = axis == 0 ? d.x : (axis == 1 ? d.y : d.z);
        const bool outside = entersAlongPositive ? (originOnAxis <= plane && step > 0.0f)
                                                 : (originOnAxis >= plane && step < 0.0f);
        if (!outside) return;
        const float t = (plane - originOnAxis) / step;
        if (!(t >= 0.0f)) return;
        const Vec3 p = o + d * t;
        const bool inside = axis == 0   ? (p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z)
                            : axis == 1 ? (p.x >= lo.x && p.x <= hi.x && p.z >= lo.z && p.z <= hi.z)
                                        : (p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y);
        if (!inside) return;
        if (!hit || t < best) best = t;
        hit = true;
    };
    tryFace(0, lo.x, true);
    tryFace(0, hi.x, false);
    tryFace(1, lo.y, true);
    tryFace(1, hi.y, false);
    tryFace(2, lo.z, true);
    tryFace(2, hi.z, false);
    if (distance) *distance = best;
    return hit;
}

bool Ray::intersects(const OBB& box, float* distance) const
{
    const AABB local(-box._extents, box._extents);
    Mat4 frame;
    frame.m[0] = box._xAxis.x;
    frame.m[1] = box._xAxis.y;
    frame.m[2] = box._xAxis.z;
    frame.m[4] = box._yAxis.x;
    frame.m[5] = box._yAxis.y;
    frame.m[6] = box._yAxis.z;
    frame.m[8] = box._zAxis.x;
    frame.m[9] = box._zAxis.y;
    frame.m[10] = box._zAxis.z;
    frame.m[12] = box._center.x;
    frame.m[13] = box._center.y;
    frame.m[14] = box._center.z;
    Ray inBox(*this);
    inBox.transform(frame.getInversed());
    return inBox.intersects(local, distance);
}

void Ray::transform(const Mat4& matrix)
{
    matrix.transformPoint(&_origin);
    matrix.transformVector(&_direction);
    _direction.normalize();
}

} // namespace vexel
