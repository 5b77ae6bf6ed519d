#pragma once

// Tolerances and unit factors shared by the math types. Each tolerance is used only where its
// comment says, so that results match across the engine.
namespace vexel {

// Fuzzy equality of 2D values (Vec2, Size, Rect): 2^-23.
constexpr float MATH_FLOAT_EPSILON = 1.1920929e-7f;
// A length or a determinant at or below this counts as zero.
constexpr float MATH_FLOAT_SMALL = 2e-37f;
// Quaternion lengths, axis-angle axes, the trace test of decompose and the field-of-view test.
constexpr float MATH_TOLERANCE = 1e-6f;
// Degrees to radians, as the float the engine has always used.
constexpr float MATH_DEG_TO_RAD_FACTOR = 0.017453292f;

constexpr float MATH_DEG_TO_RAD(float degrees) { return degrees * MATH_DEG_TO_RAD_FACTOR; }
constexpr float MATH_RAD_TO_DEG(float radians) { return radians / MATH_DEG_TO_RAD_FACTOR; }

} // namespace vexel
