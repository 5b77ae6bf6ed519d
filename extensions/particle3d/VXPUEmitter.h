#pragma once

#include <string>

#include "extensions/particle3d/VXParticle3DEmitter.h"
#include "extensions/particle3d/VXPUParticle3D.h"

namespace vexel {

class PUParticleSystem3D;

// The base of the script-driven emitters: how many particles a technique emits each update and
// the starting state of each.
class PUEmitter : public Particle3DEmitter {
public:
    PUEmitter();
    ~PUEmitter() override;

    virtual void handleSystemStart() {}
    virtual void handleSystemStop() {}
    virtual void handleSystemPause() {}
    virtual void handleSystemResume() {}
    virtual void handleRescale(const Vec3& scale) { _emitterScale = scale; }
    virtual void prepareResources() {}
    virtual void releaseResources() {}
    virtual void beforeParticlePass(float dt) {}
    virtual void afterParticlePass(float dt) {}
    virtual unsigned requestedParticleCount(float dt) { return 0; }
    virtual PUEmitter* clone() = 0;
    virtual void copyAttributesTo(PUEmitter* target) const;
    virtual void setupEmittedParticle(PUParticle3D* particle) {}

    // True after shifting the particle by the emitter's own movement, when the emitter keeps local.
    bool makeParticleLocal(PUParticle3D* particle) { return false; }
    bool isEnabled() const { return _enabled; }
    virtual void setEnabled(bool enabled) { _enabled = enabled; }
    bool isExhausted() const { return !_enabled; }

    PUParticleSystem3D* getTechnique() const;
    const std::string& getName() const { return _name; }
    void setName(const std::string& name) { _name = name; }
    const std::string& getEmitterType() const { return _emitterType; }
    void setEmitterType(const std::string& type) { _emitterType = type; }
    const Vec3& getLocalPosition() const { return _position; }
    void setLocalPosition(const Vec3& position) { _position = position; }
    ParticleKind getEmitsType() const { return _emitsType; }
    void setEmitsType(ParticleKind kind) { _emitsType = kind; }
    const std::string& getEmitsName() const { return _emitsName; }
    void setEmitsName(const std::string& name) { _emitsName = name; }
    Ref* getEmittedObject() const { return _emittedObject; }
    bool isMarkedForEmission() const { return _markedForEmission; }
    void setMarkedForEmission(bool marked) { _markedForEmission = marked; }

protected:
    Vec3 _position;
    Vec3 _emitterScale = Vec3(1, 1, 1);
    std::string _emitterType;
    std::string _name;
    std::string _emitsName;
    ParticleKind _emitsType = VISUAL_PARTICLE;
    Ref* _emittedObject = nullptr; // not owned
    bool _markedForEmission = false;
};

} // namespace vexel
