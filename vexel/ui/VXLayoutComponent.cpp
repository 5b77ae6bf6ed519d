#include "vexel/ui/VXLayoutComponent.h"

#include <algorithm>
#include <new>
#include <typeinfo>

#include "vexel/scene/VXNode.h"
#include "vexel/ui/VXHelper.h"
#include "vexel/ui/VXPageView.h"

namespace vexel {
namespace ui {

namespace {

// One axis of a refresh, horizontal and vertical alike: the start edge is the left or the bottom
// one, the end edge the right or the top one. Numbered as both edge enumerations are.
enum class Edge { NONE = 0, START = 1, END = 2, CENTER = 3 };

struct AxisRules {
    Edge edge;
    float startMargin;
    float endMargin;
    bool stretch;
    bool percentLengthEnabled;
    float percentLength;
    bool positionPercentEnabled;
    float positionPercent;
};

// The owner's length and position along one axis, from the parent's length along it.
void refreshAxis(const AxisRules& rules, bool percentOnly, float parentLength, float anchor, float* length,
                 float* position)
{
    switch (rules.edge) {
    case Edge::NONE:
        if (rules.stretch && !percentOnly) {
            *length = parentLength * rules.percentLength;
            *position = rules.startMargin + anchor * *length;
        } else {
            if (rules.positionPercentEnabled) *position = parentLength * rules.positionPercent;
            if (rules.percentLengthEnabled) *length = parentLength * rules.percentLength;
        }
        break;
    case Edge::START:
        if (percentOnly) break;
        if (rules.percentLengthEnabled || rules.stretch) *length = parentLength * rules.percentLength;
        *position = rules.startMargin + anchor * *length;
        break;
    case Edge::END:
        if (percentOnly) break;
        if (rules.percentLengthEnabled || rules.stretch) *length = parentLength * rules.percentLength;
        *position = parentLength - (rules.endMargin + (1 - anchor) * *length);
        break;
    case Edge::CENTER:
        if (percentOnly) break;
        if (rules.stretch) {
            *length = std::max(0.0f, parentLength - rules.startMargin - rules.endMargin);
            *position = rules.startMargin + anchor * *length;
        } else {
            if (rules.percentLengthEnabled) *length = parentLength * rules.percentLength;
            *position = parentLength * rules.positionPercent;
        }
        break;
    }
}

} // namespace

LayoutComponent::LayoutComponent()
{
    setName(COMPONENT_NAME);
}

LayoutComponent* LayoutComponent::create()
{
    return createAutoreleased(new (std::nothrow) LayoutComponent(), [](LayoutComponent* c) { return c->init(); });
}

LayoutComponent* LayoutComponent::bindLayoutComponent(Node* node)
{
    if (!node) return nullptr;
    if (auto* existing = dynamic_cast<LayoutComponent*>(node->getComponent(COMPONENT_NAME))) return existing;
    LayoutComponent* component = create();
    if (!component || !node->addComponent(component)) return nullptr;
    return component;
}

bool LayoutComponent::init()
{
    return Component::init();
}

Node* LayoutComponent::ownerParent() const
{
    return _owner ? _owner->getParent() : nullptr;
}

// The margins are read back from the owner's actual geometry after every move or resize.
void LayoutComponent::refreshHorizontalMargin()
{
    Node* parent = ownerParent();
    if (!parent) return;
    const Vec2& position = _owner->getPosition();
    const Vec2& anchor = _owner->getAnchorPoint();
    const Size& size = _owner->getContentSize();
    _leftMargin = position.x - anchor.x * size.width;
    _rightMargin = parent->getContentSize().width - (position.x + (1 - anchor.x) * size.width);
}

void LayoutComponent::refreshVerticalMargin()
{
    Node* parent = ownerParent();
    if (!parent) return;
    const Vec2& position = _owner->getPosition();
    const Vec2& anchor = _owner->getAnchorPoint();
    const Size& size = _owner->getContentSize();
    _bottomMargin = position.y - anchor.y * size.height;
    _topMargin = parent->getContentSize().height - (position.y + (1 - anchor.y) * size.height);
}

// ---- Position

const Vec2& LayoutComponent::getPosition() const
{
    return _owner ? _owner->getPosition() : Vec2::ZERO;
}

void LayoutComponent::setPosition(const Vec2& position)
{
    if (!_owner) return;
    Node* parent = ownerParent();
    if (!parent) {
        _owner->setPosition(position);
        return;
    }
    Vec2 p = position;
    const Size& ps = parent->getContentSize();
    if (ps.width != 0) {
        _positionPercentX = p.x / ps.width;
    } else {
        _positionPercentX = 0;
        if (_positionPercentXEnabled) p.x = 0;
    }
    if (ps.height != 0) {
        _positionPercentY = p.y / ps.height;
    } else {
        _positionPercentY = 0;
        if (_positionPercentYEnabled) p.y = 0;
    }
    _owner->setPosition(p);
    refreshHorizontalMargin();
    refreshVerticalMargin();
}

const Vec2& LayoutComponent::getAnchorPosition() const
{
    return _owner ? _owner->getAnchorPoint() : Vec2::ZERO;
}

void LayoutComponent::setAnchorPosition(const Vec2& point)
{
    if (!_owner) return;
    const Rect oldBox = _owner->getBoundingBox();
    _owner->setAnchorPoint(point);
    const Rect newBox = _owner->getBoundingBox();
    setPosition(_owner->getPosition() + (oldBox.origin - newBox.origin));
}

void LayoutComponent::setPositionPercentXEnabled(bool enabled)
{
    _positionPercentXEnabled = enabled;
    if (enabled) _horizontalEdge = HorizontalEdge::NONE;
}

void LayoutComponent::setPositionPercentX(float percent)
{
    _positionPercentX = percent;
    Node* parent = ownerParent();
    if (!parent) return;
    _owner->setPositionX(parent->getContentSize().width * percent);
    refreshHorizontalMargin();
}

void LayoutComponent::setPositionPercentYEnabled(bool enabled)
{
    _positionPercentYEnabled = enabled;
    if (enabled) _verticalEdge = VerticalEdge::NONE;
}

void LayoutComponent::setPositionPercentY(float percent)
{
    _positionPercentY = percent;
    Node* parent = ownerParent();
    if (!parent) return;
    _owner->setPositionY(parent->getContentSize().height * percent);
    refreshVerticalMargin();
}

void LayoutComponent::setHorizontalEdge(HorizontalEdge edge)
{
    _horizontalEdge = edge;
    if (edge != HorizontalEdge::NONE) _positionPercentXEnabled = false;
    Node* parent = ownerParent();
    if (!parent) return;
    const float width = parent->getContentSize().width;
    if (width != 0) {
        _positionPercentX = _owner->getPosition().x / width;
    } else {
        _positionPercentX = 0;
        if (_positionPercentXEnabled) _owner->setPositionX(0);
    }
    refreshHorizontalMargin();
}

void LayoutComponent::setVerticalEdge(VerticalEdge edge)
{
    _verticalEdge = edge;
    if (edge != VerticalEdge::NONE) _positionPercentYEnabled = false;
    Node* parent = ownerParent();
    if (!parent) return;
    const float height = parent->getContentSize().height;
    if (height != 0) {
        _positionPercentY = _owner->getPosition().y / height;
    } else {
        _positionPercentY = 0;
        if (_positionPercentYEnabled) _owner->setPositionY(0);
    }
    refreshVerticalMargin();
}

// ---- Size

const Size& LayoutComponent::getSize() const
{
    return _owner ? _owner->getContentSize() : Size::ZERO;
}

float LayoutComponent::getSizeWidth() const
{
    return getSize().width;
}

float LayoutComponent::getSizeHeight() const
{
    return getSize().height;
}

void LayoutComponent::setSize(const Size& size)
{
    if (!_owner) return;
    Node* parent = ownerParent();
    if (!parent) {
        _owner->setContentSize(size);
        return;
    }
    Size s = size;
    const Size& ps = parent->getContentSize();
    if (ps.width != 0) {
        _percentWidth = s.width / ps.width;
    } else {
        _percentWidth = 0;
        if (_percentWidthEnabled) s.width = 0;
    }
    if (ps.height != 0) {
        _percentHeight = s.height / ps.height;
    } else {
        _percentHeight = 0;
        if (_percentHeightEnabled) s.height = 0;
    }
    _owner->setContentSize(s);
    refreshHorizontalMargin();
    refreshVerticalMargin();
}

void LayoutComponent::setSizeWidth(float width)
{
    if (!_owner) return;
    Size s(width, _owner->getContentSize().height);
    Node* parent = ownerParent();
    if (!parent) {
        _owner->setContentSize(s);
        return;
    }
    const float pw = parent->getContentSize().width;
    if (pw != 0) {
        _percentWidth = width / pw;
    } else {
        _percentWidth = 0;
        if (_percentWidthEnabled) s.width = 0;
    }
    _owner->setContentSize(s);
    refreshHorizontalMargin();
}

void LayoutComponent::setSizeHeight(float height)
{
    if (!_owner) return;
    Size s(_owner->getContentSize().width, height);
    Node* parent = ownerParent();
    if (!parent) {
        _owner->setContentSize(s);
        return;
    }
    const float ph = parent->getContentSize().height;
    if (ph != 0) {
        _percentHeight = height / ph;
    } else {
        _percentHeight = 0;
        if (_percentHeightEnabled) s.height = 0;
    }
    _owner->setContentSize(s);
    refreshVerticalMargin();
}

void LayoutComponent::setPercentWidthEnabled(bool enabled)
{
    _percentWidthEnabled = enabled;
    if (enabled) _stretchWidthEnabled = false;
}

void LayoutComponent::setPercentWidth(float percent)
{
    _percentWidth = percent;
    Node* parent = ownerParent();
    if (!parent) return;
    _owner->setContentSize(Size(parent->getContentSize().width * percent, _owner->getContentSize().height));
    refreshHorizontalMargin();
}

void LayoutComponent::setPercentHeightEnabled(bool enabled)
{
    _percentHeightEnabled = enabled;
    if (enabled) _stretchHeightEnabled = false;
}

void LayoutComponent::setPercentHeight(float percent)
{
    _percentHeight = percent;
    Node* parent = ownerParent();
    if (!parent) return;
    _owner->setContentSize(Size(_owner->getContentSize().width, parent->getContentSize().height * percent));
    refreshVerticalMargin();
}

void LayoutComponent::setUsingPercentContentSize(bool enabled)
{
    _percentWidthEnabled = _percentHeightEnabled = enabled;
}

void LayoutComponent::setPercentContentSize(const Vec2& percent)
{
    setPercentWidth(percent.x);
    setPercentHeight(percent.y);
}

void LayoutComponent::setStretchWidthEnabled(bool enabled)
{
    _stretchWidthEnabled = enabled;
    if (enabled) _percentWidthEnabled = false;
}

void LayoutComponent::setStretchHeightEnabled(bool enabled)
{
    _stretchHeightEnabled = enabled;
    if (enabled) _percentHeightEnabled = false;
}

// ---- Refresh

void LayoutComponent::refreshLayout()
{
    if (!_actived || !_owner) return;
    Node* parent = ownerParent();
    if (!parent) return;

    const Size& ps = parent->getContentSize();
    const Vec2& anchor = _owner->getAnchorPoint();
    Size size = _owner->getContentSize();
    Vec2 position = _owner->getPosition();

    refreshAxis({static_cast<Edge>(_horizontalEdge), _leftMargin, _rightMargin, _stretchWidthEnabled, _percentWidthEnabled,
                 _percentWidth, _positionPercentXEnabled, _positionPercentX},
                _usingPercentOnly, ps.width, anchor.x, &size.width, &position.x);
    refreshAxis({static_cast<Edge>(_verticalEdge), _bottomMargin, _topMargin, _stretchHeightEnabled, _percentHeightEnabled,
                 _percentHeight, _positionPercentYEnabled, _positionPercentY},
                _usingPercentOnly, ps.height, anchor.y, &size.height, &position.y);

    _owner->setPosition(position);
    _owner->setContentSize(size);
    layoutOwnerChildren();
}

// A page view lays itself out at once and then its pages' components, not its own children's.
void LayoutComponent::layoutOwnerChildren()
{
    if (_owner && typeid(*_owner) == typeid(PageView)) {
        auto* pageView = static_cast<PageView*>(_owner);
        pageView->forceDoLayout();
        for (Layout* page : pageView->getPages()) Helper::doLayout(page);
        return;
    }
    Helper::doLayout(_owner);
}

} // namespace ui
} // namespace vexel
