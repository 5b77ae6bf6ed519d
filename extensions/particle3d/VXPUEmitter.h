#pragma once

#include <cstdint>
#include <string>

#include "extensions/particle3d/VXPUDynamicAttribute.h"
#include "extensions/particle3d/VXParticle3DEmitter.h"
#include "extensions/particle3d/VXPUParticle3D.h"

namespace vexel {

class PUParticleSystem3D;

// The base of the script-driven emitters: how many particles a technique emits each update, the
// on/off timing by duration and repeat delay, what the emitter launches ("emits"), and the
// starting state of each particle. The kinds differ in where a particle starts.
class PUEmitter : public Particle3DEmitter {
public:
    static constexpr float DEFAULT_ANGLE = 20;
    static constexpr float DEFAULT_EMISSION_RATE = 10;
    static constexpr float DEFAULT_TIME_TO_LIVE = 3;
    static constexpr float DEFAULT_MASS = 1;
    static constexpr float DEFAULT_VELOCITY = 100;

    PUEmitter();
    ~PUEmitter() override;

    virtual void handleSystemStart();
    virtual void handleSystemStop() {}
    virtual void handleSystemPause() {}
    virtual void handleSystemResume() {}
    virtual void handleRescale(const Vec3& scale) { _emitterScale = scale; }
    virtual void prepareResources();
    virtual void releaseResources();
    virtual void beforeParticlePass(float dt) {}
    virtual void afterParticlePass(float dt);
    virtual unsigned requestedParticleCount(float dt);
    virtual PUEmitter* clone() = 0;
    virtual void copyAttributesTo(PUEmitter* target);
    virtual void setupParticlePosition(PUParticle3D* particle);
    virtual void setupParticleDirection(PUParticle3D* particle);
    virtual void setupParticleOrientation(PUParticle3D* particle);
    virtual void setupParticleSpeed(PUParticle3D* particle);
    virtual void setupParticleMass(PUParticle3D* particle);
    virtual void setupParticleColor(PUParticle3D* particle);
    virtual void setupParticleTextureCoord(PUParticle3D* particle);
    virtual float generateParticleTimeToLive();
    virtual void setupParticleDimensions(PUParticle3D* particle);
    virtual void setupEmittedParticle(PUParticle3D* particle);

    const Vec3& getDerivedPosition();
    bool isEnabled() const { return _enabled; }
    void setEnabled(bool enabled);
    bool isExhausted() const { return !_enabled && !_hasRepeatDelay; }
    bool makeParticleLocal(PUParticle3D* particle);

    PUParticleSystem3D* getTechnique() const;
    const std::string& getName() const { return _name; }
    void setName(const std::string& name) { _name = name; }
    const std::string& getEmitterType() const { return _emitterType; }
    void setEmitterType(const std::string& type) { _emitterType = type; }
    const Vec3& getLocalPosition() const { return _position; }
    void setLocalPosition(const Vec3& position) { _position = position; }
    const Vec3& getEmitterScale() const { return _emitterScale; }
    const Vec3& getDirection() const { return _direction; }
    void setDirection(const Vec3& direction);
    const Vec3& getUpVector() const { return _upVector; }
    const Quaternion& getOrientation() const { return _orientation; }
    void setOrientation(const Quaternion& orientation) { _orientation = orientation; }
    void setOrientationRangeStart(const Quaternion& orientation);
    void setOrientationRangeEnd(const Quaternion& orientation);
    const Vec4& getColor() const { return _color; }
    void setColor(const Vec4& color) { _color = color; }
    void setColorRangeStart(const Vec4& color);
    void setColorRangeEnd(const Vec4& color);
    uint16_t getTextureCoord() const { return _textureCoord; }
    void setTextureCoord(uint16_t cell) { _textureCoord = cell; }
    void setTextureCoordRangeStart(uint16_t cell);
    void setTextureCoordRangeEnd(uint16_t cell);
    ParticleKind getEmitsType() const { return _emitsType; }
    void setEmitsType(ParticleKind kind) { _emitsType = kind; }
    const std::string& getEmitsName() const { return _emitsName; }
    void setEmitsName(const std::string& name);
    Ref* getEmittedObject() const { return _emittedObject; }
    bool isMarkedForEmission() const { return _markedForEmission; }
    void setMarkedForEmission(bool marked) { _markedForEmission = marked; }
    bool isKeepLocal() const { return _keepLocal; }
    void setKeepLocal(bool keepLocal) { _keepLocal = keepLocal; }
    bool isAutoDirection() const { return _autoDirection; }
    void setAutoDirection(bool autoDirection) { _autoDirection = autoDirection; }
    bool isBurstOnStart() const { return _burstOnStart; }
    void setBurstOnStart(bool burst);

