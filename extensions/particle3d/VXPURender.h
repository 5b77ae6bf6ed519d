#pragma once

#include <string>

#include "extensions/particle3d/VXParticle3DRender.h"
#include "extensions/particle3d/VXPUParticle3D.h"

namespace vexel {

// The base of the renders a particle script gives a technique.
class PURender : public Particle3DRender {
public:
    virtual void prepareResources() {}
    virtual void releaseResources() {}
    virtual void updateParticle(PUParticle3D* particle, float dt, bool firstParticle) {}
    virtual PURender* clone() = 0;

    void copyAttributesTo(PURender* target) const;
    bool ignoresRotationOffset() const { return _ignoresRotationOffset; }
    const std::string& getRenderType() const { return _rendererType; }
    void setRenderType(const std::string& type) { _rendererType = type; }

protected:
    bool _ignoresRotationOffset = false; // fixed by each kind
    std::string _rendererType;
};

} // namespace vexel
