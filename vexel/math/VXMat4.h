#pragma once

#include <cstdint>
#include <cstring>

#include "vexel/math/VXMathUtil.h"
#include "vexel/math/VXVec3.h"
#include "vexel/math/VXVec4.h"

namespace vexel {

class Quaternion;

// A 4x4 matrix of 16 floats in column-major order, laid out as glUniformMatrix4fv expects without
// transposition: m[0..3] is the first column and the translation sits in m[12], m[13], m[14].
// Vectors are columns multiplied on the right (M * v). Angles are radians except the field of view.
class Mat4 {
public:
    float m[16];

    Mat4() { setIdentity(); }
    // The sixteen values in column-major order.
    constexpr Mat4(float m0, float m1, float m2, float m3, float m4, float m5, float m6, float m7,
                   float m8, float m9, float m10, float m11, float m12, float m13, float m14, float m15)
        : m{m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15} {}

    void setIdentity();

    // Right-handed view matrix looking from eye towards target.
    static void createLookAt(const Vec3& eye, const Vec3& target, const Vec3& up, Mat4* dst);
    static void createLookAt(float eyeX, float eyeY, float eyeZ, float targetX, float targetY, float targetZ,
                             float upX, float upY, float upZ, Mat4* dst);
    // fieldOfView is the vertical angle in degrees. A half angle at a multiple of 90 degrees
    // leaves dst untouched.
    static void createPerspective(float fieldOfView, float aspectRatio, float zNear, float zFar, Mat4* dst);
    static void createOrthographicOffCenter(float left, float right, float bottom, float top,
                                            float zNear, float zFar, Mat4* dst);
    static void createScale(float x, float y, float z, Mat4* dst);
    static void createScale(const Vec3& scale, Mat4* dst) { createScale(scale.x, scale.y, scale.z, dst); }
    // The quaternion is used as it is, not normalised.
    static void createRotation(const Quaternion& q, Mat4* dst);
    static void createRotation(const Vec3& axis, float angle, Mat4* dst);
    static void createTranslation(float x, float y, float z, Mat4* dst);
    static void createTranslation(const Vec3& t, Mat4* dst) { createTranslation(t.x, t.y, t.z, dst); }

    // Splits an affine matrix into scale, rotation and translation; each output may be null.
    // A mirrored matrix gives a negative z scale. False when a rotation is wanted and a scale is
    // zero (the rotation is then not written).
    bool decompose(Vec3* scale, Quaternion* rotation, Vec3* translation) const;
    bool getRotation(Quaternion* rotation) const { return decompose(nullptr, rotation, nullptr); }
    float determinant() const;

    // In place; false, with the matrix unchanged, when it is singular.
    bool inverse();
    // The inverse, or an unchanged copy when the matrix is singular.
    Mat4 getInversed() const;

    // this = this * mat.
    void multiply(const Mat4& mat) { multiply(*this, mat, this); }
    // dst = m1 * m2; dst may be m1 or m2.
    static void multiply(const Mat4& m1, const Mat4& m2, Mat4* dst) { MathUtil::multiplyMatrix(m1.m, m2.m, dst->m); }

