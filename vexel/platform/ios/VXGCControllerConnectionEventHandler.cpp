#include "vexel/platform/ios/VXGCControllerConnectionEventHandler.h"

#include "hostkit/foundation/NotificationCenter.h"
#include "hostkit/game_controller/GCController.h"

namespace vexel {

namespace {

GCControllerConnectionEventHandler* s_sharedHandler = nullptr;

hostkit::GCController* controllerOf(const hostkit::Notification& notification)
{
    return static_cast<hostkit::GCController*>(const_cast<void*>(notification.object));
}

} // namespace

GCControllerConnectionEventHandler* GCControllerConnectionEventHandler::getInstance()
{
    if (!s_sharedHandler) s_sharedHandler = new GCControllerConnectionEventHandler();
    return s_sharedHandler;
}

void GCControllerConnectionEventHandler::destroyInstance()
{
    delete s_sharedHandler;
    s_sharedHandler = nullptr;
}

GCControllerConnectionEventHandler::~GCControllerConnectionEventHandler()
{
    stopObserving();
}

void GCControllerConnectionEventHandler::observerConnection(ControllerBlock connectionBlock,
                                                            ControllerBlock disconnectionBlock)
{
    _connectionBlock = std::move(connectionBlock);
    _disconnectionBlock = std::move(disconnectionBlock);
    stopObserving();
    auto& center = hostkit::NotificationCenter::defaultCenter();
    _connectObserver = center.addObserver(hostkit::GCControllerDidConnectNotification,
                                          [this](const hostkit::Notification& n) { onControllerConnected(n); });
    _disconnectObserver = center.addObserver(hostkit::GCControllerDidDisconnectNotification,
                                             [this](const hostkit::Notification& n) { onControllerDisconnected(n); });
}

void GCControllerConnectionEventHandler::onControllerConnected(const hostkit::Notification& notification)
{
    // A copy: the block may destroy this handler.
    ControllerBlock block = _connectionBlock;
    if (block) block(controllerOf(notification));
}

void GCControllerConnectionEventHandler::onControllerDisconnected(const hostkit::Notification& notification)
{
    ControllerBlock block = _disconnectionBlock;
    if (block) block(controllerOf(notification));
}

void GCControllerConnectionEventHandler::stopObserving()
{
    auto& center = hostkit::NotificationCenter::defaultCenter();
    if (_connectObserver) center.removeObserver(_connectObserver);
    if (_disconnectObserver) center.removeObserver(_disconnectObserver);
    _connectObserver = _disconnectObserver = 0;
}

} // namespace vexel
