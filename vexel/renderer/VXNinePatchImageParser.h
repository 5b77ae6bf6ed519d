#pragma once

#include <string>

#include "vexel/math/VXGeometry.h"

namespace vexel {

class Image;

// Reads the one-pixel opaque marker lines in the top row and left column of a ".9.png" image (or
// of a frame inside an atlas, possibly rotated) into cap insets.
class NinePatchImageParser {
public:
    static bool isNinePatchImage(const std::string& filepath);

    NinePatchImageParser() = default;
    // The image must be RGBA8888 decoded pixels; it is not retained.
    NinePatchImageParser(Image* image, const Rect& frame, bool rotated);
    virtual ~NinePatchImageParser() = default;

    void setSpriteFrameInfo(Image* image, const Rect& frame, bool rotated);
    // In points: pixels divided by the content scale factor. A zero rectangle without markers or
    // without a usable image.
    Rect parseCapInset() const;

private:
    int alphaAt(int x, int y) const;
    void parseHorizontalMargin(int* left, int* right) const;
    void parseVerticalMargin(int* top, int* bottom) const;

    Image* _image = nullptr;
    Rect _imageFrame;
    bool _isRotated = false;
};

} // namespace vexel