    // True when the matrix moves points within the x-y plane and scales and shifts z on its own:
    // x and y do not depend on z nor z on them (m[2], m[6], m[8], m[9] are 0), and the last row is
    // (0, 0, 0, 1).
    bool isAffine2D() const
    {
        // On the bit patterns, the sign bit shifted out: a zero of either sign passes and anything
        // else (NaN too) fails, as with == 0, in one test where a visit makes one per node.
        // Each entry is loaded on its own: a wide load of entries just written one by one (a moved
        // node's translation) would wait until they reach the cache.
        const auto bitsOf = [this](int i) {
            uint32_t bits;
            std::memcpy(&bits, &m[i], sizeof(bits));
            return bits;
        };
        return ((bitsOf(2) | bitsOf(3) | bitsOf(6) | bitsOf(7) | bitsOf(8) | bitsOf(9) | bitsOf(11)) << 1) == 0 &&
               m[15] == 1.0f;
    }
    // dst = m1 * m2 for two matrices that are isAffine2D, with multiply's figures and only the terms
    // that are not zero; dst may be m1 or m2.
    static void multiplyAffine2D(const Mat4& m1, const Mat4& m2, Mat4* dst)
    {
        const float* a = m1.m;
        const float* b = m2.m;
        const float r0 = a[0] * b[0] + a[4] * b[1], r1 = a[1] * b[0] + a[5] * b[1];
        const float r4 = a[0] * b[4] + a[4] * b[5], r5 = a[1] * b[4] + a[5] * b[5];
        const float r12 = (a[0] * b[12] + a[4] * b[13]) + a[12], r13 = (a[1] * b[12] + a[5] * b[13]) + a[13];
        const float r10 = a[10] * b[10], r14 = a[10] * b[14] + a[14];
        // Stored a column at a time: a visit copies the result onto the matrix stack at once, and a
        // wide load of narrower stores still in flight waits for them to be written.
        using Column = float __attribute__((vector_size(16)));
        const Column columns[4] = {{r0, r1, 0.0f, 0.0f}, {r4, r5, 0.0f, 0.0f}, {0.0f, 0.0f, r10, 0.0f},
                                   {r12, r13, r14, 1.0f}};
        std::memcpy(dst->m, columns, sizeof(columns));
    }

    // Each multiplies the corresponding matrix onto the right of this one (into dst when given).
    void rotate(const Quaternion& q) { rotate(q, this); }
    void rotate(const Quaternion& q, Mat4* dst) const;
    void scale(float x, float y, float z) { scale(x, y, z, this); }
    void scale(float x, float y, float z, Mat4* dst) const;
    void scale(const Vec3& s) { scale(s.x, s.y, s.z, this); }
    void scale(const Vec3& s, Mat4* dst) const { scale(s.x, s.y, s.z, dst); }
    void translate(float x, float y, float z) { translate(x, y, z, this); }
    void translate(float x, float y, float z, Mat4* dst) const;
    void translate(const Vec3& t) { translate(t.x, t.y, t.z, this); }
    void translate(const Vec3& t, Mat4* dst) const { translate(t.x, t.y, t.z, dst); }

    void transpose();

    // A direction (w = 0), in place or into dst.
    void transformVector(Vec3* vector) const { transformVector(vector->x, vector->y, vector->z, 0.0f, vector); }
    void transformVector(const Vec3& vector, Vec3* dst) const { transformVector(vector.x, vector.y, vector.z, 0.0f, dst); }
    // (x, y, z, w) through the first three rows; w = 1 transforms a point.
    void transformVector(float x, float y, float z, float w, Vec3* dst) const
    {
        MathUtil::transformVec4(m, x, y, z, w, &dst->x);
    }
    void transformVector(Vec4* vector) const { transformVector(*vector, vector); }
    void transformVector(const Vec4& vector, Vec4* dst) const { MathUtil::transformVec4(m, &vector.x, &dst->x); }
    // A point (w = 1), in place or into dst.
    void transformPoint(Vec3* point) const { transformVector(point->x, point->y, point->z, 1.0f, point); }
    void transformPoint(const Vec3& point, Vec3* dst) const { transformVector(point.x, point.y, point.z, 1.0f, dst); }

    Mat4 operator*(const Mat4& mat) const
    {
        Mat4 result(*this);
        result.multiply(mat);
        return result;
    }
    Mat4& operator*=(const Mat4& mat) { multiply(mat); return *this; }
    Vec4 operator*(const Vec4& v) const
    {
        Vec4 result;
        transformVector(v, &result);
        return result;
    }
    bool operator==(const Mat4& mat) const;
    bool operator!=(const Mat4& mat) const { return !(*this == mat); }

    static const Mat4 IDENTITY;
};

inline constexpr Mat4 Mat4::IDENTITY{1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f,
                                     0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f};

static_assert(sizeof(Mat4) == 16 * sizeof(float), "Mat4 is the 16 floats GL takes");

inline void Mat4::setIdentity()
{
    for (int i = 0; i < 16; ++i) m[i] = IDENTITY.m[i];
}

} // namespace vexel
