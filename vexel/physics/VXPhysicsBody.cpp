#include "vexel/physics/VXPhysicsBody.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "vexel/core/VXLog.h"
#include "vexel/physics/VXPhysicsHelper.h"
#include "vexel/physics/VXPhysicsJoint.h"
#include "vexel/physics/VXPhysicsWorld.h"
#include "vexel/scene/VXNode.h"

namespace vexel {

namespace physics_body {

bool isFinite(const Vec2& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y);
}

bool canChange(const PhysicsBody* body, const char* what)
{
    if (body->getWorld() && cpSpaceIsLocked(body->getWorld()->getCPSpace())) {
        log("PhysicsBody: %s cannot change while the world steps", what);
        return false;
    }
    return true;
}

} // namespace physics_body

PhysicsBody* PhysicsBody::create()
{
    return createAutoreleased(new (std::nothrow) PhysicsBody(), [](PhysicsBody* b) { return b->init(); });
}

PhysicsBody* PhysicsBody::create(float mass)
{
    PhysicsBody* body = create();
    if (body) body->setMass(mass);
    return body;
}

PhysicsBody* PhysicsBody::create(float mass, float moment)
{
    PhysicsBody* body = create(mass);
    if (body) body->setMoment(moment);
    return body;
}

PhysicsBody* PhysicsBody::createWithShape(PhysicsShape* shape, bool dynamic)
{
    if (!shape) return nullptr;
    PhysicsBody* body = create();
    if (!body) return nullptr;
    body->addShape(shape);
    body->setDynamic(dynamic);
    return body;
}

PhysicsBody* PhysicsBody::createCircle(float radius, const PhysicsMaterial& material, const Vec2& offset)
{
    return createWithShape(PhysicsShapeCircle::create(radius, material, offset), true);
}

PhysicsBody* PhysicsBody::createBox(const Size& size, const PhysicsMaterial& material, const Vec2& offset)
{
    return createWithShape(PhysicsShapeBox::create(size, material, offset), true);
}

PhysicsBody* PhysicsBody::createPolygon(const Vec2* points, int count, const PhysicsMaterial& material,
                                        const Vec2& offset)
{
    return createWithShape(PhysicsShapePolygon::create(points, count, material, offset), true);
}

PhysicsBody* PhysicsBody::createEdgeSegment(const Vec2& a, const Vec2& b, const PhysicsMaterial& material,
                                            float border)
{
    return createWithShape(PhysicsShapeEdgeSegment::create(a, b, material, border), false);
}

PhysicsBody* PhysicsBody::createEdgeBox(const Size& size, const PhysicsMaterial& material, float border,
                                        const Vec2& offset)
{
    return createWithShape(PhysicsShapeEdgeBox::create(size, material, border, offset), false);
}

PhysicsBody* PhysicsBody::createEdgePolygon(const Vec2* points, int count, const PhysicsMaterial& material,
                                            float border)
{
    return createWithShape(PhysicsShapeEdgePolygon::create(points, count, material, border), false);
}

PhysicsBody* PhysicsBody::createEdgeChain(const Vec2* points, int count, const PhysicsMaterial& material,
                                          float border)
{
    return createWithShape(PhysicsShapeEdgeChain::create(points, count, material, border), false);
}

bool PhysicsBody::init()
{
    _cpBody = cpBodyNew(1.0, 1.0);
    if (!_cpBody) return false;
    cpBodySetUserData(_cpBody, this);
    return true;
}

PhysicsBody::~PhysicsBody()
{
    // Joints die with either of their bodies: a joint never points at a freed body.
    std::vector<PhysicsJoint*> joints = _joints;
    for (PhysicsJoint* joint : joints) delete joint;
    for (PhysicsShape* shape : _shapes) shape->setBody(nullptr);
    _shapes.clear();
    if (_cpBody) {
        cpSpace* space = cpBodyGetSpace(_cpBody);
        if (space && !cpSpaceIsLocked(space)) cpSpaceRemoveBody(space, _cpBody);
        cpBodyFree(_cpBody);
    }
}

