#include "vexel/physics3d/VXPhysics3D.h"

namespace vexel {

btVector3 convertVec3ToBtVector3(const Vec3& vector)
{
    return btVector3(vector.x, vector.y, vector.z);
}

Vec3 convertBtVector3ToVec3(const btVector3& vector)
{
    return Vec3(vector.x(), vector.y(), vector.z());
}

btTransform convertMat4ToBtTransform(const Mat4& matrix)
{
    btMatrix3x3 basis;
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) basis[r][c] = matrix.m[c * 4 + r];
    }
    return btTransform(basis, btVector3(matrix.m[12], matrix.m[13], matrix.m[14]));
}

Mat4 convertBtTransformToMat4(const btTransform& transform)
{
    Mat4 matrix;
    const btMatrix3x3& basis = transform.getBasis();
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) matrix.m[c * 4 + r] = basis[r][c];
    }
    const btVector3& origin = transform.getOrigin();
    matrix.m[12] = origin.x();
    matrix.m[13] = origin.y();
    matrix.m[14] = origin.z();
    return matrix;
}

btQuaternion convertQuatToBtQuat(const Quaternion& quaternion)
{
    return btQuaternion(quaternion.x, quaternion.y, quaternion.z, quaternion.w);
}

} // namespace vexel
