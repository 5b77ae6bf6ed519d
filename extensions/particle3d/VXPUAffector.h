#pragma once

#include <string>
#include <unordered_set>
#include <vector>

#include "extensions/particle3d/VXParticle3DAffector.h"
#include "extensions/particle3d/VXPUParticle3D.h"

namespace vexel {

class PUParticleSystem3D;

// The base of the script-driven affectors: what changes particles after their emission.
class PUAffector : public Particle3DAffector {
public:
    enum AffectSpecialisation : int32_t {
        SPECIAL_DEFAULT = 0,
        SPECIAL_TTL_INCREASE = 1,
        SPECIAL_TTL_DECREASE = 2,
    };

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
    virtual void copyAttributesTo(PUAffector* target);

    // The technique's entry for every live particle: the first-of-pass hook, the exclusion of
    // particles from named emitters, then affectParticle.
    void processParticle(PUParticle3D* particle, bool firstParticle, float dt);
    const Vec3& getDerivedPosition();
    // 1, or the particle's spent or remaining life fraction under the ttl specialisations.
    float specialisationFactor(const PUParticle3D* particle) const;
    void excludeEmitter(const std::string& emitterName);

    PUParticleSystem3D* getTechnique() const;
    bool isEnabled() const { return _enabled; }
    void setEnabled(bool enabled) { _enabled = enabled; }
    const std::string& getName() const { return _name; }
    void setName(const std::string& name) { _name = name; }
    const std::string& getAffectorType() const { return _affectorType; }
    void setAffectorType(const std::string& type) { _affectorType = type; }
    const Vec3& getLocalPosition() const { return _position; }
    void setLocalPosition(const Vec3& position) { _position = position; }
    float getMass() const { return _mass; }
    void setMass(float mass) { _mass = mass; }
    AffectSpecialisation getAffectSpecialisation() const { return _affectSpecialisation; }
    void setAffectSpecialisation(AffectSpecialisation specialisation) { _affectSpecialisation = specialisation; }
    const std::vector<std::string>& getExcludedEmitters() const { return _excludedEmitters; }
    const Vec3& getAffectorScale() const { return _affectorScale; }

protected:
    Vec3 _position;
    Vec3 _affectorScale = Vec3(1, 1, 1);
    Vec3 _derivedPosition;
    AffectSpecialisation _affectSpecialisation = SPECIAL_DEFAULT;
    std::string _affectorType;
    std::vector<std::string> _excludedEmitters;
    // The same names, asked for every particle of every pass.
    std::unordered_set<std::string> _excludedEmitterSet;
    std::string _name;
    float _mass = 1.0f;
};

} // namespace vexel
