#pragma once

#include "vexel/math/VXMat4.h"
#include "vexel/math/VXVec3.h"

namespace vexel {

// An axis-aligned box between two corners. The empty box has min above max on every axis
// (±99999), so merging it or growing it by points needs no special case for coordinates within
// that range. A plain value: no allocation, safe to copy.
class AABB {
public:
    AABB() { reset(); }
    AABB(const Vec3& min, const Vec3& max) : _min(min), _max(max) {}

    void set(const Vec3& min, const Vec3& max)
    {
        _min = min;
        _max = max;
    }
    // Makes the box empty.
    void reset();
    Vec3 getCenter() const { return (_min + _max) * 0.5f; }

    // The +z face counter-clockwise seen from +z from its left-top corner, then the -z face from
    // its right-top corner: (min.x, max.y, max.z), (min.x, min.y, max.z), (max.x, min.y, max.z),
    // (max.x, max.y, max.z), (max.x, max.y, min.z), (max.x, min.y, min.z), (min.x, min.y, min.z),
    // (min.x, max.y, min.z).
    void getCorners(Vec3* corners) const;

    // Inclusive on every axis: boxes that share only a face, an edge or a corner intersect.
    bool intersects(const AABB& other) const;
    bool containPoint(const Vec3& point) const;
    // Grows this box to enclose the other.
    void merge(const AABB& other);
    // Grows this box to enclose the points; nothing for a count of 0 or less.
    void updateMinMax(const Vec3* points, long count);
    // The axis-aligned box of the eight corners moved by the matrix.
    void transform(const Mat4& matrix);

    Vec3 _min;
    Vec3 _max;
};

} // namespace vexel
