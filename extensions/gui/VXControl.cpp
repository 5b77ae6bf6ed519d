#include "extensions/gui/VXControl.h"

#include <new>

#include "vexel/core/VXEventDispatcher.h"
#include "vexel/core/VXEventDispatcherOwnedTouches.h"
#include "vexel/core/VXEventListenerTouch.h"
#include "vexel/core/VXTouch.h"

namespace vexel {
namespace extension {

// ---------------------------------------------------------------------------------------------
// Invocation

Invocation* Invocation::create(Ref* target, ControlHandler action, ControlEvent event)
{
    auto* invocation = new (std::nothrow) Invocation(target, action, event);
    if (invocation) invocation->autorelease();
    return invocation;
}

void Invocation::invoke(Ref* sender)
{
    if (!_target || !_action) return;
    CallOutScope hold(sender, _target);
    (_target->*_action)(sender, _event);
}

// ---------------------------------------------------------------------------------------------
// Control

Control* Control::create()
{
    return createAutoreleased(new (std::nothrow) Control(), [](Control* control) { return control->init(); });
}

Control::~Control()
{
    _dispatchTable.clear();
}

bool Control::init()
{
    if (!Layer::init()) return false;
    _state = ControlState::Normal;
    setEnabled(true);
    setSelected(false);
    setHighlighted(false);

    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    forwardTouchesKeepingOwner(listener, this);
    if (_eventDispatcher) _eventDispatcher->addEventListenerWithSceneGraphPriority(listener, this);
    _controlTouchListenerLink.set(listener);
    return true;
}

void Control::setEnabled(bool enabled)
{
    _enabled = enabled;
    _state = enabled ? ControlState::Normal : ControlState::Disabled;
    needsLayout();
}

void Control::setSelected(bool selected)
{
    _selected = selected;
    needsLayout();
}

void Control::setHighlighted(bool highlighted)
{
    _highlighted = highlighted;
    needsLayout();
}

void Control::sendActionsForControlEvents(int controlEvents)
{
    CallOutScope hold(this);
    for (int i = 0; i < kControlEventCount; ++i) {
        if ((controlEvents & (1 << i)) == 0) continue;
        // A copy: a handler may add or remove invocations of the event being sent.
        Vector<Invocation*> invocations = invocationListForEvent(static_cast<ControlEvent>(1 << i));
        for (Invocation* invocation : invocations) invocation->invoke(this);
    }
}

void Control::addTargetWithActionForControlEvents(Ref* target, ControlHandler action, int controlEvents)
{
    for (int i = 0; i < kControlEventCount; ++i) {
        if (controlEvents & (1 << i)) addInvocationForEvent(target, action, static_cast<ControlEvent>(1 << i));
    }
}

void Control::removeTargetWithActionForControlEvents(Ref* target, ControlHandler action, int controlEvents)
{
    for (int i = 0; i < kControlEventCount; ++i) {
        if (controlEvents & (1 << i)) removeInvocationsForEvent(target, action, static_cast<ControlEvent>(1 << i));
    }
}

Vector<Invocation*>& Control::invocationListForEvent(ControlEvent event)
{
    return _dispatchTable[static_cast<int>(event)];
}

void Control::addInvocationForEvent(Ref* target, ControlHandler action, ControlEvent event)
{
    invocationListForEvent(event).pushBack(Invocation::create(target, action, event));
}

void Control::removeInvocationsForEvent(Ref* target, ControlHandler action, ControlEvent event)
{
    Vector<Invocation*>& invocations = invocationListForEvent(event);
    if (!target && !action) {
        invocations.clear();
        return;
    }
    std::vector<Invocation*> matches;
    for (Invocation* invocation : invocations) {
        const bool targetMatches = !target || invocation->getTarget() == target;
        const bool actionMatches = !action || invocation->getAction() == action;
        if (targetMatches && actionMatches) matches.push_back(invocation);
    }
    for (Invocation* invocation : matches) invocations.eraseObject(invocation);
}

Vec2 Control::getTouchLocation(Touch* touch)
{
    return convertToNodeSpace(touch->getLocation());
}

Vec2 Control::touchLocationInParent(Touch* touch) const
{
    // A control without a parent is the root of its tree: world space is its parent's space.
    const Vec2 location = touch->getLocation();
    return _parent ? _parent->convertToNodeSpace(location) : location;
}

bool Control::isTouchInside(Touch* touch)
{
    return getBoundingBox().containsPoint(touchLocationInParent(touch));
}

bool Control::hasVisibleParents() const
{
    return ancestorsAreVisible(this);
}

bool ancestorsAreVisible(const Node* node)
{
    for (const Node* parent = node->getParent(); parent; parent = parent->getParent()) {
        if (!parent->isVisible()) return false;
    }
    return true;
}

void Control::setOpacityModifyRGB(bool value)
{
    _opacityModifyRGB = value;
    for (Node* child : _children) child->setOpacityModifyRGB(value);
}

bool Control::onTouchBegan(Touch*, Event*)
{
    return false;
}

void Control::onTouchMoved(Touch*, Event*) {}

void Control::onTouchEnded(Touch*, Event*) {}

void Control::onTouchCancelled(Touch*, Event*) {}

} // namespace extension
} // namespace vexel
