#include "extensions/gui/VXControlPotentiometer.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "vexel/core/VXLog.h"
#include "vexel/core/VXTouch.h"
#include "vexel/scene/VXProgressTimer.h"
#include "vexel/scene/VXSprite.h"

namespace vexel {
namespace extension {

ControlPotentiometer* ControlPotentiometer::create(const std::string& trackFile, const std::string& progressFile,
                                                   const std::string& thumbFile)
{
    Sprite* track = Sprite::create(trackFile);
    Sprite* thumb = Sprite::create(thumbFile);
    Sprite* progressSprite = Sprite::create(progressFile);
    ProgressTimer* progress = progressSprite ? ProgressTimer::create(progressSprite) : nullptr;
    return createAutoreleased(new (std::nothrow) ControlPotentiometer(), [&](ControlPotentiometer* knob) {
        return knob->initWithTrackSprite_ProgressTimer_ThumbSprite(track, progress, thumb);
    });
}

ControlPotentiometer::~ControlPotentiometer()
{
    assignRetained(_thumbSprite, static_cast<Sprite*>(nullptr));
    assignRetained(_progressTimer, static_cast<ProgressTimer*>(nullptr));
}

bool ControlPotentiometer::initWithTrackSprite_ProgressTimer_ThumbSprite(Sprite* track, ProgressTimer* progress,
                                                                          Sprite* thumb)
{
    if (!track || !progress || !thumb) {
        log("ControlPotentiometer: a potentiometer needs a track, a progress timer and a thumb");
        return false;
    }
    if (!Control::init()) return false;
    setProgressTimer(progress);
    setThumbSprite(thumb);
    thumb->setPosition(progress->getPosition());
    addChild(thumb, 2);
    addChild(progress, 1);
    addChild(track);
    setContentSize(track->getContentSize());
    _minimumValue = 0;
    _maximumValue = 1;
    setValue(0);
    return true;
}

void ControlPotentiometer::setValue(float value)
{
    // The maximum wins when the two limits cross.
    _value = std::min(std::max(value, _minimumValue), _maximumValue);
    const float range = _maximumValue - _minimumValue;
    const float percent = range > 0 ? (_value - _minimumValue) / range : 0.0f;
    if (_progressTimer) _progressTimer->setPercentage(percent * 100.0f);
    if (_thumbSprite) _thumbSprite->setRotation(percent * 360.0f);
    sendActionsForControlEvents(ControlEvent::ValueChanged);
}

void ControlPotentiometer::setMinimumValue(float value)
{
    _minimumValue = value;
    if (_minimumValue >= _maximumValue) _maximumValue = _minimumValue + 1;
    setValue(_maximumValue);
}

void ControlPotentiometer::setMaximumValue(float value)
{
    _maximumValue = value;
    if (_maximumValue <= _minimumValue) _minimumValue = _maximumValue - 1;
    setValue(_minimumValue);
}

void ControlPotentiometer::setThumbSprite(Sprite* sprite) { assignRetained(_thumbSprite, sprite); }
void ControlPotentiometer::setProgressTimer(ProgressTimer* progressTimer)
{
    assignRetained(_progressTimer, progressTimer);
}

void ControlPotentiometer::setEnabled(bool enabled)
{
    Control::setEnabled(enabled);
    if (_thumbSprite) _thumbSprite->setOpacity(enabled ? 255 : 128);
}

bool ControlPotentiometer::isTouchInside(Touch* touch)
{
    if (!_progressTimer) return false;
    const Vec2 location = getTouchLocation(touch);
    const float distance = distanceBetweenPointAndPoint(_progressTimer->getPosition(), location);
    return distance < std::min(getContentSize().width / 2, getContentSize().height / 2);
}

float ControlPotentiometer::distanceBetweenPointAndPoint(const Vec2& point1, const Vec2& point2)
{
    const float dx = point1.x - point2.x;
    const float dy = point1.y - point2.y;
    return std::sqrt(dx * dx + dy * dy);
}

float ControlPotentiometer::angleInDegreesBetweenLineFromPoint_toPoint_toLineFromPoint_toPoint(
    const Vec2& beginLineA, const Vec2& endLineA, const Vec2& beginLineB, const Vec2& endLineB)
{
    const float a = std::atan2(endLineA.x - beginLineA.x, endLineA.y - beginLineA.y);
    const float b = std::atan2(endLineB.x - beginLineB.x, endLineB.y - beginLineB.y);
    return (a - b) * 180.0f / static_cast<float>(M_PI);
}

void ControlPotentiometer::potentiometerBegan(const Vec2&)
{
    setSelected(true);
    if (_thumbSprite) _thumbSprite->setColor(controlPressedGrey());
}

void ControlPotentiometer::potentiometerMoved(const Vec2& location)
{
    const Vec2 centre = _progressTimer ? _progressTimer->getPosition() : Vec2::ZERO;
    float angle = angleInDegreesBetweenLineFromPoint_toPoint_toLineFromPoint_toPoint(centre, location, centre,
                                                                                     _previousLocation);
    // Crossing twelve o'clock must not jump by a whole turn.
    if (angle > 180) angle -= 360;
    else if (angle < -180) angle += 360;
    setValue(_value + angle / 360.0f * (_maximumValue - _minimumValue));
    _previousLocation = location;
}

void ControlPotentiometer::potentiometerEnded(const Vec2&)
{
    if (_thumbSprite) _thumbSprite->setColor(Color3B::WHITE);
    setSelected(false);
}

bool ControlPotentiometer::onTouchBegan(Touch* touch, Event*)
{
    if (!isTouchInside(touch) || !isEnabled() || !isVisible()) return false;
    _previousLocation = getTouchLocation(touch);
    potentiometerBegan(_previousLocation);
    return true;
}

void ControlPotentiometer::onTouchMoved(Touch* touch, Event*)
{
    potentiometerMoved(getTouchLocation(touch));
}

void ControlPotentiometer::onTouchEnded(Touch* touch, Event*)
{
    potentiometerEnded(getTouchLocation(touch));
}

void ControlPotentiometer::onTouchCancelled(Touch* touch, Event*)
{
    potentiometerEnded(getTouchLocation(touch));
}

} // namespace extension
} // namespace vexel
