#include "vexel/physics/VXPhysicsDebugDraw.h"

#include <chipmunk/chipmunk.h>

#include <cmath>
#include <new>
#include <vector>

#include "vexel/physics/VXPhysicsHelper.h"
#include "vexel/physics/VXPhysicsJoint.h"
#include "vexel/physics/VXPhysicsShape.h"
#include "vexel/scene/VXDrawNode.h"
#include "vexel/scene/VXScene.h"

namespace vexel {

namespace physics_debug_draw {

const Color4F kShapeFill(1.0f, 0.0f, 0.0f, 0.3f);
const Color4F kShapeOutline(1.0f, 0.0f, 0.0f, 1.0f);
const Color4F kJointLine(0.0f, 0.0f, 1.0f, 1.0f);
const Color4F kJointDot(0.0f, 1.0f, 0.0f, 1.0f);
constexpr float kJointLineRadius = 1.0f;
constexpr float kJointDotRadius = 2.0f;
constexpr int kCirclePoints = 12;

} // namespace physics_debug_draw

PhysicsDebugDraw* PhysicsDebugDraw::construct(Scene* scene)
{
    auto* draw = new (std::nothrow) PhysicsDebugDraw();
    if (draw && draw->init(scene)) return draw;
    delete draw;
    return nullptr;
}

bool PhysicsDebugDraw::init(Scene* scene)
{
    if (!scene) return false;
    _drawNode = DrawNode::create();
    if (!_drawNode) return false;
    _drawNode->retain();
    _scene = scene;
    _scene->addChild(_drawNode);
    return true;
}

PhysicsDebugDraw::~PhysicsDebugDraw()
{
    if (!_drawNode) return;
    _drawNode->removeFromParent();
    _drawNode->release();
}

bool PhysicsDebugDraw::begin()
{
    _drawNode->clear();
    // Taken out with the rest of the scene's children: the drawing goes back in.
    if (!_drawNode->getParent()) _scene->addChild(_drawNode);
    return true;
}

void PhysicsDebugDraw::drawShape(PhysicsShape& shape)
{
    using namespace physics_debug_draw;
    for (cpShape* cpShape : shape.getCPShapes()) {
        cpBody* body = cpShapeGetBody(cpShape);
        switch (PhysicsHelper::shapeKindOf(cpShape)) {
        case PhysicsHelper::ShapeKind::CIRCLE: {
            Vec2 center = PhysicsHelper::cpv2point(cpBodyLocalToWorld(body, cpCircleShapeGetOffset(cpShape)));
            float radius = PhysicsHelper::cpfloat2float(cpCircleShapeGetRadius(cpShape));
            Vec2 points[kCirclePoints];
            for (int k = 0; k < kCirclePoints; ++k) {
                float angle = static_cast<float>(k) * static_cast<float>(M_PI) / 6.0f;
                points[k] = center + Vec2(std::cos(angle), std::sin(angle)) * radius;
            }
            _drawNode->drawPolygon(points, kCirclePoints, kShapeFill, 1.0f, kShapeOutline);
            break;
        }
        case PhysicsHelper::ShapeKind::SEGMENT: {
            Vec2 a = PhysicsHelper::cpv2point(cpBodyLocalToWorld(body, cpSegmentShapeGetA(cpShape)));
            Vec2 b = PhysicsHelper::cpv2point(cpBodyLocalToWorld(body, cpSegmentShapeGetB(cpShape)));
            float radius = PhysicsHelper::cpfloat2float(cpSegmentShapeGetRadius(cpShape));
            _drawNode->drawSegment(a, b, radius == 0.0f ? 1.0f : radius, kShapeOutline);
            break;
        }
        case PhysicsHelper::ShapeKind::POLYGON: {
            int count = cpPolyShapeGetCount(cpShape);
            std::vector<Vec2> points(static_cast<size_t>(count));
            for (int i = 0; i < count; ++i) {
                points[i] = PhysicsHelper::cpv2point(cpBodyLocalToWorld(body, cpPolyShapeGetVert(cpShape, i)));
            }
            _drawNode->drawPolygon(points.data(), count, kShapeFill, 1.0f, kShapeOutline);
            break;
        }
        case PhysicsHelper::ShapeKind::OTHER: break;
        }
    }
}

void PhysicsDebugDraw::drawJoint(PhysicsJoint& joint)
{
    using namespace physics_debug_draw;
    using Kind = PhysicsHelper::ConstraintKind;
    for (cpConstraint* constraint : joint.getCPConstraints()) {
        PhysicsHelper::ConstraintPoints p = PhysicsHelper::constraintPointsOf(constraint);
        switch (p.kind) {
        case Kind::PIN:
        case Kind::SLIDE:
        case Kind::DAMPED_SPRING:
            _drawNode->drawSegment(p.anchorA, p.anchorB, kJointLineRadius, kJointLine);
            _drawNode->drawDot(p.anchorA, kJointDotRadius, kJointDot);
            _drawNode->drawDot(p.anchorB, kJointDotRadius, kJointDot);
            break;
        case Kind::PIVOT:
            _drawNode->drawDot(p.anchorA, kJointDotRadius, kJointDot);
            _drawNode->drawDot(p.anchorB, kJointDotRadius, kJointDot);
            break;
        case Kind::GROOVE:
            _drawNode->drawSegment(p.grooveA, p.grooveB, kJointLineRadius, kJointLine);
            _drawNode->drawDot(p.anchorB, kJointDotRadius, kJointDot);
            break;
        case Kind::OTHER: break;
        }
    }
}

} // namespace vexel
