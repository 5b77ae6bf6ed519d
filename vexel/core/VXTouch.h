#pragma once

#include "vexel/core/VXRef.h"
#include "vexel/math/VXVec2.h"

namespace vexel {

// View coordinates (design units, origin top left, y down) to GL coordinates (origin bottom left).
// This is Director::convertToGL; without a director (or its GL view) it is the identity.
Vec2 convertViewToGL(const Vec2& pointInView);

// One finger on the screen, made by the GL view when the finger goes down and kept until it is
// lifted or cancelled. Events carry touches without owning them.
class Touch : public Ref {
public:
    // How a layer takes touches: all at once (multi-touch handlers) or one by one.
    enum class DispatchMode : int32_t { ALL_AT_ONCE = 0, ONE_BY_ONE = 1 };

    Touch() = default;

    // The first call captures the start point and also makes it the previous point, so the first
    // delta of a new touch is zero.
    void setTouchInfo(int id, float x, float y);

    int getID() const { return _id; }

    Vec2 getLocationInView() const { return _point; }
    Vec2 getPreviousLocationInView() const { return _prevPoint; }
    Vec2 getStartLocationInView() const { return _startPoint; }

    Vec2 getLocation() const { return convertViewToGL(_point); }
    Vec2 getPreviousLocation() const { return convertViewToGL(_prevPoint); }
    Vec2 getStartLocation() const { return convertViewToGL(_startPoint); }
    // A GL-coordinate difference: its y sign is opposite to the view-coordinate difference.
    Vec2 getDelta() const { return getLocation() - getPreviousLocation(); }

private:
    int _id = 0;
    bool _startPointCaptured = false;
    Vec2 _startPoint;
    Vec2 _point;
    Vec2 _prevPoint;
};

} // namespace vexel
