#include "extensions/particle3d/VXPUTranslateManager.h"

#include <cstring>

namespace vexel {

PUTranslateManager* PUTranslateManager::getInstance()
{
    static PUTranslateManager instance;
    return &instance;
}

PUScriptTranslator* PUTranslateManager::translate(PUAbstractNode* node)
{
    if (!node || node->nodeType != PU_OBJECT_NODE) return nullptr;
    const std::string& word = static_cast<PUObjectAbstractNode*>(node)->classWord;
    const std::string parent =
        node->parent && node->parent->nodeType == PU_OBJECT_NODE
            ? static_cast<PUObjectAbstractNode*>(node->parent)->classWord
            : std::string();
    auto under = [&parent](const char* owner) { return parent == owner || parent == "alias"; };

    // One row per class word: the parent it must stand in (null: anywhere) and its translator.
    struct Route {
        const char* word;
        const char* parent;
        PUScriptTranslator* translator;
    };
    const Route routes[] = {
        {"system", nullptr, &_systemTranslator},
        {"material", nullptr, &_materialTranslator},
        {"technique", "system", &_techniqueTranslator},
        {"emitter", "technique", &_emitterTranslator},
        {"affector", "technique", &_affectorTranslator},
        {"behaviour", "technique", &_behaviourTranslator},
        {"renderer", "technique", &_rendererTranslator},
        {"observer", "technique", &_observerTranslator},
        {"handler", "observer", &_eventHandlerTranslator},
    };
    for (const Route& route : routes) {
        if (word != route.word) continue;
        if (route.parent && !under(route.parent)) return nullptr;
        return route.translator;
    }
    return nullptr;
}

void PUTranslateManager::translateParticleScript(PUParticleSystem3D* system, const PUAbstractNodeList& nodes)
{
    PUScriptCompiler* compiler = PUScriptCompiler::getInstance();
    for (PUAbstractNode* node : nodes) {
        _systemTranslator.setParticleSystem3D(system);
        _systemTranslator.translate(compiler, node);
    }
}

void PUTranslateManager::translateMaterialScript(PUMaterialCache* cache, const PUAbstractNodeList& nodes)
{
    PUScriptCompiler* compiler = PUScriptCompiler::getInstance();
    for (PUAbstractNode* node : nodes) {
        _materialTranslator.setMaterialCache(cache);
        _materialTranslator.translate(compiler, node);
    }
}

} // namespace vexel
