#pragma once

namespace vexel {

class PUParticle3D;
class PUParticleSystem3D;

// Told by a technique of each particle it emits and each that expires. Techniques do not retain
// their listeners: a listener takes itself off before it goes.
class PUListener {
public:
    virtual ~PUListener() = default;
    virtual void onParticleEmitted(PUParticleSystem3D* system, PUParticle3D* particle) = 0;
    virtual void onParticleExpired(PUParticleSystem3D* system, PUParticle3D* particle) = 0;
    // The technique is being destroyed and has already taken the listener off: forget it.
    virtual void onTechniqueDestroyed(PUParticleSystem3D* system) {}
    // The technique took every listener off (a script asked it to, or copied another technique
    // onto it, which destroys its particles next): forget it and the particles it told of.
    virtual void onListenerRemoved(PUParticleSystem3D* system) {}
};

} // namespace vexel
