#include "extensions/assets-manager/VXEventAssetsManagerEx.h"

#include "extensions/assets-manager/VXAssetsManagerEx.h"

namespace vexel {
namespace extension {

EventAssetsManagerEx::EventAssetsManagerEx(const std::string& eventName, AssetsManagerEx* manager, EventCode code,
                                           float percent, float percentByFile, const std::string& assetId,
                                           const std::string& message, int curleCode, int curlmCode)
    : EventCustom(eventName), _code(code), _manager(manager), _message(message), _assetId(assetId),
      _curleCode(curleCode), _curlmCode(curlmCode), _percent(percent), _percentByFile(percentByFile)
{
    if (_manager) _manager->retain();
}

EventAssetsManagerEx::~EventAssetsManagerEx()
{
    if (_manager) _manager->release();
}

} // namespace extension
} // namespace vexel
