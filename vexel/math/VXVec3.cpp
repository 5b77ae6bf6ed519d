#include "vexel/math/VXVec3.h"

#include <cmath>

#include "vexel/math/VXMathBase.h"
#include "vexel/math/VXMathUtil.h"

namespace vexel {

Vec3 Vec3::fromColor(unsigned int color)
{
    return Vec3(static_cast<float>((color >> 16) & 0xff) / 255.0f,
                static_cast<float>((color >> 8) & 0xff) / 255.0f,
                static_cast<float>(color & 0xff) / 255.0f);
}

float Vec3::length() const
{
    return std::sqrt(x * x + y * y + z * z);
}

float Vec3::distance(const Vec3& other) const
{
    float dx = other.x - x;
    float dy = other.y - y;
    float dz = other.z - z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

void Vec3::normalize()
{
    float n = x * x + y * y + z * z;
    if (n == 1.0f) return;
    n = std::sqrt(n);
    if (n < MATH_FLOAT_SMALL) return;
    n = 1.0f / n;
    x *= n;
    y *= n;
    z *= n;
}

Vec3 Vec3::getNormalized() const
{
    Vec3 v(*this);
    v.normalize();
    return v;
}

void Vec3::subtract(const Vec3& a, const Vec3& b, Vec3* dst)
{
    dst->x = a.x - b.x;
    dst->y = a.y - b.y;
    dst->z = a.z - b.z;
}

void Vec3::cross(const Vec3& a, const Vec3& b, Vec3* dst)
{
    MathUtil::crossVec3(&a.x, &b.x, &dst->x);
}

} // namespace vexel
