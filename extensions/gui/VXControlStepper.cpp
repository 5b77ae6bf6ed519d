#include "extensions/gui/VXControlStepper.h"

#include <new>

#include "extensions/gui/VXControlUtils.h"
#include "vexel/core/VXLog.h"
#include "vexel/core/VXScheduler.h"
#include "vexel/core/VXTouch.h"
#include "vexel/scene/VXSprite.h"
#include "vexel/text/VXLabel.h"

namespace vexel {
namespace extension {

namespace {

const Color3B kStepperLabelEnabled(55, 55, 55);
const Color3B kStepperLabelDisabled(147, 147, 147);
const char* const kStepperLabelFont = "CourierNewPSMT";
constexpr float kStepperLabelFontSize = 40;

} // namespace

ControlStepper* ControlStepper::create(Sprite* minusSprite, Sprite* plusSprite)
{
    return createAutoreleased(new (std::nothrow) ControlStepper(), [&](ControlStepper* stepper) {
        return stepper->initWithMinusSpriteAndPlusSprite(minusSprite, plusSprite);
    });
}

ControlStepper::~ControlStepper()
{
    unscheduleAllCallbacks();
    assignRetained(_minusSprite, static_cast<Sprite*>(nullptr));
    assignRetained(_plusSprite, static_cast<Sprite*>(nullptr));
    assignRetained(_minusLabel, static_cast<Label*>(nullptr));
    assignRetained(_plusLabel, static_cast<Label*>(nullptr));
}

bool ControlStepper::initWithMinusSpriteAndPlusSprite(Sprite* minusSprite, Sprite* plusSprite)
{
    if (!minusSprite || !plusSprite) {
        log("ControlStepper: a stepper needs a minus and a plus sprite");
        return false;
    }
    if (!Control::init()) return false;
    _autorepeat = true;
    _continuous = true;
    _minimumValue = 0;
    _maximumValue = 100;
    _value = 0;
    _stepValue = 1;
    _wraps = false;
    ignoreAnchorPointForPosition(false);

    const Size minusSize = minusSprite->getContentSize();
    const Size plusSize = plusSprite->getContentSize();

    setMinusSprite(minusSprite);
    minusSprite->setPosition(Vec2(minusSize.width / 2, minusSize.height / 2));
    addChild(minusSprite);
    setMinusLabel(Label::createWithSystemFont("-", kStepperLabelFont, kStepperLabelFontSize));
    if (_minusLabel) {
        _minusLabel->setColor(kStepperLabelDisabled);
        _minusLabel->setAnchorPoint(Vec2(0.5f, 0.5f));
        _minusLabel->setPosition(Vec2(minusSize.width / 2, minusSize.height / 2));
        minusSprite->addChild(_minusLabel);
    }

    setPlusSprite(plusSprite);
    plusSprite->setPosition(Vec2(minusSize.width + plusSize.width / 2, minusSize.height / 2));
    addChild(plusSprite);
    setPlusLabel(Label::createWithSystemFont("+", kStepperLabelFont, kStepperLabelFontSize));
    if (_plusLabel) {
        _plusLabel->setColor(kStepperLabelEnabled);
        _plusLabel->setAnchorPoint(Vec2(0.5f, 0.5f));
        _plusLabel->setPosition(Vec2(plusSize.width / 2, plusSize.height / 2));
        plusSprite->addChild(_plusLabel);
    }

    const Rect box = ControlUtils::rectUnion(minusSprite->getBoundingBox(), plusSprite->getBoundingBox());
    setContentSize(Size(minusSize.width + plusSize.width, box.size.height));
    return true;
}

void ControlStepper::setWraps(bool wraps)
{
    _wraps = wraps;
    if (_wraps) {
        if (_minusLabel) _minusLabel->setColor(kStepperLabelEnabled);
        if (_plusLabel) _plusLabel->setColor(kStepperLabelEnabled);
    }
    setValue(_value);
}

void ControlStepper::setMinimumValue(double value)
{
    _minimumValue = value;
    setValue(_value);
}

void ControlStepper::setMaximumValue(double value)
{
    _maximumValue = value;
    setValue(_value);
}

void ControlStepper::setValue(double value)
{
    setValueWithSendingEvent(value, true);
}

void ControlStepper::setValueWithSendingEvent(double value, bool send)
{
    if (value < _minimumValue) value = _wraps ? _maximumValue : _minimumValue;
    else if (value > _maximumValue) value = _wraps ? _minimumValue : _maximumValue;
    _value = value;
    if (!_wraps) {
        if (_minusLabel) _minusLabel->setColor(_value == _minimumValue ? kStepperLabelDisabled : kStepperLabelEnabled);
        if (_plusLabel) _plusLabel->setColor(_value == _maximumValue ? kStepperLabelDisabled : kStepperLabelEnabled);
    }
    if (send) sendActionsForControlEvents(ControlEvent::ValueChanged);
}

void ControlStepper::setMinusSprite(Sprite* sprite) { assignRetained(_minusSprite, sprite); }
void ControlStepper::setPlusSprite(Sprite* sprite) { assignRetained(_plusSprite, sprite); }
void ControlStepper::setMinusLabel(Label* label) { assignRetained(_minusLabel, label); }
void ControlStepper::setPlusLabel(Label* label) { assignRetained(_plusLabel, label); }

void ControlStepper::startAutorepeat()
{
    _autorepeatCount = -1;
    schedule(VX_SCHEDULE_SELECTOR(ControlStepper::update), kAutorepeatInterval, kRepeatForever,
             kAutorepeatInterval * 3);
}

void ControlStepper::stopAutorepeat()
{
    unschedule(VX_SCHEDULE_SELECTOR(ControlStepper::update));
}

void ControlStepper::update(float)
{
    ++_autorepeatCount;
    if (_autorepeatCount < kAutorepeatIncreaseTimeIncrement && _autorepeatCount % 3 != 0) return;
    if (_touchedPart == Part::Minus) setValueWithSendingEvent(_value - _stepValue, _continuous);
    else if (_touchedPart == Part::Plus) setValueWithSendingEvent(_value + _stepValue, _continuous);
}

void ControlStepper::updateLayoutUsingTouchLocation(const Vec2& location)
{
    if (!_minusSprite || !_plusSprite) return;
    const float minusWidth = _minusSprite->getContentSize().width;
    if (location.x < minusWidth && _value > _minimumValue) {
        _touchedPart = Part::Minus;
        _minusSprite->setColor(controlPressedGrey());
        _plusSprite->setColor(Color3B::WHITE);
    } else if (location.x >= minusWidth && _value < _maximumValue) {
        _touchedPart = Part::Plus;
        _minusSprite->setColor(Color3B::WHITE);
        _plusSprite->setColor(controlPressedGrey());
    } else {
        _touchedPart = Part::None;
        _minusSprite->setColor(Color3B::WHITE);
        _plusSprite->setColor(Color3B::WHITE);
    }
}

bool ControlStepper::onTouchBegan(Touch* touch, Event*)
{
    if (!isTouchInside(touch) || !isEnabled() || !isVisible()) return false;
    updateLayoutUsingTouchLocation(getTouchLocation(touch));
    _touchInsideFlag = true;
    if (_autorepeat) startAutorepeat();
    return true;
}

void ControlStepper::onTouchMoved(Touch* touch, Event*)
{
    if (isTouchInside(touch)) {
        updateLayoutUsingTouchLocation(getTouchLocation(touch));
        if (!_touchInsideFlag) {
            _touchInsideFlag = true;
            if (_autorepeat) startAutorepeat();
        }
        return;
    }
    _touchInsideFlag = false;
    releaseHalves();
}

void ControlStepper::onTouchEnded(Touch* touch, Event*)
{
    if (_minusSprite) _minusSprite->setColor(Color3B::WHITE);
    if (_plusSprite) _plusSprite->setColor(Color3B::WHITE);
    if (_autorepeat) stopAutorepeat();
    if (!isTouchInside(touch) || !_minusSprite) return;
    const Vec2 location = getTouchLocation(touch);
    setValue(location.x < _minusSprite->getContentSize().width ? _value - _stepValue : _value + _stepValue);
}

void ControlStepper::onTouchCancelled(Touch*, Event*)
{
    _touchInsideFlag = false;
    releaseHalves();
}

void ControlStepper::releaseHalves()
{
    _touchedPart = Part::None;
    if (_minusSprite) _minusSprite->setColor(Color3B::WHITE);
    if (_plusSprite) _plusSprite->setColor(Color3B::WHITE);
    if (_autorepeat) stopAutorepeat();
}

} // namespace extension
} // namespace vexel
