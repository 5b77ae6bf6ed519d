#include "extensions/gui/VXControlSaturationBrightnessPicker.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "vexel/core/VXLog.h"
#include "vexel/scene/VXSprite.h"

namespace vexel {
namespace extension {

namespace {

constexpr int kPickingBoxOffset = 35;

} // namespace

uint8_t colourComponentToByte(double value)
{
    const double scaled = value * 255.0;
    if (!(scaled > 0.0)) return 0;
    if (scaled >= 255.0) return 255;
    return static_cast<uint8_t>(scaled);
}

ControlSaturationBrightnessPicker* ControlSaturationBrightnessPicker::create(Node* target, Vec2 pos)
{
    return createAutoreleased(new (std::nothrow) ControlSaturationBrightnessPicker(),
                              [&](ControlSaturationBrightnessPicker* picker) {
                                  return picker->initWithTargetAndPos(target, pos);
                              });
}

ControlSaturationBrightnessPicker::~ControlSaturationBrightnessPicker()
{
    removeAllChildrenWithCleanup(true);
}

bool ControlSaturationBrightnessPicker::initWithTargetAndPos(Node* target, Vec2 pos)
{
    if (!Control::init()) return false;
    _backgroundLink.set(ControlUtils::addSpriteToTarget("colourPickerBackground.png", target, pos, Vec2::ZERO));
    _overlayLink.set(ControlUtils::addSpriteToTarget("colourPickerOverlay.png", target, pos, Vec2::ZERO));
    _shadowLink.set(ControlUtils::addSpriteToTarget("colourPickerShadow.png", target, pos, Vec2::ZERO));
    _sliderLink.set(ControlUtils::addSpriteToTarget("colourPicker.png", target, pos, Vec2(0.5f, 0.5f)));
    if (!_background || !_overlay || !_shadow || !_slider) {
        log("ControlSaturationBrightnessPicker: the sprite sheet lacks a part of the disc");
        return false;
    }
    _startPos = pos;
    _boxPos = kPickingBoxOffset;
    _boxSize = static_cast<int>(_background->getContentSize().width * 0.5f);
    return true;
}

void ControlSaturationBrightnessPicker::tintBackgroundForHue(const HsvValue& colourValue)
{
    if (!_background) return;
    HsvValue hsv;
    // A grey's hue (not a number) and black's (-1) count as 0.
    hsv.h = std::isfinite(colourValue.h) && colourValue.h >= 0 ? colourValue.h : 0.0;
    hsv.s = 1;
    hsv.v = 1;
    const RgbaValue rgb = ControlUtils::rgbFromHsv(hsv);
    _background->setColor(Color3B(colourComponentToByte(rgb.r), colourComponentToByte(rgb.g),
                                  colourComponentToByte(rgb.b)));
}

void ControlSaturationBrightnessPicker::placeSliderForColour(const HsvValue& colourValue)
{
    const double x = _startPos.x + _boxPos + _boxSize * (1.0 - colourValue.s);
    const double y = _startPos.y + _boxPos + _boxSize * colourValue.v;
    updateSliderPosition(Vec2(static_cast<float>(x), static_cast<float>(y)));
}

void ControlSaturationBrightnessPicker::updateSliderPosition(Vec2 location)
{
    if (!_background || !_slider) return;
    const Rect box = _background->getBoundingBox();
    const Vec2 centre(_startPos.x + box.size.width * 0.5f, _startPos.y + box.size.height * 0.5f);
    const float limit = box.size.width * 0.5f;
    const float dx = location.x - centre.x;
    const float dy = location.y - centre.y;
    if (std::sqrt(dx * dx + dy * dy) > limit) {
        const float angle = std::atan2(dy, dx);
        location = Vec2(centre.x + limit * std::cos(angle), centre.y + limit * std::sin(angle));
    }
    _slider->setPosition(location);

    // The values come from the point held inside the picking box.
    const float left = _startPos.x + _boxPos;
    const float bottom = _startPos.y + _boxPos;
    const float x = std::min(std::max(location.x, left), left + _boxSize - 1);
    const float y = std::min(std::max(location.y, bottom), bottom + _boxSize);
    if (_boxSize <= 0) {
        _saturation = _brightness = 0;
        return;
    }
    _saturation = 1.0f - std::fabs((left - x) / static_cast<float>(_boxSize));
    _brightness = std::fabs((bottom - y) / static_cast<float>(_boxSize));
}

bool ControlSaturationBrightnessPicker::checkSliderPosition(Vec2 location)
{
    if (!_background || !_slider) return false;
    const Rect box = _background->getBoundingBox();
    const Vec2 centre(_startPos.x + box.size.width * 0.5f, _startPos.y + box.size.height * 0.5f);
    const float dx = location.x - centre.x;
    const float dy = location.y - centre.y;
    if (std::sqrt(dx * dx + dy * dy) > box.size.width * 0.5f) return false;
    updateSliderPosition(location);
    sendActionsForControlEvents(ControlEvent::ValueChanged);
    return true;
}

void ControlSaturationBrightnessPicker::setEnabled(bool enabled)
{
    Control::setEnabled(enabled);
    if (_slider) _slider->setOpacity(enabled ? 255 : 128);
}

bool ControlSaturationBrightnessPicker::onTouchBegan(Touch* touch, Event*)
{
    if (!isEnabled() || !isVisible()) return false;
    return checkSliderPosition(getTouchLocation(touch));
}

void ControlSaturationBrightnessPicker::onTouchMoved(Touch* touch, Event*)
{
    checkSliderPosition(getTouchLocation(touch));
}

} // namespace extension
} // namespace vexel
