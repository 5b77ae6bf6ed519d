#pragma once

#include <string>

#include "vexel/scene/VXProtocols.h"
#include "vexel/core/VXValue.h"
#include "vexel/math/VXTypes.h"
#include "vexel/math/VXVec2.h"
#include "vexel/scene/VXNode.h"

namespace vexel {

class ParticleBatchNode;

// One live particle. The array of them is allocated zero-filled; only the part of the current
// emitter mode is written and read.
struct Particle {
    Vec2 position;      // in the system's node space
    Vec2 startPosition; // the emitter at birth: world space (Free) or parent space (Relative)
    Color4F color;
    Color4F colorDelta; // per second
    float size = 0.0f;
    float sizeDelta = 0.0f;
    float rotation = 0.0f; // degrees
    float rotationDelta = 0.0f;
    float remainingLife = 0.0f; // seconds
    // Quad index inside the batch node, relative to the system's own atlas index.
    unsigned int atlasIndex = 0;

    // Gravity mode.
    Vec2 velocity;
    float radialAccel = 0.0f;
    float tangentialAccel = 0.0f;

    // Radius mode.
    float angle = 0.0f; // radians
    float angularSpeed = 0.0f;
    float radius = 0.0f;
    float radiusDelta = 0.0f;
};

// A 2D particle emitter: a fixed-capacity array of particles, emitted at a steady rate while
// active, moved every frame in gravity or radius mode and handed to updateQuadWithParticle with
// the position to draw them at. This class draws nothing; ParticleSystemQuad does. Main thread
// only; the only randomness is the C library's rand.
class ParticleSystem : public Node, public TextureProtocol {
public:
    enum class Mode : int { GRAVITY = 0, RADIUS = 1 };
    using EmitterMode = Mode;

    // How live particles react when the emitter moves.
    enum class PositionType : int {
        FREE = 0,     // they stay where they are in world space
        RELATIVE = 1, // they stay where they are in the emitter's parent space
        GROUPED = 2,  // they move with the emitter
    };

    // A duration of DURATION_INFINITY never stops the emitter by itself.
    static constexpr float DURATION_INFINITY = -1.0f;
    // An end size (or end radius) equal to the start value.
    static constexpr float START_SIZE_EQUAL_TO_END_SIZE = -1.0f;
    static constexpr float START_RADIUS_EQUAL_TO_END_RADIUS = -1.0f;

    static ParticleSystem* create(const std::string& plistFile);
    static ParticleSystem* createWithTotalParticles(int numberOfParticles);

    ParticleSystem();
    ~ParticleSystem() override;

    bool init() override;
    virtual bool initWithTotalParticles(int numberOfParticles);
    bool initWithFile(const std::string& plistFile);
    bool initWithDictionary(ValueMap& dictionary);
    bool initWithDictionary(ValueMap& dictionary, const std::string& dirname);

    bool addParticle();
    void initParticle(Particle& particle);
    bool isFull() const { return _particleCount >= _totalParticles; }
    void stopSystem();
    void resetSystem();
    virtual void updateWithNoTime() { update(0.0f); }
    void update(float dt) override;

    // Writes the particle's quad at the given position; nothing in this class.
    virtual void updateQuadWithParticle(Particle* particle, const Vec2& newPosition);
    // Runs once after the particles of a frame have been updated; nothing in this class.
    virtual void postStep() {}

    void onEnter() override;
    void onExit() override;

    void setScaleX(float scaleX) override { Node::setScaleX(scaleX); }
    void setScaleY(float scaleY) override { Node::setScaleY(scaleY); }
    void setScale(float scale) override { Node::setScale(scale); }
    void setScale(float scaleX, float scaleY) override { Node::setScale(scaleX, scaleY); }
    void setRotation(float rotation) override { Node::setRotation(rotation); }
    void setOpacityModifyRGB(bool value) override { _opacityModifyRGB = value; }
    bool isOpacityModifyRGB() const override { return _opacityModifyRGB; }

    virtual bool isAutoRemoveOnFinish() const { return _isAutoRemoveOnFinish; }
    virtual void setAutoRemoveOnFinish(bool value) { _isAutoRemoveOnFinish = value; }

