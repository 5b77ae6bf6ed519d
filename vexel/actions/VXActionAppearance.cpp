#include "vexel/actions/VXActionAppearance.h"

#include <cmath>
#include <new>

#include "vexel/scene/VXNode.h"

namespace vexel {

namespace action_appearance_detail {

// The integer part, kept to its low 8 bits.
uint8_t lowByte(float value)
{
    return static_cast<uint8_t>(static_cast<int>(value));
}

} // namespace action_appearance_detail

// ---- Blink

Blink* Blink::create(float duration, int blinks)
{
    // A refused count still gives an action.
    auto* blink = new (std::nothrow) Blink();
    if (!blink) return nullptr;
    blink->initWithDuration(duration, blinks);
    blink->autorelease();
    return blink;
}

bool Blink::initWithDuration(float duration, int blinks)
{
    if (blinks < 0) return false;
    ActionInterval::initWithDuration(duration);
    _times = blinks;
    return true;
}

Blink* Blink::clone() const
{
    return Blink::create(_duration, _times);
}

Blink* Blink::reverse() const
{
    return Blink::create(_duration, _times);
}

void Blink::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    if (target) _visibleAtStart = target->isVisible();
}

void Blink::stop()
{
    if (_target) _target->setVisible(_visibleAtStart);
    ActionInterval::stop();
}

void Blink::update(float time)
{
    if (!_target || isDone()) return;
    // With no blinks the slice is infinite and the node stays hidden.
    float slice = 1.0f / static_cast<float>(_times);
    float m = std::fmod(time, slice);
    _target->setVisible(m > slice / 2.0f);
}

// ---- FadeTo

FadeTo* FadeTo::create(float duration, uint8_t opacity)
{
    return createAutoreleased(new (std::nothrow) FadeTo(),
                              [&](FadeTo* created) { return created->initWithDuration(duration, opacity); });
}

bool FadeTo::initWithDuration(float duration, uint8_t opacity)
{
    ActionInterval::initWithDuration(duration);
    _toOpacity = opacity;
    return true;
}

FadeTo* FadeTo::clone() const
{
    return FadeTo::create(_duration, _toOpacity);
}

FadeTo* FadeTo::reverse() const
{
    return nullptr;
}

FadeTo::~FadeTo()
{
    VX_SAFE_RELEASE(_reverseAction);
}

void FadeTo::linkReverseAction(FadeTo* action)
{
    if (action == _reverseAction) return;
    VX_SAFE_RETAIN(action);
    VX_SAFE_RELEASE(_reverseAction);
    _reverseAction = action;
}

void FadeTo::startLinked(Node* target, uint8_t fallback)
{
    _toOpacity = _reverseAction ? _reverseAction->getFromOpacity() : fallback;
    FadeTo::startWithTarget(target);
}

void FadeTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    if (target) _fromOpacity = target->getOpacity();
}

void FadeTo::update(float time)
{
    if (!_target) return;
    float opacity = _fromOpacity + (static_cast<int>(_toOpacity) - static_cast<int>(_fromOpacity)) * time;
    _target->setOpacity(action_appearance_detail::lowByte(opacity));
}

// ---- FadeIn

FadeIn* FadeIn::create(float duration)
{
    return createAutoreleased(new (std::nothrow) FadeIn(),
                              [&](FadeIn* created) { return created->FadeTo::initWithDuration(duration, 255); });
}

FadeIn* FadeIn::clone() const
{
    return FadeIn::create(_duration);
}

FadeTo* FadeIn::reverse() const
{
    FadeOut* out = FadeOut::create(_duration);
    if (out) out->setReverseAction(const_cast<FadeIn*>(this));
    return out;
}

void FadeIn::startWithTarget(Node* target)
{
    startLinked(target, 255);
}

// ---- FadeOut

FadeOut* FadeOut::create(float duration)
{
    return createAutoreleased(new (std::nothrow) FadeOut(),
                              [&](FadeOut* created) { return created->FadeTo::initWithDuration(duration, 0); });
}

FadeOut* FadeOut::clone() const
{
    return FadeOut::create(_duration);
}

FadeTo* FadeOut::reverse() const
{
    FadeIn* in = FadeIn::create(_duration);
    if (in) in->setReverseAction(const_cast<FadeOut*>(this));
    return in;
}

void FadeOut::startWithTarget(Node* target)
{
    startLinked(target, 0);
}

// ---- TintTo

TintTo* TintTo::create(float duration, uint8_t red, uint8_t green, uint8_t blue)
{
    return createAutoreleased(new (std::nothrow) TintTo(), [&](TintTo* created) {
        return created->initWithDuration(duration, red, green, blue);
    });
}

TintTo* TintTo::create(float duration, const Color3B& color)
{
    return create(duration, color.r, color.g, color.b);
}

bool TintTo::initWithDuration(float duration, uint8_t red, uint8_t green, uint8_t blue)
{
    ActionInterval::initWithDuration(duration);
    _to = Color3B(red, green, blue);
    return true;
}

TintTo* TintTo::clone() const
{
    return TintTo::create(_duration, _to);
}

TintTo* TintTo::reverse() const
{
    return nullptr;
}

void TintTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    if (target) _from = target->getColor();
}

void TintTo::update(float time)
{
    if (!_target) return;
    auto channel = [time](uint8_t from, uint8_t to) {
        return action_appearance_detail::lowByte(from + (static_cast<int>(to) - static_cast<int>(from)) * time);
    };
    _target->setColor(Color3B(channel(_from.r, _to.r), channel(_from.g, _to.g), channel(_from.b, _to.b)));
}

// ---- TintBy

TintBy* TintBy::create(float duration, int16_t deltaRed, int16_t deltaGreen, int16_t deltaBlue)
{
    return createAutoreleased(new (std::nothrow) TintBy(), [&](TintBy* created) {
        return created->initWithDuration(duration, deltaRed, deltaGreen, deltaBlue);
    });
}

bool TintBy::initWithDuration(float duration, int16_t deltaRed, int16_t deltaGreen, int16_t deltaBlue)
{
    ActionInterval::initWithDuration(duration);
    _deltaR = deltaRed;
    _deltaG = deltaGreen;
    _deltaB = deltaBlue;
    return true;
}

TintBy* TintBy::clone() const
{
    return TintBy::create(_duration, _deltaR, _deltaG, _deltaB);
}

TintBy* TintBy::reverse() const
{
    return TintBy::create(_duration, static_cast<int16_t>(-_deltaR), static_cast<int16_t>(-_deltaG),
                          static_cast<int16_t>(-_deltaB));
}

void TintBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    if (!target) return;
    const Color3B& color = target->getColor();
    _fromR = color.r;
    _fromG = color.g;
    _fromB = color.b;
}

void TintBy::update(float time)
{
    if (!_target) return;
    auto channel = [time](int16_t from, int16_t delta) {
        return action_appearance_detail::lowByte(from + delta * time);
    };
    _target->setColor(Color3B(channel(_fromR, _deltaR), channel(_fromG, _deltaG), channel(_fromB, _deltaB)));
}

} // namespace vexel
