#pragma once

#include <vector>

#include "vexel/core/VXRef.h"
#include "vexel/math/VXTypes.h"
#include "vexel/math/VXVec2.h"

namespace vexel {
class ActionInterval;
}

namespace vexelstudio {

// One keyframe of a UI action track: a frame number, an easing and the values of its kind. It
// builds the engine action that goes from the state before it to its own values in a duration.
class ActionFrame : public vexel::Ref {
public:
    // The frame kinds, also the indices of a track's frame lists.
    enum Kind { MOVE = 0, SCALE = 1, ROTATION = 2, TINT = 3, FADE = 4, KIND_COUNT = 5 };

    ~ActionFrame() override = default;

    // The action to this frame's values, eased; the base kind has none (logged, null).
    virtual vexel::ActionInterval* getAction(float duration);
    // The same, starting from a source frame; only a rotation uses it.
    virtual vexel::ActionInterval* getAction(float duration, ActionFrame* source);
    virtual void setTweenParameters(const std::vector<float>& parameters) { _tweenParameters = parameters; }
    // Wraps the action in the ease its tween type names (the action itself for type 0 and unknown
    // types; a bezier ease without its four parameters stays linear).
    virtual vexel::ActionInterval* applyEasing(vexel::ActionInterval* action);

    int getFrameKind() const { return _frameKind; }
    void setFrameIndex(int index) { _frameIndex = index; }
    int getFrameIndex() const { return _frameIndex; }
    void setTweenType(int type) { _tweenType = type; }
    int getTweenType() const { return _tweenType; }
    const std::vector<float>& getTweenParameters() const { return _tweenParameters; }

protected:
    explicit ActionFrame(int kind) : _frameKind(kind) {}

    int _frameKind;
    int _frameIndex = 0;
    int _tweenType = 0;
    std::vector<float> _tweenParameters;
};

class ActionMoveFrame : public ActionFrame {
public:
    static ActionMoveFrame* create();
    vexel::ActionInterval* getAction(float duration) override;
    void setPosition(const vexel::Vec2& position) { _position = position; }
    const vexel::Vec2& getPosition() const { return _position; }

private:
    ActionMoveFrame() : ActionFrame(MOVE) {}
    vexel::Vec2 _position;
};

class ActionScaleFrame : public ActionFrame {
public:
    static ActionScaleFrame* create();
    vexel::ActionInterval* getAction(float duration) override;
    void setScaleX(float scale) { _scaleX = scale; }
    void setScaleY(float scale) { _scaleY = scale; }
    float getScaleX() const { return _scaleX; }
    float getScaleY() const { return _scaleY; }

private:
    ActionScaleFrame() : ActionFrame(SCALE) {}
    float _scaleX = 1.0f;
    float _scaleY = 1.0f;
};

// Between two rotation frames the widget turns by their difference, not to an absolute angle.
class ActionRotationFrame : public ActionFrame {
public:
    static ActionRotationFrame* create();
    vexel::ActionInterval* getAction(float duration) override;
    vexel::ActionInterval* getAction(float duration, ActionFrame* source) override;
    void setRotation(float degrees) { _rotation = degrees; }
    float getRotation() const { return _rotation; }

private:
    ActionRotationFrame() : ActionFrame(ROTATION) {}
    float _rotation = 0.0f;
};

class ActionTintFrame : public ActionFrame {
public:
    static ActionTintFrame* create();
    vexel::ActionInterval* getAction(float duration) override;
    void setColor(const vexel::Color3B& color) { _color = color; }
    const vexel::Color3B& getColor() const { return _color; }

private:
    ActionTintFrame() : ActionFrame(TINT) {}
    vexel::Color3B _color = vexel::Color3B(255, 255, 255);
};

class ActionFadeFrame : public ActionFrame {
public:
    static ActionFadeFrame* create();
    vexel::ActionInterval* getAction(float duration) override;
    void setOpacity(int opacity) { _opacity = static_cast<float>(opacity); }
    int getOpacity() const { return static_cast<int>(_opacity); }

private:
    ActionFadeFrame() : ActionFrame(FADE) {}
    float _opacity = 255.0f;
};

} // namespace vexelstudio