    // Gravity mode.
    virtual const Vec2& getGravity() const { return _modeA.gravity; }
    virtual void setGravity(const Vec2& gravity) { _modeA.gravity = gravity; }
    virtual float getSpeed() const { return _modeA.speed; }
    virtual void setSpeed(float speed) { _modeA.speed = speed; }
    virtual float getSpeedVar() const { return _modeA.speedVar; }
    virtual void setSpeedVar(float speedVar) { _modeA.speedVar = speedVar; }
    virtual float getTangentialAccel() const { return _modeA.tangentialAccel; }
    virtual void setTangentialAccel(float t) { _modeA.tangentialAccel = t; }
    virtual float getTangentialAccelVar() const { return _modeA.tangentialAccelVar; }
    virtual void setTangentialAccelVar(float t) { _modeA.tangentialAccelVar = t; }
    virtual float getRadialAccel() const { return _modeA.radialAccel; }
    virtual void setRadialAccel(float t) { _modeA.radialAccel = t; }
    virtual float getRadialAccelVar() const { return _modeA.radialAccelVar; }
    virtual void setRadialAccelVar(float t) { _modeA.radialAccelVar = t; }
    virtual bool getRotationIsDir() const { return _modeA.rotationIsDir; }
    virtual void setRotationIsDir(bool t) { _modeA.rotationIsDir = t; }

    // Radius mode.
    virtual float getStartRadius() const { return _modeB.startRadius; }
    virtual void setStartRadius(float r) { _modeB.startRadius = r; }
    virtual float getStartRadiusVar() const { return _modeB.startRadiusVar; }
    virtual void setStartRadiusVar(float r) { _modeB.startRadiusVar = r; }
    virtual float getEndRadius() const { return _modeB.endRadius; }
    virtual void setEndRadius(float r) { _modeB.endRadius = r; }
    virtual float getEndRadiusVar() const { return _modeB.endRadiusVar; }
    virtual void setEndRadiusVar(float r) { _modeB.endRadiusVar = r; }
    virtual float getRotatePerSecond() const { return _modeB.rotatePerSecond; }
    virtual void setRotatePerSecond(float degrees) { _modeB.rotatePerSecond = degrees; }
    virtual float getRotatePerSecondVar() const { return _modeB.rotatePerSecondVar; }
    virtual void setRotatePerSecondVar(float degrees) { _modeB.rotatePerSecondVar = degrees; }

    virtual bool isActive() const { return _isActive; }
    virtual bool isBlendAdditive() const;
    virtual void setBlendAdditive(bool value);

    virtual ParticleBatchNode* getBatchNode() const { return _batchNode; }
    virtual void setBatchNode(ParticleBatchNode* batchNode);
    virtual int getTotalParticles() const { return _totalParticles; }
    // Never above the records allocated: a larger count is clamped to them.
    virtual void setTotalParticles(int totalParticles);

    Texture2D* getTexture() const override { return _texture; }
    void setTexture(Texture2D* texture) override;
    void setBlendFunc(const BlendFunc& blendFunc) override;
    const BlendFunc& getBlendFunc() const override { return _blendFunc; }

