#pragma once

#include <string>
#include <vector>

#include "vexel/core/VXRef.h"
#include "vexel/core/VXRefLink.h"
#include "vexel/math/VXTypes.h"
#include "vexel/math/VXVec2.h"

namespace vexel {
class Node;
class Sprite;
}

namespace vexelstudio {
namespace timeline {

class ActionTimeline;
class Timeline;

// The value one property of one node takes at one key frame of an editor timeline. When it becomes
// the current key frame its timeline enters it (the value is set; a tweening frame records the
// difference to the next key frame); later frames apply the fraction of the way to the next one.
class Frame : public vexel::Ref {
public:
    ~Frame() override = default;

    virtual void setFrameIndex(unsigned int frameIndex) { _frameIndex = frameIndex; }
    virtual unsigned int getFrameIndex() const { return _frameIndex; }
    virtual void setTimeline(Timeline* timeline);
    virtual Timeline* getTimeline() const { return _timeline; }
    virtual void setNode(vexel::Node* node);
    virtual vexel::Node* getNode() const { return _node; }
    virtual void setTween(bool tween) { _tween = tween; }
    virtual bool isTween() const { return _tween; }
    virtual void setTweenType(const int& tweenType) { _tweenType = tweenType; }
    virtual int getTweenType() const { return _tweenType; }
    virtual void setEasingParams(const std::vector<float>& params) { _easingParams = params; }
    virtual const std::vector<float>& getEasingParams() const { return _easingParams; }
    virtual bool isEnterWhenPassed() const { return _enterWhenPassed; }
    virtual void enter(Frame* nextFrame, unsigned int currentFrameIndex) = 0;
    virtual void apply(float percent);
    virtual Frame* clone() = 0;

protected:
    Frame() = default;
    virtual void interpolate(float) {}
    virtual float easePercent(float percent);
    virtual void fireEvent();
    virtual void copyFrameProperties(Frame* frame);

    unsigned int _frameIndex = 0;
    bool _tween = true;
    bool _enterWhenPassed = false;
    int _tweenType = 0;
    std::vector<float> _easingParams;
    // Neither is owned: the timeline holds the frame, and the node belongs to its scene. Each reads
    // null once its object is gone.
    Timeline* _timeline = nullptr;
    vexel::RefPointerLink<Timeline> _timelineLink{&_timeline};
    vexel::Node* _node = nullptr;
    vexel::RefPointerLink<vexel::Node> _nodeLink{&_node};
};

class VisibleFrame : public Frame {
public:
    static VisibleFrame* create();
    void enter(Frame* nextFrame, unsigned int currentFrameIndex) override;
    Frame* clone() override;
    bool isVisible() const { return _visible; }
    void setVisible(bool visible) { _visible = visible; }

private:
    bool _visible = true;
};

class TextureFrame : public Frame {
public:
    static TextureFrame* create();
    void setNode(vexel::Node* node) override;
    void enter(Frame* nextFrame, unsigned int currentFrameIndex) override;
    Frame* clone() override;
    const std::string& getTextureName() const { return _textureName; }
    void setTextureName(const std::string& name) { _textureName = name; }

private:
    std::string _textureName;
    vexel::Sprite* _sprite = nullptr;
    vexel::RefPointerLink<vexel::Sprite> _spriteLink{&_sprite};
};

class RotationFrame : public Frame {
public:
    static RotationFrame* create();
    void enter(Frame* nextFrame, unsigned int currentFrameIndex) override;
    Frame* clone() override;
    float getRotation() const { return _rotation; }
    void setRotation(float rotation) { _rotation = rotation; }

protected:
    void interpolate(float percent) override;

private:
    float _rotation = 0;
    float _betweenRotation = 0;
};

class SkewFrame : public Frame {
public:
    static SkewFrame* create();
    void enter(Frame* nextFrame, unsigned int currentFrameIndex) override;
    Frame* clone() override;
    float getSkewX() const { return _skewX; }
    void setSkewX(float skew) { _skewX = skew; }
    float getSkewY() const { return _skewY; }
    void setSkewY(float skew) { _skewY = skew; }

protected:
    void interpolate(float percent) override;
    // The node setters of this kind: plain skews here, rotation skews for the subclass.
    virtual void setNodeSkews(float x, float y);

