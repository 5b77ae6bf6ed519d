#include "vexel/renderer/VXNinePatchImageParser.h"

#include "vexel/core/VXLog.h"
#include "vexel/platform/VXImage.h"
#include "vexel/core/VXDirector.h"

namespace vexel {

namespace {
const std::string kNinePatchSuffix = ".9.png";
} // namespace

bool NinePatchImageParser::isNinePatchImage(const std::string& filepath)
{
    if (filepath.size() <= kNinePatchSuffix.size()) return false;
    return filepath.compare(filepath.size() - kNinePatchSuffix.size(), kNinePatchSuffix.size(), kNinePatchSuffix) == 0;
}

NinePatchImageParser::NinePatchImageParser(Image* image, const Rect& frame, bool rotated)
    : _image(image), _imageFrame(frame), _isRotated(rotated)
{
}

void NinePatchImageParser::setSpriteFrameInfo(Image* image, const Rect& frame, bool rotated)
{
    _image = image;
    _imageFrame = frame;
    _isRotated = rotated;
}

int NinePatchImageParser::alphaAt(int x, int y) const
{
    // Positions outside the pixels count as transparent.
    if (x < 0 || y < 0 || x >= _image->getWidth() || y >= _image->getHeight()) return 0;
    const size_t offset = (static_cast<size_t>(y) * static_cast<size_t>(_image->getWidth()) + static_cast<size_t>(x)) * 4 + 3;
    if (offset >= static_cast<size_t>(_image->getDataLen())) return 0;
    return _image->getData()[offset];
}

// Walks a marker line from its first pixel to one past the frame: the alpha turning non-zero
// starts the marker, turning zero again ends it. A marker still open at the end gives 0 as its end.
void NinePatchImageParser::parseHorizontalMargin(int* left, int* right) const
{
    const int x = static_cast<int>(_imageFrame.origin.x);
    const int y = static_cast<int>(_imageFrame.origin.y);
    const int width = static_cast<int>(_isRotated ? _imageFrame.size.height : _imageFrame.size.width);
    int last = alphaAt(x, y);
    *left = 0;
    *right = 0;
    for (int k = 0; k <= width; ++k) {
        int alpha = alphaAt(x + k, y);
        if (alpha != last) {
            if (alpha != 0) {
                *left = k;
            } else {
                *right = k;
                return;
            }
        }
        last = alpha;
    }
    *right = 0;
}

void NinePatchImageParser::parseVerticalMargin(int* top, int* bottom) const
{
    const int height = static_cast<int>(_isRotated ? _imageFrame.size.width : _imageFrame.size.height);
    const int x = static_cast<int>(_imageFrame.origin.x) + (_isRotated ? height - 1 : 0);
    const int y = static_cast<int>(_imageFrame.origin.y);
    int last = alphaAt(x, y);
    *top = 0;
    *bottom = 0;
    for (int k = 0; k <= height; ++k) {
        int alpha = alphaAt(x, y + k);
        if (alpha != last) {
            if (alpha != 0) {
                *top = k;
            } else {
                *bottom = k;
                return;
            }
        }
        last = alpha;
    }
    *bottom = 0;
}

Rect NinePatchImageParser::parseCapInset() const
{
    if (!_image || !_image->getData() || _image->getRenderFormat() != Texture2D::PixelFormat::RGBA8888) {
        if (_image) log("NinePatchImageParser: the image is not RGBA8888 pixels");
        return Rect();
    }
    int left = 0, right = 0, top = 0, bottom = 0;
    parseHorizontalMargin(&left, &right);
    parseVerticalMargin(&top, &bottom);
    Rect insets;
    if (!_isRotated) {
        insets = Rect(static_cast<float>(left), static_cast<float>(top), static_cast<float>(right - left),
                      static_cast<float>(bottom - top));
    } else {
        insets = Rect(static_cast<float>(bottom), _imageFrame.size.height - static_cast<float>(right),
                      static_cast<float>(bottom - top), static_cast<float>(right - left));
    }
    const float scale = Director::getContentScaleFactorOrOne();
    return Rect(insets.origin.x / scale, insets.origin.y / scale, insets.size.width / scale,
                insets.size.height / scale);
}

} // namespace vexel
