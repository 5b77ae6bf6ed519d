#include "vexel/physics/VXPhysicsShape.h"

#include <chipmunk/chipmunk_unsafe.h>

#include <cmath>
#include <new>
#include <unordered_map>

#include "vexel/core/VXLog.h"
#include "vexel/physics/VXPhysicsBody.h"
#include "vexel/physics/VXPhysicsHelper.h"
#include "vexel/physics/VXPhysicsWorld.h"

namespace vexel {

const PhysicsMaterial PHYSICS_SHAPE_MATERIAL_DEFAULT;

namespace physics_shape {

std::unordered_map<const cpShape*, PhysicsShape*>& shapeMap()
{
    static std::unordered_map<const cpShape*, PhysicsShape*> map;
    return map;
}

bool isFinitePoint(const Vec2& p)
{
    return std::isfinite(p.x) && std::isfinite(p.y);
}

bool areFinitePoints(const Vec2* points, int count)
{
    for (int i = 0; i < count; ++i) {
        if (!isFinitePoint(points[i])) return false;
    }
    return true;
}

} // namespace physics_shape

PhysicsShape::~PhysicsShape()
{
    for (cpShape* shape : _cpShapes) {
        physics_shape::shapeMap().erase(shape);
        cpSpace* space = cpShapeGetSpace(shape);
        if (space && !cpSpaceIsLocked(space)) cpSpaceRemoveShape(space, shape);
        cpShapeFree(shape);
    }
}

PhysicsShape* PhysicsShape::getShapeOf(const cpShape* shape)
{
    auto& map = physics_shape::shapeMap();
    auto it = map.find(shape);
    return it == map.end() ? nullptr : it->second;
}

cpBody* PhysicsShape::unattachedBody()
{
    // Chipmunk 7 shapes always have a body; this one is never added to a space.
    static cpBody* body = cpBodyNewStatic();
    return body;
}

bool PhysicsShape::initShapes(Type type, std::vector<cpShape*> shapes, const PhysicsMaterial& material,
                              float area, float momentForUnitMass)
{
    for (cpShape* shape : shapes) {
        if (shape) continue;
        for (cpShape* made : shapes) {
            if (made) cpShapeFree(made);
        }
        return false;
    }
    _type = type;
    _cpShapes = std::move(shapes);
    for (cpShape* shape : _cpShapes) physics_shape::shapeMap()[shape] = this;
    _area = area;
    _momentForUnitMass = momentForUnitMass;
    setMaterial(material);
    return true;
}

void PhysicsShape::setBody(PhysicsBody* body)
{
    _body = body;
    if (!body) {
        detachFromCPBodies();
        return;
    }
    for (cpShape* shape : _cpShapes) cpShapeSetBody(shape, body->getCPBody());
}

void PhysicsShape::detachFromCPBodies()
{
    if (_body) return;
    for (cpShape* shape : _cpShapes) {
        // A shape still in a locked space is detached by the world once Chipmunk lets it go.
        if (!cpShapeGetSpace(shape)) cpShapeSetBody(shape, unattachedBody());
    }
}

void PhysicsShape::updateMassFromDensity()
{
    float oldMass = _mass;
    float oldMoment = _moment;
    if (!_massSetByUser) _mass = _material.density > 0.0f ? _material.density * _area : 0.0f;
    if (!_momentSetByUser) _moment = _mass * _momentForUnitMass;
    if (_body) {
        _body->addMass(_mass - oldMass);
        _body->addMoment(_moment - oldMoment);
    }
}

void PhysicsShape::setMass(float mass)
{
    if (!(mass >= 0.0f)) return;
    _massSetByUser = true;
    float oldMass = _mass;
    _mass = mass;
    if (_body) _body->addMass(_mass - oldMass);
    if (!_momentSetByUser) updateMassFromDensity();
}

void PhysicsShape::setMoment(float moment)
{
    if (!(moment >= 0.0f)) return;
    _momentSetByUser = true;
    float oldMoment = _moment;
    _moment = moment;
    if (_body) _body->addMoment(_moment - oldMoment);
}

void PhysicsShape::setMaterial(const PhysicsMaterial& material)
{
    setDensity(material.density);
    setRestitution(material.restitution);
    setFriction(material.friction);
}

void PhysicsShape::setDensity(float density)
{
    if (!(density >= 0.0f)) return;
    _material.density = density;
    updateMassFromDensity();
}

void PhysicsShape::setRestitution(float restitution)
{
    _material.restitution = restitution;
    for (cpShape* shape : _cpShapes) cpShapeSetElasticity(shape, PhysicsHelper::float2cpfloat(restitution));
}

void PhysicsShape::setFriction(float friction)
{
    _material.friction = friction;
    for (cpShape* shape : _cpShapes) cpShapeSetFriction(shape, PhysicsHelper::float2cpfloat(friction));
}

void PhysicsShape::setSensor(bool sensor)
{
    _sensor = sensor;
    for (cpShape* shape : _cpShapes) cpShapeSetSensor(shape, sensor);
}

bool PhysicsShape::containsPoint(const Vec2& point) const
{
    for (cpShape* shape : _cpShapes) {
        cpShapeCacheBB(shape);
        if (cpShapePointQuery(shape, PhysicsHelper::point2cpv(point), nullptr) <= 0.0) return true;
    }
    return false;
}

void PhysicsShape::setScale(float scaleX, float scaleY)
{
    if (!std::isfinite(scaleX) || !std::isfinite(scaleY)) return;
    if (scaleX == _scaleX && scaleY == _scaleY) return;
    for (cpShape* shape : _cpShapes) {
        cpSpace* space = cpShapeGetSpace(shape);
        if (space && cpSpaceIsLocked(space)) {
            log("PhysicsShape: a shape cannot change its size while the world steps");
            return;
        }
    }
    _scaleX = scaleX;
    _scaleY = scaleY;
    applyScale(scaleX, scaleY);
    updateMassFromDensity();
    for (cpShape* shape : _cpShapes) {
        if (cpSpace* space = cpShapeGetSpace(shape)) cpSpaceReindexShape(space, shape);
    }
}

// Circle

PhysicsShapeCircle* PhysicsShapeCircle::create(float radius, const PhysicsMaterial& material, const Vec2& offset)
{
    return createAutoreleased(new (std::nothrow) PhysicsShapeCircle(),
                              [&](PhysicsShapeCircle* s) { return s->init(radius, material, offset); });
}

bool PhysicsShapeCircle::init(float radius, const PhysicsMaterial& material, const Vec2& offset)
{
    if (!(radius > 0.0f) || !std::isfinite(radius) || !physics_shape::isFinitePoint(offset)) {
        log("PhysicsShapeCircle: bad radius or offset");
        return false;
    }
    _radius = radius;
    _offset = offset;
    cpVect center = PhysicsHelper::point2cpv(offset);
    cpShape* shape = cpCircleShapeNew(unattachedBody(), radius, center);
    return initShapes(Type::CIRCLE, {shape}, material, PhysicsHelper::cpfloat2float(cpAreaForCircle(0, radius)),
                      PhysicsHelper::cpfloat2float(cpMomentForCircle(1.0, 0, radius, center)));
}

float PhysicsShapeCircle::getRadius() const
{
    return PhysicsHelper::cpfloat2float(cpCircleShapeGetRadius(_cpShapes.front()));
}

Vec2 PhysicsShapeCircle::getOffset() const
{
    return PhysicsHelper::cpv2point(cpCircleShapeGetOffset(_cpShapes.front()));
}

void PhysicsShapeCircle::applyScale(float scaleX, float scaleY)
{
    cpFloat radius = _radius * std::fabs(scaleX);
    cpVect offset = cpv(_offset.x * scaleX, _offset.y * scaleY);
    cpCircleShapeSetRadius(_cpShapes.front(), radius);
    cpCircleShapeSetOffset(_cpShapes.front(), offset);
    _area = PhysicsHelper::cpfloat2float(cpAreaForCircle(0, radius));
    _momentForUnitMass = PhysicsHelper::cpfloat2float(cpMomentForCircle(1.0, 0, radius, offset));
}

// Polygon and box

PhysicsShapePolygon* PhysicsShapePolygon::create(const Vec2* points, int count, const PhysicsMaterial& material,
                                                 const Vec2& offset)
{
    return createAutoreleased(new (std::nothrow) PhysicsShapePolygon(), [&](PhysicsShapePolygon* s) {
        return s->initPolygon(Type::POLYGON, points, count, material, offset);
    });
}

namespace physics_shape {

// Area and unit moment of the hull Chipmunk kept.
void polygonFigures(cpShape* shape, float& area, float& momentForUnitMass, Vec2& center)
{
    int count = cpPolyShapeGetCount(shape);
    std::vector<cpVect> hull(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) hull[static_cast<size_t>(i)] = cpPolyShapeGetVert(shape, i);
    area = PhysicsHelper::cpfloat2float(std::fabs(cpAreaForPoly(count, hull.data(), 0)));
    momentForUnitMass = PhysicsHelper::cpfloat2float(cpMomentForPoly(1.0, count, hull.data(), cpvzero, 0));
    center = PhysicsHelper::cpv2point(cpCentroidForPoly(count, hull.data()));
}

} // namespace physics_shape

bool PhysicsShapePolygon::initPolygon(Type type, const Vec2* points, int count, const PhysicsMaterial& material,
                                      const Vec2& offset)
{
    if (!points || count < 3 || !physics_shape::areFinitePoints(points, count) ||
        !physics_shape::isFinitePoint(offset)) {
        log("PhysicsShapePolygon: a polygon needs at least 3 finite points");
        return false;
    }
    _points.clear();
    for (int i = 0; i < count; ++i) _points.push_back(cpv(points[i].x + offset.x, points[i].y + offset.y));
    cpShape* shape = cpPolyShapeNew(unattachedBody(), count, _points.data(), cpTransformIdentity, 0);
    if (!shape) return false;
    float area = 0.0f;
    float moment = 0.0f;
    physics_shape::polygonFigures(shape, area, moment, _center);
    if (!(area > 0.0f)) {
        log("PhysicsShapePolygon: the points enclose no area");
        cpShapeFree(shape);
        return false;
    }
    return initShapes(type, {shape}, material, area, moment);
}

int PhysicsShapePolygon::getPointsCount() const
{
    return cpPolyShapeGetCount(_cpShapes.front());
}

Vec2 PhysicsShapePolygon::getPoint(int i) const
{
    if (i < 0 || i >= getPointsCount()) return Vec2::ZERO;
    return PhysicsHelper::cpv2point(cpPolyShapeGetVert(_cpShapes.front(), i));
}

void PhysicsShapePolygon::applyScale(float scaleX, float scaleY)
{
    cpTransform scale = cpTransformNew(scaleX, 0, 0, scaleY, 0, 0);
    cpPolyShapeSetVerts(_cpShapes.front(), static_cast<int>(_points.size()), _points.data(), scale);
    physics_shape::polygonFigures(_cpShapes.front(), _area, _momentForUnitMass, _center);
}

PhysicsShapeBox* PhysicsShapeBox::create(const Size& size, const PhysicsMaterial& material, const Vec2& offset)
{
    float w = size.width / 2;
    float h = size.height / 2;
    Vec2 corners[4] = {Vec2(-w, -h), Vec2(-w, h), Vec2(w, h), Vec2(w, -h)};
    return createAutoreleased(new (std::nothrow) PhysicsShapeBox(), [&](PhysicsShapeBox* s) {
        return s->initPolygon(Type::BOX, corners, 4, material, offset);
    });
}

Size PhysicsShapeBox::getSize() const
{
    cpShape* shape = _cpShapes.front();
    cpBB box = cpBBNewForCircle(cpPolyShapeGetVert(shape, 0), 0);
    for (int i = 1; i < cpPolyShapeGetCount(shape); ++i) box = cpBBExpand(box, cpPolyShapeGetVert(shape, i));
    return Size(PhysicsHelper::cpfloat2float(box.r - box.l), PhysicsHelper::cpfloat2float(box.t - box.b));
}

// Edges

bool PhysicsShapeEdge::initEdges(Type type, const std::vector<Vec2>& ends, bool closed,
                                 const PhysicsMaterial& material, float border)
{
    if (ends.size() < 2 || !physics_shape::areFinitePoints(ends.data(), static_cast<int>(ends.size())) ||
        !(border >= 0.0f) || !std::isfinite(border)) {
        log("PhysicsShapeEdge: an edge needs at least 2 finite points and a border of 0 or more");
        return false;
    }
    _border = border;
    _segments.clear();
    size_t count = closed ? ends.size() : ends.size() - 1;
    Vec2 sum;
    for (size_t i = 0; i < count; ++i) {
        const Vec2& a = ends[i];
        const Vec2& b = ends[(i + 1) % ends.size()];
        _segments.emplace_back(PhysicsHelper::point2cpv(a), PhysicsHelper::point2cpv(b));
    }
    for (const Vec2& p : ends) sum = Vec2(sum.x + p.x, sum.y + p.y);
    _center = Vec2(sum.x / ends.size(), sum.y / ends.size());
    std::vector<cpShape*> shapes;
    for (const auto& segment : _segments) {
        shapes.push_back(cpSegmentShapeNew(unattachedBody(), segment.first, segment.second, border));
    }
    return initShapes(type, std::move(shapes), material, 0.0f, 0.0f);
}

void PhysicsShapeEdge::applyScale(float scaleX, float scaleY)
{
    for (size_t i = 0; i < _segments.size(); ++i) {
        const auto& segment = _segments[i];
        cpSegmentShapeSetEndpoints(_cpShapes[i], cpv(segment.first.x * scaleX, segment.first.y * scaleY),
                                   cpv(segment.second.x * scaleX, segment.second.y * scaleY));
    }
}

PhysicsShapeEdgeSegment* PhysicsShapeEdgeSegment::create(const Vec2& a, const Vec2& b,
                                                         const PhysicsMaterial& material, float border)
{
    return createAutoreleased(new (std::nothrow) PhysicsShapeEdgeSegment(), [&](PhysicsShapeEdgeSegment* s) {
        return s->initEdges(Type::EDGESEGMENT, {a, b}, false, material, border);
    });
}

Vec2 PhysicsShapeEdgeSegment::getPointA() const
{
    return PhysicsHelper::cpv2point(cpSegmentShapeGetA(_cpShapes.front()));
}

Vec2 PhysicsShapeEdgeSegment::getPointB() const
{
    return PhysicsHelper::cpv2point(cpSegmentShapeGetB(_cpShapes.front()));
}

PhysicsShapeEdgeBox* PhysicsShapeEdgeBox::create(const Size& size, const PhysicsMaterial& material, float border,
                                                 const Vec2& offset)
{
    float w = size.width / 2;
    float h = size.height / 2;
    std::vector<Vec2> corners = {Vec2(offset.x - w, offset.y - h), Vec2(offset.x - w, offset.y + h),
                                 Vec2(offset.x + w, offset.y + h), Vec2(offset.x + w, offset.y - h)};
    return createAutoreleased(new (std::nothrow) PhysicsShapeEdgeBox(), [&](PhysicsShapeEdgeBox* s) {
        return s->initEdges(Type::EDGEBOX, corners, true, material, border);
    });
}

PhysicsShapeEdgePolygon* PhysicsShapeEdgePolygon::create(const Vec2* points, int count,
                                                         const PhysicsMaterial& material, float border)
{
    if (!points || count < 3) {
        log("PhysicsShapeEdgePolygon: a polygon needs at least 3 points");
        return nullptr;
    }
    std::vector<Vec2> ends(points, points + count);
    return createAutoreleased(new (std::nothrow) PhysicsShapeEdgePolygon(), [&](PhysicsShapeEdgePolygon* s) {
        return s->initEdges(Type::EDGEPOLYGON, ends, true, material, border);
    });
}

PhysicsShapeEdgeChain* PhysicsShapeEdgeChain::create(const Vec2* points, int count, const PhysicsMaterial& material,
                                                     float border)
{
    if (!points || count < 2) {
        log("PhysicsShapeEdgeChain: a chain needs at least 2 points");
        return nullptr;
    }
    std::vector<Vec2> ends(points, points + count);
    return createAutoreleased(new (std::nothrow) PhysicsShapeEdgeChain(), [&](PhysicsShapeEdgeChain* s) {
        return s->initEdges(Type::EDGECHAIN, ends, false, material, border);
    });
}

} // namespace vexel
