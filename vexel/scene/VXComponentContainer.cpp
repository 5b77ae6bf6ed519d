#include "vexel/scene/VXComponentContainer.h"

#include <new>

#include "vexel/scene/VXComponent.h"
#include "vexel/scene/VXNode.h"

namespace vexel {

ComponentContainer::~ComponentContainer()
{
    if (!_components) return;
    for (auto& entry : *_components) entry.second->release();
    delete _components;
    _components = nullptr;
}

Component* ComponentContainer::get(const std::string& name) const
{
    if (!_components) return nullptr;
    auto found = _components->find(name);
    return found == _components->end() ? nullptr : found->second;
}

bool ComponentContainer::add(Component* component)
{
    if (!component) return false;
    if (!_components) {
        _components = new (std::nothrow) ComponentMap();
        if (!_components) return false;
    }
    if (_components->count(component->getName()) != 0) return false;
    component->setOwner(_owner);
    _components->emplace(component->getName(), component);
    component->retain();
    component->onAdd();
    return true;
}

void ComponentContainer::detach(const std::string& name, Component* component)
{
    component->retain();
    component->onRemove();
    component->setOwner(nullptr);
    if (_components) {
        auto found = _components->find(name);
        if (found != _components->end() && found->second == component) {
            _components->erase(found);
            component->release();
        }
    }
    component->release();
}

bool ComponentContainer::remove(const std::string& name)
{
    Component* component = get(name);
    if (!component) return false;
    // A copy: the key lives in the map entry that detach erases.
    detach(std::string(name), component);
    return true;
}

bool ComponentContainer::remove(Component* component)
{
    if (!_components) return false;
    for (auto& entry : *_components) {
        if (entry.second != component) continue;
        detach(std::string(entry.first), component);
        break;
    }
    return true;
}

void ComponentContainer::removeAll()
{
    if (!_components) return;
    // Taken out first: a component's onRemove may call back into this container.
    ComponentMap* components = _components;
    _components = nullptr;
    for (auto& entry : *components) {
        entry.second->onRemove();
        entry.second->setOwner(nullptr);
    }
    for (auto& entry : *components) entry.second->release();
    delete components;
    if (_owner) _owner->unscheduleUpdate();
}

std::vector<Component*> ComponentContainer::retainedSnapshot() const
{
    std::vector<Component*> snapshot;
    if (!_components) return snapshot;
    snapshot.reserve(_components->size());
    for (auto& entry : *_components) {
        entry.second->retain();
        snapshot.push_back(entry.second);
    }
    return snapshot;
}

bool ComponentContainer::isAttached(Component* component) const
{
    // Removal clears the owner, so this holds even for a component renamed after it was added.
    return _components && component->getOwner() == _owner;
}

void ComponentContainer::visit(float delta)
{
    if (!_components) return;
    // The owner is kept alive so that this container, which it owns, outlives the walk.
    Node* owner = _owner;
    if (owner) owner->retain();
    std::vector<Component*> snapshot = retainedSnapshot();
    for (Component* component : snapshot) {
        if (isAttached(component)) component->update(delta);
    }
    for (Component* component : snapshot) component->release();
    // Last: releasing the owner may delete it, and this container with it.
    if (owner) owner->release();
}

void ComponentContainer::onEnter()
{
    std::vector<Component*> snapshot = retainedSnapshot();
    for (Component* component : snapshot) {
        if (isAttached(component)) component->onEnter();
    }
    for (Component* component : snapshot) component->release();
}

void ComponentContainer::onExit()
{
    std::vector<Component*> snapshot = retainedSnapshot();
    for (Component* component : snapshot) {
        if (isAttached(component)) component->onExit();
    }
    for (Component* component : snapshot) component->release();
}

} // namespace vexel
