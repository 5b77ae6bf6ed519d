// XML and binary property lists: the hostkit reader and the engine's value maps and vectors over it.
#include <cstddef>
#include <cstdint>

#include "hostkit/foundation/PropertyList.h"
#include "vexel/platform/VXFileUtils.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    hostkit::PropertyListObject root;
    hostkit::parsePropertyList(data, size, root);
    vexel::FileUtils::getInstance()->getValueMapFromData(reinterpret_cast<const char*>(data), static_cast<int>(size));
    return 0;
}
