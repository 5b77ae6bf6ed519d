#pragma once

#include <string>

#include "extensions/particle3d/VXPUParticle3D.h"
#include "vexel/core/VXRef.h"

namespace vexel {

class PUParticleSystem3D;

// The base of the observers: each watches the particles of its technique for one event.
class PUObserver : public Ref {
public:
    PUObserver();
    ~PUObserver() override;

    virtual bool isEnabled() const { return _enabled; }
    virtual void setEnabled(bool enabled);
    virtual void handleSystemStart();
    virtual void handleSystemStop() {}
    virtual void handleRescale(const Vec3& scale) { _observerScale = scale; }
    virtual void beforeParticlePass(float dt) {}
    virtual void processParticle(PUParticle3D* particle, bool firstParticle, float dt) {}
    virtual void afterParticlePass(float dt) {}
    virtual void firstParticleOfPass(PUParticle3D* particle, float dt) {}
    virtual bool detectEvent(PUParticle3D* particle, float dt) { return false; }
    virtual void copyAttributesTo(PUObserver* target) const;

    PUParticleSystem3D* getParentTechnique() const { return _parentTechnique; }
    void setParentTechnique(PUParticleSystem3D* technique) { _parentTechnique = technique; }
    const std::string& getName() const { return _name; }
    void setName(const std::string& name) { _name = name; }
    const std::string& getObserverType() const { return _observerType; }
    void setObserverType(const std::string& type) { _observerType = type; }

protected:
    PUParticleSystem3D* _parentTechnique = nullptr; // not retained
    std::string _observerType;
    std::string _name;
    bool _enabled = true;
    bool _initialEnabled = true;
    bool _initialEnabledSet = false;
    Vec3 _observerScale = Vec3(1, 1, 1);
};

} // namespace vexel
