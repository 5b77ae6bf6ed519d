#include "extensions/particle3d/VXPUAffectorTranslator.h"

#include "extensions/particle3d/VXPUAffector.h"
#include "extensions/particle3d/VXPUAffectorManager.h"
#include "extensions/particle3d/VXPUParticleSystem3D.h"
#include "extensions/particle3d/VXPUPropertyRules.h"

namespace vexel {

namespace {

using Affector = PUAffector;

void applySpecialisation(Affector* affector, PUPropertyAbstractNode* property)
{
    std::string word;
    if (!PUScriptTranslator::readSingle(property, &word)) return;
    if (word == "special_default") affector->setAffectSpecialisation(Affector::SPECIAL_DEFAULT);
    if (word == "special_ttl_increase") affector->setAffectSpecialisation(Affector::SPECIAL_TTL_INCREASE);
    if (word == "special_ttl_decrease") affector->setAffectSpecialisation(Affector::SPECIAL_TTL_DECREASE);
}

void applyExcludeEmitter(Affector* affector, PUPropertyAbstractNode* property)
{
    for (const PUAbstractNode* value : property->values)
        if (value->nodeType == PU_ATOM_NODE) affector->excludeEmitter(value->valueText());
}

const PUPropertyRule<Affector> affectorRules[] = {
    {"enabled", applyBool<Affector, &Affector::setEnabled>},
    {"position", applyVector3<Affector, &Affector::setLocalPosition>},
    {"mass_affector", applyFloat<Affector, &Affector::setMass>},
    {"affect_specialisation", applySpecialisation},
    {"exclude_emitter", applyExcludeEmitter},
};

} // namespace

void PUAffectorTranslator::translate(PUScriptCompiler* compiler, PUAbstractNode* node)
{
    if (node->nodeType != PU_OBJECT_NODE) return;
    auto* object = static_cast<PUObjectAbstractNode*>(node);
    const std::string type = object->name;
    PUScriptTranslator* kindTranslator = PUAffectorManager::getInstance()->getTranslator(type);
    if (!kindTranslator) return;
    _affector = PUAffectorManager::getInstance()->createAffector(type);
    if (!_affector) return;
    _affector->setAffectorType(type);
    if (auto* technique = static_cast<PUParticleSystem3D*>(parentBuiltObject(object))) technique->addAffector(_affector);
    std::string name;
    if (!object->values.empty() && getString(*object->values.front(), &name)) _affector->setName(name);
    object->builtObject = _affector;
    // An affector no technique took lives while this object is read.
    PUAffector* affector = _affector;
    affector->retain();
    translateBody(compiler, object, kindTranslator, [affector](PUPropertyAbstractNode* property) {
        return applyPropertyRule(affectorRules, affector, property);
    });
    affector->release();
}

} // namespace vexel
