#pragma once

#include "vexel/math/VXGeometry.h"
#include "vexel/math/VXMat4.h"

namespace vexel {

// A 2D affine transform mapping (x, y) to (a*x + c*y + tx, b*x + d*y + ty).
struct AffineTransform {
    float a = 1.0f;
    float b = 0.0f;
    float c = 0.0f;
    float d = 1.0f;
    float tx = 0.0f;
    float ty = 0.0f;

    constexpr AffineTransform() {}
    constexpr AffineTransform(float aa, float bb, float cc, float dd, float x, float y)
        : a(aa), b(bb), c(cc), d(dd), tx(x), ty(y) {}

    // The same mapping as a 4x4 matrix (z passes through unchanged).
    Mat4 toMat4() const;
    // Reads the 2D part of m; the rest of m is ignored.
    static AffineTransform fromMat4(const Mat4& m);

    static const AffineTransform IDENTITY;
};

inline constexpr AffineTransform AffineTransform::IDENTITY{1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f};

AffineTransform AffineTransformMake(float a, float b, float c, float d, float tx, float ty);
Vec2 PointApplyAffineTransform(const Vec2& point, const AffineTransform& t);
// The point (x, y, 0, 1) through m, keeping x and y.
Vec2 PointApplyTransform(const Vec2& point, const Mat4& m);
// The bounding box of the transformed corners.
Rect RectApplyAffineTransform(const Rect& rect, const AffineTransform& t);
Rect RectApplyTransform(const Rect& rect, const Mat4& m);
// A translation applied before t.
AffineTransform AffineTransformTranslate(const AffineTransform& t, float tx, float ty);
// A rotation by angle radians applied before t.
AffineTransform AffineTransformRotate(const AffineTransform& t, float angle);
// t1 applied first, then t2.
AffineTransform AffineTransformConcat(const AffineTransform& t1, const AffineTransform& t2);
// m1 * m2.
Mat4 TransformConcat(const Mat4& m1, const Mat4& m2);
// Not guarded: a singular transform gives infinities.
AffineTransform AffineTransformInvert(const AffineTransform& t);

} // namespace vexel
