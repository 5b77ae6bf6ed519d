#pragma once

#include "extensions/particle3d/VXPUAffector.h"
#include "extensions/particle3d/VXPUScriptTranslator.h"

namespace vexel {

// The base of the affectors that push particles with a force vector.
class PUBaseForceAffector : public PUAffector {
public:
    enum ForceApplication : int32_t { FORCE_AVERAGE = 0, FORCE_ADD = 1 };

    void setForceVector(const Vec3& force) { _forceVector = force; }
    const Vec3& getForceVector() const { return _forceVector; }
    void setForceApplication(ForceApplication application) { _forceApplication = application; }
    ForceApplication getForceApplication() const { return _forceApplication; }
    void copyAttributesTo(PUAffector* target) override;

protected:
    Vec3 _forceVector;
    Vec3 _scaledVector;
    ForceApplication _forceApplication = FORCE_ADD;
};

class PUBaseForceAffectorTranslator : public PUScriptTranslator {
public:
    bool applyChildProperty(PUScriptCompiler* compiler, PUAbstractNode* node) override;
};

// A constant force.
class PULinearForceAffector : public PUBaseForceAffector {
public:
    static PULinearForceAffector* create();
    void beforeParticlePass(float dt) override;
    void affectParticle(PUParticle3D* particle, float dt) override;
};

class PULinearForceAffectorTranslator : public PUScriptTranslator {
public:
    bool applyChildProperty(PUScriptCompiler* compiler, PUAbstractNode* node) override;
};

// A force that swells and fades with a sine of a randomly changing frequency.
class PUSineForceAffector : public PUBaseForceAffector {
public:
    static PUSineForceAffector* create();
    void setFrequencyMin(float frequency);
    void setFrequencyMax(float frequency);
    float getFrequency() const { return _frequency; }
    float getAngle() const { return _angle; }
    void beforeParticlePass(float dt) override;
    void affectParticle(PUParticle3D* particle, float dt) override;
    void copyAttributesTo(PUAffector* target) override;

private:
    // Above 2 pi, so that the first pass wraps it to 0.
    float _angle = 361.0f;
    float _frequencyMin = 1.0f;
    float _frequencyMax = 1.0f;
    float _frequency = 1.0f;
};

class PUSineForceAffectorTranslator : public PUScriptTranslator {
public:
    bool applyChildProperty(PUScriptCompiler* compiler, PUAbstractNode* node) override;
};

} // namespace vexel
