#pragma once

#include <string>

#include "vexel/text/VXFont.h"

namespace vexel {

class Texture2D;

// A font cut from one image: a grid of equal cells holding consecutive characters, row by row from
// the top.
class FontCharMap : public Font {
public:
    // From a property list naming "textureFilename" (next to the list), "itemWidth", "itemHeight"
    // and "firstChar". Autoreleased; null when the image cannot be loaded.
    static FontCharMap* create(const std::string& plistFile);
    static FontCharMap* create(const std::string& charMapFile, int itemWidth, int itemHeight, int startCharMap);
    static FontCharMap* create(Texture2D* texture, int itemWidth, int itemHeight, int startCharMap);

    FontAtlas* createFontAtlas() override;
    int* getHorizontalKerning(const std::u16string& text, int& numLetters) const override;

private:
    FontCharMap(Texture2D* texture, int itemWidth, int itemHeight, int startCharMap);

    // Held by the atlas, not by the font.
    Texture2D* _texture;
    int _mapStartChar;
    int _itemWidth;
    int _itemHeight;
};

} // namespace vexel
