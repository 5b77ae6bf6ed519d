#include "vexel/editor-support/vexelstudio/VXInputDelegate.h"

#include "vexel/core/VXDirector.h"
#include "vexel/core/VXEventDispatcher.h"
#include "vexel/core/VXEventListenerAcceleration.h"
#include "vexel/core/VXEventListenerKeyboard.h"
#include "vexel/core/VXEventListenerTouch.h"
#include "vexel/platform/VXDevice.h"

using vexel::Event;
using vexel::Touch;

namespace vexelstudio {
namespace {

// Delegates that have the accelerometer on. The device's accelerometer stays on while any has it,
// so that one delegate switching off (or going away) does not take it from the others.
int s_accelerometerUsers = 0;

vexel::EventDispatcher* inputDispatcher()
{
    vexel::Director* director = vexel::Director::getInstanceIfCreated();
    return director ? director->getEventDispatcher() : nullptr;
}

} // namespace

InputDelegate::~InputDelegate()
{
    dropListener(_touchListener);
    dropListener(_keyboardListener);
    dropListener(_accelerometerListener);
    if (_accelerometerEnabled && --s_accelerometerUsers == 0) vexel::Device::setAccelerometerEnabled(false);
}

// The listener is held (retained) beside the dispatcher's own hold, so that it can be removed
// even after someone else removed it first.
void InputDelegate::addListener(vexel::EventListener*& slot, vexel::EventListener* listener, int priority)
{
    vexel::EventDispatcher* dispatcher = inputDispatcher();
    if (!listener || !dispatcher) return;
    listener->retain();
    slot = listener;
    dispatcher->addEventListenerWithFixedPriority(listener, priority);
}

void InputDelegate::dropListener(vexel::EventListener*& listener)
{
    if (!listener) return;
    if (vexel::EventDispatcher* dispatcher = inputDispatcher()) dispatcher->removeEventListener(listener);
    listener->release();
    listener = nullptr;
}

void InputDelegate::setTouchEnabled(bool enabled)
{
    if (_touchEnabled == enabled) return;
    _touchEnabled = enabled;
    if (!enabled) {
        dropListener(_touchListener);
        return;
    }
    if (_touchMode != 0) {
        auto* listener = vexel::EventListenerTouchOneByOne::create();
        if (!listener) return;
        listener->setSwallowTouches(true);
        listener->onTouchBegan = [this](Touch* touch, Event* event) { return onTouchBegan(touch, event); };
        listener->onTouchMoved = [this](Touch* touch, Event* event) { onTouchMoved(touch, event); };
        listener->onTouchEnded = [this](Touch* touch, Event* event) { onTouchEnded(touch, event); };
        listener->onTouchCancelled = [this](Touch* touch, Event* event) { onTouchCancelled(touch, event); };
        addListener(_touchListener, listener, _touchPriority);
    } else {
        auto* listener = vexel::EventListenerTouchAllAtOnce::create();
        if (!listener) return;
        listener->onTouchesBegan = [this](const std::vector<Touch*>& touches, Event* event) { onTouchesBegan(touches, event); };
        listener->onTouchesMoved = [this](const std::vector<Touch*>& touches, Event* event) { onTouchesMoved(touches, event); };
        listener->onTouchesEnded = [this](const std::vector<Touch*>& touches, Event* event) { onTouchesEnded(touches, event); };
        listener->onTouchesCancelled = [this](const std::vector<Touch*>& touches, Event* event) {
            onTouchesCancelled(touches, event);
        };
        addListener(_touchListener, listener, _touchPriority);
    }
}

void InputDelegate::setTouchMode(int mode)
{
    if (_touchMode == mode) return;
    _touchMode = mode;
    if (!_touchEnabled) return;
    setTouchEnabled(false);
    setTouchEnabled(true);
}

void InputDelegate::setTouchPriority(int priority)
{
    if (_touchPriority == priority) return;
    _touchPriority = priority;
    if (!_touchEnabled) return;
    setTouchEnabled(false);
    setTouchEnabled(true);
}

void InputDelegate::setAccelerometerEnabled(bool enabled)
{
    if (_accelerometerEnabled == enabled) return;
    _accelerometerEnabled = enabled;
    dropListener(_accelerometerListener);
    if (enabled) {
        if (s_accelerometerUsers++ == 0) vexel::Device::setAccelerometerEnabled(true);
        addListener(_accelerometerListener,
                    vexel::EventListenerAcceleration::create(
                        [this](vexel::Acceleration* acceleration, Event* event) { onAcceleration(acceleration, event); }),
                    -1);
    } else if (--s_accelerometerUsers == 0) {
        vexel::Device::setAccelerometerEnabled(false);
    }
}

void InputDelegate::setKeypadEnabled(bool enabled)
{
    if (_keypadEnabled == enabled) return;
    _keypadEnabled = enabled;
    dropListener(_keyboardListener);
    if (!enabled) return;
    auto* listener = vexel::EventListenerKeyboard::create();
    if (!listener) return;
    listener->onKeyPressed = [this](vexel::EventKeyboard::KeyCode key, Event* event) { onKeyPressed(key, event); };
    listener->onKeyReleased = [this](vexel::EventKeyboard::KeyCode key, Event* event) { onKeyReleased(key, event); };
    addListener(_keyboardListener, listener, -1);
}

void InputDelegate::onAcceleration(vexel::Acceleration*, Event*) {}
void InputDelegate::onKeyPressed(vexel::EventKeyboard::KeyCode, Event*) {}
void InputDelegate::onKeyReleased(vexel::EventKeyboard::KeyCode, Event*) {}
bool InputDelegate::onTouchBegan(Touch*, Event*) { return true; }
void InputDelegate::onTouchMoved(Touch*, Event*) {}
void InputDelegate::onTouchEnded(Touch*, Event*) {}
void InputDelegate::onTouchCancelled(Touch*, Event*) {}
void InputDelegate::onTouchesBegan(const std::vector<Touch*>&, Event*) {}
void InputDelegate::onTouchesMoved(const std::vector<Touch*>&, Event*) {}
void InputDelegate::onTouchesEnded(const std::vector<Touch*>&, Event*) {}
void InputDelegate::onTouchesCancelled(const std::vector<Touch*>&, Event*) {}

} // namespace vexelstudio
