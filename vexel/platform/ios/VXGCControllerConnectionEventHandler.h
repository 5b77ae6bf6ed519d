#pragma once

#include <functional>

namespace hostkit {
class GCController;
struct Notification;
} // namespace hostkit

namespace vexel {

// Turns the platform's game-controller connect and disconnect notifications into calls of two
// stored blocks, each given the controller. The engine itself makes no such observer and sends no
// controller events; a game that wants them asks for the shared handler.
class GCControllerConnectionEventHandler {
public:
    using ControllerBlock = std::function<void(hostkit::GCController*)>;

    // Made on first use and kept.
    static GCControllerConnectionEventHandler* getInstance();
    static void destroyInstance();

    ~GCControllerConnectionEventHandler();

    // Stores copies of both blocks (either may be empty) and observes the default notification
    // centre for both notifications, from any sender. A second call replaces the blocks; the
    // handler still observes each notification once.
    void observerConnection(ControllerBlock connectionBlock, ControllerBlock disconnectionBlock);

    void onControllerConnected(const hostkit::Notification& notification);
    void onControllerDisconnected(const hostkit::Notification& notification);

private:
    GCControllerConnectionEventHandler() = default;
    void stopObserving();

    ControllerBlock _connectionBlock;
    ControllerBlock _disconnectionBlock;
    int _connectObserver = 0;
    int _disconnectObserver = 0;
};

} // namespace vexel
