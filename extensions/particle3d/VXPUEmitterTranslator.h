#pragma once

#include "extensions/particle3d/VXPUScriptTranslator.h"

namespace vexel {

class PUEmitter;

// Turns an "emitter" object into an emitter of its kind, adds it to its technique, applies the
// properties every kind has and hands the rest to the kind's translator.
class PUEmitterTranslator : public PUScriptTranslator {
public:
    void translate(PUScriptCompiler* compiler, PUAbstractNode* node) override;

private:
    PUEmitter* _emitter = nullptr; // the last one built
};

} // namespace vexel
