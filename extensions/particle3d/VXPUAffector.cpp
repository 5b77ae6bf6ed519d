#include "extensions/particle3d/VXPUAffector.h"

#include <algorithm>

#include "extensions/particle3d/VXPUEmitter.h"

namespace vexel {

PUAffector::PUAffector() = default;

PUAffector::~PUAffector()
{
    _particleSystem = nullptr;
}

void PUAffector::processParticle(PUParticle3D* particle, bool firstParticle, float dt)
{
    if (firstParticle) firstParticleOfPass(particle, dt);
    if (!_excludedEmitters.empty() && particle->sourceEmitter) {
        const std::string& source = particle->sourceEmitter->getName();
        if (std::find(_excludedEmitters.begin(), _excludedEmitters.end(), source) != _excludedEmitters.end())
            return;
    }
    affectParticle(particle, dt);
}

void PUAffector::copyAttributesTo(PUAffector* target) const
{
    target->_enabled = _enabled;
    target->_position = _position;
    target->_affectorScale = _affectorScale;
    target->_affectorType = _affectorType;
    target->_excludedEmitters = _excludedEmitters;
    target->_name = _name;
}

} // namespace vexel
