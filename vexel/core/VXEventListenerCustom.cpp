#include "vexel/core/VXEventListenerCustom.h"

#include <new>

#include "vexel/core/VXEventCustom.h"

namespace vexel {

EventListenerCustom* EventListenerCustom::create(const std::string& eventName, const CustomCallback& callback)
{
    return createAutoreleased(new (std::nothrow) EventListenerCustom(),
                              [&](EventListenerCustom* l) { return l->init(eventName, callback); });
}

bool EventListenerCustom::init(const ListenerID& listenerId, const CustomCallback& callback)
{
    _onCustomEvent = callback;
    auto onEvent = [this](Event* event) {
        // A custom name may equal a built-in listener id: other kinds of event are not read as custom.
        if (event->getType() != Event::Type::CUSTOM || !_onCustomEvent) return;
        _onCustomEvent(static_cast<EventCustom*>(event));
    };
    return EventListener::init(Type::CUSTOM, listenerId, onEvent);
}

bool EventListenerCustom::checkAvailable()
{
    return EventListener::checkAvailable() && _onCustomEvent != nullptr;
}

EventListenerCustom* EventListenerCustom::clone()
{
    return create(_listenerID, _onCustomEvent);
}

} // namespace vexel
