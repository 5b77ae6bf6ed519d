#include "vexel/editor-support/vexelbuilder/VXBAnimationActions.h"

#include <new>

#include "vexel/audio/VXSimpleAudioEngine.h"
#include "vexel/scene/VXSprite.h"
#include "vexel/scene/VXSpriteFrame.h"

using namespace vexel;

namespace vexelbuilder {

VXBSetSpriteFrame* VXBSetSpriteFrame::create(SpriteFrame* spriteFrame)
{
    auto* action = new (std::nothrow) VXBSetSpriteFrame();
    if (!action) return nullptr;
    action->_spriteFrame = spriteFrame;
    VX_SAFE_RETAIN(spriteFrame);
    action->autorelease();
    return action;
}

VXBSetSpriteFrame::~VXBSetSpriteFrame() { VX_SAFE_RELEASE(_spriteFrame); }

void VXBSetSpriteFrame::update(float time)
{
    (void)time;
    if (auto* sprite = dynamic_cast<Sprite*>(_target); sprite && _spriteFrame) sprite->setSpriteFrame(_spriteFrame);
}

VXBSetSpriteFrame* VXBSetSpriteFrame::clone() const { return create(_spriteFrame); }

VXBSoundEffect* VXBSoundEffect::actionWithSoundFile(const std::string& file, float pitch, float pan, float gain)
{
    auto* action = new (std::nothrow) VXBSoundEffect();
    if (!action) return nullptr;
    action->_soundFile = file;
    action->_pitch = pitch;
    action->_pan = pan;
    action->_gain = gain;
    action->autorelease();
    return action;
}

void VXBSoundEffect::update(float time)
{
    (void)time;
    VexelAudio::SimpleAudioEngine::getInstance()->playEffect(_soundFile.c_str(), false, 1.0f, 0.0f, 1.0f);
}

VXBSoundEffect* VXBSoundEffect::clone() const { return actionWithSoundFile(_soundFile, _pitch, _pan, _gain); }

VXBRotateTo* VXBRotateTo::create(float duration, float angle)
{
    return createRotation<VXBRotateTo>(duration, angle, Angle::Rotation);
}

bool VXBRotateTo::initWithDuration(float duration, float angle, Angle which)
{
    if (!ActionInterval::initWithDuration(duration)) return false;
    _dstAngle = angle;
    _which = which;
    return true;
}

float VXBRotateTo::angleOf(Node* node) const
{
    switch (_which) {
    case Angle::RotationX: return node->getRotationSkewX();
    case Angle::RotationY: return node->getRotationSkewY();
    default: return node->getRotation();
    }
}

void VXBRotateTo::setAngleOf(Node* node, float angle) const
{
    switch (_which) {
    case Angle::RotationX: node->setRotationSkewX(angle); break;
    case Angle::RotationY: node->setRotationSkewY(angle); break;
    default: node->setRotation(angle); break;
    }
}

void VXBRotateTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    _startAngle = angleOf(target);
    _diffAngle = _dstAngle - _startAngle;
}

void VXBRotateTo::update(float time)
{
    if (_target) setAngleOf(_target, _startAngle + _diffAngle * time);
}

VXBRotateTo* VXBRotateTo::clone() const { return create(_duration, _dstAngle); }

VXBRotateXTo* VXBRotateXTo::create(float duration, float angle)
{
    return createRotation<VXBRotateXTo>(duration, angle, Angle::RotationX);
}

VXBRotateXTo* VXBRotateXTo::clone() const { return create(_duration, _dstAngle); }

VXBRotateYTo* VXBRotateYTo::create(float duration, float angle)
{
    return createRotation<VXBRotateYTo>(duration, angle, Angle::RotationY);
}

VXBRotateYTo* VXBRotateYTo::clone() const { return create(_duration, _dstAngle); }

VXBEaseInstant* VXBEaseInstant::create(ActionInterval* action)
{
    auto* ease = new (std::nothrow) VXBEaseInstant();
    if (!ease || !ease->initWithAction(action)) {
        delete ease;
        return nullptr;
    }
    ease->autorelease();
    return ease;
}

void VXBEaseInstant::update(float time)
{
    if (_inner) _inner->update(time < 0 ? 0.0f : 1.0f);
}

// Wraps the same inner action rather than a copy, as the editor's player does.
VXBEaseInstant* VXBEaseInstant::clone() const { return create(_inner); }

VXBEaseInstant* VXBEaseInstant::reverse() const { return _inner ? create(_inner->reverse()) : nullptr; }

} // namespace vexelbuilder
