#pragma once

#include <string>

#include "extensions/particle3d/VXPUScriptTranslator.h"

namespace vexel {

class PUBehaviour;

// The only behaviour kind has no keywords: the base translator, which takes nothing.
using PUSlaveBehaviourTranslator = PUScriptTranslator;

// Makes behaviours and their translators by kind word: exactly "Slave", else null.
class PUBehaviourManager {
public:
    static PUBehaviourManager* getInstance();

    PUScriptTranslator* getTranslator(const std::string& type);
    PUBehaviour* createBehaviour(const std::string& type) const;

private:
    PUBehaviourManager() = default;

    PUSlaveBehaviourTranslator _slaveBehaviourTranslator;
};

// Turns a "behaviour" object into a prototype of its technique.
class PUBehaviourTranslator : public PUScriptTranslator {
public:
    void translate(PUScriptCompiler* compiler, PUAbstractNode* node) override;

private:
    PUBehaviour* _behaviour = nullptr; // the last one built
};

} // namespace vexel
