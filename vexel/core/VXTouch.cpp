#include "vexel/core/VXTouch.h"

#include "vexel/core/VXDirector.h"

namespace vexel {

Vec2 convertViewToGL(const Vec2& pointInView)
{
    Director* director = Director::getInstanceIfCreated();
    return director ? director->convertToGL(pointInView) : pointInView;
}

void Touch::setTouchInfo(int id, float x, float y)
{
    _id = id;
    _prevPoint = _point;
    _point = Vec2(x, y);
    if (!_startPointCaptured) {
        _startPoint = _point;
        _startPointCaptured = true;
        _prevPoint = _point;
    }
}

} // namespace vexel
