#include "vexel/core/VXEventDispatcher.h"

#include <algorithm>
#include <new>

#include "vexel/core/VXEventCustom.h"
#include "vexel/core/VXEventListenerAcceleration.h"
#include "vexel/core/VXEventListenerCustom.h"
#include "vexel/core/VXEventListenerFocus.h"
#include "vexel/core/VXEventListenerKeyboard.h"
#include "vexel/core/VXEventListenerMouse.h"
#include "vexel/core/VXEventListenerTouch.h"
#include "vexel/core/VXEventTouch.h"

namespace vexel {

namespace event_dispatcher_detail {
constexpr size_t kListenerListCapacity = 100;
constexpr size_t kToAddCapacity = 50;

const std::string kControllerListenerID = "__vx_controller";
const std::string kNoListenerID;

// The dispatcher never receives these; listeners under them survive removeAllEventListeners.
const char* const kInternalCustomListenerIDs[] = {
    "event_come_to_foreground",
    "event_come_to_background",
    "event_renderer_recreated",
};

const std::string& listenerIDFor(Event* event)
{
    switch (event->getType()) {
    case Event::Type::KEYBOARD:
        return EventListenerKeyboard::LISTENER_ID;
    case Event::Type::ACCELERATION:
        return EventListenerAcceleration::LISTENER_ID;
    case Event::Type::MOUSE:
        return EventListenerMouse::LISTENER_ID;
    case Event::Type::FOCUS:
        return EventListenerFocus::LISTENER_ID;
    case Event::Type::GAME_CONTROLLER:
        return kControllerListenerID;
    case Event::Type::CUSTOM:
        return static_cast<EventCustom*>(event)->getEventName();
    default:
        return kNoListenerID;
    }
}

// Counts one nested dispatch for as long as it runs, however it returns.
class DispatchGuard {
public:
    explicit DispatchGuard(int& count) : _count(count) { ++_count; }
    ~DispatchGuard() { --_count; }
    DispatchGuard(const DispatchGuard&) = delete;
    DispatchGuard& operator=(const DispatchGuard&) = delete;

private:
    int& _count;
};

bool isCallable(EventListener* listener)
{
    return listener->isEnabled() && !listener->isPaused() && listener->isRegistered();
}

} // namespace event_dispatcher_detail

// EventListenerVector

EventDispatcher::EventListenerVector::~EventListenerVector()
{
    delete _sceneGraphListeners;
    delete _fixedListeners;
}

size_t EventDispatcher::EventListenerVector::size() const
{
    return (_sceneGraphListeners ? _sceneGraphListeners->size() : 0) + (_fixedListeners ? _fixedListeners->size() : 0);
}

bool EventDispatcher::EventListenerVector::empty() const
{
    return (!_sceneGraphListeners || _sceneGraphListeners->empty()) && (!_fixedListeners || _fixedListeners->empty());
}

void EventDispatcher::EventListenerVector::push_back(EventListener* listener)
{
    std::vector<EventListener*>*& list = listener->getFixedPriority() == 0 ? _sceneGraphListeners : _fixedListeners;
    if (!list) {
        list = new std::vector<EventListener*>();
        list->reserve(event_dispatcher_detail::kListenerListCapacity);
    }
    list->push_back(listener);
}

void EventDispatcher::EventListenerVector::clearSceneGraphListeners()
{
    delete _sceneGraphListeners;
    _sceneGraphListeners = nullptr;
}

void EventDispatcher::EventListenerVector::clearFixedListeners()
{
    delete _fixedListeners;
    _fixedListeners = nullptr;
}

// EventDispatcher

EventDispatcher* EventDispatcher::create()
{
    return new (std::nothrow) EventDispatcher();
}

EventDispatcher::EventDispatcher()
{
    _toAddedListeners.reserve(event_dispatcher_detail::kToAddCapacity);
    for (const char* id : event_dispatcher_detail::kInternalCustomListenerIDs) _internalCustomListenerIDs.insert(id);
    _tombstone = EventListenerCustom::create(std::string(), nullptr);
    if (_tombstone) {
        _tombstone->retain();
        _tombstone->setRegistered(false);
    }
}

EventDispatcher::~EventDispatcher()
{
    _internalCustomListenerIDs.clear();
    removeAllEventListeners();
    // Listeners still waiting (under ids that have no filed listeners) go too.
    for (EventListener* listener : _toAddedListeners) {
        listener->setRegistered(false);
        listener->release();
    }
    _toAddedListeners.clear();
    for (auto& entry : _nodeListenersMap) delete entry.second;
    VX_SAFE_RELEASE(_tombstone);
}

EventDispatcher::EventListenerVector* EventDispatcher::getListeners(const std::string& listenerID) const
{
    auto it = _listenerMap.find(listenerID);
    return it == _listenerMap.end() ? nullptr : it->second;
}

// Registration

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node)
{
    if (!listener || !node || !listener->checkAvailable()) return;
    listener->setAssociatedNode(node);
    listener->setFixedPriority(0);
    listener->setRegistered(true);
    addEventListener(listener);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority)
{
    if (!listener || fixedPriority == 0 || !listener->checkAvailable()) return;
    listener->setAssociatedNode(nullptr);
    listener->setFixedPriority(fixedPriority);
    listener->setRegistered(true);
    listener->setPaused(false);
    addEventListener(listener);
}

