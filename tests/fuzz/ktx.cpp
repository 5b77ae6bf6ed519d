// The KTX reader on its own, past format detection.
#include "tests/fuzz/FuzzSupport.h"
#include "vexel/platform/VXImage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const uint8_t* bytes = vexel_fuzz::takeGPUSupport(data, size);
    vexel::Image image;
    if (image.initWithATITCData(bytes, static_cast<ssize_t>(size))) {
        volatile uint8_t sink = 0;
        for (int i = 0; i < image.getNumberOfMipmaps(); ++i) {
            const vexel::MipmapInfo& level = image.getMipmaps()[i];
            if (level.len > 0) sink = sink ^ level.address[0] ^ level.address[level.len - 1];
        }
        if (image.getDataLen() > 0) sink = sink ^ image.getData()[image.getDataLen() - 1];
    }
    return 0;
}
