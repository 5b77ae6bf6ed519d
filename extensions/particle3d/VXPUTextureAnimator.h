#pragma once

#include <cstdint>

#include "extensions/particle3d/VXPUAffector.h"
#include "extensions/particle3d/VXPUDynamicAttribute.h"
#include "extensions/particle3d/VXPUScriptTranslator.h"

namespace vexel {

// Steps particles through a range of texture-atlas cells: in a loop, up and down, or at random.
class PUTextureAnimator : public PUAffector {
public:
    enum CellOrder : int32_t { CELLS_LOOP = 0, CELLS_UP_DOWN = 1, CELLS_RANDOM = 2 };

    static PUTextureAnimator* create();
    void setCellTime(float seconds);
    float getCellTime() const { return _cellTime; }
    void setCellOrder(CellOrder order) { _cellOrder = order; }
    CellOrder getCellOrder() const { return _cellOrder; }
    void setFirstCell(uint16_t cell) { _firstCell = cell; }
    uint16_t getFirstCell() const { return _firstCell; }
    void setLastCell(uint16_t cell) { _lastCell = cell; }
    uint16_t getLastCell() const { return _lastCell; }
    void setRandomFirstCell(bool random) { _randomFirstCell = random; }
    void nextCell(PUParticle3D* particle);

    void beforeParticlePass(float dt) override;
    void affectParticle(PUParticle3D* particle, float dt) override;
    void initEmittedParticle(PUParticle3D* particle) override;
    void copyAttributesTo(PUAffector* target) override;

private:
    uint16_t randomCell() const;

    float _cellTime = 0;
    float _cellTimeElapsed = 0;
    bool _randomFirstCell = true;
    bool _cellTimeSet = false;
    bool _advanceCells = false;
    CellOrder _cellOrder = CELLS_LOOP;
    uint16_t _firstCell = 0;
    uint16_t _lastCell = 0;
};

class PUTextureAnimatorTranslator : public PUScriptTranslator {
public:
    bool applyChildProperty(PUScriptCompiler* compiler, PUAbstractNode* node) override;
    bool applyChildObject(PUScriptCompiler* compiler, PUAbstractNode* node) override { return false; }
};

// Turns each particle's texture about its centre.
class PUTextureRotator : public PUAffector {
public:
    static PUTextureRotator* create();
    PUTextureRotator();
    ~PUTextureRotator() override;
    void setUseOwnRotation(bool own) { _useOwnRotation = own; }
    void setDynRotation(PUDynamicAttribute* attribute);
    void setDynRotationSpeed(PUDynamicAttribute* attribute);
    PUDynamicAttribute* getDynRotation() const { return _rotationAttribute; }
    PUDynamicAttribute* getDynRotationSpeed() const { return _rotationSpeedAttribute; }
    void affectParticle(PUParticle3D* particle, float dt) override;
    void initEmittedParticle(PUParticle3D* particle) override;
    void copyAttributesTo(PUAffector* target) override;

private:
    bool _useOwnRotation = false;
    float _frameRotation = 0;
    const float _fullTurn = 6.2831855f;
    PUDynamicAttribute* _rotationAttribute = nullptr; // owned
    PUDynamicAttribute* _rotationSpeedAttribute = nullptr; // owned
    PUDynamicAttributeHelper _dynamicAttributeHelper;
};

class PUTextureRotatorTranslator : public PUScriptTranslator {
public:
    bool applyChildProperty(PUScriptCompiler* compiler, PUAbstractNode* node) override;
    bool applyChildObject(PUScriptCompiler* compiler, PUAbstractNode* node) override;
};

// Spins each particle's orientation about an axis.
class PUGeometryRotator : public PUAffector {
public:
    static PUGeometryRotator* create();
    PUGeometryRotator();
    ~PUGeometryRotator() override;
    void setUseOwnRotation(bool own) { _useOwnRotation = own; }
    void setDynRotationSpeed(PUDynamicAttribute* attribute);
    void setRotationAxis(const Vec3& axis);
    const Vec3& getRotationAxis() const { return _rotationAxis; }
    void affectParticle(PUParticle3D* particle, float dt) override;
    void initEmittedParticle(PUParticle3D* particle) override;
    void copyAttributesTo(PUAffector* target) override;

private:
    float _frameRotation = 0;
    bool _useOwnRotation = false;
    PUDynamicAttribute* _rotationSpeedAttribute = nullptr; // owned
    Quaternion _frameQuaternion;
    Vec3 _rotationAxis;
    bool _rotationAxisSet = false;
    PUDynamicAttributeHelper _dynamicAttributeHelper;
};

class PUGeometryRotatorTranslator : public PUScriptTranslator {
public:
    bool applyChildProperty(PUScriptCompiler* compiler, PUAbstractNode* node) override;
    bool applyChildObject(PUScriptCompiler* compiler, PUAbstractNode* node) override;
};

// Jitters the direction or position of particles at a fixed time step.
class PURandomiser : public PUAffector {
public:
    static PURandomiser* create();
    void setMaxDeviationX(float deviation) { _maxDeviation.x = deviation; }
    void setMaxDeviationY(float deviation) { _maxDeviation.y = deviation; }
    void setMaxDeviationZ(float deviation) { _maxDeviation.z = deviation; }
    const Vec3& getMaxDeviation() const { return _maxDeviation; }
    void setTimeStep(float seconds);
    void setUseDirection(bool useDirection) { _useDirection = useDirection; }
    void beforeParticlePass(float dt) override;
    void affectParticle(PUParticle3D* particle, float dt) override;
    void afterParticlePass(float dt) override { _stepDue = false; }
    void copyAttributesTo(PUAffector* target) override;

private:
    Vec3 _maxDeviation;
    float _stepElapsed = 0;
    float _timeStep = 0;
    bool _useDirection = true;
    bool _stepDue = true;
};

class PURandomiserTranslator : public PUScriptTranslator {
public:
    bool applyChildProperty(PUScriptCompiler* compiler, PUAbstractNode* node) override;
    bool applyChildObject(PUScriptCompiler* compiler, PUAbstractNode* node) override { return false; }
};

} // namespace vexel
