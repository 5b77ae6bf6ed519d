#pragma once

#include <chipmunk/chipmunk.h>

#include <vector>

#include "vexel/core/VXRef.h"
#include "vexel/math/VXGeometry.h"
#include "vexel/math/VXVec2.h"

namespace vexel {

class PhysicsBody;

struct PhysicsMaterial {
    float density = 0.1f;
    float restitution = 0.5f;
    float friction = 0.5f;

    PhysicsMaterial() = default;
    PhysicsMaterial(float aDensity, float aRestitution, float aFriction)
        : density(aDensity), restitution(aRestitution), friction(aFriction) {}
};

extern const PhysicsMaterial PHYSICS_SHAPE_MATERIAL_DEFAULT;

// One collision outline of a body, made of one or more Chipmunk shapes (edge boxes and chains are
// several segments). Until it joins a body its Chipmunk shapes hang on a shared static body that
// never enters a space.
class PhysicsShape : public Ref {
public:
    enum class Type { UNKNOWN, CIRCLE, BOX, POLYGON, EDGESEGMENT, EDGEBOX, EDGEPOLYGON, EDGECHAIN };

    ~PhysicsShape() override;

    // The shape a Chipmunk shape belongs to, or null.
    static PhysicsShape* getShapeOf(const cpShape* shape);

    Type getType() const { return _type; }
    PhysicsBody* getBody() const { return _body; }
    const std::vector<cpShape*>& getCPShapes() const { return _cpShapes; }

    float getArea() const { return _area; }
    // Mass and moment follow the density until one is set directly.
    float getMass() const { return _mass; }
    void setMass(float mass);
    float getMoment() const { return _moment; }
    void setMoment(float moment);

    const PhysicsMaterial& getMaterial() const { return _material; }
    void setMaterial(const PhysicsMaterial& material);
    float getDensity() const { return _material.density; }
    void setDensity(float density);
    float getRestitution() const { return _material.restitution; }
    void setRestitution(float restitution);
    float getFriction() const { return _material.friction; }
    void setFriction(float friction);

    // A sensor reports contacts but never pushes.
    void setSensor(bool sensor);
    bool isSensor() const { return _sensor; }

    virtual Vec2 getOffset() const { return Vec2::ZERO; }
    // Whether the point, in world space, is inside the shape.
    bool containsPoint(const Vec2& point) const;

    int getTag() const { return _tag; }
    void setTag(int tag) { _tag = tag; }

    int getCategoryBitmask() const { return _categoryBitmask; }
    void setCategoryBitmask(int bitmask) { _categoryBitmask = bitmask; }
    int getContactTestBitmask() const { return _contactTestBitmask; }
    void setContactTestBitmask(int bitmask) { _contactTestBitmask = bitmask; }
    int getCollisionBitmask() const { return _collisionBitmask; }
    void setCollisionBitmask(int bitmask) { _collisionBitmask = bitmask; }
    // Shapes of one positive group always collide, of one negative group never.
    int getGroup() const { return _group; }
    void setGroup(int group) { _group = group; }

    // Scales the outline relative to its size at creation.
    void setScale(float scaleX, float scaleY);

    // Puts the Chipmunk shapes of a shape without a body back on the shared static body; the world
    // calls it once a deferred removal has taken them out of its space.
    void detachFromCPBodies();

protected:
    PhysicsShape() = default;

    // Takes ownership of the Chipmunk shapes and files them in the shape map.
    bool initShapes(Type type, std::vector<cpShape*> shapes, const PhysicsMaterial& material, float area,
                    float momentForUnitMass);
    virtual void applyScale(float scaleX, float scaleY) = 0;
    static cpBody* unattachedBody();

    void setBody(PhysicsBody* body);
    void updateMassFromDensity();

