#include "vexel/math/VXQuaternion.h"

#include <cmath>

#include "vexel/math/VXMat4.h"
#include "vexel/math/VXMathBase.h"

namespace vexel {

const Quaternion& Quaternion::identity()
{
    static const Quaternion value(0.0f, 0.0f, 0.0f, 1.0f);
    return value;
}

void Quaternion::createFromAxisAngle(const Vec3& axis, float angle, Quaternion* dst)
{
    float halfAngle = angle * 0.5f;
    float sinHalf = std::sin(halfAngle);
    Vec3 n(axis);
    n.normalize();
    dst->x = n.x * sinHalf;
    dst->y = n.y * sinHalf;
    dst->z = n.z * sinHalf;
    dst->w = std::cos(halfAngle);
}

void Quaternion::createFromRotationMatrix(const Mat4& m, Quaternion* dst)
{
    m.getRotation(dst);
}

bool Quaternion::inverse()
{
    float n = x * x + y * y + z * z + w * w;
    if (n == 1.0f) {
        x = -x;
        y = -y;
        z = -z;
        return true;
    }
    if (n < MATH_TOLERANCE) return false;
    n = 1.0f / n;
    x = -x * n;
    y = -y * n;
    z = -z * n;
    w = w * n;
    return true;
}

void Quaternion::multiply(const Quaternion& q1, const Quaternion& q2, Quaternion* dst)
{
    float rx = q1.w * q2.x + q1.x * q2.w + q1.y * q2.z - q1.z * q2.y;
    float ry = q1.w * q2.y - q1.x * q2.z + q1.y * q2.w + q1.z * q2.x;
    float rz = q1.w * q2.z + q1.x * q2.y - q1.y * q2.x + q1.z * q2.w;
    float rw = q1.w * q2.w - q1.x * q2.x - q1.y * q2.y - q1.z * q2.z;
    dst->x = rx;
    dst->y = ry;
    dst->z = rz;
    dst->w = rw;
}

void Quaternion::normalize()
{
    float n = x * x + y * y + z * z + w * w;
    if (n == 1.0f) return;
    n = std::sqrt(n);
    if (n < MATH_TOLERANCE) return;
    n = 1.0f / n;
    x *= n;
    y *= n;
    z *= n;
    w *= n;
}

void Quaternion::lerp(const Quaternion& q1, const Quaternion& q2, float t, Quaternion* dst)
{
    if (t == 0.0f) {
        *dst = q1;
        return;
    }
    if (t == 1.0f) {
        *dst = q2;
        return;
    }
    float t1 = 1.0f - t;
    dst->x = t1 * q1.x + t * q2.x;
    dst->y = t1 * q1.y + t * q2.y;
    dst->z = t1 * q1.z + t * q2.z;
    dst->w = t1 * q1.w + t * q2.w;
}

namespace quaternion_detail {
// The series in the slerp approximation, evaluated for s = f^2 with the precomputed v and r.
float slerpCoefficient(float s, float v, float r)
{
    float c = -0.0015873016f + (s - 16.0f) * r;
    c = 0.033333335f + c * (s - 9.0f) * v;
    c = -0.33333334f + c * (s - 4.0f) * v;
    return 1.0f + c * (s - 1.0f) * v;
}
} // namespace quaternion_detail

void Quaternion::slerp(const Quaternion& q1, const Quaternion& q2, float t, Quaternion* dst)
{
    // Polynomial approximation of sin-weighted interpolation: no division, trigonometry or square
    // root, so its cost is the same for every input; one Newton step estimates the secant of the
    // half angle and the final scale corrects the length to first order.
    if (t == 0.0f) {
        *dst = q1;
        return;
    }
    if (t == 1.0f) {
        *dst = q2;
        return;
    }
    if (q1 == q2) {
        *dst = q1;
        return;
    }

    float cosine = q1.x * q2.x + q1.y * q2.y + q1.z * q2.z + q1.w * q2.w;
    float alpha = cosine >= 0.0f ? 1.0f : -1.0f;
    float h = 1.0f + alpha * cosine;

    float f2b = t - 0.5f;
    float u = f2b >= 0.0f ? f2b : -f2b;
    float f2a = u - f2b;
    f2b += u;
    u += u;
    float f1 = 1.0f - u;

    float k = 1.09f - (0.476537f - 0.0903321f * h) * h;
    k *= 1.5f - h * k * k;
    float v = 1.0f - h * k;

    float r = 4.409171e-5f * v;
    float c1 = quaternion_detail::slerpCoefficient(f1 * f1, v, r);
    float c2 = quaternion_detail::slerpCoefficient(u * u, v, r);

    f1 = f1 * c1 * k;
    f2a *= c2;
    f2b *= c2;
    float a = alpha * (f1 + f2a);
    float b = f1 + f2b;

    Quaternion q(a * q1.x + b * q2.x, a * q1.y + b * q2.y, a * q1.z + b * q2.z, a * q1.w + b * q2.w);
    float g = 1.5f - 0.5f * (q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    dst->x = q.x * g;
    dst->y = q.y * g;
    dst->z = q.z * g;
    dst->w = q.w * g;
}

} // namespace vexel
