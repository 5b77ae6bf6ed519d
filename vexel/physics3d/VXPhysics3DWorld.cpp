#include "vexel/physics3d/VXPhysics3DWorld.h"

#include <algorithm>
#include <new>

#include "BulletCollision/CollisionDispatch/btGhostObject.h"
#include "btBulletDynamicsCommon.h"
#include "hostkit/foundation/LinkedOnDemand.h"
#include "vexel/core/VXLog.h"
#include "vexel/physics3d/VXPhysics3D.h"
#include "vexel/physics3d/VXPhysics3DComponent.h"
#include "vexel/physics3d/VXPhysics3DConstraint.h"
#include "vexel/physics3d/VXPhysics3DDebugDrawer.h"
#include "vexel/physics3d/VXPhysics3DObject.h"

namespace vexel {

namespace {

constexpr int kPoolSize = 4096;
constexpr int kMaxSubSteps = 3;
constexpr float kFixedSubStep = 1.0f / 60.0f;

template <typename T>
bool eraseFirst(std::vector<T*>& list, T* item)
{
    auto found = std::find(list.begin(), list.end(), item);
    if (found == list.end()) return false;
    list.erase(found);
    return true;
}

} // namespace

Physics3DWorld* Physics3DWorld::create(Physics3DWorldDes* info)
{
    // Bullet loads with the first world, shape or body a process makes.
    if (!hostkit::loadLinkedOnDemand(hostkit::LinkedOnDemand::Physics)) return nullptr;
    return createAutoreleased(new (std::nothrow) Physics3DWorld(), [info](Physics3DWorld* world) { return world->init(info); });
}

Physics3DWorld::Physics3DWorld() = default;

Physics3DWorld::~Physics3DWorld()
{
    if (_btPhyiscsWorld) {
        removeAllPhysics3DConstraints();
        removeAllPhysics3DObjects();
    }
    // Objects that still name this world (held by scripts or components) must not reach it later.
    const std::vector<Physics3DObject*> naming = _namingObjects;
    for (Physics3DObject* object : naming) object->setPhysicsWorld(nullptr);
    delete _collisionConfiguration;
    delete _dispatcher;
    delete _broadphase;
    delete _ghostCallback;
    delete _constraintSolver;
    delete _btPhyiscsWorld;
    delete _debugDrawer;
    const std::vector<Physics3DComponent*> components = _physicsComponents;
    _physicsComponents.clear();
    for (Physics3DComponent* component : components) component->setPhysics3DObject(nullptr);
}

bool Physics3DWorld::init(Physics3DWorldDes* info)
{
    if (_btPhyiscsWorld) return false;
    const Physics3DWorldDes description = info ? *info : Physics3DWorldDes();
    btDefaultCollisionConstructionInfo construction;
    construction.m_persistentManifoldPool = nullptr;
    construction.m_collisionAlgorithmPool = nullptr;
    construction.m_defaultMaxPersistentManifoldPoolSize = kPoolSize;
    construction.m_defaultMaxCollisionAlgorithmPoolSize = kPoolSize;
    construction.m_customCollisionAlgorithmMaxElementSize = 0;
    construction.m_useEpaPenetrationAlgorithm = 1;
    _collisionConfiguration = new btDefaultCollisionConfiguration(construction);
    if (!_collisionConfiguration) return false;
    _dispatcher = new btCollisionDispatcher(_collisionConfiguration);
    _broadphase = new btDbvtBroadphase();
    _constraintSolver = new btSequentialImpulseConstraintSolver();
    _ghostCallback = new btGhostPairCallback();
    if (!_dispatcher || !_broadphase || !_constraintSolver || !_ghostCallback) return false;
    _btPhyiscsWorld = new btDiscreteDynamicsWorld(_dispatcher, _broadphase, _constraintSolver, _collisionConfiguration);
    if (!_btPhyiscsWorld) return false;
    _btPhyiscsWorld->setGravity(convertVec3ToBtVector3(description.gravity));
    if (description.isDebugDrawEnabled) setDebugDrawEnable(true);
    return true;
}

void Physics3DWorld::setGravity(const Vec3& gravity)
{
    if (_btPhyiscsWorld) _btPhyiscsWorld->setGravity(convertVec3ToBtVector3(gravity));
}

Vec3 Physics3DWorld::getGravity() const
{
    return _btPhyiscsWorld ? convertBtVector3ToVec3(_btPhyiscsWorld->getGravity()) : Vec3::ZERO;
}

void Physics3DWorld::addPhysics3DObject(Physics3DObject* physicsObj)
{
    if (!_btPhyiscsWorld || !physicsObj) return;
    if (std::find(_objects.begin(), _objects.end(), physicsObj) != _objects.end()) return;
    // A Bullet body in two worlds is in two broadphases, and the first step of the second moves it
    // in both.
    if (physicsObj->_listingWorld) {
        log("Physics3DWorld: a body of another world cannot join this one until that world removes it");
        return;
    }
    // Only rigid bodies exist as a kind with a Bullet object: one never initialised has nothing
    // to simulate.
    auto* body = dynamic_cast<Physics3DRigidBody*>(physicsObj);
    if (!body || !body->getRigidBody()) return;
    physicsObj->retain();
    _objects.push_back(physicsObj);
    physicsObj->_listingWorld = this;
    _objectsByBtObject[body->getRigidBody()] = physicsObj;
    _btPhyiscsWorld->addRigidBody(body->getRigidBody());
    for (Physics3DConstraint* constraint : _constraints) {
        if (joins(constraint, physicsObj)) bringIntoBullet(constraint);
    }
    _needCollisionChecking = true;
    _needGhostPairCallbackChecking = true;
}

void Physics3DWorld::removePhysics3DObject(Physics3DObject* physicsObj)
{
    if (!physicsObj || !eraseFirst(_objects, physicsObj)) return;
    // Bullet steps its constraints over the bodies they name: none may name a body it no longer has.
    for (Physics3DConstraint* constraint : _constraints) {
        if (joins(constraint, physicsObj)) takeOutOfBullet(constraint);
    }
    if (auto* body = dynamic_cast<Physics3DRigidBody*>(physicsObj)) {
        _btPhyiscsWorld->removeRigidBody(body->getRigidBody());
        _objectsByBtObject.erase(body->getRigidBody());
    }
    physicsObj->_listingWorld = nullptr;
    _needCollisionChecking = true;
    _needGhostPairCallbackChecking = true;
    physicsObj->release();
}

void Physics3DWorld::removeAllPhysics3DObjects()
{
    for (Physics3DConstraint* constraint : _constraints) takeOutOfBullet(constraint);
    const std::vector<Physics3DObject*> objects = _objects;
    _objects.clear();
    _objectsByBtObject.clear();
    for (Physics3DObject* object : objects) {
        if (auto* body = dynamic_cast<Physics3DRigidBody*>(object)) _btPhyiscsWorld->removeRigidBody(body->getRigidBody());
        object->_listingWorld = nullptr;
    }
    _needCollisionChecking = true;
    _needGhostPairCallbackChecking = true;
    for (Physics3DObject* object : objects) object->release();
}

void Physics3DWorld::addPhysics3DConstraint(Physics3DConstraint* constraint, bool disableCollisionsBetweenLinkedObjs)
{
    if (!_btPhyiscsWorld || !constraint || !constraint->getbtContraint()) return;
    if (std::find(_constraints.begin(), _constraints.end(), constraint) != _constraints.end()) return;
    if (constraint->_listingWorld) {
        log("Physics3DWorld: a constraint of another world cannot join this one until that world removes it");
        return;
    }
    constraint->retain();
    _constraints.push_back(constraint);
    constraint->_listingWorld = this;
    constraint->_disableLinkedCollisions = disableCollisionsBetweenLinkedObjs;
    if (Physics3DRigidBody* body = constraint->getBodyA()) body->addConstraint(constraint);
    if (Physics3DRigidBody* body = constraint->getBodyB()) body->addConstraint(constraint);
    bringIntoBullet(constraint);
}

void Physics3DWorld::removePhysics3DConstraint(Physics3DConstraint* constraint)
{
    if (!_btPhyiscsWorld || !constraint || constraint->_listingWorld != this) return;
    // Held while the bodies let go of it: the world's may be its last reference.
    constraint->retain();
    takeOutOfBullet(constraint);
    Physics3DRigidBody* bodyB = constraint->getBodyB();
    if (Physics3DRigidBody* bodyA = constraint->getBodyA()) bodyA->removeConstraint(constraint);
    if (bodyB) bodyB->removeConstraint(constraint);
    constraint->_listingWorld = nullptr;
    if (eraseFirst(_constraints, constraint)) constraint->release();
    constraint->release();
}

void Physics3DWorld::removeAllPhysics3DConstraints()
{
    if (!_btPhyiscsWorld) return;
    const std::vector<Physics3DConstraint*> constraints = _constraints;
    for (Physics3DConstraint* constraint : constraints) removePhysics3DConstraint(constraint);
}

bool Physics3DWorld::joins(const Physics3DConstraint* constraint, const Physics3DObject* body) const
{
    return constraint->getBodyA() == body || constraint->getBodyB() == body;
}

bool Physics3DWorld::joinsListedBodies(const Physics3DConstraint* constraint) const
{
    for (const Physics3DObject* body : {static_cast<const Physics3DObject*>(constraint->getBodyA()),
                                        static_cast<const Physics3DObject*>(constraint->getBodyB())}) {
        if (body && std::find(_objects.begin(), _objects.end(), body) == _objects.end()) return false;
    }
    return true;
}

void Physics3DWorld::takeOutOfBullet(Physics3DConstraint* constraint)
{
    if (!constraint->_inBtWorld) return;
    _btPhyiscsWorld->removeConstraint(constraint->getbtContraint());
    constraint->_inBtWorld = false;
}

void Physics3DWorld::bringIntoBullet(Physics3DConstraint* constraint)
{
    if (constraint->_inBtWorld || !joinsListedBodies(constraint)) return;
    _btPhyiscsWorld->addConstraint(constraint->getbtContraint(), constraint->_disableLinkedCollisions);
    constraint->_inBtWorld = true;
}

void Physics3DWorld::setGhostPairCallback()
{
    if (!_needGhostPairCallbackChecking || !_btPhyiscsWorld) return;
    const bool hasCollider = std::any_of(_objects.begin(), _objects.end(), [](const Physics3DObject* object) {
        return object->getObjType() == Physics3DObject::ObjType::COLLIDER;
    });
    _btPhyiscsWorld->getBroadphase()->getOverlappingPairCache()->setInternalGhostPairCallback(
        hasCollider ? _ghostCallback : nullptr);
    _needGhostPairCallbackChecking = false;
}

bool Physics3DWorld::needCollisionChecking()
{
    if (_needCollisionChecking) {
        _collisionCheckingFlag = std::any_of(_objects.begin(), _objects.end(),
                                             [](const Physics3DObject* object) { return object->needCollisionCallback(); });
        _needCollisionChecking = false;
    }
    return _collisionCheckingFlag;
}

void Physics3DWorld::collisionChecking()
{
    if (!_btPhyiscsWorld) return;
    // Reports are gathered first and handed out after: a callback may remove bodies, which frees
    // their manifolds and can release the objects themselves. The buffer is the world's, kept from
    // step to step with its point lists, so that a step allocates nothing once it has seen as many
    // contacts; a step run from inside a callback gathers into a buffer of its own.
    std::vector<Physics3DCollisionInfo> reports;
    reports.swap(_reportBuffer);
    size_t count = 0;
    const int manifolds = _dispatcher->getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* manifold = _dispatcher->getManifoldByIndexInternal(i);
        const int points = manifold->getNumContacts();
        if (points <= 0) continue;
        Physics3DObject* objA = getPhysicsObject(manifold->getBody0());
        Physics3DObject* objB = getPhysicsObject(manifold->getBody1());
        if (!objA || !objB || (!objA->needCollisionCallback() && !objB->needCollisionCallback())) continue;
        if (count == reports.size()) reports.emplace_back();
        Physics3DCollisionInfo& info = reports[count++];
        info.objA = objA;
        info.objB = objB;
        info.collisionPointList.clear();
        for (int p = 0; p < points; ++p) {
            const btManifoldPoint& point = manifold->getContactPoint(p);
            info.collisionPointList.push_back({convertBtVector3ToVec3(point.m_localPointA),
                                               convertBtVector3ToVec3(point.getPositionWorldOnA()),
                                               convertBtVector3ToVec3(point.m_localPointB),
                                               convertBtVector3ToVec3(point.getPositionWorldOnB()),
                                               convertBtVector3ToVec3(point.m_normalWorldOnB)});
        }
        objA->retain();
        objB->retain();
    }
    for (size_t i = 0; i < count; ++i) {
        const Physics3DCollisionInfo& info = reports[i];
        // Copies: a callback may replace or clear itself, or the other object's.
        if (const Physics3DObject::CollisionCallback callback = info.objA->getCollisionCallback()) callback(info);
        if (const Physics3DObject::CollisionCallback callback = info.objB->getCollisionCallback()) callback(info);
    }
    for (size_t i = 0; i < count; ++i) {
        Physics3DCollisionInfo& info = reports[i];
        info.objA->release();
        info.objB->release();
        info.objA = info.objB = nullptr;
    }
    // The larger of the two buffers stays, when a step inside a callback left one of its own.
    if (reports.capacity() >= _reportBuffer.capacity()) reports.swap(_reportBuffer);
}

