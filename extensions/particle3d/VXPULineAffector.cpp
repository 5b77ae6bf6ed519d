#include "extensions/particle3d/VXPULineAffector.h"

#include <algorithm>
#include <cmath>

#include "extensions/particle3d/VXPUAffectorKinds.h"
#include "extensions/particle3d/VXPUParticleSystem3D.h"
#include "extensions/particle3d/VXPUPropertyRules.h"
#include "extensions/particle3d/VXPURandom.h"

namespace vexel {

PULineAffector* PULineAffector::create()
{
    return createAffectorOf<PULineAffector>();
}

void PULineAffector::setMaxDeviation(float deviation)
{
    _maxDeviation = deviation;
    _scaledMaxDeviation = deviation * _affectorScale.length();
}

void PULineAffector::setDrift(float drift)
{
    _drift = drift;
    _oneMinusDrift = 1 - drift;
}

void PULineAffector::handleRescale(const Vec3& scale)
{
    _scaledMaxDeviation = _maxDeviation * scale.length();
}

void PULineAffector::beforeParticlePass(float dt)
{
    PUParticleSystem3D* technique = getTechnique();
    if (!technique) return;
    if (technique->getAliveParticleCount() >= 1) {
        _timeSinceLastUpdate += dt;
        if (_timeSinceLastUpdate > _timeStep) {
            // What is left after whole steps, in (0, step]: by division, not by subtracting step after
            // step, which a tiny step would not finish (the difference stops changing the float). A
            // time step of 0 or less would never bring the sum below it.
            if (_timeStep > 0) {
                const float left = std::fmod(_timeSinceLastUpdate, _timeStep);
                _timeSinceLastUpdate = left > 0 ? left : _timeStep;
            }
            _update = true;
        }
    }
    technique->rotationOffset(_end);
}

void PULineAffector::affectParticle(PUParticle3D* particle, float)
{
    PUParticleSystem3D* technique = getTechnique();
    if (technique) technique->rotationOffset(particle->emissionPosition);
    if (_update && puRandomUnit() > 0.5f && !_first) {
        float x = 2 * puRandomUnit() - 1;
        float y = 2 * puRandomUnit() - 1;
        float z = 2 * puRandomUnit() - 1;
        Vec3 sideways;
        Vec3::cross(_end, Vec3(x, y, z), &sideways);
        sideways.normalize();
        Vec3 target = particle->emissionPosition + sideways * (_scaledMaxDeviation * puRandomUnit());
        particle->position = target * _drift + particle->position * _oneMinusDrift;
        if (technique) technique->rotationOffset(particle->position);
    }
    _first = false;
}

void PULineAffector::copyAttributesTo(PUAffector* target)
{
    PUAffector::copyAttributesTo(target);
    auto* line = static_cast<PULineAffector*>(target);
    line->_maxDeviation = _maxDeviation;
    line->_scaledMaxDeviation = _maxDeviation * line->_affectorScale.length();
    line->_end = _end;
    line->_timeStep = _timeStep;
    line->_drift = _drift;
    line->_oneMinusDrift = _oneMinusDrift;
}

PUAlignAffector* PUAlignAffector::create()
{
    return createAffectorOf<PUAlignAffector>();
}

void PUAlignAffector::affectParticle(PUParticle3D* particle, float)
{
    PUParticle3D* previous = _previousParticle ? _previousParticle : particle;
    Vec3 towards = previous->position - particle->position;
    if (_resize) particle->setOwnDimensions(particle->width, towards.length(), particle->depth);
    towards.normalize();
    particle->orientation.x = towards.x;
    particle->orientation.y = towards.y;
    particle->orientation.z = towards.z;
    _previousParticle = particle;
}

void PUAlignAffector::copyAttributesTo(PUAffector* target)
{
    PUAffector::copyAttributesTo(target);
    static_cast<PUAlignAffector*>(target)->_resize = _resize;
}

PUFlockCenteringAffector* PUFlockCenteringAffector::create()
{
    return createAffectorOf<PUFlockCenteringAffector>();
}

void PUFlockCenteringAffector::beforeParticlePass(float)
{
    if (_count != 0)
        _average = _sum / _count;
    else
        _average = getDerivedPosition();
    _sum = Vec3();
    _count = 0;
}

void PUFlockCenteringAffector::affectParticle(PUParticle3D* particle, float dt)
{
    _sum += particle->position;
    _count += 1;
    particle->direction += (_average - particle->position) * dt;
}

void PUFlockCenteringAffector::copyAttributesTo(PUAffector* target)
{
    PUAffector::copyAttributesTo(target);
    auto* flock = static_cast<PUFlockCenteringAffector*>(target);
    flock->_sum = _sum;
    flock->_average = _average;
    flock->_count = _count;
}

PUVelocityMatchingAffector* PUVelocityMatchingAffector::create()
{
    return createAffectorOf<PUVelocityMatchingAffector>();
}

void PUVelocityMatchingAffector::copyAttributesTo(PUAffector* target)
{
    PUAffector::copyAttributesTo(target);
    static_cast<PUVelocityMatchingAffector*>(target)->_radius = _radius;
}

PUCollisionAvoidanceAffector* PUCollisionAvoidanceAffector::create()
{
    return createAffectorOf<PUCollisionAvoidanceAffector>();
}

void PUCollisionAvoidanceAffector::copyAttributesTo(PUAffector* target)
{
    PUAffector::copyAttributesTo(target);
    static_cast<PUCollisionAvoidanceAffector*>(target)->_radius = _radius;
}

PUPathFollower* PUPathFollower::create()
{
    return createAffectorOf<PUPathFollower>();
}

void PUPathFollower::affectParticle(PUParticle3D* particle, float dt)
{
    // A particle without a life has no place on the path.
    if (_spline.getNumPoints() == 0 || particle->totalTimeToLive == 0) return;
    float total = particle->totalTimeToLive;
    float spent = total - particle->timeToLive;
    float from = spent / total;
    float to = std::min((spent + dt) / total, 1.0f);
    Vec3 step = _spline.interpolate(to) - _spline.interpolate(from);
    particle->position += Vec3(_affectorScale.x * step.x, _affectorScale.y * step.y, _affectorScale.z * step.z);
}

void PUPathFollower::copyAttributesTo(PUAffector* target)
{
    PUAffector::copyAttributesTo(target);
    auto* path = static_cast<PUPathFollower*>(target);
    path->_spline.clear();
    for (unsigned i = 0; i < _spline.getNumPoints(); ++i) path->_spline.addPoint(_spline.getPoint(i));
}

PUParticleFollower* PUParticleFollower::create()
{
    return createAffectorOf<PUParticleFollower>();
}

void PUParticleFollower::affectParticle(PUParticle3D* particle, float)
{
    if (!_first) {
        float distance = particle->position.distance(_positionPreviousParticle);
        float scale = (_affectorScale.x + _affectorScale.y + _affectorScale.z) * 0.3333f;
        if (distance > _minDistance * scale && distance < _maxDistance * scale)
            particle->position = _positionPreviousParticle +
                                 (particle->position - _positionPreviousParticle) * ((_minDistance * scale) / distance);
    }
    _positionPreviousParticle = particle->position;
    _first = false;
}

void PUParticleFollower::copyAttributesTo(PUAffector* target)
{
    PUAffector::copyAttributesTo(target);
    auto* follower = static_cast<PUParticleFollower*>(target);
    follower->_minDistance = _minDistance;
    follower->_maxDistance = _maxDistance;
}

namespace {

using LineKind = PULineAffector;
using AlignKind = PUAlignAffector;
using MatchingKind = PUVelocityMatchingAffector;
using AvoidanceKind = PUCollisionAvoidanceAffector;
using PathKind = PUPathFollower;
using FollowerKind = PUParticleFollower;

const PUPropertyRule<LineKind> lineAffectorRules[] = {
    {"max_deviation", applyFloat<LineKind, &LineKind::setMaxDeviation>},
    {"line_aff_max_deviation", applyFloat<LineKind, &LineKind::setMaxDeviation>},
    {"time_step", applyFloat<LineKind, &LineKind::setTimeStep>},
    {"line_aff_time_step", applyFloat<LineKind, &LineKind::setTimeStep>},
    {"end", applyVector3<LineKind, &LineKind::setEnd>},
    {"line_aff_end", applyVector3<LineKind, &LineKind::setEnd>},
    {"drift", applyFloat<LineKind, &LineKind::setDrift>},
    {"line_aff_drift", applyFloat<LineKind, &LineKind::setDrift>},
};

const PUPropertyRule<AlignKind> alignRules[] = {
    {"resize", applyBool<AlignKind, &AlignKind::setResizeEnabled>},
    {"align_aff_resize", applyBool<AlignKind, &AlignKind::setResizeEnabled>},
};

const PUPropertyRule<MatchingKind> matchingRules[] = {
    {"radius", applyFloat<MatchingKind, &MatchingKind::setRadius>},
    {"velocity_matching_radius", applyFloat<MatchingKind, &MatchingKind::setRadius>},
};

const PUPropertyRule<AvoidanceKind> avoidanceRules[] = {
    {"avoidance_radius", applyFloat<AvoidanceKind, &AvoidanceKind::setRadius>},
};

const PUPropertyRule<PathKind> pathRules[] = {
    {"path_follower_point", applyVector3<PathKind, &PathKind::addPoint>},
};

const PUPropertyRule<FollowerKind> followerRules[] = {
    {"min_distance", applyFloat<FollowerKind, &FollowerKind::setMinDistance>},
    {"follower_min_distance", applyFloat<FollowerKind, &FollowerKind::setMinDistance>},
    {"max_distance", applyFloat<FollowerKind, &FollowerKind::setMaxDistance>},
    {"follower_max_distance", applyFloat<FollowerKind, &FollowerKind::setMaxDistance>},
};

template <typename T, size_t N>
bool applyMotionRule(const PUPropertyRule<T> (&rules)[N], PUAbstractNode* node)
{
    auto* affector = affectorOfNode<T>(node);
    return affector && applyPropertyRule(rules, affector, static_cast<PUPropertyAbstractNode*>(node));
}

} // namespace

bool PULineAffectorTranslator::applyChildProperty(PUScriptCompiler*, PUAbstractNode* node)
{
    return applyMotionRule(lineAffectorRules, node);
}

bool PUAlignAffectorTranslator::applyChildProperty(PUScriptCompiler*, PUAbstractNode* node)
{
    return applyMotionRule(alignRules, node);
}

bool PUVelocityMatchingAffectorTranslator::applyChildProperty(PUScriptCompiler*, PUAbstractNode* node)
{
    return applyMotionRule(matchingRules, node);
}

bool PUCollisionAvoidanceAffectorTranslator::applyChildProperty(PUScriptCompiler*, PUAbstractNode* node)
{
    return applyMotionRule(avoidanceRules, node);
}

bool PUPathFollowerTranslator::applyChildProperty(PUScriptCompiler*, PUAbstractNode* node)
{
    return applyMotionRule(pathRules, node);
}

bool PUParticleFollowerTranslator::applyChildProperty(PUScriptCompiler*, PUAbstractNode* node)
{
    return applyMotionRule(followerRules, node);
}

} // namespace vexel
