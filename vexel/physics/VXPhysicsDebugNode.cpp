#include "vexel/physics/VXPhysicsDebugNode.h"

#include <algorithm>
#include <new>
#include <vector>

#include "vexel/core/VXLog.h"
#include "vexel/physics/VXPhysicsHelper.h"

namespace vexel {
namespace extension {

namespace physics_debug_node {

const Color4F kConstraintColor(0.0f, 1.0f, 0.0f, 0.5f);
constexpr float kConstraintDotRadius = 3.0f;
constexpr float kConstraintLineRadius = 1.0f;
constexpr float kMinCircleRadius = 1.0f;
constexpr float kCircleLineRadius = 1.0f;
constexpr float kMinSegmentRadius = 2.0f;
constexpr const char* kBadShapeMessage = "Bad assertion in DrawShape()";

Vec2 toPoint(cpVect v)
{
    return PhysicsHelper::cpv2point(v);
}

} // namespace physics_debug_node

PhysicsDebugNode* PhysicsDebugNode::create(cpSpace* space)
{
    return createAutoreleased(new (std::nothrow) PhysicsDebugNode(), [space](PhysicsDebugNode* node) {
        if (!node->init()) return false;
        node->_space = space;
        return true;
    });
}

void PhysicsDebugNode::draw(Renderer* renderer, const Mat4& transform, uint32_t flags)
{
    if (!_space) return;
    clear();
    cpSpaceEachShape(
        _space, [](cpShape* shape, void* data) { static_cast<PhysicsDebugNode*>(data)->drawCPShape(shape); }, this);
    cpSpaceEachConstraint(
        _space,
        [](cpConstraint* constraint, void* data) {
            static_cast<PhysicsDebugNode*>(data)->drawCPConstraint(constraint);
        },
        this);
    DrawNode::draw(renderer, transform, flags);
}

Color4F PhysicsDebugNode::colorForBody(const cpBody* body)
{
    cpSpace* space = cpBodyGetSpace(body);
    if (!space || cpBodyIsSleeping(body)) return Color4F(0.5f, 0.5f, 0.5f, 0.5f);
    if (PhysicsHelper::idleTimeOf(body) > cpSpaceGetSleepTimeThreshold(space)) return Color4F(0.33f, 0.33f, 0.33f, 0.5f);
    return Color4F(1.0f, 0.0f, 0.0f, 0.5f);
}

void PhysicsDebugNode::drawCPShape(const cpShape* shape)
{
    using namespace physics_debug_node;
    cpBody* body = cpShapeGetBody(shape);
    Color4F color = colorForBody(body);
    switch (PhysicsHelper::shapeKindOf(shape)) {
    case PhysicsHelper::ShapeKind::CIRCLE: {
        cpVect center = cpBodyLocalToWorld(body, cpCircleShapeGetOffset(shape));
        cpFloat radius = cpCircleShapeGetRadius(shape);
        drawDot(toPoint(center), std::max(static_cast<float>(radius), kMinCircleRadius), color);
        cpVect rim = cpvadd(center, cpvmult(cpBodyGetRotation(body), radius));
        drawSegment(toPoint(center), toPoint(rim), kCircleLineRadius, color);
        break;
    }
    case PhysicsHelper::ShapeKind::SEGMENT: {
        Vec2 a = toPoint(cpBodyLocalToWorld(body, cpSegmentShapeGetA(shape)));
        Vec2 b = toPoint(cpBodyLocalToWorld(body, cpSegmentShapeGetB(shape)));
        float radius = static_cast<float>(cpSegmentShapeGetRadius(shape));
        drawSegment(a, b, std::max(radius, kMinSegmentRadius), color);
        break;
    }
    case PhysicsHelper::ShapeKind::POLYGON: {
        int count = cpPolyShapeGetCount(shape);
        std::vector<Vec2> points(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i) points[i] = toPoint(cpBodyLocalToWorld(body, cpPolyShapeGetVert(shape, i)));
        Color4F border = color;
        border.a = color.a * 0.5f + 0.5f;
        drawPolygon(points.data(), count, color, 1.0f, border);
        break;
    }
    case PhysicsHelper::ShapeKind::OTHER:
        // Chipmunk would abort here; the engine reports the error and leaves the shape out.
        log("Chipmunk error: %s", kBadShapeMessage);
        break;
    }
}

void PhysicsDebugNode::drawCPConstraint(const cpConstraint* constraint)
{
    using namespace physics_debug_node;
    using Kind = PhysicsHelper::ConstraintKind;
    PhysicsHelper::ConstraintPoints p = PhysicsHelper::constraintPointsOf(constraint);
    switch (p.kind) {
    case Kind::PIN:
    case Kind::SLIDE:
        drawDot(p.anchorA, kConstraintDotRadius, kConstraintColor);
        drawDot(p.anchorB, kConstraintDotRadius, kConstraintColor);
        drawSegment(p.anchorA, p.anchorB, kConstraintLineRadius, kConstraintColor);
        break;
    case Kind::PIVOT:
        drawDot(p.anchorA, kConstraintDotRadius, kConstraintColor);
        drawDot(p.anchorB, kConstraintDotRadius, kConstraintColor);
        break;
    case Kind::GROOVE:
        drawDot(p.anchorB, kConstraintDotRadius, kConstraintColor);
        drawSegment(p.grooveA, p.grooveB, kConstraintLineRadius, kConstraintColor);
        break;
    case Kind::DAMPED_SPRING:
    case Kind::OTHER: break;
    }
}

} // namespace extension
} // namespace vexel
