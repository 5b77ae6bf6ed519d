#pragma once

#include <functional>
#include <string>

#include "vexel/core/VXEventListener.h"

namespace vexel {

// Always available: a listener without callbacks ignores every mouse event.
class EventListenerMouse : public EventListener {
public:
    static const std::string LISTENER_ID;

    using MouseCallback = std::function<void(Event*)>;

    static EventListenerMouse* create();
    bool init();

    bool checkAvailable() override;
    EventListenerMouse* clone() override;

    MouseCallback onMouseDown;
    MouseCallback onMouseUp;
    MouseCallback onMouseMove;
    MouseCallback onMouseScroll;
};

} // namespace vexel
