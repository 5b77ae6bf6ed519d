#pragma once

#include <map>

#include "extensions/particle3d/VXPUAffector.h"
#include "extensions/particle3d/VXPUDynamicAttribute.h"
#include "extensions/particle3d/VXPUScriptTranslator.h"

namespace vexel {

// Colours particles from a table of colours over their life.
class PUColorAffector : public PUAffector {
public:
    enum ColourOperation : int32_t { COLOUR_MULTIPLY = 0, COLOUR_SET = 1 };

    static PUColorAffector* create();
    void addTimeColour(float time, const Vec4& colour) { _timeColours[time] = colour; }
    const std::map<float, Vec4>& getTimeColours() const { return _timeColours; }
    void setColourOperation(ColourOperation operation) { _colourOperation = operation; }
    ColourOperation getColourOperation() const { return _colourOperation; }
    void affectParticle(PUParticle3D* particle, float dt) override;
    void copyAttributesTo(PUAffector* target) override;

private:
    std::map<float, Vec4> _timeColours;
    ColourOperation _colourOperation = COLOUR_SET;
};

class PUColorAffectorTranslator : public PUScriptTranslator {
public:
    bool applyChildProperty(PUScriptCompiler* compiler, PUAbstractNode* node) override;
    bool applyChildObject(PUScriptCompiler* compiler, PUAbstractNode* node) override { return false; }
};

// Grows or shrinks particles; a size never reaches 0.
class PUScaleAffector : public PUAffector {
public:
    static PUScaleAffector* create();
    PUScaleAffector();
    ~PUScaleAffector() override;
    // Each takes ownership and marks its scale as in use.
    void setScaleX(PUDynamicAttribute* attribute);
    void setScaleY(PUDynamicAttribute* attribute);
    void setScaleZ(PUDynamicAttribute* attribute);
    void setScaleXYZ(PUDynamicAttribute* attribute);
    PUDynamicAttribute* getScaleX() const { return _scaleXAttribute; }
    PUDynamicAttribute* getScaleXYZ() const { return _scaleXYZAttribute; }
    void setSinceStartSystem(bool sinceStart) { _sinceStartSystem = sinceStart; }
    bool isSinceStartSystem() const { return _sinceStartSystem; }
    float scaleValue(PUDynamicAttribute* attribute, const PUParticle3D* particle) const;
    void affectParticle(PUParticle3D* particle, float dt) override;
    void copyAttributesTo(PUAffector* target) override;

private:
    PUDynamicAttribute* _scaleXAttribute = nullptr; // owned, like the three below
    PUDynamicAttribute* _scaleYAttribute = nullptr;
    PUDynamicAttribute* _scaleZAttribute = nullptr;
    PUDynamicAttribute* _scaleXYZAttribute = nullptr;
    bool _useScaleX = false;
    bool _useScaleY = false;
    bool _useScaleZ = false;
    bool _useScaleXYZ = false;
    PUDynamicAttributeHelper _dynamicAttributeHelper;
    bool _sinceStartSystem = false;
};

class PUScaleAffectorTranslator : public PUScriptTranslator {
public:
    bool applyChildProperty(PUScriptCompiler* compiler, PUAbstractNode* node) override;
    bool applyChildObject(PUScriptCompiler* compiler, PUAbstractNode* node) override;
};

// Speeds particles up or slows them down along their heading.
class PUScaleVelocityAffector : public PUAffector {
public:
    static PUScaleVelocityAffector* create();
    PUScaleVelocityAffector();
    ~PUScaleVelocityAffector() override;
    void setDynVelocityScale(PUDynamicAttribute* attribute);
    PUDynamicAttribute* getDynVelocityScale() const { return _velocityScaleAttribute; }
    void setSinceStartSystem(bool sinceStart) { _sinceStartSystem = sinceStart; }
    void setStopAtFlip(bool stop) { _stopAtFlip = stop; }
    bool isStopAtFlip() const { return _stopAtFlip; }
    void affectParticle(PUParticle3D* particle, float dt) override;
    void copyAttributesTo(PUAffector* target) override;

private:
    PUDynamicAttribute* _velocityScaleAttribute = nullptr; // owned
    PUDynamicAttributeHelper _dynamicAttributeHelper;
    bool _sinceStartSystem = false;
    bool _stopAtFlip = false;
};

class PUScaleVelocityAffectorTranslator : public PUScriptTranslator {
public:
    bool applyChildProperty(PUScriptCompiler* compiler, PUAbstractNode* node) override;
    bool applyChildObject(PUScriptCompiler* compiler, PUAbstractNode* node) override;
};

} // namespace vexel
