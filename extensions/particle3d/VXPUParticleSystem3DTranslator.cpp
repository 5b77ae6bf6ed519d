#include "extensions/particle3d/VXPUParticleSystem3DTranslator.h"

#include "extensions/particle3d/VXPUMaterialCache.h"
#include "extensions/particle3d/VXPUParticleSystem3D.h"
#include "extensions/particle3d/VXPUPropertyRules.h"
#include "vexel/core/VXLimits.h"
#include "vexel/core/VXLog.h"

namespace vexel {

namespace {

using System = PUParticleSystem3D;
using Property = PUPropertyAbstractNode;


template <auto Setter, unsigned Cap>
void applyQuota(System* technique, Property* property)
{
    unsigned value = 0;
    if (!PUScriptTranslator::readUInt(property, &value)) return;
    if (value > Cap) {
        log("PUParticleSystem3D: %s %u is more than %u; %u is used", property->name.c_str(), value, Cap, Cap);
        value = Cap;
    }
    (technique->*Setter)(value);
}

const PUPropertyRule<System> systemRules[] = {
    {"scale",
     [](System* system, Property* property) {
         Vec3 scale;
         if (!PUScriptTranslator::readVector3(property, &scale)) return;
         system->setScaleX(scale.x);
         system->setScaleY(scale.y);
         system->setScaleZ(scale.z);
     }},
    {"scale_velocity", applyFloat<System, &System::setParticleSystemScaleVelocity>},
    {"keep_local", applyBool<System, &ParticleSystem3D::setKeepLocal>},
};

const PUPropertyRule<System> techniqueRules[] = {
    {"enabled", applyBool<System, &ParticleSystem3D::setEnabled>},
    {"position", applyVector3<System, &Node::setPosition3D>},
    {"keep_local", applyBool<System, &ParticleSystem3D::setKeepLocal>},
    {"visual_particle_quota", applyQuota<&ParticleSystem3D::setParticleQuota, limits::kMaxVisualParticleQuota>},
    {"emitted_emitter_quota", applyQuota<&System::setEmittedEmitterQuota, limits::kMaxEmittedEmitterQuota>},
    {"emitted_affector_quota", nullptr},
    {"emitted_technique_quota", applyQuota<&System::setEmittedSystemQuota, limits::kMaxEmittedTechniqueQuota>},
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
    {"default_particle_width", applyFloat<System, &System::setDefaultWidth>},
    {"default_particle_height", applyFloat<System, &System::setDefaultHeight>},
    {"default_particle_depth", applyFloat<System, &System::setDefaultDepth>},
    {"spatial_hashing_cell_dimension", nullptr},
    {"spatial_hashing_cell_overlap", nullptr},
    {"spatial_hashtable_size", nullptr},
    {"spatial_hashing_update_interval", nullptr},
    {"max_velocity", applyFloat<System, &System::setMaxVelocity>},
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
            applyPropertyRule(systemRules, _system, static_cast<Property*>(child));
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
            if (!applyPropertyRule(techniqueRules, technique, static_cast<Property*>(child)))
                skipUnknownProperty(compiler, child);
        } else
            skipUnknownNode(compiler, child);
    }
}

} // namespace vexel
