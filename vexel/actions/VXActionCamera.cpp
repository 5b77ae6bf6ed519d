#include "vexel/actions/VXActionCamera.h"

#include <cfloat>
#include <cmath>
#include <new>

#include "vexel/math/VXMat4.h"
#include "vexel/scene/VXNode.h"

namespace vexel {

namespace vx_action_camera {

constexpr float kDegreesToRadians = 0.017453292f;
constexpr float kRadiansToDegrees = 57.29578f;
constexpr float kPi = 3.1415927f;

} // namespace vx_action_camera

ActionCamera::ActionCamera() : _center(0, 0, 0), _eye(0, 0, FLT_EPSILON), _up(0, 1, 0) {}

void ActionCamera::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
}

ActionCamera* ActionCamera::clone() const
{
    auto* camera = new (std::nothrow) ActionCamera();
    if (camera) camera->autorelease();
    return camera;
}

ActionInterval* ActionCamera::reverse() const
{
    return ReverseTime::create(const_cast<ActionCamera*>(this));
}

void ActionCamera::setEye(const Vec3& eye)
{
    _eye = eye;
    updateTransform();
}

void ActionCamera::setEye(float x, float y, float z)
{
    setEye(Vec3(x, y, z));
}

void ActionCamera::setCenter(const Vec3& center)
{
    _center = center;
    updateTransform();
}

void ActionCamera::setUp(const Vec3& up)
{
    _up = up;
    updateTransform();
}

void ActionCamera::updateTransform()
{
    if (!_target) return;
    Mat4 lookAt;
    Mat4::createLookAt(_eye.x, _eye.y, _eye.z, _center.x, _center.y, _center.z, _up.x, _up.y, _up.z, &lookAt);

    // The view turns about the anchor point, not about the node's origin.
    Vec2 anchor = _target->getAnchorPointInPoints();
    bool aboutAnchor = anchor.x != 0.0f || anchor.y != 0.0f;
    Mat4 transform = Mat4::IDENTITY;
    Mat4 translation;
    if (aboutAnchor) {
        Mat4::createTranslation(anchor.x, anchor.y, 0, &translation);
        transform = transform * translation;
    }
    transform = transform * lookAt;
    if (aboutAnchor) {
        Mat4::createTranslation(-anchor.x, -anchor.y, 0, &translation);
        transform = transform * translation;
    }
    _target->setAdditionalTransform(&transform);
}

// OrbitCamera

OrbitCamera* OrbitCamera::create(float duration, float radius, float deltaRadius, float angleZ, float deltaAngleZ,
                                 float angleX, float deltaAngleX)
{
    return createAutoreleased(new (std::nothrow) OrbitCamera(), [&](OrbitCamera* camera) {
        return camera->initWithDuration(duration, radius, deltaRadius, angleZ, deltaAngleZ, angleX, deltaAngleX);
    });
}

bool OrbitCamera::initWithDuration(float duration, float radius, float deltaRadius, float angleZ,
                                   float deltaAngleZ, float angleX, float deltaAngleX)
{
    if (!ActionInterval::initWithDuration(duration)) return false;
    _radius = radius;
    _deltaRadius = deltaRadius;
    _angleZ = angleZ;
    _deltaAngleZ = deltaAngleZ;
    _angleX = angleX;
    _deltaAngleX = deltaAngleX;
    _radDeltaZ = deltaAngleZ * vx_action_camera::kDegreesToRadians;
    _radDeltaX = deltaAngleX * vx_action_camera::kDegreesToRadians;
    return true;
}

void OrbitCamera::sphericalRadius(float* newRadius, float* zenith, float* azimuth)
{
    Vec3 offset = _eye - _center;
    float r = std::sqrt(offset.x * offset.x + offset.y * offset.y + offset.z * offset.z);
    float s = std::sqrt(offset.x * offset.x + offset.y * offset.y);
    if (s == 0.0f) s = FLT_EPSILON;
    if (r == 0.0f) r = FLT_EPSILON;
    *zenith = std::acos(offset.z / r);
    *azimuth = offset.x < 0 ? vx_action_camera::kPi - std::asin(offset.y / s) : std::asin(offset.y / s);
    *newRadius = r / FLT_EPSILON;
}

void OrbitCamera::startWithTarget(Node* target)
{
    ActionCamera::startWithTarget(target);
    float r = 0.0f;
    float zenith = 0.0f;
    float azimuth = 0.0f;
    sphericalRadius(&r, &zenith, &azimuth);
    if (std::isnan(_radius)) _radius = r;
    if (std::isnan(_angleZ)) _angleZ = zenith * vx_action_camera::kRadiansToDegrees;
    if (std::isnan(_angleX)) _angleX = azimuth * vx_action_camera::kRadiansToDegrees;
    _radZ = _angleZ * vx_action_camera::kDegreesToRadians;
    _radX = _angleX * vx_action_camera::kDegreesToRadians;
}

void OrbitCamera::update(float time)
{
    float r = (_radius + _deltaRadius * time) * FLT_EPSILON;
    float za = _radZ + _radDeltaZ * time;
    float xa = _radX + _radDeltaX * time;
    _eye.x = _center.x + std::cos(xa) * std::sin(za) * r;
    _eye.y = _center.y + std::sin(xa) * std::sin(za) * r;
    _eye.z = _center.z + r * std::cos(za);
    updateTransform();
}

OrbitCamera* OrbitCamera::clone() const
{
    return OrbitCamera::create(_duration, _radius, _deltaRadius, _angleZ, _deltaAngleZ, _angleX, _deltaAngleX);
}

} // namespace vexel
