#pragma once

#include <string>

#include "extensions/gui/VXControl.h"

namespace vexel {

class ProgressTimer;
class Sprite;

namespace extension {

// A rotary knob: a finger turning around the progress timer's centre changes the value in
// proportion to the angle, one full turn covering the whole range.
class ControlPotentiometer : public Control {
public:
    static ControlPotentiometer* create(const std::string& trackFile, const std::string& progressFile,
                                        const std::string& thumbFile);

    ~ControlPotentiometer() override;

    // False, with a log line, when a part is missing.
    bool initWithTrackSprite_ProgressTimer_ThumbSprite(Sprite* track, ProgressTimer* progress, Sprite* thumb);

    void setValue(float value);
    float getValue() const { return _value; }
    void setMinimumValue(float value);
    float getMinimumValue() const { return _minimumValue; }
    void setMaximumValue(float value);
    float getMaximumValue() const { return _maximumValue; }

    virtual Sprite* getThumbSprite() const { return _thumbSprite; }
    virtual void setThumbSprite(Sprite* sprite);
    virtual ProgressTimer* getProgressTimer() const { return _progressTimer; }
    virtual void setProgressTimer(ProgressTimer* progressTimer);
    virtual Vec2 getPreviousLocation() const { return _previousLocation; }
    virtual void setPreviousLocation(const Vec2& location) { _previousLocation = location; }

    void setEnabled(bool enabled) override;
    // Within the circle of radius min(width, height) / 2 around the progress timer.
    bool isTouchInside(Touch* touch) override;

    static float distanceBetweenPointAndPoint(const Vec2& point1, const Vec2& point2);
    // Degrees from the first line to the second, measured from +y, clockwise positive.
    static float angleInDegreesBetweenLineFromPoint_toPoint_toLineFromPoint_toPoint(
        const Vec2& beginLineA, const Vec2& endLineA, const Vec2& beginLineB, const Vec2& endLineB);

    void potentiometerBegan(const Vec2& location);
    void potentiometerMoved(const Vec2& location);
    void potentiometerEnded(const Vec2& location);

    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    // Ends the turn like a release.
    void onTouchCancelled(Touch* touch, Event* event) override;

protected:
    ControlPotentiometer() = default;

    float _value = 0;
    float _minimumValue = 0;
    float _maximumValue = 0;
    Sprite* _thumbSprite = nullptr;
    ProgressTimer* _progressTimer = nullptr;
    Vec2 _previousLocation;
};

} // namespace extension
} // namespace vexel
