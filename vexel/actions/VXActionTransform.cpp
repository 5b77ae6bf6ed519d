#include "vexel/actions/VXActionTransform.h"

#include <cmath>
#include <new>

#include "vexel/actions/VXTweenFunction.h"
#include "vexel/scene/VXNode.h"

namespace vexel {

namespace action_transform_detail {

// The short way from a start angle (taken modulo 360, keeping its sign) to a destination: at most
// one correction each way, so a destination far outside one turn is not reduced further.
void shortestTurn(float* start, float destination, float* diff)
{
    *start = std::fmod(*start, 360.0f);
    *diff = destination - *start;
    if (*diff > 180.0f) *diff -= 360.0f;
    if (*diff < -180.0f) *diff += 360.0f;
}

float shortestSkew(float delta)
{
    if (delta > 180.0f) delta -= 360.0f;
    if (delta < -180.0f) delta += 360.0f;
    return delta;
}

// Reads the start rotation: the 3D rotation, or the two skew rotations.
Vec3 startRotation(Node* target, bool is3D)
{
    if (is3D) return target->getRotation3D();
    return Vec3(target->getRotationSkewX(), target->getRotationSkewY(), 0.0f);
}

void applyRotation(Node* target, bool is3D, const Vec3& start, const Vec3& diff, float t)
{
    if (is3D) {
        target->setRotation3D(start + diff * t);
    } else if (start.x == start.y && diff.x == diff.y) {
        target->setRotation(start.x + diff.x * t);
    } else {
        target->setRotationSkewX(start.x + diff.x * t);
        target->setRotationSkewY(start.y + diff.y * t);
    }
}

} // namespace action_transform_detail

// ---- RotateTo

RotateTo* RotateTo::create(float duration, float dstAngle)
{
    return create(duration, dstAngle, dstAngle);
}

RotateTo* RotateTo::create(float duration, float dstAngleX, float dstAngleY)
{
    return createAutoreleased(new (std::nothrow) RotateTo(), [&](RotateTo* created) {
        return created->initWithDuration(duration, dstAngleX, dstAngleY);
    });
}

RotateTo* RotateTo::create(float duration, const Vec3& dstAngle3D)
{
    return createAutoreleased(new (std::nothrow) RotateTo(),
                              [&](RotateTo* created) { return created->initWithDuration(duration, dstAngle3D); });
}

bool RotateTo::initWithDuration(float duration, float dstAngleX, float dstAngleY)
{
    ActionInterval::initWithDuration(duration);
    _is3D = false;
    _dstAngle = Vec3(dstAngleX, dstAngleY, 0.0f);
    return true;
}

bool RotateTo::initWithDuration(float duration, const Vec3& dstAngle3D)
{
    ActionInterval::initWithDuration(duration);
    _is3D = true;
    _dstAngle = dstAngle3D;
    return true;
}

RotateTo* RotateTo::clone() const
{
    if (_is3D) return RotateTo::create(_duration, _dstAngle);
    return RotateTo::create(_duration, _dstAngle.x, _dstAngle.y);
}

RotateTo* RotateTo::reverse() const
{
    return nullptr;
}

void RotateTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    if (!target) return;
    _startAngle = action_transform_detail::startRotation(target, _is3D);
    action_transform_detail::shortestTurn(&_startAngle.x, _dstAngle.x, &_diffAngle.x);
    action_transform_detail::shortestTurn(&_startAngle.y, _dstAngle.y, &_diffAngle.y);
    action_transform_detail::shortestTurn(&_startAngle.z, _dstAngle.z, &_diffAngle.z);
}

void RotateTo::update(float time)
{
    if (_target) action_transform_detail::applyRotation(_target, _is3D, _startAngle, _diffAngle, time);
}

// ---- RotateBy

RotateBy* RotateBy::create(float duration, float deltaAngle)
{
    return create(duration, deltaAngle, deltaAngle);
}

RotateBy* RotateBy::create(float duration, float deltaAngleX, float deltaAngleY)
{
    return createAutoreleased(new (std::nothrow) RotateBy(), [&](RotateBy* created) {
        return created->initWithDuration(duration, deltaAngleX, deltaAngleY);
    });
}

RotateBy* RotateBy::create(float duration, const Vec3& deltaAngle3D)
{
    return createAutoreleased(new (std::nothrow) RotateBy(),
                              [&](RotateBy* created) { return created->initWithDuration(duration, deltaAngle3D); });
}

bool RotateBy::initWithDuration(float duration, float deltaAngle)
{
    return initWithDuration(duration, deltaAngle, deltaAngle);
}

