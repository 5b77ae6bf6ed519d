#pragma once

#include "extensions/particle3d/VXPUScriptTranslator.h"

namespace vexel {

class PUAffector;

// Turns an "affector" object into an affector of its kind, adds it to its technique, applies the
// keywords every kind has and hands the rest to the kind's translator.
class PUAffectorTranslator : public PUScriptTranslator {
public:
    void translate(PUScriptCompiler* compiler, PUAbstractNode* node) override;

private:
    PUAffector* _affector = nullptr; // the last one built
};

} // namespace vexel
