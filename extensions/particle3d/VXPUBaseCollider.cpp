#include "extensions/particle3d/VXPUBaseCollider.h"

#include "extensions/particle3d/VXPUAffectorKinds.h"
#include "extensions/particle3d/VXPUParticleSystem3D.h"
#include "extensions/particle3d/VXPUPropertyRules.h"
#include "extensions/particle3d/VXPURandom.h"

namespace vexel {

void PUBaseCollider::beforeParticlePass(float dt)
{
    PUParticleSystem3D* technique = getTechnique();
    _displacementFactor = (technique ? technique->getParticleSystemScaleVelocity() : 1.0f) * dt;
}

void PUBaseCollider::copyAttributesTo(PUAffector* target)
{
    PUAffector::copyAttributesTo(target);
    auto* collider = static_cast<PUBaseCollider*>(target);
    collider->_friction = _friction;
    collider->_bouncyness = _bouncyness;
    collider->_intersection = _intersection;
    collider->_collisionBehaviour = _collisionBehaviour;
}

void PUBaseCollider::dampRotationOnCollision(PUParticle3D* particle)
{
    if (particle->kind != VISUAL_PARTICLE) return;
    float factor = _friction - 1;
    if (puRandomUnit() > 0.5f) factor = -factor;
    particle->rotationSpeed *= factor;
    particle->textureRotationSpeed *= factor;
}

void PUBaseCollider::buildParticleBox(AABB& box, const Vec3& centre, float width, float height, float depth)
{
    Vec3 half(width * 0.5f, height * 0.5f, depth * 0.5f);
    box.set(centre - half, centre + half);
}

void PUBaseCollider::stepBack(PUParticle3D* particle) const
{
    particle->position -= particle->direction * _displacementFactor;
}

void PUBaseCollider::markCollided(PUParticle3D* particle)
{
    dampRotationOnCollision(particle);
    particle->eventFlags |= EVENT_COLLIDED;
}

PUPlaneCollider* PUPlaneCollider::create()
{
    return createAffectorOf<PUPlaneCollider>();
}

void PUPlaneCollider::setPlaneNormal(const Vec3& normal)
{
    _planeNormal = normal;
    _plane.setFromNormalAndPoint(_planeNormal, getDerivedPosition());
}

void PUPlaneCollider::handleRescale(const Vec3&)
{
    _plane.setFromNormalAndPoint(_planeNormal, getDerivedPosition());
}

void PUPlaneCollider::affectParticle(PUParticle3D* particle, float dt)
{
    _nextPosition = particle->position + particle->direction * _displacementFactor;
    if (_intersection != INTERSECT_POINT) return; // a particle's box against a plane is not tested
    if (_plane.signedDistance(particle->position) <= 0) {
        stepBack(particle);
    } else if (_plane.signedDistance(_nextPosition) > 0) {
        return;
    }
    respondToCollision(particle, dt);
    markCollided(particle);
}

void PUPlaneCollider::respondToCollision(PUParticle3D* particle, float dt)
{
    float speed = particle->direction.length();
    if (_collisionBehaviour == COLLIDE_FLOW) {
        particle->position += _planeNormal * (speed * dt);
    } else if (_collisionBehaviour == COLLIDE_BOUNCE) {
        Vec3 d = particle->direction;
        d.normalize();
        particle->direction = (d - _planeNormal * (2 * d.dot(_planeNormal))) * (speed * _bouncyness);
    }
}

void PUPlaneCollider::copyAttributesTo(PUAffector* target)
{
    PUBaseCollider::copyAttributesTo(target);
    auto* plane = static_cast<PUPlaneCollider*>(target);
    plane->_planeNormal = _planeNormal;
    plane->_plane.setFromNormalAndPoint(plane->_planeNormal, plane->getDerivedPosition());
}

PUBoxCollider* PUBoxCollider::create()
{
    return createAffectorOf<PUBoxCollider>();
}

void PUBoxCollider::beforeParticlePass(float dt)
{
    PUBaseCollider::beforeParticlePass(dt);
    const Vec3& centre = getDerivedPosition();
    buildParticleBox(_colliderBox, centre, _affectorScale.x * _width, _affectorScale.y * _height,
                     _affectorScale.z * _depth);
    updateBounds();
}

void PUBoxCollider::updateBounds()
{
    float hx = _affectorScale.x * _width * 0.5f;
    float hy = _affectorScale.y * _height * 0.5f;
    float hz = _affectorScale.z * _depth * 0.5f;
    const Vec3& d = _derivedPosition;
    _minX = d.x - hx;
    _maxX = d.x + hx;
    _minY = d.y - hy;
    _maxY = d.y + hy;
    _minZ = d.z - hz;
    _maxZ = d.z + hz;
}

bool PUBoxCollider::isNearestFace(float distance, const Vec3& p) const
{
    const float distances[] = {p.x - _minX, _maxX - p.x, p.y - _minY, _maxY - p.y, p.z - _minZ, _maxZ - p.z};
    for (float other : distances)
        if (distance > other) return false;
    return true;
}

void PUBoxCollider::affectParticle(PUParticle3D* particle, float)
{
    _nextPosition = particle->position + particle->direction * _displacementFactor;
    bool allowedNow;
    bool allowedNext;
    if (_intersection == INTERSECT_POINT) {
        allowedNow = _colliderBox.containPoint(particle->position) == _innerCollision;
        allowedNext = _colliderBox.containPoint(_nextPosition) == _innerCollision;
    } else if (_intersection == INTERSECT_BOX) {
        AABB box;
        buildParticleBox(box, particle->position, particle->width, particle->height, particle->depth);
        allowedNow = _colliderBox.intersects(box) == _innerCollision;
        buildParticleBox(box, _nextPosition, particle->width, particle->height, particle->depth);
        allowedNext = _colliderBox.intersects(box) == _innerCollision;
    } else {
        return;
    }
    if (allowedNow && allowedNext) return;
    if (!allowedNow) stepBack(particle);
    respondToCollision(particle);
    markCollided(particle);
}

void PUBoxCollider::respondToCollision(PUParticle3D* particle)
{
    const Vec3& p = particle->position;
    float* component = nullptr;
    if (isNearestFace(p.x - _minX, p) || isNearestFace(_maxX - p.x, p))
        component = &particle->direction.x;
    else if (isNearestFace(p.y - _minY, p) || isNearestFace(_maxY - p.y, p))
        component = &particle->direction.y;
    else if (isNearestFace(p.z - _minZ, p) || isNearestFace(_maxZ - p.z, p))
        component = &particle->direction.z;
    if (_collisionBehaviour == COLLIDE_BOUNCE) {
        if (component) *component = -*component;
        particle->direction *= _bouncyness;
    } else if (_collisionBehaviour == COLLIDE_FLOW) {
        if (component) *component = 0;
        particle->direction *= -_friction;
    }
}

void PUBoxCollider::copyAttributesTo(PUAffector* target)
{
    PUBaseCollider::copyAttributesTo(target);
    auto* box = static_cast<PUBoxCollider*>(target);
    box->_width = _width;
    box->_height = _height;
    box->_depth = _depth;
    box->_innerCollision = _innerCollision;
}

PUSphereCollider* PUSphereCollider::create()
{
    return createAffectorOf<PUSphereCollider>();
}

void PUSphereCollider::setRadius(float radius)
{
    _radius = radius;
    _shape.radius = radius;
}

void PUSphereCollider::beforeParticlePass(float dt)
{
    PUBaseCollider::beforeParticlePass(dt);
    _shape.centre = getDerivedPosition();
}

float PUSphereCollider::scaledRadius() const
{
    return _radius * ((_affectorScale.x + _affectorScale.y + _affectorScale.z) * 0.3333f);
}

void PUSphereCollider::affectParticle(PUParticle3D* particle, float)
{
    _nextPosition = particle->position + particle->direction * _displacementFactor;
    if (_intersection != INTERSECT_POINT) return; // a particle's box against a sphere is not tested
    float radius = scaledRadius();
    Vec3 offset = particle->position - _derivedPosition;
    float length = offset.length();
    if ((length > radius) == _innerCollision) {
        stepBack(particle);
    } else {
        offset = _nextPosition - _derivedPosition;
        length = offset.length();
        if ((length > radius) != _innerCollision) return;
    }
    respondToCollision(particle, offset, length);
    markCollided(particle);
}

void PUSphereCollider::respondToCollision(PUParticle3D* particle, const Vec3& offset, float offsetLength)
{
    // A particle at the centre has no way out to respond along.
    if (offsetLength == 0) return;
    if (_collisionBehaviour == COLLIDE_FLOW) {
        particle->position = _derivedPosition + offset * (scaledRadius() / offsetLength);
    } else if (_collisionBehaviour == COLLIDE_BOUNCE) {
        float speed = particle->direction.length();
        Vec3 d = particle->direction;
        d.normalize();
        Vec3 n = offset;
        n.normalize();
        particle->direction = (d - n * (2 * d.dot(n))) * (speed * _bouncyness);
    }
}

void PUSphereCollider::copyAttributesTo(PUAffector* target)
{
    PUBaseCollider::copyAttributesTo(target);
    auto* sphere = static_cast<PUSphereCollider*>(target);
    sphere->_radius = _radius;
    sphere->_shape = _shape;
    sphere->_innerCollision = _innerCollision;
}

PUParticle3DInterParticleCollider* PUParticle3DInterParticleCollider::create()
{
    return createAffectorOf<PUParticle3DInterParticleCollider>();
}

void PUParticle3DInterParticleCollider::copyAttributesTo(PUAffector* target)
{
    PUBaseCollider::copyAttributesTo(target);
    auto* collider = static_cast<PUParticle3DInterParticleCollider*>(target);
    collider->_adjustment = _adjustment;
    collider->_response = _response;
}

namespace {

using ColliderBase = PUBaseCollider;
using PlaneShape = PUPlaneCollider;
using BoxShape = PUBoxCollider;
using SphereShape = PUSphereCollider;
using InterParticleShape = PUParticle3DInterParticleCollider;

void applyIntersection(ColliderBase* collider, PUPropertyAbstractNode* property)
{
    std::string word;
    if (!PUScriptTranslator::readSingle(property, &word)) return;
    if (word == "point") collider->setIntersectionType(ColliderBase::INTERSECT_POINT);
    if (word == "box") collider->setIntersectionType(ColliderBase::INTERSECT_BOX);
}

void applyCollisionType(ColliderBase* collider, PUPropertyAbstractNode* property)
{
    std::string word;
    if (!PUScriptTranslator::readSingle(property, &word)) return;
    if (word == "bounce") collider->setCollisionType(ColliderBase::COLLIDE_BOUNCE);
    if (word == "flow") collider->setCollisionType(ColliderBase::COLLIDE_FLOW);
}

void applyResponse(InterParticleShape* collider, PUPropertyAbstractNode* property)
{
    std::string word;
    if (!PUScriptTranslator::readSingle(property, &word)) return;
    if (word == "average_velocity") collider->setInterParticleCollisionResponse(InterParticleShape::RESPONSE_AVERAGE_VELOCITY);
    if (word == "angle_based_velocity")
        collider->setInterParticleCollisionResponse(InterParticleShape::RESPONSE_ANGLE_BASED_VELOCITY);
}

const PUPropertyRule<ColliderBase> baseColliderRules[] = {
    {"friction", applyFloat<ColliderBase, &ColliderBase::setFriction>},
    {"collision_friction", applyFloat<ColliderBase, &ColliderBase::setFriction>},
    {"bouncyness", applyFloat<ColliderBase, &ColliderBase::setBouncyness>},
    {"collision_bouncyness", applyFloat<ColliderBase, &ColliderBase::setBouncyness>},
    {"intersection", applyIntersection},
    {"collision_intersection", applyIntersection},
    {"collision_type", applyCollisionType},
};

const PUPropertyRule<PlaneShape> planeColliderRules[] = {
    {"normal", applyVector3<PlaneShape, &PlaneShape::setPlaneNormal>},
    {"plane_collider_normal", applyVector3<PlaneShape, &PlaneShape::setPlaneNormal>},
};

const PUPropertyRule<BoxShape> boxColliderRules[] = {
    {"box_width", applyFloat<BoxShape, &BoxShape::setWidth>},
    {"box_collider_width", applyFloat<BoxShape, &BoxShape::setWidth>},
    {"box_height", applyFloat<BoxShape, &BoxShape::setHeight>},
    {"box_collider_height", applyFloat<BoxShape, &BoxShape::setHeight>},
    {"box_depth", applyFloat<BoxShape, &BoxShape::setDepth>},
    {"box_collider_depth", applyFloat<BoxShape, &BoxShape::setDepth>},
    {"inner_collision", applyBool<BoxShape, &BoxShape::setInnerCollision>},
};

const PUPropertyRule<SphereShape> sphereColliderRules[] = {
    {"radius", applyFloat<SphereShape, &SphereShape::setRadius>},
    {"sphere_collider_radius", applyFloat<SphereShape, &SphereShape::setRadius>},
    {"inner_collision", applyBool<SphereShape, &SphereShape::setInnerCollision>},
};

const PUPropertyRule<InterParticleShape> interParticleRules[] = {
    {"adjustment", applyFloat<InterParticleShape, &InterParticleShape::setAdjustment>},
    {"ip_adjustment", applyFloat<InterParticleShape, &InterParticleShape::setAdjustment>},
    {"collision_response", applyResponse},
    {"ip_collision_response", applyResponse},
};

// The kind's own keywords first, then the ones every collider has.
template <typename T, size_t N>
bool applyColliderRule(const PUPropertyRule<T> (&rules)[N], PUAbstractNode* node)
{
    auto* collider = affectorOfNode<T>(node);
    if (!collider) return false;
    auto* property = static_cast<PUPropertyAbstractNode*>(node);
    return applyPropertyRule(rules, collider, property) ||
           applyPropertyRule(baseColliderRules, static_cast<ColliderBase*>(collider), property);
}

} // namespace

bool PUBaseColliderTranslator::applyChildProperty(PUScriptCompiler*, PUAbstractNode* node)
{
    auto* collider = affectorOfNode<ColliderBase>(node);
    return collider && applyPropertyRule(baseColliderRules, collider, static_cast<PUPropertyAbstractNode*>(node));
}

bool PUPlaneColliderTranslator::applyChildProperty(PUScriptCompiler*, PUAbstractNode* node)
{
    return applyColliderRule(planeColliderRules, node);
}

bool PUBoxColliderTranslator::applyChildProperty(PUScriptCompiler*, PUAbstractNode* node)
{
    return applyColliderRule(boxColliderRules, node);
}

bool PUSphereColliderTranslator::applyChildProperty(PUScriptCompiler*, PUAbstractNode* node)
{
    return applyColliderRule(sphereColliderRules, node);
}

bool PUInterParticleColliderTranslator::applyChildProperty(PUScriptCompiler*, PUAbstractNode* node)
{
    auto* collider = affectorOfNode<InterParticleShape>(node);
    return collider && applyPropertyRule(interParticleRules, collider, static_cast<PUPropertyAbstractNode*>(node));
}

} // namespace vexel
