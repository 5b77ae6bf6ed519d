#pragma once

#include "vexel/3d/VXAABB.h"
#include "vexel/3d/VXPlane.h"

namespace vexel {

class Camera;

// The view volume of a camera as six planes (left, right, bottom, top, near, far) whose normals
// point out of it: a point inside is behind or on every plane. Without near-and-far clipping only
// the four side planes are tested; a frustum that was never initialised culls nothing.
class Frustum {
public:
    enum PlaneIndex {
        PLANE_LEFT = 0,
        PLANE_RIGHT = 1,
        PLANE_BOTTOM = 2,
        PLANE_TOP = 3,
        PLANE_NEAR = 4,
        PLANE_FAR = 5,
    };

    Frustum() = default;

    // Builds the planes from the camera's view-projection. A null camera leaves the planes as they
    // were and answers false.
    bool initFrustum(const Camera* camera);
    // True when the box lies wholly in front of one of the tested planes.
    bool isOutOfFrustum(const AABB& aabb) const;

    void setClipZ(bool clipZ) { _clipZ = clipZ; }
    bool isClipZ() const { return _clipZ; }
    bool isInitialized() const { return _initialized; }
    const Plane& getPlane(int index) const { return _planes[index < 0 || index > 5 ? 0 : index]; }

protected:
    void createPlane(const Camera* camera);

    Plane _planes[6];
    bool _clipZ = true;
    bool _initialized = false;
};

} // namespace vexel
