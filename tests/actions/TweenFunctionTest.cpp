#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "vexel/actions/VXTweenFunction.h"

using namespace vexel;

namespace {

constexpr float kTimes[] = {0.0f, 0.2f, 0.5f, 0.7f, 1.0f};

struct Curve {
    int code;
    const char* name;
    float (*function)(float);
    float expected[5];
};

// Values at kTimes computed from the curves' definitions in double precision.
const Curve kCurves[] = {
    {1, "sineIn", easing::sineIn, {0, 0.0489434837, 0.292893219, 0.5460095, 1}},
    {2, "sineOut", easing::sineOut, {0, 0.309016994, 0.707106781, 0.891006524, 1}},
    {3, "sineInOut", easing::sineInOut, {0, 0.0954915028, 0.5, 0.793892626, 1}},
    {4, "quadIn", easing::quadIn, {0, 0.04, 0.25, 0.49, 1}},
    {5, "quadOut", easing::quadOut, {0, 0.36, 0.75, 0.91, 1}},
    {6, "quadInOut", easing::quadInOut, {0, 0.08, 0.5, 0.82, 1}},
    {7, "cubicIn", easing::cubicIn, {0, 0.008, 0.125, 0.343, 1}},
    {8, "cubicOut", easing::cubicOut, {0, 0.488, 0.875, 0.973, 1}},
    {9, "cubicInOut", easing::cubicInOut, {0, 0.032, 0.5, 0.892, 1}},
    {10, "quartIn", easing::quartIn, {0, 0.0016, 0.0625, 0.2401, 1}},
    {11, "quartOut", easing::quartOut, {0, 0.5904, 0.9375, 0.9919, 1}},
    {12, "quartInOut", easing::quartInOut, {0, 0.0128, 0.5, 0.9352, 1}},
    {13, "quintIn", easing::quintIn, {0, 0.00032, 0.03125, 0.16807, 1}},
    {14, "quintOut", easing::quintOut, {0, 0.67232, 0.96875, 0.99757, 1}},
    {15, "quintInOut", easing::quintInOut, {0, 0.00512, 0.5, 0.96112, 1}},
    {16, "expoIn", easing::expoIn, {0, 0.00290625, 0.03025, 0.124, 0.999}},
    {17, "expoOut", easing::expoOut, {0, 0.75, 0.96875, 0.9921875, 1}},
    {18, "expoInOut", easing::expoInOut, {0.00048828125, 0.0078125, 0.5, 0.96875, 0.999511719}},
    {19, "circIn", easing::circIn, {0, 0.0202041029, 0.133974596, 0.285857157, 1}},
    {20, "circOut", easing::circOut, {0, 0.6, 0.866025404, 0.953939201, 1}},
    {21, "circInOut", easing::circInOut, {0, 0.0417424305, 0.5, 0.9, 1}},
    {22, "elasticIn", [](float t) { return easing::elasticIn(t, easing::kDefaultElasticPeriod); }, {0, -0.001953125, -0.015625, 0.125, 1}},
    {23, "elasticOut", [](float t) { return easing::elasticOut(t, easing::kDefaultElasticPeriod); }, {0, 1.125, 1.015625, 1.00390625, 1}},
    {24, "elasticInOut", [](float t) { return easing::elasticInOut(t, easing::kDefaultElasticPeriod); }, {0, 0.0078125, 0.5, 1.015625, 1}},
    {25, "backIn", easing::backIn, {0, -0.04645056, -0.0876975, 0.09286774, 1}},
    {26, "backOut", easing::backOut, {0, 0.70580224, 1.0876975, 1.08019954, 1}},
    {27, "backInOut", easing::backInOut, {0, -0.092555656, 0.5, 1.07883348, 1}},
    {28, "bounceIn", easing::bounceIn, {0, 0.06, 0.234375, 0.319375, 1}},
    {29, "bounceOut", easing::bounceOut, {0, 0.3025, 0.765625, 0.930625, 1}},
    {30, "bounceInOut", easing::bounceInOut, {0, 0.11375, 0.5, 0.955, 1}},
};

} // namespace

TEST(TweenFunctionTest, EveryCurveMatchesItsTableThroughItsFunctionAndTheDispatcher)
{
    for (const Curve& curve : kCurves) {
        for (int i = 0; i < 5; ++i) {
            float t = kTimes[i];
            EXPECT_NEAR(curve.function(t), curve.expected[i], 2e-6f) << curve.name << " at " << t;
            EXPECT_NEAR(easing::evaluate(curve.code, nullptr, t), curve.expected[i], 2e-6f)
                << "code " << curve.code << " at " << t;
        }
    }
}

