#include "vexel/actions/VXTweenFunction.h"

#include <cmath>

namespace vexel {

namespace easing {

constexpr float kPi = 3.1415927f;
constexpr float kHalfPi = 1.5707964f;
constexpr float kExpoOffset = 0.001f;
constexpr float kBackOvershoot = 1.70158f;
constexpr float kBackInOutOvershoot = 1.70158f * 1.525f;
constexpr float kBounceFactor = 7.5625f;
// The break points are compared in double, the shifts subtracted in float.
constexpr double kBounceBreak1 = 1 / 2.75;
constexpr double kBounceBreak2 = 2 / 2.75;
constexpr double kBounceBreak3 = 2.5 / 2.75;
constexpr float kBounceShift1 = 1.5f / 2.75f;
constexpr float kBounceShift2 = 2.25f / 2.75f;
constexpr float kBounceShift3 = 2.625f / 2.75f;
// The single-precision product, one step above the float nearest to 0.45.
constexpr float kZeroPeriodInOut = 0.3f * 1.5f;

float sineIn(float t) { return 1.0f - std::cos(t * kHalfPi); }
float sineOut(float t) { return std::sin(t * kHalfPi); }
float sineInOut(float t) { return -0.5f * (std::cos(kPi * t) - 1.0f); }

float quadIn(float t) { return t * t; }
float quadOut(float t) { return -t * (t - 2.0f); }
float quadInOut(float t)
{
    float u = t * 2.0f;
    if (u < 1.0f) return 0.5f * u * u;
    u -= 1.0f;
    return -0.5f * (u * (u - 2.0f) - 1.0f);
}

float cubicIn(float t) { return t * t * t; }
float cubicOut(float t)
{
    float u = t - 1.0f;
    return u * u * u + 1.0f;
}
float cubicInOut(float t)
{
    float u = t * 2.0f;
    if (u < 1.0f) return 0.5f * u * u * u;
    u -= 2.0f;
    return 0.5f * (u * u * u + 2.0f);
}

float quartIn(float t) { return t * t * t * t; }
float quartOut(float t)
{
    float u = t - 1.0f;
    return -(u * u * u * u - 1.0f);
}
float quartInOut(float t)
{
    float u = t * 2.0f;
    if (u < 1.0f) return 0.5f * u * u * u * u;
    u -= 2.0f;
    return -0.5f * (u * u * u * u - 2.0f);
}

float quintIn(float t) { return t * t * t * t * t; }
float quintOut(float t)
{
    float u = t - 1.0f;
    return u * u * u * u * u + 1.0f;
}
float quintInOut(float t)
{
    float u = t * 2.0f;
    if (u < 1.0f) return 0.5f * u * u * u * u * u;
    u -= 2.0f;
    return 0.5f * (u * u * u * u * u + 2.0f);
}

float expoIn(float t) { return t == 0.0f ? 0.0f : std::exp2(10.0f * (t - 1.0f)) - kExpoOffset; }
float expoOut(float t) { return t == 1.0f ? 1.0f : 1.0f - std::exp2(-10.0f * t); }
float expoInOut(float t)
{
    float u = t * 2.0f;
    if (u < 1.0f) return 0.5f * std::exp2(10.0f * (u - 1.0f));
    return 0.5f * (2.0f - std::exp2(-10.0f * (u - 1.0f)));
}

float circIn(float t) { return -(std::sqrt(1.0f - t * t) - 1.0f); }
float circOut(float t)
{
    float u = t - 1.0f;
    return std::sqrt(1.0f - u * u);
}
float circInOut(float t)
{
    float u = t * 2.0f;
    if (u < 1.0f) return -0.5f * (std::sqrt(1.0f - u * u) - 1.0f);
    u -= 2.0f;
    return 0.5f * (std::sqrt(1.0f - u * u) + 1.0f);
}

float elasticIn(float t, float period)
{
    if (t == 0.0f || t == 1.0f) return t;
    float u = t - 1.0f;
    return -std::exp2(10.0f * u) * std::sin((u - period / 4.0f) * kPi * 2.0f / period);
}

float elasticOut(float t, float period)
{
    if (t == 0.0f || t == 1.0f) return t;
    return std::exp2(-10.0f * t) * std::sin((t - period / 4.0f) * kPi * 2.0f / period) + 1.0f;
}

float elasticInOut(float t, float period)
{
    if (t == 0.0f || t == 1.0f) return t;
    if (period == 0.0f) period = kZeroPeriodInOut;
    float u = t * 2.0f - 1.0f;
    float wave = std::sin((u - period / 4.0f) * kPi * 2.0f / period);
    if (u < 0.0f) return -0.5f * std::exp2(10.0f * u) * wave;
    return 0.5f * std::exp2(-10.0f * u) * wave + 1.0f;
}

float backIn(float t) { return t * t * ((kBackOvershoot + 1.0f) * t - kBackOvershoot); }
float backOut(float t)
{
    float u = t - 1.0f;
    return u * u * ((kBackOvershoot + 1.0f) * u + kBackOvershoot) + 1.0f;
}
float backInOut(float t)
{
    float u = t * 2.0f;
    if (u < 1.0f) return 0.5f * u * u * ((kBackInOutOvershoot + 1.0f) * u - kBackInOutOvershoot);
    u -= 2.0f;
    return 0.5f * u * u * ((kBackInOutOvershoot + 1.0f) * u + kBackInOutOvershoot) + 1.0f;
}

float bounceTime(float t)
{
    double wide = t;
    if (wide < kBounceBreak1) return kBounceFactor * t * t;
    if (wide < kBounceBreak2) {
        t -= kBounceShift1;
        return kBounceFactor * t * t + 0.75f;
    }
    if (wide < kBounceBreak3) {
        t -= kBounceShift2;
        return kBounceFactor * t * t + 0.9375f;
    }
    t -= kBounceShift3;
    return kBounceFactor * t * t + 0.984375f;
}

float bounceIn(float t) { return 1.0f - bounceTime(1.0f - t); }
float bounceOut(float t) { return bounceTime(t); }
float bounceInOut(float t)
{
    if (t < 0.5f) return (1.0f - bounceTime(1.0f - t * 2.0f)) * 0.5f;
    return bounceTime(t * 2.0f - 1.0f) * 0.5f + 0.5f;
}

float easeIn(float t, float rate) { return std::pow(t, rate); }
float easeOut(float t, float rate) { return std::pow(t, 1.0f / rate); }
float easeInOut(float t, float rate)
{
    float u = t * 2.0f;
    if (u < 1.0f) return 0.5f * std::pow(u, rate);
    return 1.0f - 0.5f * std::pow(2.0f - u, rate);
}

float bezierAt(float a, float b, float c, float d, float t)
{
    return std::pow(1.0f - t, 3.0f) * a + 3.0f * t * std::pow(1.0f - t, 2.0f) * b +
           3.0f * t * t * (1.0f - t) * c + std::pow(t, 3.0f) * d;
}

float customBezier(const float* params, float t)
{
    if (!params) return t;
    float s = 1.0f - t;
    return s * s * s * params[1] + 3.0f * t * s * s * params[3] + 3.0f * t * t * s * params[5] +
           t * t * t * params[7];
}

float evaluate(int32_t type, const float* params, float t)
{
    float period = params ? params[0] : kDefaultElasticPeriod;
    switch (type) {
    case CustomBezier: return customBezier(params, t);
    case Linear: return t;
    case SineIn: return sineIn(t);
    case SineOut: return sineOut(t);
    case SineInOut: return sineInOut(t);
    case QuadIn: return quadIn(t);
    case QuadOut: return quadOut(t);
    case QuadInOut: return quadInOut(t);
    case CubicIn: return cubicIn(t);
    case CubicOut: return cubicOut(t);
    case CubicInOut: return cubicInOut(t);
    case QuartIn: return quartIn(t);
    case QuartOut: return quartOut(t);
    case QuartInOut: return quartInOut(t);
    case QuintIn: return quintIn(t);
    case QuintOut: return quintOut(t);
    case QuintInOut: return quintInOut(t);
    case ExpoIn: return expoIn(t);
    case ExpoOut: return expoOut(t);
    case ExpoInOut: return expoInOut(t);
    case CircIn: return circIn(t);
    case CircOut: return circOut(t);
    case CircInOut: return circInOut(t);
    case ElasticIn: return elasticIn(t, period);
    case ElasticOut: return elasticOut(t, period);
    case ElasticInOut: return elasticInOut(t, period);
    case BackIn: return backIn(t);
    case BackOut: return backOut(t);
    case BackInOut: return backInOut(t);
    case BounceIn: return bounceIn(t);
    case BounceOut: return bounceOut(t);
    case BounceInOut: return bounceInOut(t);
    default: return sineInOut(t);
    }
}

} // namespace easing

} // namespace vexel
