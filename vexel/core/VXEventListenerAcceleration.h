#pragma once

#include <functional>
#include <string>

#include "vexel/core/VXEventListener.h"

namespace vexel {

class Acceleration;

// Always available; with an empty callback acceleration events are ignored.
class EventListenerAcceleration : public EventListener {
public:
    static const std::string LISTENER_ID;

    using AccelerationCallback = std::function<void(Acceleration*, Event*)>;

    static EventListenerAcceleration* create(const AccelerationCallback& callback);
    bool init(const AccelerationCallback& callback);

    bool checkAvailable() override;
    EventListenerAcceleration* clone() override;

    AccelerationCallback onAcceleration;
};

} // namespace vexel
