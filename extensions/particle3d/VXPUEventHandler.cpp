#include "extensions/particle3d/VXPUEventHandler.h"

namespace vexel {

void PUEventHandler::copyAttributesTo(PUEventHandler* target) const
{
    target->_name = _name;
    target->_eventHandlerType = _eventHandlerType;
    target->_parentObserver = _parentObserver;
    target->_eventHandlerScale = _eventHandlerScale;
}

} // namespace vexel
