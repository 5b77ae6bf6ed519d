#include "extensions/gui/VXControlColourPicker.h"

#include <cmath>
#include <new>

#include "extensions/gui/VXControlHuePicker.h"
#include "extensions/gui/VXControlSaturationBrightnessPicker.h"
#include "vexel/core/VXLog.h"
#include "vexel/scene/VXSprite.h"
#include "vexel/scene/VXSpriteBatchNode.h"
#include "vexel/scene/VXSpriteFrameCache.h"

namespace vexel {
namespace extension {

const char* const ControlColourPicker::kSpriteSheetPlist = "extensions/VXControlColourPickerSpriteSheet.plist";
const char* const ControlColourPicker::kSpriteSheetImage = "extensions/VXControlColourPickerSpriteSheet.png";

namespace {

constexpr ssize_t kColourPickerBatchCapacity = 29;
const Vec2 kHuePickerInset(8, 8);
const Vec2 kSaturationPickerInset(28, 28);

} // namespace

// The picker comes back whatever init answers: without its sprite sheet (logged by init) it has no
// sub-pickers, and every operation then leaves them alone.
ControlColourPicker* ControlColourPicker::create()
{
    auto* picker = new (std::nothrow) ControlColourPicker();
    if (!picker) return nullptr;
    picker->init();
    picker->autorelease();
    return picker;
}

ControlColourPicker::~ControlColourPicker()
{
    assignRetained(_huePicker, static_cast<ControlHuePicker*>(nullptr));
    assignRetained(_colourPicker, static_cast<ControlSaturationBrightnessPicker*>(nullptr));
    assignRetained(_background, static_cast<Sprite*>(nullptr));
}

bool ControlColourPicker::init()
{
    if (!Control::init()) return false;
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kSpriteSheetPlist);
    SpriteBatchNode* batch = SpriteBatchNode::create(kSpriteSheetImage, kColourPickerBatchCapacity);
    if (!batch) {
        log("ControlColourPicker: the sprite sheet %s could not be loaded", kSpriteSheetImage);
        return false;
    }
    addChild(batch);

    _hsv = HsvValue();
    setBackground(ControlUtils::addSpriteToTarget("menuColourPanelBackground.png", batch, Vec2::ZERO,
                                                  Vec2(0.5f, 0.5f)));
    if (!_background) {
        log("ControlColourPicker: the sprite sheet lacks the panel background");
        return false;
    }
    const Size panel = _background->getContentSize();
    const Vec2 corner = _background->getPosition() - Vec2(panel.width / 2, panel.height / 2);

    setHuePicker(ControlHuePicker::create(batch, corner + kHuePickerInset));
    setcolourPicker(ControlSaturationBrightnessPicker::create(batch, corner + kSaturationPickerInset));
    if (!_huePicker || !_colourPicker) return false;

    _huePicker->addTargetWithActionForControlEvents(
        this, VX_CONTROL_SELECTOR(ControlColourPicker::hueSliderValueChanged), ControlEvent::ValueChanged);
    _colourPicker->addTargetWithActionForControlEvents(
        this, VX_CONTROL_SELECTOR(ControlColourPicker::colourSliderValueChanged), ControlEvent::ValueChanged);

    updateHueAndControlPicker();
    addChild(_huePicker);
    addChild(_colourPicker);
    setContentSize(panel);
    return true;
}

void ControlColourPicker::setColor(const Color3B& colour)
{
    Control::setColor(colour);
    RgbaValue rgba;
    rgba.r = colour.r / 255.0;
    rgba.g = colour.g / 255.0;
    rgba.b = colour.b / 255.0;
    rgba.a = 1.0;
    _hsv = ControlUtils::hsvFromRgb(rgba);
    // Greys have no hue (not a number) and black has -1: both sit at hue 0.
    if (!std::isfinite(_hsv.h) || _hsv.h < 0) _hsv.h = 0;
    updateHueAndControlPicker();
}

void ControlColourPicker::setEnabled(bool enabled)
{
    Control::setEnabled(enabled);
    if (_huePicker) _huePicker->setEnabled(enabled);
    if (_colourPicker) _colourPicker->setEnabled(enabled);
}

bool ControlColourPicker::onTouchBegan(Touch*, Event*)
{
    return false;
}

void ControlColourPicker::updateControlPicker()
{
    if (!_huePicker || !_colourPicker) return;
    _huePicker->setHue(static_cast<float>(_hsv.h));
    _colourPicker->tintBackgroundForHue(_hsv);
}

void ControlColourPicker::updateHueAndControlPicker()
{
    if (!_huePicker || !_colourPicker) return;
    updateControlPicker();
    _colourPicker->placeSliderForColour(_hsv);
}

void ControlColourPicker::showColour()
{
    const RgbaValue rgb = ControlUtils::rgbFromHsv(_hsv);
    Control::setColor(Color3B(colourComponentToByte(rgb.r), colourComponentToByte(rgb.g), colourComponentToByte(rgb.b)));
}

void ControlColourPicker::hueSliderValueChanged(Ref* sender, ControlEvent)
{
    auto* picker = dynamic_cast<ControlHuePicker*>(sender);
    if (!picker) return;
    _hsv.h = picker->getHue();
    showColour();
    CallOutScope hold(this);
    sendActionsForControlEvents(ControlEvent::ValueChanged);
    updateControlPicker();
}

void ControlColourPicker::colourSliderValueChanged(Ref* sender, ControlEvent)
{
    auto* picker = dynamic_cast<ControlSaturationBrightnessPicker*>(sender);
    if (!picker) return;
    _hsv.s = picker->getSaturation();
    _hsv.v = picker->getBrightness();
    showColour();
    sendActionsForControlEvents(ControlEvent::ValueChanged);
}

void ControlColourPicker::setcolourPicker(ControlSaturationBrightnessPicker* picker)
{
    assignRetained(_colourPicker, picker);
}

void ControlColourPicker::setHuePicker(ControlHuePicker* picker) { assignRetained(_huePicker, picker); }
void ControlColourPicker::setBackground(Sprite* sprite) { assignRetained(_background, sprite); }

} // namespace extension
} // namespace vexel
