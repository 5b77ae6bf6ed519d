#include "vexel/platform/ios/VXAccelerometerDispatcher.h"

#include "hostkit/core_motion/MotionManager.h"
#include "hostkit/uikit/UIApplication.h"
#include "vexel/core/VXEventDispatcher.h"
#include "vexel/core/VXLog.h"
#include "vexel/platform/VXDirectorBridge.h"

namespace vexel {

namespace {
VXAccelerometerDispatcher* s_sharedAccelerometerDispatcher = nullptr;
} // namespace

VXAccelerometerDispatcher* VXAccelerometerDispatcher::sharedAccelerometerDispatcher()
{
    if (!s_sharedAccelerometerDispatcher) s_sharedAccelerometerDispatcher = new VXAccelerometerDispatcher();
    return s_sharedAccelerometerDispatcher;
}

void VXAccelerometerDispatcher::releaseSharedAccelerometerDispatcher()
{
    delete s_sharedAccelerometerDispatcher;
    s_sharedAccelerometerDispatcher = nullptr;
}

VXAccelerometerDispatcher::VXAccelerometerDispatcher() : _motionManager(std::make_unique<hostkit::MotionManager>())
{
    _motionManager->setAccelerometerUpdateInterval(0.02);
}

VXAccelerometerDispatcher::~VXAccelerometerDispatcher()
{
    _motionManager->stopAccelerometerUpdates();
}

void VXAccelerometerDispatcher::setAccelerometerEnabled(bool enabled)
{
    if (enabled) {
        _motionManager->startAccelerometerUpdates([this](const hostkit::AccelerometerData& data) { accelerometer(data); });
    } else {
        _motionManager->stopAccelerometerUpdates();
    }
}

void VXAccelerometerDispatcher::setAccelerometerInterval(float seconds)
{
    _motionManager->setAccelerometerUpdateInterval(seconds);
}

void VXAccelerometerDispatcher::accelerometer(const hostkit::AccelerometerData& data)
{
    _acceleration.x = data.x;
    _acceleration.y = data.y;
    _acceleration.z = data.z;
    _acceleration.timestamp = data.timestamp;

    const double x0 = _acceleration.x;
    const double y0 = _acceleration.y;
    switch (hostkit::UIApplication::sharedApplication().statusBarOrientation()) {
    case hostkit::UIInterfaceOrientation::Portrait: break;
    case hostkit::UIInterfaceOrientation::PortraitUpsideDown:
        _acceleration.x = -y0;
        _acceleration.y = -x0;
        break;
    case hostkit::UIInterfaceOrientation::LandscapeRight:
        _acceleration.x = -y0;
        _acceleration.y = x0;
        break;
    case hostkit::UIInterfaceOrientation::LandscapeLeft:
        _acceleration.x = y0;
        _acceleration.y = -x0;
        break;
    default: log("unknow orientation"); break;
    }

    DirectorBridge* director = DirectorBridge::getInstance();
    EventDispatcher* dispatcher = director ? director->getEventDispatcher() : nullptr;
    if (!dispatcher) return;
    EventAcceleration event(_acceleration);
    dispatcher->dispatchEvent(&event);
}

} // namespace vexel
