#include "extensions/particle3d/VXPUObserverManager.h"

#include <cstddef>

#include "extensions/particle3d/VXPUObserver.h"

namespace vexel {

namespace {

struct ObserverKind {
    const char* word;
    PUObserver* (*create)();
};

// One row per kind word.
const ObserverKind observerKinds[] = {
    {"", nullptr},
};

} // namespace

PUObserverManager* PUObserverManager::getInstance()
{
    static PUObserverManager instance;
    return &instance;
}

PUObserver* PUObserverManager::createObserver(const std::string& type) const
{
    for (const ObserverKind& kind : observerKinds)
        if (kind.create && type == kind.word) return kind.create();
    return nullptr;
}

} // namespace vexel
