#include "vexel/math/VXVec4.h"

namespace vexel {

Vec4 Vec4::fromColor(unsigned int color)
{
    return Vec4(static_cast<float>((color >> 24) & 0xff) / 255.0f,
                static_cast<float>((color >> 16) & 0xff) / 255.0f,
                static_cast<float>((color >> 8) & 0xff) / 255.0f,
                static_cast<float>(color & 0xff) / 255.0f);
}

namespace vec4_detail {
float clampComponent(float value, float min, float max)
{
    if (value < min) value = min;
    if (value > max) value = max;
    return value;
}
} // namespace vec4_detail

void Vec4::clamp(const Vec4& min, const Vec4& max)
{
    x = vec4_detail::clampComponent(x, min.x, max.x);
    y = vec4_detail::clampComponent(y, min.y, max.y);
    z = vec4_detail::clampComponent(z, min.z, max.z);
    w = vec4_detail::clampComponent(w, min.w, max.w);
}

} // namespace vexel
