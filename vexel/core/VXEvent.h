#pragma once

#include <cstdint>

#include "vexel/core/VXRef.h"

namespace vexel {

class Node;

// Base of every event. Events are built by their sender, handed to EventDispatcher::dispatchEvent
// and done when that call returns: nothing retains or queues them. Engine thread only.
class Event : public Ref {
public:
    enum class Type : int32_t {
        TOUCH,
        KEYBOARD,
        ACCELERATION,
        MOUSE,
        FOCUS,
        GAME_CONTROLLER,
        CUSTOM,
    };

    explicit Event(Type type) : _type(type) {}

    Type getType() const { return _type; }

    // Once stopped, the dispatcher offers the event to no further listener; nothing clears it.
    void stopPropagation() { _isStopped = true; }
    bool isStopped() const { return _isStopped; }

    // The node of the listener being called; null for fixed-priority listeners.
    Node* getCurrentTarget() const { return _currentTarget; }
    void setCurrentTarget(Node* target) { _currentTarget = target; }

private:
    Type _type;
    bool _isStopped = false;
    Node* _currentTarget = nullptr;
};

} // namespace vexel
