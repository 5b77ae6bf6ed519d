#include "vexel/core/VXEventMouse.h"

#include "vexel/core/VXTouch.h"

namespace vexel {

void EventMouse::setCursorPosition(float x, float y)
{
    _x = x;
    _y = y;
    _prevPoint = _point;
    _point = Vec2(x, y);
    if (!_startPointCaptured) {
        _startPoint = _point;
        _startPointCaptured = true;
    }
}

Vec2 EventMouse::getLocation() const
{
    return convertViewToGL(_point);
}

Vec2 EventMouse::getPreviousLocation() const
{
    return convertViewToGL(_prevPoint);
}

Vec2 EventMouse::getStartLocation() const
{
    return convertViewToGL(_startPoint);
}

} // namespace vexel
