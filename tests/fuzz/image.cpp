// Every image format through detection, unwrapping and decoding, as a downloaded file reaches it.
#include "tests/fuzz/FuzzSupport.h"
#include "vexel/core/VXZipUtils.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool keyed = (vexel::ZipUtils::setVXZEncryptionKey(0x1234, 0x5678, 0x9abc, 0xdef0), true);
    (void)keyed;
    return vexel_fuzz::fuzzImageReader(data, size, &vexel::Image::initWithImageData);
}
