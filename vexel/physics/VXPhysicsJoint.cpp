#include "vexel/physics/VXPhysicsJoint.h"

#include <cmath>
#include <new>

#include "vexel/core/VXLog.h"
#include "vexel/physics/VXPhysicsBody.h"
#include "vexel/physics/VXPhysicsHelper.h"
#include "vexel/physics/VXPhysicsWorld.h"

namespace vexel {

namespace physics_joint {

void removeAndFreeConstraint(cpSpace* space, void* key, void*)
{
    auto* constraint = static_cast<cpConstraint*>(key);
    cpSpaceRemoveConstraint(space, constraint);
    cpConstraintFree(constraint);
}

bool isFinite(const Vec2& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y);
}

template <typename J>
J* refuse(J* joint, const char* message)
{
    log("%s", message);
    delete joint;
    return nullptr;
}

} // namespace physics_joint

PhysicsJoint::~PhysicsJoint()
{
    if (_world) _world->forgetJoint(this);
    if (_queuedIn && _queuedIn != _world) _queuedIn->forgetJoint(this);
    for (cpConstraint* constraint : _cpConstraints) {
        cpSpace* space = cpConstraintGetSpace(constraint);
        if (space && cpSpaceIsLocked(space)) {
            // Chipmunk frees nothing in a stepping space: the constraint goes once the step ends.
            cpConstraintSetUserData(constraint, nullptr);
            cpSpaceAddPostStepCallback(space, physics_joint::removeAndFreeConstraint, constraint, nullptr);
            continue;
        }
        if (space) cpSpaceRemoveConstraint(space, constraint);
        cpConstraintFree(constraint);
    }
    if (_bodyA) _bodyA->removeJoint(this);
    if (_bodyB) _bodyB->removeJoint(this);
}

bool PhysicsJoint::init(PhysicsBody* a, PhysicsBody* b)
{
    if (!a || !b || a == b) {
        log("PhysicsJoint: a joint needs two different bodies");
        return false;
    }
    _bodyA = a;
    _bodyB = b;
    a->_joints.push_back(this);
    b->_joints.push_back(this);
    return true;
}

cpBody* PhysicsJoint::cpBodyA() const
{
    return _bodyA->getCPBody();
}

cpBody* PhysicsJoint::cpBodyB() const
{
    return _bodyB->getCPBody();
}

bool PhysicsJoint::addConstraint(cpConstraint* constraint)
{
    if (!constraint) return false;
    cpConstraintSetUserData(constraint, this);
    _cpConstraints.push_back(constraint);
    return true;
}

void PhysicsJoint::setMaxForce(float force)
{
    if (!(force >= 0.0f)) return;
    _maxForce = force;
    for (cpConstraint* constraint : _cpConstraints) cpConstraintSetMaxForce(constraint, force);
}

void PhysicsJoint::removeFormWorld()
{
    if (_world) _world->removeJoint(this, false);
}

bool PhysicsJoint::initJoint()
{
    if (!_world) return false;
    if (!_initDirty) {
        // A joint removed from a world and added again brings back the constraints it already has.
        for (cpConstraint* constraint : _cpConstraints) {
            if (!cpConstraintGetSpace(constraint)) cpSpaceAddConstraint(_world->getCPSpace(), constraint);
        }
        return true;
    }
    if (!createConstraints()) return false;
    // The error bias of a joint that corrects 15% of its error every 1/60 s.
    const float errorBias = std::pow(1.0f - 0.15f, 60.0f);
    for (cpConstraint* constraint : _cpConstraints) {
        cpConstraintSetMaxForce(constraint, _maxForce);
        cpConstraintSetErrorBias(constraint, errorBias);
        cpSpaceAddConstraint(_world->getCPSpace(), constraint);
    }
    _initDirty = false;
    return true;
}

// Fixed

PhysicsJointFixed* PhysicsJointFixed::construct(PhysicsBody* a, PhysicsBody* b, const Vec2& anchorInWorld)
{
    auto* joint = make<PhysicsJointFixed>(a, b);
    if (!joint) return nullptr;
    if (!physics_joint::isFinite(anchorInWorld)) return physics_joint::refuse(joint, "PhysicsJointFixed: bad anchor");
    joint->_anchor = anchorInWorld;
    return joint;
}

