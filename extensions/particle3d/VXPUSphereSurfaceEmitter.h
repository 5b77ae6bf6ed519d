#pragma once

#include "extensions/particle3d/VXPUEmitter.h"
#include "extensions/particle3d/VXPUScriptTranslator.h"

namespace vexel {

// Emits from the surface of a sphere around the emitter; with auto direction, outwards.
class PUSphereSurfaceEmitter : public PUEmitter {
public:
    static constexpr float DEFAULT_RADIUS = 10;

    static PUSphereSurfaceEmitter* create();

    void setRadius(float radius) { _radius = radius; }
    float getRadius() const { return _radius; }

    void setupParticlePosition(PUParticle3D* particle) override;
    void setupParticleDirection(PUParticle3D* particle) override;
    PUEmitter* clone() override;
    void copyAttributesTo(PUEmitter* target) override;

private:
    float _radius = DEFAULT_RADIUS;
    Vec3 _randomVector;
};

class PUSphereSurfaceEmitterTranslator : public PUScriptTranslator {
public:
    bool applyChildProperty(PUScriptCompiler* compiler, PUAbstractNode* node) override;
};

} // namespace vexel
