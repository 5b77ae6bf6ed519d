#pragma once

// The eleven observer kinds and their translators.

#include <cstdint>

#include "extensions/particle3d/VXPUObserver.h"
#include "extensions/particle3d/VXPUScriptTranslator.h"

namespace vexel {

enum ThresholdComparison : int32_t {
    COMPARE_LESS_THAN = 0,
    COMPARE_EQUALS = 1,
    COMPARE_GREATER_THAN = 2,
};

// Fires once, with no particle, in the frame in which the technique's last particle is gone.
class PUOnClearObserver : public PUObserver {
public:
    static PUOnClearObserver* create();

    void handleSystemStart() override;
    void processParticle(PUParticle3D* particle, bool firstParticle, float dt) override;
    void afterParticlePass(float dt) override;
    bool detectEvent(PUParticle3D* particle, float dt) override { return false; }

private:
    bool _particlesSeen = false;
};

class PUOnCollisionObserver : public PUObserver {
public:
    static PUOnCollisionObserver* create();
    bool detectEvent(PUParticle3D* particle, float dt) override;
};

// Counts the newly emitted particles since the start and compares the count with a threshold.
class PUOnCountObserver : public PUObserver {
public:
    static PUOnCountObserver* create();

    void handleSystemStart() override;
    bool detectEvent(PUParticle3D* particle, float dt) override;
    void copyAttributesTo(PUObserver* target) const override;

    unsigned getCount() const { return _count; }
    unsigned getCountThreshold() const { return _countThreshold; }
    void setCountThreshold(unsigned threshold) { _countThreshold = threshold; }
    ThresholdComparison getCountComparison() const { return _countComparison; }
    void setCountComparison(ThresholdComparison comparison) { _countComparison = comparison; }

private:
    unsigned _count = 1;
    unsigned _countThreshold = 0;
    ThresholdComparison _countComparison = COMPARE_LESS_THAN;
};

class PUOnEmissionObserver : public PUObserver {
public:
    static PUOnEmissionObserver* create();
    bool detectEvent(PUParticle3D* particle, float dt) override;
};

class PUOnEventFlagObserver : public PUObserver {
public:
    static PUOnEventFlagObserver* create();

    bool detectEvent(PUParticle3D* particle, float dt) override;
    void copyAttributesTo(PUObserver* target) const override;

    uint32_t getEventFlagMask() const { return _eventFlagMask; }
    void setEventFlagMask(uint32_t mask) { _eventFlagMask = mask; }

private:
    uint32_t _eventFlagMask = 0;
};

class PUOnExpireObserver : public PUObserver {
public:
    static PUOnExpireObserver* create();
    bool detectEvent(PUParticle3D* particle, float dt) override;
};

// Compares the particle's position, axis by axis, with a threshold scaled like the system.
class PUOnPositionObserver : public PUObserver {
public:
    static PUOnPositionObserver* create();

    bool detectEvent(PUParticle3D* particle, float dt) override;
    void copyAttributesTo(PUObserver* target) const override;

    // Axis 0, 1 or 2: sets that component of the threshold and starts comparing on the axis.
    void setAxisThreshold(int axis, float threshold);
    ThresholdComparison getAxisComparison(int axis) const;
    void setAxisComparison(int axis, ThresholdComparison comparison);
    const Vec3& getPositionThreshold() const { return _positionThreshold; }

private:
    Vec3 _positionThreshold;
    bool _comparePositionX = false;
    bool _comparePositionY = false;
    bool _comparePositionZ = false;
    ThresholdComparison _comparisonX = COMPARE_LESS_THAN;
    ThresholdComparison _comparisonY = COMPARE_LESS_THAN;
    ThresholdComparison _comparisonZ = COMPARE_LESS_THAN;
};

// Fires for the particles of the frame after the technique's particles reached their quota.
class PUOnQuotaObserver : public PUObserver {
public:
    static PUOnQuotaObserver* create();

