#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "extensions/particle3d/VXPUScriptTranslator.h"

namespace vexel {

// A script keyword and how a translator reads it into its object: one row per keyword (a second
// spelling is a second row). A row without a reader recognises the keyword and does nothing.
template <typename T>
struct PUPropertyRule {
    const char* keyword;
    void (*apply)(T* target, PUPropertyAbstractNode* property);
};

// Applies the first rule whose keyword is the property's name; false when none is.
template <typename T, size_t N>
bool applyPropertyRule(const PUPropertyRule<T> (&rules)[N], T* target, PUPropertyAbstractNode* property)
{
    for (const PUPropertyRule<T>& rule : rules) {
        if (property->name != rule.keyword) continue;
        if (rule.apply) rule.apply(target, property);
        return true;
    }
    return false;
}

// Readers for the rows: check the value form, read it, then call the setter.
template <typename T, auto Setter>
void applyFloat(T* target, PUPropertyAbstractNode* property)
{
    float value = 0;
    if (PUScriptTranslator::readFloat(property, &value)) (target->*Setter)(value);
}

template <typename T, auto Setter>
void applyUInt(T* target, PUPropertyAbstractNode* property)
{
    unsigned value = 0;
    if (PUScriptTranslator::readUInt(property, &value)) (target->*Setter)(value);
}

template <typename T, auto Setter>
void applyBool(T* target, PUPropertyAbstractNode* property)
{
    bool value = false;
    if (PUScriptTranslator::readBool(property, &value)) (target->*Setter)(value);
}

template <typename T, auto Setter>
void applyVector3(T* target, PUPropertyAbstractNode* property)
{
    Vec3 value;
    if (PUScriptTranslator::readVector3(property, &value)) (target->*Setter)(value);
}

template <typename T, auto Setter>
void applyVector4(T* target, PUPropertyAbstractNode* property)
{
    Vec4 value;
    if (PUScriptTranslator::readVector4(property, &value)) (target->*Setter)(value);
}

template <typename T, auto Setter>
void applyString(T* target, PUPropertyAbstractNode* property)
{
    std::string value;
    if (PUScriptTranslator::readSingle(property, &value)) (target->*Setter)(value);
}

} // namespace vexel
