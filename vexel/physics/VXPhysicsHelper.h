#pragma once

#include <chipmunk/chipmunk.h>

#include <cmath>

#include "vexel/math/VXVec2.h"

namespace vexel {

// Chipmunk works in doubles, the engine in floats: every crossing goes through these.
class PhysicsHelper {
public:
    static cpVect point2cpv(const Vec2& p) { return cpv(static_cast<cpFloat>(p.x), static_cast<cpFloat>(p.y)); }
    static Vec2 cpv2point(const cpVect& v) { return Vec2(static_cast<float>(v.x), static_cast<float>(v.y)); }
    static cpFloat float2cpfloat(float f) { return static_cast<cpFloat>(f); }
    static float cpfloat2float(cpFloat f) { return static_cast<float>(f); }
};

// Mass or moment of a body that never rotates or never moves under force.
constexpr float PHYSICS_INFINITY = INFINITY;

} // namespace vexel