EventListenerCustom* EventDispatcher::addCustomEventListener(const std::string& eventName,
                                                             const std::function<void(EventCustom*)>& callback)
{
    EventListenerCustom* listener = EventListenerCustom::create(eventName, callback);
    addEventListenerWithFixedPriority(listener, 1);
    return listener;
}

void EventDispatcher::addEventListener(EventListener* listener)
{
    // Held first: filing it sweeps its removed entries, whose retains may be the last ones.
    listener->retain();
    if (_inDispatch == 0) {
        forceAddEventListener(listener);
    } else {
        _toAddedListeners.push_back(listener);
    }
}

void EventDispatcher::forceAddEventListener(EventListener* listener)
{
    const std::string& listenerID = listener->getListenerID();
    // Registered again, its removed entries would be called beside the new one.
    if (_removedListeners.count(listener)) sweepListenersForID(listenerID);
    ++_filedEntries[listener];
    EventListenerVector* listeners = getListeners(listenerID);
    if (!listeners) {
        listeners = new EventListenerVector();
        _listenerMap[listenerID] = listeners;
    }
    listeners->push_back(listener);
    const std::vector<EventListener*>* list = listener->getFixedPriority() == 0
                                                  ? listeners->getSceneGraphPriorityListeners()
                                                  : listeners->getFixedPriorityListeners();
    _slots[listener] = list->size() - 1;

    if (listener->getFixedPriority() == 0) {
        setDirty(listenerID, SCENE_GRAPH_PRIORITY);
        Node* node = listener->getAssociatedNode();
        associateNodeAndEventListener(node, listener);
        if (isNodeRunning(node)) resumeEventListenersForTarget(node, false);
    } else {
        setDirty(listenerID, FIXED_PRIORITY);
    }
}

void EventDispatcher::associateNodeAndEventListener(Node* node, EventListener* listener)
{
    std::vector<EventListener*>*& list = _nodeListenersMap[node];
    if (!list) list = new std::vector<EventListener*>();
    list->push_back(listener);
}

void EventDispatcher::dissociateNodeAndEventListener(Node* node, EventListener* listener)
{
    auto it = _nodeListenersMap.find(node);
    if (it == _nodeListenersMap.end()) return;
    std::vector<EventListener*>* list = it->second;
    auto found = std::find(list->begin(), list->end(), listener);
    if (found != list->end()) list->erase(found);
    if (list->empty()) {
        delete list;
        _nodeListenersMap.erase(it);
    }
}

void EventDispatcher::setDirty(const std::string& listenerID, DirtyFlag flag)
{
    _priorityDirtyFlagMap[listenerID] |= flag;
}

void EventDispatcher::updateDirtyFlagForSceneGraph()
{
    for (Node* node : _dirtyNodes) {
        auto it = _nodeListenersMap.find(node);
        if (it == _nodeListenersMap.end()) continue;
        for (EventListener* listener : *it->second) setDirty(listener->getListenerID(), SCENE_GRAPH_PRIORITY);
    }
    _dirtyNodes.clear();
    _markedSubtrees.clear();
}

// Removal

void EventDispatcher::removeListenerVector(const std::string& listenerID)
{
    auto it = _listenerMap.find(listenerID);
    if (it == _listenerMap.end()) return;
    _priorityDirtyFlagMap.erase(listenerID);
    delete it->second;
    _listenerMap.erase(it);
}