PhysicsShape* PhysicsBody::addShape(PhysicsShape* shape, bool addMassAndMoment)
{
    if (!shape) return nullptr;
    if (shape->getBody() == this) return shape;
    shape->retain();
    if (PhysicsBody* previous = shape->getBody()) previous->removeShape(shape);
    if (shape->getBody()) {
        // The previous body could not let the shape go while its world steps.
        shape->release();
        return nullptr;
    }
    _shapes.pushBack(shape);
    shape->setBody(this);
    shape->release();
    if (addMassAndMoment) {
        addMass(shape->getMass());
        addMoment(shape->getMoment());
    }
    if (_world && _inSpace) _world->addShape(shape);
    return shape;
}

void PhysicsBody::removeShape(PhysicsShape* shape, bool reduceMassAndMoment)
{
    if (!shape || !_shapes.contains(shape)) return;
    if (_world) _world->removeShape(shape);
    if (reduceMassAndMoment) {
        addMass(-shape->getMass());
        addMoment(-shape->getMoment());
    }
    shape->setBody(nullptr);
    _shapes.eraseObject(shape);
}

void PhysicsBody::removeShape(int tag, bool reduceMassAndMoment)
{
    removeShape(getShape(tag), reduceMassAndMoment);
}

void PhysicsBody::removeAllShapes(bool reduceMassAndMoment)
{
    Vector<PhysicsShape*> shapes = _shapes;
    for (PhysicsShape* shape : shapes) removeShape(shape, reduceMassAndMoment);
}

PhysicsShape* PhysicsBody::getShape(int tag) const
{
    for (PhysicsShape* shape : _shapes) {
        if (shape->getTag() == tag) return shape;
    }
    return nullptr;
}

void PhysicsBody::applyForce(const Vec2& force, const Vec2& offset)
{
    if (!_dynamic || !physics_body::isFinite(force) || !physics_body::isFinite(offset)) return;
    cpVect point = cpBodyLocalToWorld(_cpBody, cpvadd(cpBodyGetCenterOfGravity(_cpBody), PhysicsHelper::point2cpv(offset)));
    cpBodyApplyForceAtWorldPoint(_cpBody, PhysicsHelper::point2cpv(force), point);
}

void PhysicsBody::resetForces()
{
    cpBodySetForce(_cpBody, cpvzero);
    cpBodySetTorque(_cpBody, 0);
}

void PhysicsBody::applyImpulse(const Vec2& impulse, const Vec2& offset)
{
    if (!_dynamic || !physics_body::isFinite(impulse) || !physics_body::isFinite(offset)) return;
    cpVect point = cpBodyLocalToWorld(_cpBody, cpvadd(cpBodyGetCenterOfGravity(_cpBody), PhysicsHelper::point2cpv(offset)));
    cpBodyApplyImpulseAtWorldPoint(_cpBody, PhysicsHelper::point2cpv(impulse), point);
}

void PhysicsBody::applyTorque(float torque)
{
    if (!_dynamic || !std::isfinite(torque)) return;
    cpBodySetTorque(_cpBody, cpBodyGetTorque(_cpBody) + torque);
}

void PhysicsBody::setVelocity(const Vec2& velocity)
{
    if (!_dynamic || !physics_body::isFinite(velocity)) return;
    cpBodySetVelocity(_cpBody, PhysicsHelper::point2cpv(velocity));
}

Vec2 PhysicsBody::getVelocity() const
{
    return PhysicsHelper::cpv2point(cpBodyGetVelocity(_cpBody));
}

void PhysicsBody::setAngularVelocity(float velocity)
{
    if (!_dynamic || !std::isfinite(velocity)) return;
    cpBodySetAngularVelocity(_cpBody, velocity);
}

float PhysicsBody::getAngularVelocity() const
{
    return PhysicsHelper::cpfloat2float(cpBodyGetAngularVelocity(_cpBody));
}

