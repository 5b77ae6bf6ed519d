#pragma once

#include <cstdint>
#include <map>

#include "vexel/core/VXRef.h"

namespace vexel {

// The engine's GL texture object. For now it holds the pixel-format table that textures and the
// image decoders share; the texture itself is built on top of it.
class Texture2D : public Ref {
public:
    // Formats of texture storage and of decoded image data. Codes are stable: files and scripts
    // use the numbers.
    enum class PixelFormat : int32_t {
        AUTO = 0, // the image's own format
        BGRA8888 = 1,
        RGBA8888 = 2,
        RGB888 = 3,
        RGB565 = 4,
        A8 = 5,
        I8 = 6,
        AI88 = 7,
        RGBA4444 = 8,
        RGB5A1 = 9,
        PVRTC4 = 10,
        PVRTC4A = 11,
        PVRTC2 = 12,
        PVRTC2A = 13,
        ETC = 14,
        S3TC_DXT1 = 15,
        S3TC_DXT3 = 16,
        S3TC_DXT5 = 17,
        ATC_RGB = 18,
        ATC_EXPLICIT_ALPHA = 19,
        ATC_INTERPOLATED_ALPHA = 20,
        DEFAULT = AUTO,
        NONE = -1,
    };

    struct PixelFormatInfo {
        uint32_t internalFormat; // GL enums
        uint32_t format;
        uint32_t type;
        int bpp;
        bool compressed;
        bool alpha;
    };

    using PixelFormatInfoMap = std::map<PixelFormat, const PixelFormatInfo>;

    // The formats this platform can hold in a texture; a format without a row cannot be uploaded.
    static const PixelFormatInfoMap& getPixelFormatInfoMap();
    // The table's row for the format, or null when it has none (AUTO, NONE, ETC, S3TC, ATC).
    static const PixelFormatInfo* getPixelFormatInfo(PixelFormat format);
    // Bits per pixel from the table; 0 for a format without a row.
    static unsigned int getBitsPerPixelForFormat(PixelFormat format);

private:
    Texture2D() = default;
};

} // namespace vexel