void EventDispatcher::unregisterListener(EventListener* listener)
{
    listener->setRegistered(false);
    if (Node* node = listener->getAssociatedNode()) {
        dissociateNodeAndEventListener(node, listener);
        listener->setAssociatedNode(nullptr);
    }
}

void EventDispatcher::removeEventListener(EventListener* listener)
{
    if (!listener) return;

    // Its entries stay filed, unregistered, until the next sweep: a removal costs the same however
    // many listeners there are, and a dispatch under way keeps its lists as they are.
    if (_filedEntries.count(listener) && !_removedListeners.count(listener)) {
        listener->retain();
        const std::string listenerID = listener->getListenerID();
        unregisterListener(listener);
        setDirty(listenerID, listener->getFixedPriority() == 0 ? SCENE_GRAPH_PRIORITY : FIXED_PRIORITY);
        _idsToSweep.insert(listenerID);
        if (_inDispatch > 0 || !buryFiledEntry(listener)) _removedListeners.insert(listener);
        listener->release();
        return;
    }

    bool dropped = false;
    dropWaitingListeners([&](EventListener* waiting) {
        if (dropped || waiting != listener) return false;
        return dropped = true;
    });
}

void EventDispatcher::forgetFiledEntry(EventListener* listener)
{
    auto it = _filedEntries.find(listener);
    if (it != _filedEntries.end() && --it->second == 0) {
        _filedEntries.erase(it);
        _removedListeners.erase(listener);
        _slots.erase(listener);
    }
    listener->release();
}

bool EventDispatcher::buryFiledEntry(EventListener* listener)
{
    auto count = _filedEntries.find(listener);
    auto slot = _slots.find(listener);
    EventListenerVector* listeners = getListeners(listener->getListenerID());
    if (!_tombstone || count == _filedEntries.end() || count->second != 1 || slot == _slots.end() || !listeners) {
        return false;
    }
    for (std::vector<EventListener*>* list :
         {listeners->getSceneGraphPriorityListeners(), listeners->getFixedPriorityListeners()}) {
        if (list && slot->second < list->size() && (*list)[slot->second] == listener) {
            (*list)[slot->second] = _tombstone;
            forgetFiledEntry(listener);
            return true;
        }
    }
    return false;
}

void EventDispatcher::noteSlots(const std::vector<EventListener*>* list)
{
    if (!list) return;
    for (size_t i = 0; i < list->size(); ++i) _slots[(*list)[i]] = i;
}

bool EventDispatcher::sweepListenersForID(const std::string& listenerID)
{
    EventListenerVector* listeners = getListeners(listenerID);
    if (!listeners) return true;
    std::vector<EventListener*> gone;
    auto sweep = [&](std::vector<EventListener*>* list) {
        if (!list) return;
        auto kept = list->begin();
        for (EventListener* listener : *list) {
            if (listener == _tombstone) continue;
            if (listener->isRegistered() && !_removedListeners.count(listener)) {
                *kept++ = listener;
            } else {
                gone.push_back(listener);
            }
        }
        list->erase(kept, list->end());
        noteSlots(list);
    };
    sweep(listeners->getSceneGraphPriorityListeners());
    sweep(listeners->getFixedPriorityListeners());
    if (listeners->getSceneGraphPriorityListeners() && listeners->getSceneGraphPriorityListeners()->empty()) {
        listeners->clearSceneGraphListeners();
    }
    if (listeners->getFixedPriorityListeners() && listeners->getFixedPriorityListeners()->empty()) {
        listeners->clearFixedListeners();
    }
    // Released once the lists are whole again: a listener's last release may run any destructor.
    for (EventListener* listener : gone) forgetFiledEntry(listener);
    return listeners->empty();
}

void EventDispatcher::sweepRemovedListeners()
{
    std::set<std::string> ids;
    ids.swap(_idsToSweep);
    for (const std::string& id : ids) {
        if (sweepListenersForID(id)) removeListenerVector(id);
    }
}

void EventDispatcher::dropWaitingListeners(const std::function<bool(EventListener*)>& match)
{
    for (auto it = _toAddedListeners.begin(); it != _toAddedListeners.end();) {
        EventListener* listener = *it;
        if (match(listener)) {
            // Not filed yet, so no node list holds it.
            listener->setRegistered(false);
            listener->setAssociatedNode(nullptr);
            it = _toAddedListeners.erase(it);
            listener->release();
        } else {
            ++it;
        }
    }
}

