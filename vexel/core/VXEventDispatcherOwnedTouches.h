#pragma once

#include "vexel/core/VXEventListenerTouch.h"

namespace vexel {

class Event;
class Touch;

// Points the four callbacks of a one-by-one touch listener at the owner's touch phases. A phase's
// code may take the owner out of the scene (a "close" button does): the owner lives until that
// code has finished.
template <typename Owner>
void forwardTouchesKeepingOwner(EventListenerTouchOneByOne* listener, Owner* owner)
{
    listener->onTouchBegan = [owner](Touch* touch, Event* event) {
        owner->retain();
        const bool claimed = owner->onTouchBegan(touch, event);
        owner->release();
        return claimed;
    };
    listener->onTouchMoved = [owner](Touch* touch, Event* event) {
        owner->retain();
        owner->onTouchMoved(touch, event);
        owner->release();
    };
    listener->onTouchEnded = [owner](Touch* touch, Event* event) {
        owner->retain();
        owner->onTouchEnded(touch, event);
        owner->release();
    };
    listener->onTouchCancelled = [owner](Touch* touch, Event* event) {
        owner->retain();
        owner->onTouchCancelled(touch, event);
        owner->release();
    };
}

} // namespace vexel
