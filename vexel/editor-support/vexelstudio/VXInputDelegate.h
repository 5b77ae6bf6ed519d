#pragma once

#include <vector>

#include "vexel/core/VXEventKeyboard.h"

namespace vexel {
class Acceleration;
class Event;
class EventListener;
class Touch;
} // namespace vexel

namespace vexelstudio {

// Switchable input for an object: touches (one by one, swallowed, or all at once, at a chosen
// fixed priority), the accelerometer and the keyboard. Switching an input on registers a listener
// with the director's event dispatcher that calls the handlers below; they do nothing here, a
// subclass overrides the ones it needs.
class InputDelegate {
public:
    virtual ~InputDelegate();

    virtual bool isTouchEnabled() const { return _touchEnabled; }
    virtual void setTouchEnabled(bool enabled);
    virtual bool isAccelerometerEnabled() const { return _accelerometerEnabled; }
    virtual void setAccelerometerEnabled(bool enabled);
    virtual bool isKeypadEnabled() const { return _keypadEnabled; }
    virtual void setKeypadEnabled(bool enabled);
    // 0: all touches at once; any other value: one by one.
    virtual void setTouchMode(int mode);
    virtual int getTouchMode() const { return _touchMode; }
    virtual void setTouchPriority(int priority);
    virtual int getTouchPriority() const { return _touchPriority; }

    virtual void onAcceleration(vexel::Acceleration* acceleration, vexel::Event* event);
    virtual void onKeyPressed(vexel::EventKeyboard::KeyCode key, vexel::Event* event);
    virtual void onKeyReleased(vexel::EventKeyboard::KeyCode key, vexel::Event* event);
    // Accepts every touch.
    virtual bool onTouchBegan(vexel::Touch* touch, vexel::Event* event);
    virtual void onTouchMoved(vexel::Touch* touch, vexel::Event* event);
    virtual void onTouchEnded(vexel::Touch* touch, vexel::Event* event);
    virtual void onTouchCancelled(vexel::Touch* touch, vexel::Event* event);
    virtual void onTouchesBegan(const std::vector<vexel::Touch*>& touches, vexel::Event* event);
    virtual void onTouchesMoved(const std::vector<vexel::Touch*>& touches, vexel::Event* event);
    virtual void onTouchesEnded(const std::vector<vexel::Touch*>& touches, vexel::Event* event);
    virtual void onTouchesCancelled(const std::vector<vexel::Touch*>& touches, vexel::Event* event);

protected:
    InputDelegate() = default;

private:
    void dropListener(vexel::EventListener*& listener);
    void addListener(vexel::EventListener*& slot, vexel::EventListener* listener, int priority);

    bool _touchEnabled = false;
    vexel::EventListener* _touchListener = nullptr;
    bool _accelerometerEnabled = false;
    vexel::EventListener* _accelerometerListener = nullptr;
    bool _keypadEnabled = false;
    vexel::EventListener* _keyboardListener = nullptr;
    int _touchPriority = -1;
    int _touchMode = 0;
};

} // namespace vexelstudio
