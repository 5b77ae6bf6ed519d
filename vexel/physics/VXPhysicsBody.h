#pragma once

#include <chipmunk/chipmunk.h>

#include <vector>

#include "vexel/core/VXRef.h"
#include "vexel/core/VXVector.h"
#include "vexel/math/VXGeometry.h"
#include "vexel/math/VXVec2.h"
#include "vexel/physics/VXPhysicsHelper.h"
#include "vexel/physics/VXPhysicsShape.h"

namespace vexel {

class Node;
class PhysicsJoint;
class PhysicsWorld;

// A rigid body of the 2D physics world: one Chipmunk body and the shapes that outline it. A
// dynamic body moves under forces; a static one only where it is put. Mass and moment are the
// sums of the shapes' until they are set directly.
class PhysicsBody : public Ref {
public:
    static PhysicsBody* create();
    static PhysicsBody* create(float mass);
    static PhysicsBody* create(float mass, float moment);
    static PhysicsBody* createCircle(float radius, const PhysicsMaterial& material = PHYSICS_SHAPE_MATERIAL_DEFAULT,
                                     const Vec2& offset = Vec2::ZERO);
    static PhysicsBody* createBox(const Size& size, const PhysicsMaterial& material = PHYSICS_SHAPE_MATERIAL_DEFAULT,
                                  const Vec2& offset = Vec2::ZERO);
    static PhysicsBody* createPolygon(const Vec2* points, int count,
                                      const PhysicsMaterial& material = PHYSICS_SHAPE_MATERIAL_DEFAULT,
                                      const Vec2& offset = Vec2::ZERO);
    // Edge bodies are static.
    static PhysicsBody* createEdgeSegment(const Vec2& a, const Vec2& b,
                                          const PhysicsMaterial& material = PHYSICS_SHAPE_MATERIAL_DEFAULT,
                                          float border = 1.0f);
    static PhysicsBody* createEdgeBox(const Size& size, const PhysicsMaterial& material = PHYSICS_SHAPE_MATERIAL_DEFAULT,
                                      float border = 1.0f, const Vec2& offset = Vec2::ZERO);
    static PhysicsBody* createEdgePolygon(const Vec2* points, int count,
                                          const PhysicsMaterial& material = PHYSICS_SHAPE_MATERIAL_DEFAULT,
                                          float border = 1.0f);
    static PhysicsBody* createEdgeChain(const Vec2* points, int count,
                                        const PhysicsMaterial& material = PHYSICS_SHAPE_MATERIAL_DEFAULT,
                                        float border = 1.0f);

    ~PhysicsBody() override;

    // Shapes: the body retains them. With addMassAndMoment the shape's mass and moment join the body's.
    PhysicsShape* addShape(PhysicsShape* shape, bool addMassAndMoment = true);
    void removeShape(PhysicsShape* shape, bool reduceMassAndMoment = true);
    void removeShape(int tag, bool reduceMassAndMoment = true);
    void removeAllShapes(bool reduceMassAndMoment = true);
    const Vector<PhysicsShape*>& getShapes() const { return _shapes; }
    PhysicsShape* getFirstShape() const { return _shapes.front(); }
    PhysicsShape* getShape(int tag) const;

    // Forces and impulses in world directions; the offset is from the centre of gravity, in body space.
    void applyForce(const Vec2& force, const Vec2& offset = Vec2::ZERO);
    void resetForces();
    void applyImpulse(const Vec2& impulse, const Vec2& offset = Vec2::ZERO);
    void applyTorque(float torque);

    void setVelocity(const Vec2& velocity);
    Vec2 getVelocity() const;
    void setAngularVelocity(float velocity);
    float getAngularVelocity() const;

    // Position and rotation (degrees, clockwise) of the body in world space, less the offsets.
    Vec2 getPosition() const;
    void setPosition(const Vec2& position);
    float getRotation();
    void setRotation(float degrees);
    void setScale(float scaleX, float scaleY);
    void setPositionOffset(const Vec2& offset);
    const Vec2& getPositionOffset() const { return _positionOffset; }
    void setRotationOffset(float degrees);
    float getRotationOffset() const { return _rotationOffset; }

    float getMass() const { return _mass; }
    void setMass(float mass);
    void addMass(float mass);
    float getMoment() const { return _moment; }
    void setMoment(float moment);
    void addMoment(float moment);
    // A body without rotation has an infinite moment.
    void setRotationEnable(bool enable);
    bool isRotationEnabled() const { return _rotationEnabled; }

    // Damping multiplies velocities by (1 − damping × dt) each step.
    void setLinearDamping(float damping);
    float getLinearDamping() const { return _linearDamping; }
    void setAngularDamping(float damping);
    float getAngularDamping() const { return _angularDamping; }

    void setDynamic(bool dynamic);
    bool isDynamic() const { return _dynamic; }
    // A disabled body leaves the space but stays in its world.
    void setEnabled(bool enable);
    bool isEnabled() const { return _enabled; }
    // A resting body sleeps until something touches it.
    bool isResting() const;
    void setResting(bool rest);

    // Applied to every shape of the body.
    void setCategoryBitmask(int bitmask);
    void setContactTestBitmask(int bitmask);
    void setCollisionBitmask(int bitmask);
    void setGroup(int group);
    int getCategoryBitmask() const;
    int getContactTestBitmask() const;
    int getCollisionBitmask() const;
    int getGroup() const;

    int getTag() const { return _tag; }
    void setTag(int tag) { _tag = tag; }

    Node* getNode() const { return _owner; }
    PhysicsWorld* getWorld() const { return _world; }
    const std::vector<PhysicsJoint*>& getJoints() const { return _joints; }
    cpBody* getCPBody() const { return _cpBody; }

    void removeFromWorld();
    // Damps the velocities after a step of delta seconds.
    virtual void update(float delta);

protected:
    PhysicsBody() = default;
    bool init();
    static PhysicsBody* createWithShape(PhysicsShape* shape, bool dynamic);
    void applyMassToCPBody();
    void removeJoint(PhysicsJoint* joint);
    void reindexStaticShapes();

    Node* _owner = nullptr; // not retained: the node retains its body
    std::vector<PhysicsJoint*> _joints;
    Vector<PhysicsShape*> _shapes;
    PhysicsWorld* _world = nullptr;
    cpBody* _cpBody = nullptr;
    // Whether the world has put the body's shapes into its space (static bodies stay out of it).
    bool _inSpace = false;
    bool _dynamic = true;
    bool _enabled = true;
    bool _rotationEnabled = true;
    float _mass = 0.0f;
    float _moment = 0.0f;
    bool _damping = false;
    float _linearDamping = 0.0f;
    float _angularDamping = 0.0f;
    int _tag = 0;
    // Set while the body has not yet been placed from its node.
    bool _positionInitDirty = true;
    Vec2 _recordPosition;
    Vec2 _positionOffset;
    float _rotationOffset = 0.0f;
    float _recordedRotation = 0.0f;
    double _recordedAngle = 0.0;

    friend class PhysicsWorld;
    friend class PhysicsJoint;
    friend class Node;
};

} // namespace vexel
