#pragma once

#include <cstdint>

namespace vexel {

// The engine's easing curves: each maps a normalised time t (0 at the start of a motion, 1 at its
// end) to an eased progress. Pure single-precision functions; t is not clamped.
namespace easing {

// The codes stored by timelines and armature tweens. Any code outside -1..30 evaluates as SineInOut.
enum TweenType : int32_t {
    CustomBezier = -1,
    Linear = 0,
    SineIn, SineOut, SineInOut,
    QuadIn, QuadOut, QuadInOut,
    CubicIn, CubicOut, CubicInOut,
    QuartIn, QuartOut, QuartInOut,
    QuintIn, QuintOut, QuintInOut,
    ExpoIn, ExpoOut, ExpoInOut,
    CircIn, CircOut, CircInOut,
    ElasticIn, ElasticOut, ElasticInOut,
    BackIn, BackOut, BackInOut,
    BounceIn, BounceOut, BounceInOut,
    // Timelines use it for "no easing" and never evaluate it; here it is just another unknown code.
    TweenTypeNone = 10000,
};

constexpr float kDefaultElasticPeriod = 0.3f;

// params may be null. CustomBezier reads the y values params[1], [3], [5], [7] of four control
// points; the elastic codes read their period from params[0] (0.3 when params is null).
float evaluate(int32_t type, const float* params, float t);

float sineIn(float t);
float sineOut(float t);
float sineInOut(float t);
float quadIn(float t);
float quadOut(float t);
float quadInOut(float t);
float cubicIn(float t);
float cubicOut(float t);
float cubicInOut(float t);
float quartIn(float t);
float quartOut(float t);
float quartInOut(float t);
float quintIn(float t);
float quintOut(float t);
float quintInOut(float t);
// The in and in-out exponentials never reach 0 or 1 exactly: expoIn(1) is 0.999.
float expoIn(float t);
float expoOut(float t);
float expoInOut(float t);
float circIn(float t);
float circOut(float t);
float circInOut(float t);
float elasticIn(float t, float period);
float elasticOut(float t, float period);
// A period of exactly 0 is taken as 0.45.
float elasticInOut(float t, float period);
float backIn(float t);
float backOut(float t);
float backInOut(float t);
// The bounce that the three bounce curves share.
float bounceTime(float t);
float bounceIn(float t);
float bounceOut(float t);
float bounceInOut(float t);
// The rate curves of the rate ease actions: t^rate and its relatives.
float easeIn(float t, float rate);
float easeOut(float t, float rate);
float easeInOut(float t, float rate);
// One-dimensional cubic Bezier value of the control values a, b, c, d at t.
float bezierAt(float a, float b, float c, float d, float t);
// The y values of four control points taken as a cubic in t; t unchanged when params is null.
float customBezier(const float* params, float t);

} // namespace easing

} // namespace vexel
