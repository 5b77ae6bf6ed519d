// Saving images goes through the platform's image encoders and its atomic file writing.

#include <algorithm>
#include <cctype>
#include <cstring>
#include <vector>

#include "hostkit/foundation/FileWriting.h"
#include "hostkit/uikit/ImageEncoding.h"
#include "vexel/core/VXLog.h"
#include "vexel/platform/VXImage.h"

namespace vexel {

bool Image::saveToFile(const std::string& filename, bool isToRGB)
{
    if (!_data || _width <= 0 || _height <= 0 || isCompressed()) {
        log("Image: nothing to save to %s", filename.c_str());
        return false;
    }
    std::string lower = filename;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower.find(".png") != std::string::npos ? saveImageToPNG(filename, isToRGB) : saveImageToJPG(filename);
}

namespace image_ios_detail {

// The pixels as 8-bit RGB or RGBA rows, whatever the image holds; empty for a format the encoders
// cannot take.
std::vector<uint8_t> pixelsForEncoding(const unsigned char* data, int width, int height, Texture2D::PixelFormat format,
                                       bool withAlpha)
{
    const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    const int channels = withAlpha ? 4 : 3;
    std::vector<uint8_t> out(count * channels);
    for (size_t i = 0; i < count; ++i) {
        uint8_t r, g, b, a = 255;
        switch (format) {
        case Texture2D::PixelFormat::RGBA8888:
            r = data[i * 4], g = data[i * 4 + 1], b = data[i * 4 + 2], a = data[i * 4 + 3];
            break;
        case Texture2D::PixelFormat::RGB888:
            r = data[i * 3], g = data[i * 3 + 1], b = data[i * 3 + 2];
            break;
        case Texture2D::PixelFormat::I8:
            r = g = b = data[i];
            break;
        case Texture2D::PixelFormat::AI88:
            r = g = b = data[i * 2], a = data[i * 2 + 1];
            break;
        default:
            return {};
        }
        uint8_t* px = out.data() + i * channels;
        px[0] = r, px[1] = g, px[2] = b;
        if (withAlpha) px[3] = a;
    }
    return out;
}

// PNG stores straight alpha: premultiplied colours are divided back out.
void unpremultiply(std::vector<uint8_t>& rgba)
{
    for (size_t i = 0; i + 3 < rgba.size(); i += 4) {
        const unsigned a = rgba[i + 3];
        if (a == 0 || a == 255) continue;
        for (int c = 0; c < 3; ++c) rgba[i + c] = static_cast<uint8_t>(std::min(255u, (rgba[i + c] * 255u + a / 2) / a));
    }
}

} // namespace image_ios_detail

bool Image::saveImageToPNG(const std::string& filePath, bool isToRGB)
{
    const bool withAlpha = hasAlpha() && !isToRGB;
    std::vector<uint8_t> pixels = image_ios_detail::pixelsForEncoding(_data, _width, _height, _renderFormat, withAlpha);
    if (pixels.empty()) {
        log("Image: pixels of this format cannot be saved to %s", filePath.c_str());
        return false;
    }
    if (withAlpha && _hasPremultipliedAlpha) image_ios_detail::unpremultiply(pixels);
    std::vector<uint8_t> encoded = hostkit::encodePNG(pixels.data(), _width, _height, withAlpha ? 4 : 3);
    if (encoded.empty() || !hostkit::writeFileAtomically(filePath, encoded.data(), encoded.size())) {
        log("Image: could not save %s", filePath.c_str());
        return false;
    }
    return true;
}

bool Image::saveImageToJPG(const std::string& filePath)
{
    std::vector<uint8_t> pixels = image_ios_detail::pixelsForEncoding(_data, _width, _height, _renderFormat, false);
    if (pixels.empty()) {
        log("Image: pixels of this format cannot be saved to %s", filePath.c_str());
        return false;
    }
    std::vector<uint8_t> encoded = hostkit::encodeJPEG(pixels.data(), _width, _height, 1.0f);
    if (encoded.empty() || !hostkit::writeFileAtomically(filePath, encoded.data(), encoded.size())) {
        log("Image: could not save %s", filePath.c_str());
        return false;
    }
    return true;
}

} // namespace vexel
