#include "extensions/particle3d/VXPUCircleEmitter.h"

#include <cmath>

#include "extensions/particle3d/VXPUEmitterKinds.h"
#include "extensions/particle3d/VXPUParticleSystem3D.h"
#include "extensions/particle3d/VXPUPropertyRules.h"
#include "extensions/particle3d/VXPUVectorMath.h"

namespace vexel {

namespace {

constexpr double kTwoPi = 2 * 3.141592653589793;

} // namespace

PUCircleEmitter* PUCircleEmitter::create()
{
    return createEmitterOf<PUCircleEmitter>();
}

void PUCircleEmitter::setCircleAngle(float angle)
{
    _circleAngle = angle;
    _startCircleAngle = angle;
}

void PUCircleEmitter::setNormal(const Vec3& normal)
{
    _normal = normal;
    Vec3 a(0, 1, 0);
    Vec3 b = normal;
    b.normalize();
    float d = a.dot(b);
    if (d >= 1.0f) {
        _circleOrientation = Quaternion::identity();
    } else if (d < -0.999999f) {
        _circleOrientation.set(Vec3(1, 0, 0), 3.14159265f);
    } else {
        float k = std::sqrt((1 + d) * 2);
        Vec3 c;
        Vec3::cross(a, b, &c);
        _circleOrientation = Quaternion(c.x / k, c.y / k, c.z / k, k * 0.5f);
        _circleOrientation.normalize();
    }
}

void PUCircleEmitter::handleSystemStart()
{
    PUEmitter::handleSystemStart();
    _circleAngle = _startCircleAngle;
}

void PUCircleEmitter::setupParticlePosition(PUParticle3D* particle)
{
    float angle;
    if (_random) {
        auto& engine = RandomHelper::getEngine();
        double low = engine();
        double high = engine();
        angle = static_cast<float>((high * 4294967296.0 + low) / 18446744073709551616.0 * kTwoPi);
    } else {
        angle = _circleAngle + _step;
        if (static_cast<double>(angle) > kTwoPi) angle = static_cast<float>(static_cast<double>(angle) - kTwoPi);
        _circleAngle = angle;
    }
    _pointX = std::cos(angle);
    _pointZ = std::sin(angle);

    Quaternion orientation;
    if (PUParticleSystem3D* technique = getTechnique()) orientation = technique->getDerivedOrientation();
    orientation.multiply(_circleOrientation);
    Mat4 rotation;
    Mat4::createRotation(orientation, &rotation);
    Vec3 offset;
    rotation.transformVector(Vec3(_pointX * _radius * _emitterScale.x, 0, _radius * _pointZ * _emitterScale.z), &offset);
    placeParticle(particle, getDerivedPosition() + offset);
}

void PUCircleEmitter::setupParticleDirection(PUParticle3D* particle)
{
    if (!_autoDirection) {
        PUEmitter::setupParticleDirection(particle);
        return;
    }
    float angle = 0;
    generateEmissionAngle(angle);
    Mat4 rotation;
    Mat4::createRotation(_circleOrientation, &rotation);
    Vec3 radial;
    rotation.transformVector(Vec3(_pointX, 0, _pointZ), &radial);
    particle->direction = angle == 0 ? radial : PUVectorMath::randomConeDirection(radial, angle, _upVector);
    particle->emissionDirection = particle->direction;
}

PUEmitter* PUCircleEmitter::clone()
{
    return cloneEmitter(this);
}

void PUCircleEmitter::copyAttributesTo(PUEmitter* target)
{
    PUEmitter::copyAttributesTo(target);
    auto* circle = static_cast<PUCircleEmitter*>(target);
    circle->_radius = _radius;
    circle->_circleAngle = _circleAngle;
    circle->_startCircleAngle = _startCircleAngle;
    circle->_step = _step;
    circle->_random = _random;
    circle->_normal = _normal;
    circle->_circleOrientation = _circleOrientation;
}

namespace {

using Circle = PUCircleEmitter;

void applyNormal(Circle* emitter, PUPropertyAbstractNode* property)
{
    // Three numbers are read without the count check: further values are ignored.
    Vec3 normal;
    if (PUScriptTranslator::getVector3(property->values.begin(), property->values.end(), &normal))
        emitter->setNormal(normal);
}

const PUPropertyRule<Circle> circleRules[] = {
    {"radius", applyFloat<Circle, &Circle::setRadius>},
    {"circle_em_radius", applyFloat<Circle, &Circle::setRadius>},
    {"step", applyFloat<Circle, &Circle::setStep>},
    {"circle_em_step", applyFloat<Circle, &Circle::setStep>},
    {"angle", applyFloat<Circle, &Circle::setCircleAngle>},
    {"circle_em_angle", applyFloat<Circle, &Circle::setCircleAngle>},
    {"emit_random", applyBool<Circle, &Circle::setRandom>},
    {"circle_em_random", applyBool<Circle, &Circle::setRandom>},
    {"normal", applyNormal},
    {"circle_em_normal", applyNormal},
};

} // namespace

bool PUCircleEmitterTranslator::applyChildProperty(PUScriptCompiler*, PUAbstractNode* node)
{
    auto* emitter = emitterOfProperty<PUCircleEmitter>(node);
    return emitter && applyPropertyRule(circleRules, emitter, static_cast<PUPropertyAbstractNode*>(node));
}

} // namespace vexel
