#include "vexel/platform/VXApplicationProtocol.h"

#include "vexel/core/VXAutoreleasePool.h"
#include "vexel/core/VXScriptEngineManager.h"

namespace vexel {

ApplicationProtocol::~ApplicationProtocol()
{
    ScriptEngineManager::destroyInstance();
    PoolManager::destroyInstance();
}

} // namespace vexel
