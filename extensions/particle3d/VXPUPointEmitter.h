#pragma once

#include "extensions/particle3d/VXPUEmitter.h"
#include "extensions/particle3d/VXPUScriptTranslator.h"

namespace vexel {

// Emits every particle from the emitter's own position.
class PUPointEmitter : public PUEmitter {
public:
    static PUPointEmitter* create();
    PUEmitter* clone() override;
};

class PUPointEmitterTranslator : public PUScriptTranslator {
public:
    bool applyChildProperty(PUScriptCompiler* compiler, PUAbstractNode* node) override { return false; }
};

} // namespace vexel
