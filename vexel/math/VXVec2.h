#pragma once

namespace vexel {

// A 2D point or direction: two floats, copied freely.
class Vec2 {
public:
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vec2() {}
    constexpr Vec2(float xx, float yy) : x(xx), y(yy) {}

    void set(float xx, float yy) { x = xx; y = yy; }

    float length() const;
    float lengthSquared() const { return x * x + y * y; }
    float distance(const Vec2& other) const;
    float dot(const Vec2& other) const { return x * other.x + y * other.y; }

    // Leaves a unit or near-zero vector unchanged.
    void normalize();
    Vec2 getNormalized() const;

    // True when both components differ by less than MATH_FLOAT_EPSILON.
    bool equals(const Vec2& other) const;

    Vec2 getPerp() const { return Vec2(-y, x); }
    Vec2 getMidpoint(const Vec2& other) const { return Vec2((x + other.x) * 0.5f, (y + other.y) * 0.5f); }

    // This point rotated about pivot by angle radians (counter-clockwise in a y-up frame).
    Vec2 rotateByAngle(const Vec2& pivot, float angle) const;

    // Intersects the line through A and B with the line through C and D. S is the position of the
    // hit along A-B, T along C-D (0 at A or C, 1 at B or D), not clamped to the segments. False,
    // with neither output written, for a degenerate or a parallel pair.
    static bool isLineIntersect(const Vec2& A, const Vec2& B, const Vec2& C, const Vec2& D,
                                float* S = nullptr, float* T = nullptr);

    Vec2 operator+(const Vec2& v) const { return Vec2(x + v.x, y + v.y); }
    Vec2 operator-(const Vec2& v) const { return Vec2(x - v.x, y - v.y); }
    Vec2 operator-() const { return Vec2(-x, -y); }
    Vec2 operator*(float s) const { return Vec2(x * s, y * s); }
    Vec2 operator/(float s) const { return Vec2(x / s, y / s); }
    Vec2& operator+=(const Vec2& v) { x += v.x; y += v.y; return *this; }
    Vec2& operator-=(const Vec2& v) { x -= v.x; y -= v.y; return *this; }
    Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
    bool operator==(const Vec2& v) const { return x == v.x && y == v.y; }
    bool operator!=(const Vec2& v) const { return !(*this == v); }

    static const Vec2 ZERO;
};

inline Vec2 operator*(float s, const Vec2& v) { return v * s; }

inline constexpr Vec2 Vec2::ZERO{0.0f, 0.0f};

} // namespace vexel
