#pragma once

#include "vexel/actions/VXActionInterval.h"
#include "vexel/math/VXVec3.h"

namespace vexel {

// Makes its target look as if a camera moved around it: a look-at matrix from the eye, centre and
// up vectors becomes the target's additional transform, turned about the target's anchor point.
class ActionCamera : public ActionInterval {
public:
    void startWithTarget(Node* target) override;
    // A camera with the default vectors and duration 0: nothing is copied from this one.
    ActionCamera* clone() const override;
    // Plays a clone of this action backwards.
    ActionInterval* reverse() const override;

    // Each setter installs the new transform at once when the action has a target.
    void setEye(const Vec3& eye);
    void setEye(float x, float y, float z);
    const Vec3& getEye() const { return _eye; }
    void setCenter(const Vec3& center);
    const Vec3& getCenter() const { return _center; }
    void setUp(const Vec3& up);
    const Vec3& getUp() const { return _up; }

protected:
    ActionCamera();

    void updateTransform();

    Vec3 _center;
    Vec3 _eye;
    Vec3 _up;
};

// Moves the eye over a sphere about the centre during its duration. Radii count FLT_EPSILON units,
// so the default eye has radius 1; angles are degrees. A not-a-number radius or start angle is taken
// from where the eye stands when the action starts.
class OrbitCamera : public ActionCamera {
public:
    static OrbitCamera* create(float duration, float radius, float deltaRadius, float angleZ, float deltaAngleZ,
                               float angleX, float deltaAngleX);

    bool initWithDuration(float duration, float radius, float deltaRadius, float angleZ, float deltaAngleZ,
                          float angleX, float deltaAngleX);
    // The eye relative to the centre: radius in FLT_EPSILON units, zenith and azimuth in radians.
    void sphericalRadius(float* newRadius, float* zenith, float* azimuth);

    void startWithTarget(Node* target) override;
    void update(float time) override;
    OrbitCamera* clone() const override;

protected:
    OrbitCamera() = default;

    float _radius = 0.0f;
    float _deltaRadius = 0.0f;
    float _angleZ = 0.0f;
    float _deltaAngleZ = 0.0f;
    float _angleX = 0.0f;
    float _deltaAngleX = 0.0f;
    float _radZ = 0.0f;
    float _radDeltaZ = 0.0f;
    float _radX = 0.0f;
    float _radDeltaX = 0.0f;
};

} // namespace vexel
