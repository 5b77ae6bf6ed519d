#pragma once

#include <functional>
#include <string>

#include "vexel/core/VXEventKeyboard.h"
#include "vexel/core/VXEventListener.h"

namespace vexel {

class EventListenerKeyboard : public EventListener {
public:
    static const std::string LISTENER_ID;

    using KeyCallback = std::function<void(EventKeyboard::KeyCode, Event*)>;

    static EventListenerKeyboard* create();
    bool init();

    bool checkAvailable() override;
    EventListenerKeyboard* clone() override;

    KeyCallback onKeyPressed;
    KeyCallback onKeyReleased;
};

} // namespace vexel
