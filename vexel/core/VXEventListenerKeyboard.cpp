#include "vexel/core/VXEventListenerKeyboard.h"

#include <new>

namespace vexel {

const std::string EventListenerKeyboard::LISTENER_ID = "__vx_keyboard";

EventListenerKeyboard* EventListenerKeyboard::create()
{
    return createAutoreleased(new (std::nothrow) EventListenerKeyboard(),
                              [](EventListenerKeyboard* l) { return l->init(); });
}

bool EventListenerKeyboard::init()
{
    auto onEvent = [this](Event* event) {
        // A custom event may carry this listener's id as its name: only keyboard events are read.
        if (event->getType() != Event::Type::KEYBOARD) return;
        auto* keyboardEvent = static_cast<EventKeyboard*>(event);
        if (keyboardEvent->isPressed()) {
            if (onKeyPressed) onKeyPressed(keyboardEvent->getKeyCode(), event);
        } else if (onKeyReleased) {
            onKeyReleased(keyboardEvent->getKeyCode(), event);
        }
    };
    return EventListener::init(Type::KEYBOARD, LISTENER_ID, onEvent);
}

bool EventListenerKeyboard::checkAvailable()
{
    return onKeyPressed || onKeyReleased;
}

EventListenerKeyboard* EventListenerKeyboard::clone()
{
    EventListenerKeyboard* copy = create();
    if (!copy) return nullptr;
    copy->onKeyPressed = onKeyPressed;
    copy->onKeyReleased = onKeyReleased;
    return copy;
}

} // namespace vexel
