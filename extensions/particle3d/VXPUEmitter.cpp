#include "extensions/particle3d/VXPUEmitter.h"

#include "extensions/particle3d/VXPUParticleSystem3D.h"

namespace vexel {

PUEmitter::PUEmitter() = default;

PUEmitter::~PUEmitter()
{
    _particleSystem = nullptr;
}

PUParticleSystem3D* PUEmitter::getTechnique() const
{
    return static_cast<PUParticleSystem3D*>(_particleSystem);
}

void PUEmitter::copyAttributesTo(PUEmitter* target) const
{
    target->_enabled = _enabled;
    target->_position = _position;
    target->_emitterScale = _emitterScale;
    target->_emitterType = _emitterType;
    target->_name = _name;
    target->_emitsName = _emitsName;
    target->_emitsType = _emitsType;
    target->_markedForEmission = _markedForEmission;
}

} // namespace vexel
