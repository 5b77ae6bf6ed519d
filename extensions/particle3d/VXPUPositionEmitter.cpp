#include "extensions/particle3d/VXPUPositionEmitter.h"

#include <algorithm>

#include "extensions/particle3d/VXPUEmitterKinds.h"
#include "extensions/particle3d/VXPUPropertyRules.h"
#include "extensions/particle3d/VXPURandom.h"

namespace vexel {

PUPositionEmitter* PUPositionEmitter::create()
{
    return createEmitterOf<PUPositionEmitter>();
}

void PUPositionEmitter::handleSystemStart()
{
    PUEmitter::handleSystemStart();
    _positionIndex = 0;
}

unsigned PUPositionEmitter::requestedParticleCount(float dt)
{
    if (_positionList.empty()) return 0;
    unsigned requested = PUEmitter::requestedParticleCount(dt);
    if (_randomized) return requested;
    if (_positionIndex >= _positionList.size()) return 0;
    uint64_t left = _positionList.size() - _positionIndex;
    return static_cast<uint16_t>(std::min<uint64_t>(requested, left));
}

void PUPositionEmitter::setupParticlePosition(PUParticle3D* particle)
{
    if (_positionList.empty()) return;
    auto scaled = [this](const Vec3& v) {
        return Vec3(v.x * _emitterScale.x, v.y * _emitterScale.y, v.z * _emitterScale.z);
    };
    if (_randomized) {
        float pick = puRandomUnit() * static_cast<float>(_positionList.size() - 1);
        size_t index = std::min(static_cast<size_t>(pick), _positionList.size() - 1);
        placeParticle(particle, getDerivedPosition() + scaled(_positionList[index]));
        return;
    }
    if (_positionIndex < _positionList.size()) {
        particle->position = getDerivedPosition() + scaled(_positionList[_positionIndex]);
        ++_positionIndex;
    }
    particle->emissionPosition = particle->position;
}

PUEmitter* PUPositionEmitter::clone()
{
    return cloneEmitter(this);
}

void PUPositionEmitter::copyAttributesTo(PUEmitter* target)
{
    PUEmitter::copyAttributesTo(target);
    auto* positions = static_cast<PUPositionEmitter*>(target);
    positions->_randomized = _randomized;
    positions->_positionList = _positionList;
}

namespace {

using Position = PUPositionEmitter;

const PUPropertyRule<Position> positionRules[] = {
    {"add_position", applyVector3<Position, &Position::addPosition>},
    {"random_position", applyBool<Position, &Position::setRandomized>},
};

} // namespace

bool PUPositionEmitterTranslator::applyChildProperty(PUScriptCompiler*, PUAbstractNode* node)
{
    auto* emitter = emitterOfProperty<PUPositionEmitter>(node);
    return emitter && applyPropertyRule(positionRules, emitter, static_cast<PUPropertyAbstractNode*>(node));
}

} // namespace vexel
