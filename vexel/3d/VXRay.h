#pragma once

#include "vexel/3d/VXAABB.h"
#include "vexel/3d/VXOBB.h"
#include "vexel/math/VXMat4.h"
#include "vexel/math/VXVec3.h"

namespace vexel {

// A half line from an origin along a direction that every constructor and setter normalises.
class Ray {
public:
    Ray() = default;
    Ray(const Ray& other) { set(other._origin, other._direction); }
    Ray(const Vec3& origin, const Vec3& direction) { set(origin, direction); }
    Ray& operator=(const Ray& other) = default;

    void set(const Vec3& origin, const Vec3& direction);

    // From an origin strictly inside the box: true at once, the distance left as it was. Otherwise
    // the nearest face the ray enters from its outer side (or from on it); the distance gets its ray
    // parameter, 0 on a miss.
    bool intersects(const AABB& box, float* distance = nullptr) const;
    // The same in the box's own frame; the distance is measured there (the world distance for unit
    // axes).
    bool intersects(const OBB& box, float* distance = nullptr) const;
    // Moves the origin as a point and the direction as a direction, renormalised.
    void transform(const Mat4& matrix);

    Vec3 _origin;
    Vec3 _direction{0.0f, 0.0f, 1.0f};
};

} // namespace vexel