    void afterParticlePass(float dt) override;
    bool detectEvent(PUParticle3D* particle, float dt) override { return _quotaReached; }

private:
    bool _quotaReached = false;
};

// Fires, with no particle, in an allowed frame when a C library random number passes a threshold.
class PUOnRandomObserver : public PUObserver {
public:
    static PUOnRandomObserver* create();

    void beforeParticlePass(float dt) override;
    void processParticle(PUParticle3D* particle, bool firstParticle, float dt) override {}
    bool detectEvent(PUParticle3D* particle, float dt) override;
    void copyAttributesTo(PUObserver* target) const override;

    float getRandomThreshold() const { return _randomThreshold; }
    void setRandomThreshold(float threshold) { _randomThreshold = threshold; }

private:
    float _randomThreshold = 0.5f;
};

// Compares a particle's age, or the technique's time since its start, with a threshold in seconds.
class PUOnTimeObserver : public PUObserver {
public:
    static PUOnTimeObserver* create();

    void beforeParticlePass(float dt) override;
    bool detectEvent(PUParticle3D* particle, float dt) override;
    void copyAttributesTo(PUObserver* target) const override;

    float getTimeThreshold() const { return _timeThreshold; }
    void setTimeThreshold(float seconds) { _timeThreshold = seconds; }
    ThresholdComparison getTimeComparison() const { return _timeComparison; }
    void setTimeComparison(ThresholdComparison comparison) { _timeComparison = comparison; }
    bool isSinceStartSystem() const { return _sinceStartSystem; }
    void setSinceStartSystem(bool sinceStart) { _sinceStartSystem = sinceStart; }

private:
    float _timeThreshold = 0;
    ThresholdComparison _timeComparison = COMPARE_GREATER_THAN;
    bool _sinceStartSystem = false;
};

// Compares a particle's speed with a threshold scaled like the technique's velocities.
class PUOnVelocityObserver : public PUObserver {
public:
    static PUOnVelocityObserver* create();

    bool detectEvent(PUParticle3D* particle, float dt) override;
    void copyAttributesTo(PUObserver* target) const override;

    float getVelocityThreshold() const { return _velocityThreshold; }
    void setVelocityThreshold(float threshold) { _velocityThreshold = threshold; }
    ThresholdComparison getVelocityComparison() const { return _velocityComparison; }
    void setVelocityComparison(ThresholdComparison comparison) { _velocityComparison = comparison; }

private:
    float _velocityThreshold = 0;
    ThresholdComparison _velocityComparison = COMPARE_LESS_THAN;
};

// The kind translators read the kind's own keywords; none takes child objects. The kinds without
// keywords have the base translator, which takes nothing.
using PUOnClearObserverTranslator = PUScriptTranslator;
using PUOnCollisionObserverTranslator = PUScriptTranslator;
using PUOnEmissionObserverTranslator = PUScriptTranslator;
using PUOnExpireObserverTranslator = PUScriptTranslator;
using PUOnQuotaObserverTranslator = PUScriptTranslator;

class PUOnCountObserverTranslator : public PUScriptTranslator {
public:
    bool applyChildProperty(PUScriptCompiler* compiler, PUAbstractNode* node) override;
};

class PUOnEventFlagObserverTranslator : public PUScriptTranslator {
public:
    bool applyChildProperty(PUScriptCompiler* compiler, PUAbstractNode* node) override;
};

class PUOnPositionObserverTranslator : public PUScriptTranslator {
public:
    bool applyChildProperty(PUScriptCompiler* compiler, PUAbstractNode* node) override;
};

class PUOnRandomObserverTranslator : public PUScriptTranslator {
public:
    bool applyChildProperty(PUScriptCompiler* compiler, PUAbstractNode* node) override;
};

class PUOnTimeObserverTranslator : public PUScriptTranslator {
public:
    bool applyChildProperty(PUScriptCompiler* compiler, PUAbstractNode* node) override;
};

class PUOnVelocityObserverTranslator : public PUScriptTranslator {
public:
    bool applyChildProperty(PUScriptCompiler* compiler, PUAbstractNode* node) override;
};

} // namespace vexel
