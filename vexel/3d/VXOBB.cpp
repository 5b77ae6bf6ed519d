#include "vexel/3d/VXOBB.h"

#include <algorithm>
#include <cfloat>

namespace vexel {

namespace {

void projectCorners(const Vec3* corners, const Vec3& axis, float* minOut, float* maxOut)
{
    float lo = FLT_MAX;
    float hi = -FLT_MAX;
    for (int i = 0; i < 8; ++i) {
        const float d = corners[i].dot(axis);
        lo = std::min(lo, d);
        hi = std::max(hi, d);
    }
    *minOut = lo;
    *maxOut = hi;
}

} // namespace

OBB::OBB(const AABB& aabb)
{
    _center = (aabb._min + aabb._max) * 0.5f;
    _xAxis.set(1, 0, 0);
    _yAxis.set(0, 1, 0);
    _zAxis.set(0, 0, 1);
    _extents = aabb._max - _center;
    _extentX = _xAxis * _extents.x;
    _extentY = _yAxis * _extents.y;
    _extentZ = _zAxis * _extents.z;
}

void OBB::getCorners(Vec3* verts) const
{
    verts[0] = _center - _extentX + _extentY + _extentZ;
    verts[1] = _center - _extentX - _extentY + _extentZ;
    verts[2] = _center + _extentX - _extentY + _extentZ;
    verts[3] = _center + _extentX + _extentY + _extentZ;
    verts[4] = _center + _extentX + _extentY - _extentZ;
    verts[5] = _center + _extentX - _extentY - _extentZ;
    verts[6] = _center - _extentX - _extentY - _extentZ;
    verts[7] = _center - _extentX + _extentY - _extentZ;
}

bool OBB::intersects(const OBB& box) const
{
    Vec3 mine[8];
    Vec3 theirs[8];
    getCorners(mine);
    box.getCorners(theirs);
    Vec3 axes[15] = {_xAxis, _yAxis, _zAxis, box._xAxis, box._yAxis, box._zAxis};
    int count = 6;
    const Vec3 own[3] = {_xAxis, _yAxis, _zAxis};
    const Vec3 other[3] = {box._xAxis, box._yAxis, box._zAxis};
    for (const Vec3& a : own) {
        for (const Vec3& b : other) {
            Vec3 cross;
            Vec3::cross(a, b, &cross);
            // Parallel axes add nothing the face axes did not test.
            if (cross.lengthSquared() > 1e-12f) axes[count++] = cross;
        }
    }
    for (int i = 0; i < count; ++i) {
        float min1, max1, min2, max2;
        projectCorners(mine, axes[i], &min1, &max1);
        projectCorners(theirs, axes[i], &min2, &max2);
        if (max1 < min2 || max2 < min1) return false;
    }
    return true;
}

} // namespace vexel
