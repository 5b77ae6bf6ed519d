#pragma once

#include "vexel/actions/VXActionInstant.h"
#include "vexel/actions/VXActionInterval.h"
#include "vexel/math/VXGeometry.h"
#include "vexel/math/VXVec3.h"
#include "vexel/scene/VXGrid.h"

namespace vexel {

class NodeGrid;

// The base of the grid effects: on start it installs a grid of its kind on its NodeGrid target
// (or keeps the installed one when a ReuseGrid asked for that), and every frame it moves the grid's
// vertices or tiles away from their rest positions. The grid belongs to the node grid and stays
// installed and active after the effect. A target that is no NodeGrid gets no grid, and the effect
// then changes nothing.
class GridAction : public ActionInterval {
public:
    // gridSize counts cells along x and y.
    bool initWithDuration(float duration, const Size& gridSize);
    const Size& getGridSize() const { return _gridSize; }

    void startWithTarget(Node* target) override;
    // Every concrete effect makes its own copy.
    GridAction* clone() const override { return nullptr; }
    // The effect played backwards.
    ActionInterval* reverse() const override;

    // A new autoreleased grid of the effect's kind for the target: none here.
    virtual GridBase* getGrid() { return nullptr; }

protected:
    GridAction() = default;

    // One random offset in [-range, range) from the C library's generator; none for a range of 0 or below.
    static float randomOffset(int range);
    GridBase* installedGrid() const;
    bool hasGridSizeOf(const GridBase* grid) const;

    Size _gridSize;
    NodeGrid* _gridNodeTarget = nullptr; // the target, not retained
};

// The base of the vertex effects: works on a Grid3D.
class Grid3DAction : public GridAction {
public:
    GridBase* getGrid() override;
    // The rest and the current vertex at a whole grid position of the installed Grid3D; zero
    // when no Grid3D is installed or the position lies off it, and then nothing is written.
    Vec3 getVertex(const Vec2& position) const;
    Vec3 getOriginalVertex(const Vec2& position) const;
    void setVertex(const Vec2& position, const Vec3& vertex);
    Rect getGridRect() const;

protected:
    Grid3DAction() = default;

    Grid3D* installedGrid3D() const;
    // Whether the installed grid is a Grid3D of this effect's grid size; effects change nothing otherwise.
    bool hasMatchingGrid3D() const;
};

// The base of the tile effects: works on a TiledGrid3D.
class TiledGrid3DAction : public GridAction {
public:
    GridBase* getGrid() override;
    // The rest and the current quad of tile (x, y) of the installed TiledGrid3D; zero when none
    // is installed or the tile lies off it, and then nothing is written.
    Quad3 getTile(const Vec2& position) const;
    Quad3 getOriginalTile(const Vec2& position) const;
    void setTile(const Vec2& position, const Quad3& coords);

protected:
    TiledGrid3DAction() = default;

    TiledGrid3D* installedTiledGrid() const;
    // Whether the installed grid is a TiledGrid3D of this effect's grid size; effects change nothing otherwise.
    bool hasMatchingTiledGrid() const;
};

// Switches the target's grid off, so it draws its children directly again.
class StopGrid : public ActionInstant {
public:
    static StopGrid* create();

    void startWithTarget(Node* target) override;
    StopGrid* clone() const override;
    StopGrid* reverse() const override;

protected:
    StopGrid() = default;

    NodeGrid* _gridNodeTarget = nullptr;
};

// Has the next `times` grid effects on the target keep its active grid and start from its vertices.
class ReuseGrid : public ActionInstant {
public:
    static ReuseGrid* create(int times);

    bool initWithTimes(int times);
    void startWithTarget(Node* target) override;
    ReuseGrid* clone() const override;
    ReuseGrid* reverse() const override;

protected:
    ReuseGrid() = default;

    NodeGrid* _gridNodeTarget = nullptr;
    int _times = 0;
};

} // namespace vexel
