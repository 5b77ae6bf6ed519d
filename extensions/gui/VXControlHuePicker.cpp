#include "extensions/gui/VXControlHuePicker.h"

#include <cmath>
#include <new>

#include "extensions/gui/VXControlUtils.h"
#include "vexel/core/VXLog.h"
#include "vexel/scene/VXSprite.h"

namespace vexel {
namespace extension {

namespace {

constexpr float kHueKnobInset = 15;
constexpr float kDegreesToRadians = 0.017453292f;
constexpr float kRadiansToDegrees = 57.29578f;

} // namespace

ControlHuePicker* ControlHuePicker::create(Node* target, Vec2 pos)
{
    return createAutoreleased(new (std::nothrow) ControlHuePicker(),
                              [&](ControlHuePicker* picker) { return picker->initWithTargetAndPos(target, pos); });
}

ControlHuePicker::~ControlHuePicker()
{
    removeAllChildrenWithCleanup(true);
    assignRetained(_background, static_cast<Sprite*>(nullptr));
    assignRetained(_slider, static_cast<Sprite*>(nullptr));
}

bool ControlHuePicker::initWithTargetAndPos(Node* target, Vec2 pos)
{
    if (!Control::init()) return false;
    setBackground(ControlUtils::addSpriteToTarget("huePickerBackground.png", target, pos, Vec2::ZERO));
    setSlider(ControlUtils::addSpriteToTarget("colourPicker.png", target, pos, Vec2(0.5f, 0.5f)));
    if (!_background || !_slider) {
        log("ControlHuePicker: the sprite sheet lacks the hue ring or the knob");
        return false;
    }
    _slider->setPosition(Vec2(pos.x, pos.y + _background->getBoundingBox().size.height * 0.5f));
    _startPos = pos;
    _hue = 0;
    _huePercentage = 0;
    return true;
}

void ControlHuePicker::setHue(float hue)
{
    // A hue that is not a number (a grey's) sits at 0.
    _hue = std::isfinite(hue) ? hue : 0.0f;
    setHuePercentage(_hue / 360.0f);
}

void ControlHuePicker::setHuePercentage(float percentage)
{
    if (!std::isfinite(percentage)) percentage = 0;
    _huePercentage = percentage;
    _hue = percentage * 360.0f;
    if (!_background || !_slider) return;
    const Rect box = _background->getBoundingBox();
    const Vec2 centre(_startPos.x + box.size.width * 0.5f, _startPos.y + box.size.height * 0.5f);
    const float radius = box.size.width * 0.5f - kHueKnobInset;
    const float angle = (percentage * 360.0f - 180.0f) * kDegreesToRadians;
    _slider->setPosition(Vec2(centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle)));
}

void ControlHuePicker::setBackground(Sprite* sprite) { assignRetained(_background, sprite); }
void ControlHuePicker::setSlider(Sprite* sprite) { assignRetained(_slider, sprite); }

void ControlHuePicker::setEnabled(bool enabled)
{
    Control::setEnabled(enabled);
    if (_slider) _slider->setOpacity(enabled ? 255 : 128);
}

void ControlHuePicker::updateSliderPosition(Vec2 location)
{
    const Rect box = _background->getBoundingBox();
    const Vec2 centre(_startPos.x + box.size.width * 0.5f, _startPos.y + box.size.height * 0.5f);
    const float angle = std::atan2(location.y - centre.y, location.x - centre.x);
    setHue(angle * kRadiansToDegrees + 180.0f);
}

bool ControlHuePicker::checkSliderPosition(Vec2 location)
{
    if (!_background || !_slider) return false;
    const double dx = static_cast<double>(location.x) + 10.0;
    const double dy = static_cast<double>(location.y);
    const double distance = std::sqrt(dx * dx + dy * dy);
    if (!(distance > kRingInner && distance < kRingOuter)) return false;
    updateSliderPosition(location);
    sendActionsForControlEvents(ControlEvent::ValueChanged);
    return true;
}

bool ControlHuePicker::onTouchBegan(Touch* touch, Event*)
{
    if (!isEnabled() || !isVisible()) return false;
    return checkSliderPosition(getTouchLocation(touch));
}

void ControlHuePicker::onTouchMoved(Touch* touch, Event*)
{
    checkSliderPosition(getTouchLocation(touch));
}

} // namespace extension
} // namespace vexel