bool RotateBy::initWithDuration(float duration, float deltaAngleX, float deltaAngleY)
{
    ActionInterval::initWithDuration(duration);
    _is3D = false;
    _deltaAngle = Vec3(deltaAngleX, deltaAngleY, 0.0f);
    return true;
}

bool RotateBy::initWithDuration(float duration, const Vec3& deltaAngle3D)
{
    ActionInterval::initWithDuration(duration);
    _is3D = true;
    _deltaAngle = deltaAngle3D;
    return true;
}

RotateBy* RotateBy::clone() const
{
    if (_is3D) return RotateBy::create(_duration, _deltaAngle);
    return RotateBy::create(_duration, _deltaAngle.x, _deltaAngle.y);
}

RotateBy* RotateBy::reverse() const
{
    if (_is3D) return RotateBy::create(_duration, -_deltaAngle);
    return RotateBy::create(_duration, -_deltaAngle.x, -_deltaAngle.y);
}

void RotateBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    if (target) _startAngle = action_transform_detail::startRotation(target, _is3D);
}

void RotateBy::update(float time)
{
    if (_target) action_transform_detail::applyRotation(_target, _is3D, _startAngle, _deltaAngle, time);
}

// ---- MoveBy

MoveBy* MoveBy::create(float duration, const Vec2& deltaPosition)
{
    return create(duration, Vec3(deltaPosition.x, deltaPosition.y, 0.0f));
}

MoveBy* MoveBy::create(float duration, const Vec3& deltaPosition)
{
    return createAutoreleased(new (std::nothrow) MoveBy(),
                              [&](MoveBy* created) { return created->initWithDuration(duration, deltaPosition); });
}

bool MoveBy::initWithDuration(float duration, const Vec2& deltaPosition)
{
    return initWithDuration(duration, Vec3(deltaPosition.x, deltaPosition.y, 0.0f));
}

bool MoveBy::initWithDuration(float duration, const Vec3& deltaPosition)
{
    ActionInterval::initWithDuration(duration);
    _positionDelta = deltaPosition;
    return true;
}

MoveBy* MoveBy::clone() const
{
    return MoveBy::create(_duration, _positionDelta);
}

MoveBy* MoveBy::reverse() const
{
    return MoveBy::create(_duration, -_positionDelta);
}

void MoveBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    if (target) _previousPosition = _startPosition = target->getPosition3D();
}

void MoveBy::update(float time)
{
    if (!_target) return;
    Vec3 current = _target->getPosition3D();
    _startPosition += current - _previousPosition;
    Vec3 position = _startPosition + _positionDelta * time;
    _target->setPosition3D(position);
    _previousPosition = position;
}

// ---- MoveTo

MoveTo* MoveTo::create(float duration, const Vec2& position)
{
    return create(duration, Vec3(position.x, position.y, 0.0f));
}

MoveTo* MoveTo::create(float duration, const Vec3& position)
{
    return createAutoreleased(new (std::nothrow) MoveTo(),
                              [&](MoveTo* created) { return created->initWithDuration(duration, position); });
}

bool MoveTo::initWithDuration(float duration, const Vec2& position)
{
    return initWithDuration(duration, Vec3(position.x, position.y, 0.0f));
}

bool MoveTo::initWithDuration(float duration, const Vec3& position)
{
    ActionInterval::initWithDuration(duration);
    _endPosition = position;
    return true;
}

MoveTo* MoveTo::clone() const
{
    return MoveTo::create(_duration, _endPosition);
}

MoveTo* MoveTo::reverse() const
{
    return nullptr;
}

void MoveTo::startWithTarget(Node* target)
{
    MoveBy::startWithTarget(target);
    if (target) _positionDelta = _endPosition - target->getPosition3D();
}

// ---- SkewTo

SkewTo* SkewTo::create(float duration, float skewX, float skewY)
{
    return createAutoreleased(new (std::nothrow) SkewTo(),
                              [&](SkewTo* created) { return created->initWithDuration(duration, skewX, skewY); });
}

bool SkewTo::initWithDuration(float duration, float skewX, float skewY)
{
    ActionInterval::initWithDuration(duration);
    _endSkewX = skewX;
    _endSkewY = skewY;
    return true;
}

SkewTo* SkewTo::clone() const
{
    return SkewTo::create(_duration, _endSkewX, _endSkewY);
}

SkewTo* SkewTo::reverse() const
{
    return nullptr;
}

void SkewTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    if (!target) return;
    _startSkewX = std::fmod(target->getSkewX(), 180.0f);
    _startSkewY = std::fmod(target->getSkewY(), 360.0f);
    _deltaX = action_transform_detail::shortestSkew(_endSkewX - _startSkewX);
    _deltaY = action_transform_detail::shortestSkew(_endSkewY - _startSkewY);
}

