#pragma once

#include "extensions/gui/VXControl.h"
#include "extensions/gui/VXControlUtils.h"
#include "vexel/core/VXRefLink.h"

namespace vexel {

class Sprite;

namespace extension {

// A disc tinted with the current hue whose knob picks saturation (full at the left) and
// brightness (full at the top). Its sprites live in the target node.
class ControlSaturationBrightnessPicker : public Control {
public:
    // Null, with a log line, when the sheet's frames are missing.
    static ControlSaturationBrightnessPicker* create(Node* target, Vec2 pos);

    ~ControlSaturationBrightnessPicker() override;

    virtual float getSaturation() const { return _saturation; }
    virtual float getBrightness() const { return _brightness; }
    virtual Sprite* getBackground() const { return _background; }
    virtual Sprite* getOverlay() const { return _overlay; }
    virtual Sprite* getShadow() const { return _shadow; }
    virtual Sprite* getSlider() const { return _slider; }
    virtual Vec2 getStartPos() const { return _startPos; }

    virtual bool initWithTargetAndPos(Node* target, Vec2 pos);
    // The disc takes the colour of the hue at full saturation and brightness.
    virtual void tintBackgroundForHue(const HsvValue& colourValue);
    virtual void placeSliderForColour(const HsvValue& colourValue);

    void setEnabled(bool enabled) override;
    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;

protected:
    ControlSaturationBrightnessPicker() = default;

    void updateSliderPosition(Vec2 location);
    bool checkSliderPosition(Vec2 location);

    float _saturation = 0;
    float _brightness = 0;
    // Children of the target, not retained here.
    // Children of the target node given at init, which owns them: not retained, cleared when they die.
    Sprite* _background = nullptr;
    RefPointerLink<Sprite> _backgroundLink{&_background};
    Sprite* _overlay = nullptr;
    RefPointerLink<Sprite> _overlayLink{&_overlay};
    Sprite* _shadow = nullptr;
    RefPointerLink<Sprite> _shadowLink{&_shadow};
    Sprite* _slider = nullptr;
    RefPointerLink<Sprite> _sliderLink{&_slider};
    Vec2 _startPos;
    int _boxPos = 0;
    int _boxSize = 0;
};

// One colour component from 0 to 1 as a byte, clamped; a value that is not a number gives 0.
uint8_t colourComponentToByte(double value);

} // namespace extension
} // namespace vexel
