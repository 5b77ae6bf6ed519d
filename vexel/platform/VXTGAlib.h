#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace vexel {

enum {
    TGA_STATUS_OK = 0,
    TGA_STATUS_SHORT_DATA = 2,       // the pixel data is shorter than the header says
    TGA_STATUS_INDEXED = 3,          // colour-mapped image (type 1)
    TGA_STATUS_NO_MEMORY = 4,        // also a header shorter than 18 bytes
    TGA_STATUS_UNSUPPORTED_TYPE = 5, // another image type, or a size or depth that cannot be read
};

constexpr size_t TGA_HEADER_SIZE = 18;

struct TgaImage {
    int32_t status = TGA_STATUS_OK;
    uint8_t type = 0;
    uint8_t pixelDepth = 0; // bits
    int16_t width = 0;
    int16_t height = 0;
    uint8_t* pixels = nullptr; // malloc; width x height x pixelDepth / 8 bytes
    int32_t flipped = 0;       // 1 while the rows still need reversing
};

// Reads a TGA file held in memory: types 2 (true colour), 3 (grey) and 10 (run-length true colour),
// 8, 16, 24 or 32 bits a pixel. Blue-green-red pixels become red-green-blue; the first row in memory
// is the bottom row of the picture. Never reads past length bytes nor writes past the pixel buffer:
// a run-length stream that ends before the last pixel is short data. Null for a null buffer;
// otherwise a record whose status tells the outcome (pixels only with TGA_STATUS_OK).
TgaImage* tgaLoadBuffer(const uint8_t* buffer, size_t length);
// Reads the file through FileUtils and loads it; null for an empty read.
TgaImage* tgaLoad(const std::string& filename);
// Frees the pixels and the record; null is ignored.
void tgaDestroy(TgaImage* image);

// The steps of tgaLoadBuffer.
bool tgaLoadHeader(const uint8_t* buffer, size_t length, TgaImage* image);
bool tgaLoadImageData(const uint8_t* buffer, size_t length, TgaImage* image);
bool tgaLoadRLEImageData(const uint8_t* buffer, size_t length, TgaImage* image);
void tgaFlipImage(TgaImage* image);

} // namespace vexel
