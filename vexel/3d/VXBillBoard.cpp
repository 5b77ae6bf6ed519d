#include "vexel/3d/VXBillBoard.h"

#include <new>

#include "vexel/core/VXDirector.h"
#include "vexel/math/VXMathBase.h"
#include "vexel/renderer/VXRenderer.h"
#include "vexel/renderer/VXTexture2D.h"
#include "vexel/scene/VXCamera.h"

namespace vexel {

namespace {

template <typename Init>
BillBoard* makeBillBoard(BillBoard* board, BillBoard::Mode mode, Init&& init)
{
    return createAutoreleased(board, [&](BillBoard* made) {
        if (!init(made)) return false;
        made->setMode(mode);
        return true;
    });
}

Vec3 columnOf(const Mat4& m, int column)
{
    return Vec3(m.m[column * 4], m.m[column * 4 + 1], m.m[column * 4 + 2]);
}

void setColumn(Mat4& m, int column, const Vec3& v)
{
    m.m[column * 4] = v.x;
    m.m[column * 4 + 1] = v.y;
    m.m[column * 4 + 2] = v.z;
}

} // namespace

BillBoard::BillBoard()
{
    Node::setAnchorPoint(Vec2(0.5f, 0.5f));
}

BillBoard::~BillBoard() = default;

BillBoard* BillBoard::create(Mode mode)
{
    return makeBillBoard(new (std::nothrow) BillBoard(), mode, [](BillBoard* b) { return b->init(); });
}

BillBoard* BillBoard::create(const std::string& fileName, Mode mode)
{
    return makeBillBoard(new (std::nothrow) BillBoard(), mode, [&](BillBoard* b) { return b->initWithFile(fileName); });
}

BillBoard* BillBoard::create(const std::string& fileName, const Rect& rect, Mode mode)
{
    return makeBillBoard(new (std::nothrow) BillBoard(), mode,
                         [&](BillBoard* b) { return b->initWithFile(fileName, rect); });
}

BillBoard* BillBoard::createWithTexture(Texture2D* texture, Mode mode)
{
    return makeBillBoard(new (std::nothrow) BillBoard(), mode,
                         [&](BillBoard* b) { return b->initWithTexture(texture); });
}

void BillBoard::visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags)
{
    if (!_visible) return;
    // The facing needs the camera: without one nothing is drawn, and the last facing stays.
    if (!Camera::getVisitingCamera()) return;
    const bool visibleByCamera = isVisitableByVisitingCamera();

    uint32_t flags = processParentFlags(parentTransform, parentFlags);
    calculateFacingTransform();
    // Children follow the turn every frame, and render as 3D.
    flags |= FLAGS_TRANSFORM_DIRTY | FLAGS_RENDER_AS_3D;

    _director->pushKeptMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW, _modelViewTransform);
    if (!_children.empty()) {
        sortAllChildren();
        const ssize_t i = visitNodesBehind(_children, renderer, flags);
        if (visibleByCamera) draw(renderer, _modelViewTransform, flags);
        visitNodesFrom(_children, i, renderer, flags);
    } else if (visibleByCamera) {
        draw(renderer, _modelViewTransform, flags);
    }
    _director->popMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW);
}

bool BillBoard::calculateFacingTransform()
{
    const Camera* camera = Camera::getVisitingCamera();
    if (!camera) return false;
    const Mat4 cameraWorld = camera->getNodeToWorldTransform();
    const Vec3 anchor(_anchorPointInPoints.x, _anchorPointInPoints.y, 0.0f);
    Mat4 atAnchor = _modelViewTransform;
    atAnchor.translate(anchor.x, anchor.y, anchor.z);
    const Vec3 position = columnOf(atAnchor, 3);

    Vec3 direction;
    switch (_mode) {
    case Mode::FACE_CAMERA_POSITION: direction = position - columnOf(cameraWorld, 3); break;
    case Mode::FACE_CAMERA_PLANE: cameraWorld.transformVector(Vec3(0.0f, 0.0f, -1.0f), &direction); break;
    default: break;
    }
    // A billboard at the camera's position faces along the camera's z axis.
    if (direction.length() < MATH_FLOAT_SMALL) direction = columnOf(cameraWorld, 2);
    direction.normalize();

    Vec3 up;
    cameraWorld.transformVector(Vec3(0.0f, 1.0f, 0.0f), &up);
    Vec3 x;
    Vec3::cross(direction, up, &x);
    x.normalize();
    Vec3 y;
    Vec3::cross(x, direction, &y);
    y.normalize();

    // The node's scale stays; its own rotation is replaced by the facing.
    const float scaleX = columnOf(atAnchor, 0).length();
    const float scaleY = columnOf(atAnchor, 1).length();
    const float scaleZ = columnOf(atAnchor, 2).length();
    Mat4 facing;
    setColumn(facing, 0, x * scaleX);
    setColumn(facing, 1, y * scaleY);
    setColumn(facing, 2, -direction * scaleZ);
    setColumn(facing, 3, position);
    facing.translate(-anchor.x, -anchor.y, -anchor.z);
    _modelViewTransform = facing;
    return true;
}

void BillBoard::draw(Renderer* renderer, const Mat4& transform, uint32_t flags)
{
    (void)transform;
    if (!renderer || !_texture) return;
    // Always global order 0: the depth from the camera orders billboards, not the global Z order.
    _trianglesCommand.init(0.0f, _texture->getName(), getGLProgramState(), _blendFunc, _polyInfo.triangles,
                           _modelViewTransform, flags | FLAGS_RENDER_AS_3D);
    _trianglesCommand.setTransparent(true);
    _trianglesCommand.set3D(true);
    renderer->addCommand(&_trianglesCommand);
}

} // namespace vexel
