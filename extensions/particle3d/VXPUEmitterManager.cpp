#include "extensions/particle3d/VXPUEmitterManager.h"

namespace vexel {

namespace {

// One row per kind word: how an emitter of the kind is made.
struct EmitterKind {
    const char* word;
    PUEmitter* (*create)();
};

const EmitterKind emitterKinds[] = {
    {"Box", [] { return static_cast<PUEmitter*>(VXPUBoxEmitter::create()); }},
    {"Circle", [] { return static_cast<PUEmitter*>(PUCircleEmitter::create()); }},
    {"Line", [] { return static_cast<PUEmitter*>(PULineEmitter::create()); }},
    {"MeshSurface", [] { return static_cast<PUEmitter*>(PUMeshSurfaceEmitter::create()); }},
    {"Point", [] { return static_cast<PUEmitter*>(PUPointEmitter::create()); }},
    {"Position", [] { return static_cast<PUEmitter*>(PUPositionEmitter::create()); }},
    {"Slave", [] { return static_cast<PUEmitter*>(PUSlaveEmitter::create()); }},
    {"SphereSurface", [] { return static_cast<PUEmitter*>(PUSphereSurfaceEmitter::create()); }},
};

} // namespace

PUEmitterManager* PUEmitterManager::getInstance()
{
    static PUEmitterManager instance;
    return &instance;
}

PUScriptTranslator* PUEmitterManager::getTranslator(const std::string& type)
{
    PUScriptTranslator* translators[] = {&_boxEmitterTranslator,      &_circleEmitterTranslator,
                                         &_lineEmitterTranslator,     &_meshSurfaceEmitterTranslator,
                                         &_pointEmitterTranslator,    &_positionEmitterTranslator,
                                         &_slaveEmitterTranslator,    &_sphereSurfaceEmitterTranslator};
    static_assert(sizeof(translators) / sizeof(translators[0]) == sizeof(emitterKinds) / sizeof(emitterKinds[0]),
                  "one translator per emitter kind");
    for (size_t i = 0; i < sizeof(emitterKinds) / sizeof(emitterKinds[0]); ++i)
        if (type == emitterKinds[i].word) return translators[i];
    return nullptr;
}

PUEmitter* PUEmitterManager::createEmitter(const std::string& type) const
{
    for (const EmitterKind& kind : emitterKinds)
        if (type == kind.word) return kind.create();
    return nullptr;
}

} // namespace vexel
