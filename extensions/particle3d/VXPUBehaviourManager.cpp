#include "extensions/particle3d/VXPUBehaviourManager.h"

#include "extensions/particle3d/VXPUParticleSystem3D.h"
#include "extensions/particle3d/VXPUSlaveBehaviour.h"

namespace vexel {

PUBehaviourManager* PUBehaviourManager::getInstance()
{
    static PUBehaviourManager instance;
    return &instance;
}

PUScriptTranslator* PUBehaviourManager::getTranslator(const std::string& type)
{
    return type == PUSlaveBehaviour::TYPE ? &_slaveBehaviourTranslator : nullptr;
}

PUBehaviour* PUBehaviourManager::createBehaviour(const std::string& type) const
{
    return type == PUSlaveBehaviour::TYPE ? PUSlaveBehaviour::create() : nullptr;
}

void PUBehaviourTranslator::translate(PUScriptCompiler* compiler, PUAbstractNode* node)
{
    if (node->nodeType != PU_OBJECT_NODE) return;
    auto* object = static_cast<PUObjectAbstractNode*>(node);
    const std::string type = object->name;
    if (type.empty()) return;
    PUScriptTranslator* kindTranslator = PUBehaviourManager::getInstance()->getTranslator(type);
    if (!kindTranslator) return;
    _behaviour = PUBehaviourManager::getInstance()->createBehaviour(type);
    if (!_behaviour) return;
    _behaviour->setBehaviourType(type);
    if (auto* technique = static_cast<PUParticleSystem3D*>(parentBuiltObject(object)))
        technique->addBehaviourPrototype(_behaviour);
    object->builtObject = _behaviour;
    translateBody(compiler, object, kindTranslator);
}

} // namespace vexel