void SkewTo::update(float time)
{
    if (!_target) return;
    _target->setSkewX(_startSkewX + _deltaX * time);
    _target->setSkewY(_startSkewY + _deltaY * time);
}

// ---- SkewBy

SkewBy* SkewBy::create(float duration, float deltaSkewX, float deltaSkewY)
{
    return createAutoreleased(new (std::nothrow) SkewBy(), [&](SkewBy* created) {
        return created->initWithDuration(duration, deltaSkewX, deltaSkewY);
    });
}

bool SkewBy::initWithDuration(float duration, float deltaSkewX, float deltaSkewY)
{
    SkewTo::initWithDuration(duration, deltaSkewX, deltaSkewY);
    _skewX = deltaSkewX;
    _skewY = deltaSkewY;
    return true;
}

SkewBy* SkewBy::clone() const
{
    return SkewBy::create(_duration, _skewX, _skewY);
}

SkewBy* SkewBy::reverse() const
{
    return SkewBy::create(_duration, -_skewX, -_skewY);
}

void SkewBy::startWithTarget(Node* target)
{
    SkewTo::startWithTarget(target);
    _deltaX = _skewX;
    _deltaY = _skewY;
    _endSkewX = _startSkewX + _deltaX;
    _endSkewY = _startSkewY + _deltaY;
}

// ---- JumpBy

JumpBy* JumpBy::create(float duration, const Vec2& position, float height, int jumps)
{
    // A refused count still gives an action, one that keeps the node still.
    auto* jump = new (std::nothrow) JumpBy();
    if (!jump) return nullptr;
    jump->initWithDuration(duration, position, height, jumps);
    jump->autorelease();
    return jump;
}

bool JumpBy::initWithDuration(float duration, const Vec2& position, float height, int jumps)
{
    if (jumps < 0) return false;
    ActionInterval::initWithDuration(duration);
    _delta = position;
    _height = height;
    _jumps = jumps;
    return true;
}

JumpBy* JumpBy::clone() const
{
    return JumpBy::create(_duration, _delta, _height, _jumps);
}

JumpBy* JumpBy::reverse() const
{
    return JumpBy::create(_duration, -_delta, _height, _jumps);
}

void JumpBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    if (target) _previousPos = _startPosition = target->getPosition();
}

void JumpBy::update(float time)
{
    if (!_target) return;
    float frac = std::fmod(time * static_cast<float>(_jumps), 1.0f);
    float y = _height * 4.0f * frac * (1.0f - frac) + _delta.y * time;
    float x = _delta.x * time;
    Vec2 current = _target->getPosition();
    _startPosition += current - _previousPos;
    Vec2 position = _startPosition + Vec2(x, y);
    _target->setPosition(position);
    _previousPos = position;
}

// ---- JumpTo

JumpTo* JumpTo::create(float duration, const Vec2& position, float height, int jumps)
{
    auto* jump = new (std::nothrow) JumpTo();
    if (!jump) return nullptr;
    jump->initWithDuration(duration, position, height, jumps);
    jump->autorelease();
    return jump;
}

bool JumpTo::initWithDuration(float duration, const Vec2& position, float height, int jumps)
{
    if (jumps < 0) return false;
    ActionInterval::initWithDuration(duration);
    _endPosition = position;
    _height = height;
    _jumps = jumps;
    return true;
}

JumpTo* JumpTo::clone() const
{
    return JumpTo::create(_duration, _endPosition, _height, _jumps);
}

JumpTo* JumpTo::reverse() const
{
    return nullptr;
}

void JumpTo::startWithTarget(Node* target)
{
    JumpBy::startWithTarget(target);
    // A refused jump is left at zero, its duration included, and keeps the node still.
    if (target && _duration != 0.0f) _delta = _endPosition - _startPosition;
}

// ---- BezierBy

BezierBy* BezierBy::create(float duration, const vxBezierConfig& config)
{
    return createAutoreleased(new (std::nothrow) BezierBy(),
                              [&](BezierBy* created) { return created->initWithDuration(duration, config); });
}

bool BezierBy::initWithDuration(float duration, const vxBezierConfig& config)
{
    ActionInterval::initWithDuration(duration);
    _config = config;
    return true;
}

BezierBy* BezierBy::clone() const
{
    return BezierBy::create(_duration, _config);
}

BezierBy* BezierBy::reverse() const
{
    vxBezierConfig reversed;
    reversed.endPosition = -_config.endPosition;
    reversed.controlPoint1 = _config.controlPoint2 - _config.endPosition;
    reversed.controlPoint2 = _config.controlPoint1 - _config.endPosition;
    return BezierBy::create(_duration, reversed);
}

void BezierBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    if (target) _previousPosition = _startPosition = target->getPosition();
}

