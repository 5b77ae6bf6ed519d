#pragma once

#include "vexel/3d/VXOBB.h"
#include "vexel/math/VXVec3.h"

namespace vexel {

// A half line from an origin along a unit direction.
class Ray {
public:
    Ray() = default;
    Ray(const Vec3& origin, const Vec3& direction) { set(origin, direction); }

    // Stores both and normalises the direction.
    void set(const Vec3& origin, const Vec3& direction);
    // True when the ray meets the box; the distance along the ray to the entry point (0 from
    // inside) goes to distance when given.
    bool intersects(const OBB& box, float* distance = nullptr) const;

    Vec3 _origin;
    Vec3 _direction;
};

} // namespace vexel
