#pragma once

#include "vexel/math/VXVec3.h"

namespace vexel {

class PUVectorMath {
public:
    // A unit vector perpendicular to v.
    static Vec3 perpendicularVector(const Vec3& v);
    // A direction on the cone of half-angle `angle` (radians) around v, at a random place around
    // it; up (or a perpendicular of v when up is zero) sets where that turn starts.
    static Vec3 randomConeDirection(const Vec3& v, float angle, const Vec3& up);
};

} // namespace vexel
