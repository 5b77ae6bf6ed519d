#include "extensions/particle3d/VXPUTextureAnimator.h"

#include "extensions/particle3d/VXPUAffectorKinds.h"
#include "extensions/particle3d/VXPUParticleSystem3D.h"
#include "extensions/particle3d/VXPUPropertyRules.h"
#include "extensions/particle3d/VXPURandom.h"

namespace vexel {

PUTextureAnimator* PUTextureAnimator::create()
{
    return createAffectorOf<PUTextureAnimator>();
}

void PUTextureAnimator::setCellTime(float seconds)
{
    _cellTime = seconds;
    _cellTimeSet = true;
}

uint16_t PUTextureAnimator::randomCell() const
{
    float cell = _firstCell + (_lastCell + 0.999f - _firstCell) * puEngineUnit();
    return static_cast<uint16_t>(cell > 0 ? static_cast<unsigned>(cell) : 0);
}

void PUTextureAnimator::initEmittedParticle(PUParticle3D* particle)
{
    particle->textureCoord = _randomFirstCell ? randomCell() : _firstCell;
    if (_cellTimeSet) return;
    int cells = static_cast<int>(_lastCell) - static_cast<int>(_firstCell);
    // A reversed range is one cell.
    if (cells < 0) cells = 0;
    switch (_cellOrder) {
    case CELLS_LOOP: particle->textureAnimationStep = particle->timeToLive / (cells + 1); break;
    case CELLS_UP_DOWN: particle->textureAnimationStep = particle->timeToLive / (2 * cells + 1); break;
    case CELLS_RANDOM: particle->textureAnimationStep = particle->timeToLive; break;
    }
}

void PUTextureAnimator::beforeParticlePass(float dt)
{
    if (!_cellTimeSet) return;
    _advanceCells = false;
    _cellTimeElapsed += dt;
    if (_cellTimeElapsed > _cellTime) {
        _cellTimeElapsed -= _cellTime;
        _advanceCells = true;
    }
}

void PUTextureAnimator::affectParticle(PUParticle3D* particle, float dt)
{
    if (_cellTimeSet) {
        if (_advanceCells) nextCell(particle);
        return;
    }
    particle->textureAnimationElapsed += dt;
    if (particle->textureAnimationElapsed > particle->textureAnimationStep) {
        particle->textureAnimationElapsed -= particle->textureAnimationStep;
        nextCell(particle);
    }
}

void PUTextureAnimator::nextCell(PUParticle3D* particle)
{
    uint16_t& cell = particle->textureCoord;
    switch (_cellOrder) {
    case CELLS_LOOP: cell = cell < _lastCell ? static_cast<uint16_t>(cell + 1) : _firstCell; break;
    case CELLS_UP_DOWN:
        if (particle->textureAnimationAscending) {
            if (cell >= _lastCell) {
                cell = static_cast<uint16_t>(cell - 1);
                particle->textureAnimationAscending = false;
            } else {
                cell = static_cast<uint16_t>(cell + 1);
            }
        } else if (cell <= _firstCell) {
            cell = static_cast<uint16_t>(cell + 1);
            particle->textureAnimationAscending = true;
        } else {
            cell = static_cast<uint16_t>(cell - 1);
        }
        break;
    case CELLS_RANDOM: cell = randomCell(); break;
    }
}

void PUTextureAnimator::copyAttributesTo(PUAffector* target)
{
    PUAffector::copyAttributesTo(target);
    auto* animator = static_cast<PUTextureAnimator*>(target);
    animator->_cellTime = _cellTime;
    animator->_cellTimeSet = _cellTimeSet;
    animator->_cellOrder = _cellOrder;
    animator->_firstCell = _firstCell;
    animator->_lastCell = _lastCell;
    animator->_randomFirstCell = _randomFirstCell;
}

PUTextureRotator* PUTextureRotator::create()
{
    return createAffectorOf<PUTextureRotator>();
}

PUTextureRotator::PUTextureRotator()
    : _rotationAttribute(new (std::nothrow) PUDynamicAttributeFixed(0)),
      _rotationSpeedAttribute(new (std::nothrow) PUDynamicAttributeFixed(10))
{
}

PUTextureRotator::~PUTextureRotator()
{
    replaceAttribute(_rotationAttribute, nullptr);
    replaceAttribute(_rotationSpeedAttribute, nullptr);
}

void PUTextureRotator::setDynRotation(PUDynamicAttribute* attribute)
{
    replaceAttribute(_rotationAttribute, attribute);
}

void PUTextureRotator::setDynRotationSpeed(PUDynamicAttribute* attribute)
{
    replaceAttribute(_rotationSpeedAttribute, attribute);
}

void PUTextureRotator::initEmittedParticle(PUParticle3D* particle)
{
    PUParticleSystem3D* technique = getTechnique();
    float elapsed = technique ? technique->getTimeElapsedSinceStart() : 0;
    particle->textureRotation = _dynamicAttributeHelper.evaluate(_rotationAttribute, elapsed, 0);
    particle->textureRotationSpeed = _dynamicAttributeHelper.evaluate(_rotationSpeedAttribute, particle->lifeFraction, 0);
}

void PUTextureRotator::affectParticle(PUParticle3D* particle, float dt)
{
    float speed = _useOwnRotation ? particle->textureRotationSpeed
                                  : _dynamicAttributeHelper.evaluate(_rotationSpeedAttribute, particle->lifeFraction, 0);
    _frameRotation = speed * dt;
    float angle = particle->textureRotation + _frameRotation;
    if (angle > _fullTurn) angle -= _fullTurn;
    particle->textureRotation = angle;
}

void PUTextureRotator::copyAttributesTo(PUAffector* target)
{
    PUAffector::copyAttributesTo(target);
    auto* rotator = static_cast<PUTextureRotator*>(target);
    rotator->setDynRotation(cloneAttribute(_rotationAttribute));
    rotator->setDynRotationSpeed(cloneAttribute(_rotationSpeedAttribute));
    rotator->_useOwnRotation = _useOwnRotation;
}

PUGeometryRotator* PUGeometryRotator::create()
{
    return createAffectorOf<PUGeometryRotator>();
}

PUGeometryRotator::PUGeometryRotator() : _rotationSpeedAttribute(new (std::nothrow) PUDynamicAttributeFixed(10)) {}

PUGeometryRotator::~PUGeometryRotator()
{
    replaceAttribute(_rotationSpeedAttribute, nullptr);
}

void PUGeometryRotator::setDynRotationSpeed(PUDynamicAttribute* attribute)
{
    replaceAttribute(_rotationSpeedAttribute, attribute);
}

void PUGeometryRotator::setRotationAxis(const Vec3& axis)
{
    _rotationAxis = axis;
    _rotationAxisSet = true;
}

void PUGeometryRotator::initEmittedParticle(PUParticle3D* particle)
{
    if (!_rotationAxisSet) {
        float x = 2 * puRandomUnit() - 1;
        float y = 2 * puRandomUnit() - 1;
        float z = 2 * puRandomUnit() - 1;
        float w = 2 * puRandomUnit() - 1;
        particle->orientation = Quaternion(x, y, z, w);
        particle->orientation.normalize();
        float ax = puRandomUnit();
        float ay = puRandomUnit();
        float az = puRandomUnit();
        particle->rotationAxis = Vec3(ax, ay, az);
        particle->rotationAxis.normalize();
    }
    if (_useOwnRotation)
        particle->rotationSpeed = _dynamicAttributeHelper.evaluate(_rotationSpeedAttribute, particle->lifeFraction, 0);
}

void PUGeometryRotator::affectParticle(PUParticle3D* particle, float dt)
{
    float speed = _useOwnRotation ? particle->rotationSpeed
                                  : _dynamicAttributeHelper.evaluate(_rotationSpeedAttribute, particle->lifeFraction, 0);
    _frameRotation = speed * dt;
    Quaternion::createFromAxisAngle(_rotationAxisSet ? _rotationAxis : particle->rotationAxis, _frameRotation,
                                    &_frameQuaternion);
    Quaternion orientation = _frameQuaternion;
    orientation.multiply(particle->orientation);
    particle->orientation = orientation;
}

void PUGeometryRotator::copyAttributesTo(PUAffector* target)
{
    PUAffector::copyAttributesTo(target);
    auto* rotator = static_cast<PUGeometryRotator*>(target);
    rotator->setDynRotationSpeed(cloneAttribute(_rotationSpeedAttribute));
    rotator->_useOwnRotation = _useOwnRotation;
    rotator->_rotationAxis = _rotationAxis;
    rotator->_rotationAxisSet = _rotationAxisSet;
}

PURandomiser* PURandomiser::create()
{
    return createAffectorOf<PURandomiser>();
}

void PURandomiser::setTimeStep(float seconds)
{
    _timeStep = seconds;
    _stepElapsed = seconds;
}

void PURandomiser::beforeParticlePass(float dt)
{
    PUParticleSystem3D* technique = getTechnique();
    if (!technique || technique->getAliveParticleCount() < 1) return;
    _stepElapsed += dt;
    if (_stepElapsed > _timeStep) {
        _stepElapsed -= _timeStep;
        _stepDue = true;
    }
}

void PURandomiser::affectParticle(PUParticle3D* particle, float)
{
    if (!_stepDue) return;
    float r1 = 2 * puRandomUnit() - 1;
    float r2 = 2 * puRandomUnit() - 1;
    float r3 = 2 * puRandomUnit() - 1;
    if (_useDirection) {
        particle->direction += Vec3(_maxDeviation.x * r1, _maxDeviation.y * r2, _maxDeviation.z * r3);
    } else if (!particle->frozen) {
        particle->position += Vec3(_affectorScale.x * _maxDeviation.x * r1, _affectorScale.y * _maxDeviation.y * r2,
                                   _affectorScale.z * _maxDeviation.z * r3);
    }
}

void PURandomiser::copyAttributesTo(PUAffector* target)
{
    PUAffector::copyAttributesTo(target);
    auto* randomiser = static_cast<PURandomiser*>(target);
    randomiser->_maxDeviation = _maxDeviation;
    randomiser->_timeStep = _timeStep;
    randomiser->_stepElapsed = _timeStep;
    randomiser->_useDirection = _useDirection;
}

namespace {

using Animator = PUTextureAnimator;
using TextureRotator = PUTextureRotator;
using GeometryRotator = PUGeometryRotator;
using Randomiser = PURandomiser;

template <void (Animator::*Setter)(uint16_t)>
void applyCell(Animator* animator, PUPropertyAbstractNode* property)
{
    unsigned value = 0;
    if (PUScriptTranslator::readUInt(property, &value)) (animator->*Setter)(static_cast<uint16_t>(value));
}

void applyCellOrder(Animator* animator, PUPropertyAbstractNode* property)
{
    std::string word;
    if (!PUScriptTranslator::readSingle(property, &word)) return;
    if (word == "loop") animator->setCellOrder(Animator::CELLS_LOOP);
    if (word == "up_down") animator->setCellOrder(Animator::CELLS_UP_DOWN);
    if (word == "random") animator->setCellOrder(Animator::CELLS_RANDOM);
}

const PUPropertyRule<Animator> animatorRules[] = {
    {"time_step", applyFloat<Animator, &Animator::setCellTime>},
    {"time_step_animation", applyFloat<Animator, &Animator::setCellTime>},
    {"texture_coords_start", applyCell<&Animator::setFirstCell>},
    {"start_texture_coords_range", applyCell<&Animator::setFirstCell>},
    {"texture_coords_end", applyCell<&Animator::setLastCell>},
    {"end_texture_coords_range", applyCell<&Animator::setLastCell>},
    {"texture_animation_type", applyCellOrder},
    {"texture_start_random", applyBool<Animator, &Animator::setRandomFirstCell>},
};

const PUPropertyRule<TextureRotator> textureRotatorRules[] = {
    {"use_own_rotation", applyBool<TextureRotator, &TextureRotator::setUseOwnRotation>},
    {"tex_rot_use_own_rotation", applyBool<TextureRotator, &TextureRotator::setUseOwnRotation>},
    {"rotation_speed", applyFixedAttribute<TextureRotator, &TextureRotator::setDynRotationSpeed>},
    {"tex_rot_speed", applyFixedAttribute<TextureRotator, &TextureRotator::setDynRotationSpeed>},
    {"rotation", applyFixedAttribute<TextureRotator, &TextureRotator::setDynRotation>},
    {"tex_rot_rotation", applyFixedAttribute<TextureRotator, &TextureRotator::setDynRotation>},
};

const std::pair<const char*, void (TextureRotator::*)(PUDynamicAttribute*)> textureRotatorObjects[] = {
    {"rotation_speed", &TextureRotator::setDynRotationSpeed},
    {"tex_rot_speed", &TextureRotator::setDynRotationSpeed},
    {"rotation", &TextureRotator::setDynRotation},
    {"tex_rot_rotation", &TextureRotator::setDynRotation},
};

const PUPropertyRule<GeometryRotator> geometryRotatorRules[] = {
    {"use_own_rotation", applyBool<GeometryRotator, &GeometryRotator::setUseOwnRotation>},
    {"geom_rot_use_own_rotation", applyBool<GeometryRotator, &GeometryRotator::setUseOwnRotation>},
    {"rotation_speed", applyFixedAttribute<GeometryRotator, &GeometryRotator::setDynRotationSpeed>},
    {"geom_rot_rotation_speed", applyFixedAttribute<GeometryRotator, &GeometryRotator::setDynRotationSpeed>},
    {"rotation_axis", applyVector3<GeometryRotator, &GeometryRotator::setRotationAxis>},
    {"geom_rot_axis", applyVector3<GeometryRotator, &GeometryRotator::setRotationAxis>},
};

const std::pair<const char*, void (GeometryRotator::*)(PUDynamicAttribute*)> geometryRotatorObjects[] = {
    {"rotation_speed", &GeometryRotator::setDynRotationSpeed},
    {"geom_rot_rotation_speed", &GeometryRotator::setDynRotationSpeed},
};

const PUPropertyRule<Randomiser> randomiserRules[] = {
    {"max_deviation_x", applyFloat<Randomiser, &Randomiser::setMaxDeviationX>},
    {"rand_aff_max_deviation_x", applyFloat<Randomiser, &Randomiser::setMaxDeviationX>},
    {"max_deviation_y", applyFloat<Randomiser, &Randomiser::setMaxDeviationY>},
    {"rand_aff_max_deviation_y", applyFloat<Randomiser, &Randomiser::setMaxDeviationY>},
    {"max_deviation_z", applyFloat<Randomiser, &Randomiser::setMaxDeviationZ>},
    {"rand_aff_max_deviation_z", applyFloat<Randomiser, &Randomiser::setMaxDeviationZ>},
    {"time_step", applyFloat<Randomiser, &Randomiser::setTimeStep>},
    {"rand_aff_time_step", applyFloat<Randomiser, &Randomiser::setTimeStep>},
    {"use_direction", applyBool<Randomiser, &Randomiser::setUseDirection>},
    {"rand_aff_direction", applyBool<Randomiser, &Randomiser::setUseDirection>},
};

} // namespace

bool PUTextureAnimatorTranslator::applyChildProperty(PUScriptCompiler*, PUAbstractNode* node)
{
    auto* affector = affectorOfNode<Animator>(node);
    return affector && applyPropertyRule(animatorRules, affector, static_cast<PUPropertyAbstractNode*>(node));
}

bool PUTextureRotatorTranslator::applyChildProperty(PUScriptCompiler*, PUAbstractNode* node)
{
    auto* affector = affectorOfNode<TextureRotator>(node);
    return affector && applyPropertyRule(textureRotatorRules, affector, static_cast<PUPropertyAbstractNode*>(node));
}

bool PUTextureRotatorTranslator::applyChildObject(PUScriptCompiler* compiler, PUAbstractNode* node)
{
    auto* affector = affectorOfNode<TextureRotator>(node);
    return affector && applyAttributeObject(textureRotatorObjects, compiler, affector, node);
}

bool PUGeometryRotatorTranslator::applyChildProperty(PUScriptCompiler*, PUAbstractNode* node)
{
    auto* affector = affectorOfNode<GeometryRotator>(node);
    return affector && applyPropertyRule(geometryRotatorRules, affector, static_cast<PUPropertyAbstractNode*>(node));
}

bool PUGeometryRotatorTranslator::applyChildObject(PUScriptCompiler* compiler, PUAbstractNode* node)
{
    auto* affector = affectorOfNode<GeometryRotator>(node);
    return affector && applyAttributeObject(geometryRotatorObjects, compiler, affector, node);
}

bool PURandomiserTranslator::applyChildProperty(PUScriptCompiler*, PUAbstractNode* node)
{
    auto* affector = affectorOfNode<Randomiser>(node);
    return affector && applyPropertyRule(randomiserRules, affector, static_cast<PUPropertyAbstractNode*>(node));
}

} // namespace vexel
