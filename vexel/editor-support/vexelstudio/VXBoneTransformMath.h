#pragma once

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
};

} // namespace vexelstudio