void EventDispatcher::removeEventListenersForListenerID(const std::string& listenerID)
{
    if (EventListenerVector* listeners = getListeners(listenerID)) {
        auto unregisterAll = [this](std::vector<EventListener*>* list) {
            if (!list) return;
            for (auto it = list->begin(); it != list->end();) {
                EventListener* listener = *it;
                if (listener == _tombstone) {
                    it = _inDispatch == 0 ? list->erase(it) : it + 1;
                    continue;
                }
                unregisterListener(listener);
                if (_inDispatch == 0) {
                    it = list->erase(it);
                    forgetFiledEntry(listener);
                } else {
                    _removedListeners.insert(listener);
                    ++it;
                }
            }
        };
        unregisterAll(listeners->getSceneGraphPriorityListeners());
        unregisterAll(listeners->getFixedPriorityListeners());
        _priorityDirtyFlagMap.erase(listenerID);
        if (_inDispatch == 0) {
            removeListenerVector(listenerID);
        } else {
            _idsToSweep.insert(listenerID);
        }
    }

    dropWaitingListeners([&](EventListener* listener) { return listener->getListenerID() == listenerID; });
}

void EventDispatcher::removeEventListenersForType(EventListener::Type listenerType)
{
    // Types 1 to 5, in type order; other types remove nothing.
    static const std::string* const removableIDs[] = {
        &EventListenerTouchOneByOne::LISTENER_ID, &EventListenerTouchAllAtOnce::LISTENER_ID,
        &EventListenerKeyboard::LISTENER_ID,      &EventListenerMouse::LISTENER_ID,
        &EventListenerAcceleration::LISTENER_ID,
    };
    const int index = static_cast<int>(listenerType) - 1;
    if (index < 0 || index >= static_cast<int>(sizeof(removableIDs) / sizeof(removableIDs[0]))) return;
    removeEventListenersForListenerID(*removableIDs[index]);
}

void EventDispatcher::removeEventListenersForTarget(Node* target, bool recursive)
{
    if (!target) return;
    if (!recursive) {
        removeEventListenersForNode(target);
        return;
    }
    for (Node* node : subtreeOf(target)) removeEventListenersForNode(node);
}

void EventDispatcher::removeEventListenersForNode(Node* target)
{
    _nodePriorityMap.erase(target);
    _dirtyNodes.erase(target);

    auto it = _nodeListenersMap.find(target);
    if (it != _nodeListenersMap.end()) {
        const std::vector<EventListener*> listeners = *it->second;
        for (EventListener* listener : listeners) removeEventListener(listener);
    }

    dropWaitingListeners([target](EventListener* listener) { return listener->getAssociatedNode() == target; });
}

void EventDispatcher::removeCustomEventListeners(const std::string& customEventName)
{
    removeEventListenersForListenerID(customEventName);
}

void EventDispatcher::removeAllEventListeners()
{
    std::vector<std::string> ids;
    for (const auto& entry : _listenerMap) {
        if (!_internalCustomListenerIDs.count(entry.first)) ids.push_back(entry.first);
    }
    for (const std::string& id : ids) removeEventListenersForListenerID(id);
}

// Pausing and priorities

void EventDispatcher::pauseEventListenersForTarget(Node* target, bool recursive)
{
    setPausedForTarget(target, true, recursive);
}

void EventDispatcher::resumeEventListenersForTarget(Node* target, bool recursive)
{
    setPausedForTarget(target, false, recursive);
}

void EventDispatcher::setPausedForTarget(Node* target, bool paused, bool recursive)
{
    if (!target) return;
    if (!recursive) {
        setPausedForNode(target, paused);
        return;
    }
    for (Node* node : subtreeOf(target)) setPausedForNode(node, paused);
}

void EventDispatcher::setPausedForNode(Node* target, bool paused)
{
    auto it = _nodeListenersMap.find(target);
    if (it != _nodeListenersMap.end()) {
        for (EventListener* listener : *it->second) listener->setPaused(paused);
    }
    for (EventListener* listener : _toAddedListeners) {
        if (listener->getAssociatedNode() == target) listener->setPaused(paused);
    }
    // Resumed nodes and their descendants are re-sorted before the next dispatch.
    if (!paused) setDirtyForNode(target);
}

