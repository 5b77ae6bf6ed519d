#include "vexel/3d/VXAABB.h"

namespace vexel {

namespace {

constexpr float kEmptyBound = 99999.0f;

} // namespace

void AABB::reset()
{
    _min.set(kEmptyBound, kEmptyBound, kEmptyBound);
    _max.set(-kEmptyBound, -kEmptyBound, -kEmptyBound);
}

void AABB::getCorners(Vec3* corners) const
{
    corners[0].set(_min.x, _max.y, _max.z);
    corners[1].set(_min.x, _min.y, _max.z);
    corners[2].set(_max.x, _min.y, _max.z);
    corners[3].set(_max.x, _max.y, _max.z);
    corners[4].set(_max.x, _max.y, _min.z);
    corners[5].set(_max.x, _min.y, _min.z);
    corners[6].set(_min.x, _min.y, _min.z);
    corners[7].set(_min.x, _max.y, _min.z);
}

bool AABB::intersects(const AABB& other) const
{
    auto overlaps = [](float minA, float maxA, float minB, float maxB) {
        return (minA >= minB && minA <= maxB) || (minB >= minA && minB <= maxA);
    };
    return overlaps(_min.x, _max.x, other._min.x, other._max.x) &&
           overlaps(_min.y, _max.y, other._min.y, other._max.y) &&
           overlaps(_min.z, _max.z, other._min.z, other._max.z);
}

bool AABB::containPoint(const Vec3& point) const
{
    return point.x >= _min.x && point.x <= _max.x && point.y >= _min.y && point.y <= _max.y &&
           point.z >= _min.z && point.z <= _max.z;
}

void AABB::merge(const AABB& other)
{
    if (other._min.x < _min.x) _min.x = other._min.x;
    if (other._min.y < _min.y) _min.y = other._min.y;
    if (other._min.z < _min.z) _min.z = other._min.z;
    if (other._max.x > _max.x) _max.x = other._max.x;
    if (other._max.y > _max.y) _max.y = other._max.y;
    if (other._max.z > _max.z) _max.z = other._max.z;
}

void AABB::updateMinMax(const Vec3* points, long count)
{
    for (long i = 0; i < count; ++i) {
        const Vec3& p = points[i];
        if (p.x < _min.x) _min.x = p.x;
        if (p.y < _min.y) _min.y = p.y;
        if (p.z < _min.z) _min.z = p.z;
        if (p.x > _max.x) _max.x = p.x;
        if (p.y > _max.y) _max.y = p.y;
        if (p.z > _max.z) _max.z = p.z;
    }
}

void AABB::transform(const Mat4& matrix)
{
    Vec3 corners[8];
    getCorners(corners);
    for (Vec3& corner : corners) matrix.transformPoint(&corner);
    reset();
    updateMinMax(corners, 8);
}

} // namespace vexel