    float _skewX = 0, _skewY = 0;
    float _betweenSkewX = 0, _betweenSkewY = 0;
};

class RotationSkewFrame : public SkewFrame {
public:
    static RotationSkewFrame* create();
    Frame* clone() override;

protected:
    void setNodeSkews(float x, float y) override;
};

class PositionFrame : public Frame {
public:
    static PositionFrame* create();
    void enter(Frame* nextFrame, unsigned int currentFrameIndex) override;
    Frame* clone() override;
    const vexel::Vec2& getPosition() const { return _position; }
    void setPosition(const vexel::Vec2& position) { _position = position; }
    float getX() const { return _position.x; }
    void setX(float x) { _position.x = x; }
    float getY() const { return _position.y; }
    void setY(float y) { _position.y = y; }

protected:
    void interpolate(float percent) override;

private:
    vexel::Vec2 _position;
    vexel::Vec2 _betweenPosition;
};

class ScaleFrame : public Frame {
public:
    static ScaleFrame* create();
    void enter(Frame* nextFrame, unsigned int currentFrameIndex) override;
    Frame* clone() override;
    void setScale(float scale) { _scaleX = _scaleY = scale; }
    float getScaleX() const { return _scaleX; }
    void setScaleX(float scale) { _scaleX = scale; }
    float getScaleY() const { return _scaleY; }
    void setScaleY(float scale) { _scaleY = scale; }

protected:
    void interpolate(float percent) override;

private:
    float _scaleX = 1, _scaleY = 1;
    float _betweenScaleX = 0, _betweenScaleY = 0;
};

class AnchorPointFrame : public Frame {
public:
    static AnchorPointFrame* create();
    void enter(Frame* nextFrame, unsigned int currentFrameIndex) override;
    Frame* clone() override;
    const vexel::Vec2& getAnchorPoint() const { return _anchorPoint; }
    void setAnchorPoint(const vexel::Vec2& point) { _anchorPoint = point; }

private:
    vexel::Vec2 _anchorPoint{0.5f, 0.5f};
};

enum InnerActionType { Loop = 0, PlayOnce = 1, SingleFrame = 2 };

// Starts the timeline that runs on the frame's node (the action of the node's tag).
class InnerActionFrame : public Frame {
public:
    static const char* const kAnimationAllName;

    static InnerActionFrame* create();
    void enter(Frame* nextFrame, unsigned int currentFrameIndex) override;
    Frame* clone() override;
    int getInnerActionType() const { return _innerActionType; }
    void setInnerActionType(int type) { _innerActionType = type; }
    void setEnterWithName(bool withName) { _enterWithName = withName; }
    int getStartFrameIndex() const { return _startFrameIndex; }
    void setStartFrameIndex(int index) { _startFrameIndex = index; }
    int getEndFrameIndex() const { return _endFrameIndex; }
    void setEndFrameIndex(int index) { _endFrameIndex = index; }
    int getSingleFrameIndex() const { return _singleFrameIndex; }
    void setSingleFrameIndex(int index) { _singleFrameIndex = index; }
    void setAnimationName(const std::string& name) { _animationName = name; }

private:
    int _innerActionType = SingleFrame;
    int _startFrameIndex = 0;
    int _endFrameIndex = 0;
    int _singleFrameIndex = 0;
    std::string _animationName;
    bool _enterWithName = false;
};

class ColorFrame : public Frame {
public:
    static ColorFrame* create();
    void enter(Frame* nextFrame, unsigned int currentFrameIndex) override;
    Frame* clone() override;
    const vexel::Color3B& getColor() const { return _color; }
    void setColor(const vexel::Color3B& color) { _color = color; }

protected:
    void interpolate(float percent) override;

private:
    vexel::Color3B _color{255, 255, 255};
    int _betweenRed = 0, _betweenGreen = 0, _betweenBlue = 0;
};

class AlphaFrame : public Frame {
public:
    static AlphaFrame* create();
    void enter(Frame* nextFrame, unsigned int currentFrameIndex) override;
    Frame* clone() override;
    uint8_t getAlpha() const { return _alpha; }
    void setAlpha(uint8_t alpha) { _alpha = alpha; }

protected:
    void interpolate(float percent) override;

private:
    uint8_t _alpha = 255;
    int _betweenAlpha = 0;
};

class EventFrame : public Frame {
public:
    static EventFrame* create();
    bool init();
    void setNode(vexel::Node* node) override;
    void enter(Frame* nextFrame, unsigned int currentFrameIndex) override;
    Frame* clone() override;
    const std::string& getEvent() const { return _event; }
    void setEvent(const std::string& event) { _event = event; }

private:
    std::string _event;
    ActionTimeline* _action = nullptr;
    vexel::RefPointerLink<ActionTimeline> _actionLink{&_action};
};

class ZOrderFrame : public Frame {
public:
    static ZOrderFrame* create();
    void enter(Frame* nextFrame, unsigned int currentFrameIndex) override;
    Frame* clone() override;
    int getZOrder() const { return _zOrder; }
    void setZOrder(int zOrder) { _zOrder = zOrder; }

private:
    int _zOrder = 0;
};

class BlendFuncFrame : public Frame {
public:
    static BlendFuncFrame* create();
    void enter(Frame* nextFrame, unsigned int currentFrameIndex) override;
    Frame* clone() override;
    const vexel::BlendFunc& getBlendFunc() const { return _blendFunc; }
    void setBlendFunc(const vexel::BlendFunc& blendFunc) { _blendFunc = blendFunc; }

private:
    vexel::BlendFunc _blendFunc{vexel::BlendFunc::GL_ONE_FACTOR, vexel::BlendFunc::GL_ONE_MINUS_SRC_ALPHA_FACTOR};
};

} // namespace timeline
} // namespace vexelstudio
