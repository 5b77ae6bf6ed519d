#pragma once

#include "extensions/particle3d/VXPUEmitter.h"
#include "extensions/particle3d/VXPUScriptTranslator.h"

namespace vexel {

// Emits along the segment from the emitter to `end`: at random places, or walking from the start
// in steps between the two increments until the end is reached (then silent until a restart).
class PULineEmitter : public PUEmitter {
public:
    static PULineEmitter* create();

    void setEnd(const Vec3& end) { _end = end; }
    void setMaxDeviation(float deviation) { _maxDeviation = deviation; }
    void setMinIncrement(float increment) { _minIncrement = increment; }
    void setMaxIncrement(float increment) { _maxIncrement = increment; }
    const Vec3& getEnd() const { return _end; }

    void handleSystemStart() override;
    void handleRescale(const Vec3& scale) override;
    unsigned requestedParticleCount(float dt) override;
    void setupParticlePosition(PUParticle3D* particle) override;
    void setupParticleDirection(PUParticle3D* particle) override;
    PUEmitter* clone() override;
    void copyAttributesTo(PUEmitter* target) override;

private:
    bool isWalking() const { return _scaledIncrementRange > 0; }

    Vec3 _end;
    Vec3 _deviationAxis;
    float _maxDeviation = 0;
    float _minIncrement = 0;
    float _maxIncrement = 0;
    float _walkedLength = 0;
    bool _walkNotFinished = true;
    bool _firstParticle = true;
    Vec3 _scaledEnd;
    float _scaledMaxDeviation = 0;
    float _scaledMinIncrement = 0;
    float _scaledIncrementRange = 0;
    float _scaledLength = 0;
};

class PULineEmitterTranslator : public PUScriptTranslator {
public:
    bool applyChildProperty(PUScriptCompiler* compiler, PUAbstractNode* node) override;
};

} // namespace vexel