    // Plain settings.
    int getParticleCount() const { return _particleCount; }
    float getDuration() const { return _duration; }
    void setDuration(float duration) { _duration = duration; }
    const Vec2& getSourcePosition() const { return _sourcePosition; }
    void setSourcePosition(const Vec2& position) { _sourcePosition = position; }
    const Vec2& getPosVar() const { return _posVar; }
    void setPosVar(const Vec2& posVar) { _posVar = posVar; }
    float getLife() const { return _life; }
    void setLife(float life) { _life = life; }
    float getLifeVar() const { return _lifeVar; }
    void setLifeVar(float lifeVar) { _lifeVar = lifeVar; }
    float getAngle() const { return _angle; }
    void setAngle(float angle) { _angle = angle; }
    float getAngleVar() const { return _angleVar; }
    void setAngleVar(float angleVar) { _angleVar = angleVar; }
    Mode getEmitterMode() const { return _emitterMode; }
    void setEmitterMode(Mode mode) { _emitterMode = mode; }
    float getStartSize() const { return _startSize; }
    void setStartSize(float startSize) { _startSize = startSize; }
    float getStartSizeVar() const { return _startSizeVar; }
    void setStartSizeVar(float sizeVar) { _startSizeVar = sizeVar; }
    float getEndSize() const { return _endSize; }
    void setEndSize(float endSize) { _endSize = endSize; }
    float getEndSizeVar() const { return _endSizeVar; }
    void setEndSizeVar(float sizeVar) { _endSizeVar = sizeVar; }
    const Color4F& getStartColor() const { return _startColor; }
    void setStartColor(const Color4F& color) { _startColor = color; }
    const Color4F& getStartColorVar() const { return _startColorVar; }
    void setStartColorVar(const Color4F& color) { _startColorVar = color; }
    const Color4F& getEndColor() const { return _endColor; }
    void setEndColor(const Color4F& color) { _endColor = color; }
    const Color4F& getEndColorVar() const { return _endColorVar; }
    void setEndColorVar(const Color4F& color) { _endColorVar = color; }
    float getStartSpin() const { return _startSpin; }
    void setStartSpin(float spin) { _startSpin = spin; }
    float getStartSpinVar() const { return _startSpinVar; }
    void setStartSpinVar(float pinVar) { _startSpinVar = pinVar; }
    float getEndSpin() const { return _endSpin; }
    void setEndSpin(float endSpin) { _endSpin = endSpin; }
    float getEndSpinVar() const { return _endSpinVar; }
    void setEndSpinVar(float endSpinVar) { _endSpinVar = endSpinVar; }
    float getEmissionRate() const { return _emissionRate; }
    void setEmissionRate(float rate) { _emissionRate = rate; }
    PositionType getPositionType() const { return _positionType; }
    void setPositionType(PositionType type) { _positionType = type; }
    int getAtlasIndex() const { return _atlasIndex; }
    void setAtlasIndex(int index) { _atlasIndex = index; }
    int getYCoordFlipped() const { return _yCoordFlipped; }
    void setYCoordFlipped(int flipped) { _yCoordFlipped = flipped; }
    const std::string& getPlistPath() const { return _plistFile; }
    const std::string& getConfigName() const { return _configName; }
    // The particle records; the first getParticleCount() are alive.
    const Particle* getParticles() const { return _particles; }

protected:
    virtual void updateBlendFunc();
    // The embedded image of a property list as a texture; null (with a log line) when it is
    // oversized, corrupt or not an image.
    Texture2D* textureFromEmbeddedImage(const std::string& base64Text, const std::string& textureName);

    struct GravityMode {
        Vec2 gravity;
        float speed = 0.0f;
        float speedVar = 0.0f;
        float tangentialAccel = 0.0f;
        float tangentialAccelVar = 0.0f;
        float radialAccel = 0.0f;
        float radialAccelVar = 0.0f;
        bool rotationIsDir = false;
    } _modeA;

    struct RadiusMode {
        float startRadius = 0.0f;
        float startRadiusVar = 0.0f;
        float endRadius = 0.0f;
        float endRadiusVar = 0.0f;
        float rotatePerSecond = 0.0f;
        float rotatePerSecondVar = 0.0f;
    } _modeB;

    Particle* _particles = nullptr; // calloc'd
    int _allocatedParticles = 0;
    int _totalParticles = 0;
    int _particleCount = 0;
    std::string _plistFile;
    std::string _configName;
    float _elapsed = 0.0f;
    float _emitCounter = 0.0f;
    // The particle being updated; after an update, the number of quads written.
    int _particleIdx = 0;
    // Not retained: the batch keeps its systems; one that dies first is forgotten here, and the
    // system then draws nothing until setBatchNode(null) gives it quads of its own again.
    ParticleBatchNode* _batchNode = nullptr;
    RefPointerLink<ParticleBatchNode> _batchNodeLink{&_batchNode};
    int _atlasIndex = 0;
    bool _isActive = true;
    bool _isAutoRemoveOnFinish = false;
    float _duration = 0.0f;
    Vec2 _sourcePosition;
    Vec2 _posVar;
    float _life = 0.0f;
    float _lifeVar = 0.0f;
    float _angle = 0.0f;
    float _angleVar = 0.0f;
    Mode _emitterMode = Mode::GRAVITY;
    float _startSize = 0.0f;
    float _startSizeVar = 0.0f;
    float _endSize = 0.0f;
    float _endSizeVar = 0.0f;
    Color4F _startColor;
    Color4F _startColorVar;
    Color4F _endColor;
    Color4F _endColorVar;
    float _startSpin = 0.0f;
    float _startSpinVar = 0.0f;
    float _endSpin = 0.0f;
    float _endSpinVar = 0.0f;
    float _emissionRate = 0.0f;
    Texture2D* _texture = nullptr; // retained
    BlendFunc _blendFunc = BlendFunc::PREMULTIPLIED_ALPHA;
    bool _opacityModifyRGB = false;
    int _yCoordFlipped = 1;
    PositionType _positionType = PositionType::FREE;
};

} // namespace vexel
