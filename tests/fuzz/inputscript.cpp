// The client's input scripts.
#include <cstddef>
#include <cstdint>
#include <string>

#include "hostkit/uikit/InputScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    hostkit::InputScript script;
    std::string error;
    script.parse(std::string(reinterpret_cast<const char*>(data), size), &error);
    return 0;
}
