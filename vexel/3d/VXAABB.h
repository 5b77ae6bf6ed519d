#pragma once

#include "vexel/math/VXVec3.h"

namespace vexel {

// An axis-aligned box between two corners; what cameras test against their view volume.
class AABB {
public:
    AABB() = default;
    AABB(const Vec3& min, const Vec3& max) : _min(min), _max(max) {}

    void set(const Vec3& min, const Vec3& max)
    {
        _min = min;
        _max = max;
    }
    Vec3 getCenter() const { return (_min + _max) * 0.5f; }

    Vec3 _min;
    Vec3 _max;
};

} // namespace vexel
