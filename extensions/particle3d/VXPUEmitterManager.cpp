#include "extensions/particle3d/VXPUEmitterManager.h"

#include <cstddef>

#include "extensions/particle3d/VXPUEmitter.h"

namespace vexel {

namespace {

struct EmitterKind {
    const char* word;
    PUEmitter* (*create)();
};

// One row per kind word.
const EmitterKind emitterKinds[] = {
    {"", nullptr},
};

} // namespace

PUEmitterManager* PUEmitterManager::getInstance()
{
    static PUEmitterManager instance;
    return &instance;
}

PUEmitter* PUEmitterManager::createEmitter(const std::string& type) const
{
    for (const EmitterKind& kind : emitterKinds)
        if (kind.create && type == kind.word) return kind.create();
    return nullptr;
}

} // namespace vexel
