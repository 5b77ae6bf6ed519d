#pragma once

#include <cmath>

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

    // The 2D linear part (a, b, c, d) of a transform of these skews and scales.
    static void linearPart(float skewX, float skewY, float scaleX, float scaleY, float& a, float& b, float& c, float& d)
    {
        // Both cases need the sine and cosine of skewX: worked out once, before the test, the
        // compiler makes them one call, which it does for only one of two copies in the branches.
        const float sineX = std::sin(skewX);
        const float cosineX = std::cos(skewX);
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
        a = scaleX * std::cos(skewY);
        b = scaleX * std::sin(skewY);
        c = scaleY * sineX;
        d = scaleY * cosineX;
    }
};

} // namespace vexelstudio
