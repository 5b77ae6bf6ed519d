#pragma once

#include <string>
#include <vector>

#include "extensions/particle3d/VXParticle3DAffector.h"
#include "extensions/particle3d/VXPUParticle3D.h"

namespace vexel {

class PUParticleSystem3D;

// The base of the script-driven affectors.
class PUAffector : public Particle3DAffector {
public:
    PUAffector();
    ~PUAffector() override;

    virtual void handleSystemStart() {}
    virtual void handleSystemStop() {}
    virtual void handleSystemPause() {}
    virtual void handleSystemResume() {}
    virtual void handleRescale(const Vec3& scale) { _affectorScale = scale; }
    virtual void prepareResources() {}
    virtual void releaseResources() {}
    virtual void beforeParticlePass(float dt) {}
    virtual void affectParticle(PUParticle3D* particle, float dt) {}
    virtual void afterParticlePass(float dt) {}
    virtual void firstParticleOfPass(PUParticle3D* particle, float dt) {}
    virtual void initEmittedParticle(PUParticle3D* particle) {}
    virtual void copyAttributesTo(PUAffector* target) const;

    void processParticle(PUParticle3D* particle, bool firstParticle, float dt);
    bool isEnabled() const { return _enabled; }
    void setEnabled(bool enabled) { _enabled = enabled; }
    const std::string& getName() const { return _name; }
    void setName(const std::string& name) { _name = name; }
    const std::string& getAffectorType() const { return _affectorType; }
    void setAffectorType(const std::string& type) { _affectorType = type; }

protected:
    Vec3 _position;
    Vec3 _affectorScale = Vec3(1, 1, 1);
    std::string _affectorType;
    std::vector<std::string> _excludedEmitters;
    std::string _name;
    float _mass = 1.0f;
};

} // namespace vexel
