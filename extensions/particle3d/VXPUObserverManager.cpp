#include "extensions/particle3d/VXPUObserverManager.h"

#include <iterator>
#include <type_traits>

#include "extensions/particle3d/VXPUParticleSystem3D.h"
#include "extensions/particle3d/VXPUPropertyRules.h"

namespace vexel {

namespace {

struct ObserverKind {
    const char* word;
    PUObserver* (*create)();
};

template <typename T>
PUObserver* make()
{
    return T::create();
}

// One row per kind word, in lookup order; the manager's translators follow the same order.
const ObserverKind observerKinds[] = {
    {"OnClear", make<PUOnClearObserver>},
    {"OnCollision", make<PUOnCollisionObserver>},
    {"OnCount", make<PUOnCountObserver>},
    {"OnEmission", make<PUOnEmissionObserver>},
    {"OnEventFlag", make<PUOnEventFlagObserver>},
    {"OnExpire", make<PUOnExpireObserver>},
    {"OnPosition", make<PUOnPositionObserver>},
    {"OnQuota", make<PUOnQuotaObserver>},
    {"OnRandom", make<PUOnRandomObserver>},
    {"OnTime", make<PUOnTimeObserver>},
    {"OnVelocity", make<PUOnVelocityObserver>},
};

int kindIndex(const std::string& type)
{
    for (size_t i = 0; i < std::size(observerKinds); ++i)
        if (type == observerKinds[i].word) return static_cast<int>(i);
    return -1;
}

void applyParticleType(PUObserver* observer, PUPropertyAbstractNode* property)
{
    std::string word;
    if (!PUScriptTranslator::readSingle(property, &word)) return;
    const std::pair<const char*, ParticleKind> kinds[] = {
        {"visual_particle", VISUAL_PARTICLE},     {"technique_particle", TECHNIQUE_PARTICLE},
        {"emitter_particle", EMITTER_PARTICLE},   {"affector_particle", AFFECTOR_PARTICLE},
        {"system_particle", SYSTEM_PARTICLE},
    };
    for (const auto& kind : kinds)
        if (word == kind.first) observer->setParticleTypeToObserve(kind.second);
}

const PUPropertyRule<PUObserver> observerRules[] = {
    {"enabled", applyBool<PUObserver, &PUObserver::setEnabled>},
    {"observe_particle_type", applyParticleType},
    {"observe_interval", applyFloat<PUObserver, &PUObserver::setObserveInterval>},
    {"observe_until_event", applyBool<PUObserver, &PUObserver::setObserveUntilEvent>},
};

} // namespace

PUObserverManager::PUObserverManager()
    : _translators{&_onClearTranslator,    &_onCollisionTranslator, &_onCountTranslator, &_onEmissionTranslator,
                   &_onEventFlagTranslator, &_onExpireTranslator,    &_onPositionTranslator, &_onQuotaTranslator,
                   &_onRandomTranslator,   &_onTimeTranslator,      &_onVelocityTranslator}
{
    static_assert(std::extent<decltype(_translators)>::value == std::size(observerKinds), "one translator per observer kind");
}

PUObserverManager* PUObserverManager::getInstance()
{
    static PUObserverManager instance;
    return &instance;
}

PUScriptTranslator* PUObserverManager::getTranslator(const std::string& type)
{
    int index = kindIndex(type);
    return index < 0 ? nullptr : _translators[index];
}

PUObserver* PUObserverManager::createObserver(const std::string& type) const
{
    int index = kindIndex(type);
    return index < 0 ? nullptr : observerKinds[index].create();
}

PUObserver* PUObserverTranslator::_observerBeingRead = nullptr;

void PUObserverTranslator::translate(PUScriptCompiler* compiler, PUAbstractNode* node)
{
    if (node->nodeType != PU_OBJECT_NODE) return;
    auto* object = static_cast<PUObjectAbstractNode*>(node);
    const std::string type = object->name;
    if (type.empty()) return;
    PUScriptTranslator* kindTranslator = PUObserverManager::getInstance()->getTranslator(type);
    if (!kindTranslator) return;
    _observer = PUObserverManager::getInstance()->createObserver(type);
    if (!_observer) return;
    _observer->setObserverType(type);
    if (auto* technique = static_cast<PUParticleSystem3D*>(parentBuiltObject(object))) technique->addObserver(_observer);
    std::string name;
    if (!object->values.empty() && getString(*object->values.front(), &name)) _observer->setName(name);
    object->builtObject = _observer;
    // An observer no technique took lives while this object is read.
    PUObserver* observer = _observer;
    observer->retain();
    PUObserver* outer = _observerBeingRead;
    _observerBeingRead = observer;
    translateBody(compiler, object, kindTranslator, [observer](PUPropertyAbstractNode* property) {
        return applyPropertyRule(observerRules, observer, property);
    });
    _observerBeingRead = outer;
    observer->release();
}

} // namespace vexel
