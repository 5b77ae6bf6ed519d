#pragma once

#include "vexel/3d/VXAABB.h"
#include "vexel/math/VXVec3.h"

namespace vexel {

// An oriented box: a centre, three unit axes, the half sizes along them (extents) and the axes
// scaled by those (extentX = xAxis × extents.x, and so on). Whoever fills a box fills all eight
// fields: the corners and the overlap test read the centre and the scaled axes, the ray test the
// centre, the axes and the extents. The default box has every field zero.
class OBB {
public:
    OBB() = default;
    // The box of the same space, with the world axes.
    explicit OBB(const AABB& aabb);

    // The eight corners in the order of AABB::getCorners.
    void getCorners(Vec3* corners) const;
    // Separating-axis test over the three face directions of each box and the nine cross
    // products of their edges; touching boxes intersect.
    bool intersects(const OBB& box) const;

    // The smallest and largest of (corner . axis) × |axis| over the box's corners.
    static void getInterval(const OBB& box, const Vec3& axis, float& min, float& max);
    // 0 the x edge, 1 the y edge, 2 the z edge, normalised; the zero vector for another index.
    Vec3 getEdgeDirection(int index) const;
    // 0 the direction of X × Y, 1 of Y × Z, 2 of X × Z, normalised; the zero vector otherwise.
    Vec3 getFaceDirection(int index) const;

    Vec3 _center;
    Vec3 _xAxis;
    Vec3 _yAxis;
    Vec3 _zAxis;
    Vec3 _extentX;
    Vec3 _extentY;
    Vec3 _extentZ;
    Vec3 _extents;
};

} // namespace vexel
