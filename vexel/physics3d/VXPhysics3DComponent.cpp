#include "vexel/physics3d/VXPhysics3DComponent.h"

#include <algorithm>
#include <new>

#include "btBulletDynamicsCommon.h"
#include "vexel/physics3d/VXPhysics3D.h"
#include "vexel/physics3d/VXPhysics3DObject.h"
#include "vexel/physics3d/VXPhysics3DWorld.h"
#include "vexel/scene/VXNode.h"
#include "vexel/scene/VXScene.h"

namespace vexel {

namespace {

// Each of the first three columns to unit length: the node's scale is not the body's.
void removeScale(Mat4& m)
{
    for (int column = 0; column < 3; ++column) {
        Vec3 axis(m.m[column * 4], m.m[column * 4 + 1], m.m[column * 4 + 2]);
        axis.normalize();
        m.m[column * 4] = axis.x;
        m.m[column * 4 + 1] = axis.y;
        m.m[column * 4 + 2] = axis.z;
    }
}

bool synchronisable(const Physics3DObject* object)
{
    return object && (object->getObjType() == Physics3DObject::ObjType::RIGID_BODY ||
                      object->getObjType() == Physics3DObject::ObjType::COLLIDER);
}

} // namespace

Physics3DComponent* Physics3DComponent::create(Physics3DObject* physicsObj, const Vec3& translateInPhysics,
                                               const Quaternion& rotInPhsyics)
{
    return createAutoreleased(new (std::nothrow) Physics3DComponent(), [&](Physics3DComponent* component) {
        if (!component->init()) return false;
        component->setPhysics3DObject(physicsObj);
        component->setTransformInPhysics(translateInPhysics, rotInPhsyics);
        return true;
    });
}

const std::string& Physics3DComponent::getPhysics3DComponentName()
{
    static const std::string name = "___Physics3DComponent___";
    return name;
}

Physics3DComponent::Physics3DComponent() = default;

Physics3DComponent::~Physics3DComponent()
{
    leaveWorldList();
    VX_SAFE_RELEASE_NULL(_physics3DObj);
}

bool Physics3DComponent::init()
{
    setName(getPhysics3DComponentName());
    return Component::init();
}

void Physics3DComponent::setPhysics3DObject(Physics3DObject* physicsObj)
{
    VX_SAFE_RETAIN(physicsObj);
    VX_SAFE_RELEASE(_physics3DObj);
    _physics3DObj = physicsObj;
}

void Physics3DComponent::setTransformInPhysics(const Vec3& translateInPhysics, const Quaternion& rotInPhsyics)
{
    Mat4::createRotation(rotInPhsyics, &_transformInPhysics);
    _transformInPhysics.m[12] = translateInPhysics.x;
    _transformInPhysics.m[13] = translateInPhysics.y;
    _transformInPhysics.m[14] = translateInPhysics.z;
    _invTransformInPhysics = _transformInPhysics.getInversed();
}

void Physics3DComponent::addToPhysicsWorld(Physics3DWorld* world)
{
    if (!_physics3DObj || !world || !_owner) return;
    _physics3DObj->setPhysicsWorld(world);
    world->addPhysics3DObject(_physics3DObj);
    std::vector<Physics3DComponent*>& list = world->_physicsComponents;
    if (std::find(list.begin(), list.end(), this) != list.end()) return;
    if (_listedIn && _listedIn.get() != world) _listedIn->eraseComponent(this);
    _listedIn.set(world);
    // Before the component of the nearest registered ancestor, so that children are kept in step
    // before their parents.
    for (Node* ancestor = _owner->getParent(); ancestor; ancestor = ancestor->getParent()) {
        auto found = std::find_if(list.begin(), list.end(),
                                  [ancestor](const Physics3DComponent* other) { return other->getOwner() == ancestor; });
        if (found != list.end()) {
            list.insert(found, this);
            return;
        }
    }
    list.insert(list.begin(), this);
}

void Physics3DComponent::onEnter()
{
    Component::onEnter();
    if (!_physics3DObj || _physics3DObj->getPhysicsWorld() || !_owner) return;
    Scene* scene = _owner->getScene();
    if (scene && scene->getPhysics3DWorld()) addToPhysicsWorld(scene->getPhysics3DWorld());
}

void Physics3DComponent::onExit()
{
    Component::onExit();
    setEnabled(false);
    leaveWorldList();
}

void Physics3DComponent::onRemove()
{
    Component::onRemove();
    // Taken off its node without leaving the scene first: its body stops with it, and the world
    // no longer keeps it in step.
    if (_physics3DObj && isEnabled()) {
        if (Physics3DWorld* world = _physics3DObj->getPhysicsWorld()) world->removePhysics3DObject(_physics3DObj);
    }
    leaveWorldList();
}

void Physics3DComponent::leaveWorldList()
{
    if (Physics3DWorld* world = _listedIn.get()) world->eraseComponent(this);
    _listedIn.set(nullptr);
}

void Physics3DComponent::setEnabled(bool enabled)
{
    const bool wasEnabled = isEnabled();
    Component::setEnabled(enabled);
    if (!_physics3DObj || wasEnabled == enabled) return;
    Physics3DWorld* world = _physics3DObj->getPhysicsWorld();
    if (!world) return;
    if (enabled) world->addPhysics3DObject(_physics3DObj);
    else world->removePhysics3DObject(_physics3DObj);
}

void Physics3DComponent::syncNodeToPhysics()
{
    if (!synchronisable(_physics3DObj) || !_owner) return;
    Mat4 world = _owner->getNodeToWorldTransform();
    removeScale(world);
    world.multiply(_invTransformInPhysics);
    auto* body = dynamic_cast<Physics3DRigidBody*>(_physics3DObj);
    btRigidBody* btBody = body ? body->getRigidBody() : nullptr;
    if (!btBody || !btBody->getMotionState()) return;
    btMotionState* motionState = btBody->getMotionState();
    motionState->setWorldTransform(convertMat4ToBtTransform(world));
    btBody->setMotionState(motionState);
}

void Physics3DComponent::syncPhysicsToNode()
{
    if (!synchronisable(_physics3DObj) || !_owner) return;
    const Mat4 body = _physics3DObj->getWorldTransform();
    const Mat4 parent = _owner->getParent() ? _owner->getParent()->getNodeToWorldTransform() : Mat4::IDENTITY;
    Mat4 local = parent.getInversed() * body;
    removeScale(local);
    local.multiply(_transformInPhysics);
    Vec3 scale;
    Quaternion rotation;
    Vec3 translation;
    local.decompose(&scale, &rotation, &translation);
    _owner->setPosition3D(translation);
    rotation.normalize();
    _owner->setRotationQuat(rotation);
}

void Physics3DComponent::syncBeforeStep()
{
    if ((_syncFlag & NODE_TO_PHYSICS) && _physics3DObj && _owner) syncNodeToPhysics();
}

void Physics3DComponent::syncAfterStep()
{
    if ((_syncFlag & PHYSICS_TO_NODE) && _physics3DObj && _owner) syncPhysicsToNode();
}

} // namespace vexel
