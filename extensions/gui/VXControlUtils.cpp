#include "extensions/gui/VXControlUtils.h"

#include <algorithm>
#include <cmath>

#include "vexel/scene/VXSprite.h"

namespace vexel {
namespace extension {

Sprite* ControlUtils::addSpriteToTarget(const std::string& spriteName, Node* target, const Vec2& position,
                                        const Vec2& anchor)
{
    if (!target) return nullptr;
    Sprite* sprite = Sprite::createWithSpriteFrameName(spriteName);
    if (!sprite) return nullptr;
    sprite->setPosition(position);
    sprite->setAnchorPoint(anchor);
    target->addChild(sprite);
    return sprite;
}

HsvValue ControlUtils::hsvFromRgb(RgbaValue in)
{
    HsvValue out;
    const double max = std::max(in.r, std::max(in.g, in.b));
    const double min = std::min(in.r, std::min(in.g, in.b));
    out.v = max;
    if (!(max > 0.0)) {
        out.h = -1;
        out.s = 0;
        return out;
    }
    const double delta = max - min;
    out.s = delta / max;
    if (in.r >= max) out.h = (in.g - in.b) / delta;
    else if (in.g >= max) out.h = 2.0 + (in.b - in.r) / delta;
    else out.h = 4.0 + (in.r - in.g) / delta;
    out.h *= 60.0;
    if (out.h < 0.0) out.h += 360.0;
    return out;
}

RgbaValue ControlUtils::rgbFromHsv(HsvValue in)
{
    RgbaValue out;
    out.a = 1;
    if (!(in.s > 0.0)) {
        if (std::isnan(in.h)) {
            out.r = out.g = out.b = in.v;
        }
        return out;
    }
    double hh = in.h >= 360.0 ? 0.0 : in.h / 60.0;
    // A hue that is not a number or lies below 0 has no sector: it counts as 0.
    if (!std::isfinite(hh) || hh < 0.0) hh = 0.0;
    // Sectors beyond the sixth share the last case; capping keeps the truncation defined.
    const long i = hh >= 6.0 ? 6 : static_cast<long>(hh);
    const double f = hh - static_cast<double>(i);
    const double p = in.v * (1.0 - in.s);
    const double q = in.v * (1.0 - in.s * f);
    const double t = in.v * (1.0 - in.s * (1.0 - f));
    switch (i) {
    case 0: out.r = in.v; out.g = t; out.b = p; break;
    case 1: out.r = q; out.g = in.v; out.b = p; break;
    case 2: out.r = p; out.g = in.v; out.b = t; break;
    case 3: out.r = p; out.g = q; out.b = in.v; break;
    case 4: out.r = t; out.g = p; out.b = in.v; break;
    default: out.r = in.v; out.g = p; out.b = q; break;
    }
    return out;
}

Rect ControlUtils::rectUnion(const Rect& src1, const Rect& src2)
{
    const float x1 = std::min(src1.getMinX(), src2.getMinX());
    const float y1 = std::min(src1.getMinY(), src2.getMinY());
    const float x2 = std::max(src1.getMaxX(), src2.getMaxX());
    const float y2 = std::max(src1.getMaxY(), src2.getMaxY());
    return Rect(x1, y1, x2 - x1, y2 - y1);
}

} // namespace extension
} // namespace vexel
