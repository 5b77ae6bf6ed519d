// Scene-builder documents: the whole node graph with its sequences, read and then played a little.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "tests/fuzz/FuzzSupport.h"
#include "tests/fuzz/VXBFuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    vexel_fuzz::warmFontLookup();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    auto bytes = std::make_shared<vexel::Data>();
    bytes->copy(data, static_cast<ssize_t>(size));
    auto* reader = new vexelbuilder::VXBReader();
    // A root path no file lives under: named images and nested documents are simply absent.
    reader->setVXBRootPath("/tmp/vexel-fuzz-vxbi/");
    vexel_fuzz::playAndRelease(reader, reader->readNodeGraphFromData(bytes, nullptr, vexel::Size(320, 240)));
    return 0;
}
