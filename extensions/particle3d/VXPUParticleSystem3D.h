#pragma once

#include <map>
#include <string>
#include <vector>

#include "extensions/particle3d/VXPUParticle3D.h"
#include "extensions/particle3d/VXParticleSystem3D.h"
#include "vexel/core/VXRefLink.h"

namespace vexel {

class PUAffector;
class PUBehaviour;
class PUEmitter;
class PUListener;
class PUObserver;
class PURender;

// The particle node made from a particle script. The object made for a "system" block has no
// emitters; its child nodes are its techniques. The object made for a "technique" block owns a
// render, emitters, affectors, observers and behaviour prototypes, and the pools of its particles.
// A technique can itself be carried by a particle of another technique; its carrier then drives it.
class PUParticleSystem3D : public ParticleSystem3D {
public:
    static constexpr unsigned DEFAULT_PARTICLE_QUOTA = 500;
    static constexpr unsigned DEFAULT_EMITTED_EMITTER_QUOTA = 50;
    static constexpr unsigned DEFAULT_EMITTED_SYSTEM_QUOTA = 10;
    static constexpr float DEFAULT_DIMENSION = 50;
    static constexpr float DEFAULT_MAX_VELOCITY = 9999;

    static PUParticleSystem3D* create();
    static PUParticleSystem3D* create(const std::string& filePath);
    static PUParticleSystem3D* create(const std::string& filePath, const std::string& materialPath);

    PUParticleSystem3D();
    ~PUParticleSystem3D() override;

    bool initWithFilePath(const std::string& filePath);
    bool initWithFilePathAndMaterialPath(const std::string& filePath, const std::string& materialPath);
    bool loadScript(const std::string& fullPath);
    // The folder of ".material" scripts that belongs to a particle script: "materials" beside the
    // script's own folder.
    static std::string materialFolderFor(const std::string& scriptFullPath);

    void update(float dt) override;
    void forceUpdate(float dt);
    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;

    void startParticleSystem() override;
    void stopParticleSystem() override;
    void pauseParticleSystem() override;
    void resumeParticleSystem() override;
    int getAliveParticleCount() const override;

    virtual PUParticleSystem3D* clone();
    virtual void copyAttributesTo(PUParticleSystem3D* target);

    void addEmitter(PUEmitter* emitter);
    void addObserver(PUObserver* observer);
    void addBehaviourPrototype(PUBehaviour* behaviour);
    void addListener(PUListener* listener);
    void removeListener(PUListener* listener);
    void removeAllListener();
    void removeAllEmitter();
    PUEmitter* getEmitter(const std::string& name) const;
    PUAffector* getAffector(const std::string& name) const;
    PUObserver* getObserver(const std::string& name) const;
    const std::vector<PUEmitter*>& getEmitters() const { return _emitters; }
    const std::vector<PUObserver*>& getObservers() const { return _observers; }
    const std::vector<PUBehaviour*>& getBehaviourPrototypes() const { return _behaviourPrototypes; }
    const std::vector<PUListener*>& getListeners() const { return _listeners; }
    PURender* getPURender() const;

    void clearAllParticles();
    void emitImmediately(PUEmitter* emitter, unsigned requested);

    float getParticleSystemScaleVelocity() const { return _particleSystemScaleVelocity; }
    void setParticleSystemScaleVelocity(float scale) { _particleSystemScaleVelocity = scale; }
    float getDefaultWidth() const { return _defaultWidth; }
    void setDefaultWidth(float width) { _defaultWidth = width; }
    float getDefaultHeight() const { return _defaultHeight; }
    void setDefaultHeight(float height) { _defaultHeight = height; }
    float getDefaultDepth() const { return _defaultDepth; }
    void setDefaultDepth(float depth) { _defaultDepth = depth; }
    float getMaxVelocity() const { return _maxVelocity; }
    void setMaxVelocity(float maxVelocity);
    bool isMaxVelocitySet() const { return _maxVelocitySet; }
    unsigned getEmittedEmitterQuota() const { return _emittedEmitterQuota; }
    // Refused past limits::kMaxEmittedEmitterQuota and kMaxEmittedTechniqueQuota, to which a particle
    // script's quotas are kept.
    void setEmittedEmitterQuota(unsigned quota);
    unsigned getEmittedSystemQuota() const { return _emittedSystemQuota; }
    void setEmittedSystemQuota(unsigned quota);
    const std::string& getMaterialName() const { return _materialName; }
    void setMaterialName(const std::string& name) { _materialName = name; }
    bool isMarkedForEmission() const { return _markedForEmission; }
    void setMarkedForEmission(bool marked) { _markedForEmission = marked; }
    float getTimeElapsedSinceStart() const { return _timeElapsedSinceStart; }
    PUParticleSystem3D* getParentParticleSystem() const { return _parentParticleSystem; }
    void setParentParticleSystem(PUParticleSystem3D* parent) { _parentLink.set(parent); }
    bool isPrepared() const { return _isPrepared; }
    bool arePoolsBuilt() const { return _poolsBuilt; }

