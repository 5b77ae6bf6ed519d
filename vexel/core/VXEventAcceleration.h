#pragma once

#include "vexel/core/VXEvent.h"

namespace vexel {

// One accelerometer sample: x, y, z in g and a timestamp in seconds.
class Acceleration : public Ref {
public:
    Acceleration() = default;
    // A copy is a new object with the same sample (its own reference count and id).
    Acceleration(const Acceleration& other) : Ref(), x(other.x), y(other.y), z(other.z), timestamp(other.timestamp) {}
    Acceleration& operator=(const Acceleration& other)
    {
        x = other.x;
        y = other.y;
        z = other.z;
        timestamp = other.timestamp;
        return *this;
    }

    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    double timestamp = 0.0;
};

class EventAcceleration : public Event {
public:
    explicit EventAcceleration(const Acceleration& acc) : Event(Type::ACCELERATION), _acc(acc) {}

    const Acceleration& getAcceleration() const { return _acc; }

private:
    friend class EventListenerAcceleration;
    Acceleration _acc;
};

} // namespace vexel
