#include "extensions/particle3d/VXPUEmitter.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "extensions/particle3d/VXPUParticleSystem3D.h"
#include "extensions/particle3d/VXPURandom.h"
#include "extensions/particle3d/VXPUVectorMath.h"

namespace vexel {

namespace {

void replace(PUDynamicAttribute*& held, PUDynamicAttribute* attribute)
{
    if (held == attribute) return;
    if (held) held->release();
    held = attribute;
}

PUDynamicAttribute* cloneOf(const PUDynamicAttribute* attribute)
{
    return attribute ? attribute->clone() : nullptr;
}

PUDynamicAttribute* fixed(float value)
{
    return new (std::nothrow) PUDynamicAttributeFixed(value);
}

// A count from a float that scripts control: negative and NaN give 0, huge values saturate.
unsigned truncatedCount(float value)
{
    if (!(value > 0)) return 0;
    if (value >= 4294967040.0f) return 4294967295u;
    return static_cast<unsigned>(value);
}

} // namespace

PUEmitter::PUEmitter()
{
    _angleAttribute = fixed(DEFAULT_ANGLE);
    _emissionRateAttribute = fixed(DEFAULT_EMISSION_RATE);
    _timeToLiveAttribute = fixed(DEFAULT_TIME_TO_LIVE);
    _massAttribute = fixed(DEFAULT_MASS);
    _velocityAttribute = fixed(DEFAULT_VELOCITY);
    _durationAttribute = fixed(0);
    _repeatDelayAttribute = fixed(0);
    _allDimensionsAttribute = fixed(0);
    _widthAttribute = fixed(0);
    _heightAttribute = fixed(0);
    _depthAttribute = fixed(0);
}

PUEmitter::~PUEmitter()
{
    _particleSystem = nullptr;
    for (PUDynamicAttribute** attribute :
         {&_angleAttribute, &_emissionRateAttribute, &_timeToLiveAttribute, &_massAttribute, &_velocityAttribute,
          &_durationAttribute, &_repeatDelayAttribute, &_allDimensionsAttribute, &_widthAttribute, &_heightAttribute,
          &_depthAttribute})
        replace(*attribute, nullptr);
}

PUParticleSystem3D* PUEmitter::getTechnique() const
{
    return static_cast<PUParticleSystem3D*>(_particleSystem);
}

float PUEmitter::elapsed() const
{
    PUParticleSystem3D* technique = getTechnique();
    return technique ? technique->getTimeElapsedSinceStart() : 0;
}

float PUEmitter::evaluate(PUDynamicAttribute* attribute, float defaultValue) const
{
    return _dynamicAttributeHelper.evaluate(attribute, elapsed(), defaultValue);
}

unsigned PUEmitter::requestedParticleCount(float dt)
{
    unsigned requested = 0;
    if (_enabled) {
        if (_emissionRateAttribute) {
            float rate = _emissionRateAttribute->getValue(elapsed());
            if (!_burstOnStart) {
                _emissionRemainder += rate * dt;
                requested = truncatedCount(_emissionRemainder);
            } else if (!_burstDone) {
                requested = truncatedCount(rate);
                _burstDone = true;
            }
            _emissionRemainder -= static_cast<float>(requested);
        }
        if (_hasDuration) {
            _durationLeft -= dt;
            if (_durationLeft <= 0) setEnabled(false);
        }
    } else if (_hasRepeatDelay) {
        _repeatDelayLeft -= dt;
        if (_repeatDelayLeft <= 0) setEnabled(true);
    }
    return requested;
}

const Vec3& PUEmitter::getDerivedPosition()
{
    PUParticleSystem3D* technique = getTechnique();
    if (_markedForEmission || !technique) {
        _derivedPosition = _position;
        return _derivedPosition;
    }
    _derivedPosition = technique->derivedPositionOf(_position, _emitterScale);
    return _derivedPosition;
}

void PUEmitter::setupEmittedParticle(PUParticle3D* particle)
{
    particle->sourceEmitter = this;
    setupParticlePosition(particle);
    setupParticleDirection(particle);
    setupParticleSpeed(particle);
    setupParticleOrientation(particle);
    setupParticleMass(particle);
    setupParticleColor(particle);
    setupParticleTextureCoord(particle);
    float timeToLive = generateParticleTimeToLive();
    particle->totalTimeToLive = timeToLive;
    particle->timeToLive = timeToLive;
    setupParticleDimensions(particle);
}

void PUEmitter::placeParticle(PUParticle3D* particle, const Vec3& position)
{
    particle->position = position;
    particle->emissionPosition = position;
}

void PUEmitter::setupParticlePosition(PUParticle3D* particle)
{
    const Vec3& position = getDerivedPosition();
    particle->position = position;
    particle->emissionPosition = position;
    particle->previousPosition = position;
}

void PUEmitter::generateEmissionAngle(float& angle)
{
    angle = evaluate(_angleAttribute, 0) * 0.017453292f;
    if (_angleAttribute && _angleAttribute->getType() == PUDynamicAttribute::DYNAMIC_FIXED) angle *= puRandomUnit();
}

void PUEmitter::setupParticleDirection(PUParticle3D* particle)
{
    float angle = 0;
    generateEmissionAngle(angle);
    if (angle == 0)
        particle->direction = _direction;
    else
        particle->direction = PUVectorMath::randomConeDirection(_direction, angle, _upVector);
    particle->emissionDirection = particle->direction;
    particle->emissionDirectionLength = particle->direction.length();
}

void PUEmitter::setupParticleOrientation(PUParticle3D* particle)
{
    if (_orientationRangeSet)
        Quaternion::lerp(_orientationRangeStart, _orientationRangeEnd, puRandomUnit(), &particle->orientation);
    else
        particle->orientation = _orientation;
    particle->emissionOrientation = particle->orientation;
}

void PUEmitter::setupParticleSpeed(PUParticle3D* particle)
{
    float velocity = evaluate(_velocityAttribute, 1);
    particle->direction *= velocity;
    particle->emissionSpeed = velocity;
    particle->emissionVelocityLength = particle->direction.length();
}

void PUEmitter::setupParticleMass(PUParticle3D* particle)
{
    particle->mass = evaluate(_massAttribute, PUParticle3D::DEFAULT_MASS);
}

void PUEmitter::setupParticleColor(PUParticle3D* particle)
{
    if (_colorRangeSet) {
        const float start[4] = {_colorRangeStart.x, _colorRangeStart.y, _colorRangeStart.z, _colorRangeStart.w};
        const float end[4] = {_colorRangeEnd.x, _colorRangeEnd.y, _colorRangeEnd.z, _colorRangeEnd.w};
        float channels[4];
        for (int i = 0; i < 4; ++i) {
            float low = std::min(start[i], end[i]);
            float high = std::max(start[i], end[i]);
            channels[i] = low + (high - low) * puEngineUnit();
        }
        particle->color = Vec4(channels[0], channels[1], channels[2], channels[3]);
    } else {
        particle->color = _color;
    }
    particle->emissionColor = particle->color;
}

void PUEmitter::setupParticleTextureCoord(PUParticle3D* particle)
{
    if (!_textureCoordRangeSet) {
        particle->textureCoord = _textureCoord;
        return;
    }
    float start = _textureCoordRangeStart;
    float end = _textureCoordRangeEnd;
    float cell = (end + 0.999f - start) * puEngineUnit() + start;
    particle->textureCoord = static_cast<uint16_t>(truncatedCount(cell));
}

float PUEmitter::generateParticleTimeToLive()
{
    return evaluate(_timeToLiveAttribute, PUParticle3D::DEFAULT_TTL);
}

void PUEmitter::setupParticleDimensions(PUParticle3D* particle)
{
    const Vec3& s = _emitterScale;
    if (_hasAllDimensions && _allDimensionsAttribute) {
        float d = _allDimensionsAttribute->getValue(elapsed());
        particle->setOwnDimensions(d * s.x, d * s.y, d * s.z);
    } else if (_hasWidth || _hasHeight || _hasDepth) {
        float width = _hasWidth ? evaluate(_widthAttribute, 0) : 0;
        float height = _hasHeight ? evaluate(_heightAttribute, 0) : 0;
        float depth = _hasDepth ? evaluate(_depthAttribute, 0) : 0;
        particle->setOwnDimensions(width * s.x, height * s.y, depth * s.z);
    } else if (!_hasAllDimensions) {
        PUParticleSystem3D* technique = getTechnique();
        if (!technique) return;
        particle->width = s.x * technique->getDefaultWidth();
        particle->height = s.y * technique->getDefaultHeight();
        particle->depth = s.z * technique->getDefaultDepth();
        particle->updateRadius();
    }
}

void PUEmitter::setEnabled(bool enabled)
{
    _enabled = enabled;
    if (!_initialEnabledSet) {
        _initialEnabled = enabled;
        _initialEnabledSet = true;
    }
    initTimeBased();
}

void PUEmitter::initTimeBased()
{
    if (_enabled) {
        if (_hasDuration) _durationLeft = evaluate(_durationAttribute, 0);
        if (_durationLeft > 0) {
            _enabled = true;
            _repeatDelayLeft = 0;
        }
    } else if (_hasRepeatDelay) {
        _repeatDelayLeft = evaluate(_repeatDelayAttribute, 0);
    }
}

void PUEmitter::handleSystemStart()
{
    _burstOnStart = _initialBurstOnStart;
    _burstDone = false;
    _emissionRemainder = 0;
    _durationLeft = 0;
    _repeatDelayLeft = 0;
    setEnabled(_initialEnabled);
}

void PUEmitter::setBurstOnStart(bool burst)
{
    _burstOnStart = burst;
    _initialBurstOnStart = burst;
    _burstDone = false;
}

void PUEmitter::prepareResources()
{
    PUParticleSystem3D* technique = getTechnique();
    if (!_emittedObject && technique) {
        if (_emitsType == TECHNIQUE_PARTICLE) {
            if (PUParticleSystem3D* system = technique->getParentParticleSystem()) {
                Vector<Node*> children = system->getChildren();
                for (Node* child : children) {
                    auto* candidate = dynamic_cast<PUParticleSystem3D*>(child);
                    if (!candidate || candidate->getName() != _emitsName) continue;
                    candidate->setMarkedForEmission(true);
                    _emittedObject = candidate;
                    break;
                }
            }
        } else if (_emitsType == EMITTER_PARTICLE) {
            if (PUEmitter* emitter = technique->getEmitter(_emitsName)) {
                emitter->setMarkedForEmission(true);
                _emittedObject = emitter;
            }
        }
    }
    _previousDerivedPosition = getDerivedPosition();
}

void PUEmitter::releaseResources()
{
    _initialBurstOnStart = _burstOnStart;
    _burstDone = false;
}

void PUEmitter::afterParticlePass(float)
{
    Vec3 derived = getDerivedPosition();
    _derivedPositionDelta = derived - _previousDerivedPosition;
    _previousDerivedPosition = derived;
}

bool PUEmitter::makeParticleLocal(PUParticle3D* particle)
{
    if (!particle) return true;
    if (!_keepLocal) return false;
    particle->position += _derivedPositionDelta;
    return true;
}

void PUEmitter::setDirection(const Vec3& direction)
{
    _direction = direction;
    _direction.normalize();
    _upVector = PUVectorMath::perpendicularVector(_direction);
    _upVector.normalize();
}

void PUEmitter::setOrientationRangeStart(const Quaternion& orientation)
{
    _orientationRangeStart = orientation;
    _orientationRangeSet = true;
}

void PUEmitter::setOrientationRangeEnd(const Quaternion& orientation)
{
    _orientationRangeEnd = orientation;
    _orientationRangeSet = true;
}

void PUEmitter::setColorRangeStart(const Vec4& color)
{
    _colorRangeStart = color;
    _colorRangeSet = true;
}

void PUEmitter::setColorRangeEnd(const Vec4& color)
{
    _colorRangeEnd = color;
    _colorRangeSet = true;
}

void PUEmitter::setTextureCoordRangeStart(uint16_t cell)
{
    _textureCoordRangeStart = cell;
    _textureCoordRangeSet = true;
}

void PUEmitter::setTextureCoordRangeEnd(uint16_t cell)
{
    _textureCoordRangeEnd = cell;
    _textureCoordRangeSet = true;
}

void PUEmitter::setEmitsName(const std::string& name)
{
    _emitsName = name;
    _emittedObject = nullptr;
}

void PUEmitter::setDynEmissionRate(PUDynamicAttribute* attribute) { replace(_emissionRateAttribute, attribute); }
void PUEmitter::setDynTotalTimeToLive(PUDynamicAttribute* attribute) { replace(_timeToLiveAttribute, attribute); }
void PUEmitter::setDynParticleMass(PUDynamicAttribute* attribute) { replace(_massAttribute, attribute); }
void PUEmitter::setDynVelocity(PUDynamicAttribute* attribute) { replace(_velocityAttribute, attribute); }
void PUEmitter::setDynAngle(PUDynamicAttribute* attribute) { replace(_angleAttribute, attribute); }

void PUEmitter::setDynDuration(PUDynamicAttribute* attribute)
{
    replace(_durationAttribute, attribute);
    _hasDuration = true;
    initTimeBased();
}

void PUEmitter::setDynRepeatDelay(PUDynamicAttribute* attribute)
{
    replace(_repeatDelayAttribute, attribute);
    _hasRepeatDelay = true;
    initTimeBased();
}

void PUEmitter::setDynParticleAllDimensions(PUDynamicAttribute* attribute)
{
    replace(_allDimensionsAttribute, attribute);
    _hasAllDimensions = true;
}

void PUEmitter::setDynParticleWidth(PUDynamicAttribute* attribute)
{
    replace(_widthAttribute, attribute);
    _hasWidth = true;
}

void PUEmitter::setDynParticleHeight(PUDynamicAttribute* attribute)
{
    replace(_heightAttribute, attribute);
    _hasHeight = true;
}

void PUEmitter::setDynParticleDepth(PUDynamicAttribute* attribute)
{
    replace(_depthAttribute, attribute);
    _hasDepth = true;
}

void PUEmitter::copyAttributesTo(PUEmitter* target)
{
    if (!target || target == this) return;
    target->_name = _name;
    target->_emitterType = _emitterType;
    target->_emitsName = _emitsName;
    target->_emitsType = _emitsType;
    target->_position = _position;
    target->_enabled = _enabled;
    target->_initialEnabled = _initialEnabled;
    target->_initialEnabledSet = _initialEnabledSet;
    target->_direction = _direction;
    target->_orientation = _orientation;
    target->_orientationRangeStart = _orientationRangeStart;
    target->_orientationRangeEnd = _orientationRangeEnd;
    target->_orientationRangeSet = _orientationRangeSet;
    target->_markedForEmission = _markedForEmission;
    target->_particleSystem = _particleSystem;
    target->_autoDirection = _autoDirection;
    target->_hasDuration = _hasDuration;
    target->_hasRepeatDelay = _hasRepeatDelay;
    target->_hasAllDimensions = _hasAllDimensions;
    target->_hasWidth = _hasWidth;
    target->_hasHeight = _hasHeight;
    target->_hasDepth = _hasDepth;
    target->_emitterScale = _emitterScale;
    target->_color = _color;
    target->_colorRangeStart = _colorRangeStart;
    target->_colorRangeEnd = _colorRangeEnd;
    target->_colorRangeSet = _colorRangeSet;
    target->_textureCoord = _textureCoord;
    target->_textureCoordRangeStart = _textureCoordRangeStart;
    target->_textureCoordRangeEnd = _textureCoordRangeEnd;
    target->_textureCoordRangeSet = _textureCoordRangeSet;
    target->_keepLocal = _keepLocal;
    target->_burstOnStart = _burstOnStart;
    target->_initialBurstOnStart = _burstOnStart;
    target->_burstDone = false;
    target->_emittedObject = nullptr;

    target->setDynEmissionRate(cloneOf(_emissionRateAttribute));
    target->setDynTotalTimeToLive(cloneOf(_timeToLiveAttribute));
    target->setDynVelocity(cloneOf(_velocityAttribute));
    if (_hasDuration) target->setDynDuration(cloneOf(_durationAttribute));
    if (_hasRepeatDelay) target->setDynRepeatDelay(cloneOf(_repeatDelayAttribute));
    target->setDynParticleMass(cloneOf(_massAttribute));
    target->setDynAngle(cloneOf(_angleAttribute));
    if (_hasAllDimensions) target->setDynParticleAllDimensions(cloneOf(_allDimensionsAttribute));
    if (_hasWidth) target->setDynParticleWidth(cloneOf(_widthAttribute));
    if (_hasHeight) target->setDynParticleHeight(cloneOf(_heightAttribute));
    if (_hasDepth) target->setDynParticleDepth(cloneOf(_depthAttribute));
}

} // namespace vexel
