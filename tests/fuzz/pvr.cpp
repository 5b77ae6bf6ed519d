// The PVR reader on its own, past format detection.
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return vexel_fuzz::fuzzImageReader(data, size, &vexel::Image::initWithPVRData);
}
