#include "extensions/particle3d/VXPUColorAffector.h"

#include <algorithm>

#include "extensions/particle3d/VXPUAffectorKinds.h"
#include "extensions/particle3d/VXPUParticleSystem3D.h"
#include "extensions/particle3d/VXPUPropertyRules.h"

namespace vexel {

namespace {

Vec4 blend(const Vec4& from, const Vec4& to, float fraction)
{
    return Vec4(from.x + (to.x - from.x) * fraction, from.y + (to.y - from.y) * fraction,
                from.z + (to.z - from.z) * fraction, from.w + (to.w - from.w) * fraction);
}

} // namespace

PUColorAffector* PUColorAffector::create()
{
    return createAffectorOf<PUColorAffector>();
}

void PUColorAffector::affectParticle(PUParticle3D* particle, float)
{
    // A particle without a life has no age to look a colour up at.
    if (_timeColours.empty() || particle->totalTimeToLive == 0) return;
    float t = (particle->totalTimeToLive - particle->timeToLive) / particle->totalTimeToLive;
    auto upper = _timeColours.upper_bound(t);
    Vec4 colour;
    if (upper == _timeColours.end()) {
        colour = std::prev(upper)->second;
    } else if (upper == _timeColours.begin()) {
        auto second = std::next(upper);
        if (second == _timeColours.end())
            colour = upper->second;
        else
            colour = blend(upper->second, second->second, (t - upper->first) / (second->first - upper->first));
    } else {
        auto lower = std::prev(upper);
        colour = blend(lower->second, upper->second, (t - lower->first) / (upper->first - lower->first));
    }
    if (_colourOperation == COLOUR_SET) {
        particle->color = colour;
    } else {
        const Vec4& emission = particle->emissionColor;
        particle->color = Vec4(colour.x * emission.x, colour.y * emission.y, colour.z * emission.z, colour.w * emission.w);
    }
}

void PUColorAffector::copyAttributesTo(PUAffector* target)
{
    PUAffector::copyAttributesTo(target);
    auto* colour = static_cast<PUColorAffector*>(target);
    if (colour != this) colour->_timeColours = _timeColours;
    colour->_colourOperation = _colourOperation;
}

PUScaleAffector* PUScaleAffector::create()
{
    return createAffectorOf<PUScaleAffector>();
}

PUScaleAffector::PUScaleAffector()
{
    for (PUDynamicAttribute** attribute : {&_scaleXAttribute, &_scaleYAttribute, &_scaleZAttribute, &_scaleXYZAttribute})
        *attribute = new (std::nothrow) PUDynamicAttributeFixed(1.0f);
}

PUScaleAffector::~PUScaleAffector()
{
    for (PUDynamicAttribute** attribute : {&_scaleXAttribute, &_scaleYAttribute, &_scaleZAttribute, &_scaleXYZAttribute})
        replaceAttribute(*attribute, nullptr);
}

void PUScaleAffector::setScaleX(PUDynamicAttribute* attribute)
{
    replaceAttribute(_scaleXAttribute, attribute);
    _useScaleX = true;
}

void PUScaleAffector::setScaleY(PUDynamicAttribute* attribute)
{
    replaceAttribute(_scaleYAttribute, attribute);
    _useScaleY = true;
}

void PUScaleAffector::setScaleZ(PUDynamicAttribute* attribute)
{
    replaceAttribute(_scaleZAttribute, attribute);
    _useScaleZ = true;
}

void PUScaleAffector::setScaleXYZ(PUDynamicAttribute* attribute)
{
    replaceAttribute(_scaleXYZAttribute, attribute);
    _useScaleXYZ = true;
}

float PUScaleAffector::scaleValue(PUDynamicAttribute* attribute, const PUParticle3D* particle) const
{
    if (!particle) return 0;
    PUParticleSystem3D* technique = getTechnique();
    float x = _sinceStartSystem && technique ? technique->getTimeElapsedSinceStart() : particle->lifeFraction;
    return _dynamicAttributeHelper.evaluate(attribute, x, 0);
}

void PUScaleAffector::affectParticle(PUParticle3D* particle, float dt)
{
    float width = 0, height = 0, depth = 0;
    if (_useScaleXYZ) {
        float ds = scaleValue(_scaleXYZAttribute, particle) * dt * specialisationFactor(particle);
        width = std::max(particle->width + ds * _affectorScale.x, 0.0f);
        height = std::max(particle->height + ds * _affectorScale.y, 0.0f);
        depth = std::max(particle->depth + ds * _affectorScale.z, 0.0f);
    } else {
        auto grown = [&](bool use, PUDynamicAttribute* attribute, float size, float scale) {
            if (!use) return 0.0f;
            float value = size + scaleValue(attribute, particle) * dt * scale;
            return value > 0 ? value : 0.0f;
        };
        width = grown(_useScaleX, _scaleXAttribute, particle->width, _affectorScale.x);
        height = grown(_useScaleY, _scaleYAttribute, particle->height, _affectorScale.y);
        depth = grown(_useScaleZ, _scaleZAttribute, particle->depth, _affectorScale.z);
    }
    particle->setOwnDimensions(width, height, depth);
}

void PUScaleAffector::copyAttributesTo(PUAffector* target)
{
    PUAffector::copyAttributesTo(target);
    auto* scale = static_cast<PUScaleAffector*>(target);
    replaceAttribute(scale->_scaleXAttribute, cloneAttribute(_scaleXAttribute));
    replaceAttribute(scale->_scaleYAttribute, cloneAttribute(_scaleYAttribute));
    replaceAttribute(scale->_scaleZAttribute, cloneAttribute(_scaleZAttribute));
    replaceAttribute(scale->_scaleXYZAttribute, cloneAttribute(_scaleXYZAttribute));
    scale->_useScaleX = _useScaleX;
    scale->_useScaleY = _useScaleY;
    scale->_useScaleZ = _useScaleZ;
    scale->_useScaleXYZ = _useScaleXYZ;
    scale->_sinceStartSystem = _sinceStartSystem;
}

PUScaleVelocityAffector* PUScaleVelocityAffector::create()
{
    return createAffectorOf<PUScaleVelocityAffector>();
}

PUScaleVelocityAffector::PUScaleVelocityAffector()
    : _velocityScaleAttribute(new (std::nothrow) PUDynamicAttributeFixed(1.0f))
{
}

PUScaleVelocityAffector::~PUScaleVelocityAffector()
{
    replaceAttribute(_velocityScaleAttribute, nullptr);
}

void PUScaleVelocityAffector::setDynVelocityScale(PUDynamicAttribute* attribute)
{
    replaceAttribute(_velocityScaleAttribute, attribute);
}

void PUScaleVelocityAffector::affectParticle(PUParticle3D* particle, float dt)
{
    PUParticleSystem3D* technique = getTechnique();
    float x = _sinceStartSystem && technique ? technique->getTimeElapsedSinceStart() : particle->lifeFraction;
    float ds = _dynamicAttributeHelper.evaluate(_velocityScaleAttribute, x, 0) * dt;
    const Vec3& old = particle->direction;
    float length = old.length();
    // A particle without a heading has no direction to speed up along.
    if (length == 0) return;
    Vec3 changed = old + (old / length) * ds;
    if (_stopAtFlip) {
        auto flips = [](float before, float after) { return (before < 0 && after > 0) || (before > 0 && after < 0); };
        if (flips(old.x, changed.x) || flips(old.y, changed.y) || flips(old.z, changed.z)) return;
    }
    particle->direction = changed;
}

void PUScaleVelocityAffector::copyAttributesTo(PUAffector* target)
{
    PUAffector::copyAttributesTo(target);
    auto* scale = static_cast<PUScaleVelocityAffector*>(target);
    scale->setDynVelocityScale(cloneAttribute(_velocityScaleAttribute));
    scale->_sinceStartSystem = _sinceStartSystem;
    scale->_stopAtFlip = _stopAtFlip;
}

namespace {

using Colour = PUColorAffector;
using Scale = PUScaleAffector;
using ScaleVelocity = PUScaleVelocityAffector;

void applyTimeColour(Colour* affector, PUPropertyAbstractNode* property)
{
    size_t count = property->values.size();
    if (count < 4 || count > 5) return;
    float values[5] = {0, 0, 0, 0, 0};
    int index = 0;
    for (const PUAbstractNode* value : property->values) {
        float number = 0;
        if (PUScriptTranslator::getFloat(*value, &number)) {
            values[index] = number;
        } else if (index == 0) {
            return; // a line without a time is skipped
        }
        ++index;
    }
    affector->addTimeColour(values[0], Vec4(values[1], values[2], values[3], values[4]));
}

void applyColourOperation(Colour* affector, PUPropertyAbstractNode* property)
{
    std::string word;
    if (!PUScriptTranslator::readSingle(property, &word)) return;
    if (word == "set") affector->setColourOperation(Colour::COLOUR_SET);
    if (word == "multiply") affector->setColourOperation(Colour::COLOUR_MULTIPLY);
}

const PUPropertyRule<Colour> colourRules[] = {
    {"time_colour", applyTimeColour},
    {"colour_aff_time_colour", applyTimeColour},
    {"colour_operation", applyColourOperation},
};

const PUPropertyRule<Scale> scaleRules[] = {
    {"xyz_scale", applyFixedAttribute<Scale, &Scale::setScaleXYZ>},
    {"x_scale", applyFixedAttribute<Scale, &Scale::setScaleX>},
    {"y_scale", applyFixedAttribute<Scale, &Scale::setScaleY>},
    {"z_scale", applyFixedAttribute<Scale, &Scale::setScaleZ>},
    {"since_start_system", applyBool<Scale, &Scale::setSinceStartSystem>},
};

const std::pair<const char*, void (Scale::*)(PUDynamicAttribute*)> scaleObjects[] = {
    {"xyz_scale", &Scale::setScaleXYZ},
    {"x_scale", &Scale::setScaleX},
    {"y_scale", &Scale::setScaleY},
    {"z_scale", &Scale::setScaleZ},
};

const std::pair<const char*, void (ScaleVelocity::*)(PUDynamicAttribute*)> scaleVelocityObjects[] = {
    {"velocity_scale", &ScaleVelocity::setDynVelocityScale},
};

const PUPropertyRule<ScaleVelocity> scaleVelocityRules[] = {
    {"velocity_scale", applyFixedAttribute<ScaleVelocity, &ScaleVelocity::setDynVelocityScale>},
    {"since_start_system", applyBool<ScaleVelocity, &ScaleVelocity::setSinceStartSystem>},
    {"stop_at_flip", applyBool<ScaleVelocity, &ScaleVelocity::setStopAtFlip>},
};

} // namespace

bool PUColorAffectorTranslator::applyChildProperty(PUScriptCompiler*, PUAbstractNode* node)
{
    auto* affector = affectorOfNode<Colour>(node);
    return affector && applyPropertyRule(colourRules, affector, static_cast<PUPropertyAbstractNode*>(node));
}

bool PUScaleAffectorTranslator::applyChildProperty(PUScriptCompiler*, PUAbstractNode* node)
{
    auto* affector = affectorOfNode<Scale>(node);
    return affector && applyPropertyRule(scaleRules, affector, static_cast<PUPropertyAbstractNode*>(node));
}

bool PUScaleAffectorTranslator::applyChildObject(PUScriptCompiler* compiler, PUAbstractNode* node)
{
    auto* affector = affectorOfNode<Scale>(node);
    return affector && applyAttributeObject(scaleObjects, compiler, affector, node);
}

bool PUScaleVelocityAffectorTranslator::applyChildProperty(PUScriptCompiler*, PUAbstractNode* node)
{
    auto* affector = affectorOfNode<ScaleVelocity>(node);
    return affector && applyPropertyRule(scaleVelocityRules, affector, static_cast<PUPropertyAbstractNode*>(node));
}

bool PUScaleVelocityAffectorTranslator::applyChildObject(PUScriptCompiler* compiler, PUAbstractNode* node)
{
    auto* affector = affectorOfNode<ScaleVelocity>(node);
    return affector && applyAttributeObject(scaleVelocityObjects, compiler, affector, node);
}

} // namespace vexel