void EventDispatcher::setPriority(EventListener* listener, int fixedPriority)
{
    if (!listener) return;
    for (auto& entry : _listenerMap) {
        std::vector<EventListener*>* fixed = entry.second->getFixedPriorityListeners();
        if (!fixed || std::find(fixed->begin(), fixed->end(), listener) == fixed->end()) continue;
        if (listener->getFixedPriority() != fixedPriority) {
            listener->setFixedPriority(fixedPriority);
            setDirty(entry.first, FIXED_PRIORITY);
        }
        return;
    }
}

// Sorting

void EventDispatcher::sortEventListeners(const std::string& listenerID)
{
    auto it = _priorityDirtyFlagMap.find(listenerID);
    if (it == _priorityDirtyFlagMap.end() || it->second == NONE) return;
    const uint32_t flags = it->second;
    it->second = NONE;

    if (flags & FIXED_PRIORITY) sortEventListenersOfFixedPriority(listenerID);
    if (flags & SCENE_GRAPH_PRIORITY) {
        if (Node* root = getRunningScene()) {
            sortEventListenersOfSceneGraphPriority(listenerID, root);
        } else {
            // No scene to rank the nodes by yet: sort at a later dispatch.
            _priorityDirtyFlagMap[listenerID] = SCENE_GRAPH_PRIORITY;
        }
    }
}

void EventDispatcher::sortEventListenersOfFixedPriority(const std::string& listenerID)
{
    EventListenerVector* listeners = getListeners(listenerID);
    if (!listeners) return;
    std::vector<EventListener*>* fixed = listeners->getFixedPriorityListeners();
    if (!fixed) return;
    std::sort(fixed->begin(), fixed->end(), [](EventListener* a, EventListener* b) {
        return a->getFixedPriority() < b->getFixedPriority();
    });
    ssize_t negatives = 0;
    for (EventListener* listener : *fixed) {
        if (listener->getFixedPriority() >= 0) break;
        ++negatives;
    }
    listeners->setGt0Index(negatives);
    noteSlots(fixed);
}

void EventDispatcher::sortEventListenersOfSceneGraphPriority(const std::string& listenerID, Node* rootNode)
{
    EventListenerVector* listeners = getListeners(listenerID);
    if (!listeners) return;
    std::vector<EventListener*>* sceneGraph = listeners->getSceneGraphPriorityListeners();
    if (!sceneGraph) return;

    _nodePriorityIndex = 0;
    _nodePriorityMap.clear();
    visitTarget(rootNode);
    // A node the traversal did not reach ranks 0, so its listeners come last.
    std::sort(sceneGraph->begin(), sceneGraph->end(), [this](EventListener* a, EventListener* b) {
        return _nodePriorityMap[a->getAssociatedNode()] > _nodePriorityMap[b->getAssociatedNode()];
    });
    noteSlots(sceneGraph);
}

// Dispatch

// Negative fixed priorities, then the scene-graph listeners (once per visible camera for touch and
// mouse events), then the positive fixed priorities; the first step that answers true ends it.
template <class Step>
void EventDispatcher::dispatchEventToListeners(EventListenerVector* listeners, Step& onEvent, bool perCamera)
{
    using event_dispatcher_detail::isCallable;
    std::vector<EventListener*>* fixed = listeners->getFixedPriorityListeners();
    std::vector<EventListener*>* sceneGraph = listeners->getSceneGraphPriorityListeners();

    // The bound of the negative part is read again after every call.
    ssize_t i = 0;
    if (fixed) {
        for (; i < std::min(listeners->getGt0Index(), static_cast<ssize_t>(fixed->size())); ++i) {
            EventListener* listener = (*fixed)[static_cast<size_t>(i)];
            if (isCallable(listener) && onEvent(listener)) return;
        }
    }
    if (sceneGraph && !perCamera) {
        for (size_t j = 0; j < sceneGraph->size(); ++j) {
            EventListener* listener = (*sceneGraph)[j];
            if (isCallable(listener) && onEvent(listener)) return;
        }
    } else if (sceneGraph && getRunningScene()) {
        std::vector<EventListener*> snapshot;
        snapshot.reserve(sceneGraph->size());
        for (EventListener* listener : *sceneGraph) {
            if (isCallable(listener)) snapshot.push_back(listener);
        }
        if (dispatchToSceneGraphListenersPerCamera(snapshot, onEvent)) return;
    }
    if (fixed) {
        const ssize_t size = static_cast<ssize_t>(fixed->size());
        for (; i < size; ++i) {
            EventListener* listener = (*fixed)[static_cast<size_t>(i)];
            if (isCallable(listener) && onEvent(listener)) return;
        }
    }
}

