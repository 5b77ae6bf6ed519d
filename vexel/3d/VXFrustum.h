#pragma once

#include "vexel/3d/VXAABB.h"
#include "vexel/math/VXVec3.h"

namespace vexel {

class Camera;

// The view volume of a camera as six planes (left, right, bottom, top, near, far), each facing
// inwards. Without near-and-far clipping only the four side planes are tested.
class Frustum {
public:
    Frustum() = default;

    // Builds the planes from the camera's view-projection; false without a camera.
    bool initFrustum(const Camera* camera);
    // True when the box lies wholly on the outer side of one plane.
    bool isOutOfFrustum(const AABB& aabb) const;

    void setClipZ(bool clipZ) { _clipZ = clipZ; }
    bool isClipZ() const { return _clipZ; }

protected:
    struct Plane {
        Vec3 normal;
        float distance = 0.0f; // a point p is inside when normal . p + distance >= 0
    };

    Plane _planes[6];
    bool _clipZ = true;
    bool _initialized = false;
};

} // namespace vexel