    PUParticle3DPool& getPUParticlePool() { return _puParticlePool; }
    std::map<std::string, PUParticle3DPool>& getEmittedEmitterPools() { return _emittedEmitterPools; }
    std::map<std::string, PUParticle3DPool>& getEmittedSystemPools() { return _emittedSystemPools; }

    Vec3 getDerivedPosition() const;
    Quaternion getDerivedOrientation() const;
    // Where a point of this technique, scaled per axis, lies in the world.
    Vec3 derivedPositionOf(const Vec3& local, const Vec3& scale) const;
    Vec3 getDerivedScale() const;
    void calulateRotationOffset();
    void rotationOffset(Vec3& position) const;

    // The frame steps, also called on carried techniques by their carrier.
    void prepareSystem();
    void releaseSystem();
    void completeStop();
    void beforeParticlePass(float dt);
    void afterParticlePass(float dt);
    void handleRescale(const Vec3& scale);

private:
    void runEmitters(float dt);
    void particlePass(float dt);
    void processParticlePool(PUParticle3DPool& pool, bool& firstActiveParticle, bool& firstParticle, float dt);
    void moveParticle(PUParticle3D* particle, float dt, const Vec3& scale);
    void emitFromEmitter(PUEmitter* emitter, unsigned requested, float dt);
    void emitIntoPool(PUParticle3DPool& pool, PUEmitter* emitter, unsigned requested, float dt);
    void expireParticle(PUParticle3D* particle, float dt);
    void buildPools();
    void destroyParticles(bool releaseCarried);

    // The script system's particles; the base pool of the generic system stays empty.
    PUParticle3DPool _puParticlePool;
    std::vector<PUEmitter*> _emitters; // retained
    std::vector<PUObserver*> _observers; // retained
    std::map<std::string, PUParticle3DPool> _emittedEmitterPools;
    std::map<std::string, PUParticle3DPool> _emittedSystemPools;
    unsigned _emittedEmitterQuota = DEFAULT_EMITTED_EMITTER_QUOTA;
    unsigned _emittedSystemQuota = DEFAULT_EMITTED_SYSTEM_QUOTA;
    std::vector<PUBehaviour*> _behaviourPrototypes; // retained
    std::vector<PUListener*> _listeners; // not retained
    bool _isPrepared = false;
    bool _poolsBuilt = false;
    int _emitLevel = 0; // 0 for a technique of the system, one more for each copy of a copy
    int _emitNesting = 0; // immediate emissions in progress
    bool _emitNestingRefused = false;
    float _particleSystemScaleVelocity = 1;
    float _timeElapsedSinceStart = 0;
    Quaternion _rotationDelta;
    Vec3 _rotationCenter;
    float _defaultWidth = DEFAULT_DIMENSION;
    float _defaultHeight = DEFAULT_DIMENSION;
    float _defaultDepth = DEFAULT_DIMENSION;
    float _maxVelocity = DEFAULT_MAX_VELOCITY;
    bool _maxVelocitySet = false;
    std::string _materialName;
    bool _markedForEmission = false;
    Vec3 _positionDelta;
    Vec3 _lastDerivedPosition;
    Quaternion _lastDerivedOrientation;
    // Not retained: a technique a script took out of its system may outlive it, and the system's
    // death clears the field.
    PUParticleSystem3D* _parentParticleSystem = nullptr;
    RefPointerLink<PUParticleSystem3D> _parentLink{&_parentParticleSystem};
};

} // namespace vexel
