#include "vexel/scene/VXComponent.h"

#include <new>

#include "vexel/core/VXScriptEngineManager.h"
#include "vexel/core/VXScriptEngineProtocol.h"
#include "vexel/scene/VXNode.h"

namespace vexel {

Component::Component()
{
    ScriptEngineManager* manager = ScriptEngineManager::getInstanceIfCreated();
    ScriptEngineProtocol* engine = manager ? manager->getScriptEngine() : nullptr;
    _scriptType = engine ? engine->getEngineKind() : kScriptTypeNone;
}

Component::~Component() = default;

Component* Component::create()
{
    return createAutoreleased(new (std::nothrow) Component(), [](Component* component) { return component->init(); });
}

void Component::sendComponentEventToScript(int action)
{
    if (_scriptType != kScriptTypeJavascript) return;
    ScriptEngineManager* manager = ScriptEngineManager::getInstanceIfCreated();
    ScriptEngineProtocol* engine = manager ? manager->getScriptEngine() : nullptr;
    if (!engine) return;
    if (engine->isInScriptCall()) {
        engine->setInScriptCall(false);
        return;
    }
    BasicScriptData data(this, &action);
    ScriptEvent event(kComponentEvent, &data);
    engine->handleScriptEvent(&event);
}

void Component::onEnter() { sendComponentEventToScript(kComponentOnEnter); }
void Component::onExit() { sendComponentEventToScript(kComponentOnExit); }
void Component::setOwner(Node* owner)
{
    _ownerLink.set(owner);
}

void Component::onAdd() { sendComponentEventToScript(kComponentOnAdd); }
void Component::onRemove() { sendComponentEventToScript(kComponentOnRemove); }

void Component::update(float delta)
{
    // The script's update gets no elapsed time.
    (void)delta;
    sendComponentEventToScript(kComponentOnUpdate);
}

bool Component::serialize(void* data)
{
    (void)data;
    return true;
}

} // namespace vexel
