#pragma once

// The conversions between the engine's math values and Bullet's, through which every vector,
// matrix and quaternion of the 3D physics crosses.

#include "LinearMath/btQuaternion.h"
#include "LinearMath/btTransform.h"
#include "LinearMath/btVector3.h"
#include "vexel/math/VXMat4.h"
#include "vexel/math/VXQuaternion.h"
#include "vexel/math/VXVec3.h"

namespace vexel {

btVector3 convertVec3ToBtVector3(const Vec3& vector);
Vec3 convertBtVector3ToVec3(const btVector3& vector);
// The engine's matrices are column-major: basis row r, column c is element c * 4 + r, the origin
// elements 12 to 14; the bottom row is dropped on the way in and (0, 0, 0, 1) on the way out.
btTransform convertMat4ToBtTransform(const Mat4& matrix);
Mat4 convertBtTransformToMat4(const btTransform& transform);
btQuaternion convertQuatToBtQuat(const Quaternion& quaternion);

} // namespace vexel
