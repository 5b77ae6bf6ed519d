#include <cstddef>
#include <cstdint>

#include "vexel/platform/VXTGAlib.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    vexel::TgaImage* image = vexel::tgaLoadBuffer(data, size);
    if (image && image->status == vexel::TGA_STATUS_OK) {
        const size_t length = static_cast<size_t>(image->width) * image->height * (image->pixelDepth / 8);
        volatile uint8_t sink = image->pixels[0] ^ image->pixels[length - 1];
        (void)sink;
    }
    vexel::tgaDestroy(image);
    return 0;
}
