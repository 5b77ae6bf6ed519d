#pragma once

#include "extensions/gui/VXControl.h"

namespace vexel {

class Label;
class Sprite;

namespace extension {

// A minus half and a plus half: a tap steps the value once, holding a half repeats the step
// faster and faster; the value is clamped to its range or wraps around.
class ControlStepper : public Control {
public:
    enum class Part : int32_t { Minus = 0, Plus = 1, None = 2 };

    static ControlStepper* create(Sprite* minusSprite, Sprite* plusSprite);

    ~ControlStepper() override;

    // False, with a log line, when a sprite is missing.
    virtual bool initWithMinusSpriteAndPlusSprite(Sprite* minusSprite, Sprite* plusSprite);

    virtual void setWraps(bool wraps);
    virtual void setMinimumValue(double value);
    virtual void setMaximumValue(double value);
    virtual void setValue(double value);
    virtual double getValue() const { return _value; }
    virtual void setStepValue(double value) { _stepValue = value; }
    virtual void setValueWithSendingEvent(double value, bool send);
    virtual bool isContinuous() const { return _continuous; }

    virtual Sprite* getMinusSprite() const { return _minusSprite; }
    virtual void setMinusSprite(Sprite* sprite);
    virtual Sprite* getPlusSprite() const { return _plusSprite; }
    virtual void setPlusSprite(Sprite* sprite);
    virtual Label* getMinusLabel() const { return _minusLabel; }
    virtual void setMinusLabel(Label* label);
    virtual Label* getPlusLabel() const { return _plusLabel; }
    virtual void setPlusLabel(Label* label);

    Part getTouchedPart() const { return _touchedPart; }

    // The autorepeat tick.
    void update(float dt) override;
    void startAutorepeat();
    void stopAutorepeat();
    void updateLayoutUsingTouchLocation(const Vec2& location);

    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    // Ends the press like a release, without the release's step.
    void onTouchCancelled(Touch* touch, Event* event) override;

    static constexpr float kAutorepeatInterval = 0.15f;
    // Repeats that step only every third tick before the speed-up.
    static constexpr int kAutorepeatIncreaseTimeIncrement = 12;

protected:
    ControlStepper() = default;

    void releaseHalves();

    double _value = 0;
    bool _continuous = false;
    bool _autorepeat = false;
    bool _wraps = false;
    double _minimumValue = 0;
    double _maximumValue = 0;
    double _stepValue = 0;
    bool _touchInsideFlag = false;
    Part _touchedPart = Part::None;
    int _autorepeatCount = 0;
    Sprite* _minusSprite = nullptr;
    Sprite* _plusSprite = nullptr;
    Label* _minusLabel = nullptr;
    Label* _plusLabel = nullptr;
};

} // namespace extension
} // namespace vexel
