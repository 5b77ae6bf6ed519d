#include "vexel/ui/VXLayoutManager.h"

#include <new>

#include "vexel/ui/VXLayout.h"
#include "vexel/ui/VXLayoutParameter.h"
#include "vexel/ui/VXWidget.h"

namespace vexel {
namespace ui {

namespace {

template <typename T>
T* createManager()
{
    return createAutoreleased(new (std::nothrow) T(), [](T*) { return true; });
}

LinearLayoutParameter* linearParameterOf(Node* node, Widget** widget)
{
    *widget = dynamic_cast<Widget*>(node);
    return *widget ? dynamic_cast<LinearLayoutParameter*>((*widget)->getLayoutParameter()) : nullptr;
}

RelativeLayoutParameter* relativeParameterOf(const Widget* widget)
{
    return widget ? dynamic_cast<RelativeLayoutParameter*>(widget->getLayoutParameter()) : nullptr;
}

} // namespace

LinearVerticalLayoutManager* LinearVerticalLayoutManager::create()
{
    return createManager<LinearVerticalLayoutManager>();
}

void LinearVerticalLayoutManager::doLayout(LayoutProtocol* layout)
{
    if (!layout) return;
    const Size layoutSize = layout->getLayoutContentSize();
    const Vector<Node*> elements = layout->getLayoutElements();
    float top = layoutSize.height;
    for (Node* node : elements) {
        Widget* child = nullptr;
        LinearLayoutParameter* parameter = linearParameterOf(node, &child);
        if (!parameter) continue;
        const Vec2& anchor = child->getAnchorPoint();
        const Size& size = child->getContentSize();
        float x = anchor.x * size.width;
        const float y = top - (1 - anchor.y) * size.height;
        switch (parameter->getGravity()) {
        case LinearLayoutParameter::LinearGravity::RIGHT:
            x = layoutSize.width - (1 - anchor.x) * size.width;
            break;
        case LinearLayoutParameter::LinearGravity::HORIZONTAL_CENTER:
            x = layoutSize.width / 2 - (0.5f - anchor.x) * size.width;
            break;
        default:
            break;
        }
        const Margin& margin = parameter->getMargin();
        // The node's own setter: the child's position percentage is left as it was.
        child->Node::setPosition(x + margin.left, y - margin.top);
        top = child->getBottomBoundary() - margin.bottom;
    }
}

LinearHorizontalLayoutManager* LinearHorizontalLayoutManager::create()
{
    return createManager<LinearHorizontalLayoutManager>();
}

void LinearHorizontalLayoutManager::doLayout(LayoutProtocol* layout)
{
    if (!layout) return;
    const Size layoutSize = layout->getLayoutContentSize();
    const Vector<Node*> elements = layout->getLayoutElements();
    float left = 0;
    for (Node* node : elements) {
        Widget* child = nullptr;
        LinearLayoutParameter* parameter = linearParameterOf(node, &child);
        if (!parameter) continue;
        const Vec2& anchor = child->getAnchorPoint();
        const Size& size = child->getContentSize();
        const float x = left + anchor.x * size.width;
        float y = layoutSize.height - (1 - anchor.y) * size.height;
        switch (parameter->getGravity()) {
        case LinearLayoutParameter::LinearGravity::BOTTOM:
            y = anchor.y * size.height;
            break;
        case LinearLayoutParameter::LinearGravity::VERTICAL_CENTER:
            y = layoutSize.height / 2 - (0.5f - anchor.y) * size.height;
            break;
        default:
            break;
        }
        const Margin& margin = parameter->getMargin();
        child->setPosition(Vec2(x + margin.left, y - margin.top));
        left = child->getRightBoundary() + margin.right;
    }
}

RelativeLayoutManager* RelativeLayoutManager::create()
{
    return createManager<RelativeLayoutManager>();
}

void RelativeLayoutManager::doLayout(LayoutProtocol* layout)
{
    if (!layout) return;
    const Vector<Node*> elements = layout->getLayoutElements();
    for (Node* node : elements) {
        auto* widget = dynamic_cast<Widget*>(node);
        if (!widget) continue;
        if (RelativeLayoutParameter* parameter = relativeParameterOf(widget)) parameter->_put = false;
        ++_unlayoutChildCount;
        _widgetChildren.pushBack(widget);
    }
    while (_unlayoutChildCount >= 1) {
        for (Widget* widget : _widgetChildren) {
            RelativeLayoutParameter* parameter = relativeParameterOf(widget);
            if (!parameter || parameter->_put) continue;
            _widget = widget;
            if (!calculateFinalPosition(layout, widget)) continue;
            applyMargin(widget);
            widget->setPosition(Vec2(_finalPositionX, _finalPositionY));
            parameter->_put = true;
        }
        --_unlayoutChildCount;
    }
    _widgetChildren.clear();
    _widget = nullptr;
    _relativeWidget = nullptr;
    _relativeWidgetLP = nullptr;
}

Widget* RelativeLayoutManager::findRelativeWidget(const RelativeLayoutParameter* parameter)
{
    _relativeWidget = nullptr;
    _relativeWidgetLP = nullptr;
    const std::string& name = parameter->getRelativeToWidgetName();
    if (name.empty()) return nullptr;
    for (Widget* sibling : _widgetChildren) {
        RelativeLayoutParameter* siblingParameter = relativeParameterOf(sibling);
        if (siblingParameter && siblingParameter->getRelativeName() == name) {
            _relativeWidget = sibling;
            _relativeWidgetLP = siblingParameter;
            return sibling;
        }
    }
    return nullptr;
}

bool RelativeLayoutManager::calculateFinalPosition(LayoutProtocol* layout, Widget* widget)
{
    using Align = RelativeLayoutParameter::RelativeAlign;
    const Vec2& anchor = widget->getAnchorPoint();
    const Size& size = widget->getContentSize();
    const Size layoutSize = layout->getLayoutContentSize();
    RelativeLayoutParameter* parameter = relativeParameterOf(widget);
    const Align align = parameter->getAlign();
    const float ax = anchor.x, ay = anchor.y, w = size.width, h = size.height;
    const float LW = layoutSize.width, LH = layoutSize.height;
    float x = 0, y = 0;

    const int value = static_cast<int>(align);
    if (value >= static_cast<int>(Align::ABOVE_LEFT) && value <= static_cast<int>(Align::BELOW_RIGHT)) {
        Widget* sibling = findRelativeWidget(parameter);
        if (!sibling) {
            _finalPositionX = 0;
            _finalPositionY = 0;
            return true;
        }
        if (!_relativeWidgetLP->_put) return false;
        const float RL = sibling->getLeftBoundary(), RR = sibling->getRightBoundary();
        const float RB = sibling->getBottomBoundary(), RT = sibling->getTopBoundary();
        const Size& rs = sibling->getContentSize();
        switch (align) {
        case Align::ABOVE_LEFT: x = RL + ax * w; y = RT + ay * h; break;
        case Align::ABOVE_CENTER: x = RL + rs.width / 2 + ax * w - w / 2; y = RT + ay * h; break;
        case Align::ABOVE_RIGHT: x = RR - (1 - ax) * w; y = RT + ay * h; break;
        case Align::LEFT_OF_TOP: x = RL - (1 - ax) * w; y = RT - (1 - ay) * h; break;
        case Align::LEFT_OF_CENTER: x = RL - (1 - ax) * w; y = RB + rs.height / 2 + ay * h - h / 2; break;
        case Align::LEFT_OF_BOTTOM: x = RL - (1 - ax) * w; y = RB + ay * h; break;
        case Align::RIGHT_OF_TOP: x = RR + ax * w; y = RT - (1 - ay) * h; break;
        case Align::RIGHT_OF_CENTER: x = RR + ax * w; y = RB + rs.height / 2 + ay * h - h / 2; break;
        case Align::RIGHT_OF_BOTTOM: x = RR + ax * w; y = RB + ay * h; break;
        case Align::BELOW_LEFT: x = RL + ax * w; y = RB - (1 - ay) * h; break;
        case Align::BELOW_CENTER: x = RL + rs.width / 2 + ax * w - w / 2; y = RB - (1 - ay) * h; break;
        case Align::BELOW_RIGHT: x = RR - (1 - ax) * w; y = RB - (1 - ay) * h; break;
        default: break;
        }
    } else {
        switch (align) {
        case Align::NONE:
        case Align::PARENT_TOP_LEFT: x = ax * w; y = LH - (1 - ay) * h; break;
        case Align::PARENT_TOP_CENTER: x = LW / 2 - (0.5f - ax) * w; y = LH - (1 - ay) * h; break;
        case Align::PARENT_TOP_RIGHT: x = LW - (1 - ax) * w; y = LH - (1 - ay) * h; break;
        case Align::PARENT_CENTER_LEFT: x = ax * w; y = LH / 2 - (0.5f - ay) * h; break;
        case Align::PARENT_CENTER: x = LW / 2 - (0.5f - ax) * w; y = LH / 2 - (0.5f - ay) * h; break;
        case Align::PARENT_CENTER_RIGHT: x = LW - (1 - ax) * w; y = LH / 2 - (0.5f - ay) * h; break;
        case Align::PARENT_BOTTOM_LEFT: x = ax * w; y = ay * h; break;
        case Align::PARENT_BOTTOM_CENTER: x = LW / 2 - (0.5f - ax) * w; y = ay * h; break;
        case Align::PARENT_BOTTOM_RIGHT: x = LW - (1 - ax) * w; y = ay * h; break;
        default: break;
        }
    }
    _finalPositionX = x;
    _finalPositionY = y;
    return true;
}

void RelativeLayoutManager::applyMargin(Widget* widget)
{
    using Align = RelativeLayoutParameter::RelativeAlign;
    RelativeLayoutParameter* parameter = relativeParameterOf(widget);
    const Margin& m = parameter->getMargin();
    float& x = _finalPositionX;
    float& y = _finalPositionY;
    switch (parameter->getAlign()) {
    case Align::NONE:
    case Align::PARENT_TOP_LEFT: x += m.left; y -= m.top; break;
    case Align::PARENT_TOP_CENTER: y -= m.top; break;
    case Align::PARENT_TOP_RIGHT: x -= m.right; y -= m.top; break;
    case Align::PARENT_CENTER_LEFT: x += m.left; break;
    case Align::PARENT_CENTER: break;
    case Align::PARENT_CENTER_RIGHT: x -= m.right; break;
    case Align::PARENT_BOTTOM_LEFT: x += m.left; y += m.bottom; break;
    case Align::PARENT_BOTTOM_CENTER: y += m.bottom; break;
    case Align::PARENT_BOTTOM_RIGHT: x -= m.right; y += m.bottom; break;
    case Align::ABOVE_LEFT: x += m.left; y += m.bottom; break;
    case Align::ABOVE_CENTER: y += m.bottom; break;
    case Align::ABOVE_RIGHT: x -= m.right; y += m.bottom; break;
    case Align::LEFT_OF_TOP: x -= m.right; y -= m.top; break;
    case Align::LEFT_OF_CENTER: x -= m.right; break;
    case Align::LEFT_OF_BOTTOM: x -= m.right; y += m.bottom; break;
    case Align::RIGHT_OF_TOP: x += m.left; y -= m.top; break;
    case Align::RIGHT_OF_CENTER: x += m.left; break;
    case Align::RIGHT_OF_BOTTOM: x += m.left; y += m.bottom; break;
    case Align::BELOW_LEFT: x += m.left; y -= m.top; break;
    case Align::BELOW_CENTER: y -= m.top; break;
    case Align::BELOW_RIGHT: x -= m.right; y -= m.top; break;
    default: break;
    }
}

} // namespace ui
} // namespace vexel
