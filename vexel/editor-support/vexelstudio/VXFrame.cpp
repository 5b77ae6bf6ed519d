#include "vexel/editor-support/vexelstudio/VXFrame.h"

#include <new>

#include "vexel/actions/VXTweenFunction.h"
#include "vexel/editor-support/vexelstudio/VXActionTimeline.h"
#include "vexel/editor-support/vexelstudio/VXReaderSupport.h"
#include "vexel/editor-support/vexelstudio/VXTimeline.h"
#include "vexel/scene/VXNode.h"
#include "vexel/scene/VXProtocols.h"
#include "vexel/scene/VXSprite.h"
#include "vexel/scene/VXSpriteFrameCache.h"

namespace vexelstudio {
namespace timeline {
namespace {

template <typename T>
T* createFrame()
{
    return vexel::createAutoreleased(new (std::nothrow) T(), [](T*) { return true; });
}

// The next key frame as this frame's own kind; the frame itself when it is of another kind (or
// there is none), so that the recorded difference is zero.
template <typename T>
const T* sameKind(const T* self, Frame* next)
{
    const T* other = dynamic_cast<const T*>(next);
    return other ? other : self;
}

// A channel of a colour or an alpha tween, truncated toward zero and kept in its low 8 bits.
uint8_t channelOf(float value) { return static_cast<uint8_t>(truncateToInt(value) & 0xff); }

} // namespace

void Frame::apply(float percent)
{
    if (!_tween) return;
    if (_tweenType != vexel::easing::Linear && _tweenType != vexel::easing::TweenTypeNone) percent = easePercent(percent);
    interpolate(percent);
}

float Frame::easePercent(float percent)
{
    return vexel::easing::evaluate(_tweenType, _easingParams.empty() ? nullptr : _easingParams.data(), percent);
}

void Frame::setTimeline(Timeline* timeline) { _timelineLink.set(timeline); }
void Frame::setNode(vexel::Node* node) { _nodeLink.set(node); }

void Frame::fireEvent()
{
    if (_timeline && _timeline->getActionTimeline()) _timeline->getActionTimeline()->fireFrameEvent(this);
}

void Frame::copyFrameProperties(Frame* frame)
{
    _frameIndex = frame->getFrameIndex();
    _tween = frame->isTween();
    _tweenType = frame->getTweenType();
    _easingParams = frame->getEasingParams();
}

// Each kind's clone: a fresh frame of the kind with value copied, then the shared properties.
#define VX_FRAME_CLONE(Kind, copyValues)         \
    Frame* Kind::clone()                          \
    {                                             \
        Kind* frame = Kind::create();             \
        if (!frame) return nullptr;               \
        copyValues;                               \
        frame->copyFrameProperties(this);         \
        return frame;                             \
    }

VisibleFrame* VisibleFrame::create() { return createFrame<VisibleFrame>(); }
void VisibleFrame::enter(Frame*, unsigned int)
{
    if (_node) _node->setVisible(_visible);
}
VX_FRAME_CLONE(VisibleFrame, frame->_visible = _visible)

TextureFrame* TextureFrame::create() { return createFrame<TextureFrame>(); }
void TextureFrame::setNode(vexel::Node* node)
{
    Frame::setNode(node);
    _spriteLink.set(dynamic_cast<vexel::Sprite*>(node));
}
void TextureFrame::enter(Frame*, unsigned int)
{
    if (!_sprite) return;
    const vexel::BlendFunc blend = _sprite->getBlendFunc();
    if (vexel::SpriteFrame* frame = vexel::SpriteFrameCache::getInstance()->getSpriteFrameByName(_textureName))
        _sprite->setSpriteFrame(frame);
    else
        _sprite->setTexture(_textureName);
    const vexel::BlendFunc now = _sprite->getBlendFunc();
    if (now.src != blend.src || now.dst != blend.dst) _sprite->setBlendFunc(blend);
}
VX_FRAME_CLONE(TextureFrame, frame->_textureName = _textureName)

RotationFrame* RotationFrame::create() { return createFrame<RotationFrame>(); }
void RotationFrame::enter(Frame* nextFrame, unsigned int)
{
    if (!_node) return;
    _node->setRotation(_rotation);
    if (_tween) _betweenRotation = sameKind(this, nextFrame)->_rotation - _rotation;
}
void RotationFrame::interpolate(float percent)
{
    if (_node && _betweenRotation != 0) _node->setRotation(_rotation + _betweenRotation * percent);
}
VX_FRAME_CLONE(RotationFrame, frame->_rotation = _rotation)

SkewFrame* SkewFrame::create() { return createFrame<SkewFrame>(); }
void SkewFrame::setNodeSkews(float x, float y)
{
    _node->setSkewX(x);
    _node->setSkewY(y);
}
void SkewFrame::enter(Frame* nextFrame, unsigned int)
{
    if (!_node) return;
    setNodeSkews(_skewX, _skewY);
    if (!_tween) return;
    const SkewFrame* next = sameKind(this, nextFrame);
    _betweenSkewX = next->_skewX - _skewX;
    _betweenSkewY = next->_skewY - _skewY;
}
void SkewFrame::interpolate(float percent)
{
    if (_node && (_betweenSkewX != 0 || _betweenSkewY != 0))
        setNodeSkews(_skewX + _betweenSkewX * percent, _skewY + _betweenSkewY * percent);
}
VX_FRAME_CLONE(SkewFrame, (frame->_skewX = _skewX, frame->_skewY = _skewY))

RotationSkewFrame* RotationSkewFrame::create() { return createFrame<RotationSkewFrame>(); }
void RotationSkewFrame::setNodeSkews(float x, float y)
{
    _node->setRotationSkewX(x);
    _node->setRotationSkewY(y);
}
VX_FRAME_CLONE(RotationSkewFrame, (frame->_skewX = _skewX, frame->_skewY = _skewY))

PositionFrame* PositionFrame::create() { return createFrame<PositionFrame>(); }
void PositionFrame::enter(Frame* nextFrame, unsigned int)
{
    if (!_node) return;
    _node->setPosition(_position);
    if (_tween) _betweenPosition = sameKind(this, nextFrame)->_position - _position;
}
void PositionFrame::interpolate(float percent)
{
    if (_node && (_betweenPosition.x != 0 || _betweenPosition.y != 0))
        _node->setPosition(_position + _betweenPosition * percent);
}
VX_FRAME_CLONE(PositionFrame, frame->_position = _position)

ScaleFrame* ScaleFrame::create() { return createFrame<ScaleFrame>(); }
void ScaleFrame::enter(Frame* nextFrame, unsigned int)
{
    if (!_node) return;
    _node->setScaleX(_scaleX);
    _node->setScaleY(_scaleY);
    if (!_tween) return;
    const ScaleFrame* next = sameKind(this, nextFrame);
    _betweenScaleX = next->_scaleX - _scaleX;
    _betweenScaleY = next->_scaleY - _scaleY;
}
void ScaleFrame::interpolate(float percent)
{
    if (!_node || (_betweenScaleX == 0 && _betweenScaleY == 0)) return;
    _node->setScaleX(_scaleX + _betweenScaleX * percent);
    _node->setScaleY(_scaleY + _betweenScaleY * percent);
}
VX_FRAME_CLONE(ScaleFrame, (frame->_scaleX = _scaleX, frame->_scaleY = _scaleY))

AnchorPointFrame* AnchorPointFrame::create() { return createFrame<AnchorPointFrame>(); }
void AnchorPointFrame::enter(Frame*, unsigned int)
{
    if (_node) _node->setAnchorPoint(_anchorPoint);
}
VX_FRAME_CLONE(AnchorPointFrame, frame->_anchorPoint = _anchorPoint)

const char* const InnerActionFrame::kAnimationAllName = "-- ALL --";

InnerActionFrame* InnerActionFrame::create() { return createFrame<InnerActionFrame>(); }
void InnerActionFrame::enter(Frame*, unsigned int)
{
    if (!_node) return;
    auto* inner = dynamic_cast<ActionTimeline*>(_node->getActionByTag(_node->getTag()));
    if (!inner) return;
    if (_innerActionType == SingleFrame) {
        inner->gotoFrameAndPause(_singleFrameIndex);
        return;
    }
    int start = _startFrameIndex;
    int end = _endFrameIndex;
    if (_enterWithName) {
        if (_animationName == kAnimationAllName) {
            start = 0;
            end = inner->getDuration();
        } else if (inner->IsAnimationInfoExists(_animationName)) {
            const AnimationInfo info = inner->getAnimationInfo(_animationName);
            start = info.startIndex;
            end = info.endIndex;
        }
    }
    ActionTimeline* outer = _timeline ? _timeline->getActionTimeline() : nullptr;
    if (outer) {
        // Widened: the indices come from files.
        const long long remaining = static_cast<long long>(outer->getDuration()) - static_cast<long long>(_frameIndex);
        if (start + remaining < end) end = static_cast<int>(start + remaining);
    }
    if (_innerActionType == Loop) inner->gotoFrameAndPlay(start, end, true);
    else if (_innerActionType == PlayOnce) inner->gotoFrameAndPlay(start, end, false);
}
Frame* InnerActionFrame::clone()
{
    InnerActionFrame* frame = InnerActionFrame::create();
    if (!frame) return nullptr;
    frame->_innerActionType = _innerActionType;
    frame->_singleFrameIndex = _singleFrameIndex;
    if (_enterWithName) {
        frame->_enterWithName = true;
        frame->_animationName = _animationName;
    } else {
        frame->_startFrameIndex = _startFrameIndex;
        frame->_endFrameIndex = _endFrameIndex;
    }
    frame->copyFrameProperties(this);
    return frame;
}

ColorFrame* ColorFrame::create() { return createFrame<ColorFrame>(); }
void ColorFrame::enter(Frame* nextFrame, unsigned int)
{
    if (!_node) return;
    _node->setColor(_color);
    if (!_tween) return;
    const ColorFrame* next = sameKind(this, nextFrame);
    _betweenRed = int(next->_color.r) - int(_color.r);
    _betweenGreen = int(next->_color.g) - int(_color.g);
    _betweenBlue = int(next->_color.b) - int(_color.b);
}
void ColorFrame::interpolate(float percent)
{
    if (!_node || (_betweenRed == 0 && _betweenGreen == 0 && _betweenBlue == 0)) return;
    _node->setColor(vexel::Color3B(channelOf(_color.r + _betweenRed * percent),
                                   channelOf(_color.g + _betweenGreen * percent),
                                   channelOf(_color.b + _betweenBlue * percent)));
}
VX_FRAME_CLONE(ColorFrame, frame->_color = _color)

AlphaFrame* AlphaFrame::create() { return createFrame<AlphaFrame>(); }
void AlphaFrame::enter(Frame* nextFrame, unsigned int)
{
    if (!_node) return;
    _node->setOpacity(_alpha);
    if (_tween) _betweenAlpha = int(sameKind(this, nextFrame)->_alpha) - int(_alpha);
}
void AlphaFrame::interpolate(float percent)
{
    if (_node) _node->setOpacity(channelOf(_alpha + _betweenAlpha * percent));
}
VX_FRAME_CLONE(AlphaFrame, frame->_alpha = _alpha)

EventFrame* EventFrame::create()
{
    return vexel::createAutoreleased(new (std::nothrow) EventFrame(), [](EventFrame* f) { return f->init(); });
}
bool EventFrame::init()
{
    _enterWhenPassed = true;
    return true;
}
void EventFrame::setNode(vexel::Node* node)
{
    Frame::setNode(node);
    _actionLink.set(_timeline ? _timeline->getActionTimeline() : nullptr);
}
void EventFrame::enter(Frame*, unsigned int currentFrameIndex)
{
    if (!_action) return;
    const long long index = _frameIndex;
    if (index < _action->getStartFrame() || index > _action->getEndFrame()) return;
    if (_frameIndex <= currentFrameIndex) fireEvent();
}
VX_FRAME_CLONE(EventFrame, frame->_event = _event)

ZOrderFrame* ZOrderFrame::create() { return createFrame<ZOrderFrame>(); }
void ZOrderFrame::enter(Frame*, unsigned int)
{
    if (_node) _node->setLocalZOrder(_zOrder);
}
VX_FRAME_CLONE(ZOrderFrame, frame->_zOrder = _zOrder)

BlendFuncFrame* BlendFuncFrame::create() { return createFrame<BlendFuncFrame>(); }
void BlendFuncFrame::enter(Frame*, unsigned int)
{
    if (auto* blending = dynamic_cast<vexel::BlendProtocol*>(_node)) blending->setBlendFunc(_blendFunc);
}
VX_FRAME_CLONE(BlendFuncFrame, frame->_blendFunc = _blendFunc)

#undef VX_FRAME_CLONE

} // namespace timeline
} // namespace vexelstudio
