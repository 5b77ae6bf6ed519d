#pragma once

#include <string>
#include <unordered_map>

#include "vexel/math/VXVec2.h"
#include "vexel/text/VXFontFreeType.h"

namespace vexel {

struct TTFConfig;

class Font;
class FontAtlas;
class Texture2D;

// Shares font atlases between their users by a key made from the font's parameters. The map holds
// no reference of its own: an atlas's count is the number of users that got it here and have not
// given it back through releaseFontAtlas.
class FontAtlasCache {
public:
    // The atlas of a TrueType configuration; null for a null configuration or when the font fails.
    static FontAtlas* getFontAtlasTTF(const TTFConfig* config);
    // The same with the configuration's fields as arguments: (font file path, size, glyph set,
    // custom glyphs, distance field, outline size).
    static FontAtlas* getFontAtlasTTF(const std::string& fontFilePath, float fontSize, GlyphSet glyphs,
                                      const char* customGlyphs, bool distanceFieldEnabled, int outlineSize);
    static FontAtlas* getFontAtlasFNT(const std::string& fontFileName, const Vec2& imageOffset = Vec2::ZERO);
    static FontAtlas* getFontAtlasCharMap(const std::string& plistFile);
    static FontAtlas* getFontAtlasCharMap(Texture2D* texture, int itemWidth, int itemHeight, int startCharMap);
    static FontAtlas* getFontAtlasCharMap(const std::string& charMapFile, int itemWidth, int itemHeight,
                                          int startCharMap);

    // Gives one use back; false for null or an atlas not in the cache.
    static bool releaseFontAtlas(FontAtlas* atlas);
    // Asks every atlas to purge its pages (their users give them up and get fresh ones).
    static void purgeCachedData();

    static std::string generateFontName(const std::string& fontFileName, int size, bool useDistanceField);

private:
    static FontAtlas* findAndRetain(const std::string& key);
    // The atlas of an autoreleased font (null for none), stored under the key with its creation
    // reference going to the caller.
    static FontAtlas* storeAtlasOf(const std::string& key, Font* font);
    static std::unordered_map<std::string, FontAtlas*> _atlasMap;
};

} // namespace vexel
