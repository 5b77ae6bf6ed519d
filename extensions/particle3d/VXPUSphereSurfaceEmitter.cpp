#include "extensions/particle3d/VXPUSphereSurfaceEmitter.h"

#include "extensions/particle3d/VXPUEmitterKinds.h"
#include "extensions/particle3d/VXPUParticleSystem3D.h"
#include "extensions/particle3d/VXPUPropertyRules.h"
#include "extensions/particle3d/VXPURandom.h"
#include "extensions/particle3d/VXPUVectorMath.h"

namespace vexel {

PUSphereSurfaceEmitter* PUSphereSurfaceEmitter::create()
{
    return createEmitterOf<PUSphereSurfaceEmitter>();
}

void PUSphereSurfaceEmitter::setupParticlePosition(PUParticle3D* particle)
{
    float x = 2 * puRandomUnit() - 1;
    float y = 2 * puRandomUnit() - 1;
    float z = 2 * puRandomUnit() - 1;
    _randomVector = Vec3(x, y, z);
    _randomVector.normalize();
    Vec3 offset(_randomVector.x * _emitterScale.x * _radius, _randomVector.y * _emitterScale.y * _radius,
                _randomVector.z * _emitterScale.z * _radius);
    if (PUParticleSystem3D* technique = getTechnique()) {
        Mat4 rotation;
        Mat4::createRotation(technique->getDerivedOrientation(), &rotation);
        Vec3 local = offset;
        rotation.transformVector(local, &offset);
    }
    placeParticle(particle, getDerivedPosition() + offset);
}

void PUSphereSurfaceEmitter::setupParticleDirection(PUParticle3D* particle)
{
    if (!_autoDirection) {
        PUEmitter::setupParticleDirection(particle);
        return;
    }
    float angle = 0;
    generateEmissionAngle(angle);
    if (angle == 0)
        particle->direction = _randomVector;
    else
        particle->direction = PUVectorMath::randomConeDirection(_randomVector, angle, _upVector);
    particle->emissionDirection = particle->direction;
}

PUEmitter* PUSphereSurfaceEmitter::clone()
{
    return cloneEmitter(this);
}

void PUSphereSurfaceEmitter::copyAttributesTo(PUEmitter* target)
{
    PUEmitter::copyAttributesTo(target);
    static_cast<PUSphereSurfaceEmitter*>(target)->_radius = _radius;
}

namespace {

const PUPropertyRule<PUSphereSurfaceEmitter> sphereRules[] = {
    {"radius", applyFloat<PUSphereSurfaceEmitter, &PUSphereSurfaceEmitter::setRadius>},
    {"sphere_surface_em_radius", applyFloat<PUSphereSurfaceEmitter, &PUSphereSurfaceEmitter::setRadius>},
};

} // namespace

bool PUSphereSurfaceEmitterTranslator::applyChildProperty(PUScriptCompiler*, PUAbstractNode* node)
{
    auto* emitter = emitterOfProperty<PUSphereSurfaceEmitter>(node);
    return emitter && applyPropertyRule(sphereRules, emitter, static_cast<PUPropertyAbstractNode*>(node));
}

} // namespace vexel
