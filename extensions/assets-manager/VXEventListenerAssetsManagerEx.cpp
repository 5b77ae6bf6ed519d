#include "extensions/assets-manager/VXEventListenerAssetsManagerEx.h"

#include <new>

#include "extensions/assets-manager/VXEventAssetsManagerEx.h"
#include "vexel/core/VXStringUtils.h"

namespace vexel {
namespace extension {

const std::string EventListenerAssetsManagerEx::LISTENER_ID = "__vx_assets_manager_";

EventListenerAssetsManagerEx* EventListenerAssetsManagerEx::create(
    AssetsManagerEx* manager, const std::function<void(EventAssetsManagerEx*)>& callback)
{
    return createAutoreleased(new (std::nothrow) EventListenerAssetsManagerEx(),
                              [&](EventListenerAssetsManagerEx* l) { return l->init(manager, callback); });
}

bool EventListenerAssetsManagerEx::init(const AssetsManagerEx* manager,
                                        const std::function<void(EventAssetsManagerEx*)>& callback)
{
    _assetsManagerEx = manager;
    _onAssetsManagerExEvent = callback;
    const std::string listenerId = LISTENER_ID + StringUtils::format("%p", static_cast<const void*>(manager));
    return EventListenerCustom::init(listenerId, [this](EventCustom* event) {
        if (_onAssetsManagerExEvent) _onAssetsManagerExEvent(dynamic_cast<EventAssetsManagerEx*>(event));
    });
}

bool EventListenerAssetsManagerEx::checkAvailable()
{
    return EventListenerCustom::checkAvailable() && _assetsManagerEx != nullptr && _onAssetsManagerExEvent != nullptr;
}

EventListenerAssetsManagerEx* EventListenerAssetsManagerEx::clone()
{
    return create(const_cast<AssetsManagerEx*>(_assetsManagerEx), _onAssetsManagerExEvent);
}

} // namespace extension
} // namespace vexel
