#include "vexel/text/VXFontAtlasCache.h"

#include <vector>

#include "vexel/core/VXStringUtils.h"
#include "vexel/text/VXFontAtlas.h"
#include "vexel/text/VXFontCharMap.h"
#include "vexel/text/VXFontFNT.h"
#include "vexel/core/VXDirector.h"
#include "vexel/renderer/VXTexture2D.h"
#include "vexel/text/VXTTFConfig.h"

namespace vexel {

std::unordered_map<std::string, FontAtlas*> FontAtlasCache::_atlasMap;

std::string FontAtlasCache::generateFontName(const std::string& fontFileName, int size, bool useDistanceField)
{
    std::string name = fontFileName;
    if (useDistanceField) name += "df";
    name += std::to_string(size);
    return name;
}

FontAtlas* FontAtlasCache::findAndRetain(const std::string& key)
{
    auto it = _atlasMap.find(key);
    if (it == _atlasMap.end()) return nullptr;
    it->second->retain();
    return it->second;
}

FontAtlas* FontAtlasCache::storeAtlasOf(const std::string& key, Font* font)
{
    if (!font) return nullptr;
    FontAtlas* atlas = font->createFontAtlas();
    if (!atlas) return nullptr;
    _atlasMap[key] = atlas;
    return atlas;
}

FontAtlas* FontAtlasCache::getFontAtlasTTF(const TTFConfig* config)
{
    if (!config) return nullptr;
    return getFontAtlasTTF(config->fontFilePath, static_cast<float>(config->fontSize), config->glyphs,
                           config->customGlyphs, config->distanceFieldEnabled, config->outlineSize);
}

FontAtlas* FontAtlasCache::getFontAtlasTTF(const std::string& fontFilePath, float fontSize, GlyphSet glyphs,
                                           const char* customGlyphs, bool distanceFieldEnabled, int outlineSize)
{
    const bool useDistanceField = distanceFieldEnabled && outlineSize <= 0;
    const int size = static_cast<int>(fontSize);
    const std::string key =
        generateFontName(fontFilePath, size, useDistanceField) + "_outline_" + std::to_string(outlineSize);
    if (FontAtlas* cached = findAndRetain(key)) return cached;

    FontFreeType* font = FontFreeType::create(fontFilePath, size, glyphs, customGlyphs, useDistanceField, outlineSize);
    if (!font) return nullptr;
    FontAtlas* atlas = font->createFontAtlas();
    if (!atlas) {
        font->release();
        return nullptr;
    }
    _atlasMap[key] = atlas;
    return atlas;
}

FontAtlas* FontAtlasCache::getFontAtlasFNT(const std::string& fontFileName, const Vec2& imageOffset)
{
    const std::string key = generateFontName(fontFileName, 0, false);
    if (FontAtlas* cached = findAndRetain(key)) return cached;

    return storeAtlasOf(key, FontFNT::create(fontFileName, imageOffset));
}

FontAtlas* FontAtlasCache::getFontAtlasCharMap(const std::string& plistFile)
{
    const std::string key = generateFontName(plistFile, 0, false);
    if (FontAtlas* cached = findAndRetain(key)) return cached;

    return storeAtlasOf(key, FontCharMap::create(plistFile));
}

FontAtlas* FontAtlasCache::getFontAtlasCharMap(Texture2D* texture, int itemWidth, int itemHeight, int startCharMap)
{
    // The whole description is the key: a key cut to a fixed length would let two grids share an atlas.
    const std::string name = StringUtils::format("name:%u_%d_%d_%d", (texture ? texture->getName() : 0u), itemWidth,
                                                 itemHeight, startCharMap);
    const std::string key = generateFontName(name, 0, false);
    if (FontAtlas* cached = findAndRetain(key)) return cached;

    return storeAtlasOf(key, FontCharMap::create(texture, itemWidth, itemHeight, startCharMap));
}

FontAtlas* FontAtlasCache::getFontAtlasCharMap(const std::string& charMapFile, int itemWidth, int itemHeight,
                                               int startCharMap)
{
    const std::string name =
        StringUtils::format("name:%s_%d_%d_%d", charMapFile.c_str(), itemWidth, itemHeight, startCharMap);
    const std::string key = generateFontName(name, 0, false);
    if (FontAtlas* cached = findAndRetain(key)) return cached;

    return storeAtlasOf(key, FontCharMap::create(charMapFile, itemWidth, itemHeight, startCharMap));
}

bool FontAtlasCache::releaseFontAtlas(FontAtlas* atlas)
{
    if (!atlas) return false;
    for (auto it = _atlasMap.begin(); it != _atlasMap.end(); ++it) {
        if (it->second != atlas) continue;
        if (atlas->getReferenceCount() == 1) _atlasMap.erase(it);
        atlas->release();
        return true;
    }
    return false;
}

void FontAtlasCache::purgeCachedData()
{
    // Listeners of the purge may release and fetch atlases, which changes the map under a walk; an
    // atlas they gave up for good has left the map (and may be gone), so it is not purged.
    std::vector<FontAtlas*> atlases;
    atlases.reserve(_atlasMap.size());
    for (auto& entry : _atlasMap) atlases.push_back(entry.second);
    for (FontAtlas* atlas : atlases) {
        bool stillCached = false;
        for (auto& entry : _atlasMap) stillCached = stillCached || entry.second == atlas;
        if (stillCached) atlas->purgeTexturesAtlas();
    }
}

} // namespace vexel
