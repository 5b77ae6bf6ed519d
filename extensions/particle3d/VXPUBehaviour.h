#pragma once

#include <string>

#include "vexel/core/VXRef.h"
#include "vexel/math/VXVec3.h"

namespace vexel {

class PUParticle3D;
class PUParticleSystem3D;

// Per-particle logic: a technique holds prototypes and every particle a clone of each.
class PUBehaviour : public Ref {
public:
    static PUBehaviour* create();
    ~PUBehaviour() override = default;

    virtual void handleRescale(const Vec3& scale) { _behaviourScale = scale; }
    virtual void prepareResources() {}
    virtual void releaseResources() {}
    virtual void updateParticle(PUParticle3D* particle, float dt) {}
    virtual void initEmittedParticle(PUParticle3D* particle) {}
    virtual void handleParticleExpired(PUParticle3D* particle, float dt) {}
    virtual PUBehaviour* clone();
    virtual void copyAttributesTo(PUBehaviour* target) const;

    PUParticleSystem3D* getParentTechnique() const { return _parentTechnique; }
    void setParentTechnique(PUParticleSystem3D* technique) { _parentTechnique = technique; }
    const std::string& getBehaviourType() const { return _behaviourType; }
    void setBehaviourType(const std::string& type) { _behaviourType = type; }
    const Vec3& getBehaviourScale() const { return _behaviourScale; }

protected:
    PUParticleSystem3D* _parentTechnique = nullptr; // not retained
    std::string _behaviourType;
    Vec3 _behaviourScale = Vec3(1, 1, 1);
};

} // namespace vexel
