#include "hostkit/game_controller/GCController.h"

#include <algorithm>
#include <memory>

#include "hostkit/foundation/NotificationCenter.h"

namespace hostkit {

namespace {

std::vector<std::unique_ptr<GCController>>& connected()
{
    static std::vector<std::unique_ptr<GCController>> controllers;
    return controllers;
}

void postControllerNotification(const char* name, GCController* controller)
{
    Notification notification;
    notification.name = name;
    notification.object = controller;
    NotificationCenter::defaultCenter().post(notification);
}

} // namespace

std::vector<GCController*> GCController::controllers()
{
    std::vector<GCController*> all;
    for (const auto& c : connected()) all.push_back(c.get());
    return all;
}

GCController* GCController::injectConnect(const std::string& vendorName)
{
    connected().push_back(std::unique_ptr<GCController>(new GCController(vendorName)));
    GCController* controller = connected().back().get();
    postControllerNotification(GCControllerDidConnectNotification, controller);
    return controller;
}

bool GCController::injectDisconnect(const std::string& vendorName)
{
    auto& all = connected();
    auto it = std::find_if(all.begin(), all.end(), [&](const auto& c) { return c->_vendorName == vendorName; });
    if (it == all.end()) return false;
    std::unique_ptr<GCController> controller = std::move(*it);
    all.erase(it);
    postControllerNotification(GCControllerDidDisconnectNotification, controller.get());
    return true;
}

} // namespace hostkit
