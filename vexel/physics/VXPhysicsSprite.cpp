#include "vexel/physics/VXPhysicsSprite.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "vexel/core/VXDirector.h"
#include "vexel/core/VXEventDispatcher.h"
#include "vexel/core/VXEventListenerCustom.h"

namespace vexel {
namespace extension {

namespace physics_sprite {

// Single-precision factors: scripts written against the engine see the same angles.
constexpr float kDegreesToRadians = 0.017453292f;
constexpr float kRadiansToDegrees = 57.29578f;

bool isFinite(float x, float y)
{
    return std::isfinite(x) && std::isfinite(y);
}

} // namespace physics_sprite

PhysicsSprite* PhysicsSprite::createWithSpriteFrame(SpriteFrame* spriteFrame)
{
    return createAutoreleased(new (std::nothrow) PhysicsSprite(),
                              [&](PhysicsSprite* s) { return s->initWithSpriteFrame(spriteFrame); });
}

PhysicsSprite* PhysicsSprite::createWithSpriteFrameName(const std::string& spriteFrameName)
{
    return createAutoreleased(new (std::nothrow) PhysicsSprite(),
                              [&](PhysicsSprite* s) { return s->initWithSpriteFrameName(spriteFrameName); });
}

PhysicsSprite* PhysicsSprite::create(const std::string& filename)
{
    return createAutoreleased(new (std::nothrow) PhysicsSprite(),
                              [&](PhysicsSprite* s) { return s->initWithFile(filename); });
}

PhysicsSprite* PhysicsSprite::create(const std::string& filename, const Rect& rect)
{
    return createAutoreleased(new (std::nothrow) PhysicsSprite(),
                              [&](PhysicsSprite* s) { return s->initWithFile(filename, rect); });
}

PhysicsSprite::~PhysicsSprite()
{
    removeSyncListener();
}

void PhysicsSprite::setPosition(const Vec2& position)
{
    setPosition(position.x, position.y);
}

void PhysicsSprite::setPosition(float x, float y)
{
    if (!_CPBody) {
        Sprite::setPosition(x, y);
        return;
    }
    // Chipmunk's sanity checks abort on a position that is not a number.
    if (!physics_sprite::isFinite(x, y)) return;
    cpBodySetPosition(_CPBody, cpv(static_cast<cpFloat>(x), static_cast<cpFloat>(y)));
}

void PhysicsSprite::setPositionX(float x)
{
    setPosition(x, getPositionY());
}

void PhysicsSprite::setPositionY(float y)
{
    setPosition(getPositionX(), y);
}

const Vec2& PhysicsSprite::getPosition() const
{
    if (!_CPBody) return Sprite::getPosition();
    cpVect p = cpBodyGetPosition(_CPBody);
    _bodyPosition.set(static_cast<float>(p.x), static_cast<float>(p.y));
    return _bodyPosition;
}

void PhysicsSprite::getPosition(float* x, float* y) const
{
    if (!x || !y) return;
    const Vec2& position = getPosition();
    *x = position.x;
    *y = position.y;
}

float PhysicsSprite::getPositionX() const
{
    return getPosition().x;
}

float PhysicsSprite::getPositionY() const
{
    return getPosition().y;
}

void PhysicsSprite::setRotation(float rotation)
{
    if (_ignoreBodyRotation || !_CPBody) {
        Sprite::setRotation(rotation);
        return;
    }
    if (!std::isfinite(rotation)) return;
    cpBodySetAngle(_CPBody, -rotation * physics_sprite::kDegreesToRadians);
}

float PhysicsSprite::getRotation() const
{
    if (_ignoreBodyRotation || !_CPBody) return Sprite::getRotation();
    return static_cast<float>(cpBodyGetAngle(_CPBody)) * -physics_sprite::kRadiansToDegrees;
}

void PhysicsSprite::onEnter()
{
    Sprite::onEnter();
    if (_syncListener || !_director) return;
    _syncListener = _director->getEventDispatcher()->addCustomEventListener(
        Director::EVENT_AFTER_UPDATE, [this](EventCustom* event) { afterUpdate(event); });
    VX_SAFE_RETAIN(_syncListener);
}

void PhysicsSprite::onExit()
{
    removeSyncListener();
    Sprite::onExit();
}

void PhysicsSprite::removeSyncListener()
{
    if (!_syncListener) return;
    // The director may have ended, taking its dispatcher and every listener in it along.
    Director* director = Director::getInstanceIfCreated();
    if (director && director == _director && director->getEventDispatcher()) {
        director->getEventDispatcher()->removeEventListener(_syncListener);
    }
    _syncListener->release();
    _syncListener = nullptr;
}

void PhysicsSprite::afterUpdate(EventCustom*)
{
    if (!_CPBody) return;
    syncPhysicsTransform();
    // The transform just written stands for this frame: it is not rebuilt from position, rotation
    // and scale, yet the visit must see it as changed.
    _transformDirty = false;
    _rotationScaleDirty = true;
    _inverseDirty = true;
    _transformUpdated = true;
    setDirtyRecursively(true);
}

void PhysicsSprite::syncPhysicsTransform()
{
    if (!_CPBody) return;
    cpVect rotation = _ignoreBodyRotation ? cpvforangle(-_rotationZ_X * M_PI / 180.0) : cpBodyGetRotation(_CPBody);
    const double c = rotation.x;
    const double s = rotation.y;
    const double ax = _anchorPointInPoints.x;
    const double ay = _anchorPointInPoints.y;
    const double sx = _scaleX;
    const double sy = _scaleY;
    cpVect p = cpBodyGetPosition(_CPBody);
    float x = static_cast<float>(p.x + c * -ax * sx - s * -ay * sy);
    float y = static_cast<float>(p.y + s * -ax * sx + c * -ay * sy);
    if (_ignoreAnchorPointForPosition) {
        x += _anchorPointInPoints.x;
        y += _anchorPointInPoints.y;
    }
    const float m[16] = {
        static_cast<float>(c * sx),  static_cast<float>(s * sx), 0.0f, 0.0f,
        static_cast<float>(-s * sy), static_cast<float>(c * sy), 0.0f, 0.0f,
        0.0f,                        0.0f,                       1.0f, 0.0f,
        x,                           y,                          0.0f, 1.0f,
    };
    std::copy(m, m + 16, _transform.m);
}

} // namespace extension
} // namespace vexel
