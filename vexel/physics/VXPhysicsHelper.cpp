#include "vexel/physics/VXPhysicsHelper.h"

#include <chipmunk/chipmunk_structs.h>

namespace vexel {

namespace physics_helper {

// Through the body's position and rotation, as Chipmunk places a body-space point.
Vec2 toWorld(const cpBody* body, cpVect local)
{
    return PhysicsHelper::cpv2point(cpBodyLocalToWorld(body, local));
}

} // namespace physics_helper

PhysicsHelper::ShapeKind PhysicsHelper::shapeKindOf(const cpShape* shape)
{
    if (!shape || !shape->klass) return ShapeKind::OTHER;
    switch (shape->klass->type) {
    case CP_CIRCLE_SHAPE: return ShapeKind::CIRCLE;
    case CP_SEGMENT_SHAPE: return ShapeKind::SEGMENT;
    case CP_POLY_SHAPE: return ShapeKind::POLYGON;
    default: return ShapeKind::OTHER;
    }
}

PhysicsHelper::ConstraintPoints PhysicsHelper::constraintPointsOf(const cpConstraint* constraint)
{
    ConstraintPoints points;
    if (!constraint) return points;
    const cpBody* a = cpConstraintGetBodyA(constraint);
    const cpBody* b = cpConstraintGetBodyB(constraint);
    if (cpConstraintIsPinJoint(constraint)) {
        points.kind = ConstraintKind::PIN;
        points.anchorA = physics_helper::toWorld(a, cpPinJointGetAnchorA(constraint));
        points.anchorB = physics_helper::toWorld(b, cpPinJointGetAnchorB(constraint));
    } else if (cpConstraintIsSlideJoint(constraint)) {
        points.kind = ConstraintKind::SLIDE;
        points.anchorA = physics_helper::toWorld(a, cpSlideJointGetAnchorA(constraint));
        points.anchorB = physics_helper::toWorld(b, cpSlideJointGetAnchorB(constraint));
    } else if (cpConstraintIsPivotJoint(constraint)) {
        points.kind = ConstraintKind::PIVOT;
        points.anchorA = physics_helper::toWorld(a, cpPivotJointGetAnchorA(constraint));
        points.anchorB = physics_helper::toWorld(b, cpPivotJointGetAnchorB(constraint));
    } else if (cpConstraintIsGrooveJoint(constraint)) {
        points.kind = ConstraintKind::GROOVE;
        points.grooveA = physics_helper::toWorld(a, cpGrooveJointGetGrooveA(constraint));
        points.grooveB = physics_helper::toWorld(a, cpGrooveJointGetGrooveB(constraint));
        points.anchorB = physics_helper::toWorld(b, cpGrooveJointGetAnchorB(constraint));
    } else if (cpConstraintIsDampedSpring(constraint)) {
        points.kind = ConstraintKind::DAMPED_SPRING;
        points.anchorA = physics_helper::toWorld(a, cpDampedSpringGetAnchorA(constraint));
        points.anchorB = physics_helper::toWorld(b, cpDampedSpringGetAnchorB(constraint));
    }
    return points;
}

cpFloat PhysicsHelper::idleTimeOf(const cpBody* body)
{
    return body ? body->sleeping.idleTime : 0.0;
}

} // namespace vexel
