#pragma once

#include <string>
#include <unordered_map>
#include <vector>

namespace vexel {

class Component;
class Node;

// A node's components by name, each retained once. The walk order follows the hashing of the
// names, not the order of addition. Components may add or remove components (their own included)
// from their callbacks: a walk sees the components attached when it started that are still
// attached when their turn comes. Main thread only.
class ComponentContainer {
public:
    explicit ComponentContainer(Node* owner) : _owner(owner) {}
    virtual ~ComponentContainer();

    virtual Component* get(const std::string& name) const;
    // False for null or for a name already in use (the component is then left untouched).
    virtual bool add(Component* component);
    // False without a component of that name.
    virtual bool remove(const std::string& name);
    // True whenever the container has components, whether or not this one was among them.
    virtual bool remove(Component* component);
    // Ends with the owner's per-frame update unscheduled.
    virtual void removeAll();
    virtual void visit(float delta);
    virtual void onEnter();
    virtual void onExit();

    bool isEmpty() const { return !_components || _components->empty(); }

protected:
    using ComponentMap = std::unordered_map<std::string, Component*>;

    // Retained copies of the attached components, for walks that callbacks may change.
    std::vector<Component*> retainedSnapshot() const;
    bool isAttached(Component* component) const;
    // onRemove, the owner cleared, then the map's reference dropped (unless a callback already did).
    void detach(const std::string& name, Component* component);

    ComponentMap* _components = nullptr;
    Node* _owner = nullptr; // not retained
};

} // namespace vexel
