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
    // dst (3 floats) = the first three rows of m * (x, y, z, w). Inline: it is the per-vertex path.
    static void transformVec4(const float* m, float x, float y, float z, float w, float* dst)
    {
        float rx = x * m[0] + y * m[4] + z * m[8] + w * m[12];
        float ry = x * m[1] + y * m[5] + z * m[9] + w * m[13];
        float rz = x * m[2] + y * m[6] + z * m[10] + w * m[14];
        dst[0] = rx;
        dst[1] = ry;
        dst[2] = rz;
    }
    // dst (4 floats) = m * v (4 floats).
    static void transformVec4(const float* m, const float* v, float* dst)
    {
        float x = v[0], y = v[1], z = v[2], w = v[3];
        float rx = x * m[0] + y * m[4] + z * m[8] + w * m[12];
        float ry = x * m[1] + y * m[5] + z * m[9] + w * m[13];
        float rz = x * m[2] + y * m[6] + z * m[10] + w * m[14];
        float rw = x * m[3] + y * m[7] + z * m[11] + w * m[15];
        dst[0] = rx;
        dst[1] = ry;
        dst[2] = rz;
        dst[3] = rw;
    }
    // The factor that normalises a vector of this squared length: 1 when it is already exactly 1
    // or when its length is below minLength (such a vector is left as it is), else 1 / length.
    static float normalizationFactor(float squaredLength, float minLength);
    // dst (3 floats) = v1 x v2.
    static void crossVec3(const float* v1, const float* v2, float* dst);
};

} // namespace vexel
