#include "extensions/particle3d/VXPUParticleSystem3DTranslator.h"

#include "extensions/particle3d/VXPUMaterialCache.h"
#include "extensions/particle3d/VXPUParticleSystem3D.h"

namespace vexel {

namespace {

// A property keyword and how it is read into the object; a null reader recognises the keyword
// and does nothing with it.
template <typename T>
struct PropertyRule {
    const char* keyword;
    void (*apply)(T* target, PUPropertyAbstractNode* property);
};

template <typename T, size_t N>
bool applyRule(const PropertyRule<T> (&rules)[N], T* target, PUPropertyAbstractNode* property)
{
    for (const PropertyRule<T>& rule : rules) {
        if (property->name != rule.keyword) continue;
        if (rule.apply) rule.apply(target, property);
        return true;
    }
    return false;
}

using System = PUParticleSystem3D;
using Property = PUPropertyAbstractNode;

const PropertyRule<System> systemRules[] = {
    {"scale",
     [](System* system, Property* property) {
         Vec3 scale;
         if (!PUScriptTranslator::readVector3(property, &scale)) return;
         system->setScaleX(scale.x);
         system->setScaleY(scale.y);
         system->setScaleZ(scale.z);
     }},
    {"scale_velocity",
     [](System* system, Property* property) {
         float value = 0;
         if (PUScriptTranslator::readFloat(property, &value)) system->setParticleSystemScaleVelocity(value);
     }},
    {"keep_local",
     [](System* system, Property* property) {
         bool value = false;
         if (PUScriptTranslator::readBool(property, &value)) system->setKeepLocal(value);
     }},
};

template <auto Setter>
void setFloat(System* technique, Property* property)
{
    float value = 0;
    if (PUScriptTranslator::readFloat(property, &value)) (technique->*Setter)(value);
}

template <auto Setter>
void setUInt(System* technique, Property* property)
{
    unsigned value = 0;
    if (PUScriptTranslator::readUInt(property, &value)) (technique->*Setter)(value);
}

template <auto Setter>
void setBool(System* technique, Property* property)
{
    bool value = false;
    if (PUScriptTranslator::readBool(property, &value)) (technique->*Setter)(value);
}

const PropertyRule<System> techniqueRules[] = {
    {"enabled", setBool<&ParticleSystem3D::setEnabled>},
    {"position",
     [](System* technique, Property* property) {
         Vec3 position;
         if (PUScriptTranslator::readVector3(property, &position)) technique->setPosition3D(position);
     }},
    {"keep_local", setBool<&ParticleSystem3D::setKeepLocal>},
    {"visual_particle_quota", setUInt<&ParticleSystem3D::setParticleQuota>},
    {"emitted_emitter_quota", setUInt<&System::setEmittedEmitterQuota>},
    {"emitted_affector_quota", nullptr},
    {"emitted_technique_quota", setUInt<&System::setEmittedSystemQuota>},
    {"emitted_system_quota", nullptr},
    {"material",
     [](System* technique, Property* property) {
         std::string name;
         if (!PUScriptTranslator::readSingle(property, &name)) return;
         technique->setMaterialName(name);
         if (PUMaterial* material = PUMaterialCache::getInstance()->getMaterial(name))
             technique->setBlendFunc(material->blendFunc);
     }},
    {"lod_index", nullptr},
    {"default_particle_width", setFloat<&System::setDefaultWidth>},
    {"default_particle_height", setFloat<&System::setDefaultHeight>},
    {"default_particle_depth", setFloat<&System::setDefaultDepth>},
    {"spatial_hashing_cell_dimension", nullptr},
    {"spatial_hashing_cell_overlap", nullptr},
    {"spatial_hashtable_size", nullptr},
    {"spatial_hashing_update_interval", nullptr},
    {"max_velocity", setFloat<&System::setMaxVelocity>},
    {"use_alias", nullptr},
};

} // namespace

void PUParticleSystem3DTranslator::translate(PUScriptCompiler* compiler, PUAbstractNode* node)
{
    if (node->nodeType != PU_OBJECT_NODE || !_system) return;
    auto* object = static_cast<PUObjectAbstractNode*>(node);
    if (object->name.empty()) return;
    object->builtObject = _system;
    _system->setName(object->name);
    for (PUAbstractNode* child : object->children) {
        if (child->nodeType == PU_OBJECT_NODE)
            dispatchObject(compiler, child);
        else if (child->nodeType == PU_PROPERTY_NODE)
            applyRule(systemRules, _system, static_cast<Property*>(child));
        else
            skipUnknownNode(compiler, child);
    }
}

void PUTechniqueTranslator::translate(PUScriptCompiler* compiler, PUAbstractNode* node)
{
    if (node->nodeType != PU_OBJECT_NODE) return;
    auto* object = static_cast<PUObjectAbstractNode*>(node);
    _technique = PUParticleSystem3D::create();
    if (!_technique) return;
    if (auto* parent = static_cast<PUParticleSystem3D*>(parentBuiltObject(object))) parent->addChild(_technique);
    _technique->setName(object->name);
    object->builtObject = _technique;
    PUParticleSystem3D* technique = _technique;
    for (PUAbstractNode* child : object->children) {
        if (child->nodeType == PU_OBJECT_NODE)
            dispatchObject(compiler, child);
        else if (child->nodeType == PU_PROPERTY_NODE) {
            if (!applyRule(techniqueRules, technique, static_cast<Property*>(child)))
                skipUnknownProperty(compiler, child);
        } else
            skipUnknownNode(compiler, child);
    }
}

} // namespace vexel
