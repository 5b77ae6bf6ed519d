#pragma once

#include <functional>
#include <string>

#include "vexel/core/VXEventListener.h"

namespace vexel {

class EventCustom;

// Listens to the custom events of one name; the name is its listener id.
class EventListenerCustom : public EventListener {
public:
    using CustomCallback = std::function<void(EventCustom*)>;

    static EventListenerCustom* create(const std::string& eventName, const CustomCallback& callback);
    bool init(const ListenerID& listenerId, const CustomCallback& callback);

    bool checkAvailable() override;
    EventListenerCustom* clone() override;

protected:
    EventListenerCustom() = default;

    CustomCallback _onCustomEvent;
};

} // namespace vexel
