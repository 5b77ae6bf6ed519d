#pragma once

#include <cstdint>

#include "vexel/actions/VXActionInterval.h"
#include "vexel/math/VXTypes.h"

namespace vexel {

// Hides the node in the first half and shows it in the second half of each of `times` slices of
// its duration; stopping gives the node back the visibility it had at start. A negative count is
// refused: the action is still made and does nothing until it stops.
class Blink : public ActionInterval {
public:
    Blink() = default;
    static Blink* create(float duration, int blinks);

    bool initWithDuration(float duration, int blinks);

    Blink* clone() const override;
    Blink* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float time) override;

protected:
    int _times = 0;
    bool _visibleAtStart = false;
};

// Opacity and colour are computed in float and truncated to bytes: only the low 8 bits survive,
// so a tint past 255 or below 0 wraps around.
class FadeTo : public ActionInterval {
public:
    FadeTo() = default;
    static FadeTo* create(float duration, uint8_t opacity);

    ~FadeTo() override;

    bool initWithDuration(float duration, uint8_t opacity);
    uint8_t getFromOpacity() const { return _fromOpacity; }

    FadeTo* clone() const override;
    FadeTo* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float time) override;

protected:
    // The fade this one reverses; held with a reference, so a reverse that outlives its fade still
    // reads it.
    void linkReverseAction(FadeTo* action);
    // Fades back to the opacity the linked fade started from, else to the fallback.
    void startLinked(Node* target, uint8_t fallback);

    uint8_t _toOpacity = 0;
    uint8_t _fromOpacity = 0;
    FadeTo* _reverseAction = nullptr;
};

// Fades to 255, or, when made as the reverse of a fade out, back to the opacity that fade started
// from.
class FadeIn : public FadeTo {
public:
    FadeIn() = default;
    static FadeIn* create(float duration);

    void setReverseAction(FadeTo* action) { linkReverseAction(action); }

    FadeIn* clone() const override;
    FadeTo* reverse() const override;
    void startWithTarget(Node* target) override;

};

// Fades to 0, or back to the opacity the fade in it reverses started from.
class FadeOut : public FadeTo {
public:
    FadeOut() = default;
    static FadeOut* create(float duration);

    void setReverseAction(FadeTo* action) { linkReverseAction(action); }

    FadeOut* clone() const override;
    FadeTo* reverse() const override;
    void startWithTarget(Node* target) override;

};

class TintTo : public ActionInterval {
public:
    TintTo() = default;
    static TintTo* create(float duration, uint8_t red, uint8_t green, uint8_t blue);
    static TintTo* create(float duration, const Color3B& color);

    bool initWithDuration(float duration, uint8_t red, uint8_t green, uint8_t blue);

    TintTo* clone() const override;
    TintTo* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float time) override;

protected:
    Color3B _to;
    Color3B _from;
};

class TintBy : public ActionInterval {
public:
    TintBy() = default;
    static TintBy* create(float duration, int16_t deltaRed, int16_t deltaGreen, int16_t deltaBlue);

    bool initWithDuration(float duration, int16_t deltaRed, int16_t deltaGreen, int16_t deltaBlue);

    TintBy* clone() const override;
    TintBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float time) override;

protected:
    int16_t _deltaR = 0;
    int16_t _deltaG = 0;
    int16_t _deltaB = 0;
    int16_t _fromR = 0;
    int16_t _fromG = 0;
    int16_t _fromB = 0;
};

} // namespace vexel
