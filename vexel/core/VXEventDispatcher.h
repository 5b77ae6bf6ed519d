#pragma once

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "vexel/core/VXEventListener.h"
#include "vexel/core/VXRef.h"

namespace vexel {

class Event;
class EventCustom;
class EventListenerCustom;
class EventTouch;
class Node;

// Holds every registered listener, ordered by fixed priority or by the drawing order of their
// nodes, and calls them in that order when an event arrives, until one stops the event. Listeners
// may add, remove, pause and resume listeners and dispatch further events from their callbacks:
// structural changes wait until the outermost dispatch ends. Engine thread only.
class EventDispatcher : public Ref {
public:
    static EventDispatcher* create();

    EventDispatcher();
    ~EventDispatcher() override;

    // Scene-graph listeners follow their node's drawing order; the node must not be null.
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    // Lower priorities are called first; 0 is reserved for scene-graph listeners and refused.
    void addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority);
    // Registers a custom listener at priority 1 and returns it (autoreleased).
    EventListenerCustom* addCustomEventListener(const std::string& eventName,
                                                const std::function<void(EventCustom*)>& callback);

    void removeEventListener(EventListener* listener);
    void removeEventListenersForType(EventListener::Type listenerType);
    void removeEventListenersForTarget(Node* target, bool recursive = false);
    void removeCustomEventListeners(const std::string& customEventName);
    // Leaves the listeners of the internal custom event ids in place.
    void removeAllEventListeners();

    void pauseEventListenersForTarget(Node* target, bool recursive = false);
    void resumeEventListenersForTarget(Node* target, bool recursive = false);

    void setPriority(EventListener* listener, int fixedPriority);

    void setEnabled(bool isEnabled) { _isEnabled = isEnabled; }
    bool isEnabled() const { return _isEnabled; }

    void dispatchEvent(Event* event);
    void dispatchCustomEvent(const std::string& eventName, void* optionalUserData = nullptr);

    // Marks the node and its descendants that have listeners for re-sorting.
    void setDirtyForNode(Node* node);

private:
    // The listeners of one listener id: fixed-priority ones (negative priorities first after
    // sorting) and scene-graph ones. Lists are made on first use.
    class EventListenerVector {
    public:
        EventListenerVector() = default;
        ~EventListenerVector();
        EventListenerVector(const EventListenerVector&) = delete;
        EventListenerVector& operator=(const EventListenerVector&) = delete;

        size_t size() const;
        bool empty() const;
        void push_back(EventListener* listener);
        void clearSceneGraphListeners();
        void clearFixedListeners();

        std::vector<EventListener*>* getFixedPriorityListeners() const { return _fixedListeners; }
        std::vector<EventListener*>* getSceneGraphPriorityListeners() const { return _sceneGraphListeners; }
        ssize_t getGt0Index() const { return _gt0Index; }
        void setGt0Index(ssize_t index) { _gt0Index = index; }

    private:
        std::vector<EventListener*>* _fixedListeners = nullptr;
        std::vector<EventListener*>* _sceneGraphListeners = nullptr;
        ssize_t _gt0Index = 0;
    };

    enum DirtyFlag : uint32_t {
        NONE = 0,
        FIXED_PRIORITY = 1 << 0,
        SCENE_GRAPH_PRIORITY = 1 << 1,
        ALL = FIXED_PRIORITY | SCENE_GRAPH_PRIORITY,
    };

    using ListenerStep = std::function<bool(EventListener*)>;

