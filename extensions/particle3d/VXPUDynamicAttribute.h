#pragma once

#include <vector>

#include "extensions/particle3d/VXPUHermiteSpline.h"
#include "extensions/particle3d/VXPUScriptTranslator.h"
#include "vexel/core/VXRef.h"
#include "vexel/math/VXVec2.h"

namespace vexel {

// A particle quantity as a function of one number x (a technique's time since start or a
// particle's life fraction): fixed, random, curved through control points, or oscillating.
// Owners hold their attributes alone and delete them when replaced.
class PUDynamicAttribute : public Ref {
public:
    enum DynamicAttributeType : int32_t {
        DYNAMIC_FIXED = 0,
        DYNAMIC_RANDOM = 1,
        DYNAMIC_CURVED = 2,
        DYNAMIC_OSCILLATE = 3,
    };

    ~PUDynamicAttribute() override = default;
    virtual float getValue(float x) = 0;
    virtual void copyAttributesTo(PUDynamicAttribute* target) const = 0;
    // A new attribute of the same kind and settings, owned by the caller (not autoreleased).
    virtual PUDynamicAttribute* clone() const = 0;
    DynamicAttributeType getType() const { return _type; }

protected:
    explicit PUDynamicAttribute(DynamicAttributeType type) : _type(type) {}
    DynamicAttributeType _type;
};

class PUDynamicAttributeFixed : public PUDynamicAttribute {
public:
    PUDynamicAttributeFixed() : PUDynamicAttribute(DYNAMIC_FIXED) {}
    explicit PUDynamicAttributeFixed(float value) : PUDynamicAttribute(DYNAMIC_FIXED), _value(value) {}
    float getValue(float x) override { return _value; }
    void copyAttributesTo(PUDynamicAttribute* target) const override;
    PUDynamicAttribute* clone() const override;
    virtual void setValue(float value) { _value = value; }

private:
    float _value = 0;
};

class PUDynamicAttributeRandom : public PUDynamicAttribute {
public:
    PUDynamicAttributeRandom() : PUDynamicAttribute(DYNAMIC_RANDOM) {}
    // Uniform between the bounds, given in either order; x is not used.
    float getValue(float x) override;
    void copyAttributesTo(PUDynamicAttribute* target) const override;
    PUDynamicAttribute* clone() const override;
    void setMin(float minValue) { _minValue = minValue; }
    void setMax(float maxValue) { _maxValue = maxValue; }
    float getMin() const { return _minValue; }
    float getMax() const { return _maxValue; }

private:
    float _minValue = 0;
    float _maxValue = 0;
};

class PUDynamicAttributeCurved : public PUDynamicAttribute {
public:
    enum InterpolationType : int32_t { LINEAR = 0, SPLINE = 1 };

    PUDynamicAttributeCurved() : PUDynamicAttribute(DYNAMIC_CURVED) {}
    explicit PUDynamicAttributeCurved(InterpolationType interpolation)
        : PUDynamicAttribute(DYNAMIC_CURVED), _interpolationType(interpolation)
    {
    }
    float getValue(float x) override;
    void copyAttributesTo(PUDynamicAttribute* target) const override;
    PUDynamicAttribute* clone() const override;
    virtual void addControlPoint(float x, float y) { _controlPoints.emplace_back(x, y); }
    // Sorts the points by x and, for a spline, rebuilds the spline through them.
    void processControlPoints();
    InterpolationType getInterpolationType() const { return _interpolationType; }
    void setInterpolationType(InterpolationType type) { _interpolationType = type; }
    const std::vector<Vec2>& getControlPoints() const { return _controlPoints; }

private:
    float _range = 0;
    PUHermiteSpline _spline;
    InterpolationType _interpolationType = LINEAR;
    std::vector<Vec2> _controlPoints;
};

class PUDynamicAttributeOscillate : public PUDynamicAttribute {
public:
    enum OscillationType : int32_t { SINE = 0, SQUARE = 1 };

    PUDynamicAttributeOscillate() : PUDynamicAttribute(DYNAMIC_OSCILLATE) {}
    float getValue(float x) override;
    void copyAttributesTo(PUDynamicAttribute* target) const override;
    PUDynamicAttribute* clone() const override;
    void setOscillationType(OscillationType type) { _oscillationType = type; }
    void setFrequency(float frequency) { _frequency = frequency; }
    void setPhase(float phase) { _phase = phase; }
    void setBase(float base) { _base = base; }
    void setAmplitude(float amplitude) { _amplitude = amplitude; }
    OscillationType getOscillationType() const { return _oscillationType; }
    float getFrequency() const { return _frequency; }
    float getPhase() const { return _phase; }
    float getBase() const { return _base; }
    float getAmplitude() const { return _amplitude; }

private:
    OscillationType _oscillationType = SINE;
    float _frequency = 1;
    float _phase = 0;
    float _base = 0;
    float _amplitude = 1;
};

// Evaluates an attribute that may be absent.
class PUDynamicAttributeHelper {
public:
    float evaluate(PUDynamicAttribute* attribute, float x, float defaultValue) const
    {
        return attribute ? attribute->getValue(x) : defaultValue;
    }
};

// Builds an attribute from an object such as "emission_rate dyn_random { min 1 max 2 }": the
// object's name picks the kind. The node's builtObject is the new attribute, owned by whoever
// takes it from there.
class PUDynamicAttributeTranslator : public PUScriptTranslator {
public:
    void translate(PUScriptCompiler* compiler, PUAbstractNode* node) override;

private:
    PUDynamicAttribute* _dynamicAttribute = nullptr;
};

} // namespace vexel
