#pragma once

#include <string>

#include "extensions/particle3d/VXPUObserverKinds.h"

namespace vexel {

// Makes observers and finds their translators by kind word, such as "OnCount" (exact match); any
// other word gives null.
class PUObserverManager {
public:
    static PUObserverManager* getInstance();

    PUScriptTranslator* getTranslator(const std::string& type);
    PUObserver* createObserver(const std::string& type) const;

private:
    PUObserverManager();

    PUOnClearObserverTranslator _onClearTranslator;
    PUOnCollisionObserverTranslator _onCollisionTranslator;
    PUOnCountObserverTranslator _onCountTranslator;
    PUOnEmissionObserverTranslator _onEmissionTranslator;
    PUOnEventFlagObserverTranslator _onEventFlagTranslator;
    PUOnExpireObserverTranslator _onExpireTranslator;
    PUOnPositionObserverTranslator _onPositionTranslator;
    PUOnQuotaObserverTranslator _onQuotaTranslator;
    PUOnRandomObserverTranslator _onRandomTranslator;
    PUOnTimeObserverTranslator _onTimeTranslator;
    PUOnVelocityObserverTranslator _onVelocityTranslator;
    PUScriptTranslator* _translators[11]; // in the order of the kind table
};

// Turns an "observer" object inside a technique into an observer of that technique: the keywords
// every observer has, then the kind's own, then the nested "handler" objects.
class PUObserverTranslator : public PUScriptTranslator {
public:
    void translate(PUScriptCompiler* compiler, PUAbstractNode* node) override;
    // The observer whose body is being read, or null. A "handler" object belongs to it only when
    // its parent node built it: a top-level object of any class word is read as the system, so the
    // parent of a "handler" may hold something other than an observer.
    static PUObserver* observerBeingRead() { return _observerBeingRead; }

private:
    PUObserver* _observer = nullptr; // the last one built
    static PUObserver* _observerBeingRead;
};

} // namespace vexel
