#include "vexel/platform/VXTGAlib.h"

#include <cstdlib>
#include <cstring>
#include <new>

#include "vexel/core/VXLimits.h"
#include "vexel/platform/VXFileUtils.h"

namespace vexel {

namespace tga_detail {

constexpr uint8_t kDescriptorTopFirst = 0x20;

size_t pixelCount(const TgaImage* image)
{
    return static_cast<size_t>(image->width) * static_cast<size_t>(image->height);
}

void swapRedAndBlue(uint8_t* pixels, size_t count, int bytesPerPixel)
{
    if (bytesPerPixel < 3) return;
    for (size_t i = 0; i < count; ++i) {
        uint8_t* p = pixels + i * static_cast<size_t>(bytesPerPixel);
        const uint8_t t = p[0];
        p[0] = p[2];
        p[2] = t;
    }
}

} // namespace tga_detail

bool tgaLoadHeader(const uint8_t* buffer, size_t length, TgaImage* image)
{
    if (length < TGA_HEADER_SIZE) return false;
    image->type = buffer[2];
    image->width = static_cast<int16_t>(buffer[12] | (buffer[13] << 8));
    image->height = static_cast<int16_t>(buffer[14] | (buffer[15] << 8));
    image->pixelDepth = buffer[16];
    image->flipped = (buffer[17] & tga_detail::kDescriptorTopFirst) ? 1 : 0;
    return true;
}

bool tgaLoadImageData(const uint8_t* buffer, size_t length, TgaImage* image)
{
    const int bytesPerPixel = image->pixelDepth / 8;
    const size_t size = tga_detail::pixelCount(image) * static_cast<size_t>(bytesPerPixel);
    if (length < TGA_HEADER_SIZE || length - TGA_HEADER_SIZE < size) return false;
    std::memcpy(image->pixels, buffer + TGA_HEADER_SIZE, size);
    tga_detail::swapRedAndBlue(image->pixels, tga_detail::pixelCount(image), bytesPerPixel);
    return true;
}

bool tgaLoadRLEImageData(const uint8_t* buffer, size_t length, TgaImage* image)
{
    const size_t bytesPerPixel = image->pixelDepth / 8;
    const size_t total = tga_detail::pixelCount(image);
    size_t offset = TGA_HEADER_SIZE;
    size_t written = 0;
    uint8_t* out = image->pixels;
    // Packets are clamped to the pixels left: a crafted count never writes past the buffer.
    while (written < total && offset < length) {
        const uint8_t header = buffer[offset++];
        size_t count = static_cast<size_t>(header & 0x7F) + 1;
        if (count > total - written) count = total - written;
        if (header & 0x80) {
            if (length - offset < bytesPerPixel) break;
            for (size_t i = 0; i < count; ++i) {
                std::memcpy(out + (written + i) * bytesPerPixel, buffer + offset, bytesPerPixel);
            }
            offset += bytesPerPixel;
        } else {
            const size_t available = (length - offset) / bytesPerPixel;
            if (count > available) count = available;
            if (count == 0) break;
            std::memcpy(out + written * bytesPerPixel, buffer + offset, count * bytesPerPixel);
            offset += count * bytesPerPixel;
        }
        written += count;
    }
    tga_detail::swapRedAndBlue(image->pixels, written, static_cast<int>(bytesPerPixel));
    // Data that ends before the last pixel declares more than it holds: the picture is refused
    // rather than shown with its rest left black.
    return written == total;
}

void tgaFlipImage(TgaImage* image)
{
    const size_t rowSize = static_cast<size_t>(image->width) * (image->pixelDepth / 8);
    uint8_t* row = static_cast<uint8_t*>(std::malloc(rowSize));
    if (!row) {
        image->status = TGA_STATUS_NO_MEMORY;
        return;
    }
    for (int y = 0; y < image->height / 2; ++y) {
        uint8_t* top = image->pixels + static_cast<size_t>(y) * rowSize;
        uint8_t* bottom = image->pixels + static_cast<size_t>(image->height - 1 - y) * rowSize;
        std::memcpy(row, top, rowSize);
        std::memcpy(top, bottom, rowSize);
        std::memcpy(bottom, row, rowSize);
    }
    std::free(row);
    image->flipped = 0;
}

TgaImage* tgaLoadBuffer(const uint8_t* buffer, size_t length)
{
    if (!buffer) return nullptr;
    TgaImage* image = new (std::nothrow) TgaImage;
    if (!image) return nullptr;
    if (!tgaLoadHeader(buffer, length, image)) {
        image->status = TGA_STATUS_NO_MEMORY;
        return image;
    }
    if (image->type == 1) {
        image->status = TGA_STATUS_INDEXED;
        return image;
    }
    if (image->type != 2 && image->type != 3 && image->type != 10) {
        image->status = TGA_STATUS_UNSUPPORTED_TYPE;
        return image;
    }
    const int depth = image->pixelDepth;
    if (image->width <= 0 || image->height <= 0 || (depth != 8 && depth != 16 && depth != 24 && depth != 32)) {
        image->status = TGA_STATUS_UNSUPPORTED_TYPE;
        return image;
    }
    const size_t bytesPerPixel = static_cast<size_t>(depth / 8);
    const size_t size = tga_detail::pixelCount(image) * bytesPerPixel;
    const size_t payload = length - TGA_HEADER_SIZE;
    // A run-length packet of one pixel covers at most 128 pixels: data that cannot hold the image
    // even so is short, and is refused before a large buffer is allocated for it.
    const bool cannotHold = image->type == 10 ? payload / (1 + bytesPerPixel) * 128 + 128 < tga_detail::pixelCount(image)
                                              : payload < size;
    if (cannotHold) {
        image->status = TGA_STATUS_SHORT_DATA;
        return image;
    }
    // Run lengths let a file name a hundred times the pixels it holds.
    if (!limits::withinLimit("TGA", "pixel count", static_cast<long long>(tga_detail::pixelCount(image)),
                             limits::kMaxImagePixels)) {
        image->status = TGA_STATUS_UNSUPPORTED_TYPE;
        return image;
    }
    image->pixels = static_cast<uint8_t*>(std::calloc(size, 1));
    if (!image->pixels) {
        image->status = TGA_STATUS_NO_MEMORY;
        return image;
    }
    const bool loaded = image->type == 10 ? tgaLoadRLEImageData(buffer, length, image)
                                          : tgaLoadImageData(buffer, length, image);
    if (!loaded) {
        image->status = TGA_STATUS_SHORT_DATA;
        std::free(image->pixels);
        image->pixels = nullptr;
        return image;
    }
    image->status = TGA_STATUS_OK;
    if (image->flipped) {
        tgaFlipImage(image);
        if (image->status != TGA_STATUS_OK) {
            std::free(image->pixels);
            image->pixels = nullptr;
        }
    }
    return image;
}

TgaImage* tgaLoad(const std::string& filename)
{
    const Data data = FileUtils::getInstance()->getDataFromFile(filename);
    if (data.isNull()) return nullptr;
    return tgaLoadBuffer(data.getBytes(), static_cast<size_t>(data.getSize()));
}

void tgaDestroy(TgaImage* image)
{
    if (!image) return;
    std::free(image->pixels);
    delete image;
}

} // namespace vexel
