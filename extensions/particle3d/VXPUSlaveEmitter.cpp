#include "extensions/particle3d/VXPUSlaveEmitter.h"

#include <unordered_set>

#include "extensions/particle3d/VXPUEmitterKinds.h"
#include "extensions/particle3d/VXPUParticleSystem3D.h"
#include "extensions/particle3d/VXPUPropertyRules.h"
#include "extensions/particle3d/VXPUSlaveBehaviour.h"

namespace vexel {

PUSlaveEmitter* PUSlaveEmitter::create()
{
    return createEmitterOf<PUSlaveEmitter>();
}

PUSlaveEmitter::~PUSlaveEmitter()
{
    unregister();
}

void PUSlaveEmitter::setMasterEmitterName(const std::string& name)
{
    _masterEmitterName = name;
    _masterEmitterNameSet = true;
}

PUParticleSystem3D* PUSlaveEmitter::findMaster() const
{
    PUParticleSystem3D* technique = getTechnique();
    PUParticleSystem3D* system = technique ? technique->getParentParticleSystem() : nullptr;
    if (!system) return nullptr;
    Vector<Node*> children = system->getChildren();
    for (Node* child : children) {
        auto* candidate = dynamic_cast<PUParticleSystem3D*>(child);
        if (candidate && candidate->getName() == _masterTechniqueName) return candidate;
    }
    return nullptr;
}

void PUSlaveEmitter::unregister()
{
    if (!_master) return;
    _master->removeListener(this);
    // Not the technique pointer: the slave's own technique may already be gone.
    if (_retainsMaster) _master->release();
    _master = nullptr;
    _retainsMaster = false;
}

void PUSlaveEmitter::onTechniqueDestroyed(PUParticleSystem3D* system)
{
    if (system != _master) return;
    _master = nullptr;
    _retainsMaster = false;
}

void PUSlaveEmitter::onListenerRemoved(PUParticleSystem3D* system)
{
    if (system != _master) return;
    // The master's particles may be destroyed next: those here stop following them.
    forgetMasterParticles(system);
    unregister();
}

void PUSlaveEmitter::forgetMasterParticles(PUParticleSystem3D* master)
{
    _masterParticle = nullptr;
    PUParticleSystem3D* technique = getTechnique();
    if (!technique) return;
    std::unordered_set<const PUParticle3D*> masters;
    const auto each = [](PUParticleSystem3D* owner, auto&& visit) {
        const auto walk = [&visit](PUParticle3DPool& pool) {
            for (PUParticle3D* particle : pool.getActiveParticles()) visit(particle);
            for (PUParticle3D* particle : pool.getFreeParticles()) visit(particle);
        };
        walk(owner->getPUParticlePool());
        for (auto& entry : owner->getEmittedEmitterPools()) walk(entry.second);
        for (auto& entry : owner->getEmittedSystemPools()) walk(entry.second);
    };
    each(master, [&masters](PUParticle3D* particle) { masters.insert(particle); });
    // Free particles here too: one emitted again by another emitter keeps its behaviours' values.
    each(technique, [&masters](PUParticle3D* particle) {
        for (PUBehaviour* behaviour : particle->behaviours) {
            if (behaviour->getBehaviourType() != PUSlaveBehaviour::TYPE) continue;
            auto* slave = static_cast<PUSlaveBehaviour*>(behaviour);
            if (masters.count(slave->masterParticle)) slave->masterParticle = nullptr;
        }
    });
}

void PUSlaveEmitter::prepareResources()
{
    PUEmitter::prepareResources();
    if (PUParticleSystem3D* master = findMaster()) {
        if (master != _master) {
            unregister();
            // A slave of its own technique lives exactly as long as its master: no reference.
            _retainsMaster = master != getTechnique();
            if (_retainsMaster) master->retain();
            _master = master;
        }
        master->addListener(this);
    }
    _enabled = false;
}

void PUSlaveEmitter::releaseResources()
{
    PUEmitter::releaseResources();
    unregister();
    PUEmitter::releaseResources();
}

void PUSlaveEmitter::handleSystemStart()
{
    PUEmitter::handleSystemStart();
    setEnabled(false);
}

void PUSlaveEmitter::handleSystemStop()
{
    PUEmitter::handleSystemStop();
    unregister();
}

void PUSlaveEmitter::onParticleEmitted(PUParticleSystem3D*, PUParticle3D* particle)
{
    if (_masterEmitterNameSet &&
        (!particle->sourceEmitter || particle->sourceEmitter->getName() != _masterEmitterName))
        return;
    _masterPosition = particle->position;
    _masterDirection = particle->direction;
    _masterParticle = particle;
    PUParticleSystem3D* technique = getTechnique();
    if (!technique) return;
    _enabled = true;
    technique->emitImmediately(this, 1);
    _enabled = false;
}

void PUSlaveEmitter::setupParticlePosition(PUParticle3D* particle)
{
    placeParticle(particle, _masterPosition);
}

void PUSlaveEmitter::setupParticleDirection(PUParticle3D* particle)
{
    particle->direction = _masterDirection;
    particle->emissionDirection = _masterDirection;
    particle->emissionDirectionLength = _masterDirection.length();
    for (PUBehaviour* behaviour : particle->behaviours)
        if (behaviour->getBehaviourType() == PUSlaveBehaviour::TYPE)
            static_cast<PUSlaveBehaviour*>(behaviour)->masterParticle = _masterParticle;
}

PUEmitter* PUSlaveEmitter::clone()
{
    return cloneEmitter(this);
}

void PUSlaveEmitter::copyAttributesTo(PUEmitter* target)
{
    PUEmitter::copyAttributesTo(target);
    auto* slave = static_cast<PUSlaveEmitter*>(target);
    slave->_masterTechniqueName = _masterTechniqueName;
    slave->_masterEmitterName = _masterEmitterName;
    slave->_masterEmitterNameSet = _masterEmitterNameSet;
}

namespace {

using Slave = PUSlaveEmitter;

const PUPropertyRule<Slave> slaveRules[] = {
    {"master_technique_name", applyString<Slave, &Slave::setMasterTechniqueName>},
    {"master_emitter_name", applyString<Slave, &Slave::setMasterEmitterName>},
};

} // namespace

bool PUSlaveEmitterTranslator::applyChildProperty(PUScriptCompiler*, PUAbstractNode* node)
{
    auto* emitter = emitterOfProperty<PUSlaveEmitter>(node);
    return emitter && applyPropertyRule(slaveRules, emitter, static_cast<PUPropertyAbstractNode*>(node));
}

} // namespace vexel
