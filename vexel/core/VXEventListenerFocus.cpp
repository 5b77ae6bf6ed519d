#include "vexel/core/VXEventListenerFocus.h"

#include <new>

#include "vexel/core/VXEventFocus.h"

namespace vexel {

const std::string EventListenerFocus::LISTENER_ID = "__vx_focus_event";

EventListenerFocus* EventListenerFocus::create()
{
    return createAutoreleased(new (std::nothrow) EventListenerFocus(),
                              [](EventListenerFocus* l) { return l->init(); });
}

bool EventListenerFocus::init()
{
    auto onEvent = [this](Event* event) {
        if (event->getType() != Event::Type::FOCUS || !onFocusChanged) return;
        auto* focusEvent = static_cast<EventFocus*>(event);
        onFocusChanged(focusEvent->getWidgetLoseFocus(), focusEvent->getWidgetGetFocus());
    };
    return EventListener::init(Type::FOCUS, LISTENER_ID, onEvent);
}

bool EventListenerFocus::checkAvailable()
{
    return onFocusChanged != nullptr;
}

EventListenerFocus* EventListenerFocus::clone()
{
    EventListenerFocus* copy = create();
    if (!copy) return nullptr;
    copy->onFocusChanged = onFocusChanged;
    return copy;
}

} // namespace vexel
