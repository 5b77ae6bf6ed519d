#include "vexel/physics3d/VXPhysics3DObject.h"

#include <algorithm>
#include <new>

#include "btBulletDynamicsCommon.h"
#include "hostkit/foundation/LinkedOnDemand.h"
#include "vexel/physics3d/VXPhysics3D.h"
#include "vexel/physics3d/VXPhysics3DConstraint.h"
#include "vexel/physics3d/VXPhysics3DShape.h"
#include "vexel/physics3d/VXPhysics3DWorld.h"

namespace vexel {

Physics3DObject::~Physics3DObject()
{
    setPhysicsWorld(nullptr);
}

void Physics3DObject::setPhysicsWorld(Physics3DWorld* world)
{
    if (world == _physicsWorld) return;
    if (_physicsWorld) _physicsWorld->forgetNamingObject(this);
    _physicsWorld = world;
    if (_physicsWorld) _physicsWorld->noteNamingObject(this);
}

void Physics3DObject::setCollisionCallback(const CollisionCallback& callback)
{
    _collisionCallback = callback;
    // The world caches whether any of its objects wants reports: it must look again.
    if (_listingWorld) _listingWorld->_needCollisionChecking = true;
}

Physics3DRigidBody* Physics3DRigidBody::create(Physics3DRigidBodyDes* info)
{
    if (!hostkit::loadLinkedOnDemand(hostkit::LinkedOnDemand::Physics)) return nullptr;
    return createAutoreleased(new (std::nothrow) Physics3DRigidBody(),
                              [info](Physics3DRigidBody* body) { return body->init(info); });
}

Physics3DRigidBody::Physics3DRigidBody() = default;

Physics3DRigidBody::~Physics3DRigidBody()
{
    // Every constraint that joins this body retains it: none is left to list it.
    _constraintList.clear();
    if (_btRigidBody) {
        delete _btRigidBody->getMotionState();
        delete _btRigidBody;
    }
    VX_SAFE_RELEASE_NULL(_physics3DShape);
}

bool Physics3DRigidBody::init(Physics3DRigidBodyDes* info)
{
    if (!info || !info->shape || !info->shape->getbtShape() || _btRigidBody) return false;
    btCollisionShape* shape = info->shape->getbtShape();
    btVector3 inertia = convertVec3ToBtVector3(info->localInertia);
    if (info->mass != 0.0f) shape->calculateLocalInertia(info->mass, inertia);
    auto* motionState = new btDefaultMotionState(convertMat4ToBtTransform(info->originalTransform));
    if (!motionState) return false;
    const btRigidBody::btRigidBodyConstructionInfo construction(info->mass, motionState, shape, inertia);
    _btRigidBody = new btRigidBody(construction);
    if (!_btRigidBody) {
        delete motionState;
        return false;
    }
    _type = ObjType::RIGID_BODY;
    _physics3DShape = info->shape;
    _physics3DShape->retain();
    if (info->disableSleep) _btRigidBody->setActivationState(DISABLE_DEACTIVATION);
    return true;
}

Mat4 Physics3DRigidBody::getWorldTransform() const
{
    return _btRigidBody ? convertBtTransformToMat4(_btRigidBody->getWorldTransform()) : Mat4::IDENTITY;
}

// Each operation reaches the Bullet body only when there is one.
#define VX_BODY_SET(call) \
    if (!_btRigidBody) return; \
    _btRigidBody->call
#define VX_BODY_GET_VEC3(call) \
    return _btRigidBody ? convertBtVector3ToVec3(_btRigidBody->call) : Vec3::ZERO
#define VX_BODY_GET_FLOAT(call) \
    return _btRigidBody ? static_cast<float>(_btRigidBody->call) : 0.0f

void Physics3DRigidBody::setLinearVelocity(const Vec3& v) { VX_BODY_SET(setLinearVelocity(convertVec3ToBtVector3(v))); }
Vec3 Physics3DRigidBody::getLinearVelocity() const { VX_BODY_GET_VEC3(getLinearVelocity()); }
void Physics3DRigidBody::setAngularVelocity(const Vec3& v) { VX_BODY_SET(setAngularVelocity(convertVec3ToBtVector3(v))); }
Vec3 Physics3DRigidBody::getAngularVelocity() const { VX_BODY_GET_VEC3(getAngularVelocity()); }
void Physics3DRigidBody::setLinearFactor(const Vec3& f) { VX_BODY_SET(setLinearFactor(convertVec3ToBtVector3(f))); }
Vec3 Physics3DRigidBody::getLinearFactor() const { VX_BODY_GET_VEC3(getLinearFactor()); }
void Physics3DRigidBody::setAngularFactor(const Vec3& f) { VX_BODY_SET(setAngularFactor(convertVec3ToBtVector3(f))); }
void Physics3DRigidBody::setAngularFactor(float f) { VX_BODY_SET(setAngularFactor(f)); }
Vec3 Physics3DRigidBody::getAngularFactor() const { VX_BODY_GET_VEC3(getAngularFactor()); }
void Physics3DRigidBody::applyForce(const Vec3& force, const Vec3& at)
{
    VX_BODY_SET(applyForce(convertVec3ToBtVector3(force), convertVec3ToBtVector3(at)));
}
void Physics3DRigidBody::applyImpulse(const Vec3& impulse, const Vec3& at)
{
    VX_BODY_SET(applyImpulse(convertVec3ToBtVector3(impulse), convertVec3ToBtVector3(at)));
}
void Physics3DRigidBody::applyCentralForce(const Vec3& f) { VX_BODY_SET(applyCentralForce(convertVec3ToBtVector3(f))); }
void Physics3DRigidBody::applyCentralImpulse(const Vec3& i) { VX_BODY_SET(applyCentralImpulse(convertVec3ToBtVector3(i))); }
void Physics3DRigidBody::applyTorque(const Vec3& t) { VX_BODY_SET(applyTorque(convertVec3ToBtVector3(t))); }
void Physics3DRigidBody::applyTorqueImpulse(const Vec3& t) { VX_BODY_SET(applyTorqueImpulse(convertVec3ToBtVector3(t))); }
void Physics3DRigidBody::applyDamping(float timeStep) { VX_BODY_SET(applyDamping(timeStep)); }
Vec3 Physics3DRigidBody::getTotalForce() const { VX_BODY_GET_VEC3(getTotalForce()); }
Vec3 Physics3DRigidBody::getTotalTorque() const { VX_BODY_GET_VEC3(getTotalTorque()); }
void Physics3DRigidBody::setMassProps(float mass, const Vec3& inertia)
{
    VX_BODY_SET(setMassProps(mass, convertVec3ToBtVector3(inertia)));
}
float Physics3DRigidBody::getInvMass() const { VX_BODY_GET_FLOAT(getInvMass()); }
void Physics3DRigidBody::setInvInertiaDiagLocal(const Vec3& v) { VX_BODY_SET(setInvInertiaDiagLocal(convertVec3ToBtVector3(v))); }
Vec3 Physics3DRigidBody::getInvInertiaDiagLocal() const { VX_BODY_GET_VEC3(getInvInertiaDiagLocal()); }
void Physics3DRigidBody::setGravity(const Vec3& g) { VX_BODY_SET(setGravity(convertVec3ToBtVector3(g))); }
Vec3 Physics3DRigidBody::getGravity() const { VX_BODY_GET_VEC3(getGravity()); }
void Physics3DRigidBody::setDamping(float linear, float angular) { VX_BODY_SET(setDamping(linear, angular)); }
float Physics3DRigidBody::getLinearDamping() const { VX_BODY_GET_FLOAT(getLinearDamping()); }
float Physics3DRigidBody::getAngularDamping() const { VX_BODY_GET_FLOAT(getAngularDamping()); }
void Physics3DRigidBody::setCenterOfMassTransform(const Mat4& t)
{
    VX_BODY_SET(setCenterOfMassTransform(convertMat4ToBtTransform(t)));
}
Mat4 Physics3DRigidBody::getCenterOfMassTransform() const
{
    return _btRigidBody ? convertBtTransformToMat4(_btRigidBody->getCenterOfMassTransform()) : Mat4::IDENTITY;
}
void Physics3DRigidBody::setFriction(float v) { VX_BODY_SET(setFriction(v)); }
float Physics3DRigidBody::getFriction() const { VX_BODY_GET_FLOAT(getFriction()); }
void Physics3DRigidBody::setRestitution(float v) { VX_BODY_SET(setRestitution(v)); }
float Physics3DRigidBody::getRestitution() const { VX_BODY_GET_FLOAT(getRestitution()); }
void Physics3DRigidBody::setRollingFriction(float v) { VX_BODY_SET(setRollingFriction(v)); }
float Physics3DRigidBody::getRollingFriction() const { VX_BODY_GET_FLOAT(getRollingFriction()); }
void Physics3DRigidBody::setHitFraction(float v) { VX_BODY_SET(setHitFraction(v)); }
float Physics3DRigidBody::getHitFraction() const { VX_BODY_GET_FLOAT(getHitFraction()); }
void Physics3DRigidBody::setCcdMotionThreshold(float v) { VX_BODY_SET(setCcdMotionThreshold(v)); }
float Physics3DRigidBody::getCcdMotionThreshold() const { VX_BODY_GET_FLOAT(getCcdMotionThreshold()); }
void Physics3DRigidBody::setCcdSweptSphereRadius(float v) { VX_BODY_SET(setCcdSweptSphereRadius(v)); }
float Physics3DRigidBody::getCcdSweptSphereRadius() const { VX_BODY_GET_FLOAT(getCcdSweptSphereRadius()); }

#undef VX_BODY_SET
#undef VX_BODY_GET_VEC3
#undef VX_BODY_GET_FLOAT

void Physics3DRigidBody::setActive(bool active)
{
    if (_btRigidBody) _btRigidBody->setActivationState(active ? ACTIVE_TAG : WANTS_DEACTIVATION);
}

void Physics3DRigidBody::setKinematic(bool kinematic)
{
    if (!_btRigidBody) return;
    int flags = _btRigidBody->getCollisionFlags();
    if (kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    else flags &= ~btCollisionObject::CF_KINEMATIC_OBJECT;
    _btRigidBody->setCollisionFlags(flags);
    _btRigidBody->setActivationState(kinematic ? DISABLE_DEACTIVATION : ACTIVE_TAG);
}

bool Physics3DRigidBody::isKinematic() const
{
    return _btRigidBody && _btRigidBody->isKinematicObject();
}

void Physics3DRigidBody::addConstraint(Physics3DConstraint* constraint)
{
    if (!constraint || (constraint->getBodyA() != this && constraint->getBodyB() != this)) return;
    if (std::find(_constraintList.begin(), _constraintList.end(), constraint) != _constraintList.end()) return;
    _constraintList.push_back(constraint);
}

void Physics3DRigidBody::removeConstraint(Physics3DConstraint* constraint)
{
    auto listed = std::find(_constraintList.begin(), _constraintList.end(), constraint);
    if (listed == _constraintList.end()) return;
    _constraintList.erase(listed);
}

void Physics3DRigidBody::removeConstraint(unsigned int index)
{
    if (index < _constraintList.size()) removeConstraint(_constraintList[index]);
}

Physics3DConstraint* Physics3DRigidBody::getConstraint(unsigned int index) const
{
    return index < _constraintList.size() ? _constraintList[index] : nullptr;
}

} // namespace vexel
