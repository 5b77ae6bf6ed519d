#pragma once

#include "extensions/particle3d/VXPUScriptTranslator.h"

namespace vexel {

class PUParticleSystem3D;

// Fills the system that loads a script from its "system" object: scale, scale velocity, keep-local
// and, through the routing, its techniques.
class PUParticleSystem3DTranslator : public PUScriptTranslator {
public:
    void setParticleSystem3D(PUParticleSystem3D* system) { _system = system; }
    void translate(PUScriptCompiler* compiler, PUAbstractNode* node) override;
    bool isSystemTranslator() const override { return true; }

private:
    PUParticleSystem3D* _system = nullptr; // not owned
};

// Makes a technique for every "technique" object and adds it to the system built for its parent.
class PUTechniqueTranslator : public PUScriptTranslator {
public:
    void translate(PUScriptCompiler* compiler, PUAbstractNode* node) override;

private:
    PUParticleSystem3D* _technique = nullptr; // not owned
};

} // namespace vexel
