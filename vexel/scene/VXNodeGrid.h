#pragma once

#include "vexel/renderer/VXCustomCommand.h"
#include "vexel/renderer/VXGroupCommand.h"
#include "vexel/scene/VXNode.h"

namespace vexel {

class GridBase;

// A node whose drawing can be bent by grid effects: while its grid is active, its target and
// children are drawn off screen and the picture comes back through the grid's mesh. Without an
// active grid it draws them as any node does, inside its own render group.
class NodeGrid : public Node {
public:
    static NodeGrid* create();
    // The rectangle, in this node's coordinates, that the grids made by effects cover.
    static NodeGrid* create(const Rect& rect);

    ~NodeGrid() override;

    GridBase* getGrid() { return _nodeGrid; }
    const GridBase* getGrid() const { return _nodeGrid; }
    // Retains the new grid and releases the old one; null removes it.
    void setGrid(GridBase* grid);
    // A node drawn as if it were the first child, without being owned as one (retained).
    void setTarget(Node* target);
    Node* getTarget() const { return _gridTarget; }
    const Rect& getGridRect() const { return _gridRect; }
    void setGridRect(const Rect& gridRect) { _gridRect = gridRect; }

    void visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) override;

protected:
    NodeGrid();

    void onGridBeginDraw();
    void onGridEndDraw();

    Node* _gridTarget = nullptr;
    GridBase* _nodeGrid = nullptr;
    void visitWithGrid(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags);

    DrawEdgeGuard _drawGuard;
    GroupCommand _groupCommand;
    CustomCommand _gridBeginCommand;
    CustomCommand _gridEndCommand;
    Rect _gridRect;
};

} // namespace vexel