void Physics3DWorld::stepSimulate(float dt)
{
    if (!_btPhyiscsWorld) return;
    setGhostPairCallback();
    // Copies: a synchronisation may make a component leave the list.
    const std::vector<Physics3DComponent*> before = _physicsComponents;
    for (Physics3DComponent* component : before) component->syncBeforeStep();
    _btPhyiscsWorld->stepSimulation(dt, kMaxSubSteps, kFixedSubStep);
    const std::vector<Physics3DComponent*> after = _physicsComponents;
    for (Physics3DComponent* component : after) component->syncAfterStep();
    if (needCollisionChecking()) collisionChecking();
}

bool Physics3DWorld::rayCast(const Vec3& startPos, const Vec3& endPos, HitResult* result)
{
    if (!_btPhyiscsWorld || !result) return false;
    const btVector3 from = convertVec3ToBtVector3(startPos);
    const btVector3 to = convertVec3ToBtVector3(endPos);
    btCollisionWorld::ClosestRayResultCallback callback(from, to);
    _btPhyiscsWorld->rayTest(from, to, callback);
    if (!callback.hasHit()) {
        result->hitObj = nullptr;
        return false;
    }
    result->hitObj = getPhysicsObject(callback.m_collisionObject);
    result->hitPosition = convertBtVector3ToVec3(callback.m_hitPointWorld);
    result->hitNormal = convertBtVector3ToVec3(callback.m_hitNormalWorld);
    return true;
}

