#include "extensions/particle3d/VXPUVectorMath.h"

#include "extensions/particle3d/VXPURandom.h"
#include "vexel/math/VXMat4.h"
#include "vexel/math/VXQuaternion.h"

namespace vexel {

namespace {

Vec3 rotatedAbout(const Vec3& v, const Vec3& axis, float angle)
{
    Quaternion q;
    q.set(axis, angle);
    Mat4 rotation;
    Mat4::createRotation(q, &rotation);
    Vec3 result;
    rotation.transformVector(v, &result);
    return result;
}

} // namespace

Vec3 PUVectorMath::perpendicularVector(const Vec3& v)
{
    Vec3 r;
    Vec3::cross(v, Vec3(1, 0, 0), &r);
    if (r.lengthSquared() < 1e-12f) Vec3::cross(v, Vec3(0, 1, 0), &r);
    r.normalize();
    return r;
}

Vec3 PUVectorMath::randomConeDirection(const Vec3& v, float angle, const Vec3& up)
{
    Vec3 axis = (up.x == 0 && up.y == 0 && up.z == 0) ? perpendicularVector(v) : up;
    auto spin = static_cast<float>(static_cast<double>(puRandomUnit()) * 3.141592653589793 * 2);
    axis = rotatedAbout(axis, v, spin);
    return rotatedAbout(v, axis, angle);
}

} // namespace vexel
