#pragma once

#include "vexel/core/VXRef.h"
#include "vexel/core/VXVector.h"

namespace vexel {
namespace ui {

class LayoutProtocol;
class RelativeLayoutParameter;
class Widget;

// Places the children of a layout; a layout makes a fresh one for each pass. Managers only set
// positions, never sizes.
class LayoutManager : public Ref {
public:
    ~LayoutManager() override = default;
    virtual void doLayout(LayoutProtocol* layout) = 0;
};

// Top to bottom, from the layout's top edge.
class LinearVerticalLayoutManager : public LayoutManager {
public:
    static LinearVerticalLayoutManager* create();
    void doLayout(LayoutProtocol* layout) override;
};

// Left to right, from the layout's left edge.
class LinearHorizontalLayoutManager : public LayoutManager {
public:
    static LinearHorizontalLayoutManager* create();
    void doLayout(LayoutProtocol* layout) override;
};

// Each child against the layout's edges or a named sibling; as many passes as widget children, so
// any chain of references resolves whatever the child order.
class RelativeLayoutManager : public LayoutManager {
public:
    static RelativeLayoutManager* create();
    void doLayout(LayoutProtocol* layout) override;

private:
    // The first listed widget whose relative name is the one the parameter refers to; null for an
    // empty name or no match.
    Widget* findRelativeWidget(const RelativeLayoutParameter* parameter);
    // False while the sibling the widget is placed against has not been placed yet.
    bool calculateFinalPosition(LayoutProtocol* layout, Widget* widget);
    void applyMargin(Widget* widget);

    int64_t _unlayoutChildCount = 0;
    Vector<Widget*> _widgetChildren;
    Widget* _widget = nullptr;
    float _finalPositionX = 0.0f;
    float _finalPositionY = 0.0f;
    RelativeLayoutParameter* _relativeWidgetLP = nullptr;
    Widget* _relativeWidget = nullptr;
};

} // namespace ui
} // namespace vexel