bool PhysicsJointFixed::createConstraints()
{
    // A pivot stops the bodies parting; a gear of ratio 1 stops them turning apart.
    return addConstraint(cpPivotJointNew(cpBodyA(), cpBodyB(), PhysicsHelper::point2cpv(_anchor))) &&
           addConstraint(cpGearJointNew(cpBodyA(), cpBodyB(), 0, 1));
}

// Limit

PhysicsJointLimit* PhysicsJointLimit::construct(PhysicsBody* a, PhysicsBody* b, const Vec2& anchorA,
                                                const Vec2& anchorB)
{
    return construct(a, b, anchorA, anchorB, 0.0f, -1.0f);
}

PhysicsJointLimit* PhysicsJointLimit::construct(PhysicsBody* a, PhysicsBody* b, const Vec2& anchorA,
                                                const Vec2& anchorB, float min, float max)
{
    auto* joint = make<PhysicsJointLimit>(a, b);
    if (!joint) return nullptr;
    if (!physics_joint::isFinite(anchorA) || !physics_joint::isFinite(anchorB) || !std::isfinite(min) ||
        !std::isfinite(max)) {
        return physics_joint::refuse(joint, "PhysicsJointLimit: bad anchors or limits");
    }
    joint->_anchorA = anchorA;
    joint->_anchorB = anchorB;
    joint->_min = min;
    joint->_max = max;
    return joint;
}

bool PhysicsJointLimit::createConstraints()
{
    cpVect a = PhysicsHelper::point2cpv(_anchorA);
    cpVect b = PhysicsHelper::point2cpv(_anchorB);
    if (_max < 0.0f) {
        _max = PhysicsHelper::cpfloat2float(cpvdist(cpBodyLocalToWorld(cpBodyA(), a), cpBodyLocalToWorld(cpBodyB(), b)));
        _min = _max;
    }
    return addConstraint(cpSlideJointNew(cpBodyA(), cpBodyB(), a, b, _min, _max));
}

void PhysicsJointLimit::setMin(float min)
{
    if (!std::isfinite(min)) return;
    _min = min;
    if (!_cpConstraints.empty()) cpSlideJointSetMin(_cpConstraints.front(), min);
}

void PhysicsJointLimit::setMax(float max)
{
    if (!std::isfinite(max)) return;
    _max = max;
    if (!_cpConstraints.empty()) cpSlideJointSetMax(_cpConstraints.front(), max);
}

// Pin

PhysicsJointPin* PhysicsJointPin::construct(PhysicsBody* a, PhysicsBody* b, const Vec2& pivotInWorld)
{
    auto* joint = make<PhysicsJointPin>(a, b);
    if (!joint) return nullptr;
    if (!physics_joint::isFinite(pivotInWorld)) return physics_joint::refuse(joint, "PhysicsJointPin: bad pivot");
    joint->_pivot = pivotInWorld;
    return joint;
}

PhysicsJointPin* PhysicsJointPin::construct(PhysicsBody* a, PhysicsBody* b, const Vec2& anchorA,
                                            const Vec2& anchorB)
{
    auto* joint = make<PhysicsJointPin>(a, b);
    if (!joint) return nullptr;
    if (!physics_joint::isFinite(anchorA) || !physics_joint::isFinite(anchorB)) {
        return physics_joint::refuse(joint, "PhysicsJointPin: bad anchors");
    }
    joint->_useWorldPivot = false;
    joint->_anchorA = anchorA;
    joint->_anchorB = anchorB;
    return joint;
}

bool PhysicsJointPin::createConstraints()
{
    if (_useWorldPivot) return addConstraint(cpPivotJointNew(cpBodyA(), cpBodyB(), PhysicsHelper::point2cpv(_pivot)));
    return addConstraint(cpPivotJointNew2(cpBodyA(), cpBodyB(), PhysicsHelper::point2cpv(_anchorA),
                                          PhysicsHelper::point2cpv(_anchorB)));
}

// Distance

PhysicsJointDistance* PhysicsJointDistance::construct(PhysicsBody* a, PhysicsBody* b, const Vec2& anchorA,
                                                      const Vec2& anchorB)
{
    auto* joint = make<PhysicsJointDistance>(a, b);
    if (!joint) return nullptr;
    if (!physics_joint::isFinite(anchorA) || !physics_joint::isFinite(anchorB)) {
        return physics_joint::refuse(joint, "PhysicsJointDistance: bad anchors");
    }
    joint->_anchorA = anchorA;
    joint->_anchorB = anchorB;
    return joint;
}

