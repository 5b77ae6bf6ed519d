#pragma once

#include "vexel/3d/VXAABB.h"
#include "vexel/math/VXVec3.h"

namespace vexel {

// An oriented box: a centre, three unit axes and the half lengths along them. extentX, extentY and
// extentZ are the axes scaled by their half lengths. The default box has every field zero.
class OBB {
public:
    OBB() = default;
    explicit OBB(const AABB& aabb);

    // The eight corners: the front face (+z) left-top, left-bottom, right-bottom, right-top, then
    // the back face right-top, right-bottom, left-bottom, left-top.
    void getCorners(Vec3* verts) const;
    // True when the boxes overlap (separating-axis test over the 15 candidate axes).
    bool intersects(const OBB& box) const;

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
