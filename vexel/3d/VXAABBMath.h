#pragma once

#include "vexel/3d/VXAABB.h"
#include "vexel/math/VXMat4.h"

namespace vexel {

// The box operations the model code calls, by the names it calls them; each is the AABB's own.
namespace aabb_math {

inline AABB empty() { return AABB(); }

inline bool isEmpty(const AABB& box) { return box._min.x > box._max.x || box._min.y > box._max.y || box._min.z > box._max.z; }

inline void grow(AABB& box, const Vec3& p) { box.updateMinMax(&p, 1); }

inline void merge(AABB& box, const AABB& other) { box.merge(other); }

// The axis-aligned box of the eight transformed corners (the empty box's corners included).
inline AABB transformed(const AABB& box, const Mat4& m)
{
    AABB result(box);
    result.transform(m);
    return result;
}

} // namespace aabb_math

} // namespace vexel