TEST(TweenFunctionTest, LinearCustomAndUnknownCodes)
{
    EXPECT_FLOAT_EQ(easing::evaluate(easing::Linear, nullptr, 0.37f), 0.37f);
    for (int code : {31, -2, 10000}) {
        EXPECT_FLOAT_EQ(easing::evaluate(code, nullptr, 0.5f), 0.5f) << code;
        EXPECT_FLOAT_EQ(easing::evaluate(code, nullptr, 0.2f), easing::sineInOut(0.2f)) << code;
    }
    EXPECT_FLOAT_EQ(easing::evaluate(easing::CustomBezier, nullptr, 0.3f), 0.3f);
    // Only the y values are read; the x values here would bend the curve if they were.
    const float params[] = {0.9f, 0.0f, 0.9f, 0.0f, 0.1f, 1.0f, 0.1f, 1.0f};
    for (float t : {0.0f, 0.25f, 0.5f, 0.8f, 1.0f}) {
        EXPECT_NEAR(easing::evaluate(easing::CustomBezier, params, t), 3 * t * t - 2 * t * t * t, 1e-6f) << t;
    }
}

TEST(TweenFunctionTest, ExponentialsNeverQuiteReachTheirEnds)
{
    EXPECT_FLOAT_EQ(easing::expoIn(1.0f), 0.999f);
    EXPECT_EQ(easing::expoIn(0.0f), 0.0f);
    EXPECT_EQ(easing::expoOut(0.0f), 0.0f);
    EXPECT_EQ(easing::expoOut(1.0f), 1.0f);
    EXPECT_EQ(easing::expoInOut(0.0f), 0.00048828125f);
    EXPECT_EQ(easing::expoInOut(1.0f), 0.99951171875f);
}

TEST(TweenFunctionTest, ElasticPeriods)
{
    for (float period : {0.1f, 0.3f, 0.7f}) {
        EXPECT_EQ(easing::elasticIn(0.0f, period), 0.0f);
        EXPECT_EQ(easing::elasticIn(1.0f, period), 1.0f);
        EXPECT_EQ(easing::elasticOut(1.0f, period), 1.0f);
    }
    const float period[] = {0.6f};
    for (float t : {0.1f, 0.4f, 0.6f, 0.9f}) {
        EXPECT_EQ(easing::elasticInOut(t, 0.0f), easing::elasticInOut(t, 0.45000002f)) << t;
        EXPECT_EQ(easing::evaluate(easing::ElasticOut, nullptr, t), easing::elasticOut(t, 0.3f)) << t;
        EXPECT_EQ(easing::evaluate(easing::ElasticIn, period, t), easing::elasticIn(t, 0.6f)) << t;
    }
}

TEST(TweenFunctionTest, BouncePiecesJoinAndBackOvershoots)
{
    for (float breakPoint : {1.0f / 2.75f, 2.0f / 2.75f, 2.5f / 2.75f}) {
        EXPECT_NEAR(easing::bounceTime(std::nextafter(breakPoint, 0.0f)), easing::bounceTime(breakPoint), 1e-5f)
            << breakPoint;
    }
    EXPECT_NEAR(easing::bounceTime(1.0f / 2.75f), 1.0f, 1e-6f);
    EXPECT_FLOAT_EQ(easing::bounceTime(1.0f), 1.0f);

    float lowest = 1.0f, highest = 0.0f;
    for (int i = 0; i <= 1000; ++i) {
        lowest = std::min(lowest, easing::backIn(i / 1000.0f));
        highest = std::max(highest, easing::backOut(i / 1000.0f));
    }
    EXPECT_NEAR(lowest, -0.1f, 0.001f);
    EXPECT_NEAR(highest, 1.1f, 0.001f);
}

TEST(TweenFunctionTest, RateAndBezierCurves)
{
    EXPECT_FLOAT_EQ(easing::easeIn(0.5f, 2), 0.25f);
    EXPECT_FLOAT_EQ(easing::easeOut(0.25f, 2), 0.5f);
    EXPECT_FLOAT_EQ(easing::easeInOut(0.25f, 2), 0.125f);
    EXPECT_FLOAT_EQ(easing::easeInOut(0.75f, 2), 0.875f);
    EXPECT_FLOAT_EQ(easing::bezierAt(0, 0.2f, 0.9f, 1, 0.0f), 0.0f);
    EXPECT_FLOAT_EQ(easing::bezierAt(0, 0.2f, 0.9f, 1, 1.0f), 1.0f);
    EXPECT_FLOAT_EQ(easing::bezierAt(0, 0.2f, 0.9f, 1, 0.5f), 0.5375f);
}
