#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "vexel/math/VXAffineTransform.h"
#include "vexel/math/VXMat4.h"

namespace vexelstudio {

class BaseData;

// Conversions between the transform of a bone record (position, two skews, two scales) and 2D
// affine transforms or 4x4 matrices, re-expression against a parent, and field-wise arithmetic.
// Stateless: safe from any thread. Z order, tween rotation and colour are never touched.
class BoneTransformMath {
public:
    static void dataToAffine(const BaseData& data, vexel::AffineTransform& transform);
    static void affineToData(const vexel::AffineTransform& transform, BaseData& data);
    static void dataToMatrix(const BaseData& data, vexel::Mat4& matrix);
    static void matrixToData(const vexel::Mat4& matrix, BaseData& data);
    // Rewrites node so that it is expressed relative to parent.
    static void toParentSpace(BaseData& node, const BaseData& parent);
    static void addTransform(BaseData& target, const BaseData& source);
    static void subtractTransform(BaseData& target, const BaseData& source);

    // The sine and cosine of every bone's skew: a crowd's bone pass works them out four at a time
    // (count a multiple of four), the rest of the engine one at a time, in four lanes of the same
    // arithmetic, so that the two agree to the bit. Within 2.3 units in the last place of the
    // exact values (the C library's are within 0.6, and differ from these in the last place for
    // about one angle in thirty); angles beyond the reduction's reach (4096 radians either way,
    // infinities, NaN) take the C library's.
    static void sineCosines(const float* angles, float* sines, float* cosines, size_t count)
    {
        Bits4 outside = {0, 0, 0, 0};
        for (size_t i = 0; i < count; i += 4) {
            Float4 x, s, c;
            std::memcpy(&x, angles + i, sizeof(x));
            outside |= sineCosine4(x, s, c);
            std::memcpy(sines + i, &s, sizeof(s));
            std::memcpy(cosines + i, &c, sizeof(c));
        }
        if (__builtin_expect((outside[0] | outside[1] | outside[2] | outside[3]) != 0, 0)) {
            for (size_t k = 0; k < count; ++k) {
                if (!(std::fabs(angles[k]) <= kReducedAngles)) {
                    sines[k] = std::sin(angles[k]);
                    cosines[k] = std::cos(angles[k]);
                }
            }
        }
    }
    static void sineCosine(float angle, float& sine, float& cosine)
    {
        float angles[4] = {angle, 0, 0, 0}, sines[4], cosines[4];
        sineCosines(angles, sines, cosines, 4);
        sine = sines[0];
        cosine = cosines[0];
    }

    // The 2D linear part (a, b, c, d) of a transform of these skews and scales.
    static void linearPart(float skewX, float skewY, float scaleX, float scaleY, float& a, float& b, float& c, float& d)
    {
        float sineX, cosineX;
        sineCosine(skewX, sineX, cosineX);
        linearPartWith(sineX, cosineX, skewX, skewY, scaleX, scaleY, a, b, c, d);
    }
    // linearPart with the sine and cosine of skewX given.
    static void linearPartWith(float sineX, float cosineX, float skewX, float skewY, float scaleX, float scaleY,
                               float& a, float& b, float& c, float& d)
    {
        if (skewX == -skewY) {
            // A plain rotation: one sine and cosine serve both axes.
            a = scaleX * cosineX;
            // The product of two floats is exact in double: rounded once, it is the float product.
            b = -(scaleX * sineX);
            c = scaleY * sineX;
            d = scaleY * cosineX;
            return;
        }
        float sineY, cosineY;
        sineCosine(skewY, sineY, cosineY);
        a = scaleX * cosineY;
        b = scaleX * sineY;
        c = scaleY * sineX;
        d = scaleY * cosineX;
    }

private:
    typedef float Float4 __attribute__((vector_size(16)));
    typedef uint32_t Bits4 __attribute__((vector_size(16)));
    // The largest angle reduced here: a multiple of a quarter turn near it times each 12-bit part
    // of the quarter turn below is exact in a float.
    static constexpr float kReducedAngles = 4096.0f;

    static Float4 splat(float v) { return Float4{v, v, v, v}; }
    static Bits4 bitsOf(Float4 v)
    {
        Bits4 bits;
        std::memcpy(&bits, &v, sizeof(bits));
        return bits;
    }
    static Float4 floatsOf(Bits4 bits)
    {
        Float4 v;
        std::memcpy(&v, &bits, sizeof(v));
        return v;
    }
    // Four angles at once: the magnitude reduced by the nearest multiple of a quarter turn (the
    // quarter turn in four parts, each product exact but the last's), the two series on what is
    // left (within an eighth of a turn, their next terms below a float's precision), then the
    // quadrant's swap and signs, and the angle's sign for the sine (odd: -0 keeps its sign). The
    // lanes set in the mask returned are of angles beyond the reduction's reach.
    __attribute__((always_inline)) static Bits4 sineCosine4(Float4 x, Float4& sines, Float4& cosines)
    {
        const Bits4 signBit = {0x80000000u, 0x80000000u, 0x80000000u, 0x80000000u};
        const Bits4 xBits = bitsOf(x);
        const Float4 magnitude = floatsOf(xBits & ~signBit);
        // Added to a float below 2^22, rounds it to an integer in the low bits of the sum's mantissa.
        const Float4 roundingShift = splat(0x1.8p23f);
        const Float4 shifted = magnitude * splat(0x1.45f306p-1f) + roundingShift;
        const Float4 quarters = shifted - roundingShift;
        Float4 r = magnitude - quarters * splat(0x1.92p0f);
        r = r - quarters * splat(0x1.fb4p-12f);
        r = r - quarters * splat(0x1.444p-24f);
        r = r - quarters * splat(0x1.68c234p-39f);
        const Float4 r2 = r * r;
        const Float4 s = r + r * r2 *
            (splat(-1.0f / 6) + r2 * (splat(1.0f / 120) + r2 * (splat(-1.0f / 5040) + r2 * splat(1.0f / 362880))));
        const Float4 c = splat(1.0f) +
            r2 * (splat(-0.5f) +
                  r2 * (splat(1.0f / 24) + r2 * (splat(-1.0f / 720) + r2 * (splat(1.0f / 40320) + r2 * splat(-1.0f / 3628800)))));
        // The quadrant's low bit swaps the two, its next bit turns the sine's sign, and the bit of
        // the quadrant after it the cosine's.
        const Bits4 quadrant = bitsOf(shifted);
        const Bits4 one = {1, 1, 1, 1};
        const Bits4 swap = -(quadrant & one);
        const Bits4 sBits = bitsOf(s), cBits = bitsOf(c);
        const Bits4 swapped = (sBits ^ cBits) & swap;
        sines = floatsOf((sBits ^ swapped) ^ (((quadrant << 30) ^ xBits) & signBit));
        cosines = floatsOf((cBits ^ swapped) ^ (((quadrant + one) << 30) & signBit));
        return reinterpret_cast<Bits4>(~(magnitude <= splat(kReducedAngles)));
    }
};

} // namespace vexelstudio
