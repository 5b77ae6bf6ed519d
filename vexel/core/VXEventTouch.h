#pragma once

#include <cstdint>
#include <vector>

#include "vexel/core/VXEvent.h"

namespace vexel {

class Touch;

// The touches of one platform touch callback and their phase.
class EventTouch : public Event {
public:
    // At most this many fingers are tracked at once.
    static constexpr int MAX_TOUCHES = 15;

    enum class EventCode : int32_t {
        BEGAN,
        MOVED,
        ENDED,
        CANCELLED,
    };

    EventTouch();

    EventCode getEventCode() const { return _eventCode; }
    void setEventCode(EventCode eventCode) { _eventCode = eventCode; }

    // Not retained: the GL view owns the touches.
    const std::vector<Touch*>& getTouches() const { return _touches; }
    void setTouches(const std::vector<Touch*>& touches) { _touches = touches; }

private:
    // Every sender sets the code before dispatching.
    EventCode _eventCode = EventCode::BEGAN;
    std::vector<Touch*> _touches;
};

} // namespace vexel
