#pragma once

#include <string>

#include "extensions/particle3d/VXPUEmitter.h"
#include "extensions/particle3d/VXPUListener.h"
#include "extensions/particle3d/VXPUScriptTranslator.h"

namespace vexel {

// Mirrors a master technique: for every particle the master emits (optionally only from one of its
// emitters), one particle here at the same place and along the same direction, tied to it through
// the particle's "Slave" behaviours. It is off except for the instant of each mirrored emission.
//
// The master does not retain its listeners: the slave holds a reference to its master while it is
// registered and takes itself off when its technique stops and when it goes; when the master takes
// its listeners off, the slave lets go of it and its particles of the master's. A slave of its own
// technique holds no reference and forgets the technique when that one goes first.
class PUSlaveEmitter : public PUEmitter, public PUListener {
public:
    static PUSlaveEmitter* create();
    ~PUSlaveEmitter() override;

    void setMasterTechniqueName(const std::string& name) { _masterTechniqueName = name; }
    const std::string& getMasterTechniqueName() const { return _masterTechniqueName; }
    void setMasterEmitterName(const std::string& name);
    const std::string& getMasterEmitterName() const { return _masterEmitterName; }
    PUParticleSystem3D* getMaster() const { return _master; }

    void handleSystemStart() override;
    void handleSystemStop() override;
    void prepareResources() override;
    void releaseResources() override;
    PUEmitter* clone() override;
    void copyAttributesTo(PUEmitter* target) override;
    void setupParticlePosition(PUParticle3D* particle) override;
    void setupParticleDirection(PUParticle3D* particle) override;

    void onParticleEmitted(PUParticleSystem3D* system, PUParticle3D* particle) override;
    void onParticleExpired(PUParticleSystem3D* system, PUParticle3D* particle) override {}
    void onTechniqueDestroyed(PUParticleSystem3D* system) override;
    void onListenerRemoved(PUParticleSystem3D* system) override;

private:
    PUParticleSystem3D* findMaster() const;
    void unregister();
    // No particle of the slave's technique follows a particle of the master any more.
    void forgetMasterParticles(PUParticleSystem3D* master);

    PUParticle3D* _masterParticle = nullptr; // not owned
    std::string _masterTechniqueName;
    std::string _masterEmitterName;
    Vec3 _masterPosition;
    Vec3 _masterDirection;
    bool _masterEmitterNameSet = false;
    PUParticleSystem3D* _master = nullptr; // retained while registered with it, unless it is our own technique
    bool _retainsMaster = false;
};

class PUSlaveEmitterTranslator : public PUScriptTranslator {
public:
    bool applyChildProperty(PUScriptCompiler* compiler, PUAbstractNode* node) override;
};

} // namespace vexel