void EventDispatcher::dispatchEvent(Event* event)
{
    if (_inDispatch == 0 && !_idsToSweep.empty()) sweepRemovedListeners();
    if (!_isEnabled || !event) return;
    updateDirtyFlagForSceneGraph();
    event_dispatcher_detail::DispatchGuard guard(_inDispatch);

    if (event->getType() == Event::Type::TOUCH) {
        dispatchTouchEvent(event);
        forgetFinishedTouches(static_cast<EventTouch*>(event));
        return;
    }

    // A fixed id or the event's own name, so it outlives the removal of its map entry.
    const std::string& listenerID = event_dispatcher_detail::listenerIDFor(event);
    EventListenerVector* listeners = getListeners(listenerID);
    if (!listeners) {
        // Nobody listens (the director's own events, most frames): there is nothing to sort or
        // clean up, and no list to sweep, since a list is left empty only by a dispatch to its own
        // id, which sweeps it at once. Listeners waiting to be filed still are.
        if (!_toAddedListeners.empty()) updateListeners(event);
        return;
    }
    sortEventListeners(listenerID);
    auto onEvent = [event](EventListener* listener) {
        event->setCurrentTarget(listener->getAssociatedNode());
        if (listener->_onEvent) listener->_onEvent(event);
        return event->isStopped();
    };
    dispatchEventToListeners(listeners, onEvent, event->getType() == Event::Type::MOUSE);
    updateListeners(event);
}

void EventDispatcher::dispatchCustomEvent(const std::string& eventName, void* optionalUserData)
{
    EventCustom event(eventName);
    event.setUserData(optionalUserData);
    dispatchEvent(&event);
}

void EventDispatcher::dispatchTouchEvent(Event* event)
{
    const std::string& oneByOneID = EventListenerTouchOneByOne::LISTENER_ID;
    const std::string& allAtOnceID = EventListenerTouchAllAtOnce::LISTENER_ID;
    sortEventListeners(oneByOneID);
    sortEventListeners(allAtOnceID);

    EventListenerVector* oneByOneListeners = getListeners(oneByOneID);
    EventListenerVector* allAtOnceListeners = getListeners(allAtOnceID);
    if (!oneByOneListeners && !allAtOnceListeners) return;

    auto* touchEvent = static_cast<EventTouch*>(event);
    const bool needsMutableSet = oneByOneListeners && allAtOnceListeners;
    const std::vector<Touch*> originalTouches = touchEvent->getTouches();
    std::vector<Touch*> mutableTouches = originalTouches;

    if (oneByOneListeners) {
        auto mutableTouchesIter = mutableTouches.begin();
        for (Touch* touch : originalTouches) {
            bool isSwallowed = false;
            ListenerStep onTouchEvent = [&](EventListener* l) -> bool {
                // A custom listener named like the touch id is filed here too: it takes no touches.
                if (l->getType() != EventListener::Type::TOUCH_ONE_BY_ONE) return false;
                auto* listener = static_cast<EventListenerTouchOneByOne*>(l);
                if (!listener->isRegistered()) return false;

                event->setCurrentTarget(listener->getAssociatedNode());
                bool isClaimed = false;
                std::vector<Touch*>& claimed = listener->_claimedTouches;
                const EventTouch::EventCode code = touchEvent->getEventCode();
                if (code == EventTouch::EventCode::BEGAN) {
                    if (listener->onTouchBegan) {
                        isClaimed = listener->onTouchBegan(touch, event);
                        if (isClaimed && listener->isRegistered()) claimed.push_back(touch);
                    }
                } else if (std::find(claimed.begin(), claimed.end(), touch) != claimed.end()) {
                    isClaimed = true;
                    auto unclaim = [&] {
                        if (!listener->isRegistered()) return;
                        auto it = std::find(claimed.begin(), claimed.end(), touch);
                        if (it != claimed.end()) claimed.erase(it);
                    };
                    switch (code) {
                    case EventTouch::EventCode::MOVED:
                        if (listener->onTouchMoved) listener->onTouchMoved(touch, event);
                        break;
                    case EventTouch::EventCode::ENDED:
                        if (listener->onTouchEnded) listener->onTouchEnded(touch, event);
                        unclaim();
                        break;
                    case EventTouch::EventCode::CANCELLED:
                        if (listener->onTouchCancelled) listener->onTouchCancelled(touch, event);
                        unclaim();
                        break;
                    default:
                        break;
                    }
                }

                if (event->isStopped()) {
                    updateListeners(event);
                    return true;
                }
                if (isClaimed && listener->isRegistered() && listener->_needSwallow) {
                    if (needsMutableSet) {
                        mutableTouchesIter = mutableTouches.erase(mutableTouchesIter);
                        isSwallowed = true;
                    }
                    return true;
                }
                return false;
            };
            dispatchEventToListeners(oneByOneListeners, onTouchEvent, true);
            if (event->isStopped()) return;
            if (!isSwallowed) ++mutableTouchesIter;
        }
    }

    if (allAtOnceListeners && !mutableTouches.empty()) {
        ListenerStep onTouchesEvent = [&](EventListener* l) -> bool {
            if (l->getType() != EventListener::Type::TOUCH_ALL_AT_ONCE) return false;
            auto* listener = static_cast<EventListenerTouchAllAtOnce*>(l);
            if (!listener->isRegistered()) return false;

            event->setCurrentTarget(listener->getAssociatedNode());
            switch (touchEvent->getEventCode()) {
            case EventTouch::EventCode::BEGAN:
                if (listener->onTouchesBegan) listener->onTouchesBegan(mutableTouches, event);
                break;
            case EventTouch::EventCode::MOVED:
                if (listener->onTouchesMoved) listener->onTouchesMoved(mutableTouches, event);
                break;
            case EventTouch::EventCode::ENDED:
                if (listener->onTouchesEnded) listener->onTouchesEnded(mutableTouches, event);
                break;
            case EventTouch::EventCode::CANCELLED:
                if (listener->onTouchesCancelled) listener->onTouchesCancelled(mutableTouches, event);
                break;
            default:
                break;
            }
            if (event->isStopped()) {
                updateListeners(event);
                return true;
            }
            return false;
        };
        dispatchEventToListeners(allAtOnceListeners, onTouchesEvent, true);
        if (event->isStopped()) return;
    }

    updateListeners(event);
}

