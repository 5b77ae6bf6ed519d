#pragma once

#include "extensions/gui/VXControl.h"
#include "extensions/gui/VXControlUtils.h"

namespace vexel {

class Sprite;

namespace extension {

class ControlHuePicker;
class ControlSaturationBrightnessPicker;

// A hue ring and a saturation-brightness disc on a panel, drawn from one sprite sheet. The picked
// colour is the node's own colour; every change sends ValueChanged. The picker takes no touches
// itself: its two parts do.
class ControlColourPicker : public Control {
public:
    // Where the sheet is looked up, through the file search paths.
    static const char* const kSpriteSheetPlist;
    static const char* const kSpriteSheetImage;

    // Null, with a log line, when the sheet or one of its frames is missing.
    static ControlColourPicker* create();

    ~ControlColourPicker() override;

    bool init() override;
    // Picks the colour without sending ValueChanged.
    void setColor(const Color3B& colour) override;
    void setEnabled(bool enabled) override;
    bool onTouchBegan(Touch* touch, Event* event) override;

    void hueSliderValueChanged(Ref* sender, ControlEvent controlEvent);
    void colourSliderValueChanged(Ref* sender, ControlEvent controlEvent);

    const HsvValue& getHsv() const { return _hsv; }
    virtual ControlSaturationBrightnessPicker* getcolourPicker() const { return _colourPicker; }
    virtual void setcolourPicker(ControlSaturationBrightnessPicker* picker);
    virtual ControlHuePicker* getHuePicker() const { return _huePicker; }
    virtual void setHuePicker(ControlHuePicker* picker);
    virtual Sprite* getBackground() const { return _background; }
    virtual void setBackground(Sprite* sprite);

protected:
    ControlColourPicker() = default;

    void updateControlPicker();
    void updateHueAndControlPicker();
    void showColour();

    HsvValue _hsv;
    ControlSaturationBrightnessPicker* _colourPicker = nullptr;
    ControlHuePicker* _huePicker = nullptr;
    Sprite* _background = nullptr;
};

} // namespace extension
} // namespace vexel
