#include "vexel/editor-support/vexelstudio/VXComController.h"

#include <new>

#include "vexel/core/VXObjectFactory.h"
#include "vexel/scene/VXNode.h"

namespace vexelstudio {

const char* const ComController::kComponentName = "VXComController";

namespace {

vexel::Ref* createComController() { return ComController::create(); }
const vexel::ObjectFactory::TInfo s_comControllerRegistration("ComController", &createComController);

} // namespace

ComController::ComController() { setName(kComponentName); }

ComController* ComController::create()
{
    return vexel::createAutoreleased(new (std::nothrow) ComController(), [](ComController* c) { return c->init(); });
}

void ComController::onEnter()
{
    if (vexel::Node* owner = getOwner()) owner->scheduleUpdate();
}

void ComController::onAdd()
{
    if (vexel::Node* owner = getOwner()) owner->scheduleUpdate();
}

} // namespace vexelstudio
