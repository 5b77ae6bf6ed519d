#include "vexel/physics3d/VXPhysicsSprite3D.h"

#include <new>

#include "vexel/physics3d/VXPhysics3DObject.h"

namespace vexel {

PhysicsSprite3D* PhysicsSprite3D::create(const std::string& modelPath, Physics3DRigidBodyDes* rigidDes,
                                         const Vec3& translateInPhysics, const Quaternion& rotInPhsyics)
{
    auto* sprite = new (std::nothrow) PhysicsSprite3D();
    if (!sprite) return nullptr;
    if (!sprite->initWithFile(modelPath)) {
        delete sprite;
        return nullptr;
    }
    Physics3DRigidBody* body = Physics3DRigidBody::create(rigidDes);
    if (Physics3DComponent* component = Physics3DComponent::create(body, translateInPhysics, rotInPhsyics)) {
        sprite->addComponent(component);
    }
    const Rect box = sprite->getBoundingBox();
    sprite->_contentSize = box.size;
    sprite->autorelease();
    return sprite;
}

PhysicsSprite3D::PhysicsSprite3D() = default;
PhysicsSprite3D::~PhysicsSprite3D() = default;

Physics3DComponent* PhysicsSprite3D::getPhysicsComponent() const
{
    return dynamic_cast<Physics3DComponent*>(getComponent(Physics3DComponent::getPhysics3DComponentName()));
}

Physics3DObject* PhysicsSprite3D::getPhysicsObj() const
{
    Physics3DComponent* component = getPhysicsComponent();
    return component ? component->getPhysics3DObject() : nullptr;
}

void PhysicsSprite3D::setSyncFlag(Physics3DComponent::SyncFlag syncFlag)
{
    if (Physics3DComponent* component = getPhysicsComponent()) component->setSyncFlag(syncFlag);
}

void PhysicsSprite3D::syncNodeToPhysics()
{
    if (Physics3DComponent* component = getPhysicsComponent()) component->syncNodeToPhysics();
}

void PhysicsSprite3D::syncPhysicsToNode()
{
    if (Physics3DComponent* component = getPhysicsComponent()) component->syncPhysicsToNode();
}

} // namespace vexel
