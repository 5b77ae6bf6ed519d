#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>

#include "vexel/math/VXMat4.h"
#include "vexel/math/VXVec4.h"

namespace vexel {

// Products of the matrices a skeleton is made of (bone poses, bind poses), whose last row is
// (0, 0, 0, 1): only the twelve entries above it are worked out, with Mat4::multiply's figures (the
// same terms summed in the same order; the terms left out are the last row's zeros times a finite
// number, so a result differs at most in the sign of a zero). Anything else, or a product with a
// part that is no finite number, goes through Mat4::multiply, which spreads NaN as it always has.
namespace affine_math {

// The last row is (0, 0, 0, 1), a zero of either sign included.
inline bool isAffine(const Mat4& m)
{
    const auto bitsOf = [&m](int i) {
        uint32_t bits;
        std::memcpy(&bits, &m.m[i], sizeof(bits));
        return bits;
    };
    return ((bitsOf(3) | bitsOf(7) | bitsOf(11)) << 1) == 0 && m.m[15] == 1.0f;
}

// The first three rows of a x b, column by column (out[4 * c + r]); false, with out undefined, when
// the short form does not apply.
inline bool multiplyRows(const Mat4& m1, const Mat4& m2, float out[16])
{
    if (!isAffine(m1) || !isAffine(m2)) return false;
    const float* a = m1.m;
    const float* b = m2.m;
    float finite = 0.0f;
    for (int c = 0; c < 4; ++c) {
        const float* col = b + 4 * c;
        for (int r = 0; r < 3; ++r) {
            float sum = a[r] * col[0];
            sum = sum + a[4 + r] * col[1];
            sum = sum + a[8 + r] * col[2];
            if (c == 3) sum = sum + a[12 + r];
            out[4 * c + r] = sum;
            finite += sum;
        }
    }
    // A sum of finite entries that overflows only sends the product the long way.
    return std::isfinite(finite);
}

// dst = m1 x m2; dst may be m1 or m2.
inline void multiply(const Mat4& m1, const Mat4& m2, Mat4* dst)
{
    float rows[16];
    if (!multiplyRows(m1, m2, rows)) {
        Mat4::multiply(m1, m2, dst);
        return;
    }
    rows[3] = 0.0f;
    rows[7] = 0.0f;
    rows[11] = 0.0f;
    rows[15] = 1.0f;
    std::memcpy(dst->m, rows, sizeof(rows));
}

// The three palette rows (x, y, z rows with the translation last) of m1 x m2.
inline void paletteRows(const Mat4& m1, const Mat4& m2, Vec4* rows)
{
    float m[16];
    if (!multiplyRows(m1, m2, m)) {
        Mat4 product;
        Mat4::multiply(m1, m2, &product);
        std::memcpy(m, product.m, sizeof(m));
    }
    rows[0].set(m[0], m[4], m[8], m[12]);
    rows[1].set(m[1], m[5], m[9], m[13]);
    rows[2].set(m[2], m[6], m[10], m[14]);
}

} // namespace affine_math

} // namespace vexel
