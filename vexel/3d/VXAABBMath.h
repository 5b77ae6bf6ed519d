#pragma once

#include "vexel/3d/VXAABB.h"
#include "vexel/math/VXMat4.h"

namespace vexel {

// The box operations the model code needs: the empty box (min +99999, max -99999, so that growing
// it needs no special case), growing by points and boxes, and the box of a transformed box.
namespace aabb_math {

inline AABB empty() { return AABB(Vec3(99999.0f, 99999.0f, 99999.0f), Vec3(-99999.0f, -99999.0f, -99999.0f)); }

inline bool isEmpty(const AABB& box) { return box._min.x > box._max.x || box._min.y > box._max.y || box._min.z > box._max.z; }

inline void grow(AABB& box, const Vec3& p)
{
    if (p.x < box._min.x) box._min.x = p.x;
    if (p.y < box._min.y) box._min.y = p.y;
    if (p.z < box._min.z) box._min.z = p.z;
    if (p.x > box._max.x) box._max.x = p.x;
    if (p.y > box._max.y) box._max.y = p.y;
    if (p.z > box._max.z) box._max.z = p.z;
}

inline void merge(AABB& box, const AABB& other)
{
    grow(box, other._min);
    grow(box, other._max);
}

// The axis-aligned box of the eight transformed corners (the empty box's corners included).
inline AABB transformed(const AABB& box, const Mat4& m)
{
    AABB result = empty();
    for (int i = 0; i < 8; ++i) {
        Vec3 corner((i & 1) ? box._max.x : box._min.x, (i & 2) ? box._max.y : box._min.y,
                    (i & 4) ? box._max.z : box._min.z);
        m.transformPoint(&corner);
        grow(result, corner);
    }
    return result;
}

} // namespace aabb_math

} // namespace vexel