    Type _type = Type::UNKNOWN;
    PhysicsBody* _body = nullptr; // not retained: the body owns its shapes
    std::vector<cpShape*> _cpShapes;
    PhysicsMaterial _material;
    float _area = 0.0f;
    float _mass = 0.0f;
    float _moment = 0.0f;
    float _momentForUnitMass = 0.0f;
    bool _massSetByUser = false;
    bool _momentSetByUser = false;
    bool _sensor = false;
    float _scaleX = 1.0f;
    float _scaleY = 1.0f;
    int _tag = 0;
    int _categoryBitmask = -1;
    int _contactTestBitmask = 0;
    int _collisionBitmask = -1;
    int _group = 0;

    friend class PhysicsBody;
    friend class PhysicsWorld;
};

class PhysicsShapeCircle : public PhysicsShape {
public:
    static PhysicsShapeCircle* create(float radius, const PhysicsMaterial& material = PHYSICS_SHAPE_MATERIAL_DEFAULT,
                                      const Vec2& offset = Vec2::ZERO);
    float getRadius() const;
    Vec2 getOffset() const override;

protected:
    bool init(float radius, const PhysicsMaterial& material, const Vec2& offset);
    void applyScale(float scaleX, float scaleY) override;

    float _radius = 0.0f;
    Vec2 _offset;
};

// Boxes and convex polygons; Chipmunk takes the convex hull of the given points.
class PhysicsShapePolygon : public PhysicsShape {
public:
    static PhysicsShapePolygon* create(const Vec2* points, int count,
                                       const PhysicsMaterial& material = PHYSICS_SHAPE_MATERIAL_DEFAULT,
                                       const Vec2& offset = Vec2::ZERO);
    int getPointsCount() const;
    // In body space.
    Vec2 getPoint(int i) const;
    Vec2 getOffset() const override { return _center; }

protected:
    bool initPolygon(Type type, const Vec2* points, int count, const PhysicsMaterial& material, const Vec2& offset);
    void applyScale(float scaleX, float scaleY) override;

    std::vector<cpVect> _points; // unscaled, offset included
    Vec2 _center;
};

class PhysicsShapeBox : public PhysicsShapePolygon {
public:
    static PhysicsShapeBox* create(const Size& size, const PhysicsMaterial& material = PHYSICS_SHAPE_MATERIAL_DEFAULT,
                                   const Vec2& offset = Vec2::ZERO);
    Size getSize() const;
};

// Edges: segments with a border radius and no area, for walls and floors.
class PhysicsShapeEdge : public PhysicsShape {
public:
    float getBorder() const { return _border; }
    Vec2 getOffset() const override { return _center; }

protected:
    bool initEdges(Type type, const std::vector<Vec2>& ends, bool closed, const PhysicsMaterial& material,
                   float border);
    void applyScale(float scaleX, float scaleY) override;

    std::vector<std::pair<cpVect, cpVect>> _segments; // unscaled
    float _border = 1.0f;
    Vec2 _center;
};

class PhysicsShapeEdgeSegment : public PhysicsShapeEdge {
public:
    static PhysicsShapeEdgeSegment* create(const Vec2& a, const Vec2& b,
                                           const PhysicsMaterial& material = PHYSICS_SHAPE_MATERIAL_DEFAULT,
                                           float border = 1.0f);
    Vec2 getPointA() const;
    Vec2 getPointB() const;
};

class PhysicsShapeEdgeBox : public PhysicsShapeEdge {
public:
    static PhysicsShapeEdgeBox* create(const Size& size, const PhysicsMaterial& material = PHYSICS_SHAPE_MATERIAL_DEFAULT,
                                       float border = 1.0f, const Vec2& offset = Vec2::ZERO);
};

class PhysicsShapeEdgePolygon : public PhysicsShapeEdge {
public:
    static PhysicsShapeEdgePolygon* create(const Vec2* points, int count,
                                           const PhysicsMaterial& material = PHYSICS_SHAPE_MATERIAL_DEFAULT,
                                           float border = 1.0f);
};

class PhysicsShapeEdgeChain : public PhysicsShapeEdge {
public:
    static PhysicsShapeEdgeChain* create(const Vec2* points, int count,
                                         const PhysicsMaterial& material = PHYSICS_SHAPE_MATERIAL_DEFAULT,
                                         float border = 1.0f);
};

} // namespace vexel
