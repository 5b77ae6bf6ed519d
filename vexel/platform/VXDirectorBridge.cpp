#include "vexel/platform/VXDirectorBridge.h"

namespace vexel {

namespace {
DirectorBridge* s_directorBridge = nullptr;
} // namespace

DirectorBridge* DirectorBridge::getInstance()
{
    return s_directorBridge;
}

void DirectorBridge::setInstance(DirectorBridge* bridge)
{
    s_directorBridge = bridge;
}

} // namespace vexel
