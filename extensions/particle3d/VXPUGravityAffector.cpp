#include "extensions/particle3d/VXPUGravityAffector.h"

#include "extensions/particle3d/VXPUAffectorKinds.h"
#include "extensions/particle3d/VXPUParticleSystem3D.h"
#include "extensions/particle3d/VXPUPropertyRules.h"

namespace vexel {

PUGravityAffector* PUGravityAffector::create()
{
    return createAffectorOf<PUGravityAffector>();
}

void PUGravityAffector::beforeParticlePass(float)
{
    getDerivedPosition();
}

void PUGravityAffector::affectParticle(PUParticle3D* particle, float dt)
{
    Vec3 toAffector = _derivedPosition - particle->position;
    PUParticleSystem3D* technique = getTechnique();
    float scaleVelocity = technique ? technique->getParticleSystemScaleVelocity() : 1.0f;
    float lengthSquared = toAffector.dot(toAffector);
    if (lengthSquared <= 0) return;
    float force = (((scaleVelocity * _gravity) * particle->mass) * _mass) / lengthSquared;
    particle->direction += toAffector * (force * dt * specialisationFactor(particle));
}

void PUGravityAffector::copyAttributesTo(PUAffector* target)
{
    PUAffector::copyAttributesTo(target);
    static_cast<PUGravityAffector*>(target)->_gravity = _gravity;
}

PUJetAffector* PUJetAffector::create()
{
    return createAffectorOf<PUJetAffector>();
}

PUJetAffector::PUJetAffector() : _accelerationAttribute(new (std::nothrow) PUDynamicAttributeFixed(1.0f)) {}

PUJetAffector::~PUJetAffector()
{
    replaceAttribute(_accelerationAttribute, nullptr);
}

void PUJetAffector::setDynAcceleration(PUDynamicAttribute* attribute)
{
    replaceAttribute(_accelerationAttribute, attribute);
}

void PUJetAffector::affectParticle(PUParticle3D* particle, float dt)
{
    // Without an acceleration the jet does nothing.
    if (!_accelerationAttribute) return;
    _scaledAcceleration = _accelerationAttribute->getValue(particle->lifeFraction) * dt;
    const Vec3& direction = particle->direction;
    if (direction.x == 0 && direction.y == 0 && direction.z == 0)
        particle->direction += particle->emissionDirection * _scaledAcceleration;
    else
        particle->direction += direction * _scaledAcceleration;
}

void PUJetAffector::copyAttributesTo(PUAffector* target)
{
    PUAffector::copyAttributesTo(target);
    static_cast<PUJetAffector*>(target)->setDynAcceleration(cloneAttribute(_accelerationAttribute));
}

PUVortexAffector* PUVortexAffector::create()
{
    return createAffectorOf<PUVortexAffector>();
}

PUVortexAffector::PUVortexAffector() : _rotationSpeedAttribute(new (std::nothrow) PUDynamicAttributeFixed(1.0f)) {}

PUVortexAffector::~PUVortexAffector()
{
    replaceAttribute(_rotationSpeedAttribute, nullptr);
}

void PUVortexAffector::setRotationSpeed(PUDynamicAttribute* attribute)
{
    replaceAttribute(_rotationSpeedAttribute, attribute);
}

void PUVortexAffector::beforeParticlePass(float dt)
{
    PUParticleSystem3D* technique = getTechnique();
    // Run only by its technique; without one the vortex keeps its last rotation.
    if (!technique) return;
    Mat4 orientation;
    Mat4::createRotation(technique->getDerivedOrientation(), &orientation);
    Vec3 axis;
    orientation.transformVector(_rotationVector, &axis);
    float speed = _dynamicAttributeHelper.evaluate(_rotationSpeedAttribute, technique->getTimeElapsedSinceStart(), 0);
    _rotation.set(axis, speed * dt);
    getDerivedPosition();
}

void PUVortexAffector::affectParticle(PUParticle3D* particle, float)
{
    if (particle->frozen) return;
    Mat4 rotation;
    Mat4::createRotation(_rotation, &rotation);
    Vec3 offset;
    rotation.transformVector(particle->position - _derivedPosition, &offset);
    particle->position = offset + _derivedPosition;
    Vec3 direction;
    rotation.transformVector(particle->direction, &direction);
    particle->direction = direction;
    Quaternion orientation = _rotation;
    orientation.multiply(particle->orientation);
    particle->orientation = orientation;
}

void PUVortexAffector::copyAttributesTo(PUAffector* target)
{
    PUAffector::copyAttributesTo(target);
    auto* vortex = static_cast<PUVortexAffector*>(target);
    vortex->_rotation = _rotation;
    vortex->_rotationVector = _rotationVector;
    vortex->setRotationSpeed(cloneAttribute(_rotationSpeedAttribute));
}

namespace {

using Jet = PUJetAffector;
using Vortex = PUVortexAffector;

const PUPropertyRule<PUGravityAffector> gravityRules[] = {
    {"gravity", applyFloat<PUGravityAffector, &PUGravityAffector::setGravity>},
};

const PUPropertyRule<Jet> jetRules[] = {
    {"acceleration", applyFixedAttribute<Jet, &Jet::setDynAcceleration>},
    {"jet_aff_accel", applyFixedAttribute<Jet, &Jet::setDynAcceleration>},
};

const std::pair<const char*, void (Jet::*)(PUDynamicAttribute*)> jetObjects[] = {
    {"acceleration", &Jet::setDynAcceleration},
    {"jet_aff_accel", &Jet::setDynAcceleration},
};

const std::pair<const char*, void (Vortex::*)(PUDynamicAttribute*)> vortexObjects[] = {
    {"rotation_speed", &Vortex::setRotationSpeed},
    {"vortex_aff_speed", &Vortex::setRotationSpeed},
};

const PUPropertyRule<Vortex> vortexRules[] = {
    {"rotation_axis", applyVector3<Vortex, &Vortex::setRotationVector>},
    {"vortex_aff_vector", applyVector3<Vortex, &Vortex::setRotationVector>},
    {"rotation_speed", applyFixedAttribute<Vortex, &Vortex::setRotationSpeed>},
    {"vortex_aff_speed", applyFixedAttribute<Vortex, &Vortex::setRotationSpeed>},
};

} // namespace

bool PUGravityAffectorTranslator::applyChildProperty(PUScriptCompiler*, PUAbstractNode* node)
{
    auto* affector = affectorOfNode<PUGravityAffector>(node);
    return affector && applyPropertyRule(gravityRules, affector, static_cast<PUPropertyAbstractNode*>(node));
}

bool PUJetAffectorTranslator::applyChildProperty(PUScriptCompiler*, PUAbstractNode* node)
{
    auto* affector = affectorOfNode<Jet>(node);
    return affector && applyPropertyRule(jetRules, affector, static_cast<PUPropertyAbstractNode*>(node));
}

bool PUJetAffectorTranslator::applyChildObject(PUScriptCompiler* compiler, PUAbstractNode* node)
{
    auto* affector = affectorOfNode<Jet>(node);
    return affector && applyAttributeObject(jetObjects, compiler, affector, node);
}

bool PUVortexAffectorTranslator::applyChildProperty(PUScriptCompiler*, PUAbstractNode* node)
{
    auto* affector = affectorOfNode<Vortex>(node);
    return affector && applyPropertyRule(vortexRules, affector, static_cast<PUPropertyAbstractNode*>(node));
}

bool PUVortexAffectorTranslator::applyChildObject(PUScriptCompiler* compiler, PUAbstractNode* node)
{
    auto* affector = affectorOfNode<Vortex>(node);
    return affector && applyAttributeObject(vortexObjects, compiler, affector, node);
}

} // namespace vexel
