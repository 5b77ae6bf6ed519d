#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "vexel/core/VXRef.h"

namespace vexel {

class Event;
class Node;

// The receiving end of the event system: the callbacks for one kind of event and the registration
// state the dispatcher orders and filters it by. The dispatcher files listeners by listener id.
class EventListener : public Ref {
public:
    enum class Type : int32_t {
        UNKNOWN = 0,
        TOUCH_ONE_BY_ONE = 1,
        TOUCH_ALL_AT_ONCE = 2,
        KEYBOARD = 3,
        MOUSE = 4,
        ACCELERATION = 5,
        FOCUS = 6,
        CUSTOM = 8,
    };

    using ListenerID = std::string;

    bool init(Type type, const ListenerID& listenerID, const std::function<void(Event*)>& callback);

    // The dispatcher refuses a listener that is not available. The base rule: the event callback
    // is set.
    virtual bool checkAvailable() = 0;
    // A new, autoreleased, unregistered listener of the same kind with the same callbacks.
    virtual EventListener* clone() = 0;

    // A disabled listener stays registered but receives nothing.
    void setEnabled(bool enabled) { _isEnabled = enabled; }
    bool isEnabled() const { return _isEnabled; }

    Type getType() const { return _type; }
    const ListenerID& getListenerID() const { return _listenerID; }
    bool isRegistered() const { return _isRegistered; }
    // 0 for scene-graph listeners.
    int getFixedPriority() const { return _fixedPriority; }
    Node* getAssociatedNode() const { return _node; }
    bool isPaused() const { return _paused; }

protected:
    EventListener() = default;

    void setRegistered(bool registered) { _isRegistered = registered; }
    void setFixedPriority(int fixedPriority) { _fixedPriority = fixedPriority; }
    void setAssociatedNode(Node* node) { _node = node; }
    void setPaused(bool paused) { _paused = paused; }

    std::function<void(Event*)> _onEvent;
    Type _type = Type::UNKNOWN;
    ListenerID _listenerID;
    bool _isRegistered = false;
    int _fixedPriority = 0;
    Node* _node = nullptr; // not retained
    bool _paused = true;
    bool _isEnabled = true;

    friend class EventDispatcher;
};

} // namespace vexel
