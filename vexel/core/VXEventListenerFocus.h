#pragma once

#include <functional>
#include <string>

#include "vexel/core/VXEventListener.h"

namespace vexel {

namespace ui {
class Widget;
} // namespace ui

class EventListenerFocus : public EventListener {
public:
    static const std::string LISTENER_ID;

    // (widget losing focus, widget getting focus)
    using FocusCallback = std::function<void(ui::Widget*, ui::Widget*)>;

    static EventListenerFocus* create();
    bool init();

    bool checkAvailable() override;
    EventListenerFocus* clone() override;

    FocusCallback onFocusChanged;
};

} // namespace vexel
