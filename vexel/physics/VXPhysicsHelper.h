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

    // Chipmunk 7 keeps a shape's kind private, and its kind-specific getters abort on any other
    // kind: callers ask here first.
    enum class ShapeKind { CIRCLE, SEGMENT, POLYGON, OTHER };
    static ShapeKind shapeKindOf(const cpShape* shape);

    // The points a debug drawing marks on a constraint, in world space: the two anchors, or for a
    // groove the two groove ends on body A and the anchor on body B.
    enum class ConstraintKind { PIN, SLIDE, PIVOT, GROOVE, DAMPED_SPRING, OTHER };
    struct ConstraintPoints {
        ConstraintKind kind = ConstraintKind::OTHER;
        Vec2 anchorA;
        Vec2 anchorB;
        Vec2 grooveA;
        Vec2 grooveB;
    };
    static ConstraintPoints constraintPointsOf(const cpConstraint* constraint);

    // How long a body has rested, which Chipmunk 7 keeps private.
    static cpFloat idleTimeOf(const cpBody* body);
};

// Mass or moment of a body that never rotates or never moves under force.
constexpr float PHYSICS_INFINITY = INFINITY;

} // namespace vexel
