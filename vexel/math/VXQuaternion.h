#pragma once

#include "vexel/math/VXVec3.h"

namespace vexel {

class Mat4;

// A rotation as a quaternion: vector part x, y, z, then scalar w. Angles are radians.
class Quaternion {
public:
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    constexpr Quaternion() {}
    constexpr Quaternion(float xx, float yy, float zz, float ww) : x(xx), y(yy), z(zz), w(ww) {}
    Quaternion(const Vec3& axis, float angle) { set(axis, angle); }

    void set(float xx, float yy, float zz, float ww) { x = xx; y = yy; z = zz; w = ww; }
    void set(const Quaternion& q) { *this = q; }
    void set(const Vec3& axis, float angle) { createFromAxisAngle(axis, angle, this); }

    // The shared identity (0, 0, 0, 1).
    static const Quaternion& identity();

    // All four components exactly 0.
    bool isZero() const { return x == 0.0f && y == 0.0f && z == 0.0f && w == 0.0f; }

    // The axis is normalised first.
    static void createFromAxisAngle(const Vec3& axis, float angle, Quaternion* dst);
    // The rotation part of m as Mat4::decompose finds it; dst is untouched when m has a zero scale.
    static void createFromRotationMatrix(const Mat4& m, Quaternion* dst);

    // False, with the value unchanged, for a (near) zero quaternion.
    bool inverse();
    // this = this * q.
    void multiply(const Quaternion& q) { multiply(*this, q, this); }
    // dst = q1 * q2; dst may be q1 or q2.
    static void multiply(const Quaternion& q1, const Quaternion& q2, Quaternion* dst);
    void normalize();

    // Component-wise, not normalised; t = 0 and t = 1 give the inputs exactly.
    static void lerp(const Quaternion& q1, const Quaternion& q2, float t, Quaternion* dst);
    // A fixed-cost spherical interpolation that also corrects slightly unnormalised inputs.
    static void slerp(const Quaternion& q1, const Quaternion& q2, float t, Quaternion* dst);

    Quaternion operator*(const Quaternion& q) const
    {
        Quaternion result;
        multiply(*this, q, &result);
        return result;
    }
    Quaternion& operator*=(const Quaternion& q) { multiply(q); return *this; }
    bool operator==(const Quaternion& q) const { return x == q.x && y == q.y && z == q.z && w == q.w; }
    bool operator!=(const Quaternion& q) const { return !(*this == q); }
};

} // namespace vexel