Vec2 PhysicsBody::getPosition() const
{
    // Until the first body-transform pass places it, the body stands where its node is.
    if (_positionInitDirty && _owner) {
        Node* parent = _owner->getParent();
        return parent ? parent->convertToWorldSpace(_owner->getPosition()) : _owner->getPosition();
    }
    cpVect p = cpBodyGetPosition(_cpBody);
    return Vec2(PhysicsHelper::cpfloat2float(p.x - _positionOffset.x),
                PhysicsHelper::cpfloat2float(p.y - _positionOffset.y));
}

void PhysicsBody::setPosition(const Vec2& position)
{
    if (!physics_body::isFinite(position)) return;
    _positionInitDirty = false;
    _recordPosition = position;
    cpBodySetPosition(_cpBody, cpv(position.x + _positionOffset.x, position.y + _positionOffset.y));
    reindexStaticShapes();
}

float PhysicsBody::getRotation()
{
    double angle = cpBodyGetAngle(_cpBody);
    if (angle != _recordedAngle) {
        _recordedAngle = angle;
        _recordedRotation = static_cast<float>(-angle * 180.0 / M_PI) - _rotationOffset;
    }
    return _recordedRotation;
}

void PhysicsBody::setRotation(float degrees)
{
    if (!std::isfinite(degrees)) return;
    cpBodySetAngle(_cpBody, -PhysicsHelper::float2cpfloat(degrees + _rotationOffset) * (M_PI / 180.0));
    reindexStaticShapes();
}

void PhysicsBody::reindexStaticShapes()
{
    // Chipmunk finds moved static shapes only once they are indexed again.
    if (_dynamic || !_world || !_inSpace) return;
    cpSpace* space = _world->getCPSpace();
    if (!cpSpaceIsLocked(space)) cpSpaceReindexShapesForBody(space, _cpBody);
}

void PhysicsBody::setScale(float scaleX, float scaleY)
{
    for (PhysicsShape* shape : _shapes) shape->setScale(scaleX, scaleY);
}

void PhysicsBody::setPositionOffset(const Vec2& offset)
{
    if (!physics_body::isFinite(offset)) return;
    Vec2 position = getPosition();
    _positionOffset = offset;
    setPosition(position);
}

void PhysicsBody::setRotationOffset(float degrees)
{
    if (!std::isfinite(degrees)) return;
    float rotation = getRotation();
    _rotationOffset = degrees;
    setRotation(rotation);
    _recordedAngle = NAN;
}

void PhysicsBody::applyMassToCPBody()
{
    if (!_dynamic || !physics_body::canChange(this, "mass")) return;
    // Chipmunk needs a positive mass and moment on every dynamic body.
    cpBodySetMass(_cpBody, _mass > 0.0f ? _mass : 1.0);
    if (!_rotationEnabled) {
        cpBodySetMoment(_cpBody, INFINITY);
    } else {
        cpBodySetMoment(_cpBody, _moment > 0.0f ? _moment : 1.0);
    }
}

void PhysicsBody::setMass(float mass)
{
    if (!(mass > 0.0f) || !std::isfinite(mass)) {
        log("PhysicsBody: a mass must be positive and finite");
        return;
    }
    _mass = mass;
    applyMassToCPBody();
}

void PhysicsBody::addMass(float mass)
{
    if (!std::isfinite(mass) || mass == 0.0f) return;
    _mass = std::max(0.0f, _mass + mass);
    applyMassToCPBody();
}

void PhysicsBody::setMoment(float moment)
{
    if (!(moment > 0.0f)) {
        log("PhysicsBody: a moment must be positive");
        return;
    }
    _moment = moment;
    applyMassToCPBody();
}

void PhysicsBody::addMoment(float moment)
{
    if (std::isnan(moment) || moment == 0.0f) return;
    _moment = std::max(0.0f, _moment + moment);
    applyMassToCPBody();
}

void PhysicsBody::setRotationEnable(bool enable)
{
    _rotationEnabled = enable;
    applyMassToCPBody();
}

