#include "vexel/scene/VXCamera.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

#include "vexel/3d/VXCameraBackgroundBrush.h"
#include "vexel/core/VXDirector.h"
#include "vexel/core/VXLimits.h"
#include "vexel/math/VXQuaternion.h"
#include "vexel/math/VXVec4.h"
#include "vexel/platform/VXGLView.h"
#include "vexel/scene/VXScene.h"

namespace vexel {

Camera* Camera::s_visitingCamera = nullptr;
Viewport Camera::s_defaultViewport;

namespace camera_detail {

// The render order of a camera without a frame buffer: 127 × 256.
constexpr int kDefaultTargetOrder = 127 << 8;

} // namespace camera_detail

Camera::Camera()
{
    _frustum.setClipZ(true);
    _backgroundBrush = CameraBackgroundBrush::createDepthBrush(1.0f);
    VX_SAFE_RETAIN(_backgroundBrush);
}

Camera::~Camera()
{
    // Normally gone at onExit; a camera destroyed while still listed must not stay in the list.
    setScene(nullptr);
    VX_SAFE_RELEASE_NULL(_frameBufferObject);
    VX_SAFE_RELEASE_NULL(_backgroundBrush);
    if (s_visitingCamera == this) s_visitingCamera = nullptr;
}

Camera* Camera::create()
{
    Camera* camera = createAutoreleased(new (std::nothrow) Camera(), [](Camera* made) { return made->initDefault(); });
    if (camera) camera->setDepth(0);
    return camera;
}

Camera* Camera::createPerspective(float fieldOfView, float aspectRatio, float nearPlane, float farPlane)
{
    return createAutoreleased(new (std::nothrow) Camera(), [=](Camera* made) {
        return made->initPerspective(fieldOfView, aspectRatio, nearPlane, farPlane);
    });
}

Camera* Camera::createOrthographic(float zoomX, float zoomY, float nearPlane, float farPlane)
{
    return createAutoreleased(new (std::nothrow) Camera(), [=](Camera* made) {
        return made->initOrthographic(zoomX, zoomY, nearPlane, farPlane);
    });
}

Camera* Camera::getDefaultCamera()
{
    Director* director = Director::getInstanceIfCreated();
    Scene* scene = director ? director->getRunningScene() : nullptr;
    return scene ? scene->getDefaultCamera() : nullptr;
}

bool Camera::initDefault()
{
    Director* director = Director::getInstance();
    Size size = director->getWinSize();
    switch (director->getProjection()) {
    case Director::Projection::_2D:
        initOrthographic(size.width, size.height, -1024, 1024);
        setPosition3D(Vec3(0.0f, 0.0f, 0.0f));
        setRotation3D(Vec3(0.0f, 0.0f, 0.0f));
        break;
    case Director::Projection::_3D: {
        float zeye = director->getZEye();
        initPerspective(60, size.width / size.height, 10, zeye + size.height / 2.0f);
        Vec3 eye(size.width / 2.0f, size.height / 2.0f, zeye);
        Vec3 center(size.width / 2.0f, size.height / 2.0f, 0.0f);
        setPosition3D(eye);
        lookAt(center, Vec3(0.0f, 1.0f, 0.0f));
        break;
    }
    default:
        // A custom projection is the game's to set up.
        break;
    }
    return true;
}

bool Camera::initPerspective(float fieldOfView, float aspectRatio, float nearPlane, float farPlane)
{
    _fieldOfView = fieldOfView;
    _aspectRatio = aspectRatio;
    _nearPlane = nearPlane;
    _farPlane = farPlane;
    Mat4::createPerspective(_fieldOfView, _aspectRatio, _nearPlane, _farPlane, &_projection);
    _type = Type::PERSPECTIVE;
    _viewProjectionDirty = true;
    _frustumDirty = true;
    return true;
}

bool Camera::initOrthographic(float zoomX, float zoomY, float nearPlane, float farPlane)
{
    _zoomX = zoomX;
    _zoomY = zoomY;
    _nearPlane = nearPlane;
    _farPlane = farPlane;
    Mat4::createOrthographicOffCenter(0, _zoomX, 0, _zoomY, _nearPlane, _farPlane, &_projection);
    _type = Type::ORTHOGRAPHIC;
    _viewProjectionDirty = true;
    _frustumDirty = true;
    return true;
}

void Camera::setAdditionalProjection(const Mat4& projection)
{
    _projection = projection * _projection;
    _viewProjectionDirty = true;
    getViewProjectionMatrix();
}

const Mat4& Camera::getViewMatrix() const
{
    // A view is asked for by every culled and queued draw of a pass; the chain's placements are
    // compared in place of the product of them being built and compared.
    if (isChainUnchanged()) return _view;
    Mat4 world = getNodeToWorldTransform();
    rememberChain();
    // Bitwise: a float compare would call -0 and 0 equal and NaN unequal to itself.
    if (std::memcmp(world.m, _viewInverse.m, sizeof(world.m)) != 0) {
        _frustumDirty = true;
        _viewProjectionDirty = true;
        _viewInverse = world;
        _view = world.getInversed();
    }
    return _view;
}

bool Camera::isChainUnchanged() const
{
    if (_chainLength == 0) return false;
    const Node* node = this;
    for (int i = 0; i < _chainLength; ++i) {
        if (node != _chainNodes[i]) return false;
        const Mat4& placement = node->getNodeToParentTransform();
        if (std::memcmp(placement.m, _chainPlacements[i].m, sizeof(placement.m)) != 0) return false;
        node = node->getParent();
    }
    return node == nullptr;
}

void Camera::rememberChain() const
{
    _chainLength = 0;
    int length = 0;
    for (const Node* node = this; node; node = node->getParent()) {
        if (length == kCheckedChainLength) return;
        _chainNodes[length] = node;
        _chainPlacements[length] = node->getNodeToParentTransform();
        ++length;
    }
    _chainLength = length;
}

const Mat4& Camera::getViewProjectionMatrix() const
{
    getViewMatrix();
    if (_viewProjectionDirty) {
        _viewProjectionDirty = false;
        // The planes follow the view-projection, whichever of its two halves changed.
        _frustumDirty = true;
        Mat4::multiply(_projection, _view, &_viewProjection);
    }
    return _viewProjection;
}

void Camera::setDepth(int8_t depth)
{
    if (_depth == depth) return;
    _depth = depth;
    if (_scene) _scene->setCameraOrderDirty();
}

int Camera::getRenderOrder() const
{
    int target = _frameBufferObject ? static_cast<int>(_frameBufferObject->getFBO() & 0xFF) << 8
                                    : camera_detail::kDefaultTargetOrder;
    return target + _depth;
}

Vec2 Camera::project(const Vec3& src) const
{
    Vec2 window = projectGL(src);
    Size size = Director::getInstance()->getWinSize();
    return Vec2(window.x, size.height - window.y);
}

Vec2 Camera::projectGL(const Vec3& src) const
{
    Size size = Director::getInstance()->getWinSize();
    Vec4 clip;
    getViewProjectionMatrix().transformVector(Vec4(src.x, src.y, src.z, 1.0f), &clip);
    float ndcX = clip.x / clip.w;
    float ndcY = clip.y / clip.w;
    return Vec2((ndcX + 1.0f) * 0.5f * size.width, (ndcY + 1.0f) * 0.5f * size.height);
}

Vec3 Camera::unproject(const Vec3& src) const
{
    return unproject(Director::getInstance()->getWinSize(), src);
}

Vec3 Camera::unproject(const Size& viewport, const Vec3& src) const
{
    return unprojectGL(viewport, Vec3(src.x, viewport.height - src.y, src.z));
}

Vec3 Camera::unprojectGL(const Vec3& src) const
{
    return unprojectGL(Director::getInstance()->getWinSize(), src);
}

Vec3 Camera::unprojectGL(const Size& viewport, const Vec3& src) const
{
    Vec4 screen(src.x / viewport.width, src.y / viewport.height, src.z, 1.0f);
    screen.x = screen.x * 2.0f - 1.0f;
    screen.y = screen.y * 2.0f - 1.0f;
    screen.z = screen.z * 2.0f - 1.0f;
    Vec4 world;
    getViewProjectionMatrix().getInversed().transformVector(screen, &world);
    if (world.w != 0.0f) {
        world.x /= world.w;
        world.y /= world.w;
        world.z /= world.w;
    }
    return Vec3(world.x, world.y, world.z);
}

float Camera::getDepthInView(const Mat4& transform) const
{
    const Mat4& view = getViewMatrix();
    const float* v = view.m;
    const float* t = transform.m;
    return -(v[2] * t[12] + v[6] * t[13] + v[10] * t[14] + v[14]);
}

bool Camera::isVisibleInFrustum(const AABB* aabb) const
{
    if (!aabb) return false;
    // The frustum follows the view-projection, which follows the world transform.
    getViewProjectionMatrix();
    if (_frustumDirty) {
        _frustum.initFrustum(this);
        _frustumDirty = false;
    }
    return !_frustum.isOutOfFrustum(*aabb);
}

void Camera::lookAt(const Vec3& target, const Vec3& up)
{
    Vec3 upAxis = up.getNormalized();
    Vec3 zAxis = (getPosition3D() - target).getNormalized();
    Vec3 xAxis;
    Vec3::cross(upAxis, zAxis, &xAxis);
    xAxis.normalize();
    Vec3 yAxis;
    Vec3::cross(zAxis, xAxis, &yAxis);
    yAxis.normalize();

    Mat4 rotation;
    rotation.m[0] = xAxis.x;
    rotation.m[1] = xAxis.y;
    rotation.m[2] = xAxis.z;
    rotation.m[3] = 0.0f;
    rotation.m[4] = yAxis.x;
    rotation.m[5] = yAxis.y;
    rotation.m[6] = yAxis.z;
    rotation.m[7] = 0.0f;
    rotation.m[8] = zAxis.x;
    rotation.m[9] = zAxis.y;
    rotation.m[10] = zAxis.z;
    rotation.m[11] = 0.0f;
    rotation.m[12] = rotation.m[13] = rotation.m[14] = 0.0f;
    rotation.m[15] = 1.0f;

    Quaternion quat;
    Quaternion::createFromRotationMatrix(rotation, &quat);
    quat.normalize();
    setRotationQuat(quat);
}

void Camera::setBackgroundBrush(CameraBackgroundBrush* brush)
{
    VX_SAFE_RETAIN(brush);
    VX_SAFE_RELEASE(_backgroundBrush);
    _backgroundBrush = brush;
}

void Camera::clearBackground()
{
    if (_backgroundBrush) _backgroundBrush->drawBackground(this);
}

void Camera::setFrameBufferObject(experimental::FrameBuffer* frameBuffer)
{
    VX_SAFE_RETAIN(frameBuffer);
    VX_SAFE_RELEASE(_frameBufferObject);
    _frameBufferObject = frameBuffer;
    if (_scene) _scene->setCameraOrderDirty();
}

void Camera::applyFrameBufferObject()
{
    if (_frameBufferObject) {
        _frameBufferObject->applyFBO();
    } else {
        experimental::FrameBuffer::applyDefaultFBO();
    }
}

void Camera::applyViewport()
{
    if (_frameBufferObject) {
        float width = static_cast<float>(_frameBufferObject->getWidth());
        float height = static_cast<float>(_frameBufferObject->getHeight());
        glViewport(static_cast<GLint>(_viewport.left * width), static_cast<GLint>(_viewport.bottom * height),
                   static_cast<GLsizei>(_viewport.width * width), static_cast<GLsizei>(_viewport.height * height));
        return;
    }
    glViewport(static_cast<GLint>(s_defaultViewport.left), static_cast<GLint>(s_defaultViewport.bottom),
               static_cast<GLsizei>(s_defaultViewport.width), static_cast<GLsizei>(s_defaultViewport.height));
}

void Camera::apply()
{
    applyFrameBufferObject();
    applyViewport();
}

void Camera::setScene(Scene* scene)
{
    if (_scene == scene) return;
    if (_scene) {
        std::vector<Camera*>& cameras = _scene->_cameras;
        auto found = std::find(cameras.begin(), cameras.end(), this);
        if (found != cameras.end()) cameras.erase(found);
        _scene = nullptr;
    }
    if (!scene) return;
    std::vector<Camera*>& cameras = scene->_cameras;
    if (std::find(cameras.begin(), cameras.end(), this) == cameras.end()) {
        if (!limits::withinLimit("Camera::setScene", "cameras of one scene", static_cast<long long>(cameras.size()) + 1,
                                 limits::kMaxSceneCameras)) {
            return;
        }
        cameras.push_back(this);
        scene->setCameraOrderDirty();
    }
    _scene = scene;
}

void Camera::onEnter()
{
    if (!_scene) {
        if (Scene* scene = getScene()) setScene(scene);
    }
    Node::onEnter();
}

void Camera::onExit()
{
    setScene(nullptr);
    Node::onExit();
}

void Camera::visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags)
{
    _viewProjectionUpdated = _transformUpdated;
    Node::visit(renderer, parentTransform, parentFlags);
}

} // namespace vexel
