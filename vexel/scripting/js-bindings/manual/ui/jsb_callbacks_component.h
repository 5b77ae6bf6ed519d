#pragma once

#include <jsapi.h>

#include <string>

#include "vexel/core/VXVector.h"
#include "vexel/scene/VXComponent.h"

namespace vexel {
class __Dictionary;
class Node;
}

// The engine objects that the bindings make for one node's script callbacks (listener wrappers,
// delegates, data sources, control targets), kept by the node's component named "JSB_Callbacks"
// and not by anything a script can replace, such as the node's user object. The node itself keeps
// weak links to them: taking the component off lets them go, and the node's links clear.
class CallbacksComponent : public vexel::Component {
public:
    static constexpr const char* kName = "JSB_Callbacks";

    // The node's component, made and attached when it has none; null when the node holds a component
    // of that name that the bindings did not make (the name is theirs), or when none could be made.
    static CallbacksComponent* of(vexel::Node* node);
    ~CallbacksComponent() override;
    // Taken off its node, it lets go of everything at once, so the node has no callbacks left.
    void onRemove() override;

    // Keeps `object` under `key`, letting go of the one kept there before.
    void store(const std::string& key, vexel::Ref* object);
    vexel::Ref* objectForKey(const std::string& key) const;
    // Keeps `object` with the others added, for callbacks of which a node may have any number.
    void add(vexel::Ref* object);

private:
    CallbacksComponent();

    vexel::__Dictionary* _keyed;
    vexel::Vector<vexel::Ref*> _added;
};

// The node's callbacks component for the binding `function` of the source file `source`; when there
// is none to have, the binding's failure report (the node holds a foreign component of that name) or
// an out-of-memory error, and null.
CallbacksComponent* jsb_callbacks_component(JSContext* cx, vexel::Node* node, const char* source, int line,
                                            const char* function);