    // Each takes ownership of the attribute (null: absent) and deletes the one it held.
    void setDynEmissionRate(PUDynamicAttribute* attribute);
    void setDynTotalTimeToLive(PUDynamicAttribute* attribute);
    void setDynParticleMass(PUDynamicAttribute* attribute);
    void setDynVelocity(PUDynamicAttribute* attribute);
    void setDynAngle(PUDynamicAttribute* attribute);
    void setDynDuration(PUDynamicAttribute* attribute);
    void setDynRepeatDelay(PUDynamicAttribute* attribute);
    void setDynParticleAllDimensions(PUDynamicAttribute* attribute);
    void setDynParticleWidth(PUDynamicAttribute* attribute);
    void setDynParticleHeight(PUDynamicAttribute* attribute);
    void setDynParticleDepth(PUDynamicAttribute* attribute);
    PUDynamicAttribute* getDynEmissionRate() const { return _emissionRateAttribute; }
    PUDynamicAttribute* getDynTotalTimeToLive() const { return _timeToLiveAttribute; }
    PUDynamicAttribute* getDynVelocity() const { return _velocityAttribute; }
    PUDynamicAttribute* getDynAngle() const { return _angleAttribute; }

protected:
    // The owning technique's time since start, or 0 without a technique.
    float elapsed() const;
    float evaluate(PUDynamicAttribute* attribute, float defaultValue) const;
    void generateEmissionAngle(float& angle);
    // The second half of setEnabled: the duration and repeat-delay timers for the current state.
    void initTimeBased();
    // Places the particle at position: its position and emission position.
    static void placeParticle(PUParticle3D* particle, const Vec3& position);

    Vec3 _position;
    Vec3 _previousDerivedPosition;
    Vec3 _derivedPositionDelta;
    Vec3 _derivedPosition;
    Vec3 _emitterScale = Vec3(1, 1, 1);
    std::string _emitterType;
    std::string _name;
    Vec3 _direction = Vec3(0, 1, 0);
    Quaternion _orientation;
    Quaternion _orientationRangeStart;
    Quaternion _orientationRangeEnd;
    bool _orientationRangeSet = false;
    PUDynamicAttribute* _angleAttribute = nullptr;
    PUDynamicAttribute* _emissionRateAttribute = nullptr;
    std::string _emitsName;
    PUDynamicAttribute* _timeToLiveAttribute = nullptr;
    PUDynamicAttribute* _massAttribute = nullptr;
    PUDynamicAttribute* _velocityAttribute = nullptr;
    PUDynamicAttribute* _durationAttribute = nullptr;
    PUDynamicAttribute* _repeatDelayAttribute = nullptr;
    PUDynamicAttribute* _allDimensionsAttribute = nullptr;
    bool _hasAllDimensions = false;
    PUDynamicAttribute* _widthAttribute = nullptr;
    bool _hasWidth = false;
    PUDynamicAttribute* _heightAttribute = nullptr;
    bool _hasHeight = false;
    PUDynamicAttribute* _depthAttribute = nullptr;
    bool _hasDepth = false;
    Vec3 _upVector;
    float _emissionRemainder = 0;
    PUDynamicAttributeHelper _dynamicAttributeHelper;
    float _durationLeft = 0;
    bool _hasDuration = false;
    float _repeatDelayLeft = 0;
    bool _hasRepeatDelay = false;
    bool _autoDirection = false;
    bool _burstOnStart = false;
    bool _initialBurstOnStart = false;
    bool _burstDone = false;
    Vec4 _color = Vec4(1, 1, 1, 1);
    Vec4 _colorRangeStart = Vec4(0, 0, 0, 1);
    Vec4 _colorRangeEnd = Vec4(1, 1, 1, 1);
    bool _colorRangeSet = false;
    bool _keepLocal = false;
    uint16_t _textureCoord = 0;
    uint16_t _textureCoordRangeStart = 0;
    uint16_t _textureCoordRangeEnd = 0;
    bool _textureCoordRangeSet = false;
    bool _initialEnabled = true;
    bool _initialEnabledSet = false;
    ParticleKind _emitsType = VISUAL_PARTICLE;
    Ref* _emittedObject = nullptr; // not owned
    bool _markedForEmission = false;
};

} // namespace vexel
