#pragma once

#include <chipmunk/chipmunk.h>

#include <new>
#include <vector>

#include "vexel/math/VXVec2.h"

namespace vexel {

class PhysicsBody;
class PhysicsWorld;

// A constraint between two bodies. Joints are plain objects: the world deletes a joint removed
// with destroy, and a joint is deleted with either of its bodies. The Chipmunk constraints are
// made when the world first takes the joint, from the bodies' places at that moment. Anchors are
// in body space unless a name says otherwise.
class PhysicsJoint {
public:
    virtual ~PhysicsJoint();

    PhysicsBody* getBodyA() const { return _bodyA; }
    PhysicsBody* getBodyB() const { return _bodyB; }
    PhysicsWorld* getWorld() const { return _world; }
    const std::vector<cpConstraint*>& getCPConstraints() const { return _cpConstraints; }

    int getTag() const { return _tag; }
    void setTag(int tag) { _tag = tag; }

    // Whether the two bodies still collide with each other.
    bool isCollisionEnabled() const { return _collisionEnable; }
    void setCollisionEnable(bool enable) { _collisionEnable = enable; }

    float getMaxForce() const { return _maxForce; }
    void setMaxForce(float force);

    // Removes the joint from its world without deleting it.
    void removeFormWorld();
    bool initJoint();

protected:
    PhysicsJoint() = default;
    bool init(PhysicsBody* a, PhysicsBody* b);
    // Allocates a joint of kind J between a and b, or answers null.
    template <typename J>
    static J* make(PhysicsBody* a, PhysicsBody* b)
    {
        J* joint = new (std::nothrow) J();
        if (joint && joint->init(a, b)) return joint;
        delete joint;
        return nullptr;
    }
    // Builds the Chipmunk constraints into _cpConstraints.
    virtual bool createConstraints() = 0;
    bool addConstraint(cpConstraint* constraint);
    cpBody* cpBodyA() const;
    cpBody* cpBodyB() const;

    std::vector<cpConstraint*> _cpConstraints;
    PhysicsBody* _bodyA = nullptr;
    PhysicsBody* _bodyB = nullptr;
    PhysicsWorld* _world = nullptr;
    PhysicsWorld* _queuedIn = nullptr; // the world whose pending lists hold the joint
    bool _collisionEnable = true;
    bool _destroyMark = true;
    float _maxForce = INFINITY;
    bool _initDirty = true;
    int _tag = 0;

