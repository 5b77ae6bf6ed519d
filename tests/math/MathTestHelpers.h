#pragma once

#include <gtest/gtest.h>

#include "vexel/math/VXMat4.h"
#include "vexel/math/VXQuaternion.h"

namespace vexel_math_test {

inline void expectMat4Near(const vexel::Mat4& actual, const float (&expected)[16], float tolerance)
{
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(actual.m[i], expected[i], tolerance) << "element " << i;
}

inline void expectMat4Near(const vexel::Mat4& actual, const vexel::Mat4& expected, float tolerance)
{
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(actual.m[i], expected.m[i], tolerance) << "element " << i;
}

// The same rotation whatever the sign of the quaternion.
inline void expectSameRotation(const vexel::Quaternion& actual, const vexel::Quaternion& expected,
                               float tolerance)
{
    float dot = actual.x * expected.x + actual.y * expected.y + actual.z * expected.z + actual.w * expected.w;
    float sign = dot < 0.0f ? -1.0f : 1.0f;
    EXPECT_NEAR(actual.x, sign * expected.x, tolerance);
    EXPECT_NEAR(actual.y, sign * expected.y, tolerance);
    EXPECT_NEAR(actual.z, sign * expected.z, tolerance);
    EXPECT_NEAR(actual.w, sign * expected.w, tolerance);
}

} // namespace vexel_math_test
