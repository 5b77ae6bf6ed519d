#pragma once

#include <string>

#include "vexel/core/VXRef.h"
#include "vexel/math/VXVec3.h"

namespace vexel {

class PUObserver;
class PUParticle3D;
class PUParticleSystem3D;

// The action an observer takes when its event happens. The technique handed to handleEvent is the
// observer's; the particle is the one that caused the event, or null when the observer fired for
// the frame as a whole.
class PUEventHandler : public Ref {
public:
    ~PUEventHandler() override = default;

    virtual void handleRescale(const Vec3& scale) { _eventHandlerScale = scale; }
    virtual void handleEvent(PUParticleSystem3D* technique, PUParticle3D* particle, float dt) = 0;
    virtual void copyAttributesTo(PUEventHandler* target) const;
    // The observer's technique stops: drop what the handler holds of other techniques.
    virtual void handleSystemStop() {}

    PUObserver* getParentObserver() const { return _parentObserver; }
    void setParentObserver(PUObserver* observer) { _parentObserver = observer; }
    const std::string& getEventHandlerType() const { return _eventHandlerType; }
    void setEventHandlerType(const std::string& type) { _eventHandlerType = type; }
    const std::string& getName() const { return _name; }
    void setName(const std::string& name) { _name = name; }
    const Vec3& getEventHandlerScale() const { return _eventHandlerScale; }

protected:
    PUObserver* _parentObserver = nullptr; // not retained
    std::string _eventHandlerType;
    std::string _name;
    Vec3 _eventHandlerScale = Vec3(1, 1, 1);
};

} // namespace vexel