Physics3DObject* Physics3DWorld::getPhysicsObject(const btCollisionObject* btObj) const
{
    // A look-up by address only: callers may pass a pointer that is no Bullet object, and native
    // code may give the world's Bullet objects user pointers of its own.
    auto found = _objectsByBtObject.find(btObj);
    return found != _objectsByBtObject.end() ? found->second : nullptr;
}

void Physics3DWorld::setDebugDrawEnable(bool enableDebugDraw)
{
    if (!_btPhyiscsWorld) return;
    if (enableDebugDraw && !_debugDrawer) _debugDrawer = new (std::nothrow) Physics3DDebugDrawer();
    _btPhyiscsWorld->setDebugDrawer(enableDebugDraw ? _debugDrawer : nullptr);
}

bool Physics3DWorld::isDebugDrawEnabled() const
{
    return _btPhyiscsWorld && _btPhyiscsWorld->getDebugDrawer() != nullptr;
}

void Physics3DWorld::debugDraw(Renderer* renderer)
{
    if (!_debugDrawer || !_btPhyiscsWorld) return;
    _debugDrawer->clear();
    _btPhyiscsWorld->debugDrawWorld();
    _debugDrawer->draw(renderer);
}

void Physics3DWorld::noteNamingObject(Physics3DObject* object)
{
    _namingObjects.push_back(object);
}

void Physics3DWorld::forgetNamingObject(Physics3DObject* object)
{
    eraseFirst(_namingObjects, object);
}

void Physics3DWorld::eraseComponent(Physics3DComponent* component)
{
    eraseFirst(_physicsComponents, component);
}

} // namespace vexel
