#include "extensions/particle3d/VXPUObserverKinds.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <new>

#include "extensions/particle3d/VXPUParticleSystem3D.h"
#include "extensions/particle3d/VXPUPropertyRules.h"

namespace vexel {

namespace {

template <typename T>
T* createObserverOf()
{
    T* observer = new (std::nothrow) T();
    if (observer) observer->autorelease();
    return observer;
}

bool hasFlag(const PUParticle3D* particle, uint32_t flag)
{
    return particle && (particle->eventFlags & flag) != 0;
}

// Equality of measured values allows one percent of the larger magnitude.
bool compareMeasured(float value, float threshold, ThresholdComparison comparison)
{
    switch (comparison) {
    case COMPARE_LESS_THAN: return value < threshold;
    case COMPARE_GREATER_THAN: return value > threshold;
    case COMPARE_EQUALS: return std::fabs(value - threshold) <= std::max(std::fabs(value), std::fabs(threshold)) * 0.01f;
    }
    return false;
}

bool compareExact(float value, float threshold, ThresholdComparison comparison)
{
    switch (comparison) {
    case COMPARE_LESS_THAN: return value < threshold;
    case COMPARE_GREATER_THAN: return value > threshold;
    case COMPARE_EQUALS: return value == threshold;
    }
    return false;
}

} // namespace

// OnClear

PUOnClearObserver* PUOnClearObserver::create()
{
    return createObserverOf<PUOnClearObserver>();
}

void PUOnClearObserver::handleSystemStart()
{
    PUObserver::handleSystemStart();
    _particlesSeen = false;
}

void PUOnClearObserver::processParticle(PUParticle3D*, bool firstParticle, float)
{
    if (firstParticle) _particlesSeen = true;
}

void PUOnClearObserver::afterParticlePass(float dt)
{
    if (!_particlesSeen || !_parentTechnique || _parentTechnique->getAliveParticleCount() > 0) return;
    fireEventHandlers(nullptr, dt);
    _particlesSeen = false;
}

// The kinds that test event flags

PUOnCollisionObserver* PUOnCollisionObserver::create()
{
    return createObserverOf<PUOnCollisionObserver>();
}

bool PUOnCollisionObserver::detectEvent(PUParticle3D* particle, float)
{
    return hasFlag(particle, EVENT_COLLIDED);
}

PUOnEmissionObserver* PUOnEmissionObserver::create()
{
    return createObserverOf<PUOnEmissionObserver>();
}

bool PUOnEmissionObserver::detectEvent(PUParticle3D* particle, float)
{
    return hasFlag(particle, EVENT_EMITTED);
}

PUOnExpireObserver* PUOnExpireObserver::create()
{
    return createObserverOf<PUOnExpireObserver>();
}

bool PUOnExpireObserver::detectEvent(PUParticle3D* particle, float)
{
    return hasFlag(particle, EVENT_EXPIRED);
}

PUOnEventFlagObserver* PUOnEventFlagObserver::create()
{
    return createObserverOf<PUOnEventFlagObserver>();
}

bool PUOnEventFlagObserver::detectEvent(PUParticle3D* particle, float)
{
    return hasFlag(particle, _eventFlagMask);
}

void PUOnEventFlagObserver::copyAttributesTo(PUObserver* target) const
{
    PUObserver::copyAttributesTo(target);
    static_cast<PUOnEventFlagObserver*>(target)->_eventFlagMask = _eventFlagMask;
}

// OnCount

PUOnCountObserver* PUOnCountObserver::create()
{
    return createObserverOf<PUOnCountObserver>();
}

void PUOnCountObserver::handleSystemStart()
{
    PUObserver::handleSystemStart();
    _count = 1;
}

bool PUOnCountObserver::detectEvent(PUParticle3D* particle, float)
{
    if (!hasFlag(particle, EVENT_EMITTED)) return false;
    switch (_countComparison) {
    case COMPARE_LESS_THAN:
        if (_count >= _countThreshold) return false;
        ++_count;
        return true;
    case COMPARE_EQUALS: return _count++ == _countThreshold;
    case COMPARE_GREATER_THAN:
        if (_count > _countThreshold) return true;
        ++_count;
        return false;
    }
    return false;
}

void PUOnCountObserver::copyAttributesTo(PUObserver* target) const
{
    PUObserver::copyAttributesTo(target);
    auto* observer = static_cast<PUOnCountObserver*>(target);
    observer->_count = _count;
    observer->_countThreshold = _countThreshold;
    observer->_countComparison = _countComparison;
}

// OnPosition

PUOnPositionObserver* PUOnPositionObserver::create()
{
    return createObserverOf<PUOnPositionObserver>();
}

void PUOnPositionObserver::setAxisThreshold(int axis, float threshold)
{
    if (axis == 0) _positionThreshold.x = threshold, _comparePositionX = true;
    if (axis == 1) _positionThreshold.y = threshold, _comparePositionY = true;
    if (axis == 2) _positionThreshold.z = threshold, _comparePositionZ = true;
}

ThresholdComparison PUOnPositionObserver::getAxisComparison(int axis) const
{
    return axis == 0 ? _comparisonX : axis == 1 ? _comparisonY : _comparisonZ;
}

void PUOnPositionObserver::setAxisComparison(int axis, ThresholdComparison comparison)
{
    if (axis == 0) _comparisonX = comparison;
    if (axis == 1) _comparisonY = comparison;
    if (axis == 2) _comparisonZ = comparison;
}

bool PUOnPositionObserver::detectEvent(PUParticle3D* particle, float)
{
    if (!particle) return false;
    const Vec3& p = particle->position;
    const Vec3& t = _positionThreshold;
    const Vec3& s = _observerScale;
    return (_comparePositionX && compareExact(p.x, t.x * s.x, _comparisonX)) ||
           (_comparePositionY && compareExact(p.y, t.y * s.y, _comparisonY)) ||
           (_comparePositionZ && compareExact(p.z, t.z * s.z, _comparisonZ));
}

void PUOnPositionObserver::copyAttributesTo(PUObserver* target) const
{
    PUObserver::copyAttributesTo(target);
    auto* observer = static_cast<PUOnPositionObserver*>(target);
    observer->_positionThreshold = _positionThreshold;
    observer->_comparePositionX = _comparePositionX;
    observer->_comparePositionY = _comparePositionY;
    observer->_comparePositionZ = _comparePositionZ;
    observer->_comparisonX = _comparisonX;
    observer->_comparisonY = _comparisonY;
    observer->_comparisonZ = _comparisonZ;
}

// OnQuota

PUOnQuotaObserver* PUOnQuotaObserver::create()
{
    return createObserverOf<PUOnQuotaObserver>();
}

void PUOnQuotaObserver::afterParticlePass(float)
{
    _quotaReached = false;
    if (!_parentTechnique) return;
    long long quota = 0;
    if (_particleTypeToObserveSet) {
        switch (_particleTypeToObserve) {
        case VISUAL_PARTICLE: quota = _parentTechnique->getParticleQuota(); break;
        case TECHNIQUE_PARTICLE: quota = _parentTechnique->getEmittedSystemQuota(); break;
        case EMITTER_PARTICLE: quota = _parentTechnique->getEmittedEmitterQuota(); break;
        default: break;
        }
    } else {
        // Summed wide: three unsigned quotas can pass what 32 bits hold.
        quota = static_cast<long long>(_parentTechnique->getParticleQuota()) +
                _parentTechnique->getEmittedEmitterQuota() + _parentTechnique->getEmittedSystemQuota();
    }
    _quotaReached = _parentTechnique->getAliveParticleCount() >= quota;
}

// OnRandom

PUOnRandomObserver* PUOnRandomObserver::create()
{
    return createObserverOf<PUOnRandomObserver>();
}

void PUOnRandomObserver::beforeParticlePass(float dt)
{
    PUObserver::beforeParticlePass(dt);
    runDetection(nullptr, dt);
}

bool PUOnRandomObserver::detectEvent(PUParticle3D*, float)
{
    const float r = static_cast<float>(rand()) * 4.656613e-10f;
    return r > _randomThreshold;
}

void PUOnRandomObserver::copyAttributesTo(PUObserver* target) const
{
    PUObserver::copyAttributesTo(target);
    static_cast<PUOnRandomObserver*>(target)->_randomThreshold = _randomThreshold;
}

// OnTime

PUOnTimeObserver* PUOnTimeObserver::create()
{
    return createObserverOf<PUOnTimeObserver>();
}

void PUOnTimeObserver::beforeParticlePass(float dt)
{
    PUObserver::beforeParticlePass(dt);
    if (_parentTechnique && _parentTechnique->getAliveParticleCount() <= 0) runDetection(nullptr, dt);
}

bool PUOnTimeObserver::detectEvent(PUParticle3D* particle, float)
{
    float value = 0;
    if (_sinceStartSystem) {
        if (!_parentTechnique) return false;
        value = _parentTechnique->getTimeElapsedSinceStart();
    } else {
        if (!particle) return false;
        value = particle->totalTimeToLive - particle->timeToLive;
    }
    return compareMeasured(value, _timeThreshold, _timeComparison);
}

void PUOnTimeObserver::copyAttributesTo(PUObserver* target) const
{
    PUObserver::copyAttributesTo(target);
    auto* observer = static_cast<PUOnTimeObserver*>(target);
    observer->_timeThreshold = _timeThreshold;
    observer->_timeComparison = _timeComparison;
    observer->_sinceStartSystem = _sinceStartSystem;
}

// OnVelocity

PUOnVelocityObserver* PUOnVelocityObserver::create()
{
    return createObserverOf<PUOnVelocityObserver>();
}

bool PUOnVelocityObserver::detectEvent(PUParticle3D* particle, float)
{
    if (!particle || !_parentTechnique) return false;
    const float threshold = _velocityThreshold * _parentTechnique->getParticleSystemScaleVelocity();
    return compareMeasured(particle->currentSpeed(), threshold, _velocityComparison);
}

void PUOnVelocityObserver::copyAttributesTo(PUObserver* target) const
{
    PUObserver::copyAttributesTo(target);
    auto* observer = static_cast<PUOnVelocityObserver*>(target);
    observer->_velocityThreshold = _velocityThreshold;
    observer->_velocityComparison = _velocityComparison;
}

// The translators

namespace {

template <typename T>
T* observerOfNode(PUAbstractNode* node)
{
    return static_cast<T*>(static_cast<PUObserver*>(PUScriptTranslator::parentBuiltObject(node)));
}

template <typename T, size_t N>
bool applyObserverRule(const PUPropertyRule<T> (&rules)[N], PUAbstractNode* node)
{
    T* observer = observerOfNode<T>(node);
    return observer && applyPropertyRule(rules, observer, static_cast<PUPropertyAbstractNode*>(node));
}

bool readNumber(const PUAbstractNode& node, unsigned* number)
{
    return PUScriptTranslator::getUInt(node, number);
}

bool readNumber(const PUAbstractNode& node, float* number)
{
    return PUScriptTranslator::getFloat(node, number);
}

// The two values "<comparison word> <number>"; fewer are rejected. A word that is no comparison
// leaves *comparison as it was. True when the number was read.
template <typename N>
bool readThreshold(PUPropertyAbstractNode* property, ThresholdComparison* comparison, N* number)
{
    if (property->values.size() != 2) return false;
    std::string word;
    if (!PUScriptTranslator::getString(*property->values.front(), &word)) return false;
    if (word == "less_than")
        *comparison = COMPARE_LESS_THAN;
    else if (word == "greater_than")
        *comparison = COMPARE_GREATER_THAN;
    else if (word == "equals")
        *comparison = COMPARE_EQUALS;
    return readNumber(*property->values.back(), number);
}

// A row for a "<comparison> <number>" keyword: the comparison's getter and setter, the number's setter.
template <typename T, typename N, ThresholdComparison (T::*GetComparison)() const,
          void (T::*SetComparison)(ThresholdComparison), void (T::*SetNumber)(N)>
void applyThreshold(T* observer, PUPropertyAbstractNode* property)
{
    ThresholdComparison comparison = (observer->*GetComparison)();
    N number = 0;
    bool read = readThreshold(property, &comparison, &number);
    (observer->*SetComparison)(comparison);
    if (read) (observer->*SetNumber)(number);
}

using OnCount = PUOnCountObserver;
using OnEventFlag = PUOnEventFlagObserver;
using OnPosition = PUOnPositionObserver;
using OnRandom = PUOnRandomObserver;
using OnTime = PUOnTimeObserver;
using OnVelocity = PUOnVelocityObserver;

const PUPropertyRule<OnCount> onCountRules[] = {
    {"count_threshold", applyThreshold<OnCount, unsigned, &OnCount::getCountComparison, &OnCount::setCountComparison,
                                       &OnCount::setCountThreshold>},
};

const PUPropertyRule<OnEventFlag> onEventFlagRules[] = {
    {"event_flag", applyUInt<OnEventFlag, &OnEventFlag::setEventFlagMask>},
};

template <int Axis>
void applyPositionAxis(OnPosition* observer, PUPropertyAbstractNode* property)
{
    ThresholdComparison comparison = observer->getAxisComparison(Axis);
    float threshold = 0;
    bool read = readThreshold(property, &comparison, &threshold);
    observer->setAxisComparison(Axis, comparison);
    if (read) observer->setAxisThreshold(Axis, threshold);
}

const PUPropertyRule<OnPosition> onPositionRules[] = {
    {"position_x", applyPositionAxis<0>},
    {"position_y", applyPositionAxis<1>},
    {"position_z", applyPositionAxis<2>},
};

const PUPropertyRule<OnRandom> onRandomRules[] = {
    {"random_threshold", applyFloat<OnRandom, &OnRandom::setRandomThreshold>},
};

const PUPropertyRule<OnTime> onTimeRules[] = {
    {"on_time", applyThreshold<OnTime, float, &OnTime::getTimeComparison, &OnTime::setTimeComparison,
                               &OnTime::setTimeThreshold>},
    {"since_start_system", applyBool<OnTime, &OnTime::setSinceStartSystem>},
};

const PUPropertyRule<OnVelocity> onVelocityRules[] = {
    {"velocity_threshold", applyThreshold<OnVelocity, float, &OnVelocity::getVelocityComparison,
                                          &OnVelocity::setVelocityComparison, &OnVelocity::setVelocityThreshold>},
};

} // namespace

bool PUOnCountObserverTranslator::applyChildProperty(PUScriptCompiler*, PUAbstractNode* node)
{
    return applyObserverRule(onCountRules, node);
}

bool PUOnEventFlagObserverTranslator::applyChildProperty(PUScriptCompiler*, PUAbstractNode* node)
{
    return applyObserverRule(onEventFlagRules, node);
}

bool PUOnPositionObserverTranslator::applyChildProperty(PUScriptCompiler*, PUAbstractNode* node)
{
    return applyObserverRule(onPositionRules, node);
}

bool PUOnRandomObserverTranslator::applyChildProperty(PUScriptCompiler*, PUAbstractNode* node)
{
    return applyObserverRule(onRandomRules, node);
}

bool PUOnTimeObserverTranslator::applyChildProperty(PUScriptCompiler*, PUAbstractNode* node)
{
    return applyObserverRule(onTimeRules, node);
}

bool PUOnVelocityObserverTranslator::applyChildProperty(PUScriptCompiler*, PUAbstractNode* node)
{
    return applyObserverRule(onVelocityRules, node);
}

} // namespace vexel
