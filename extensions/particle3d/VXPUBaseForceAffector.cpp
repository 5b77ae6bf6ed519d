#include "extensions/particle3d/VXPUBaseForceAffector.h"

#include <cmath>

#include "extensions/particle3d/VXPUAffectorKinds.h"
#include "extensions/particle3d/VXPUPropertyRules.h"
#include "extensions/particle3d/VXPURandom.h"

namespace vexel {

void PUBaseForceAffector::copyAttributesTo(PUAffector* target)
{
    PUAffector::copyAttributesTo(target);
    auto* force = static_cast<PUBaseForceAffector*>(target);
    force->_forceVector = _forceVector;
    force->_forceApplication = _forceApplication;
}

PULinearForceAffector* PULinearForceAffector::create()
{
    return createAffectorOf<PULinearForceAffector>();
}

void PULinearForceAffector::beforeParticlePass(float dt)
{
    _scaledVector = _forceVector * dt;
}

void PULinearForceAffector::affectParticle(PUParticle3D* particle, float)
{
    if (_forceApplication == FORCE_ADD)
        particle->direction += _scaledVector * specialisationFactor(particle);
    else
        particle->direction = (particle->direction + _forceVector) * 0.5f;
}

PUSineForceAffector* PUSineForceAffector::create()
{
    return createAffectorOf<PUSineForceAffector>();
}

void PUSineForceAffector::setFrequencyMin(float frequency)
{
    _frequencyMin = frequency;
    if (frequency > _frequencyMax) _frequency = frequency;
}

void PUSineForceAffector::setFrequencyMax(float frequency)
{
    _frequencyMax = frequency;
    _frequency = frequency;
}

void PUSineForceAffector::beforeParticlePass(float dt)
{
    _angle += _frequency * dt;
    float s = std::sin(_angle);
    _scaledVector = (_forceVector * dt) * s;
    if (static_cast<double>(_angle) > 6.283185307179586) {
        _angle = 0;
        if (_frequencyMin != _frequencyMax) _frequency = _frequencyMin + (_frequencyMax - _frequencyMin) * puEngineUnit();
    }
}

void PUSineForceAffector::affectParticle(PUParticle3D* particle, float)
{
    if (_forceApplication == FORCE_ADD)
        particle->direction += _scaledVector;
    else
        particle->direction = (particle->direction + _forceVector) * 0.5f;
}

void PUSineForceAffector::copyAttributesTo(PUAffector* target)
{
    PUBaseForceAffector::copyAttributesTo(target);
    auto* sine = static_cast<PUSineForceAffector*>(target);
    sine->_angle = _angle;
    sine->_frequencyMin = _frequencyMin;
    sine->_frequencyMax = _frequencyMax;
    sine->_frequency = _frequency;
}

namespace {

using Force = PUBaseForceAffector;
using Sine = PUSineForceAffector;

void applyForceApplication(Force* affector, PUPropertyAbstractNode* property)
{
    std::string word;
    if (!PUScriptTranslator::readSingle(property, &word)) return;
    if (word == "add") affector->setForceApplication(Force::FORCE_ADD);
    if (word == "average") affector->setForceApplication(Force::FORCE_AVERAGE);
}

const PUPropertyRule<Force> forceRules[] = {
    {"force_vector", applyVector3<Force, &Force::setForceVector>},
    {"force_aff_vector", applyVector3<Force, &Force::setForceVector>},
    {"force_application", applyForceApplication},
    {"force_aff_application", applyForceApplication},
};

const PUPropertyRule<Sine> sineRules[] = {
    {"min_frequency", applyFloat<Sine, &Sine::setFrequencyMin>},
    {"sinef_aff_frequency_min", applyFloat<Sine, &Sine::setFrequencyMin>},
    {"max_frequency", applyFloat<Sine, &Sine::setFrequencyMax>},
    {"sinef_aff_frequency_max", applyFloat<Sine, &Sine::setFrequencyMax>},
};

} // namespace

bool PUBaseForceAffectorTranslator::applyChildProperty(PUScriptCompiler*, PUAbstractNode* node)
{
    auto* affector = affectorOfNode<Force>(node);
    return affector && applyPropertyRule(forceRules, affector, static_cast<PUPropertyAbstractNode*>(node));
}

bool PULinearForceAffectorTranslator::applyChildProperty(PUScriptCompiler* compiler, PUAbstractNode* node)
{
    return PUBaseForceAffectorTranslator().applyChildProperty(compiler, node);
}

bool PUSineForceAffectorTranslator::applyChildProperty(PUScriptCompiler* compiler, PUAbstractNode* node)
{
    auto* affector = affectorOfNode<Sine>(node);
    if (affector && applyPropertyRule(sineRules, affector, static_cast<PUPropertyAbstractNode*>(node))) return true;
    return PUBaseForceAffectorTranslator().applyChildProperty(compiler, node);
}

} // namespace vexel
