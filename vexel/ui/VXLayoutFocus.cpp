// Keyboard focus moves through a layout's children: stepping along horizontal and vertical layouts,
// wrapping when the layout loops, and handing the focus into nested layouts.

#include <cfloat>
#include <cmath>

#include "vexel/ui/VXLayout.h"

namespace vexel {
namespace ui {

namespace {

bool isForwardStep(Layout::Type type, Widget::FocusDirection direction, bool* forward)
{
    using D = Widget::FocusDirection;
    if (type == Layout::Type::HORIZONTAL && (direction == D::LEFT || direction == D::RIGHT)) {
        *forward = direction == D::RIGHT;
        return true;
    }
    if (type == Layout::Type::VERTICAL && (direction == D::UP || direction == D::DOWN)) {
        *forward = direction == D::DOWN;
        return true;
    }
    return false;
}

bool isCrossStep(Layout::Type type, Widget::FocusDirection direction)
{
    using D = Widget::FocusDirection;
    if (type == Layout::Type::HORIZONTAL) return direction == D::UP || direction == D::DOWN;
    if (type == Layout::Type::VERTICAL) return direction == D::LEFT || direction == D::RIGHT;
    return false;
}

} // namespace

Widget* Layout::findNextFocusedWidget(FocusDirection direction, Widget* current)
{
    if (_isFocusPassing || isFocused()) {
        _isFocusPassing = false;
        auto* parent = dynamic_cast<Layout*>(getParent());
        if (_passFocusToChild) {
            Widget* widget = handFocusToChild(direction, current);
            if (!widget) return nullptr;
            if (dynamic_cast<Layout*>(widget) && parent) {
                parent->_isFocusPassing = true;
                return parent->findNextFocusedWidget(direction, this);
            }
            return widget;
        }
        if (!parent) return this;
        parent->_isFocusPassing = true;
        return parent->findNextFocusedWidget(direction, this);
    }

    if (!current || !(current->isFocused() || dynamic_cast<Layout*>(current))) return current;

    bool forward = false;
    if (isForwardStep(_layoutType, direction, &forward)) {
        return forward ? nextFocusTarget(direction, current) : previousFocusTarget(direction, current);
    }
    if (isCrossStep(_layoutType, direction)) {
        if (!isAtContainerEdge(this, direction) || ancestorLoopsFocus(current, direction)) {
            return Widget::findNextFocusedWidget(direction, this);
        }
        return current;
    }
    return current;
}

bool Layout::hasFocusableChild() const
{
    for (Node* child : _children) {
        auto* widget = dynamic_cast<Widget*>(child);
        if (widget && widget->isFocusEnabled()) return true;
    }
    return false;
}

// The step onto the child at `index`: a layout takes the move on, a widget gets the focus, a
// focus-disabled widget is passed over without events.
Widget* Layout::stepFocusTo(ssize_t index, FocusDirection direction, Widget* current, bool forward)
{
    // Bounded by the child count: each pass moves one child further.
    for (ssize_t guard = 0; guard <= _children.size(); ++guard) {
        Widget* widget = widgetChildFrom(index);
        if (!widget) return current;
        if (widget->isFocusEnabled()) {
            if (auto* layout = dynamic_cast<Layout*>(widget)) {
                layout->_isFocusPassing = true;
                return layout->findNextFocusedWidget(direction, layout);
            }
            dispatchFocusEvent(current, widget);
            return widget;
        }
        current = widget;
        const ssize_t at = _children.getIndex(widget);
        index = forward ? at + 1 : at - 1;
        if (index < 0 || index >= _children.size()) return focusPastTheEnd(direction, current, forward);
    }
    return current;
}

Widget* Layout::focusPastTheEnd(FocusDirection direction, Widget* current, bool forward)
{
    if (_loopFocus) {
        if (!hasFocusableChild()) return dynamic_cast<Layout*>(current) ? current : s_focusedWidget;
        const ssize_t first = forward ? 0 : _children.size() - 1;
        // The wrap starts a fresh walk; a second wrap in the same move stops at the start.
        Widget* widget = widgetChildFrom(first);
        if (!widget) return current;
        if (widget->isFocusEnabled()) return stepFocusTo(first, direction, current, forward);
        for (ssize_t k = 0; k < _children.size(); ++k) {
            const ssize_t index = forward ? k : _children.size() - 1 - k;
            auto* candidate = dynamic_cast<Widget*>(_children.at(index));
            if (candidate && candidate->isFocusEnabled()) return stepFocusTo(index, direction, current, forward);
        }
        return current;
    }
    if (!isAtContainerEdge(current, direction) || ancestorLoopsFocus(this, direction)) {
        return Widget::findNextFocusedWidget(direction, this);
    }
    return dynamic_cast<Layout*>(current) ? current : s_focusedWidget;
}

Widget* Layout::nextFocusTarget(FocusDirection direction, Widget* current)
{
    const ssize_t index = _children.getIndex(current) + 1; // -1 + 1 = 0 for a widget that is no child
    if (index < _children.size()) return stepFocusTo(index, direction, current, true);
    return focusPastTheEnd(direction, current, true);
}

Widget* Layout::previousFocusTarget(FocusDirection direction, Widget* current)
{
    const ssize_t at = _children.getIndex(current);
    if (at > 0) return stepFocusTo(at - 1, direction, current, false);
    return focusPastTheEnd(direction, current, false);
}

bool Layout::isAtContainerEdge(Widget* widget, FocusDirection direction)
{
    Widget* current = widget;
    while (current) {
        auto* parent = dynamic_cast<Layout*>(current->getParent());
        if (!parent) return true;
        const Vector<Node*>& siblings = parent->getChildren();
        const ssize_t index = siblings.getIndex(current);
        const bool first = index == 0;
        const bool last = index == siblings.size() - 1;
        switch (parent->getLayoutType()) {
        case Type::HORIZONTAL:
            if (direction == FocusDirection::LEFT && !first) return false;
            if (direction == FocusDirection::RIGHT && !last) return false;
            if (direction != FocusDirection::LEFT && direction != FocusDirection::RIGHT &&
                direction != FocusDirection::UP && direction != FocusDirection::DOWN)
                return false;
            break;
        case Type::VERTICAL:
            if (direction == FocusDirection::UP && !first) return false;
            if (direction == FocusDirection::DOWN && !last) return false;
            if (direction != FocusDirection::LEFT && direction != FocusDirection::RIGHT &&
                direction != FocusDirection::UP && direction != FocusDirection::DOWN)
                return false;
            break;
        default:
            return false;
        }
        current = parent;
    }
    return true;
}

bool Layout::ancestorLoopsFocus(Widget* widget, FocusDirection direction)
{
    for (Node* node = widget ? widget->getParent() : nullptr; node; node = node->getParent()) {
        auto* layout = dynamic_cast<Layout*>(node);
        if (!layout) return false;
        if (!layout->isLoopFocus()) continue;
        switch (layout->getLayoutType()) {
        case Type::HORIZONTAL:
            if (direction == FocusDirection::LEFT || direction == FocusDirection::RIGHT) return true;
            break;
        case Type::VERTICAL:
            if (direction == FocusDirection::UP || direction == FocusDirection::DOWN) return true;
            break;
        default:
            return false;
        }
    }
    return false;
}

Widget* Layout::handFocusToChild(FocusDirection direction, Widget* current)
{
    if (!hasFocusableChild()) return this;
    Widget* focused = s_focusedWidget;
    chooseChildSearch(direction, focused);
    const int index = onPassFocusToChild ? onPassFocusToChild(direction, focused) : firstFocusableChildIndex();
    Widget* widget = widgetChildFrom(index);
    if (!widget) return nullptr;
    if (auto* layout = dynamic_cast<Layout*>(widget)) {
        layout->_isFocusPassing = true;
        return layout->findNextFocusedWidget(direction, layout);
    }
    dispatchFocusEvent(current, widget);
    return widget;
}

void Layout::chooseChildSearch(FocusDirection direction, Widget* focused)
{
    if (!focused) return;
    Widget* first = firstNonLayoutWidget();
    if (!first) return;
    const Vec2 from = worldCenterOf(focused);
    const Vec2 to = worldCenterOf(first);
    bool nearest = false;
    switch (direction) {
    case FocusDirection::LEFT: nearest = from.x > to.x; break;
    case FocusDirection::RIGHT: nearest = from.x <= to.x; break;
    case FocusDirection::UP: nearest = from.y < to.y; break;
    case FocusDirection::DOWN: nearest = from.y > to.y; break;
    }
    if (nearest) {
        onPassFocusToChild = [this](FocusDirection d, Widget* base) { return nearestChildIndex(d, base); };
    } else {
        onPassFocusToChild = [this](FocusDirection d, Widget* base) { return farthestChildIndex(d, base); };
    }
}

int Layout::nearestChildIndex(FocusDirection direction, Widget* base) const
{
    if (!base || base == this) return firstFocusableChildIndex();
    if (static_cast<int>(direction) < 0 || static_cast<int>(direction) > 3) return 0;
    float best = FLT_MAX;
    int found = 0;
    const Vec2 baseCenter = worldCenterOf(base);
    for (ssize_t i = 0; i < _children.size(); ++i) {
        auto* widget = dynamic_cast<Widget*>(_children.at(i));
        if (!widget || !widget->isFocusEnabled()) continue;
        float distance;
        if (auto* layout = dynamic_cast<Layout*>(widget)) distance = layout->nearestChildDistance(base);
        else distance = (worldCenterOf(widget) - baseCenter).length();
        if (distance < best) {
            best = distance;
            found = static_cast<int>(i);
        }
    }
    return found;
}

int Layout::farthestChildIndex(FocusDirection direction, Widget* base) const
{
    if (!base || base == this) return firstFocusableChildIndex();
    if (static_cast<int>(direction) < 0 || static_cast<int>(direction) > 3) return 0;
    float best = -FLT_MAX;
    int found = 0;
    const Vec2 baseCenter = worldCenterOf(base);
    for (ssize_t i = 0; i < _children.size(); ++i) {
        auto* widget = dynamic_cast<Widget*>(_children.at(i));
        if (!widget || !widget->isFocusEnabled()) continue;
        float distance;
        if (auto* layout = dynamic_cast<Layout*>(widget)) distance = layout->farthestChildDistance(base);
        else distance = (worldCenterOf(widget) - baseCenter).length();
        if (distance > best) {
            best = distance;
            found = static_cast<int>(i);
        }
    }
    return found;
}

float Layout::nearestChildDistance(Widget* base) const
{
    float best = FLT_MAX;
    const Vec2 baseCenter = worldCenterOf(base);
    for (Node* child : _children) {
        float distance;
        if (auto* layout = dynamic_cast<Layout*>(child)) {
            distance = std::trunc(layout->nearestChildDistance(base));
        } else if (auto* widget = dynamic_cast<Widget*>(child); widget && widget->isFocusEnabled()) {
            distance = std::trunc((worldCenterOf(widget) - baseCenter).length());
        } else {
            continue;
        }
        if (distance < best) best = distance;
    }
    return best;
}

float Layout::farthestChildDistance(Widget* base) const
{
    float best = -FLT_MAX;
    const Vec2 baseCenter = worldCenterOf(base);
    for (Node* child : _children) {
        float distance;
        if (auto* layout = dynamic_cast<Layout*>(child)) {
            distance = std::trunc(layout->farthestChildDistance(base));
        } else if (auto* widget = dynamic_cast<Widget*>(child); widget && widget->isFocusEnabled()) {
            distance = std::trunc((worldCenterOf(widget) - baseCenter).length());
        } else {
            continue;
        }
        if (distance > best) best = distance;
    }
    return best;
}

int Layout::firstFocusableChildIndex() const
{
    for (ssize_t i = 0; i < _children.size(); ++i) {
        auto* widget = dynamic_cast<Widget*>(_children.at(i));
        if (widget && widget->isFocusEnabled()) return static_cast<int>(i);
    }
    return 0;
}

Widget* Layout::widgetChildFrom(ssize_t index) const
{
    if (index < 0) index = 0;
    for (ssize_t i = index; i < _children.size(); ++i) {
        if (auto* widget = dynamic_cast<Widget*>(_children.at(i))) return widget;
    }
    for (ssize_t i = std::min(index, _children.size()) - 1; i >= 0; --i) {
        if (auto* widget = dynamic_cast<Widget*>(_children.at(i))) return widget;
    }
    return nullptr;
}

Widget* Layout::firstNonLayoutWidget() const
{
    for (Node* child : _children) {
        if (auto* layout = dynamic_cast<Layout*>(child)) {
            if (Widget* found = layout->firstNonLayoutWidget()) return found;
        } else if (auto* widget = dynamic_cast<Widget*>(child)) {
            return widget;
        }
    }
    return nullptr;
}

Vec2 Layout::worldCenterOf(Widget* widget)
{
    if (!widget) return Vec2::ZERO;
    auto* layout = dynamic_cast<Layout*>(widget);
    const Size size = layout ? layout->accumulatedLayoutSize() : widget->getContentSize();
    return widget->convertToWorldSpace(Vec2(size.width / 2, size.height / 2));
}

// A child without a layout parameter counts with no margin; a linear layout without plain widget
// children contributes only its nested layouts.
Size Layout::accumulatedLayoutSize() const
{
    Size total;
    int count = 0;
    for (Node* child : _children) {
        if (auto* layout = dynamic_cast<Layout*>(child)) {
            total = total + layout->accumulatedLayoutSize();
        } else if (auto* widget = dynamic_cast<Widget*>(child)) {
            ++count;
            Size size = widget->getContentSize();
            if (LayoutParameter* parameter = widget->getLayoutParameter()) {
                const Margin& m = parameter->getMargin();
                size = size + Size((m.left + m.right) * 0.5f, (m.top + m.bottom) * 0.5f);
            }
            total = total + size;
        }
    }
    if (count == 0) return total;
    const float n = static_cast<float>(count);
    if (_layoutType == Type::VERTICAL) total = total - Size(total.width / n * (n - 1), 0);
    else if (_layoutType == Type::HORIZONTAL) total = total - Size(0, total.height / n * (n - 1));
    return total;
}

} // namespace ui
} // namespace vexel
