#pragma once

#include <cstdint>
#include <type_traits>
#include <unordered_map>

#include "vexel/core/VXRef.h"
#include "vexel/core/VXRefLink.h"
#include "vexel/core/VXVector.h"
#include "vexel/math/VXTypes.h"
#include "vexel/math/VXVec2.h"
#include "vexel/scene/VXLayer.h"

namespace vexel {

class Event;
class EventListenerTouchOneByOne;
class Touch;

namespace extension {

// One state at a time; the values also key the per-state tables of the button.
enum class ControlState : int32_t { Normal = 1, Highlighted = 2, Disabled = 4 };

// Bit values; a set of events is their bitwise OR, carried as an int. Only bits 0 to 8 exist.
enum class ControlEvent : int32_t {
    TouchDown = 1,
    DragInside = 2,
    DragOutside = 4,
    DragEnter = 8,
    DragExit = 16,
    TouchUpInside = 32,
    TouchUpOutside = 64,
    TouchCancel = 128,
    ValueChanged = 256,
};

constexpr int operator|(ControlEvent a, ControlEvent b) { return static_cast<int>(a) | static_cast<int>(b); }
constexpr int operator|(int a, ControlEvent b) { return a | static_cast<int>(b); }

constexpr int kControlEventCount = 9;

// The tint of a pressed thumb or button half.
inline Color3B controlPressedGrey() { return Color3B(166, 166, 166); }

// Replaces a retained pointer: the new object is retained, the old one released.
template <typename T>
inline void assignRetained(T*& field, typename std::enable_if<true, T>::type* value)
{
    if (field == value) return;
    if (value) value->retain();
    if (field) field->release();
    field = value;
}

// False as soon as one ancestor of the node is invisible, whatever the node itself.
bool ancestorsAreVisible(const Node* node);

using ControlHandler = void (Ref::*)(Ref* sender, ControlEvent event);
#define VX_CONTROL_SELECTOR(selector) static_cast<vexel::extension::ControlHandler>(&selector)

// One target-action record for one event. The target is not retained: whoever registers it keeps
// it alive while the invocation is registered, and a target that dies is cleared from it.
class Invocation : public Ref {
public:
    static Invocation* create(Ref* target, ControlHandler action, ControlEvent event);

    virtual ControlHandler getAction() const { return _action; }
    virtual Ref* getTarget() const { return _target; }
    virtual ControlEvent getControlEvent() const { return _event; }

    // Calls the action on the target with (sender, event); nothing when either is null.
    void invoke(Ref* sender);

private:
    Invocation(Ref* target, ControlHandler action, ControlEvent event) : _action(action), _event(event)
    {
        _targetLink.set(target);
    }

    Ref* _target = nullptr;
    RefPointerLink<Ref> _targetLink{&_target};
    ControlHandler _action;
    ControlEvent _event;
};

// The base of the layer-based controls: a state with enabled, selected and highlighted flags, a
// target-action table per control event and a one-by-one touch listener that routes touches to
// the four touch hooks.
class Control : public Layer {
public:
    static Control* create();

    ~Control() override;
    bool init() override;

    virtual void setEnabled(bool enabled);
    virtual bool isEnabled() const { return _enabled; }
    virtual void setSelected(bool selected);
    virtual bool isSelected() const { return _selected; }
    virtual void setHighlighted(bool highlighted);
    virtual bool isHighlighted() const { return _highlighted; }
    // Lays the control's parts out again after a change of state or content; empty here.
    virtual void needsLayout() {}

    // Sends every event of the set, in ascending bit order, to the invocations of that event.
    virtual void sendActionsForControlEvents(int controlEvents);
    void sendActionsForControlEvents(ControlEvent event) { sendActionsForControlEvents(static_cast<int>(event)); }
    virtual void addTargetWithActionForControlEvents(Ref* target, ControlHandler action, int controlEvents);
    void addTargetWithActionForControlEvents(Ref* target, ControlHandler action, ControlEvent event)
    {
        addTargetWithActionForControlEvents(target, action, static_cast<int>(event));
    }
    // A null target matches every target, a null action every action.
    virtual void removeTargetWithActionForControlEvents(Ref* target, ControlHandler action, int controlEvents);
    void removeTargetWithActionForControlEvents(Ref* target, ControlHandler action, ControlEvent event)
    {
        removeTargetWithActionForControlEvents(target, action, static_cast<int>(event));
    }

    // The touch in the control's own space.
    virtual Vec2 getTouchLocation(Touch* touch);
    // Whether the touch falls in the control's bounding box, in its parent's space.
    virtual bool isTouchInside(Touch* touch);
    virtual ControlState getState() const { return _state; }
    // False as soon as one ancestor is invisible.
    bool hasVisibleParents() const;

    void setOpacityModifyRGB(bool value) override;
    bool isOpacityModifyRGB() const override { return _opacityModifyRGB; }

    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;

    // The invocations registered for one event (made empty on first use).
    Vector<Invocation*>& invocationListForEvent(ControlEvent event);

protected:
    Control() = default;

    Vec2 touchLocationInParent(Touch* touch) const;
    void addInvocationForEvent(Ref* target, ControlHandler action, ControlEvent event);
    void removeInvocationsForEvent(Ref* target, ControlHandler action, ControlEvent event);

    bool _enabled = false;
    bool _selected = false;
    bool _highlighted = false;
    std::unordered_map<int, Vector<Invocation*>> _dispatchTable;
    bool _opacityModifyRGB = false;
    ControlState _state = ControlState::Normal;
    EventListenerTouchOneByOne* _controlTouchListener = nullptr;
    RefPointerLink<EventListenerTouchOneByOne> _controlTouchListenerLink{&_controlTouchListener};
};

} // namespace extension
} // namespace vexel