bool PhysicsJointDistance::createConstraints()
{
    cpConstraint* pin = cpPinJointNew(cpBodyA(), cpBodyB(), PhysicsHelper::point2cpv(_anchorA),
                                      PhysicsHelper::point2cpv(_anchorB));
    if (pin && _distance >= 0.0f) cpPinJointSetDist(pin, _distance);
    return addConstraint(pin);
}

float PhysicsJointDistance::getDistance() const
{
    if (_cpConstraints.empty()) return _distance;
    return PhysicsHelper::cpfloat2float(cpPinJointGetDist(_cpConstraints.front()));
}

void PhysicsJointDistance::setDistance(float distance)
{
    if (!(distance >= 0.0f) || !std::isfinite(distance)) return;
    _distance = distance;
    if (!_cpConstraints.empty()) cpPinJointSetDist(_cpConstraints.front(), distance);
}

// Spring

PhysicsJointSpring* PhysicsJointSpring::construct(PhysicsBody* a, PhysicsBody* b, const Vec2& anchorA,
                                                  const Vec2& anchorB, float stiffness, float damping)
{
    auto* joint = make<PhysicsJointSpring>(a, b);
    if (!joint) return nullptr;
    if (!physics_joint::isFinite(anchorA) || !physics_joint::isFinite(anchorB) || !std::isfinite(stiffness) ||
        !std::isfinite(damping)) {
        return physics_joint::refuse(joint, "PhysicsJointSpring: bad anchors, stiffness or damping");
    }
    joint->_anchorA = anchorA;
    joint->_anchorB = anchorB;
    joint->_stiffness = stiffness;
    joint->_damping = damping;
    return joint;
}

bool PhysicsJointSpring::createConstraints()
{
    cpVect a = PhysicsHelper::point2cpv(_anchorA);
    cpVect b = PhysicsHelper::point2cpv(_anchorB);
    cpFloat rest = _restLength >= 0.0f
                       ? _restLength
                       : cpvdist(cpBodyLocalToWorld(cpBodyA(), a), cpBodyLocalToWorld(cpBodyB(), b));
    return addConstraint(cpDampedSpringNew(cpBodyA(), cpBodyB(), a, b, rest, _stiffness, _damping));
}

float PhysicsJointSpring::getRestLength() const
{
    if (_cpConstraints.empty()) return _restLength;
    return PhysicsHelper::cpfloat2float(cpDampedSpringGetRestLength(_cpConstraints.front()));
}

void PhysicsJointSpring::setRestLength(float length)
{
    if (!(length >= 0.0f) || !std::isfinite(length)) return;
    _restLength = length;
    if (!_cpConstraints.empty()) cpDampedSpringSetRestLength(_cpConstraints.front(), length);
}

void PhysicsJointSpring::setStiffness(float stiffness)
{
    if (!std::isfinite(stiffness)) return;
    _stiffness = stiffness;
    if (!_cpConstraints.empty()) cpDampedSpringSetStiffness(_cpConstraints.front(), stiffness);
}

void PhysicsJointSpring::setDamping(float damping)
{
    if (!std::isfinite(damping)) return;
    _damping = damping;
    if (!_cpConstraints.empty()) cpDampedSpringSetDamping(_cpConstraints.front(), damping);
}

// Groove

PhysicsJointGroove* PhysicsJointGroove::construct(PhysicsBody* a, PhysicsBody* b, const Vec2& grooveA,
                                                  const Vec2& grooveB, const Vec2& anchorB)
{
    auto* joint = make<PhysicsJointGroove>(a, b);
    if (!joint) return nullptr;
    if (!physics_joint::isFinite(grooveA) || !physics_joint::isFinite(grooveB) || !physics_joint::isFinite(anchorB)) {
        return physics_joint::refuse(joint, "PhysicsJointGroove: bad groove or anchor");
    }
    joint->_grooveA = grooveA;
    joint->_grooveB = grooveB;
    joint->_anchorB = anchorB;
    return joint;
}

bool PhysicsJointGroove::createConstraints()
{
    return addConstraint(cpGrooveJointNew(cpBodyA(), cpBodyB(), PhysicsHelper::point2cpv(_grooveA),
                                          PhysicsHelper::point2cpv(_grooveB), PhysicsHelper::point2cpv(_anchorB)));
}

