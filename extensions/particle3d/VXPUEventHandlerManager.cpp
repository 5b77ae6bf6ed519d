#include "extensions/particle3d/VXPUEventHandlerManager.h"

#include <iterator>
#include <type_traits>

#include "extensions/particle3d/VXPUObserver.h"
#include "extensions/particle3d/VXPUObserverManager.h"

namespace vexel {

namespace {

struct HandlerKind {
    const char* word;
    PUEventHandler* (*create)();
};

template <typename T>
PUEventHandler* make()
{
    return T::create();
}

// One row per kind word, in lookup order; the manager's translators follow the same order.
const HandlerKind handlerKinds[] = {
    {"DoAffector", make<PUDoAffectorEventHandler>},
    {"DoEnableComponent", make<PUDoEnableComponentEventHandler>},
    {"DoExpire", make<PUDoExpireEventHandler>},
    {"DoFreeze", make<PUDoFreezeEventHandler>},
    {"DoPlacementParticle", make<PUDoPlacementParticleEventHandler>},
    {"DoScale", make<PUDoScaleEventHandler>},
    {"DoStopSystem", make<PUDoStopSystemEventHandler>},
};

int kindIndex(const std::string& type)
{
    for (size_t i = 0; i < std::size(handlerKinds); ++i)
        if (type == handlerKinds[i].word) return static_cast<int>(i);
    return -1;
}

} // namespace

PUEventHandlerManager::PUEventHandlerManager()
    : _translators{&_doAffectorTranslator, &_doEnableComponentTranslator, &_doExpireTranslator,
                   &_doFreezeTranslator,   &_doPlacementParticleTranslator, &_doScaleTranslator,
                   &_doStopSystemTranslator}
{
    static_assert(std::extent<decltype(_translators)>::value == std::size(handlerKinds),
                  "one translator per handler kind");
}

PUEventHandlerManager* PUEventHandlerManager::getInstance()
{
    static PUEventHandlerManager instance;
    return &instance;
}

PUScriptTranslator* PUEventHandlerManager::getTranslator(const std::string& type)
{
    int index = kindIndex(type);
    return index < 0 ? nullptr : _translators[index];
}

PUEventHandler* PUEventHandlerManager::createEventHandler(const std::string& type) const
{
    int index = kindIndex(type);
    return index < 0 ? nullptr : handlerKinds[index].create();
}

void PUEventHandlerTranslator::translate(PUScriptCompiler* compiler, PUAbstractNode* node)
{
    if (node->nodeType != PU_OBJECT_NODE) return;
    auto* object = static_cast<PUObjectAbstractNode*>(node);
    const std::string type = object->name;
    if (type.empty()) return;
    PUScriptTranslator* kindTranslator = PUEventHandlerManager::getInstance()->getTranslator(type);
    if (!kindTranslator) return;
    _handler = PUEventHandlerManager::getInstance()->createEventHandler(type);
    if (!_handler) return;
    _handler->setEventHandlerType(type);
    PUObserver* observer = PUObserverTranslator::observerBeingRead();
    if (observer && parentBuiltObject(object) == observer) observer->addEventHandler(_handler);
    std::string name;
    if (!object->values.empty() && getString(*object->values.front(), &name)) _handler->setName(name);
    object->builtObject = _handler;
    // A handler no observer took lives while this object is read.
    PUEventHandler* handler = _handler;
    handler->retain();
    translateBody(compiler, object, kindTranslator);
    handler->release();
}

} // namespace vexel
