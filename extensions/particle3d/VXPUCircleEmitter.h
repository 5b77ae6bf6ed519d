#pragma once

#include "extensions/particle3d/VXPUEmitter.h"
#include "extensions/particle3d/VXPUScriptTranslator.h"

namespace vexel {

// Emits from a circle around the emitter, at random angles or stepping round it; the circle lies
// in the x-z plane unless a normal turns it.
class PUCircleEmitter : public PUEmitter {
public:
    static constexpr float DEFAULT_RADIUS = 100;
    static constexpr float DEFAULT_STEP = 0.1f;

    static PUCircleEmitter* create();

    void setRadius(float radius) { _radius = radius; }
    float getRadius() const { return _radius; }
    void setCircleAngle(float angle);
    float getCircleAngle() const { return _circleAngle; }
    void setStep(float step) { _step = step; }
    void setRandom(bool random) { _random = random; }
    bool isRandom() const { return _random; }
    void setNormal(const Vec3& normal);
    const Quaternion& getCircleOrientation() const { return _circleOrientation; }

    void handleSystemStart() override;
    void setupParticlePosition(PUParticle3D* particle) override;
    void setupParticleDirection(PUParticle3D* particle) override;
    PUEmitter* clone() override;
    void copyAttributesTo(PUEmitter* target) override;

private:
    float _radius = DEFAULT_RADIUS;
    float _circleAngle = 0;
    float _startCircleAngle = 0;
    float _step = DEFAULT_STEP;
    float _pointX = 0;
    float _pointZ = 0;
    bool _random = true;
    Quaternion _circleOrientation;
    Vec3 _normal;
};

class PUCircleEmitterTranslator : public PUScriptTranslator {
public:
    bool applyChildProperty(PUScriptCompiler* compiler, PUAbstractNode* node) override;
};

} // namespace vexel
