#include "extensions/particle3d/VXPUDynamicAttribute.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "vexel/core/VXRandom.h"

namespace vexel {

namespace {

template <typename T>
T* cloned(const T& source)
{
    auto* copy = new (std::nothrow) T();
    if (copy) source.copyAttributesTo(copy);
    return copy;
}

} // namespace

void PUDynamicAttributeFixed::copyAttributesTo(PUDynamicAttribute* target) const
{
    if (!target || target->getType() != _type) return;
    static_cast<PUDynamicAttributeFixed*>(target)->_value = _value;
}

PUDynamicAttribute* PUDynamicAttributeFixed::clone() const
{
    return cloned(*this);
}

float PUDynamicAttributeRandom::getValue(float)
{
    float u = static_cast<float>(RandomHelper::getEngine()()) * (1.0f / 4294967296.0f);
    return _minValue + (_maxValue - _minValue) * u;
}

void PUDynamicAttributeRandom::copyAttributesTo(PUDynamicAttribute* target) const
{
    if (!target || target->getType() != _type) return;
    auto* random = static_cast<PUDynamicAttributeRandom*>(target);
    random->_minValue = _minValue;
    random->_maxValue = _maxValue;
}

PUDynamicAttribute* PUDynamicAttributeRandom::clone() const
{
    return cloned(*this);
}

float PUDynamicAttributeCurved::getValue(float x)
{
    if (_interpolationType == SPLINE) {
        if (_spline.getNumPoints() == 0) return 0;
        // A curve of one point has no range: it is that point's value everywhere.
        if (_range == 0) return _spline.getPoint(0).y;
        return _spline.interpolate(std::min(x / _range, 1.0f)).y;
    }
    if (_controlPoints.empty()) return 0;
    size_t start = _controlPoints.size() - 1;
    for (size_t i = 0; i < _controlPoints.size(); ++i) {
        if (_controlPoints[i].x > x) {
            start = i == 0 ? 0 : i - 1;
            break;
        }
    }
    if (start + 1 == _controlPoints.size()) return _controlPoints[start].y;
    const Vec2& from = _controlPoints[start];
    const Vec2& to = _controlPoints[start + 1];
    return from.y + (to.y - from.y) * (x - from.x) / (to.x - from.x);
}

void PUDynamicAttributeCurved::processControlPoints()
{
    if (_controlPoints.empty()) return;
    std::stable_sort(_controlPoints.begin(), _controlPoints.end(),
                     [](const Vec2& a, const Vec2& b) { return a.x < b.x; });
    _range = _controlPoints.back().x - _controlPoints.front().x;
    if (_interpolationType != SPLINE) return;
    _spline.clear();
    for (const Vec2& point : _controlPoints) _spline.addPoint(Vec3(point.x, point.y, 0));
}

void PUDynamicAttributeCurved::copyAttributesTo(PUDynamicAttribute* target) const
{
    if (!target || target->getType() != _type) return;
    auto* curved = static_cast<PUDynamicAttributeCurved*>(target);
    curved->_interpolationType = _interpolationType;
    curved->_spline = _spline;
    curved->_range = _range;
    curved->_controlPoints.insert(curved->_controlPoints.end(), _controlPoints.begin(), _controlPoints.end());
    curved->processControlPoints();
}

PUDynamicAttribute* PUDynamicAttributeCurved::clone() const
{
    return cloned(*this);
}

float PUDynamicAttributeOscillate::getValue(float x)
{
    const double pi = 3.141592653589793;
    double s = std::sin(2 * pi * static_cast<double>(_frequency * x) + _phase);
    switch (_oscillationType) {
    case SINE: return static_cast<float>(_base + _amplitude * s);
    case SQUARE: {
        float square = static_cast<float>(s);
        if (std::fabs(square) < 0.00001f) square = square > 0 ? 1.0f : -1.0f;
        return _base + _amplitude * square;
    }
    }
    return 0;
}

void PUDynamicAttributeOscillate::copyAttributesTo(PUDynamicAttribute* target) const
{
    if (!target || target->getType() != _type) return;
    auto* oscillate = static_cast<PUDynamicAttributeOscillate*>(target);
    oscillate->_oscillationType = _oscillationType;
    oscillate->_frequency = _frequency;
    oscillate->_phase = _phase;
    oscillate->_base = _base;
    oscillate->_amplitude = _amplitude;
}

PUDynamicAttribute* PUDynamicAttributeOscillate::clone() const
{
    return cloned(*this);
}

namespace {

PUDynamicAttribute* attributeForName(const std::string& name)
{
    if (name == "dyn_random") return new (std::nothrow) PUDynamicAttributeRandom();
    if (name == "dyn_curved_linear") return new (std::nothrow) PUDynamicAttributeCurved(PUDynamicAttributeCurved::LINEAR);
    if (name == "dyn_curved_spline") return new (std::nothrow) PUDynamicAttributeCurved(PUDynamicAttributeCurved::SPLINE);
    if (name == "dyn_oscillate") return new (std::nothrow) PUDynamicAttributeOscillate();
    return new (std::nothrow) PUDynamicAttributeFixed(0);
}

using Type = PUDynamicAttribute::DynamicAttributeType;

// One row per keyword: the kind it belongs to and how it is read into the attribute.
struct AttributeKeyword {
    const char* keyword;
    Type kind;
    bool (*apply)(PUDynamicAttribute* attribute, PUPropertyAbstractNode* property);
};

template <typename Kind, void (Kind::*Setter)(float)>
bool setFloatOf(PUDynamicAttribute* attribute, PUPropertyAbstractNode* property)
{
    float value = 0;
    if (!PUScriptTranslator::readFloat(property, &value)) return false;
    (static_cast<Kind*>(attribute)->*Setter)(value);
    return true;
}

using Random = PUDynamicAttributeRandom;
using Oscillate = PUDynamicAttributeOscillate;

const AttributeKeyword attributeKeywords[] = {
    {"min", PUDynamicAttribute::DYNAMIC_RANDOM, setFloatOf<Random, &Random::setMin>},
    {"max", PUDynamicAttribute::DYNAMIC_RANDOM, setFloatOf<Random, &Random::setMax>},
    {"control_point", PUDynamicAttribute::DYNAMIC_CURVED,
     [](PUDynamicAttribute* attribute, PUPropertyAbstractNode* property) {
         Vec2 point;
         if (!PUScriptTranslator::readVector2(property, &point)) return false;
         static_cast<PUDynamicAttributeCurved*>(attribute)->addControlPoint(point.x, point.y);
         return true;
     }},
    {"oscillate_frequency", PUDynamicAttribute::DYNAMIC_OSCILLATE, setFloatOf<Oscillate, &Oscillate::setFrequency>},
    {"oscillate_phase", PUDynamicAttribute::DYNAMIC_OSCILLATE, setFloatOf<Oscillate, &Oscillate::setPhase>},
    {"oscillate_base", PUDynamicAttribute::DYNAMIC_OSCILLATE, setFloatOf<Oscillate, &Oscillate::setBase>},
    {"oscillate_amplitude", PUDynamicAttribute::DYNAMIC_OSCILLATE, setFloatOf<Oscillate, &Oscillate::setAmplitude>},
    {"oscillate_type", PUDynamicAttribute::DYNAMIC_OSCILLATE,
     [](PUDynamicAttribute* attribute, PUPropertyAbstractNode* property) {
         std::string word;
         if (!PUScriptTranslator::readSingle(property, &word)) return false;
         auto* oscillate = static_cast<PUDynamicAttributeOscillate*>(attribute);
         if (word == "sine") oscillate->setOscillationType(PUDynamicAttributeOscillate::SINE);
         if (word == "square") oscillate->setOscillationType(PUDynamicAttributeOscillate::SQUARE);
         return true;
     }},
};

} // namespace

void PUDynamicAttributeTranslator::translate(PUScriptCompiler* compiler, PUAbstractNode* node)
{
    if (node->nodeType != PU_OBJECT_NODE) return;
    auto* object = static_cast<PUObjectAbstractNode*>(node);
    _dynamicAttribute = attributeForName(object->name);
    if (!_dynamicAttribute) return;

    for (PUAbstractNode* child : object->children) {
        if (child->nodeType == PU_OBJECT_NODE) {
            dispatchObject(compiler, child);
        } else if (child->nodeType == PU_PROPERTY_NODE) {
            auto* property = static_cast<PUPropertyAbstractNode*>(child);
            bool known = false;
            for (const AttributeKeyword& row : attributeKeywords) {
                if (property->name != row.keyword) continue;
                known = true;
                if (_dynamicAttribute->getType() == row.kind) row.apply(_dynamicAttribute, property);
                break;
            }
            if (!known) skipUnknownProperty(compiler, child);
        } else {
            skipUnknownNode(compiler, child);
        }
    }
    if (_dynamicAttribute->getType() == PUDynamicAttribute::DYNAMIC_CURVED)
        static_cast<PUDynamicAttributeCurved*>(_dynamicAttribute)->processControlPoints();
    object->builtObject = _dynamicAttribute;
}

} // namespace vexel
