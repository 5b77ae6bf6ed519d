// The per-frame engine of a technique: preparation, pools, emission, the particle pass and motion.
#include <algorithm>
#include <new>

#include "extensions/particle3d/VXPUAffector.h"
#include "extensions/particle3d/VXPUBehaviour.h"
#include "extensions/particle3d/VXPUEmitter.h"
#include "extensions/particle3d/VXPUListener.h"
#include "extensions/particle3d/VXPUObserver.h"
#include "extensions/particle3d/VXPUParticleSystem3D.h"
#include "extensions/particle3d/VXPURender.h"
#include "vexel/core/VXLimits.h"

namespace vexel {

namespace {

template <typename F>
void forEachAffector(const std::vector<Particle3DAffector*>& affectors, F&& f)
{
    for (Particle3DAffector* affector : affectors) f(static_cast<PUAffector*>(affector));
}

// Calls onEmitter for the carried emitter and onTechnique for the carried technique of every live
// particle of the technique's emitter and technique pools.
template <typename E, typename T>
void forEachCarried(PUParticleSystem3D* technique, E&& onEmitter, T&& onTechnique)
{
    for (auto& entry : technique->getEmittedEmitterPools())
        for (PUParticle3D* particle : entry.second.getActiveParticles())
            if (particle->entity) onEmitter(particle->carriedEmitter());
    for (auto& entry : technique->getEmittedSystemPools())
        for (PUParticle3D* particle : entry.second.getActiveParticles())
            if (particle->entity) onTechnique(particle->carriedTechnique());
}

// The technique that an emitter of `technique` emits, found as the emitter finds it once prepared.
PUParticleSystem3D* emittedTechnique(const PUParticleSystem3D* technique, const PUEmitter* emitter)
{
    if (Ref* emitted = emitter->getEmittedObject()) return static_cast<PUParticleSystem3D*>(emitted);
    PUParticleSystem3D* system = technique->getParentParticleSystem();
    if (!system) return nullptr;
    for (Node* child : system->getChildren()) {
        auto* candidate = dynamic_cast<PUParticleSystem3D*>(child);
        if (candidate && candidate->getName() == emitter->getEmitsName()) return candidate;
    }
    return nullptr;
}

// What the pools of `technique` at `level` will hold, with the pools of every technique copy they
// carry (each copy is a whole technique with pools of its own): counted up to just past the limit,
// and no deeper than one level past the depth limit, which `deepest` then shows.
long long poolEntries(const PUParticleSystem3D* technique, int level, int& deepest)
{
    const long long past = limits::kMaxParticlesPerSystem + 1;
    deepest = std::max(deepest, level);
    long long count = technique->getParticleQuota();
    if (level > limits::kMaxTechniqueEmitDepth) return count;
    for (const PUEmitter* emitter : technique->getEmitters()) {
        if (emitter->getEmitsType() == EMITTER_PARTICLE) {
            count += technique->getEmittedEmitterQuota();
        } else if (emitter->getEmitsType() == TECHNIQUE_PARTICLE && technique->getEmittedSystemQuota() > 0) {
            if (const PUParticleSystem3D* emitted = emittedTechnique(technique, emitter))
                count += std::min(past, (1 + poolEntries(emitted, level + 1, deepest)) * technique->getEmittedSystemQuota());
        }
        if (count >= past || deepest > limits::kMaxTechniqueEmitDepth) return std::min(count, past);
    }
    return count;
}

} // namespace

void PUParticleSystem3D::update(float dt)
{
    if (!_enabled || _markedForEmission || _state == PAUSED) return;
    if (_state != STOPPED || getAliveParticleCount() > 0)
        forceUpdate(dt);
    else
        completeStop();
}

void PUParticleSystem3D::forceUpdate(float dt)
{
    if (!_emitters.empty()) calulateRotationOffset();
    prepareSystem();
    if (!_emitters.empty()) {
        runEmitters(dt);
        beforeParticlePass(dt);
        particlePass(dt);
        afterParticlePass(dt);
    }
    Vec3 derived = getDerivedPosition();
    _positionDelta = derived - _lastDerivedPosition;
    _lastDerivedPosition = derived;
    _lastDerivedOrientation = getDerivedOrientation();
    _timeElapsedSinceStart += dt;
}

void PUParticleSystem3D::prepareSystem()
{
    if (!_isPrepared) {
        if (PURender* render = getPURender()) render->prepareResources();
        for (PUBehaviour* behaviour : _behaviourPrototypes) behaviour->prepareResources();
        for (PUEmitter* emitter : _emitters) emitter->prepareResources();
        forEachAffector(_affectors, [](PUAffector* affector) { affector->prepareResources(); });
        if (!_poolsBuilt) {
            buildPools();
            _poolsBuilt = true;
        }
        _isPrepared = true;
        _timeElapsedSinceStart = 0;
        _lastDerivedPosition = getDerivedPosition();
        if (_parentParticleSystem)
            _particleSystemScaleVelocity = _parentParticleSystem->getParticleSystemScaleVelocity();
    }
    if (!_emitters.empty()) handleRescale(getDerivedScale());
}

void PUParticleSystem3D::buildPools()
{
    // Techniques that emit techniques multiply their pools level by level, and one that emits
    // itself (or two that emit each other) would copy itself without end: the whole tree is counted
    // before anything of it is built. The copies it makes are within it.
    if (_emitLevel == 0) {
        int deepest = 0;
        const long long entries = poolEntries(this, 0, deepest);
        if (!limits::withinLimit("PUParticleSystem3D", "technique emit depth", deepest, limits::kMaxTechniqueEmitDepth) ||
            !limits::withinLimit("PUParticleSystem3D", "particles (with those of emitted techniques)", entries,
                                 limits::kMaxParticlesPerSystem))
            return;
    }
    for (PUEmitter* emitter : _emitters) {
        Ref* emitted = emitter->getEmittedObject();
        if (!emitted) continue;
        if (emitter->getEmitsType() == TECHNIQUE_PARTICLE) {
            if (_emitLevel >= limits::kMaxTechniqueEmitDepth) continue;
            auto* technique = static_cast<PUParticleSystem3D*>(emitted);
            PUParticle3DPool& pool = _emittedSystemPools[technique->getName()];
            for (unsigned i = 0; i < _emittedSystemQuota; ++i) {
                PUParticleSystem3D* copy = technique->clone();
                auto* particle = copy ? new (std::nothrow) PUParticle3D() : nullptr;
                if (!particle) break;
                copy->retain();
                particle->kind = TECHNIQUE_PARTICLE;
                particle->entity = copy;
                particle->cloneBehaviours(_behaviourPrototypes);
                pool.addFreeParticle(particle);
                copy->_emitLevel = _emitLevel + 1;
                copy->prepareSystem();
            }
        } else if (emitter->getEmitsType() == EMITTER_PARTICLE) {
            auto* carried = static_cast<PUEmitter*>(emitted);
            PUParticle3DPool& pool = _emittedEmitterPools[carried->getName()];
            for (unsigned i = 0; i < _emittedEmitterQuota; ++i) {
                PUEmitter* copy = carried->clone();
                auto* particle = copy ? new (std::nothrow) PUParticle3D() : nullptr;
                if (!particle) break;
                copy->retain();
                particle->kind = EMITTER_PARTICLE;
                particle->entity = copy;
                particle->cloneBehaviours(_behaviourPrototypes);
                pool.addFreeParticle(particle);
            }
        }
    }
    for (unsigned i = 0; i < _particleQuota; ++i) {
        auto* particle = new (std::nothrow) PUParticle3D();
        if (!particle) break;
        particle->cloneBehaviours(_behaviourPrototypes);
        _puParticlePool.addFreeParticle(particle);
    }
}

void PUParticleSystem3D::releaseSystem()
{
    if (!_isPrepared) return;
    if (PURender* render = getPURender()) render->releaseResources();
    for (PUBehaviour* behaviour : _behaviourPrototypes) behaviour->releaseResources();
    for (PUEmitter* emitter : _emitters)
        if (emitter->isEnabled()) emitter->releaseResources();
    forEachAffector(_affectors, [](PUAffector* affector) {
        if (affector->isEnabled()) affector->releaseResources();
    });
    _puParticlePool.releaseAllParticles();
    for (auto& entry : _emittedEmitterPools) {
        for (PUParticle3D* particle : entry.second.getActiveParticles())
            if (particle->entity) particle->carriedEmitter()->releaseResources();
        entry.second.releaseAllParticles();
    }
    for (auto& entry : _emittedSystemPools) {
        for (PUParticle3D* particle : entry.second.getActiveParticles())
            if (particle->entity) particle->carriedTechnique()->releaseSystem();
        entry.second.releaseAllParticles();
    }
    _isPrepared = false;
}

void PUParticleSystem3D::completeStop()
{
    if (PURender* render = getPURender()) render->handleSystemStop();
    for (PUObserver* observer : _observers) observer->handleSystemStop();
    for (PUEmitter* emitter : _emitters) emitter->handleSystemStop();
    forEachAffector(_affectors, [](PUAffector* affector) { affector->handleSystemStop(); });
    unscheduleUpdate();
    releaseSystem();
}

void PUParticleSystem3D::runEmitters(float dt)
{
    // A handler may add emitters while they run: walk by index.
    for (size_t i = 0; i < _emitters.size(); ++i) {
        PUEmitter* emitter = _emitters[i];
        if (emitter->isMarkedForEmission()) continue;
        emitFromEmitter(emitter, emitter->requestedParticleCount(dt), dt);
    }
}

void PUParticleSystem3D::emitImmediately(PUEmitter* emitter, unsigned requested)
{
    if (!_enabled || !emitter) return;
    // Those told of an emission may emit again at once (a slave following a master that follows
    // it, a placement handler feeding the technique it observes): such a chain is cut once it has
    // come back here too often, and said so once.
    if (_emitNesting >= limits::kMaxEmitNesting) {
        if (!_emitNestingRefused)
            limits::withinLimit("PUParticleSystem3D", "nested emission", _emitNesting + 1, limits::kMaxEmitNesting);
        _emitNestingRefused = true;
        return;
    }
    ++_emitNesting;
    emitFromEmitter(emitter, requested, 0);
    --_emitNesting;
}

void PUParticleSystem3D::emitFromEmitter(PUEmitter* emitter, unsigned requested, float dt)
{
    if (_state == STOPPED) return;
    switch (emitter->getEmitsType()) {
    case VISUAL_PARTICLE: emitIntoPool(_puParticlePool, emitter, requested, dt); break;
    case EMITTER_PARTICLE: emitIntoPool(_emittedEmitterPools[emitter->getEmitsName()], emitter, requested, dt); break;
    case TECHNIQUE_PARTICLE: emitIntoPool(_emittedSystemPools[emitter->getEmitsName()], emitter, requested, dt); break;
    default: break;
    }
}

void PUParticleSystem3D::emitIntoPool(PUParticle3DPool& pool, PUEmitter* emitter, unsigned requested, float dt)
{
    if (requested == 0) return;
    Vec3 scale = getDerivedScale();
    Mat4 rotation;
    Mat4::createRotation(getDerivedOrientation(), &rotation);
    float step = dt / requested;
    float t = 0;
    for (unsigned i = 0; i < requested; ++i) {
        PUParticle3D* particle = pool.activateParticle();
        if (!particle) break;
        particle->lifeFraction = 0;
        particle->eventFlags = EVENT_EMITTED;
        particle->frozen = false;
        particle->placementGeneration = 0;
        for (PUBehaviour* behaviour : particle->behaviours) behaviour->initEmittedParticle(particle);
        emitter->setupEmittedParticle(particle);
        rotation.transformVector(particle->direction, &particle->direction);
        rotation.transformVector(particle->emissionDirection, &particle->emissionDirection);
        forEachAffector(_affectors, [particle](PUAffector* affector) {
            if (affector->isEnabled()) affector->initEmittedParticle(particle);
        });
        for (size_t l = 0; l < _listeners.size(); ++l) _listeners[l]->onParticleEmitted(this, particle);
        Vec3 advance = particle->direction;
        advance.x *= scale.x;
        advance.y *= scale.y;
        advance.z *= scale.z;
        particle->position += advance * (_particleSystemScaleVelocity * t);
        t += step;
    }
}

void PUParticleSystem3D::particlePass(float dt)
{
    bool firstActiveParticle = true;
    bool firstParticle = true;
    processParticlePool(_puParticlePool, firstActiveParticle, firstParticle, dt);
    for (auto& entry : _emittedEmitterPools) processParticlePool(entry.second, firstActiveParticle, firstParticle, dt);
    for (auto& entry : _emittedSystemPools) processParticlePool(entry.second, firstActiveParticle, firstParticle, dt);
}

void PUParticleSystem3D::processParticlePool(PUParticle3DPool& pool, bool& firstActiveParticle, bool& firstParticle,
                                             float dt)
{
    Vec3 scale = getDerivedScale();
    for (PUParticle3D* particle = pool.first(); particle; particle = pool.next()) {
        if (particle->timeToLive < dt) {
            particle->eventFlags |= EVENT_EXPIRED;
            expireParticle(particle, dt);
            pool.releaseCurrentParticle();
        } else {
            particle->processBehaviours(dt);
            for (size_t i = 0; i < _emitters.size(); ++i) {
                PUEmitter* emitter = _emitters[i];
                if (emitter->isEnabled() && !emitter->isMarkedForEmission()) emitter->updateEmitter(particle, dt);
            }
            bool first = firstActiveParticle;
            forEachAffector(_affectors, [particle, first, dt](PUAffector* affector) {
                if (affector->isEnabled()) affector->processParticle(particle, first, dt);
            });
            if (PURender* render = getPURender()) render->updateParticle(particle, dt, firstActiveParticle);
            if (_enabled && particle->entity) {
                if (particle->kind == TECHNIQUE_PARTICLE) {
                    PUParticleSystem3D* technique = particle->carriedTechnique();
                    technique->setPosition3D(particle->position);
                    technique->setRotationQuat(particle->orientation);
                    technique->forceUpdate(dt);
                } else if (particle->kind == EMITTER_PARTICLE) {
                    PUEmitter* emitter = particle->carriedEmitter();
                    emitter->setLocalPosition(particle->position);
                    emitFromEmitter(emitter, emitter->requestedParticleCount(dt), dt);
                }
            }
            firstActiveParticle = false;
            particle->previousPosition = particle->position;
            moveParticle(particle, dt, scale);
        }
        for (size_t i = 0; i < _observers.size(); ++i)
            if (_observers[i]->isEnabled()) _observers[i]->processParticle(particle, firstParticle, dt);
        particle->eventFlags &= EVENT_EXPIRED;
        particle->timeToLive -= dt;
        firstParticle = false;
    }
}

void PUParticleSystem3D::moveParticle(PUParticle3D* particle, float dt, const Vec3& scale)
{
    if (particle->frozen) return;
    bool emitted = (particle->eventFlags & EVENT_EMITTED) != 0;
    if (!emitted && !(particle->sourceEmitter && particle->sourceEmitter->makeParticleLocal(particle))) {
        if (_keepLocal)
            particle->position += _positionDelta;
        else if (_parentParticleSystem && _parentParticleSystem->isKeepLocal())
            particle->position += _parentParticleSystem->_positionDelta;
    }
    PURender* render = getPURender();
    if (_parentParticleSystem && _parentParticleSystem->isKeepLocal() && !_keepLocal && render &&
        !render->ignoresRotationOffset())
        _parentParticleSystem->rotationOffset(particle->position);
    if (emitted) return;
    if (_maxVelocitySet && particle->currentSpeed() > _maxVelocity) {
        particle->direction.normalize();
        particle->direction *= _maxVelocity;
    }
    Vec3 displacement = particle->direction;
    displacement.x *= scale.x;
    displacement.y *= scale.y;
    displacement.z *= scale.z;
    particle->position += displacement * (_particleSystemScaleVelocity * dt);
}

void PUParticleSystem3D::expireParticle(PUParticle3D* particle, float dt)
{
    if (particle->entity) {
        if (particle->kind == TECHNIQUE_PARTICLE)
            particle->carriedTechnique()->releaseSystem();
        else if (particle->kind == EMITTER_PARTICLE)
            particle->carriedEmitter()->releaseResources();
    }
    for (PUBehaviour* behaviour : particle->behaviours) behaviour->handleParticleExpired(particle, dt);
    for (size_t l = 0; l < _listeners.size(); ++l) _listeners[l]->onParticleExpired(this, particle);
}

void PUParticleSystem3D::beforeParticlePass(float dt)
{
    for (PUEmitter* emitter : _emitters)
        if (!emitter->isExhausted()) emitter->beforeParticlePass(dt);
    forEachAffector(_affectors, [dt](PUAffector* affector) {
        if (affector->isEnabled()) affector->beforeParticlePass(dt);
    });
    for (PUObserver* observer : _observers)
        if (observer->isEnabled()) observer->beforeParticlePass(dt);
    forEachCarried(
        this, [dt](PUEmitter* emitter) { emitter->beforeParticlePass(dt); },
        [dt](PUParticleSystem3D* technique) { technique->beforeParticlePass(dt); });
}

void PUParticleSystem3D::afterParticlePass(float dt)
{
    for (PUEmitter* emitter : _emitters)
        if (emitter->isEnabled()) emitter->afterParticlePass(dt);
    forEachAffector(_affectors, [dt](PUAffector* affector) {
        if (affector->isEnabled()) affector->afterParticlePass(dt);
    });
    for (PUObserver* observer : _observers)
        if (observer->isEnabled()) observer->afterParticlePass(dt);
    forEachCarried(
        this, [dt](PUEmitter* emitter) { emitter->afterParticlePass(dt); },
        [dt](PUParticleSystem3D* technique) { technique->afterParticlePass(dt); });
}

void PUParticleSystem3D::handleRescale(const Vec3& scale)
{
    if (_render) _render->setRendererScale(scale);
    for (PUEmitter* emitter : _emitters) emitter->handleRescale(scale);
    forEachAffector(_affectors, [&scale](PUAffector* affector) { affector->handleRescale(scale); });
    for (PUObserver* observer : _observers) observer->handleRescale(scale);
    forEachCarried(
        this, [&scale](PUEmitter* emitter) { emitter->handleRescale(scale); },
        [&scale](PUParticleSystem3D* technique) { technique->handleRescale(scale); });
}

} // namespace vexel
