#pragma once

// What every affector kind shares: making one with a pending autorelease, cloning it by kind word,
// finding the affector a kind translator fills, and taking a dynamic attribute from a child object.

#include <cstddef>
#include <new>
#include <string>
#include <utility>

#include "extensions/particle3d/VXPUAffector.h"
#include "extensions/particle3d/VXPUDynamicAttribute.h"
#include "extensions/particle3d/VXPUScriptTranslator.h"

namespace vexel {

template <typename T>
T* createAffectorOf()
{
    T* affector = new (std::nothrow) T();
    if (affector) affector->autorelease();
    return affector;
}

// The affector a kind translator fills: the builtObject of its node's parent.
template <typename T>
T* affectorOfNode(PUAbstractNode* node)
{
    return static_cast<T*>(static_cast<PUAffector*>(PUScriptTranslator::parentBuiltObject(node)));
}

// Replaces an owned attribute.
inline void replaceAttribute(PUDynamicAttribute*& held, PUDynamicAttribute* attribute)
{
    if (held == attribute) return;
    if (held) held->release();
    held = attribute;
}

inline PUDynamicAttribute* cloneAttribute(const PUDynamicAttribute* attribute)
{
    return attribute ? attribute->clone() : nullptr;
}

// A property row that makes a fixed attribute of one number and hands it to the setter.
template <typename T, void (T::*Setter)(PUDynamicAttribute*)>
void applyFixedAttribute(T* affector, PUPropertyAbstractNode* property)
{
    float value = 0;
    if (PUScriptTranslator::readFloat(property, &value)) (affector->*Setter)(new (std::nothrow) PUDynamicAttributeFixed(value));
}

// A child object holding a dynamic attribute for the setter its class word names: true when one
// matched (the attribute, or null when none was built, then goes to that setter).
template <typename T, size_t N>
bool applyAttributeObject(const std::pair<const char*, void (T::*)(PUDynamicAttribute*)> (&setters)[N],
                          PUScriptCompiler* compiler, T* affector, PUAbstractNode* node)
{
    const std::string& word = static_cast<PUObjectAbstractNode*>(node)->classWord;
    for (const auto& entry : setters) {
        if (word != entry.first) continue;
        (affector->*entry.second)(PUDynamicAttributeTranslator::translateAttribute(compiler, node));
        return true;
    }
    return false;
}

} // namespace vexel