void BezierBy::update(float time)
{
    if (!_target) return;
    float x = easing::bezierAt(0.0f, _config.controlPoint1.x, _config.controlPoint2.x, _config.endPosition.x, time);
    float y = easing::bezierAt(0.0f, _config.controlPoint1.y, _config.controlPoint2.y, _config.endPosition.y, time);
    Vec2 current = _target->getPosition();
    _startPosition += current - _previousPosition;
    Vec2 position = _startPosition + Vec2(x, y);
    _target->setPosition(position);
    _previousPosition = position;
}

// ---- BezierTo

BezierTo* BezierTo::create(float duration, const vxBezierConfig& config)
{
    return createAutoreleased(new (std::nothrow) BezierTo(),
                              [&](BezierTo* created) { return created->initWithDuration(duration, config); });
}

bool BezierTo::initWithDuration(float duration, const vxBezierConfig& config)
{
    ActionInterval::initWithDuration(duration);
    _toConfig = config;
    return true;
}

BezierTo* BezierTo::clone() const
{
    return BezierTo::create(_duration, _toConfig);
}

BezierTo* BezierTo::reverse() const
{
    return nullptr;
}

void BezierTo::startWithTarget(Node* target)
{
    BezierBy::startWithTarget(target);
    _config.endPosition = _toConfig.endPosition - _startPosition;
    _config.controlPoint1 = _toConfig.controlPoint1 - _startPosition;
    _config.controlPoint2 = _toConfig.controlPoint2 - _startPosition;
}

// ---- ScaleTo

ScaleTo* ScaleTo::create(float duration, float scale)
{
    return create(duration, scale, scale, scale);
}

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY)
{
    return create(duration, scaleX, scaleY, 1.0f);
}

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY, float scaleZ)
{
    return createAutoreleased(new (std::nothrow) ScaleTo(), [&](ScaleTo* created) {
        return created->initWithDuration(duration, scaleX, scaleY, scaleZ);
    });
}

bool ScaleTo::initWithDuration(float duration, float scale)
{
    return initWithDuration(duration, scale, scale, scale);
}

bool ScaleTo::initWithDuration(float duration, float scaleX, float scaleY)
{
    return initWithDuration(duration, scaleX, scaleY, 1.0f);
}

bool ScaleTo::initWithDuration(float duration, float scaleX, float scaleY, float scaleZ)
{
    ActionInterval::initWithDuration(duration);
    _endScaleX = scaleX;
    _endScaleY = scaleY;
    _endScaleZ = scaleZ;
    return true;
}

ScaleTo* ScaleTo::clone() const
{
    return ScaleTo::create(_duration, _endScaleX, _endScaleY, _endScaleZ);
}

ScaleTo* ScaleTo::reverse() const
{
    return nullptr;
}

void ScaleTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    if (!target) return;
    _startScaleX = target->getScaleX();
    _startScaleY = target->getScaleY();
    _startScaleZ = target->getScaleZ();
    _deltaX = _endScaleX - _startScaleX;
    _deltaY = _endScaleY - _startScaleY;
    _deltaZ = _endScaleZ - _startScaleZ;
}

void ScaleTo::update(float time)
{
    if (!_target) return;
    _target->setScaleX(_startScaleX + _deltaX * time);
    _target->setScaleY(_startScaleY + _deltaY * time);
    _target->setScaleZ(_startScaleZ + _deltaZ * time);
}

// ---- ScaleBy

ScaleBy* ScaleBy::create(float duration, float scale)
{
    return create(duration, scale, scale, scale);
}

ScaleBy* ScaleBy::create(float duration, float scaleX, float scaleY)
{
    return create(duration, scaleX, scaleY, 1.0f);
}

ScaleBy* ScaleBy::create(float duration, float scaleX, float scaleY, float scaleZ)
{
    return createAutoreleased(new (std::nothrow) ScaleBy(), [&](ScaleBy* created) {
        return created->initWithDuration(duration, scaleX, scaleY, scaleZ);
    });
}

ScaleBy* ScaleBy::clone() const
{
    return ScaleBy::create(_duration, _endScaleX, _endScaleY, _endScaleZ);
}

ScaleBy* ScaleBy::reverse() const
{
    return ScaleBy::create(_duration, 1.0f / _endScaleX, 1.0f / _endScaleY, 1.0f / _endScaleZ);
}

void ScaleBy::startWithTarget(Node* target)
{
    ScaleTo::startWithTarget(target);
    _deltaX = _startScaleX * _endScaleX - _startScaleX;
    _deltaY = _startScaleY * _endScaleY - _startScaleY;
    _deltaZ = _startScaleZ * _endScaleZ - _startScaleZ;
}

} // namespace vexel
