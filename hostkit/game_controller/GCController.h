#pragma once

#include <string>
#include <vector>

namespace hostkit {

// Posted with the controller as the notification's object.
constexpr const char* GCControllerDidConnectNotification = "GCControllerDidConnectNotification";
constexpr const char* GCControllerDidDisconnectNotification = "GCControllerDidDisconnectNotification";

// A game controller. Linux has no controller source here: controllers connect and disconnect only
// when the host injects it (the input script's "controller" lines), which posts the notifications
// of the default notification centre on the main thread, as the device does.
class GCController {
public:
    const std::string& vendorName() const { return _vendorName; }

    // The connected controllers, in the order they connected.
    static std::vector<GCController*> controllers();

    // A controller named `vendorName` connects; answers it.
    static GCController* injectConnect(const std::string& vendorName);
    // The first connected controller of that name disconnects. It stays valid while the
    // disconnect notification is posted and is then freed. False when none of that name is connected.
    static bool injectDisconnect(const std::string& vendorName);

private:
    explicit GCController(std::string vendorName) : _vendorName(std::move(vendorName)) {}
    std::string _vendorName;
};

} // namespace hostkit
