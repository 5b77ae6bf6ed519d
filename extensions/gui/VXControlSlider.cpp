#include "extensions/gui/VXControlSlider.h"

#include <algorithm>
#include <new>

#include "extensions/gui/VXControlUtils.h"
#include "vexel/core/VXLog.h"
#include "vexel/core/VXTouch.h"
#include "vexel/scene/VXSprite.h"

namespace vexel {
namespace extension {

ControlSlider* ControlSlider::create(const std::string& backgroundFile, const std::string& progressFile,
                                     const std::string& thumbFile)
{
    return create(Sprite::create(backgroundFile), Sprite::create(progressFile), Sprite::create(thumbFile));
}

ControlSlider* ControlSlider::create(const std::string& backgroundFile, const std::string& progressFile,
                                     const std::string& thumbFile, const std::string& selectedThumbFile)
{
    return create(Sprite::create(backgroundFile), Sprite::create(progressFile), Sprite::create(thumbFile),
                  Sprite::create(selectedThumbFile));
}

ControlSlider* ControlSlider::create(Sprite* background, Sprite* progress, Sprite* thumb)
{
    return createAutoreleased(new (std::nothrow) ControlSlider(), [&](ControlSlider* slider) {
        return slider->initWithSprites(background, progress, thumb);
    });
}

ControlSlider* ControlSlider::create(Sprite* background, Sprite* progress, Sprite* thumb, Sprite* selectedThumb)
{
    return createAutoreleased(new (std::nothrow) ControlSlider(), [&](ControlSlider* slider) {
        return slider->initWithSprites(background, progress, thumb, selectedThumb);
    });
}

ControlSlider::~ControlSlider()
{
    assignRetained(_thumbSprite, nullptr);
    assignRetained(_selectedThumbSprite, nullptr);
    assignRetained(_progressSprite, nullptr);
    assignRetained(_backgroundSprite, nullptr);
}

bool ControlSlider::initWithSprites(Sprite* background, Sprite* progress, Sprite* thumb)
{
    if (!thumb) {
        log("ControlSlider: a slider needs a background, a progress and a thumb sprite");
        return false;
    }
    Sprite* selectedThumb = Sprite::createWithTexture(thumb->getTexture(), thumb->getTextureRect(), false);
    if (selectedThumb) selectedThumb->setColor(controlPressedGrey());
    return initWithSprites(background, progress, thumb, selectedThumb);
}

bool ControlSlider::initWithSprites(Sprite* background, Sprite* progress, Sprite* thumb, Sprite* selectedThumb)
{
    if (!background || !progress || !thumb || !selectedThumb) {
        log("ControlSlider: a slider needs a background, a progress and a thumb sprite");
        return false;
    }
    if (!Control::init()) return false;
    ignoreAnchorPointForPosition(false);

    setBackgroundSprite(background);
    setProgressSprite(progress);
    setThumbSprite(thumb);
    setSelectedThumbSprite(selectedThumb);

    const Rect box = ControlUtils::rectUnion(background->getBoundingBox(), thumb->getBoundingBox());
    setContentSize(box.size);
    const Size size = getContentSize();

    background->setAnchorPoint(Vec2(0.5f, 0.5f));
    background->setPosition(Vec2(size.width / 2, size.height / 2));
    addChild(background);
    progress->setAnchorPoint(Vec2(0.0f, 0.5f));
    progress->setPosition(Vec2(0.0f, size.height / 2));
    addChild(progress);
    thumb->setPosition(Vec2(0.0f, size.height / 2));
    addChild(thumb);
    selectedThumb->setPosition(Vec2(0.0f, size.height / 2));
    selectedThumb->setVisible(false);
    addChild(selectedThumb);

    _minimumValue = 0;
    _maximumValue = 1;
    _minimumAllowedValue = 0;
    _maximumAllowedValue = 1;
    setValue(0);
    return true;
}

void ControlSlider::setValue(float value)
{
    // The maximum wins when the two limits cross.
    _value = std::min(std::max(value, _minimumValue), _maximumValue);
    needsLayout();
    sendActionsForControlEvents(ControlEvent::ValueChanged);
}

void ControlSlider::setMinimumValue(float value)
{
    _minimumValue = value;
    _minimumAllowedValue = value;
    if (_minimumValue >= _maximumValue) _maximumValue = _minimumValue + 1;
    setValue(_value);
}

void ControlSlider::setMaximumValue(float value)
{
    _maximumValue = value;
    _maximumAllowedValue = value;
    if (_maximumValue <= _minimumValue) _minimumValue = _maximumValue - 1;
    setValue(_value);
}

void ControlSlider::setThumbSprite(Sprite* sprite) { assignRetained(_thumbSprite, sprite); }
void ControlSlider::setSelectedThumbSprite(Sprite* sprite) { assignRetained(_selectedThumbSprite, sprite); }
void ControlSlider::setProgressSprite(Sprite* sprite) { assignRetained(_progressSprite, sprite); }
void ControlSlider::setBackgroundSprite(Sprite* sprite) { assignRetained(_backgroundSprite, sprite); }

void ControlSlider::setEnabled(bool enabled)
{
    Control::setEnabled(enabled);
    if (_thumbSprite) _thumbSprite->setOpacity(enabled ? 255 : 128);
}

void ControlSlider::needsLayout()
{
    if (!_thumbSprite || !_selectedThumbSprite || !_progressSprite || !_backgroundSprite) return;
    const float range = _maximumValue - _minimumValue;
    const float percent = range > 0 ? (_value - _minimumValue) / range : 0.0f;
    const float x = percent * _backgroundSprite->getContentSize().width;
    _thumbSprite->setPositionX(x);
    _selectedThumbSprite->setPositionX(x);

    Rect rect = _progressSprite->getTextureRect();
    rect.size.width = x;
    _progressSprite->setTextureRect(rect, _progressSprite->isTextureRectRotated(), rect.size);
}

bool ControlSlider::isTouchInside(Touch* touch)
{
    const Vec2 location = touchLocationInParent(touch);
    Rect box = getBoundingBox();
    const float thumbWidth = _thumbSprite ? _thumbSprite->getContentSize().width : 0.0f;
    box.origin.x -= thumbWidth / 2;
    box.size.width += thumbWidth;
    return box.containsPoint(location);
}

Vec2 ControlSlider::locationFromTouch(Touch* touch)
{
    Vec2 location = convertToNodeSpace(touch->getLocation());
    const float width = _backgroundSprite ? _backgroundSprite->getContentSize().width : 0.0f;
    location.x = std::min(std::max(location.x, 0.0f), width);
    return location;
}

float ControlSlider::valueForLocation(const Vec2& location) const
{
    const float width = _backgroundSprite ? _backgroundSprite->getContentSize().width : 0.0f;
    float value = _minimumValue;
    if (width > 0) value += location.x / width * (_maximumValue - _minimumValue);
    // The minimum allowed wins when the allowed limits cross.
    value = std::min(value, _maximumAllowedValue);
    return std::max(value, _minimumAllowedValue);
}

bool ControlSlider::onTouchBegan(Touch* touch, Event*)
{
    if (!isTouchInside(touch) || !isEnabled() || !isVisible() || !_thumbSprite) return false;
    setSelected(true);
    _thumbSprite->setVisible(false);
    _selectedThumbSprite->setVisible(true);
    setValue(valueForLocation(locationFromTouch(touch)));
    return true;
}

void ControlSlider::onTouchMoved(Touch* touch, Event*)
{
    setValue(valueForLocation(locationFromTouch(touch)));
}

void ControlSlider::onTouchEnded(Touch*, Event*)
{
    if (isSelected() && _thumbSprite) setValue(valueForLocation(_thumbSprite->getPosition()));
    sliderEnded();
}

void ControlSlider::onTouchCancelled(Touch*, Event*)
{
    sliderEnded();
}

void ControlSlider::sliderEnded()
{
    if (_thumbSprite) _thumbSprite->setVisible(true);
    if (_selectedThumbSprite) _selectedThumbSprite->setVisible(false);
    setSelected(false);
}

} // namespace extension
} // namespace vexel
