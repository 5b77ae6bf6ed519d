#pragma once

#include <cstdint>

#include "vexel/3d/VXFrustum.h"
#include "vexel/math/VXGeometry.h"
#include "vexel/math/VXMat4.h"
#include "vexel/math/VXVec2.h"
#include "vexel/math/VXVec3.h"
#include "vexel/renderer/VXFrameBuffer.h"
#include "vexel/scene/VXNode.h"

namespace vexel {

class AABB;
class CameraBackgroundBrush;
class Scene;

// A node that holds a projection and takes its view from its own world transform. A scene draws
// its tree once per visible camera; during that pass the camera is the visiting camera, whose flag
// decides through each node's camera mask which nodes draw. A camera may draw into its own frame
// buffer and clears its background with its brush first. Main thread only.
class Camera : public Node {
public:
    enum class Type : int {
        PERSPECTIVE = 1,
        ORTHOGRAPHIC = 2,
    };

    // Set up from the director's projection, depth 0.
    static Camera* create();
    // fieldOfView in degrees; depth -1.
    static Camera* createPerspective(float fieldOfView, float aspectRatio, float nearPlane, float farPlane);
    // The volume spans 0..zoomX and 0..zoomY; depth -1.
    static Camera* createOrthographic(float zoomX, float zoomY, float nearPlane, float farPlane);
    // The running scene's default camera, null without a running scene.
    static Camera* getDefaultCamera();
    // The camera whose pass is being drawn (or whose turn it is in touch dispatch), else null.
    static Camera* getVisitingCamera() { return s_visitingCamera; }
    static void setVisitingCamera(Camera* camera) { s_visitingCamera = camera; }
    // In pixels once the GL view has set it.
    static const Viewport& getDefaultViewport() { return s_defaultViewport; }
    static void setDefaultViewport(const Viewport& viewport) { s_defaultViewport = viewport; }

    ~Camera() override;

    bool initDefault();
    bool initPerspective(float fieldOfView, float aspectRatio, float nearPlane, float farPlane);
    bool initOrthographic(float zoomX, float zoomY, float nearPlane, float farPlane);

    Type getType() const { return _type; }
    float getNearPlane() const { return _nearPlane; }
    float getFarPlane() const { return _farPlane; }

    const Mat4& getProjectionMatrix() const { return _projection; }
    // Multiplies `projection` in front of the current projection.
    void setAdditionalProjection(const Mat4& projection);
    // Recomputed only when the world transform changed since the last call.
    const Mat4& getViewMatrix() const;
    const Mat4& getViewProjectionMatrix() const;
    // Whether the camera's transform changed before its latest visit.
    bool isViewProjectionUpdated() const { return _viewProjectionUpdated; }

    unsigned short getCameraFlag() const { return _cameraFlag; }
    void setCameraFlag(unsigned short flag) { _cameraFlag = flag; }
    int8_t getDepth() const { return _depth; }
    void setDepth(int8_t depth);
    // The frame buffer's id × 256 (32512 without one) plus the depth: lower draws first.
    int getRenderOrder() const;

    // Window points, origin top left.
    Vec2 project(const Vec3& src) const;
    // Window points, origin bottom left.
    Vec2 projectGL(const Vec3& src) const;
    // A window point (origin top left) with z in -1..1 (near..far) back to world space.
    Vec3 unproject(const Vec3& src) const;
    Vec3 unproject(const Size& viewport, const Vec3& src) const;
    // The same with the origin at the bottom left.
    Vec3 unprojectGL(const Vec3& src) const;
    Vec3 unprojectGL(const Size& viewport, const Vec3& src) const;

    // How far in front of the camera the origin of `transform` lies.
    float getDepthInView(const Mat4& transform) const;
    bool isVisibleInFrustum(const AABB* aabb) const;
    virtual void lookAt(const Vec3& target, const Vec3& up = Vec3(0.0f, 1.0f, 0.0f));

    void setViewport(const Viewport& viewport) { _viewport = viewport; }
    const Viewport& getViewport() const { return _viewport; }
    void setBackgroundBrush(CameraBackgroundBrush* brush);
    CameraBackgroundBrush* getBackgroundBrush() const { return _backgroundBrush; }
    void clearBackground();
    void setFrameBufferObject(experimental::FrameBuffer* frameBuffer);
    experimental::FrameBuffer* getFrameBufferObject() const { return _frameBufferObject; }
    void applyFrameBufferObject();
    void applyViewport();
    // The frame buffer, then the viewport.
    void apply();

    // Leaves the current scene's camera list and joins `scene`'s (null only leaves).
    void setScene(Scene* scene);

    void onEnter() override;
    void onExit() override;
    void visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) override;

    friend class Scene;

protected:
    Camera();

    // The longest chain from the camera up to its root whose placements the view is checked against;
    // a deeper camera builds its world transform every time.
    static constexpr int kCheckedChainLength = 6;
    // Whether every node from the camera up to its root answers, through its own getter, the same
    // parent and node-to-parent matrix as when the view was last built; the getters run, so an
    // override that follows other state (an attachment on a bone) is asked as well.
    bool isChainUnchanged() const;
    void rememberChain() const;

    Scene* _scene = nullptr; // not retained
    Mat4 _projection;
    mutable Mat4 _view;
    mutable Mat4 _viewInverse;
    mutable Mat4 _viewProjection;
    // The placements the view was built from, the camera's first; a length of 0 checks nothing.
    // The nodes' addresses are compared with those the chain answers now, never followed: a node
    // freed since is not read, and the view is the product of the placements compared.
    mutable const Node* _chainNodes[kCheckedChainLength] = {};
    mutable Mat4 _chainPlacements[kCheckedChainLength];
    mutable int _chainLength = 0;
    Type _type = Type::PERSPECTIVE;
    float _fieldOfView = 0.0f;
    float _zoomX = 0.0f;
    float _zoomY = 0.0f;
    float _aspectRatio = 0.0f;
    float _nearPlane = 0.0f;
    float _farPlane = 0.0f;
    mutable bool _viewProjectionDirty = true;
    bool _viewProjectionUpdated = false;
    unsigned short _cameraFlag = 1;
    mutable Frustum _frustum;
    mutable bool _frustumDirty = true;
    int8_t _depth = -1;
    CameraBackgroundBrush* _backgroundBrush = nullptr; // retained
    Viewport _viewport;
    experimental::FrameBuffer* _frameBufferObject = nullptr; // retained

    static Camera* s_visitingCamera;
    static Viewport s_defaultViewport;
};

} // namespace vexel
