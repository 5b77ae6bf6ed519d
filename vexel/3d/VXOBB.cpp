#include "vexel/3d/VXOBB.h"

namespace vexel {

OBB::OBB(const AABB& aabb)
{
    _center = aabb.getCenter();
    _xAxis.set(1, 0, 0);
    _yAxis.set(0, 1, 0);
    _zAxis.set(0, 0, 1);
    _extents = aabb._max - _center;
    _extentX = _xAxis * _extents.x;
    _extentY = _yAxis * _extents.y;
    _extentZ = _zAxis * _extents.z;
}

void OBB::getCorners(Vec3* corners) const
{
    corners[0] = _center - _extentX + _extentY + _extentZ;
    corners[1] = _center - _extentX - _extentY + _extentZ;
    corners[2] = _center + _extentX - _extentY + _extentZ;
    corners[3] = _center + _extentX + _extentY + _extentZ;
    corners[4] = _center + _extentX + _extentY - _extentZ;
    corners[5] = _center + _extentX - _extentY - _extentZ;
    corners[6] = _center - _extentX - _extentY - _extentZ;
    corners[7] = _center - _extentX + _extentY - _extentZ;
}

void OBB::getInterval(const OBB& box, const Vec3& axis, float& min, float& max)
{
    Vec3 corners[8];
    box.getCorners(corners);
    // The length factor is the same for both boxes of one test, so it never changes an overlap.
    const float length = axis.length();
    min = max = corners[0].dot(axis) * length;
    for (int i = 1; i < 8; ++i) {
        const float value = corners[i].dot(axis) * length;
        if (value < min) min = value;
        if (value > max) max = value;
    }
}

Vec3 OBB::getEdgeDirection(int index) const
{
    Vec3 corners[8];
    getCorners(corners);
    Vec3 edge;
    switch (index) {
    case 0: edge = corners[5] - corners[6]; break;
    case 1: edge = corners[7] - corners[6]; break;
    case 2: edge = corners[1] - corners[6]; break;
    default: return Vec3();
    }
    edge.normalize();
    return edge;
}

Vec3 OBB::getFaceDirection(int index) const
{
    Vec3 corners[8];
    getCorners(corners);
    Vec3 face;
    switch (index) {
    case 0: Vec3::cross(corners[2] - corners[1], corners[0] - corners[1], &face); break;
    case 1: Vec3::cross(corners[5] - corners[2], corners[3] - corners[2], &face); break;
    case 2: Vec3::cross(corners[1] - corners[2], corners[5] - corners[2], &face); break;
    default: return Vec3();
    }
    face.normalize();
    return face;
}

bool OBB::intersects(const OBB& box) const
{
    auto separates = [&](const Vec3& axis) {
        float min1, max1, min2, max2;
        getInterval(*this, axis, min1, max1);
        getInterval(box, axis, min2, max2);
        return max1 < min2 || max2 < min1;
    };
    for (int i = 0; i < 3; ++i) {
        if (separates(getFaceDirection(i))) return false;
    }
    for (int i = 0; i < 3; ++i) {
        if (separates(box.getFaceDirection(i))) return false;
    }
    // Parallel edges give a zero axis, which projects both boxes to [0, 0] and never separates.
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            Vec3 axis;
            Vec3::cross(getEdgeDirection(i), box.getEdgeDirection(j), &axis);
            if (separates(axis)) return false;
        }
    }
    return true;
}

} // namespace vexel