void EventDispatcher::forgetFinishedTouches(EventTouch* event)
{
    const EventTouch::EventCode code = event->getEventCode();
    if (code != EventTouch::EventCode::ENDED && code != EventTouch::EventCode::CANCELLED) return;
    EventListenerVector* listeners = getListeners(EventListenerTouchOneByOne::LISTENER_ID);
    if (!listeners) return;
    const std::vector<Touch*>& finished = event->getTouches();
    auto forget = [&finished](std::vector<EventListener*>* list) {
        if (!list) return;
        for (EventListener* l : *list) {
            if (l->getType() != EventListener::Type::TOUCH_ONE_BY_ONE) continue;
            std::vector<Touch*>& claimed = static_cast<EventListenerTouchOneByOne*>(l)->_claimedTouches;
            claimed.erase(std::remove_if(claimed.begin(), claimed.end(),
                                         [&finished](Touch* t) {
                                             return std::find(finished.begin(), finished.end(), t) != finished.end();
                                         }),
                          claimed.end());
        }
    };
    forget(listeners->getSceneGraphPriorityListeners());
    forget(listeners->getFixedPriorityListeners());
}

void EventDispatcher::updateListenersForID(const std::string& listenerID)
{
    sweepListenersForID(listenerID);
}

void EventDispatcher::updateListeners(Event* event)
{
    // Nested dispatches leave the clean-up to the outermost one.
    if (_inDispatch > 1) return;

    if (event->getType() == Event::Type::TOUCH) {
        updateListenersForID(EventListenerTouchOneByOne::LISTENER_ID);
        updateListenersForID(EventListenerTouchAllAtOnce::LISTENER_ID);
    } else {
        updateListenersForID(event_dispatcher_detail::listenerIDFor(event));
    }

    for (auto it = _listenerMap.begin(); it != _listenerMap.end();) {
        if (it->second->empty()) {
            _priorityDirtyFlagMap.erase(it->first);
            delete it->second;
            it = _listenerMap.erase(it);
        } else {
            ++it;
        }
    }

    if (!_toAddedListeners.empty()) {
        // The retains taken when they were registered carry over to their filing.
        std::vector<EventListener*> waiting;
        waiting.swap(_toAddedListeners);
        _toAddedListeners.reserve(event_dispatcher_detail::kToAddCapacity);
        for (EventListener* listener : waiting) forceAddEventListener(listener);
    }
}

} // namespace vexel
