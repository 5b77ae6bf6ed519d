#include "vexel/scene/VXNodeGrid.h"

#include <new>

#include "vexel/core/VXDirector.h"
#include "vexel/renderer/VXRenderer.h"
#include "vexel/scene/VXGrid.h"

namespace vexel {

NodeGrid::NodeGrid()
{
    _gridBeginCommand.func = [this] { onGridBeginDraw(); };
    _gridEndCommand.func = [this] { onGridEndDraw(); };
}

NodeGrid* NodeGrid::create()
{
    auto* node = new (std::nothrow) NodeGrid();
    if (!node) return nullptr;
    if (!node->init()) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

NodeGrid* NodeGrid::create(const Rect& rect)
{
    NodeGrid* node = create();
    if (node) node->setGridRect(rect);
    return node;
}

NodeGrid::~NodeGrid()
{
    // A target may be a grid node with a target of its own, and so on: let go of in a loop.
    releaseLater(_gridTarget);
    if (_nodeGrid) _nodeGrid->release();
}

void NodeGrid::setGrid(GridBase* grid)
{
    if (grid == _nodeGrid) return;
    if (grid) grid->retain();
    if (_nodeGrid) _nodeGrid->release();
    _nodeGrid = grid;
}

void NodeGrid::setTarget(Node* target)
{
    if (target == _gridTarget) return;
    // The grid itself or an ancestor would draw itself through the target without end.
    if (!acceptsDrawEdgeTo(target, "NodeGrid::setTarget", false)) return;
    if (target) target->retain();
    if (_gridTarget) _gridTarget->release();
    _gridTarget = target;
}

void NodeGrid::onGridBeginDraw()
{
    if (_nodeGrid && _nodeGrid->isActive()) _nodeGrid->beforeDraw();
}

void NodeGrid::onGridEndDraw()
{
    if (_nodeGrid && _nodeGrid->isActive()) _nodeGrid->afterDraw(this);
}

void NodeGrid::visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags)
{
    if (!_visible || !_drawGuard.enter("NodeGrid")) return;
    visitWithGrid(renderer, parentTransform, parentFlags);
    _drawGuard.leave();
}

void NodeGrid::visitWithGrid(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags)
{
    uint32_t flags = processParentFlags(parentTransform, parentFlags);

    // Everything below lands in this node's own queue, framed by the grid's begin and end.
    _groupCommand.init(_globalZOrder);
    renderer->addCommand(&_groupCommand);
    renderer->pushGroup(_groupCommand.getRenderQueueID());

    _director->pushMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW);
    _director->loadMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW, _modelViewTransform);

    bool gridActive = _nodeGrid && _nodeGrid->isActive();
    int projectionBefore = static_cast<int>(Director::Projection::_3D);
    if (gridActive) {
        projectionBefore = static_cast<int>(_director->getProjection());
        _nodeGrid->set2DProjection();
    }

    _gridBeginCommand.init(_globalZOrder);
    renderer->addCommand(&_gridBeginCommand);

    if (_gridTarget) _gridTarget->visit(renderer, _modelViewTransform, flags);

    bool visibleByCamera = isVisitableByVisitingCamera();
    if (!_children.empty()) {
        sortAllChildren();
        const ssize_t i = visitNodesBehind(_children, renderer, flags);
        if (visibleByCamera) draw(renderer, _modelViewTransform, flags);
        visitNodesFrom(_children, i, renderer, flags);
    } else if (visibleByCamera) {
        draw(renderer, _modelViewTransform, flags);
    }

    if (gridActive) _director->setProjection(static_cast<Director::Projection>(projectionBefore));

    _gridEndCommand.init(_globalZOrder);
    renderer->addCommand(&_gridEndCommand);

    renderer->popGroup();
    _director->popMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW);
}

} // namespace vexel
