#pragma once

#include "vexel/math/VXVec3.h"

namespace vexel {

// The points p with normal . p = distance. The normal has unit length after initPlane.
class Plane {
public:
    enum class Side : int {
        ON_PLANE = 0,
        IN_FRONT = 1,
        BEHIND = 2,
    };

    Plane() = default;

    // Scales both by 1 / |normal|. A zero normal is the caller's mistake: the plane then holds
    // infinities or NaN and getSide answers ON_PLANE.
    void initPlane(const Vec3& normal, float distance);
    // On the side the normal points to, behind it, or on it (also for a NaN distance). Inline:
    // a frustum asks it of six planes for every box it culls.
    Side getSide(const Vec3& point) const
    {
        const float s = _normal.dot(point) - _distance;
        if (s > 0.0f) return Side::IN_FRONT;
        if (s < 0.0f) return Side::BEHIND;
        return Side::ON_PLANE;
    }

    const Vec3& getNormal() const { return _normal; }
    float getDistance() const { return _distance; }

private:
    Vec3 _normal{0.0f, 0.0f, 1.0f};
    float _distance = 0.0f;
};

} // namespace vexel
