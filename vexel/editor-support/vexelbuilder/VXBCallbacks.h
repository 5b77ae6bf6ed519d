#pragma once

// The interfaces a document's outlets, custom properties and callbacks are resolved through. They are
// mixed into node or owner classes; the reader finds them with a run-time type test on a Ref.

#include <string>

#include "vexel/actions/VXActionInstant.h"
#include "vexel/core/VXRef.h"
#include "vexel/core/VXValue.h"
#include "extensions/gui/VXControl.h"

namespace vexel {
class Node;
}

namespace vexelbuilder {

class NodeLoader;

// A menu item's handler: a member function of the target taking the sender.
using SEL_MenuHandler = void (vexel::Ref::*)(vexel::Ref* sender);

class NodeLoaderListener {
public:
    virtual ~NodeLoaderListener() = default;
    virtual void nodeLoaded(vexel::Node* node, NodeLoader* loader) = 0;
};

class VXBMemberVariableAssigner {
public:
    virtual ~VXBMemberVariableAssigner() = default;
    virtual bool assignMemberVariable(vexel::Ref* target, const std::string& name, vexel::Node* node) = 0;
    virtual bool assignCustomProperty(vexel::Ref* target, const std::string& name, const vexel::Value& value)
    {
        (void)target, (void)name, (void)value;
        return false;
    }
};

class VXBSelectorResolver {
public:
    virtual ~VXBSelectorResolver() = default;
    virtual SEL_MenuHandler resolveMenuItemSelector(vexel::Ref* target, const std::string& name) = 0;
    virtual vexel::SEL_CallFuncN resolveCallFuncSelector(vexel::Ref* target, const std::string& name)
    {
        (void)target, (void)name;
        return nullptr;
    }
    virtual vexel::extension::ControlHandler resolveControlSelector(vexel::Ref* target, const std::string& name) = 0;
};

} // namespace vexelbuilder
