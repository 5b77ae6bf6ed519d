#pragma once

#include <unordered_map>
#include <vector>

#include "vexel/core/VXRef.h"
#include "vexel/math/VXVec3.h"

class btBroadphaseInterface;
class btCollisionDispatcher;
class btCollisionObject;
class btDefaultCollisionConfiguration;
class btDiscreteDynamicsWorld;
class btGhostPairCallback;
class btSequentialImpulseConstraintSolver;

namespace vexel {

struct Physics3DCollisionInfo;
class Physics3DComponent;
class Physics3DConstraint;
class Physics3DDebugDrawer;
class Physics3DObject;
class Renderer;

struct Physics3DWorldDes {
    bool isDebugDrawEnabled = false;
    Vec3 gravity{0.0f, -9.8f, 0.0f};
};

// The 3D physics simulation of one scene over a Bullet dynamics world: its objects and its
// constraints; the components it keeps in step around each step; contact reports, ray casts and a
// debug view. A constraint acts while every body it joins is in the world: a body that leaves
// takes its constraints out of Bullet, and they come back when it returns. Main thread only.
class Physics3DWorld : public Ref {
public:
    struct HitResult {
        Vec3 hitPosition;
        Vec3 hitNormal;
        Physics3DObject* hitObj = nullptr; // not retained
    };

    static Physics3DWorld* create(Physics3DWorldDes* info);
    Physics3DWorld();
    ~Physics3DWorld() override;
    bool init(Physics3DWorldDes* info);

    void setGravity(const Vec3& gravity);
    Vec3 getGravity() const;

    void addPhysics3DObject(Physics3DObject* physicsObj);
    void removePhysics3DObject(Physics3DObject* physicsObj);
    void removeAllPhysics3DObjects();
    const std::vector<Physics3DObject*>& getPhysicsObjects() const { return _objects; }

    void addPhysics3DConstraint(Physics3DConstraint* constraint, bool disableCollisionsBetweenLinkedObjs = true);
    void removePhysics3DConstraint(Physics3DConstraint* constraint);
    void removeAllPhysics3DConstraints();

    void stepSimulate(float dt);
    bool needCollisionChecking();
    void collisionChecking();
    void setGhostPairCallback();

    bool rayCast(const Vec3& startPos, const Vec3& endPos, HitResult* result);
    Physics3DObject* getPhysicsObject(const btCollisionObject* btObj) const;

    void setDebugDrawEnable(bool enableDebugDraw);
    bool isDebugDrawEnabled() const;
    void debugDraw(Renderer* renderer);
    Physics3DDebugDrawer* getDebugDrawer() const { return _debugDrawer; }

    btDiscreteDynamicsWorld* getBtWorld() const { return _btPhyiscsWorld; }
    // The registered components, in the order they are kept in step.
    const std::vector<Physics3DComponent*>& getComponents() const { return _physicsComponents; }

private:
    friend class Physics3DComponent;
    friend class Physics3DObject;

    // Objects whose world field names this world, cleared when it is destroyed.
    void noteNamingObject(Physics3DObject* object);
    void forgetNamingObject(Physics3DObject* object);
    void eraseComponent(Physics3DComponent* component);
    bool joinsListedBodies(const Physics3DConstraint* constraint) const;
    bool joins(const Physics3DConstraint* constraint, const Physics3DObject* body) const;
    void takeOutOfBullet(Physics3DConstraint* constraint);
    void bringIntoBullet(Physics3DConstraint* constraint);

    std::vector<Physics3DObject*> _objects; // retained
    // The listed objects by their Bullet objects: each contact of a step finds its pair through it.
    std::unordered_map<const btCollisionObject*, Physics3DObject*> _objectsByBtObject;
    std::vector<Physics3DConstraint*> _constraints; // retained, acting or waiting for a body
    std::vector<Physics3DComponent*> _physicsComponents; // not retained
    std::vector<Physics3DObject*> _namingObjects; // not retained
    std::vector<Physics3DCollisionInfo> _reportBuffer; // kept between steps (see collisionChecking)
    bool _needCollisionChecking = false;
    bool _collisionCheckingFlag = false;
    bool _needGhostPairCallbackChecking = false;
    btDiscreteDynamicsWorld* _btPhyiscsWorld = nullptr;
    btDefaultCollisionConfiguration* _collisionConfiguration = nullptr;
    btCollisionDispatcher* _dispatcher = nullptr;
    btBroadphaseInterface* _broadphase = nullptr;
    btSequentialImpulseConstraintSolver* _constraintSolver = nullptr;
    btGhostPairCallback* _ghostCallback = nullptr;
    Physics3DDebugDrawer* _debugDrawer = nullptr;
};

} // namespace vexel
