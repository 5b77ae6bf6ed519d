#pragma once

#include <string>

#include "extensions/particle3d/VXParticle3DRender.h"
#include "extensions/particle3d/VXPUParticle3D.h"

namespace vexel {

class PUParticleSystem3D;

// The base of the renders a particle script gives a technique. The technique prepares a render on
// its first update after each start, hands it every live particle once per frame and releases it
// when it undoes that preparation; the render then draws the technique's pools.
//
// Renders that keep per-particle data (the chain-based ones) point each particle's renderData at
// it; they must clear those pointers when they free the data (forgetParticleRenderData).
class PURender : public Particle3DRender {
public:
    virtual void prepareResources() {}
    virtual void releaseResources() {}
    virtual void updateParticle(PUParticle3D* particle, float dt, bool firstParticle) {}
    // A new autoreleased render of the same kind with the same settings.
    virtual PURender* clone() = 0;

    // Copies the shared state and the type word; the target keeps its own kind's rotation rule.
    void copyAttributesTo(PURender* target) const;

    // True when the technique must not turn its particles by the parent system's rotation offset.
    bool ignoresRotationOffset() const { return _ignoresRotationOffset; }
    const std::string& getRendererType() const { return _rendererType; }
    void setRendererType(const std::string& type) { _rendererType = type; }

    // The technique this render draws, or null when it is not attached to a script technique.
    PUParticleSystem3D* getTechnique() const;

protected:
    explicit PURender(bool ignoresRotationOffset = false) : _ignoresRotationOffset(ignoresRotationOffset) {}

    // Clears renderData in every particle of every pool of the technique, live or free, so that no
    // particle keeps pointing at data this render is about to free.
    void forgetParticleRenderData() const;

private:
    const bool _ignoresRotationOffset;
    std::string _rendererType;
};

} // namespace vexel
