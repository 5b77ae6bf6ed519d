#pragma once

namespace vexel {

// The kernels behind Mat4 and Vec3, over plain float arrays (matrices column major, 16 floats).
// In every kernel the destination may be one of the inputs: all inputs are read before the
// destination is written.
class MathUtil {
public:
    // dst = m * scalar, element-wise.
    static void multiplyMatrix(const float* m, float scalar, float* dst);
    // dst = m1 * m2 (m1 on the left).
    static void multiplyMatrix(const float* m1, const float* m2, float* dst);
    static void transposeMatrix(const float* m, float* dst);
    // dst (3 floats) = the first three rows of m * (x, y, z, w).
    static void transformVec4(const float* m, float x, float y, float z, float w, float* dst);
    // dst (4 floats) = m * v (4 floats).
    static void transformVec4(const float* m, const float* v, float* dst);
    // dst (3 floats) = v1 x v2.
    static void crossVec3(const float* v1, const float* v2, float* dst);
};

} // namespace vexel
