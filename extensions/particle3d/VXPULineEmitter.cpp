#include "extensions/particle3d/VXPULineEmitter.h"

#include "extensions/particle3d/VXPUEmitterKinds.h"
#include "extensions/particle3d/VXPUPropertyRules.h"
#include "extensions/particle3d/VXPURandom.h"
#include "extensions/particle3d/VXPUVectorMath.h"

namespace vexel {

PULineEmitter* PULineEmitter::create()
{
    return createEmitterOf<PULineEmitter>();
}

void PULineEmitter::handleSystemStart()
{
    PUEmitter::handleSystemStart();
    _walkedLength = 0;
    _walkNotFinished = true;
    _firstParticle = true;
}

void PULineEmitter::handleRescale(const Vec3& scale)
{
    PUEmitter::handleRescale(scale);
    _scaledEnd = Vec3(_end.x * scale.x, _end.y * scale.y, _end.z * scale.z);
    float length = scale.length();
    _scaledMaxDeviation = length * _maxDeviation;
    _scaledMinIncrement = length * _minIncrement;
    _scaledIncrementRange = length * (_maxIncrement - _minIncrement);
    _scaledLength = _scaledEnd.length();
}

unsigned PULineEmitter::requestedParticleCount(float dt)
{
    unsigned requested = PUEmitter::requestedParticleCount(dt);
    return isWalking() && !_walkNotFinished ? 0 : requested;
}

void PULineEmitter::setupParticlePosition(PUParticle3D* particle)
{
    if (_autoDirection || (_scaledMaxDeviation > 0 && !_firstParticle)) {
        float x = 2 * puRandomUnit() - 1;
        float y = 2 * puRandomUnit() - 1;
        float z = 2 * puRandomUnit() - 1;
        Vec3::cross(_end, Vec3(x, y, z), &_deviationAxis);
        _deviationAxis.normalize();
    }
    float fraction;
    if (isWalking()) {
        if (_firstParticle) {
            fraction = 0;
        } else {
            _walkedLength += _scaledMinIncrement + puRandomUnit() * _scaledIncrementRange;
            if (_walkedLength >= _scaledLength) _walkNotFinished = false;
            // A segment of no length ends its walk at its start.
            fraction = _scaledLength > 0 ? _walkedLength / _scaledLength : 0;
        }
    } else {
        fraction = puRandomUnit();
    }
    const Vec3& derived = getDerivedPosition();
    Vec3 onLine = derived + _scaledEnd * fraction;
    if (_scaledMaxDeviation > 0 && _walkNotFinished) {
        if (_firstParticle) {
            placeParticle(particle, derived);
        } else {
            particle->position = onLine + _deviationAxis * (_scaledMaxDeviation * puRandomUnit());
            particle->emissionPosition = onLine;
        }
    } else {
        placeParticle(particle, onLine);
    }
    _firstParticle = false;
}

void PULineEmitter::setupParticleDirection(PUParticle3D* particle)
{
    if (!_autoDirection) {
        PUEmitter::setupParticleDirection(particle);
        return;
    }
    float angle = 0;
    generateEmissionAngle(angle);
    particle->direction = angle == 0 ? _deviationAxis : PUVectorMath::randomConeDirection(_deviationAxis, angle, _upVector);
    particle->emissionDirection = particle->direction;
}

PUEmitter* PULineEmitter::clone()
{
    return cloneEmitter(this);
}

void PULineEmitter::copyAttributesTo(PUEmitter* target)
{
    PUEmitter::copyAttributesTo(target);
    auto* line = static_cast<PULineEmitter*>(target);
    line->_end = _end;
    line->_maxDeviation = _maxDeviation;
    line->_minIncrement = _minIncrement;
    line->_maxIncrement = _maxIncrement;
}

namespace {

using Line = PULineEmitter;

const PUPropertyRule<Line> lineRules[] = {
    {"end", applyVector3<Line, &Line::setEnd>},
    {"line_em_end", applyVector3<Line, &Line::setEnd>},
    {"max_increment", applyFloat<Line, &Line::setMaxIncrement>},
    {"line_em_max_increment", applyFloat<Line, &Line::setMaxIncrement>},
    {"min_increment", applyFloat<Line, &Line::setMinIncrement>},
    {"line_em_min_increment", applyFloat<Line, &Line::setMinIncrement>},
    {"max_deviation", applyFloat<Line, &Line::setMaxDeviation>},
    {"line_em_max_deviation", applyFloat<Line, &Line::setMaxDeviation>},
};

} // namespace

bool PULineEmitterTranslator::applyChildProperty(PUScriptCompiler*, PUAbstractNode* node)
{
    auto* emitter = emitterOfProperty<PULineEmitter>(node);
    return emitter && applyPropertyRule(lineRules, emitter, static_cast<PUPropertyAbstractNode*>(node));
}

} // namespace vexel