// Rotary spring

PhysicsJointRotarySpring* PhysicsJointRotarySpring::construct(PhysicsBody* a, PhysicsBody* b, float stiffness,
                                                              float damping)
{
    auto* joint = make<PhysicsJointRotarySpring>(a, b);
    if (!joint) return nullptr;
    if (!std::isfinite(stiffness) || !std::isfinite(damping)) {
        return physics_joint::refuse(joint, "PhysicsJointRotarySpring: bad stiffness or damping");
    }
    joint->_stiffness = stiffness;
    joint->_damping = damping;
    return joint;
}

bool PhysicsJointRotarySpring::createConstraints()
{
    cpFloat rest = cpBodyGetAngle(cpBodyB()) - cpBodyGetAngle(cpBodyA());
    return addConstraint(cpDampedRotarySpringNew(cpBodyA(), cpBodyB(), rest, _stiffness, _damping));
}

// Rotary limit

PhysicsJointRotaryLimit* PhysicsJointRotaryLimit::construct(PhysicsBody* a, PhysicsBody* b, float min, float max)
{
    auto* joint = make<PhysicsJointRotaryLimit>(a, b);
    if (!joint) return nullptr;
    if (!std::isfinite(min) || !std::isfinite(max)) {
        return physics_joint::refuse(joint, "PhysicsJointRotaryLimit: bad limits");
    }
    joint->_min = min;
    joint->_max = max;
    return joint;
}

PhysicsJointRotaryLimit* PhysicsJointRotaryLimit::construct(PhysicsBody* a, PhysicsBody* b)
{
    auto* joint = construct(a, b, 0.0f, 0.0f);
    if (joint) joint->_max = NAN;
    return joint;
}

bool PhysicsJointRotaryLimit::createConstraints()
{
    if (std::isnan(_max)) {
        _min = _max = PhysicsHelper::cpfloat2float(cpBodyGetAngle(cpBodyB()) - cpBodyGetAngle(cpBodyA()));
    }
    return addConstraint(cpRotaryLimitJointNew(cpBodyA(), cpBodyB(), _min, _max));
}

// Ratchet

PhysicsJointRatchet* PhysicsJointRatchet::construct(PhysicsBody* a, PhysicsBody* b, float phase, float ratchet)
{
    auto* joint = make<PhysicsJointRatchet>(a, b);
    if (!joint) return nullptr;
    if (!std::isfinite(phase) || !std::isfinite(ratchet)) {
        return physics_joint::refuse(joint, "PhysicsJointRatchet: bad phase or ratchet");
    }
    joint->_phase = phase;
    joint->_ratchet = ratchet;
    return joint;
}

bool PhysicsJointRatchet::createConstraints()
{
    return addConstraint(cpRatchetJointNew(cpBodyA(), cpBodyB(), _phase, _ratchet));
}

// Gear

PhysicsJointGear* PhysicsJointGear::construct(PhysicsBody* a, PhysicsBody* b, float phase, float ratio)
{
    auto* joint = make<PhysicsJointGear>(a, b);
    if (!joint) return nullptr;
    if (!std::isfinite(phase) || !std::isfinite(ratio) || ratio == 0.0f) {
        return physics_joint::refuse(joint, "PhysicsJointGear: bad phase or ratio");
    }
    joint->_phase = phase;
    joint->_ratio = ratio;
    return joint;
}

bool PhysicsJointGear::createConstraints()
{
    return addConstraint(cpGearJointNew(cpBodyA(), cpBodyB(), _phase, _ratio));
}

// Motor

PhysicsJointMotor* PhysicsJointMotor::construct(PhysicsBody* a, PhysicsBody* b, float rate)
{
    auto* joint = make<PhysicsJointMotor>(a, b);
    if (!joint) return nullptr;
    if (!std::isfinite(rate)) return physics_joint::refuse(joint, "PhysicsJointMotor: bad rate");
    joint->_rate = rate;
    return joint;
}

bool PhysicsJointMotor::createConstraints()
{
    return addConstraint(cpSimpleMotorNew(cpBodyA(), cpBodyB(), _rate));
}

void PhysicsJointMotor::setRate(float rate)
{
    if (!std::isfinite(rate)) return;
    _rate = rate;
    if (!_cpConstraints.empty()) cpSimpleMotorSetRate(_cpConstraints.front(), rate);
}

} // namespace vexel
