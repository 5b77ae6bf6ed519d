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
        if (skewX == -skewY) {
            // A plain rotation: one sine and cosine serve both axes.
            const float sine = std::sin(skewX);
            const float cosine = std::cos(skewX);
            a = scaleX * cosine;
            // The product of two floats is exact in double: rounded once, it is the float product.
            b = -(scaleX * sine);
            c = scaleY * sine;
            d = scaleY * cosine;
            return;
        }
        a = scaleX * std::cos(skewY);
        b = scaleX * std::sin(skewY);
        c = scaleY * std::sin(skewX);
        d = scaleY * std::cos(skewX);
    }
};

} // namespace vexelstudio
