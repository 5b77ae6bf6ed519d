#include "vexel/core/VXEventTouch.h"

namespace vexel {

EventTouch::EventTouch() : Event(Type::TOUCH)
{
    _touches.reserve(MAX_TOUCHES);
}

} // namespace vexel
