#pragma once

#include <string>

#include "extensions/particle3d/VXPUEventHandlerKinds.h"

namespace vexel {

// Makes event handlers and finds their translators by kind word, such as "DoExpire" (exact
// match); any other word gives null.
class PUEventHandlerManager {
public:
    static PUEventHandlerManager* getInstance();

    PUScriptTranslator* getTranslator(const std::string& type);
    PUEventHandler* createEventHandler(const std::string& type) const;

private:
    PUEventHandlerManager();

    PUDoAffectorEventHandlerTranslator _doAffectorTranslator;
    PUDoEnableComponentEventHandlerTranslator _doEnableComponentTranslator;
    PUDoExpireEventHandlerTranslator _doExpireTranslator;
    PUDoFreezeEventHandlerTranslator _doFreezeTranslator;
    PUDoPlacementParticleEventHandlerTranslator _doPlacementParticleTranslator;
    PUDoScaleEventHandlerTranslator _doScaleTranslator;
    PUDoStopSystemEventHandlerTranslator _doStopSystemTranslator;
    PUScriptTranslator* _translators[7]; // in the order of the kind table
};

// Turns a "handler" object inside an "observer" object into a handler of that observer.
class PUEventHandlerTranslator : public PUScriptTranslator {
public:
    void translate(PUScriptCompiler* compiler, PUAbstractNode* node) override;

private:
    PUEventHandler* _handler = nullptr; // the last one built
};

} // namespace vexel
