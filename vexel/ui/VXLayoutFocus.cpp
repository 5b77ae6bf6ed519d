// Keyboard focus moves through a layout's children: stepping along horizontal and vertical layouts,
// wrapping when the layout loops, and handing the focus into nested layouts.

#include <cfloat>
#include <cmath>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "vexel/core/VXLimits.h"
#include "vexel/core/VXLog.h"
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

// What one focus move has learned of the tree: world transforms, edge and loop answers, and the
// folds over nested layouts, each found once a move however many layouts of a deep chain ask for it.
// A move changes nothing in the tree until it hands the focus over (its last act), so the answers
// hold for the whole move; a native hook that runs in the middle of it drops them.
struct FocusMemo {
    int moves = 0;
    std::unordered_map<const Node*, Mat4> world;
    std::unordered_map<const Node*, bool> edge[4];
    std::unordered_map<const Node*, bool> loops[4];
    std::unordered_map<const Layout*, Size> accumulated;
    std::unordered_map<const Layout*, Widget*> firstWidget;
    const Widget* distanceBase = nullptr;
    std::unordered_map<const Layout*, float> nearest;
    std::unordered_map<const Layout*, float> farthest;

    void clear()
    {
        world.clear();
        for (auto& answers : edge) answers.clear();
        for (auto& answers : loops) answers.clear();
        accumulated.clear();
        firstWidget.clear();
        distanceBase = nullptr;
        nearest.clear();
        farthest.clear();
    }
};

FocusMemo& focusMemo()
{
    static FocusMemo memo;
    return memo;
}

// Held by every entry into the focus code: the outermost one starts and ends the move's memo.
class FocusMoveScope {
public:
    FocusMoveScope()
    {
        if (focusMemo().moves++ == 0) focusMemo().clear();
    }
    ~FocusMoveScope()
    {
        if (--focusMemo().moves == 0) focusMemo().clear();
    }
    FocusMoveScope(const FocusMoveScope&) = delete;
    FocusMoveScope& operator=(const FocusMoveScope&) = delete;
};

bool isDirection(Widget::FocusDirection direction)
{
    const int value = static_cast<int>(direction);
    return value >= 0 && value <= 3;
}

// Node to world, each node's from its parent's: the walk up stops at the first node already known.
const Mat4& worldTransformOf(const Node* node)
{
    auto& known = focusMemo().world;
    std::vector<const Node*> path;
    const Node* top = node;
    for (; top && known.find(top) == known.end(); top = top->getParent()) path.push_back(top);
    Mat4 transform = top ? known[top] : Mat4::IDENTITY;
    for (auto it = path.rbegin(); it != path.rend(); ++it) {
        const Mat4& step = (*it)->getNodeToParentTransform();
        Mat4 next;
        if (transform.isAffine2D() && step.isAffine2D()) Mat4::multiplyAffine2D(transform, step, &next);
        else Mat4::multiply(transform, step, &next);
        transform = next;
        known[*it] = transform;
    }
    return known[node];
}

// The layouts below `root` reached through layout children, each finished after all its layout
// children, without recursion (a chain may be as deep as the node-depth limit). `known` tells a
// layout already finished in this move, whose subtree is then skipped.
template <typename Known, typename Finish>
void foldNestedLayouts(const Layout* root, Known known, Finish finish)
{
    std::vector<std::pair<const Layout*, ssize_t>> stack{{root, 0}};
    while (!stack.empty()) {
        const Layout* layout = stack.back().first;
        const ssize_t index = stack.back().second;
        const Vector<Node*>& children = layout->getChildren();
        if (index < children.size()) {
            ++stack.back().second;
            auto* nested = dynamic_cast<const Layout*>(children.at(index));
            if (nested && !known(nested)) stack.emplace_back(nested, 0);
            continue;
        }
        finish(layout);
        stack.pop_back();
    }
}

