#include "extensions/particle3d/VXPUAffector.h"

#include <algorithm>

#include "extensions/particle3d/VXPUEmitter.h"
#include "extensions/particle3d/VXPUParticleSystem3D.h"

namespace vexel {

PUAffector::PUAffector() = default;

PUAffector::~PUAffector()
{
    _particleSystem = nullptr;
}

PUParticleSystem3D* PUAffector::getTechnique() const
{
    return static_cast<PUParticleSystem3D*>(_particleSystem);
}

void PUAffector::processParticle(PUParticle3D* particle, bool firstParticle, float dt)
{
    if (firstParticle) firstParticleOfPass(particle, dt);
    if (!_excludedEmitters.empty() && particle->sourceEmitter) {
        const std::string& source = particle->sourceEmitter->getName();
        if (_excludedEmitterSet.count(source)) return;
    }
    affectParticle(particle, dt);
}

const Vec3& PUAffector::getDerivedPosition()
{
    PUParticleSystem3D* technique = getTechnique();
    if (!technique) {
        _derivedPosition = _position;
        return _derivedPosition;
    }
    _derivedPosition = technique->derivedPositionOf(_position, _affectorScale);
    return _derivedPosition;
}

float PUAffector::specialisationFactor(const PUParticle3D* particle) const
{
    if (!particle) return 1.0f;
    if (_affectSpecialisation == SPECIAL_TTL_INCREASE) return particle->lifeFraction;
    if (_affectSpecialisation == SPECIAL_TTL_DECREASE) return 1.0f - particle->lifeFraction;
    return 1.0f;
}

void PUAffector::excludeEmitter(const std::string& emitterName)
{
    if (_excludedEmitterSet.insert(emitterName).second) _excludedEmitters.push_back(emitterName);
}

void PUAffector::copyAttributesTo(PUAffector* target)
{
    if (!target || target == this) return;
    target->_name = _name;
    target->_affectorType = _affectorType;
    target->_position = _position;
    target->_enabled = _enabled;
    target->_particleSystem = _particleSystem;
    target->_affectorScale = _affectorScale;
    target->_affectSpecialisation = _affectSpecialisation;
    target->_excludedEmitters = _excludedEmitters;
    target->_excludedEmitterSet = _excludedEmitterSet;
}

} // namespace vexel
