#pragma once

#include <string>

#include "vexel/core/VXRef.h"
#include "vexel/core/VXRefLink.h"

namespace vexel {

class Node;

// A named piece of behaviour attached to a node, which passes its enter, exit and update on.
// The engine's own component does nothing with them; one made while the JavaScript host is the
// script engine forwards each to the script host. Main thread only.
class Component : public Ref {
public:
    static Component* create();
    ~Component() override;

    virtual bool init() { return true; }
    virtual void onEnter();
    virtual void onExit();
    virtual void onAdd();
    virtual void onRemove();
    virtual void update(float delta);
    virtual bool serialize(void* data);
    virtual bool isEnabled() const { return _enabled; }
    virtual void setEnabled(bool enabled) { _enabled = enabled; }

    const std::string& getName() const { return _name; }
    void setName(const std::string& name) { _name = name; }
    Node* getOwner() const { return _owner; }
    void setOwner(Node* owner);

protected:
    Component();

    // Hands the event to the script host (kind 2 only), unless the call came from a script.
    void sendComponentEventToScript(int action);

    // Not retained: the owner keeps its components; one set by hand is forgotten when it dies.
    Node* _owner = nullptr;
    RefPointerLink<Node> _ownerLink{&_owner};
    std::string _name;
    bool _enabled = true;
    int _scriptType = 0;
};

} // namespace vexel
