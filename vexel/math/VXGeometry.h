#pragma once

#include "vexel/math/VXVec2.h"

namespace vexel {

// A width and a height, in points or pixels as the owner says.
class Size {
public:
    float width = 0.0f;
    float height = 0.0f;

    constexpr Size() {}
    constexpr Size(float w, float h) : width(w), height(h) {}

    void setSize(float w, float h) { width = w; height = h; }

    Size operator+(const Size& s) const { return Size(width + s.width, height + s.height); }
    Size operator-(const Size& s) const { return Size(width - s.width, height - s.height); }
    Size operator*(float a) const { return Size(width * a, height * a); }
    // Division by zero is not guarded: it yields infinities, as float division does.
    Size operator/(float a) const { return Size(width / a, height / a); }

    // True when both sides differ by less than MATH_FLOAT_EPSILON.
    bool equals(const Size& other) const;

    static const Size ZERO;
};

inline constexpr Size Size::ZERO{0.0f, 0.0f};

// An axis-aligned rectangle: origin (the minimum corner for a positive size) and size.
class Rect {
public:
    Vec2 origin;
    Size size;

    constexpr Rect() {}
    constexpr Rect(float x, float y, float width, float height) : origin(x, y), size(width, height) {}
    constexpr Rect(const Vec2& o, const Size& s) : origin(o), size(s) {}

    void setRect(float x, float y, float width, float height)
    {
        origin.set(x, y);
        size.setSize(width, height);
    }

    float getMinX() const { return origin.x; }
    float getMaxX() const { return origin.x + size.width; }
    float getMinY() const { return origin.y; }
    float getMaxY() const { return origin.y + size.height; }

    // Origins by Vec2::equals and sizes by Size::equals.
    bool equals(const Rect& rect) const;
    // Inclusive on all four edges.
    bool containsPoint(const Vec2& point) const;
    // Rectangles that only touch intersect.
    bool intersectsRect(const Rect& rect) const;

    static const Rect ZERO;
};

inline constexpr Rect Rect::ZERO{0.0f, 0.0f, 0.0f, 0.0f};

} // namespace vexel
