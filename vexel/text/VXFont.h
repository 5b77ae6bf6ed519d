#pragma once

#include <string>

#include "vexel/core/VXRef.h"

namespace vexel {

class FontAtlas;

// A source of letters for a font atlas: TrueType glyphs rendered on demand, or letters that already
// lie in one image (bitmap and character-map fonts).
class Font : public Ref {
public:
    // The atlas of this font (a new one, or for TrueType the one atlas the font keeps), or null.
    virtual FontAtlas* createFontAtlas() = 0;
    // numLetters = text.size(); a new array (delete[] by the caller) holding, at i, the kerning in
    // pixels of the pair (text[i-1], text[i]) and 0 at index 0; null without kerning or text.
    virtual int* getHorizontalKerning(const std::u16string& text, int& numLetters) const = 0;
    // Line height in pixels; 0 for fonts whose letters come from an image.
    virtual int getFontMaxHeight() const { return 0; }
};

} // namespace vexel
