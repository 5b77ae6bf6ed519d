#include "vexel/math/VXMathUtil.h"

#include <cmath>
#include <cstring>

#if defined(__SSE__)
#include <xmmintrin.h>
#endif

namespace vexel {

void MathUtil::multiplyMatrix(const float* m, float scalar, float* dst)
{
    for (int i = 0; i < 16; ++i) dst[i] = m[i] * scalar;
}

void MathUtil::multiplyMatrix(const float* m1, const float* m2, float* dst)
{
    // Each result column is m1's columns weighted by one column of m2, summed in the order
    // k = 0..3 of the textbook product, so the vector and the scalar forms give the same bits.
    // Everything is read into registers or a local before dst is written.
#if defined(__SSE__)
    __m128 c0 = _mm_loadu_ps(m1), c1 = _mm_loadu_ps(m1 + 4), c2 = _mm_loadu_ps(m1 + 8), c3 = _mm_loadu_ps(m1 + 12);
    __m128 r[4];
    for (int c = 0; c < 4; ++c) {
        __m128 b = _mm_loadu_ps(m2 + c * 4);
        __m128 sum = _mm_mul_ps(c0, _mm_shuffle_ps(b, b, 0x00));
        sum = _mm_add_ps(sum, _mm_mul_ps(c1, _mm_shuffle_ps(b, b, 0x55)));
        sum = _mm_add_ps(sum, _mm_mul_ps(c2, _mm_shuffle_ps(b, b, 0xaa)));
        r[c] = _mm_add_ps(sum, _mm_mul_ps(c3, _mm_shuffle_ps(b, b, 0xff)));
    }
    for (int c = 0; c < 4; ++c) _mm_storeu_ps(dst + c * 4, r[c]);
#else
    float product[16];
    for (int c = 0; c < 4; ++c) {
        const float* b = m2 + c * 4;
        for (int r = 0; r < 4; ++r) {
            product[c * 4 + r] = m1[r] * b[0] + m1[4 + r] * b[1] + m1[8 + r] * b[2] + m1[12 + r] * b[3];
        }
    }
    std::memcpy(dst, product, sizeof(product));
#endif
}

void MathUtil::transposeMatrix(const float* m, float* dst)
{
    float t[16] = {
        m[0], m[4], m[8], m[12],
        m[1], m[5], m[9], m[13],
        m[2], m[6], m[10], m[14],
        m[3], m[7], m[11], m[15],
    };
    std::memcpy(dst, t, sizeof(t));
}

float MathUtil::normalizationFactor(float squaredLength, float minLength)
{
    if (squaredLength == 1.0f) return 1.0f;
    float length = std::sqrt(squaredLength);
    if (length < minLength) return 1.0f;
    return 1.0f / length;
}

void MathUtil::crossVec3(const float* v1, const float* v2, float* dst)
{
    float x = v1[1] * v2[2] - v1[2] * v2[1];
    float y = v1[2] * v2[0] - v1[0] * v2[2];
    float z = v1[0] * v2[1] - v1[1] * v2[0];
    dst[0] = x;
    dst[1] = y;
    dst[2] = z;
}

} // namespace vexel
