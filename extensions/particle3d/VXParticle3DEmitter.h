#pragma once

#include "vexel/core/VXRef.h"

namespace vexel {

class Particle3D;
class ParticleSystem3D;

// The emitter of a generic 3D particle system; the script-driven emitters derive from it.
class Particle3DEmitter : public Ref {
public:
    ~Particle3DEmitter() override = default;
    virtual void updateEmitter(Particle3D* particle, float dt) {}
    // Kept for the layout of derived emitters; nothing calls it.
    virtual void emit(int count) {}

    ParticleSystem3D* getParticleSystem() const { return _particleSystem; }
    void setParticleSystem(ParticleSystem3D* system) { _particleSystem = system; }

protected:
    ParticleSystem3D* _particleSystem = nullptr; // the owner, not retained
    bool _enabled = true;
};

} // namespace vexel
