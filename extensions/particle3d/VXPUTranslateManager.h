#pragma once

#include "extensions/particle3d/VXPUAffectorTranslator.h"
#include "extensions/particle3d/VXPUBehaviourManager.h"
#include "extensions/particle3d/VXPUEmitterTranslator.h"
#include "extensions/particle3d/VXPUEventHandlerManager.h"
#include "extensions/particle3d/VXPUMaterialTranslator.h"
#include "extensions/particle3d/VXPUObserverManager.h"
#include "extensions/particle3d/VXPUParticleSystem3DTranslator.h"
#include "extensions/particle3d/VXPURendererTranslator.h"

namespace vexel {

class PUMaterialCache;
class PUParticleSystem3D;

// Routes every object of a compiled script to the translator of its class word, and runs whole
// particle and material scripts through their top-level translators.
class PUTranslateManager {
public:
    static PUTranslateManager* getInstance();
    virtual ~PUTranslateManager() = default;

    // The translator for an object node, or null when its class word or its place is wrong.
    virtual PUScriptTranslator* translate(PUAbstractNode* node);
    void translateParticleScript(PUParticleSystem3D* system, const PUAbstractNodeList& nodes);
    void translateMaterialScript(PUMaterialCache* cache, const PUAbstractNodeList& nodes);

private:
    PUTranslateManager() = default;

    PUParticleSystem3DTranslator _systemTranslator;
    PUTechniqueTranslator _techniqueTranslator;
    PUEmitterTranslator _emitterTranslator;
    PUAffectorTranslator _affectorTranslator;
    PUBehaviourTranslator _behaviourTranslator;
    PUObserverTranslator _observerTranslator;
    PUEventHandlerTranslator _eventHandlerTranslator;
    VXPUMaterialTranslator _materialTranslator;
    PURendererTranslator _rendererTranslator;
};

} // namespace vexel
