#pragma once

#include <string>

#include "vexel/math/VXGeometry.h"
#include "vexel/math/VXVec2.h"

namespace vexel {

class Node;
class Sprite;

namespace extension {

// Hue in degrees, from 0 up to (not including) 360; saturation and value from 0 to 1.
struct HsvValue {
    double h = 0;
    double s = 0;
    double v = 0;
};

// Components from 0 to 1.
struct RgbaValue {
    double r = 0;
    double g = 0;
    double b = 0;
    double a = 0;
};

// Helpers of the layer-based controls: sprites from sheet frames, colour conversions and
// rectangle unions.
class ControlUtils {
public:
    // A sprite of the named sprite frame placed in the target; null (and nothing added) when the
    // frame cache does not hold the name.
    static Sprite* addSpriteToTarget(const std::string& spriteName, Node* target, const Vec2& position,
                                     const Vec2& anchor);
    // Black gives hue -1; a grey gives a hue that is not a number (its saturation is 0).
    static HsvValue hsvFromRgb(RgbaValue value);
    static RgbaValue rgbFromHsv(HsvValue value);
    static Rect rectUnion(const Rect& src1, const Rect& src2);
};

} // namespace extension
} // namespace vexel
