// Every image format through detection, unwrapping and decoding, as a downloaded file reaches it.
#include "tests/fuzz/FuzzSupport.h"
#include "vexel/core/VXZipUtils.h"
#include "vexel/platform/VXImage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool keyed = (vexel::ZipUtils::setVXZEncryptionKey(0x1234, 0x5678, 0x9abc, 0xdef0), true);
    (void)keyed;
    const uint8_t* bytes = vexel_fuzz::takeGPUSupport(data, size);
    vexel::Image image;
    if (image.initWithImageData(bytes, static_cast<ssize_t>(size))) {
        // Touch what the image claims to hold, so that a wrong length shows as a bad read.
        volatile uint8_t sink = 0;
        for (int i = 0; i < image.getNumberOfMipmaps(); ++i) {
            const vexel::MipmapInfo& level = image.getMipmaps()[i];
            if (level.len > 0) sink = sink ^ level.address[0] ^ level.address[level.len - 1];
        }
        if (image.getDataLen() > 0) sink = sink ^ image.getData()[image.getDataLen() - 1];
    }
    return 0;
}
