#pragma once

#include <string>
#include <vector>

#include "extensions/particle3d/VXPUParticle3D.h"
#include "vexel/core/VXRef.h"

namespace vexel {

class PUEventHandler;
class PUParticleSystem3D;

// The base of the observers: each watches the particles of its technique for one event and, when
// it happens, runs its event handlers in list order. The technique drives it each frame through
// beforeParticlePass, processParticle for every particle and afterParticlePass.
class PUObserver : public Ref {
public:
    static constexpr float DEFAULT_OBSERVE_INTERVAL = 0.05f;

    PUObserver();
    ~PUObserver() override;

    virtual bool isEnabled() const { return _enabled; }
    virtual void setEnabled(bool enabled);
    virtual void handleSystemStart();
    virtual void handleSystemStop();
    virtual void handleRescale(const Vec3& scale);
    virtual void beforeParticlePass(float dt);
    virtual void processParticle(PUParticle3D* particle, bool firstParticle, float dt);
    virtual void afterParticlePass(float dt) {}
    virtual void firstParticleOfPass(PUParticle3D* particle, float dt) {}
    // The particle is null for the kinds that also detect once per frame.
    virtual bool detectEvent(PUParticle3D* particle, float dt) = 0;
    virtual void copyAttributesTo(PUObserver* target) const;
    virtual void runDetection(PUParticle3D* particle, float dt);
    virtual void fireEventHandlers(PUParticle3D* particle, float dt);

    // Retains the handler and appends it; the handler gets this observer and its scale.
    void addEventHandler(PUEventHandler* handler);
    const std::vector<PUEventHandler*>& getEventHandlers() const { return _eventHandlers; }

    void setObserveInterval(float seconds);
    float getObserveInterval() const { return _observeInterval; }
    bool isObserveIntervalSet() const { return _observeIntervalSet; }
    bool isIntervalElapsed() const { return _intervalElapsed; }
    void setParticleTypeToObserve(ParticleKind kind);
    ParticleKind getParticleTypeToObserve() const { return _particleTypeToObserve; }
    bool isParticleTypeToObserveSet() const { return _particleTypeToObserveSet; }
    void setObserveUntilEvent(bool untilEvent) { _observeUntilEvent = untilEvent; }
    bool isObserveUntilEvent() const { return _observeUntilEvent; }
    bool areEventHandlersFired() const { return _eventHandlersFired; }

    PUParticleSystem3D* getParentTechnique() const { return _parentTechnique; }
    void setParentTechnique(PUParticleSystem3D* technique) { _parentTechnique = technique; }
    const std::string& getName() const { return _name; }
    void setName(const std::string& name) { _name = name; }
    const std::string& getObserverType() const { return _observerType; }
    void setObserverType(const std::string& type) { _observerType = type; }
    const Vec3& getObserverScale() const { return _observerScale; }
    void setObserverScale(const Vec3& scale) { _observerScale = scale; }

protected:
    PUParticleSystem3D* _parentTechnique = nullptr; // not retained
    std::string _observerType;
    std::string _name;
    bool _enabled = true;
    bool _initialEnabled = true;
    bool _initialEnabledSet = false;
    bool _intervalElapsed = true;
    bool _observeUntilEvent = false;
    bool _eventHandlersFired = false;
    Vec3 _observerScale = Vec3(1, 1, 1);
    ParticleKind _particleTypeToObserve = VISUAL_PARTICLE;
    bool _particleTypeToObserveSet = false;
    std::vector<PUEventHandler*> _eventHandlers; // retained
    float _observeInterval = DEFAULT_OBSERVE_INTERVAL;
    float _intervalRemaining = 0;
    bool _observeIntervalSet = false;
};

} // namespace vexel
