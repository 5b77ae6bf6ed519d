#pragma once

#include "vexel/core/VXRef.h"

namespace vexel {

class Particle3D;
class ParticleSystem3D;

// An affector of a generic 3D particle system; the script-driven affectors derive from it.
class Particle3DAffector : public Ref {
public:
    ~Particle3DAffector() override = default;
    virtual void updateAffector(Particle3D* particle, float dt) {}

    ParticleSystem3D* getParticleSystem() const { return _particleSystem; }
    void setParticleSystem(ParticleSystem3D* system) { _particleSystem = system; }

protected:
    ParticleSystem3D* _particleSystem = nullptr; // the owner, not retained
    bool _enabled = true;
};

} // namespace vexel
