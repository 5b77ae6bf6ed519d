#pragma once

// What every emitter kind shares: making one with a pending autorelease, and cloning it.

#include <new>

#include "extensions/particle3d/VXPUEmitter.h"
#include "extensions/particle3d/VXPUScriptTranslator.h"

namespace vexel {

template <typename T>
T* createEmitterOf()
{
    T* emitter = new (std::nothrow) T();
    if (emitter) emitter->autorelease();
    return emitter;
}

template <typename T>
T* cloneEmitter(T* source)
{
    T* copy = createEmitterOf<T>();
    if (copy) source->copyAttributesTo(copy);
    return copy;
}

// The emitter a kind translator fills: the builtObject of its property's parent node.
template <typename T>
T* emitterOfProperty(PUAbstractNode* node)
{
    return static_cast<T*>(static_cast<PUEmitter*>(PUScriptTranslator::parentBuiltObject(node)));
}

} // namespace vexel
