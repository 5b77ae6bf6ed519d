#pragma once

#include "vexel/actions/VXActionGrid.h"

namespace vexel {

// Turns the picture over like the page of a book from its bottom-right corner: the page bends
// around a cone whose apex moves down the page and turns about the y axis. Draws with depth test
// so the bent page covers itself correctly.
class PageTurn3D : public Grid3DAction {
public:
    static PageTurn3D* create(float duration, const Size& gridSize);

    GridBase* getGrid() override;
    void update(float time) override;
    PageTurn3D* clone() const override;

protected:
    PageTurn3D() = default;
};

} // namespace vexel
