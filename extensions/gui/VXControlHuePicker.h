#pragma once

#include "extensions/gui/VXControl.h"

namespace vexel {

class Sprite;

namespace extension {

// A ring on which a knob selects the hue: hue 0 at the left, growing counter-clockwise. Its two
// sprites live in the target node; the picker only steers them.
class ControlHuePicker : public Control {
public:
    // Null, with a log line, when the sheet's frames are missing.
    static ControlHuePicker* create(Node* target, Vec2 pos);

    ~ControlHuePicker() override;

    virtual bool initWithTargetAndPos(Node* target, Vec2 pos);

    virtual float getHue() const { return _hue; }
    virtual void setHue(float hue);
    virtual float getHuePercentage() const { return _huePercentage; }
    virtual void setHuePercentage(float percentage);
    virtual Sprite* getBackground() const { return _background; }
    virtual void setBackground(Sprite* sprite);
    virtual Sprite* getSlider() const { return _slider; }
    virtual void setSlider(Sprite* sprite);
    virtual Vec2 getStartPos() const { return _startPos; }

    void setEnabled(bool enabled) override;
    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;

    // The ring's band, as distances from the point (-10, 0) of the picker's space.
    static constexpr double kRingInner = 59;
    static constexpr double kRingOuter = 80;

protected:
    ControlHuePicker() = default;

    void updateSliderPosition(Vec2 location);
    bool checkSliderPosition(Vec2 location);

    float _hue = 0;
    float _huePercentage = 0;
    Sprite* _background = nullptr;
    Sprite* _slider = nullptr;
    Vec2 _startPos;
};

} // namespace extension
} // namespace vexel
