#pragma once

#include "vexel/math/VXGeometry.h"
#include "vexel/math/VXVec2.h"
#include "vexel/scene/VXComponent.h"

namespace vexel {

class Node;

namespace ui {

// Keeps its owner's position and size relative to the owner's parent: as percentages of the
// parent's size, as margins to its edges, or stretched between two edges. Works on any node; a
// node has at most one, under the name "__ui_layout". It acts only while the owner has a parent.
class LayoutComponent : public Component {
public:
    static constexpr const char* COMPONENT_NAME = "__ui_layout";

    enum class HorizontalEdge { NONE = 0, LEFT = 1, RIGHT = 2, CENTER = 3 };
    enum class VerticalEdge { NONE = 0, BOTTOM = 1, TOP = 2, CENTER = 3 };

    static LayoutComponent* create();
    // The node's component, made and added when it has none; null without a node.
    static LayoutComponent* bindLayoutComponent(Node* node);

    bool init() override;

    // Position.
    const Vec2& getPosition() const;
    void setPosition(const Vec2& position);
    const Vec2& getAnchorPosition() const;
    void setAnchorPosition(const Vec2& point);
    bool isPositionPercentXEnabled() const { return _positionPercentXEnabled; }
    void setPositionPercentXEnabled(bool enabled);
    float getPositionPercentX() const { return _positionPercentX; }
    void setPositionPercentX(float percent);
    bool isPositionPercentYEnabled() const { return _positionPercentYEnabled; }
    void setPositionPercentYEnabled(bool enabled);
    float getPositionPercentY() const { return _positionPercentY; }
    void setPositionPercentY(float percent);

    // Edges and margins; the margin setters only store.
    HorizontalEdge getHorizontalEdge() const { return _horizontalEdge; }
    void setHorizontalEdge(HorizontalEdge edge);
    VerticalEdge getVerticalEdge() const { return _verticalEdge; }
    void setVerticalEdge(VerticalEdge edge);
    float getLeftMargin() const { return _leftMargin; }
    void setLeftMargin(float margin) { _leftMargin = margin; }
    float getRightMargin() const { return _rightMargin; }
    void setRightMargin(float margin) { _rightMargin = margin; }
    float getTopMargin() const { return _topMargin; }
    void setTopMargin(float margin) { _topMargin = margin; }
    float getBottomMargin() const { return _bottomMargin; }
    void setBottomMargin(float margin) { _bottomMargin = margin; }

    // Size.
    const Size& getSize() const;
    void setSize(const Size& size);
    float getSizeWidth() const;
    void setSizeWidth(float width);
    float getSizeHeight() const;
    void setSizeHeight(float height);
    bool isPercentWidthEnabled() const { return _percentWidthEnabled; }
    void setPercentWidthEnabled(bool enabled);
    float getPercentWidth() const { return _percentWidth; }
    void setPercentWidth(float percent);
    bool isPercentHeightEnabled() const { return _percentHeightEnabled; }
    void setPercentHeightEnabled(bool enabled);
    float getPercentHeight() const { return _percentHeight; }
    void setPercentHeight(float percent);
    void setUsingPercentContentSize(bool enabled);
    bool getUsingPercentContentSize() const { return _percentWidthEnabled && _percentHeightEnabled; }
    void setPercentContentSize(const Vec2& percent);
    Vec2 getPercentContentSize() const { return Vec2(_percentWidth, _percentHeight); }
    bool isStretchWidthEnabled() const { return _stretchWidthEnabled; }
    void setStretchWidthEnabled(bool enabled);
    bool isStretchHeightEnabled() const { return _stretchHeightEnabled; }
    void setStretchHeightEnabled(bool enabled);

    // Control.
    void setActiveEnabled(bool enabled) { _actived = enabled; }
    void setPercentOnlyEnabled(bool enabled) { _usingPercentOnly = enabled; }
    void refreshLayout();

protected:
    LayoutComponent();

    Node* ownerParent() const;
    // The last step of a refresh: the owner's children with components of their own.
    void layoutOwnerChildren();
    void refreshHorizontalMargin();
    void refreshVerticalMargin();

    HorizontalEdge _horizontalEdge = HorizontalEdge::NONE;
    VerticalEdge _verticalEdge = VerticalEdge::NONE;
    float _leftMargin = 0.0f;
    float _rightMargin = 0.0f;
    float _bottomMargin = 0.0f;
    float _topMargin = 0.0f;
    bool _positionPercentXEnabled = false;
    float _positionPercentX = 0.0f;
    bool _positionPercentYEnabled = false;
    float _positionPercentY = 0.0f;
    bool _stretchWidthEnabled = false;
    bool _stretchHeightEnabled = false;
    float _percentWidth = 0.0f;
    bool _percentWidthEnabled = false;
    float _percentHeight = 0.0f;
    bool _percentHeightEnabled = false;
    bool _actived = true;
    bool _usingPercentOnly = false;
};

} // namespace ui
} // namespace vexel
