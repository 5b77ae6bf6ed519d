#include "vexel/core/VXEventListenerMouse.h"

#include <new>

#include "vexel/core/VXEventMouse.h"

namespace vexel {

const std::string EventListenerMouse::LISTENER_ID = "__vx_mouse";

EventListenerMouse* EventListenerMouse::create()
{
    return createAutoreleased(new (std::nothrow) EventListenerMouse(),
                              [](EventListenerMouse* l) { return l->init(); });
}

bool EventListenerMouse::init()
{
    auto onEvent = [this](Event* event) {
        if (event->getType() != Event::Type::MOUSE) return;
        switch (static_cast<EventMouse*>(event)->getMouseEventType()) {
        case EventMouse::MouseEventType::MOUSE_DOWN:
            if (onMouseDown) onMouseDown(event);
            break;
        case EventMouse::MouseEventType::MOUSE_UP:
            if (onMouseUp) onMouseUp(event);
            break;
        case EventMouse::MouseEventType::MOUSE_MOVE:
            if (onMouseMove) onMouseMove(event);
            break;
        case EventMouse::MouseEventType::MOUSE_SCROLL:
            if (onMouseScroll) onMouseScroll(event);
            break;
        default:
            break;
        }
    };
    return EventListener::init(Type::MOUSE, LISTENER_ID, onEvent);
}

bool EventListenerMouse::checkAvailable()
{
    return true;
}

EventListenerMouse* EventListenerMouse::clone()
{
    EventListenerMouse* copy = create();
    if (!copy) return nullptr;
    copy->onMouseDown = onMouseDown;
    copy->onMouseUp = onMouseUp;
    copy->onMouseMove = onMouseMove;
    copy->onMouseScroll = onMouseScroll;
    return copy;
}

} // namespace vexel
