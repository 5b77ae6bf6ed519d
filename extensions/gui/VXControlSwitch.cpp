#include "extensions/gui/VXControlSwitch.h"

#include <algorithm>
#include <new>

#include "vexel/core/VXLog.h"
#include "vexel/core/VXTouch.h"
#include "vexel/renderer/VXTexture2D.h"
#include "vexel/scene/VXClippingNode.h"
#include "vexel/text/VXLabel.h"

namespace vexel {
namespace extension {

namespace {

const char* const kSliderXPositionKey = "sliderXPosition";
constexpr float kSwitchTweenDuration = 0.2f;
constexpr float kSwitchClippingAlphaThreshold = 0.1f;

} // namespace

// ---------------------------------------------------------------------------------------------
// ControlSwitchSprite

ControlSwitchSprite* ControlSwitchSprite::create(Sprite* maskSprite, Sprite* onSprite, Sprite* offSprite,
                                                 Sprite* thumbSprite, Label* onLabel, Label* offLabel)
{
    return createAutoreleased(new (std::nothrow) ControlSwitchSprite(), [&](ControlSwitchSprite* sprite) {
        return sprite->initWithMaskSprite(maskSprite, onSprite, offSprite, thumbSprite, onLabel, offLabel);
    });
}

ControlSwitchSprite::~ControlSwitchSprite()
{
    assignRetained(_onSprite, static_cast<Sprite*>(nullptr));
    assignRetained(_offSprite, static_cast<Sprite*>(nullptr));
    assignRetained(_thumbSprite, static_cast<Sprite*>(nullptr));
    assignRetained(_onLabel, static_cast<Label*>(nullptr));
    assignRetained(_offLabel, static_cast<Label*>(nullptr));
    assignRetained(_maskTexture, static_cast<Texture2D*>(nullptr));
    assignRetained(_clipperStencil, static_cast<Sprite*>(nullptr));
}

bool ControlSwitchSprite::initWithMaskSprite(Sprite* maskSprite, Sprite* onSprite, Sprite* offSprite,
                                             Sprite* thumbSprite, Label* onLabel, Label* offLabel)
{
    if (!maskSprite || !onSprite || !offSprite || !thumbSprite || !maskSprite->getTexture()) {
        log("ControlSwitch: a switch needs a mask, an on, an off and a thumb sprite");
        return false;
    }
    if (!Sprite::initWithTexture(maskSprite->getTexture())) return false;

    _onPosition = 0;
    _offPosition = thumbSprite->getContentSize().width / 2 - onSprite->getContentSize().width;
    _sliderXPosition = _onPosition;

    setOnSprite(onSprite);
    setOffSprite(offSprite);
    setThumbSprite(thumbSprite);
    setOnLabel(onLabel);
    setOffLabel(offLabel);

    Sprite* stencil = Sprite::createWithTexture(maskSprite->getTexture());
    assignRetained(_clipperStencil, stencil);
    ClippingNode* clipper = ClippingNode::create(stencil);
    if (!clipper) return false;
    clipper->setAlphaThreshold(kSwitchClippingAlphaThreshold);
    clipper->addChild(onSprite);
    clipper->addChild(offSprite);
    if (onLabel) clipper->addChild(onLabel);
    if (offLabel) clipper->addChild(offLabel);
    clipper->addChild(thumbSprite);
    addChild(clipper);

    setMaskTexture(maskSprite->getTexture());
    setContentSize(_maskTexture->getContentSize());
    updateLayout();
    return true;
}

void ControlSwitchSprite::setSliderXPosition(float sliderXPosition)
{
    _sliderXPosition = sliderXPosition <= _offPosition ? _offPosition : std::min(sliderXPosition, _onPosition);
    updateLayout();
}

void ControlSwitchSprite::setMaskTexture(Texture2D* texture) { assignRetained(_maskTexture, texture); }
void ControlSwitchSprite::setOnSprite(Sprite* sprite) { assignRetained(_onSprite, sprite); }
void ControlSwitchSprite::setOffSprite(Sprite* sprite) { assignRetained(_offSprite, sprite); }
void ControlSwitchSprite::setThumbSprite(Sprite* sprite) { assignRetained(_thumbSprite, sprite); }
void ControlSwitchSprite::setOnLabel(Label* label) { assignRetained(_onLabel, label); }
void ControlSwitchSprite::setOffLabel(Label* label) { assignRetained(_offLabel, label); }

void ControlSwitchSprite::updateLayout()
{
    if (!_onSprite || !_offSprite || !_thumbSprite || !_maskTexture) return;
    const Size on = _onSprite->getContentSize();
    const Size off = _offSprite->getContentSize();
    const Size mask = _maskTexture->getContentSize();
    const float thumbWidth = _thumbSprite->getContentSize().width;

    _onSprite->setPosition(Vec2(on.width / 2 + _sliderXPosition, on.height / 2));
    _offSprite->setPosition(Vec2(on.width + off.width / 2 + _sliderXPosition, off.height / 2));
    _thumbSprite->setPosition(Vec2(on.width + _sliderXPosition, mask.height / 2));
    if (_clipperStencil) _clipperStencil->setPosition(Vec2(mask.width / 2, mask.height / 2));
    if (_onLabel) {
        _onLabel->setAnchorPoint(Vec2(0.5f, 0.5f));
        _onLabel->setPosition(Vec2(_onSprite->getPosition().x - thumbWidth / 6, on.height / 2));
    }
    if (_offLabel) {
        _offLabel->setAnchorPoint(Vec2(0.5f, 0.5f));
        _offLabel->setPosition(Vec2(_offSprite->getPosition().x + thumbWidth / 6, off.height / 2));
    }
    setFlippedY(true);
}

void ControlSwitchSprite::updateTweenAction(float value, const std::string&)
{
    setSliderXPosition(value);
}

// ---------------------------------------------------------------------------------------------
// ControlSwitch

ControlSwitch* ControlSwitch::create(Sprite* maskSprite, Sprite* onSprite, Sprite* offSprite, Sprite* thumbSprite)
{
    return create(maskSprite, onSprite, offSprite, thumbSprite, nullptr, nullptr);
}

ControlSwitch* ControlSwitch::create(Sprite* maskSprite, Sprite* onSprite, Sprite* offSprite, Sprite* thumbSprite,
                                     Label* onLabel, Label* offLabel)
{
    return createAutoreleased(new (std::nothrow) ControlSwitch(), [&](ControlSwitch* control) {
        return control->initWithMaskSprite(maskSprite, onSprite, offSprite, thumbSprite, onLabel, offLabel);
    });
}

ControlSwitch::~ControlSwitch()
{
    assignRetained(_switchSprite, static_cast<ControlSwitchSprite*>(nullptr));
}

bool ControlSwitch::initWithMaskSprite(Sprite* maskSprite, Sprite* onSprite, Sprite* offSprite, Sprite* thumbSprite)
{
    return initWithMaskSprite(maskSprite, onSprite, offSprite, thumbSprite, nullptr, nullptr);
}

bool ControlSwitch::initWithMaskSprite(Sprite* maskSprite, Sprite* onSprite, Sprite* offSprite, Sprite* thumbSprite,
                                       Label* onLabel, Label* offLabel)
{
    if (!Control::init()) return false;
    _on = true;
    ControlSwitchSprite* sprite =
        ControlSwitchSprite::create(maskSprite, onSprite, offSprite, thumbSprite, onLabel, offLabel);
    if (!sprite) return false;
    assignRetained(_switchSprite, sprite);
    const Size size = sprite->getContentSize();
    sprite->setPosition(Vec2(size.width / 2, size.height / 2));
    addChild(sprite);
    ignoreAnchorPointForPosition(false);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(size);
    return true;
}

void ControlSwitch::setOn(bool isOn)
{
    setOn(isOn, false);
}

void ControlSwitch::setOn(bool isOn, bool animated)
{
    _on = isOn;
    if (_switchSprite) {
        const float target = _on ? _switchSprite->getOnPosition() : _switchSprite->getOffPosition();
        if (animated) {
            _switchSprite->runAction(ActionTween::create(kSwitchTweenDuration, kSliderXPositionKey,
                                                         _switchSprite->getSliderXPosition(), target));
        } else {
            _switchSprite->setSliderXPosition(target);
        }
    }
    sendActionsForControlEvents(ControlEvent::ValueChanged);
}

void ControlSwitch::setEnabled(bool enabled)
{
    _enabled = enabled;
    if (_switchSprite) _switchSprite->setOpacity(enabled ? 255 : 128);
}

Vec2 ControlSwitch::locationFromTouch(Touch* touch)
{
    return convertToNodeSpace(touch->getLocation());
}

bool ControlSwitch::onTouchBegan(Touch* touch, Event*)
{
    if (!isTouchInside(touch) || !isEnabled() || !isVisible() || !_switchSprite) return false;
    _moved = false;
    const Vec2 location = locationFromTouch(touch);
    _initialTouchXPosition = location.x - _switchSprite->getSliderXPosition();
    if (Sprite* thumb = _switchSprite->getThumbSprite()) thumb->setColor(controlPressedGrey());
    _switchSprite->updateLayout();
    return true;
}

void ControlSwitch::onTouchMoved(Touch* touch, Event*)
{
    if (!_switchSprite) return;
    const Vec2 location = locationFromTouch(touch);
    _moved = true;
    _switchSprite->setSliderXPosition(location.x - _initialTouchXPosition);
}

void ControlSwitch::onTouchEnded(Touch* touch, Event*)
{
    finishTouch(touch);
}

void ControlSwitch::onTouchCancelled(Touch* touch, Event*)
{
    finishTouch(touch);
}

void ControlSwitch::finishTouch(Touch* touch)
{
    if (!_switchSprite) return;
    const Vec2 location = locationFromTouch(touch);
    if (Sprite* thumb = _switchSprite->getThumbSprite()) thumb->setColor(Color3B::WHITE);
    if (_moved) setOn(location.x >= _switchSprite->getContentSize().width / 2, true);
    else setOn(!_on, true);
}

} // namespace extension
} // namespace vexel
