#pragma once

#include <functional>
#include <vector>

#include "vexel/core/VXRef.h"
#include "vexel/math/VXMat4.h"
#include "vexel/math/VXVec3.h"

class btRigidBody;

namespace vexel {

class Physics3DConstraint;
class Physics3DObject;
class Physics3DShape;
class Physics3DWorld;

// One touching pair of a step, with every contact point of their manifold.
struct Physics3DCollisionInfo {
    struct CollisionPoint {
        Vec3 localPositionOnA;
        Vec3 worldPositionOnA;
        Vec3 localPositionOnB;
        Vec3 worldPositionOnB;
        Vec3 worldNormalOnB;
    };

    Physics3DObject* objA = nullptr;
    Physics3DObject* objB = nullptr;
    std::vector<CollisionPoint> collisionPointList;
};

// The engine's handle on one body of a 3D physics world. Main thread only.
class Physics3DObject : public Ref {
public:
    enum class ObjType { NONE = 0, RIGID_BODY = 1, COLLIDER = 2 };
    using CollisionCallback = std::function<void(const Physics3DCollisionInfo&)>;

    ~Physics3DObject() override;

    virtual ObjType getObjType() const { return _type; }
    virtual Mat4 getWorldTransform() const = 0;

    void setUserData(void* userData) { _userData = userData; }
    void* getUserData() const { return _userData; }

    // The world the object belongs to, set by its component or a script. Not retained: it is
    // cleared when that world is destroyed.
    void setPhysicsWorld(Physics3DWorld* world);
    Physics3DWorld* getPhysicsWorld() const { return _physicsWorld; }

    void setCollisionCallback(const CollisionCallback& callback);
    const CollisionCallback& getCollisionCallback() const { return _collisionCallback; }
    bool needCollisionCallback() const { return static_cast<bool>(_collisionCallback); }

    // Kept for scripts; nothing in the physics reads it.
    void setMask(unsigned int mask) { _mask = mask; }
    unsigned int getMask() const { return _mask; }

protected:
    Physics3DObject() = default;

    ObjType _type = ObjType::NONE;

private:
    friend class Physics3DWorld;

    void* _userData = nullptr;
    Physics3DWorld* _physicsWorld = nullptr;
    Physics3DWorld* _listingWorld = nullptr; // the world whose object list holds this object
    CollisionCallback _collisionCallback;
    unsigned int _mask = 0xFFFFFFFFu;
};

// What a rigid body is made from.
struct Physics3DRigidBodyDes {
    float mass = 0.0f;
    Vec3 localInertia;
    Physics3DShape* shape = nullptr; // not owned
    Mat4 originalTransform;
    bool disableSleep = false;
};

// One Bullet rigid body. Operations on a body that was never initialised do nothing and answer
// zero values.
class Physics3DRigidBody : public Physics3DObject {
public:
    static Physics3DRigidBody* create(Physics3DRigidBodyDes* info);
    Physics3DRigidBody();
    ~Physics3DRigidBody() override;

    bool init(Physics3DRigidBodyDes* info);
    Mat4 getWorldTransform() const override;
    btRigidBody* getRigidBody() const { return _btRigidBody; }

    void setLinearVelocity(const Vec3& velocity);
    Vec3 getLinearVelocity() const;
    void setAngularVelocity(const Vec3& velocity);
    Vec3 getAngularVelocity() const;
    void setLinearFactor(const Vec3& factor);
    Vec3 getLinearFactor() const;
    void setAngularFactor(const Vec3& factor);
    void setAngularFactor(float factor);
    Vec3 getAngularFactor() const;
    void applyForce(const Vec3& force, const Vec3& relativePosition);
    void applyImpulse(const Vec3& impulse, const Vec3& relativePosition);
    void applyCentralForce(const Vec3& force);
    void applyCentralImpulse(const Vec3& impulse);
    void applyTorque(const Vec3& torque);
    void applyTorqueImpulse(const Vec3& torque);
    void applyDamping(float timeStep);
    Vec3 getTotalForce() const;
    Vec3 getTotalTorque() const;
    void setMassProps(float mass, const Vec3& inertia);
    float getInvMass() const;
    void setInvInertiaDiagLocal(const Vec3& inverseInertia);
    Vec3 getInvInertiaDiagLocal() const;
    void setGravity(const Vec3& gravity);
    Vec3 getGravity() const;
    void setDamping(float linearDamping, float angularDamping);
    float getLinearDamping() const;
    float getAngularDamping() const;
    void setCenterOfMassTransform(const Mat4& transform);
    Mat4 getCenterOfMassTransform() const;
    void setFriction(float friction);
    float getFriction() const;
    void setRestitution(float restitution);
    float getRestitution() const;
    void setRollingFriction(float friction);
    float getRollingFriction() const;
    void setHitFraction(float fraction);
    float getHitFraction() const;
    void setCcdMotionThreshold(float threshold);
    float getCcdMotionThreshold() const;
    void setCcdSweptSphereRadius(float radius);
    float getCcdSweptSphereRadius() const;
    void setActive(bool active);
    void setKinematic(bool kinematic);
    bool isKinematic() const;

    // The constraints that join this body, listed without a reference (each constraint retains
    // its bodies and takes itself off their lists when it goes). A constraint that does not join
    // this body is not listed.
    void addConstraint(Physics3DConstraint* constraint);
    void removeConstraint(Physics3DConstraint* constraint);
    void removeConstraint(unsigned int index);
    Physics3DConstraint* getConstraint(unsigned int index) const;
    unsigned int getConstraintCount() const { return static_cast<unsigned int>(_constraintList.size()); }

private:
    btRigidBody* _btRigidBody = nullptr;
    Physics3DShape* _physics3DShape = nullptr; // retained
    std::vector<Physics3DConstraint*> _constraintList; // not retained
};

} // namespace vexel
