#include "vexel/actions/VXActionGrid.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <new>

#include "vexel/core/VXLog.h"
#include "vexel/scene/VXNodeGrid.h"

namespace vexel {

namespace vx_action_grid {

NodeGrid* nodeGridOf(Node* target, const char* action)
{
    auto* grid = dynamic_cast<NodeGrid*>(target);
    if (target && !grid) log("%s: the target is not a NodeGrid; nothing is changed", action);
    return grid;
}

} // namespace vx_action_grid

// GridAction

bool GridAction::initWithDuration(float duration, const Size& gridSize)
{
    if (!ActionInterval::initWithDuration(duration)) return false;
    _gridSize = gridSize;
    return true;
}

void GridAction::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    _gridNodeTarget = vx_action_grid::nodeGridOf(target, "GridAction");
    if (!_gridNodeTarget) return;

    GridBase* newGrid = getGrid();
    GridBase* targetGrid = _gridNodeTarget->getGrid();
    if (targetGrid && targetGrid->getReuseGrid() > 0) {
        if (targetGrid->isActive() && hasGridSizeOf(targetGrid)) targetGrid->reuse();
        return;
    }
    if (targetGrid && targetGrid->isActive()) targetGrid->setActive(false);
    _gridNodeTarget->setGrid(newGrid);
    if (GridBase* installed = _gridNodeTarget->getGrid()) installed->setActive(true);
}

ActionInterval* GridAction::reverse() const
{
    return ReverseTime::create(clone());
}

float GridAction::randomOffset(int range)
{
    // The span is computed wide so that a range near the integer limit does not overflow.
    if (range <= 0) return 0.0f;
    long long span = 2LL * range;
    return static_cast<float>(static_cast<long long>(std::rand()) % span - range);
}

GridBase* GridAction::installedGrid() const
{
    return _gridNodeTarget ? _gridNodeTarget->getGrid() : nullptr;
}

bool GridAction::hasGridSizeOf(const GridBase* grid) const
{
    // Compared exactly: grid sizes are whole numbers.
    return grid && grid->getGridSize().width == _gridSize.width && grid->getGridSize().height == _gridSize.height;
}

// Grid3DAction

GridBase* Grid3DAction::getGrid()
{
    if (!_gridNodeTarget) return nullptr;
    return Grid3D::create(_gridSize, _gridNodeTarget->getGridRect());
}

Grid3D* Grid3DAction::installedGrid3D() const
{
    return dynamic_cast<Grid3D*>(installedGrid());
}

bool Grid3DAction::hasMatchingGrid3D() const
{
    return hasGridSizeOf(installedGrid3D());
}

Vec3 Grid3DAction::getVertex(const Vec2& position) const
{
    Grid3D* grid = installedGrid3D();
    return grid ? grid->getVertex(position) : Vec3::ZERO;
}

Vec3 Grid3DAction::getOriginalVertex(const Vec2& position) const
{
    Grid3D* grid = installedGrid3D();
    return grid ? grid->getOriginalVertex(position) : Vec3::ZERO;
}

void Grid3DAction::setVertex(const Vec2& position, const Vec3& vertex)
{
    if (Grid3D* grid = installedGrid3D()) grid->setVertex(position, vertex);
}

Rect Grid3DAction::getGridRect() const
{
    GridBase* grid = installedGrid();
    return grid ? grid->getGridRect() : Rect::ZERO;
}

// TiledGrid3DAction

GridBase* TiledGrid3DAction::getGrid()
{
    if (!_gridNodeTarget) return nullptr;
    return TiledGrid3D::create(_gridSize, _gridNodeTarget->getGridRect());
}

TiledGrid3D* TiledGrid3DAction::installedTiledGrid() const
{
    return dynamic_cast<TiledGrid3D*>(installedGrid());
}

bool TiledGrid3DAction::hasMatchingTiledGrid() const
{
    return hasGridSizeOf(installedTiledGrid());
}

Quad3 TiledGrid3DAction::getTile(const Vec2& position) const
{
    TiledGrid3D* grid = installedTiledGrid();
    return grid ? grid->getTile(position) : Quad3();
}

Quad3 TiledGrid3DAction::getOriginalTile(const Vec2& position) const
{
    TiledGrid3D* grid = installedTiledGrid();
    return grid ? grid->getOriginalTile(position) : Quad3();
}

void TiledGrid3DAction::setTile(const Vec2& position, const Quad3& coords)
{
    if (TiledGrid3D* grid = installedTiledGrid()) grid->setTile(position, coords);
}

// StopGrid

StopGrid* StopGrid::create()
{
    return createAutoreleased(new (std::nothrow) StopGrid(), [](StopGrid*) { return true; });
}

void StopGrid::startWithTarget(Node* target)
{
    ActionInstant::startWithTarget(target);
    _gridNodeTarget = vx_action_grid::nodeGridOf(target, "StopGrid");
    GridBase* grid = _gridNodeTarget ? _gridNodeTarget->getGrid() : nullptr;
    if (grid && grid->isActive()) grid->setActive(false);
}

StopGrid* StopGrid::clone() const
{
    return StopGrid::create();
}

StopGrid* StopGrid::reverse() const
{
    return clone();
}

// ReuseGrid

ReuseGrid* ReuseGrid::create(int times)
{
    return createAutoreleased(new (std::nothrow) ReuseGrid(), [&](ReuseGrid* action) { return action->initWithTimes(times); });
}

bool ReuseGrid::initWithTimes(int times)
{
    _times = times;
    return true;
}

void ReuseGrid::startWithTarget(Node* target)
{
    ActionInstant::startWithTarget(target);
    _gridNodeTarget = vx_action_grid::nodeGridOf(target, "ReuseGrid");
    GridBase* grid = _gridNodeTarget ? _gridNodeTarget->getGrid() : nullptr;
    if (!grid || !grid->isActive()) return;
    long long reuse = static_cast<long long>(grid->getReuseGrid()) + _times;
    grid->setReuseGrid(static_cast<int>(std::clamp<long long>(reuse, INT_MIN, INT_MAX)));
}

ReuseGrid* ReuseGrid::clone() const
{
    return ReuseGrid::create(_times);
}

ReuseGrid* ReuseGrid::reverse() const
{
    return clone();
}

} // namespace vexel
