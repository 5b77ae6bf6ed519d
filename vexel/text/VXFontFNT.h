#pragma once

#include <string>

#include "vexel/math/VXVec2.h"
#include "vexel/text/VXFont.h"

namespace vexel {

class BMFontConfiguration;

// A bitmap font: the letters of a ".fnt" description, lying in its one page image.
class FontFNT : public Font {
public:
    // Autoreleased; null when the description cannot be parsed or its page image cannot be loaded.
    // The image offset is in pixels; the font keeps it in points.
    static FontFNT* create(const std::string& fntFilePath, const Vec2& imageOffset = Vec2::ZERO);

    FontAtlas* createFontAtlas() override;
    int* getHorizontalKerning(const std::u16string& text, int& numLetters) const override;
    int getHorizontalKerningForChars(unsigned short firstChar, unsigned short secondChar) const;

    const BMFontConfiguration* getConfiguration() const { return _configuration; }
    const Vec2& getImageOffset() const { return _imageOffset; }

private:
    FontFNT(BMFontConfiguration* configuration, const Vec2& imageOffset);
    ~FontFNT() override;

    BMFontConfiguration* _configuration;
    Vec2 _imageOffset;
};

} // namespace vexel
