#include "vexel/math/VXTypes.h"

#include <cmath>

namespace vexel {

const std::string STD_STRING_EMPTY;

namespace types_detail {
// Float channel to byte: times 255, truncated toward zero, low eight bits kept. Computed with
// fmod rather than a cast so that values beyond the int range (and NaN) stay defined.
uint8_t channelToByte(float value)
{
    float scaled = std::trunc(value * 255.0f);
    if (!std::isfinite(scaled)) return 0;
    float low = std::fmod(scaled, 256.0f);
    if (low < 0.0f) low += 256.0f;
    return static_cast<uint8_t>(low);
}
} // namespace types_detail

Color3B::Color3B(const Color4B& color) : r(color.r), g(color.g), b(color.b) {}

Color3B::Color3B(const Color4F& color)
    : r(types_detail::channelToByte(color.r)), g(types_detail::channelToByte(color.g)),
      b(types_detail::channelToByte(color.b))
{
}

Color4B::Color4B(const Color4F& color)
    : r(types_detail::channelToByte(color.r)), g(types_detail::channelToByte(color.g)),
      b(types_detail::channelToByte(color.b)), a(types_detail::channelToByte(color.a))
{
}

bool Color4B::operator==(const Color4F& other) const
{
    return *this == Color4B(other);
}

} // namespace vexel
