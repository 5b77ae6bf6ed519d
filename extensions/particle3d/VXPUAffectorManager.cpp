#include "extensions/particle3d/VXPUAffectorManager.h"

#include <cstddef>

#include "extensions/particle3d/VXPUAffector.h"

namespace vexel {

namespace {

struct AffectorKind {
    const char* word;
    PUAffector* (*create)();
};

// One row per kind word.
const AffectorKind affectorKinds[] = {
    {"", nullptr},
};

} // namespace

PUAffectorManager* PUAffectorManager::getInstance()
{
    static PUAffectorManager instance;
    return &instance;
}

PUAffector* PUAffectorManager::createAffector(const std::string& type) const
{
    for (const AffectorKind& kind : affectorKinds)
        if (kind.create && type == kind.word) return kind.create();
    return nullptr;
}

} // namespace vexel