// The layouts a move may walk through in a loop: those whose focus step is this file's own. Others
// (a scroll view hands the move to its inner container) are called as they are.
bool takesLayoutFocusSteps(const Layout* layout)
{
    const std::type_info& type = typeid(*layout);
    return type == typeid(Layout) || type == typeid(HBox) || type == typeid(VBox) || type == typeid(RelativeBox);
}

// A move longer than this goes round in circles: layouts handing the focus to each other with no
// widget to take it (a legitimate move climbs and descends a chain at most a few times).
constexpr int kMaxFocusSteps = 8 * (limits::kMaxNodeDepth + 1);

} // namespace

Layout::FocusStep Layout::continueFocusAt(Layout* layout, FocusDirection direction, Widget* current)
{
    if (takesLayoutFocusSteps(layout)) return FocusStep{nullptr, layout, current, false};
    return FocusStep{layout->findNextFocusedWidget(direction, current), nullptr, nullptr, false};
}

// Widget's step for this layout (climbing to the parent layout), taken in the move's loop.
Layout::FocusStep Layout::climbAsWidget(FocusDirection direction)
{
    if (onNextFocusedWidget) {
        focusMemo().clear();
        return FocusStep{Widget::findNextFocusedWidget(direction, this), nullptr, nullptr, false};
    }
    if (auto* parent = dynamic_cast<Layout*>(_parent)) return continueFocusAt(parent, direction, this);
    return continueFocusAt(this, direction, this);
}

// The move runs as a loop over the layouts it passes through, not as calls nested once a layout: a
// chain of nested layouts is climbed and descended in time and stack linear in its depth. A layout
// that handed the focus into a child waits on the stack for the answer: a layout coming back means
// nothing inside took the focus, and the move goes on from that layout's parent.
Widget* Layout::findNextFocusedWidget(FocusDirection direction, Widget* current)
{
    FocusMoveScope scope;
    std::vector<Layout*> handedIn;
    Layout* at = this;
    for (int steps = 0;; ++steps) {
        if (steps > kMaxFocusSteps || static_cast<int>(handedIn.size()) > limits::kMaxNodeDepth) {
            log("Layout: a focus move found no widget to take the focus in %d steps; the focus stays where it was",
                steps);
            return s_focusedWidget;
        }
        FocusStep step = at->focusStep(direction, current);
        if (step.handIn) handedIn.push_back(at);
        if (step.next) {
            at = step.next;
            current = step.current;
            continue;
        }
        // The focus listeners may have let go of any layout of the move: the widget that got the
        // focus goes out as it is.
        if (step.handedOver) return step.result;
        // A result: the layouts waiting on a hand-in take it in turn.
        Widget* widget = step.result;
        bool climbed = false;
        while (!handedIn.empty()) {
            Layout* waiting = handedIn.back();
            handedIn.pop_back();
            if (!widget) break; // null goes all the way out
            auto* parent = dynamic_cast<Layout*>(waiting->getParent());
            if (dynamic_cast<Layout*>(widget) && parent) {
                parent->_isFocusPassing = true;
                FocusStep climb = continueFocusAt(parent, direction, waiting);
                if (climb.next) {
                    at = climb.next;
                    current = climb.current;
                    climbed = true;
                    break;
                }
                widget = climb.result;
            }
        }
        if (!climbed) return widget;
    }
}