    friend class PhysicsWorld;
    friend class PhysicsBody;
};

// Holds the bodies together at a world point, without turning.
class PhysicsJointFixed : public PhysicsJoint {
public:
    static PhysicsJointFixed* construct(PhysicsBody* a, PhysicsBody* b, const Vec2& anchorInWorld);

protected:
    bool createConstraints() override;
    Vec2 _anchor;
};

// Keeps the anchors between a minimum and a maximum distance.
class PhysicsJointLimit : public PhysicsJoint {
public:
    // The distance at construction is both the minimum and the maximum.
    static PhysicsJointLimit* construct(PhysicsBody* a, PhysicsBody* b, const Vec2& anchorA, const Vec2& anchorB);
    static PhysicsJointLimit* construct(PhysicsBody* a, PhysicsBody* b, const Vec2& anchorA, const Vec2& anchorB,
                                        float min, float max);
    float getMin() const { return _min; }
    void setMin(float min);
    float getMax() const { return _max; }
    void setMax(float max);

protected:
    bool createConstraints() override;
    Vec2 _anchorA, _anchorB;
    float _min = 0.0f;
    float _max = -1.0f; // below 0: the distance at creation
};

// Lets the bodies turn about a shared pivot.
class PhysicsJointPin : public PhysicsJoint {
public:
    static PhysicsJointPin* construct(PhysicsBody* a, PhysicsBody* b, const Vec2& pivotInWorld);
    static PhysicsJointPin* construct(PhysicsBody* a, PhysicsBody* b, const Vec2& anchorA, const Vec2& anchorB);

protected:
    bool createConstraints() override;
    bool _useWorldPivot = true;
    Vec2 _pivot, _anchorA, _anchorB;
};

// Keeps the anchors at their distance at creation.
class PhysicsJointDistance : public PhysicsJoint {
public:
    static PhysicsJointDistance* construct(PhysicsBody* a, PhysicsBody* b, const Vec2& anchorA, const Vec2& anchorB);
    float getDistance() const;
    void setDistance(float distance);

protected:
    bool createConstraints() override;
    Vec2 _anchorA, _anchorB;
    float _distance = -1.0f; // below 0: the distance at creation
};

// A damped spring whose rest length is the anchors' distance at creation.
class PhysicsJointSpring : public PhysicsJoint {
public:
    static PhysicsJointSpring* construct(PhysicsBody* a, PhysicsBody* b, const Vec2& anchorA, const Vec2& anchorB,
                                         float stiffness, float damping);
    float getRestLength() const;
    void setRestLength(float length);
    float getStiffness() const { return _stiffness; }
    void setStiffness(float stiffness);
    float getDamping() const { return _damping; }
    void setDamping(float damping);

protected:
    bool createConstraints() override;
    Vec2 _anchorA, _anchorB;
    float _stiffness = 0.0f;
    float _damping = 0.0f;
    float _restLength = -1.0f;
};

// Slides an anchor of body B along a groove of body A.
class PhysicsJointGroove : public PhysicsJoint {
public:
    static PhysicsJointGroove* construct(PhysicsBody* a, PhysicsBody* b, const Vec2& grooveA, const Vec2& grooveB,
                                         const Vec2& anchorB);

protected:
    bool createConstraints() override;
    Vec2 _grooveA, _grooveB, _anchorB;
};

// A damped angular spring resting at the bodies' relative angle at creation.
class PhysicsJointRotarySpring : public PhysicsJoint {
public:
    static PhysicsJointRotarySpring* construct(PhysicsBody* a, PhysicsBody* b, float stiffness, float damping);

protected:
    bool createConstraints() override;
    float _stiffness = 0.0f;
    float _damping = 0.0f;
};

// Keeps the relative angle (radians) between a minimum and a maximum.
class PhysicsJointRotaryLimit : public PhysicsJoint {
public:
    static PhysicsJointRotaryLimit* construct(PhysicsBody* a, PhysicsBody* b, float min, float max);
    // The bodies keep their relative angle.
    static PhysicsJointRotaryLimit* construct(PhysicsBody* a, PhysicsBody* b);

protected:
    bool createConstraints() override;
    float _min = 0.0f;
    float _max = 0.0f;
};

// Turns one way freely and the other only in steps of ratchet radians.
class PhysicsJointRatchet : public PhysicsJoint {
public:
    static PhysicsJointRatchet* construct(PhysicsBody* a, PhysicsBody* b, float phase, float ratchet);

protected:
    bool createConstraints() override;
    float _phase = 0.0f;
    float _ratchet = 0.0f;
};

// Keeps the angular velocities at a fixed ratio.
class PhysicsJointGear : public PhysicsJoint {
public:
    static PhysicsJointGear* construct(PhysicsBody* a, PhysicsBody* b, float phase, float ratio);

protected:
    bool createConstraints() override;
    float _phase = 0.0f;
    float _ratio = 1.0f;
};

// Drives body A to turn at rate radians a second (counter-clockwise) relative to body B.
class PhysicsJointMotor : public PhysicsJoint {
public:
    static PhysicsJointMotor* construct(PhysicsBody* a, PhysicsBody* b, float rate);
    float getRate() const { return _rate; }
    void setRate(float rate);

protected:
    bool createConstraints() override;
    float _rate = 0.0f;
};

} // namespace vexel
