#pragma once

#include "extensions/particle3d/VXPUAffector.h"
#include "extensions/particle3d/VXPUScriptTranslator.h"
#include "vexel/3d/VXAABB.h"

namespace vexel {

// A plane: the points p with normal . p + distance = 0.
struct PUPlane {
    Vec3 normal;
    float distance = 0;

    void setFromNormalAndPoint(const Vec3& planeNormal, const Vec3& point)
    {
        normal = planeNormal;
        distance = -planeNormal.dot(point);
    }
    float signedDistance(const Vec3& point) const { return normal.dot(point) + distance; }
};

struct PUSphere {
    float radius = 1;
    Vec3 centre;
};

// The base of the colliders: what a collision does to a particle (bounce, flow, spin).
class PUBaseCollider : public PUAffector {
public:
    enum ColliderIntersection : int32_t { INTERSECT_POINT = 0, INTERSECT_BOX = 1 };
    enum CollisionBehaviour : int32_t { COLLIDE_NONE = 0, COLLIDE_BOUNCE = 1, COLLIDE_FLOW = 2 };

    void beforeParticlePass(float dt) override;
    void copyAttributesTo(PUAffector* target) override;

    float getFriction() const { return _friction; }
    void setFriction(float friction) { _friction = friction; }
    float getBouncyness() const { return _bouncyness; }
    void setBouncyness(float bouncyness) { _bouncyness = bouncyness; }
    ColliderIntersection getIntersectionType() const { return _intersection; }
    void setIntersectionType(ColliderIntersection intersection) { _intersection = intersection; }
    CollisionBehaviour getCollisionType() const { return _collisionBehaviour; }
    void setCollisionType(CollisionBehaviour behaviour) { _collisionBehaviour = behaviour; }
    float getDisplacementFactor() const { return _displacementFactor; }

    void dampRotationOnCollision(PUParticle3D* particle);
    static void buildParticleBox(AABB& box, const Vec3& centre, float width, float height, float depth);

protected:
    // The particle's position one step back along its direction.
    void stepBack(PUParticle3D* particle) const;
    // What every collision ends with: the spin change and the collided flag.
    void markCollided(PUParticle3D* particle);

    float _friction = 0;
    float _bouncyness = 1;
    ColliderIntersection _intersection = INTERSECT_POINT;
    CollisionBehaviour _collisionBehaviour = COLLIDE_BOUNCE;
    float _displacementFactor = 1;
};

class PUBaseColliderTranslator : public PUScriptTranslator {
public:
    bool applyChildProperty(PUScriptCompiler* compiler, PUAbstractNode* node) override;
    bool applyChildObject(PUScriptCompiler* compiler, PUAbstractNode* node) override { return false; }
};

// Keeps particles on the side of a plane its normal points to.
class PUPlaneCollider : public PUBaseCollider {
public:
    static PUPlaneCollider* create();
    void setPlaneNormal(const Vec3& normal);
    const Vec3& getPlaneNormal() const { return _planeNormal; }
    void respondToCollision(PUParticle3D* particle, float dt);
    void handleRescale(const Vec3& scale) override;
    void affectParticle(PUParticle3D* particle, float dt) override;
    void copyAttributesTo(PUAffector* target) override;

private:
    Vec3 _planeNormal;
    Vec3 _nextPosition;
    PUPlane _plane;
};

class PUPlaneColliderTranslator : public PUScriptTranslator {
public:
    bool applyChildProperty(PUScriptCompiler* compiler, PUAbstractNode* node) override;
    bool applyChildObject(PUScriptCompiler* compiler, PUAbstractNode* node) override { return false; }
};

// Keeps particles outside (or inside) an axis-aligned box.
class PUBoxCollider : public PUBaseCollider {
public:
    static PUBoxCollider* create();
    void setWidth(float width) { _width = width; }
    void setHeight(float height) { _height = height; }
    void setDepth(float depth) { _depth = depth; }
    float getWidth() const { return _width; }
    float getHeight() const { return _height; }
    float getDepth() const { return _depth; }
    void setInnerCollision(bool inner) { _innerCollision = inner; }
    bool isInnerCollision() const { return _innerCollision; }
    void updateBounds();
    bool isNearestFace(float distance, const Vec3& position) const;
    void respondToCollision(PUParticle3D* particle);
    void beforeParticlePass(float dt) override;
    void affectParticle(PUParticle3D* particle, float dt) override;
    void copyAttributesTo(PUAffector* target) override;

private:
    float _width = 100;
    float _height = 100;
    float _depth = 100;
    float _minX = 0, _maxX = 0, _minY = 0, _maxY = 0, _minZ = 0, _maxZ = 0;
    AABB _colliderBox;
    Vec3 _nextPosition;
    bool _innerCollision = false;
};

class PUBoxColliderTranslator : public PUScriptTranslator {
public:
    bool applyChildProperty(PUScriptCompiler* compiler, PUAbstractNode* node) override;
    bool applyChildObject(PUScriptCompiler* compiler, PUAbstractNode* node) override { return false; }
};

// Keeps particles outside (or inside) a sphere.
class PUSphereCollider : public PUBaseCollider {
public:
    static PUSphereCollider* create();
    void setRadius(float radius);
    float getRadius() const { return _radius; }
    void setInnerCollision(bool inner) { _innerCollision = inner; }
    bool isInnerCollision() const { return _innerCollision; }
    void respondToCollision(PUParticle3D* particle, const Vec3& offset, float offsetLength);
    void beforeParticlePass(float dt) override;
    void affectParticle(PUParticle3D* particle, float dt) override;
    void copyAttributesTo(PUAffector* target) override;

private:
    float scaledRadius() const;

    float _radius = 100;
    PUSphere _shape;
    Vec3 _nextPosition;
    bool _innerCollision = false;
};

class PUSphereColliderTranslator : public PUScriptTranslator {
public:
    bool applyChildProperty(PUScriptCompiler* compiler, PUAbstractNode* node) override;
    bool applyChildObject(PUScriptCompiler* compiler, PUAbstractNode* node) override { return false; }
};

// Carries the settings of a particle-to-particle collision; it acts on no particle.
class PUParticle3DInterParticleCollider : public PUBaseCollider {
public:
    enum InterParticleResponse : int32_t { RESPONSE_AVERAGE_VELOCITY = 0, RESPONSE_ANGLE_BASED_VELOCITY = 1 };

    static PUParticle3DInterParticleCollider* create();
    void setAdjustment(float adjustment) { _adjustment = adjustment; }
    float getAdjustment() const { return _adjustment; }
    void setInterParticleCollisionResponse(InterParticleResponse response) { _response = response; }
    InterParticleResponse getInterParticleCollisionResponse() const { return _response; }
    void prepareResources() override {}
    void releaseResources() override {}
    void affectParticle(PUParticle3D* particle, float dt) override {}
    void copyAttributesTo(PUAffector* target) override;

private:
    float _adjustment = 1;
    InterParticleResponse _response = RESPONSE_AVERAGE_VELOCITY;
};

class PUInterParticleColliderTranslator : public PUScriptTranslator {
public:
    bool applyChildProperty(PUScriptCompiler* compiler, PUAbstractNode* node) override;
    bool applyChildObject(PUScriptCompiler* compiler, PUAbstractNode* node) override { return false; }
};

} // namespace vexel
