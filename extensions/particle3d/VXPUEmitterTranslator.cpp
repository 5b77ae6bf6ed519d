#include "extensions/particle3d/VXPUEmitterTranslator.h"

#include <cstring>
#include <new>

#include "extensions/particle3d/VXPUDynamicAttribute.h"
#include "extensions/particle3d/VXPUEmitter.h"
#include "extensions/particle3d/VXPUEmitterManager.h"
#include "extensions/particle3d/VXPUParticleSystem3D.h"
#include "extensions/particle3d/VXPUPropertyRules.h"

namespace vexel {

namespace {

using Emitter = PUEmitter;
using Property = PUPropertyAbstractNode;
using DynamicSetter = void (PUEmitter::*)(PUDynamicAttribute*);

template <DynamicSetter Setter>
void applyFixed(Emitter* emitter, Property* property)
{
    float value = 0;
    if (PUScriptTranslator::readFloat(property, &value))
        (emitter->*Setter)(new (std::nothrow) PUDynamicAttributeFixed(value));
}

template <void (PUEmitter::*Setter)(const Quaternion&)>
void applyQuaternion(Emitter* emitter, Property* property)
{
    Quaternion value;
    if (PUScriptTranslator::readQuaternion(property, &value)) (emitter->*Setter)(value);
}

// Colours pass their check with three values but are stored only with four numbers.
template <void (PUEmitter::*Setter)(const Vec4&)>
void applyColour(Emitter* emitter, Property* property)
{
    PUScriptTranslator checker;
    Vec4 colour;
    if (checker.validatePropertyValues(nullptr, property, std::string(), VALUE_COLOUR) &&
        PUScriptTranslator::getVector4(property->values.begin(), property->values.end(), &colour))
        (emitter->*Setter)(colour);
}

template <void (PUEmitter::*Setter)(uint16_t)>
void applyCell(Emitter* emitter, Property* property)
{
    unsigned value = 0;
    if (PUScriptTranslator::readUInt(property, &value)) (emitter->*Setter)(static_cast<uint16_t>(value));
}

void applyEmits(Emitter* emitter, Property* property)
{
    if (property->values.empty() || property->values.size() > 2) return;
    const PUAbstractNode* kind = property->values.front();
    if (kind->nodeType != PU_ATOM_NODE) return;
    const std::pair<const char*, ParticleKind> kinds[] = {
        {"visual_particle", VISUAL_PARTICLE},       {"emitter_particle", EMITTER_PARTICLE},
        {"affector_particle", AFFECTOR_PARTICLE},   {"technique_particle", TECHNIQUE_PARTICLE},
        {"system_particle", SYSTEM_PARTICLE},
    };
    for (const auto& entry : kinds)
        if (kind->valueText() == entry.first) emitter->setEmitsType(entry.second);
    if (property->values.size() == 2 && property->values.back()->nodeType == PU_ATOM_NODE)
        emitter->setEmitsName(property->values.back()->valueText());
}

const PUPropertyRule<Emitter> emitterRules[] = {
    {"enabled", applyBool<Emitter, &Emitter::setEnabled>},
    {"position", applyVector3<Emitter, &Emitter::setLocalPosition>},
    {"direction", applyVector3<Emitter, &Emitter::setDirection>},
    {"orientation", applyQuaternion<&Emitter::setOrientation>},
    {"start_orientation_range", applyQuaternion<&Emitter::setOrientationRangeStart>},
    {"range_start_orientation", applyQuaternion<&Emitter::setOrientationRangeStart>},
    {"end_orientation_range", applyQuaternion<&Emitter::setOrientationRangeEnd>},
    {"range_end_orientation", applyQuaternion<&Emitter::setOrientationRangeEnd>},
    {"emission_rate", applyFixed<&Emitter::setDynEmissionRate>},
    {"time_to_live", applyFixed<&Emitter::setDynTotalTimeToLive>},
    {"mass", applyFixed<&Emitter::setDynParticleMass>},
    {"velocity", applyFixed<&Emitter::setDynVelocity>},
    {"duration", applyFixed<&Emitter::setDynDuration>},
    {"repeat_delay", applyFixed<&Emitter::setDynRepeatDelay>},
    {"angle", applyFixed<&Emitter::setDynAngle>},
    {"all_particle_dimensions", applyFixed<&Emitter::setDynParticleAllDimensions>},
    {"particle_width", applyFixed<&Emitter::setDynParticleWidth>},
    {"particle_height", applyFixed<&Emitter::setDynParticleHeight>},
    {"particle_depth", applyFixed<&Emitter::setDynParticleDepth>},
    {"start_texture_coords_range", applyCell<&Emitter::setTextureCoordRangeStart>},
    {"start_texture_coords", applyCell<&Emitter::setTextureCoordRangeStart>},
    {"end_texture_coords_range", applyCell<&Emitter::setTextureCoordRangeEnd>},
    {"end_texture_coords", applyCell<&Emitter::setTextureCoordRangeEnd>},
    {"texture_coords", applyCell<&Emitter::setTextureCoord>},
    {"start_colour_range", applyColour<&Emitter::setColorRangeStart>},
    {"end_colour_range", applyColour<&Emitter::setColorRangeEnd>},
    {"colour", applyColour<&Emitter::setColor>},
    {"emits", applyEmits},
    {"auto_direction", applyBool<Emitter, &Emitter::setAutoDirection>},
    {"keep_local", applyBool<Emitter, &Emitter::setKeepLocal>},
    {"force_emission", applyBool<Emitter, &Emitter::setBurstOnStart>},
};

// Nested objects that hold a dynamic attribute, by class word.
const std::pair<const char*, DynamicSetter> attributeObjects[] = {
    {"emission_rate", &Emitter::setDynEmissionRate},
    {"time_to_live", &Emitter::setDynTotalTimeToLive},
    {"mass", &Emitter::setDynParticleMass},
    {"velocity", &Emitter::setDynVelocity},
    {"duration", &Emitter::setDynDuration},
    {"repeat_delay", &Emitter::setDynRepeatDelay},
    {"angle", &Emitter::setDynAngle},
    {"all_particle_dimensions", &Emitter::setDynParticleAllDimensions},
    {"particle_width", &Emitter::setDynParticleWidth},
    {"particle_height", &Emitter::setDynParticleHeight},
    {"particle_depth", &Emitter::setDynParticleDepth},
};

// True when the object was one of the emitter's own (an attribute, or "camera_dependency").
bool applyObject(PUScriptCompiler* compiler, Emitter* emitter, PUObjectAbstractNode* object)
{
    if (object->classWord == "camera_dependency") return true;
    for (const auto& entry : attributeObjects) {
        if (object->classWord != entry.first) continue;
        PUDynamicAttributeTranslator().translate(compiler, object);
        auto* attribute = static_cast<PUDynamicAttribute*>(object->builtObject);
        // The emitter owns the attribute from here; the node must not point at it any more.
        object->builtObject = nullptr;
        (emitter->*entry.second)(attribute);
        return true;
    }
    return false;
}

} // namespace

void PUEmitterTranslator::translate(PUScriptCompiler* compiler, PUAbstractNode* node)
{
    if (node->nodeType != PU_OBJECT_NODE) return;
    auto* object = static_cast<PUObjectAbstractNode*>(node);
    const std::string& type = object->name;
    PUScriptTranslator* kindTranslator = PUEmitterManager::getInstance()->getTranslator(type);
    if (!kindTranslator) return;
    _emitter = PUEmitterManager::getInstance()->createEmitter(type);
    if (!_emitter) return;
    _emitter->setEmitterType(type);
    if (auto* technique = static_cast<PUParticleSystem3D*>(parentBuiltObject(object))) technique->addEmitter(_emitter);
    if (!object->values.empty()) {
        std::string name;
        PUScriptTranslator::getString(*object->values.front(), &name);
        _emitter->setName(name);
    }
    object->builtObject = _emitter;
    // An emitter no technique took lives while this object is read.
    PUEmitter* emitter = _emitter;
    emitter->retain();
    for (PUAbstractNode* child : object->children) {
        if (child->nodeType == PU_PROPERTY_NODE) {
            auto* property = static_cast<Property*>(child);
            if (!applyPropertyRule(emitterRules, emitter, property) &&
                !kindTranslator->applyChildProperty(compiler, child))
                skipUnknownProperty(compiler, child);
        } else if (child->nodeType == PU_OBJECT_NODE) {
            auto* nested = static_cast<PUObjectAbstractNode*>(child);
            if (!applyObject(compiler, emitter, nested) && !kindTranslator->applyChildObject(compiler, child))
                dispatchObject(compiler, child);
        } else {
            skipUnknownNode(compiler, child);
        }
    }
    emitter->release();
}

} // namespace vexel
