#pragma once

#include <functional>
#include <string>

#include "vexel/core/VXEventListenerCustom.h"

namespace vexel {
namespace extension {

class AssetsManagerEx;
class EventAssetsManagerEx;

// Hands the events of one manager to a callback. The manager removes its listeners when it goes,
// so a listener never hears a later manager that happens to get the same address.
class EventListenerAssetsManagerEx : public EventListenerCustom {
public:
    static const std::string LISTENER_ID;

    static EventListenerAssetsManagerEx* create(AssetsManagerEx* manager,
                                                const std::function<void(EventAssetsManagerEx*)>& callback);
    EventListenerAssetsManagerEx() = default;
    ~EventListenerAssetsManagerEx() override = default;

    bool init(const AssetsManagerEx* manager, const std::function<void(EventAssetsManagerEx*)>& callback);
    bool checkAvailable() override;
    EventListenerAssetsManagerEx* clone() override;

    const AssetsManagerEx* getAssetsManagerEx() const { return _assetsManagerEx; }

private:
    std::function<void(EventAssetsManagerEx*)> _onAssetsManagerExEvent;
    const AssetsManagerEx* _assetsManagerEx = nullptr;
};

} // namespace extension
} // namespace vexel
