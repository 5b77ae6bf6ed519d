#pragma once

#include <string>

#include "vexel/core/VXRefLink.h"
#include "vexel/math/VXMat4.h"
#include "vexel/math/VXQuaternion.h"
#include "vexel/math/VXVec3.h"
#include "vexel/scene/VXComponent.h"

namespace vexel {

class Physics3DObject;
class Physics3DWorld;

// Ties a physics object to its owner node: the object joins the scene's 3D world when the node
// enters, and node and body are copied into each other around every step as the sync flag says.
// Main thread only.
class Physics3DComponent : public Component {
public:
    enum SyncFlag { NONE = 0, NODE_TO_PHYSICS = 1, PHYSICS_TO_NODE = 2, BOTH = 3 };

    static Physics3DComponent* create(Physics3DObject* physicsObj, const Vec3& translateInPhysics = Vec3::ZERO,
                                      const Quaternion& rotInPhsyics = Quaternion(0, 0, 0, 0));
    static const std::string& getPhysics3DComponentName();
    Physics3DComponent();
    ~Physics3DComponent() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;
    void onRemove() override;
    void setEnabled(bool enabled) override;

    void setPhysics3DObject(Physics3DObject* physicsObj);
    Physics3DObject* getPhysics3DObject() const { return _physics3DObj; }
    void setTransformInPhysics(const Vec3& translateInPhysics, const Quaternion& rotInPhsyics);
    void setSyncFlag(SyncFlag syncFlag) { _syncFlag = syncFlag; }
    SyncFlag getSyncFlag() const { return _syncFlag; }
    void addToPhysicsWorld(Physics3DWorld* world);

    void syncNodeToPhysics();
    void syncPhysicsToNode();
    void syncBeforeStep();
    void syncAfterStep();

private:
    // Out of the world's component list, where it is kept without a reference.
    void leaveWorldList();

    Mat4 _transformInPhysics;
    Mat4 _invTransformInPhysics;
    Physics3DObject* _physics3DObj = nullptr; // retained
    // The world whose component list holds this one: its body may have left that world, or been
    // replaced, since it joined.
    WeakLink<Physics3DWorld> _listedIn;
    SyncFlag _syncFlag = BOTH;
};

} // namespace vexel