Layout::FocusStep Layout::focusStep(FocusDirection direction, Widget* current)
{
    if (_isFocusPassing || isFocused()) {
        _isFocusPassing = false;
        auto* parent = dynamic_cast<Layout*>(getParent());
        if (_passFocusToChild) {
            FocusStep step = handFocusToChild(direction, current);
            if (step.next) {
                step.handIn = true;
                return step;
            }
            if (step.handedOver) return step;
            Widget* widget = step.result;
            if (!widget) return FocusStep{};
            if (dynamic_cast<Layout*>(widget) && parent) {
                parent->_isFocusPassing = true;
                return continueFocusAt(parent, direction, this);
            }
            return FocusStep{widget, nullptr, nullptr, false};
        }
        if (!parent) return FocusStep{this, nullptr, nullptr, false};
        parent->_isFocusPassing = true;
        return continueFocusAt(parent, direction, this);
    }

    if (!current || !(current->isFocused() || dynamic_cast<Layout*>(current))) return FocusStep{current, nullptr, nullptr, false};

    bool forward = false;
    if (isForwardStep(_layoutType, direction, &forward)) {
        return forward ? nextFocusTarget(direction, current) : previousFocusTarget(direction, current);
    }
    if (isCrossStep(_layoutType, direction)) {
        if (!isAtContainerEdge(this, direction) || ancestorLoopsFocus(current, direction)) {
            return climbAsWidget(direction);
        }
        return FocusStep{current, nullptr, nullptr, false};
    }
    return FocusStep{current, nullptr, nullptr, false};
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
Layout::FocusStep Layout::stepFocusTo(ssize_t index, FocusDirection direction, Widget* current, bool forward)
{
    // Bounded by the child count: each pass moves one child further.
    for (ssize_t guard = 0; guard <= _children.size(); ++guard) {
        Widget* widget = widgetChildFrom(index);
        if (!widget) return FocusStep{current, nullptr, nullptr, false};
        if (widget->isFocusEnabled()) {
            if (auto* layout = dynamic_cast<Layout*>(widget)) {
                layout->_isFocusPassing = true;
                return continueFocusAt(layout, direction, layout);
            }
            handFocusOver(current, widget);
            return FocusStep{widget, nullptr, nullptr, false, true};
        }
        current = widget;
        const ssize_t at = _children.getIndex(widget);
        index = forward ? at + 1 : at - 1;
        if (index < 0 || index >= _children.size()) return focusPastTheEnd(direction, current, forward);
    }
    return FocusStep{current, nullptr, nullptr, false};
}

void Layout::handFocusOver(Widget* losing, Widget* getting)
{
    // The focus callbacks and listeners may change the tree: what the move learned is dropped.
    focusMemo().clear();
    dispatchFocusEvent(losing, getting);
}

Layout::FocusStep Layout::focusPastTheEnd(FocusDirection direction, Widget* current, bool forward)
{
    if (_loopFocus) {
        if (!hasFocusableChild()) return FocusStep{dynamic_cast<Layout*>(current) ? current : s_focusedWidget, nullptr, nullptr, false};
        const ssize_t first = forward ? 0 : _children.size() - 1;
        // The wrap starts a fresh walk; a second wrap in the same move stops at the start.
        Widget* widget = widgetChildFrom(first);
        if (!widget) return FocusStep{current, nullptr, nullptr, false};
        if (widget->isFocusEnabled()) return stepFocusTo(first, direction, current, forward);
        for (ssize_t k = 0; k < _children.size(); ++k) {
            const ssize_t index = forward ? k : _children.size() - 1 - k;
            auto* candidate = dynamic_cast<Widget*>(_children.at(index));
            if (candidate && candidate->isFocusEnabled()) return stepFocusTo(index, direction, current, forward);
        }
        return FocusStep{current, nullptr, nullptr, false};
    }
    if (!isAtContainerEdge(current, direction) || ancestorLoopsFocus(this, direction)) {
        return climbAsWidget(direction);
    }
    return FocusStep{dynamic_cast<Layout*>(current) ? current : s_focusedWidget, nullptr, nullptr, false};
}

Layout::FocusStep Layout::nextFocusTarget(FocusDirection direction, Widget* current)
{
    const ssize_t index = _children.getIndex(current) + 1; // -1 + 1 = 0 for a widget that is no child
    if (index < _children.size()) return stepFocusTo(index, direction, current, true);
    return focusPastTheEnd(direction, current, true);
}

Layout::FocusStep Layout::previousFocusTarget(FocusDirection direction, Widget* current)
{
    const ssize_t at = _children.getIndex(current);
    if (at > 0) return stepFocusTo(at - 1, direction, current, false);
    return focusPastTheEnd(direction, current, false);
}

namespace {

// Whether `widget` stands at the edge of its parent layout in the direction: true passes the
// question on to the parent, false ends it.
bool passesContainerEdge(const Node* widget, const Layout* parent, Widget::FocusDirection direction)
{
    using D = Widget::FocusDirection;
    const Vector<Node*>& siblings = parent->getChildren();
    const ssize_t index = siblings.getIndex(const_cast<Node*>(widget));
    const bool first = index == 0;
    const bool last = index == siblings.size() - 1;
    switch (parent->getLayoutType()) {
    case Layout::Type::HORIZONTAL:
        if (direction == D::LEFT && !first) return false;
        if (direction == D::RIGHT && !last) return false;
        return isDirection(direction);
    case Layout::Type::VERTICAL:
        if (direction == D::UP && !first) return false;
        if (direction == D::DOWN && !last) return false;
        return isDirection(direction);
    default:
        return false;
    }
}

// How a layout with loopFocus answers for the direction: 1 true, 0 false, -1 ask further up.
int loopAnswer(const Layout* layout, Widget::FocusDirection direction)
{
    using D = Widget::FocusDirection;
    if (!layout->isLoopFocus()) return -1;
    switch (layout->getLayoutType()) {
    case Layout::Type::HORIZONTAL:
        return direction == D::LEFT || direction == D::RIGHT ? 1 : -1;
    case Layout::Type::VERTICAL:
        return direction == D::UP || direction == D::DOWN ? 1 : -1;
    default:
        return 0;
    }
}

} // namespace

// Answered once a node a move: the answers of the nodes passed on the way up are kept, and the next
// question from further up stops where they begin.
bool Layout::isAtContainerEdge(Widget* widget, FocusDirection direction)
{
    if (!widget) return true;
    if (!isDirection(direction)) {
        auto* parent = dynamic_cast<Layout*>(widget->getParent());
        return !parent;
    }
    FocusMoveScope scope;
    auto& known = focusMemo().edge[static_cast<int>(direction)];
    std::vector<const Node*> passed;
    bool answer = true;
    for (const Node* node = widget;;) {
        auto found = known.find(node);
        if (found != known.end()) {
            answer = found->second;
            break;
        }
        auto* parent = dynamic_cast<const Layout*>(node->getParent());
        if (!parent) break;
        passed.push_back(node);
        if (!passesContainerEdge(node, parent, direction)) {
            answer = false;
            break;
        }
        node = parent;
    }
    for (const Node* node : passed) known[node] = answer;
    return answer;
}

bool Layout::ancestorLoopsFocus(Widget* widget, FocusDirection direction)
{
    if (!widget || !isDirection(direction)) return false;
    FocusMoveScope scope;
    auto& known = focusMemo().loops[static_cast<int>(direction)];
    std::vector<const Node*> passed;
    bool answer = false;
    for (const Node* node = widget->getParent(); node;) {
        auto found = known.find(node);
        if (found != known.end()) {
            answer = found->second;
            break;
        }
        auto* layout = dynamic_cast<const Layout*>(node);
        if (!layout) break;
        passed.push_back(node);
        const int decided = loopAnswer(layout, direction);
        if (decided >= 0) {
            answer = decided == 1;
            break;
        }
        node = node->getParent();
    }
    for (const Node* node : passed) known[node] = answer;
    return answer;
}

Layout::FocusStep Layout::handFocusToChild(FocusDirection direction, Widget* current)
{
    if (!hasFocusableChild()) return FocusStep{this, nullptr, nullptr, false};
    Widget* focused = s_focusedWidget;
    chooseChildSearch(direction, focused);
    // Without a focused widget the search is the one set from outside, which may change the tree.
    if (!focused) focusMemo().clear();
    const int index = onPassFocusToChild ? onPassFocusToChild(direction, focused) : firstFocusableChildIndex();
    Widget* widget = widgetChildFrom(index);
    if (!widget) return FocusStep{};
    if (auto* layout = dynamic_cast<Layout*>(widget)) {
        layout->_isFocusPassing = true;
        return continueFocusAt(layout, direction, layout);
    }
    handFocusOver(current, widget);
    return FocusStep{widget, nullptr, nullptr, false, true};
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

// The smallest (or largest) truncated distance from base to a focus-enabled widget of the nested
// layouts below, each layout's value found once a move.
float Layout::childDistance(Widget* base, bool nearest) const
{
    FocusMoveScope scope;
    FocusMemo& memo = focusMemo();
    if (memo.distanceBase != base) {
        memo.distanceBase = base;
        memo.nearest.clear();
        memo.farthest.clear();
    }
    auto& known = nearest ? memo.nearest : memo.farthest;
    const Vec2 baseCenter = worldCenterOf(base);
    foldNestedLayouts(
        this, [&](const Layout* layout) { return known.count(layout) != 0; },
        [&](const Layout* layout) {
            float best = nearest ? FLT_MAX : -FLT_MAX;
            for (Node* child : layout->getChildren()) {
                float distance;
                if (auto* nested = dynamic_cast<const Layout*>(child)) {
                    distance = std::trunc(known[nested]);
                } else if (auto* widget = dynamic_cast<Widget*>(child); widget && widget->isFocusEnabled()) {
                    distance = std::trunc((worldCenterOf(widget) - baseCenter).length());
                } else {
                    continue;
                }
                if (nearest ? distance < best : distance > best) best = distance;
            }
            known[layout] = best;
        });
    return known[this];
}

float Layout::nearestChildDistance(Widget* base) const
{
    return childDistance(base, true);
}

float Layout::farthestChildDistance(Widget* base) const
{
    return childDistance(base, false);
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
    FocusMoveScope scope;
    auto& known = focusMemo().firstWidget;
    foldNestedLayouts(
        this, [&](const Layout* layout) { return known.count(layout) != 0; },
        [&](const Layout* layout) {
            Widget* found = nullptr;
            for (Node* child : layout->getChildren()) {
                if (auto* nested = dynamic_cast<const Layout*>(child)) found = known[nested];
                else found = dynamic_cast<Widget*>(child);
                if (found) break;
            }
            known[layout] = found;
        });
    return known[this];
}

Vec2 Layout::worldCenterOf(Widget* widget)
{
    if (!widget) return Vec2::ZERO;
    FocusMoveScope scope;
    auto* layout = dynamic_cast<Layout*>(widget);
    const Size size = layout ? layout->accumulatedLayoutSize() : widget->getContentSize();
    Vec3 center;
    worldTransformOf(widget).transformPoint(Vec3(size.width / 2, size.height / 2, 0.0f), &center);
    return Vec2(center.x, center.y);
}

// A child without a layout parameter counts with no margin; a linear layout without plain widget
// children contributes only its nested layouts.
Size Layout::accumulatedLayoutSize() const
{
    FocusMoveScope scope;
    auto& known = focusMemo().accumulated;
    foldNestedLayouts(
        this, [&](const Layout* layout) { return known.count(layout) != 0; },
        [&](const Layout* layout) {
            Size total;
            int count = 0;
            for (Node* child : layout->getChildren()) {
                if (auto* nested = dynamic_cast<const Layout*>(child)) {
                    total = total + known[nested];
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
            if (count > 0) {
                const float n = static_cast<float>(count);
                if (layout->getLayoutType() == Type::VERTICAL) total = total - Size(total.width / n * (n - 1), 0);
                else if (layout->getLayoutType() == Type::HORIZONTAL) total = total - Size(0, total.height / n * (n - 1));
            }
            known[layout] = total;
        });
    return known[this];
}

} // namespace ui
} // namespace vexel
