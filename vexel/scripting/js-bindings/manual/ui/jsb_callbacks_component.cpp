#include "vexel/scripting/js-bindings/manual/ui/jsb_callbacks_component.h"

#include <new>

#include "vexel/core/VXDictionary.h"
#include "vexel/scene/VXNode.h"
#include "vexel/scripting/js-bindings/auto/VXBindingSupport.h"

using namespace vexel;

namespace {

const char* const kForeignComponent = "the node's component named JSB_Callbacks is not the bindings' own";

} // namespace

CallbacksComponent* CallbacksComponent::of(Node* node)
{
    if (!node) return nullptr;
    if (Component* named = node->getComponent(kName)) return dynamic_cast<CallbacksComponent*>(named);
    auto* component = new (std::nothrow) CallbacksComponent();
    if (!component) return nullptr;
    component->autorelease();
    if (!component->_keyed || !node->addComponent(component)) return nullptr;
    return component;
}

CallbacksComponent::CallbacksComponent() : _keyed(new (std::nothrow) __Dictionary())
{
    setName(kName);
}

CallbacksComponent::~CallbacksComponent()
{
    VX_SAFE_RELEASE(_keyed);
}

void CallbacksComponent::onRemove()
{
    if (_keyed) _keyed->removeAllObjects();
    _added.clear();
    Component::onRemove();
}

void CallbacksComponent::store(const std::string& key, Ref* object)
{
    if (_keyed) _keyed->setObject(object, key);
}

Ref* CallbacksComponent::objectForKey(const std::string& key) const
{
    return _keyed ? _keyed->objectForKey(key) : nullptr;
}

void CallbacksComponent::add(Ref* object)
{
    _added.pushBack(object);
}

CallbacksComponent* jsb_callbacks_component(JSContext* cx, Node* node, const char* source, int line, const char* function)
{
    if (CallbacksComponent* component = CallbacksComponent::of(node)) return component;
    if (node && node->getComponent(CallbacksComponent::kName)) {
        jsb_precondition_failed(cx, source, line, function, kForeignComponent);
    } else {
        JS_ReportOutOfMemory(cx);
    }
    return nullptr;
}