    void addEventListener(EventListener* listener);
    void forceAddEventListener(EventListener* listener);
    EventListenerVector* getListeners(const std::string& listenerID) const;
    void associateNodeAndEventListener(Node* node, EventListener* listener);
    void dissociateNodeAndEventListener(Node* node, EventListener* listener);
    // Registered false and the node link dropped; the listener stays filed.
    void unregisterListener(EventListener* listener);
    // Erases the removed and unregistered entries of the id's lists and releases each; true when the
    // id's lists are left empty.
    bool sweepListenersForID(const std::string& listenerID);
    // Sweeps every id a removal left entries in.
    void sweepRemovedListeners();
    // One entry of the listener left its list: its retain goes.
    void forgetFiledEntry(EventListener* listener);
    // Gives the only entry of a listener filed once to the tombstone; false when it has no such entry.
    bool buryFiledEntry(EventListener* listener);
    void noteSlots(const std::vector<EventListener*>* list);
    // Unregisters, releases and forgets the matching listeners that wait to be filed.
    void dropWaitingListeners(const std::function<bool(EventListener*)>& match);
    void setPausedForTarget(Node* target, bool paused, bool recursive);
    void setPausedForNode(Node* target, bool paused);
    void removeEventListenersForNode(Node* target);
    void setDirty(const std::string& listenerID, DirtyFlag flag);
    void updateDirtyFlagForSceneGraph();
    void removeEventListenersForListenerID(const std::string& listenerID);
    void removeListenerVector(const std::string& listenerID);
    void sortEventListeners(const std::string& listenerID);
    void sortEventListenersOfFixedPriority(const std::string& listenerID);
    void sortEventListenersOfSceneGraphPriority(const std::string& listenerID, Node* rootNode);
    template <class Step>
    void dispatchEventToListeners(EventListenerVector* listeners, Step& onEvent, bool perCamera);
    void dispatchTouchEvent(Event* event);
    // Ended and cancelled touches leave the claimed lists of every listener, paused ones included:
    // the GL view deletes the touch right after this dispatch.
    void forgetFinishedTouches(EventTouch* event);
    void updateListeners(Event* event);
    void updateListenersForID(const std::string& listenerID);

    // What the dispatcher needs from the scene graph, kept in VXEventDispatcherSceneGraph.cpp.
    static bool isNodeRunning(Node* node);
    // The node and everything below it, parents before their children, children in order.
    static std::vector<Node*> subtreeOf(Node* node);
    static Node* getRunningScene();
    // Ranks every node below the root that has listeners into the node priority map.
    void visitTarget(Node* root);
    // Calls onEvent on the listeners once per visible camera of the running scene, last camera
    // first, with that camera as the visiting one; true when a call stopped the walk.
    bool dispatchToSceneGraphListenersPerCamera(const std::vector<EventListener*>& listeners,
                                                const ListenerStep& onEvent);

    std::unordered_map<std::string, EventListenerVector*> _listenerMap;
    std::unordered_map<std::string, uint32_t> _priorityDirtyFlagMap;
    std::unordered_map<Node*, std::vector<EventListener*>*> _nodeListenersMap;
    std::unordered_map<Node*, int> _nodePriorityMap;
    std::unordered_map<float, std::vector<Node*>> _globalZOrderNodeMap;
    std::vector<EventListener*> _toAddedListeners; // retained
    // How many entries of the lists hold each listener, so that a removal finds it without a search.
    std::unordered_map<EventListener*, unsigned> _filedEntries;
    // Where in its list a listener filed once was last put; checked before use, as lists reorder.
    std::unordered_map<EventListener*, size_t> _slots;
    // Removing one of many would shift all after it, each time: a listener removed outside a
    // dispatch gives its entry to the tombstone (never registered) and is let go of at once; one
    // removed during a dispatch, or filed twice, keeps its entries, unregistered. The next dispatch
    // sweeps both from the lists of the ids named here.
    EventListener* _tombstone = nullptr;
    std::unordered_set<EventListener*> _removedListeners;
    std::set<std::string> _idsToSweep;
    std::set<Node*> _dirtyNodes;
    // Nodes with children whose whole subtrees are among the dirty nodes already, as far as they
    // have listeners: a later mark stops at them. True until the dirty nodes are taken, or any tree
    // changes (which the tree generation it was built at tells).
    std::unordered_set<Node*> _markedSubtrees;
    uint64_t _markedGeneration = 0;
    int _inDispatch = 0;
    bool _isEnabled = false;
    int _nodePriorityIndex = 0;
    std::set<std::string> _internalCustomListenerIDs;
};

} // namespace vexel
