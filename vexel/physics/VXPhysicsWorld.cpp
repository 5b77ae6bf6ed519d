#include "vexel/physics/VXPhysicsWorld.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <new>
#include <unordered_set>

#include "vexel/core/VXEventDispatcher.h"
#include "vexel/core/VXLog.h"
#include "vexel/physics/VXPhysicsDebugDraw.h"
#include "vexel/physics/VXPhysicsHelper.h"

namespace vexel {

namespace physics_world {

template <typename T>
bool eraseFrom(std::vector<T*>& list, T* item)
{
    auto it = std::find(list.begin(), list.end(), item);
    if (it == list.end()) return false;
    list.erase(it);
    return true;
}

template <typename T>
bool contains(const std::vector<T*>& list, T* item)
{
    return std::find(list.begin(), list.end(), item) != list.end();
}

// Chipmunk lets shapes in or out of a space only between steps: these run once the step is over.
void addShapeLater(cpSpace* space, void* key, void* data)
{
    auto* cpShape = static_cast<::cpShape*>(key);
    auto* shape = static_cast<PhysicsShape*>(data);
    PhysicsBody* body = shape->getBody();
    bool wanted = body && body->getWorld() && body->getWorld()->getCPSpace() == space;
    if (wanted && !cpShapeGetSpace(cpShape)) cpSpaceAddShape(space, cpShape);
    shape->release();
}

struct ShapeRemoval {
    PhysicsShape* shape;
    ::cpShape* cpShape;
};

void removeShapeLater(cpSpace* space, void* key, void* data)
{
    auto* removal = static_cast<ShapeRemoval*>(data);
    if (cpSpaceContainsShape(space, removal->cpShape)) cpSpaceRemoveShape(space, removal->cpShape);
    removal->shape->detachFromCPBodies();
    removal->shape->release();
    delete removal;
    (void)key;
}

// A body still held by another world's space waits until that world lets it go.
bool isHeldByOtherSpace(PhysicsBody* body, cpSpace* space)
{
    cpSpace* bodySpace = cpBodyGetSpace(body->getCPBody());
    if (bodySpace && bodySpace != space) return true;
    for (PhysicsShape* shape : body->getShapes()) {
        for (::cpShape* cpShape : shape->getCPShapes()) {
            cpSpace* shapeSpace = cpShapeGetSpace(cpShape);
            if (shapeSpace && shapeSpace != space) return true;
        }
    }
    return false;
}

struct QueryContext {
    PhysicsWorld* world;
    void* data;
    bool stopped = false;
    std::unordered_set<PhysicsShape*> seen;
};

struct RayCastContext : QueryContext {
    const PhysicsRayCastCallbackFunc* func;
    Vec2 start, end;
};

struct ShapeQueryContext : QueryContext {
    const PhysicsQueryRectCallbackFunc* func;
};

void rayCastHit(::cpShape* cpShape, cpVect point, cpVect normal, cpFloat alpha, void* data)
{
    auto* context = static_cast<RayCastContext*>(data);
    PhysicsShape* shape = PhysicsShape::getShapeOf(cpShape);
    if (context->stopped || !shape) return;
    PhysicsRayCastInfo info;
    info.shape = shape;
    info.start = context->start;
    info.end = context->end;
    info.contact = PhysicsHelper::cpv2point(point);
    info.normal = PhysicsHelper::cpv2point(normal);
    info.fraction = PhysicsHelper::cpfloat2float(alpha);
    info.data = context->data;
    context->stopped = !(*context->func)(*context->world, info, context->data);
}

void shapeHit(::cpShape* cpShape, ShapeQueryContext* context)
{
    PhysicsShape* shape = PhysicsShape::getShapeOf(cpShape);
    // Edge boxes and chains are several Chipmunk shapes: each shape is reported once.
    if (context->stopped || !shape || !context->seen.insert(shape).second) return;
    context->stopped = !(*context->func)(*context->world, *shape, context->data);
}

void rectHit(::cpShape* cpShape, void* data)
{
    shapeHit(cpShape, static_cast<ShapeQueryContext*>(data));
}

void pointHit(::cpShape* cpShape, cpVect, cpFloat, cpVect, void* data)
{
    shapeHit(cpShape, static_cast<ShapeQueryContext*>(data));
}

} // namespace physics_world

PhysicsWorld* PhysicsWorld::construct(Scene* scene)
{
    auto* world = new (std::nothrow) PhysicsWorld(scene);
    if (world && world->init()) return world;
    delete world;
    return nullptr;
}

PhysicsWorld::PhysicsWorld(Scene* scene) : _scene(scene) {}

bool PhysicsWorld::init()
{
    _space = cpSpaceNew();
    if (!_space) return false;
    cpSpaceSetGravity(_space, PhysicsHelper::point2cpv(_gravity));
    cpCollisionHandler* handler = cpSpaceAddDefaultCollisionHandler(_space);
    handler->beginFunc = beginCallback;
    handler->preSolveFunc = preSolveCallback;
    handler->postSolveFunc = postSolveCallback;
    handler->separateFunc = separateCallback;
    handler->userData = this;
    return true;
}

PhysicsWorld::~PhysicsWorld()
{
    // Contacts that end because the world goes are not reported: the scene is already going.
    _destroying = true;
    removeAllJoints(true);
    removeAllBodies();
    _pendingBodyAdds.clear();
    _pendingBodyRemovals.clear();
    std::vector<PhysicsJoint*> pending = std::move(_pendingJointAdds);
    for (PhysicsJoint* joint : pending) joint->_queuedIn = nullptr;
    if (_space) cpSpaceFree(_space);
    VX_SAFE_DELETE(_debugDraw);
}

void PhysicsWorld::addJoint(PhysicsJoint* joint)
{
    if (!joint) return;
    if (joint->_world && joint->_world != this) joint->_world->removeJoint(joint, false);
    if (joint->_queuedIn && joint->_queuedIn != this) joint->_queuedIn->removeJoint(joint, false);
    if (physics_world::eraseFrom(_pendingJointRemovals, joint)) return;
    if (physics_world::contains(_joints, joint) || physics_world::contains(_pendingJointAdds, joint)) return;
    _pendingJointAdds.push_back(joint);
    joint->_queuedIn = this;
}

void PhysicsWorld::removeJoint(PhysicsJoint* joint, bool destroy)
{
    if (!joint) return;
    bool ours = joint->_world == this || joint->_queuedIn == this;
    if (!ours) {
        if (destroy) log("PhysicsWorld: a joint of another world cannot be removed and destroyed here");
        return;
    }
    joint->_destroyMark = destroy;
    if (physics_world::eraseFrom(_pendingJointAdds, joint)) {
        joint->_queuedIn = nullptr;
        // Never added, yet asked to go for good: nothing else would ever delete it.
        if (destroy) delete joint;
        return;
    }
    if (!cpSpaceIsLocked(_space)) {
        doRemoveJoint(joint);
    } else if (!physics_world::contains(_pendingJointRemovals, joint)) {
        _pendingJointRemovals.push_back(joint);
    }
}

void PhysicsWorld::removeAllJoints(bool destroy)
{
    std::vector<PhysicsJoint*> joints = _joints;
    for (PhysicsJoint* joint : joints) removeJoint(joint, destroy);
}

void PhysicsWorld::removeBody(PhysicsBody* body)
{
    if (!body || body->_world != this) return;
    std::vector<PhysicsJoint*> joints = body->_joints;
    for (PhysicsJoint* joint : joints) removeJoint(joint, true);
    body->_joints.clear();
    removeBodyOrDelay(body);
    body->_world = nullptr;
    _bodies.eraseObject(body);
}

void PhysicsWorld::removeBody(int tag)
{
    removeBody(getBody(tag));
}

void PhysicsWorld::removeAllBodies()
{
    for (PhysicsBody* body : _bodies) {
        removeBodyOrDelay(body);
        body->_world = nullptr;
    }
    _bodies.clear();
}

void PhysicsWorld::addBody(PhysicsBody* body)
{
    if (!body || body->_world == this) return;
    body->retain();
    if (body->_world) body->removeFromWorld();
    addBodyOrDelay(body);
    _bodies.pushBack(body);
    body->_world = this;
    body->release();
}

void PhysicsWorld::addShape(PhysicsShape* shape)
{
    if (!shape) return;
    for (cpShape* cpShape : shape->getCPShapes()) {
        if (cpShapeGetSpace(cpShape) == _space) continue;
        if (cpShapeGetSpace(cpShape)) {
            log("PhysicsWorld: a shape of another world cannot join this one");
            continue;
        }
        if (!cpSpaceIsLocked(_space)) {
            cpSpaceAddShape(_space, cpShape);
        } else if (cpSpaceAddPostStepCallback(_space, physics_world::addShapeLater, cpShape, shape)) {
            shape->retain();
        }
    }
}

void PhysicsWorld::removeShape(PhysicsShape* shape)
{
    if (!shape) return;
    for (cpShape* cpShape : shape->getCPShapes()) {
        if (!cpSpaceContainsShape(_space, cpShape)) continue;
        if (!cpSpaceIsLocked(_space)) {
            cpSpaceRemoveShape(_space, cpShape);
            continue;
        }
        auto* removal = new (std::nothrow) physics_world::ShapeRemoval{shape, cpShape};
        if (!removal) continue;
        // Keyed apart from a pending add of the same shape, which Chipmunk would otherwise refuse.
        void* key = &removal->cpShape;
        if (cpSpaceAddPostStepCallback(_space, physics_world::removeShapeLater, key, removal)) {
            shape->retain();
        } else {
            delete removal;
        }
    }
}

void PhysicsWorld::update(float delta, bool userCall)
{
    if (cpSpaceIsLocked(_space)) {
        log("PhysicsWorld: the world cannot be stepped from inside its own step");
        return;
    }
    // Joints leave before bodies: a removed body may be freed, and its joints' constraints with it.
    if (!_pendingJointRemovals.empty()) {
        std::vector<PhysicsJoint*> removals = std::move(_pendingJointRemovals);
        _pendingJointRemovals.clear();
        for (PhysicsJoint* joint : removals) doRemoveJoint(joint);
    }
    if (_bodyTransformDirty || !_pendingBodyAdds.empty()) {
        if (_bodyTransformUpdater) _bodyTransformUpdater();
        updateBodies();
        _bodyTransformDirty = false;
    } else if (!_pendingBodyRemovals.empty()) {
        updateBodies();
    }
    if (!_pendingJointAdds.empty() || !_pendingJointRemovals.empty()) updateJoints();

    if (!(delta >= FLT_EPSILON) || !std::isfinite(delta)) return;

    if (userCall) {
        cpSpaceStep(_space, delta);
        for (PhysicsBody* body : _bodies) body->update(delta);
    } else {
        _accumulatedTime += delta;
        if (++_updateRateCounter >= _updateRate) {
            if (_substeps >= 1) {
                float dt = _accumulatedTime * _speed / _substeps;
                for (int i = 0; i < _substeps; ++i) {
                    cpSpaceStep(_space, dt);
                    for (PhysicsBody* body : _bodies) body->update(dt);
                }
            }
            _updateRateCounter = 0;
            _accumulatedTime = 0.0f;
        }
    }
    if (_debugDrawMask != DEBUGDRAW_NONE) debugDraw();
}

void PhysicsWorld::debugDraw()
{
    if (!_debugDraw) _debugDraw = PhysicsDebugDraw::construct(_scene);
    if (!_debugDraw || !_debugDraw->begin()) return;
    // Without bodies the cleared drawing stays empty, rather than showing bodies that have gone.
    if (!_bodies.empty()) {
        if (_debugDrawMask & DEBUGDRAW_SHAPE) {
            for (PhysicsBody* body : _bodies) {
                if (!body->isEnabled()) continue;
                for (PhysicsShape* shape : body->getShapes()) _debugDraw->drawShape(*shape);
            }
        }
        if (_debugDrawMask & DEBUGDRAW_JOINT) {
            for (PhysicsJoint* joint : _joints) _debugDraw->drawJoint(*joint);
        }
    }
    _debugDraw->end();
}

void PhysicsWorld::setDebugDrawMask(int mask)
{
    // The drawing would otherwise stay on screen as it was last drawn.
    if (mask == DEBUGDRAW_NONE) VX_SAFE_DELETE(_debugDraw);
    _debugDrawMask = mask;
}

bool PhysicsWorld::collisionBeginCallback(PhysicsContact& contact)
{
    PhysicsShape* shapeA = contact.getShapeA();
    PhysicsShape* shapeB = contact.getShapeB();
    PhysicsBody* bodyA = shapeA->getBody();
    PhysicsBody* bodyB = shapeB->getBody();
    if (bodyA) {
        std::vector<PhysicsJoint*> joints = bodyA->_joints;
        for (PhysicsJoint* joint : joints) {
            if (!physics_world::contains(_joints, joint) || joint->isCollisionEnabled()) continue;
            PhysicsBody* other = joint->getBodyA() == bodyA ? joint->getBodyB() : joint->getBodyA();
            if (other == bodyB) {
                contact._notify = false;
                return false;
            }
        }
    }
    if ((shapeA->getCategoryBitmask() & shapeB->getContactTestBitmask()) == 0 ||
        (shapeA->getContactTestBitmask() & shapeB->getCategoryBitmask()) == 0) {
        contact._notify = false;
    }
    bool wanted;
    if (shapeA->getGroup() != 0 && shapeA->getGroup() == shapeB->getGroup()) {
        wanted = shapeA->getGroup() > 0;
    } else {
        wanted = (shapeA->getCategoryBitmask() & shapeB->getCollisionBitmask()) != 0 &&
                 (shapeB->getCategoryBitmask() & shapeA->getCollisionBitmask()) != 0;
    }
    if (contact._notify) dispatchContact(contact, PhysicsContact::EventCode::BEGIN);
    if (!wanted) return false;
    bool result = contact._result;
    contact._result = true;
    return result;
}

bool PhysicsWorld::collisionPreSolveCallback(PhysicsContact& contact)
{
    if (!contact._notify) return true;
    dispatchContact(contact, PhysicsContact::EventCode::PRESOLVE);
    bool result = contact._result;
    contact._result = true;
    return result;
}

void PhysicsWorld::collisionPostSolveCallback(PhysicsContact& contact)
{
    if (contact._notify) dispatchContact(contact, PhysicsContact::EventCode::POSTSOLVE);
}

void PhysicsWorld::collisionSeparateCallback(PhysicsContact& contact)
{
    if (contact._notify) dispatchContact(contact, PhysicsContact::EventCode::SEPARATE);
}

void PhysicsWorld::dispatchContact(PhysicsContact& contact, PhysicsContact::EventCode code)
{
    contact._eventCode = code;
    contact._world = this;
    if (_eventDispatcher && !_destroying) _eventDispatcher->dispatchEvent(&contact);
}

cpBool PhysicsWorld::beginCallback(cpArbiter* arbiter, cpSpace*, cpDataPointer data)
{
    auto* world = static_cast<PhysicsWorld*>(data);
    CP_ARBITER_GET_SHAPES(arbiter, a, b);
    PhysicsContact* contact = PhysicsContact::construct(PhysicsShape::getShapeOf(a), PhysicsShape::getShapeOf(b));
    cpArbiterSetUserData(arbiter, contact);
    // Shapes put into the space by others collide as Chipmunk would by default.
    if (!contact) return cpTrue;
    contact->setArbiter(arbiter);
    return world->collisionBeginCallback(*contact);
}

cpBool PhysicsWorld::preSolveCallback(cpArbiter* arbiter, cpSpace*, cpDataPointer data)
{
    auto* contact = static_cast<PhysicsContact*>(cpArbiterGetUserData(arbiter));
    if (!contact) return cpTrue;
    return static_cast<PhysicsWorld*>(data)->collisionPreSolveCallback(*contact);
}

void PhysicsWorld::postSolveCallback(cpArbiter* arbiter, cpSpace*, cpDataPointer data)
{
    auto* contact = static_cast<PhysicsContact*>(cpArbiterGetUserData(arbiter));
    if (contact) static_cast<PhysicsWorld*>(data)->collisionPostSolveCallback(*contact);
}

void PhysicsWorld::separateCallback(cpArbiter* arbiter, cpSpace*, cpDataPointer data)
{
    auto* contact = static_cast<PhysicsContact*>(cpArbiterGetUserData(arbiter));
    if (!contact) return;
    static_cast<PhysicsWorld*>(data)->collisionSeparateCallback(*contact);
    cpArbiterSetUserData(arbiter, nullptr);
    delete contact;
}

void PhysicsWorld::doAddBody(PhysicsBody* body)
{
    if (!body->isEnabled()) return;
    if (body->isDynamic() && !cpSpaceContainsBody(_space, body->getCPBody())) cpSpaceAddBody(_space, body->getCPBody());
    body->_inSpace = true;
    for (PhysicsShape* shape : body->getShapes()) addShape(shape);
}

void PhysicsWorld::doRemoveBody(PhysicsBody* body)
{
    for (PhysicsShape* shape : body->getShapes()) removeShape(shape);
    if (cpSpaceContainsBody(_space, body->getCPBody())) cpSpaceRemoveBody(_space, body->getCPBody());
    body->_inSpace = false;
}

void PhysicsWorld::doRemoveJoint(PhysicsJoint* joint)
{
    for (cpConstraint* constraint : joint->getCPConstraints()) {
        if (cpSpaceContainsConstraint(_space, constraint)) cpSpaceRemoveConstraint(_space, constraint);
    }
    physics_world::eraseFrom(_joints, joint);
    joint->_world = nullptr;
    if (joint->_bodyA) joint->_bodyA->removeJoint(joint);
    if (joint->_bodyB) joint->_bodyB->removeJoint(joint);
    if (joint->_destroyMark) delete joint;
}

void PhysicsWorld::addBodyOrDelay(PhysicsBody* body)
{
    if (_pendingBodyRemovals.contains(body)) {
        _pendingBodyRemovals.eraseObject(body);
        return;
    }
    if (!_pendingBodyAdds.contains(body)) _pendingBodyAdds.pushBack(body);
}

void PhysicsWorld::removeBodyOrDelay(PhysicsBody* body)
{
    if (_pendingBodyAdds.contains(body)) {
        _pendingBodyAdds.eraseObject(body);
        return;
    }
    if (!cpSpaceIsLocked(_space)) {
        doRemoveBody(body);
    } else if (!_pendingBodyRemovals.contains(body)) {
        _pendingBodyRemovals.pushBack(body);
    }
}

void PhysicsWorld::updateBodies()
{
    if (cpSpaceIsLocked(_space)) return;
    Vector<PhysicsBody*> adds = std::move(_pendingBodyAdds);
    _pendingBodyAdds.clear();
    for (PhysicsBody* body : adds) {
        if (physics_world::isHeldByOtherSpace(body, _space)) {
            _pendingBodyAdds.pushBack(body);
            continue;
        }
        doAddBody(body);
    }
    Vector<PhysicsBody*> removals = std::move(_pendingBodyRemovals);
    _pendingBodyRemovals.clear();
    for (PhysicsBody* body : removals) doRemoveBody(body);
}

void PhysicsWorld::updateJoints()
{
    if (cpSpaceIsLocked(_space)) return;
    std::vector<PhysicsJoint*> adds = std::move(_pendingJointAdds);
    _pendingJointAdds.clear();
    for (PhysicsJoint* joint : adds) {
        joint->_queuedIn = nullptr;
        joint->_world = this;
        if (!joint->initJoint()) {
            delete joint;
            continue;
        }
        _joints.push_back(joint);
        // A joint removed earlier and added again is linked to its bodies once more.
        for (PhysicsBody* body : {joint->_bodyA, joint->_bodyB}) {
            if (body && !physics_world::contains(body->_joints, joint)) body->_joints.push_back(joint);
        }
    }
    std::vector<PhysicsJoint*> removals = std::move(_pendingJointRemovals);
    _pendingJointRemovals.clear();
    for (PhysicsJoint* joint : removals) doRemoveJoint(joint);
}

void PhysicsWorld::forgetJoint(PhysicsJoint* joint)
{
    physics_world::eraseFrom(_joints, joint);
    physics_world::eraseFrom(_pendingJointAdds, joint);
    physics_world::eraseFrom(_pendingJointRemovals, joint);
}

void PhysicsWorld::rayCast(const PhysicsRayCastCallbackFunc& func, const Vec2& start, const Vec2& end, void* data)
{
    if (!func) return;
    physics_world::RayCastContext context;
    context.world = this;
    context.data = data;
    context.func = &func;
    context.start = start;
    context.end = end;
    cpSpaceSegmentQuery(_space, PhysicsHelper::point2cpv(start), PhysicsHelper::point2cpv(end), 0,
                        CP_SHAPE_FILTER_ALL, physics_world::rayCastHit, &context);
}

void PhysicsWorld::queryRect(const PhysicsQueryRectCallbackFunc& func, const Rect& rect, void* data)
{
    if (!func) return;
    physics_world::ShapeQueryContext context;
    context.world = this;
    context.data = data;
    context.func = &func;
    cpBB box = cpBBNew(rect.getMinX(), rect.getMinY(), rect.getMaxX(), rect.getMaxY());
    cpSpaceBBQuery(_space, box, CP_SHAPE_FILTER_ALL, physics_world::rectHit, &context);
}

void PhysicsWorld::queryPoint(const PhysicsQueryPointCallbackFunc& func, const Vec2& point, void* data)
{
    if (!func) return;
    physics_world::ShapeQueryContext context;
    context.world = this;
    context.data = data;
    context.func = &func;
    cpSpacePointQuery(_space, PhysicsHelper::point2cpv(point), 0, CP_SHAPE_FILTER_ALL, physics_world::pointHit,
                      &context);
}

Vector<PhysicsShape*> PhysicsWorld::getShapes(const Vec2& point) const
{
    Vector<PhysicsShape*> shapes;
    const_cast<PhysicsWorld*>(this)->queryPoint(
        [&shapes](PhysicsWorld&, PhysicsShape& shape, void*) {
            shapes.pushBack(&shape);
            return true;
        },
        point, nullptr);
    return shapes;
}

PhysicsShape* PhysicsWorld::getShape(const Vec2& point) const
{
    cpShape* shape = cpSpacePointQueryNearest(_space, PhysicsHelper::point2cpv(point), 0, CP_SHAPE_FILTER_ALL, nullptr);
    return shape ? PhysicsShape::getShapeOf(shape) : nullptr;
}

PhysicsBody* PhysicsWorld::getBody(int tag) const
{
    for (PhysicsBody* body : _bodies) {
        if (body->getTag() == tag) return body;
    }
    return nullptr;
}

void PhysicsWorld::setGravity(const Vec2& gravity)
{
    if (!std::isfinite(gravity.x) || !std::isfinite(gravity.y)) return;
    _gravity = gravity;
    cpSpaceSetGravity(_space, PhysicsHelper::point2cpv(gravity));
}

void PhysicsWorld::setSpeed(float speed)
{
    if (speed >= 0.0f && std::isfinite(speed)) _speed = speed;
}

void PhysicsWorld::setUpdateRate(int rate)
{
    if (rate > 0) _updateRate = rate;
}

void PhysicsWorld::setSubsteps(int steps)
{
    if (steps > 0) _substeps = steps;
}

} // namespace vexel