void PhysicsBody::setLinearDamping(float damping)
{
    if (!std::isfinite(damping)) return;
    _linearDamping = damping;
    _damping = _linearDamping != 0.0f || _angularDamping != 0.0f;
}

void PhysicsBody::setAngularDamping(float damping)
{
    if (!std::isfinite(damping)) return;
    _angularDamping = damping;
    _damping = _linearDamping != 0.0f || _angularDamping != 0.0f;
}

void PhysicsBody::setDynamic(bool dynamic)
{
    if (dynamic == _dynamic || !physics_body::canChange(this, "the kind of a body")) return;
    _dynamic = dynamic;
    // Chipmunk indexes static and moving shapes apart, and static bodies stay out of the space:
    // a placed body leaves the space and comes back as its new kind.
    bool placed = _world && _inSpace;
    if (placed) _world->doRemoveBody(this);
    cpBodySetType(_cpBody, dynamic ? CP_BODY_TYPE_DYNAMIC : CP_BODY_TYPE_STATIC);
    applyMassToCPBody();
    if (placed) _world->doAddBody(this);
}

void PhysicsBody::setEnabled(bool enable)
{
    if (enable == _enabled) return;
    _enabled = enable;
    if (!_world) return;
    if (enable) {
        _world->addBodyOrDelay(this);
    } else {
        _world->removeBodyOrDelay(this);
    }
}

bool PhysicsBody::isResting() const
{
    return cpBodyIsSleeping(_cpBody);
}

void PhysicsBody::setResting(bool rest)
{
    cpSpace* space = cpBodyGetSpace(_cpBody);
    if (!space || !_dynamic || !physics_body::canChange(this, "resting")) return;
    if (!rest) {
        cpBodyActivate(_cpBody);
        return;
    }
    if (cpSpaceGetSleepTimeThreshold(space) == INFINITY) {
        log("PhysicsBody: bodies cannot rest in a world without sleeping");
        return;
    }
    cpBodySleep(_cpBody);
}

void PhysicsBody::setCategoryBitmask(int bitmask)
{
    for (PhysicsShape* shape : _shapes) shape->setCategoryBitmask(bitmask);
}

void PhysicsBody::setContactTestBitmask(int bitmask)
{
    for (PhysicsShape* shape : _shapes) shape->setContactTestBitmask(bitmask);
}

void PhysicsBody::setCollisionBitmask(int bitmask)
{
    for (PhysicsShape* shape : _shapes) shape->setCollisionBitmask(bitmask);
}

void PhysicsBody::setGroup(int group)
{
    for (PhysicsShape* shape : _shapes) shape->setGroup(group);
}

int PhysicsBody::getCategoryBitmask() const
{
    return _shapes.empty() ? -1 : _shapes.front()->getCategoryBitmask();
}

int PhysicsBody::getContactTestBitmask() const
{
    return _shapes.empty() ? 0 : _shapes.front()->getContactTestBitmask();
}

int PhysicsBody::getCollisionBitmask() const
{
    return _shapes.empty() ? -1 : _shapes.front()->getCollisionBitmask();
}

int PhysicsBody::getGroup() const
{
    return _shapes.empty() ? 0 : _shapes.front()->getGroup();
}

void PhysicsBody::removeFromWorld()
{
    if (_world) _world->removeBody(this);
}

void PhysicsBody::removeJoint(PhysicsJoint* joint)
{
    _joints.erase(std::remove(_joints.begin(), _joints.end(), joint), _joints.end());
}

void PhysicsBody::update(float delta)
{
    if (!_owner || !_dynamic || !_damping || cpBodyIsSleeping(_cpBody)) return;
    cpFloat linear = std::clamp(1.0f - _linearDamping * delta, 0.0f, 1.0f);
    cpFloat angular = std::clamp(1.0f - _angularDamping * delta, 0.0f, 1.0f);
    cpBodySetVelocity(_cpBody, cpvmult(cpBodyGetVelocity(_cpBody), linear));
    cpBodySetAngularVelocity(_cpBody, cpBodyGetAngularVelocity(_cpBody) * angular);
}

} // namespace vexel
