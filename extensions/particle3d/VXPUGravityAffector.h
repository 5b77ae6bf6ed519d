#pragma once

#include "extensions/particle3d/VXPUAffector.h"
#include "extensions/particle3d/VXPUDynamicAttribute.h"
#include "extensions/particle3d/VXPUScriptTranslator.h"

namespace vexel {

// Pulls particles towards the affector, weaker with distance.
class PUGravityAffector : public PUAffector {
public:
    static PUGravityAffector* create();
    void setGravity(float gravity) { _gravity = gravity; }
    float getGravity() const { return _gravity; }
    void beforeParticlePass(float dt) override;
    void affectParticle(PUParticle3D* particle, float dt) override;
    void copyAttributesTo(PUAffector* target) override;

private:
    float _gravity = 1.0f;
};

class PUGravityAffectorTranslator : public PUScriptTranslator {
public:
    bool applyChildProperty(PUScriptCompiler* compiler, PUAbstractNode* node) override;
};

// Speeds particles up along their own heading.
class PUJetAffector : public PUAffector {
public:
    static PUJetAffector* create();
    PUJetAffector();
    ~PUJetAffector() override;
    // Takes ownership; null leaves the jet without acceleration.
    void setDynAcceleration(PUDynamicAttribute* attribute);
    PUDynamicAttribute* getDynAcceleration() const { return _accelerationAttribute; }
    void affectParticle(PUParticle3D* particle, float dt) override;
    void copyAttributesTo(PUAffector* target) override;

private:
    float _scaledAcceleration = 0;
    PUDynamicAttribute* _accelerationAttribute = nullptr; // owned
};

class PUJetAffectorTranslator : public PUScriptTranslator {
public:
    bool applyChildProperty(PUScriptCompiler* compiler, PUAbstractNode* node) override;
    bool applyChildObject(PUScriptCompiler* compiler, PUAbstractNode* node) override;
};

// Whirls particles around an axis through the affector.
class PUVortexAffector : public PUAffector {
public:
    static PUVortexAffector* create();
    PUVortexAffector();
    ~PUVortexAffector() override;
    void setRotationVector(const Vec3& axis) { _rotationVector = axis; }
    const Vec3& getRotationVector() const { return _rotationVector; }
    // Takes ownership.
    void setRotationSpeed(PUDynamicAttribute* attribute);
    PUDynamicAttribute* getRotationSpeed() const { return _rotationSpeedAttribute; }
    void beforeParticlePass(float dt) override;
    void affectParticle(PUParticle3D* particle, float dt) override;
    void copyAttributesTo(PUAffector* target) override;

private:
    Vec3 _rotationVector;
    Quaternion _rotation;
    PUDynamicAttribute* _rotationSpeedAttribute = nullptr; // owned
    PUDynamicAttributeHelper _dynamicAttributeHelper;
};

class PUVortexAffectorTranslator : public PUScriptTranslator {
public:
    bool applyChildProperty(PUScriptCompiler* compiler, PUAbstractNode* node) override;
    bool applyChildObject(PUScriptCompiler* compiler, PUAbstractNode* node) override;
};

} // namespace vexel
