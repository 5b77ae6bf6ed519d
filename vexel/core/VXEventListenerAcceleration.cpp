#include "vexel/core/VXEventListenerAcceleration.h"

#include <new>

#include "vexel/core/VXEventAcceleration.h"

namespace vexel {

const std::string EventListenerAcceleration::LISTENER_ID = "__vx_acceleration";

EventListenerAcceleration* EventListenerAcceleration::create(const AccelerationCallback& callback)
{
    return createAutoreleased(new (std::nothrow) EventListenerAcceleration(),
                              [&](EventListenerAcceleration* l) { return l->init(callback); });
}

bool EventListenerAcceleration::init(const AccelerationCallback& callback)
{
    auto onEvent = [this](Event* event) {
        if (event->getType() != Event::Type::ACCELERATION || !onAcceleration) return;
        auto* accelerationEvent = static_cast<EventAcceleration*>(event);
        onAcceleration(&accelerationEvent->_acc, event);
    };
    if (!EventListener::init(Type::ACCELERATION, LISTENER_ID, onEvent)) return false;
    onAcceleration = callback;
    return true;
}

bool EventListenerAcceleration::checkAvailable()
{
    return true;
}

EventListenerAcceleration* EventListenerAcceleration::clone()
{
    return create(onAcceleration);
}

} // namespace vexel
