#include "vexel/editor-support/vexelstudio/VXBoneTransformMath.h"

#include <cmath>

#include "vexel/editor-support/vexelstudio/VXArmatureDatas.h"

namespace vexelstudio {
namespace {

void linearPartOf(const BaseData& data, float& a, float& b, float& c, float& d)
{
    BoneTransformMath::linearPart(data.skewX, data.skewY, data.scaleX, data.scaleY, a, b, c, d);
}

// The record of the images of the two unit axes, p1 of (0, 1) and p2 of (1, 0), translation removed.
void axesToData(const vexel::Vec2& p1, const vexel::Vec2& p2, float tx, float ty, BaseData& data)
{
    data.skewX = -(std::atan2(p1.y, p1.x) - 1.5707964f);
    data.skewY = std::atan2(p2.y, p2.x);
    data.scaleX = std::sqrt(p2.x * p2.x + p2.y * p2.y);
    data.scaleY = std::sqrt(p1.x * p1.x + p1.y * p1.y);
    data.x = tx;
    data.y = ty;
}

} // namespace

void BoneTransformMath::dataToAffine(const BaseData& data, vexel::AffineTransform& transform)
{
    linearPartOf(data, transform.a, transform.b, transform.c, transform.d);
    transform.tx = data.x;
    transform.ty = data.y;
}

void BoneTransformMath::dataToMatrix(const BaseData& data, vexel::Mat4& matrix)
{
    matrix.setIdentity();
    linearPartOf(data, matrix.m[0], matrix.m[1], matrix.m[4], matrix.m[5]);
    matrix.m[12] = data.x;
    matrix.m[13] = data.y;
}

void BoneTransformMath::affineToData(const vexel::AffineTransform& transform, BaseData& data)
{
    const vexel::Vec2 origin(transform.tx, transform.ty);
    const vexel::Vec2 p1 = vexel::PointApplyAffineTransform(vexel::Vec2(0, 1), transform) - origin;
    const vexel::Vec2 p2 = vexel::PointApplyAffineTransform(vexel::Vec2(1, 0), transform) - origin;
    axesToData(p1, p2, transform.tx, transform.ty, data);
}

void BoneTransformMath::matrixToData(const vexel::Mat4& matrix, BaseData& data)
{
    const vexel::Vec2 origin(matrix.m[12], matrix.m[13]);
    const vexel::Vec2 p1 = vexel::PointApplyTransform(vexel::Vec2(0, 1), matrix) - origin;
    const vexel::Vec2 p2 = vexel::PointApplyTransform(vexel::Vec2(1, 0), matrix) - origin;
    axesToData(p1, p2, matrix.m[12], matrix.m[13], data);
}

void BoneTransformMath::toParentSpace(BaseData& node, const BaseData& parent)
{
    vexel::AffineTransform nodeTransform, parentTransform;
    dataToAffine(node, nodeTransform);
    dataToAffine(parent, parentTransform);
    const vexel::AffineTransform relative =
        vexel::AffineTransformConcat(nodeTransform, vexel::AffineTransformInvert(parentTransform));
    affineToData(relative, node);
}

void BoneTransformMath::addTransform(BaseData& target, const BaseData& source)
{
    target.x += source.x;
    target.y += source.y;
    target.skewX += source.skewX;
    target.skewY += source.skewY;
    target.scaleX += source.scaleX;
    target.scaleY += source.scaleY;
}

void BoneTransformMath::subtractTransform(BaseData& target, const BaseData& source)
{
    target.x -= source.x;
    target.y -= source.y;
    target.skewX -= source.skewX;
    target.skewY -= source.skewY;
    target.scaleX -= source.scaleX;
    target.scaleY -= source.scaleY;
}

} // namespace vexelstudio
