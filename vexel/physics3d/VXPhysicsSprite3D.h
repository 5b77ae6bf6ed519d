#pragma once

#include <string>

#include "vexel/3d/VXSprite3D.h"
#include "vexel/physics3d/VXPhysics3DComponent.h"

namespace vexel {

class Physics3DObject;
struct Physics3DRigidBodyDes;

// A Sprite3D from a model file whose rigid body, made from the description, follows it through a
// Physics3DComponent.
class PhysicsSprite3D : public Sprite3D {
public:
    // Null when the model cannot be loaded; without a shape in the description the sprite is
    // made with a component that has no body.
    static PhysicsSprite3D* create(const std::string& modelPath, Physics3DRigidBodyDes* rigidDes,
                                   const Vec3& translateInPhysics = Vec3::ZERO,
                                   const Quaternion& rotInPhsyics = Quaternion(0, 0, 0, 0));
    PhysicsSprite3D();
    ~PhysicsSprite3D() override;

    Physics3DObject* getPhysicsObj() const;
    void setSyncFlag(Physics3DComponent::SyncFlag syncFlag);
    void syncNodeToPhysics();
    void syncPhysicsToNode();
    // The component as the node holds it now: null once a script has taken it off.
    Physics3DComponent* getPhysicsComponent() const;
};

} // namespace vexel
