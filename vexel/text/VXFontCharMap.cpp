#include "vexel/text/VXFontCharMap.h"

#include <new>

#include "vexel/core/VXValue.h"
#include "vexel/core/VXLog.h"
#include "vexel/platform/VXFileUtils.h"
#include "vexel/text/VXFontAtlas.h"
#include "vexel/core/VXDirector.h"
#include "vexel/renderer/VXTextureCache.h"
#include "vexel/renderer/VXTexture2D.h"

namespace vexel {

namespace fontcharmap {

int intValue(const ValueMap& dict, const char* key)
{
    auto it = dict.find(key);
    return it == dict.end() ? 0 : it->second.asInt();
}

} // namespace fontcharmap

FontCharMap* FontCharMap::create(const std::string& plistFile)
{
    FileUtils* files = FileUtils::getInstance();
    const std::string pathStr = files->fullPathForFilename(plistFile);
    const size_t slash = pathStr.find_last_of('/');
    const std::string relPathStr = (slash == std::string::npos ? pathStr : pathStr.substr(0, slash)) + "/";

    const ValueMap dict = files->getValueMapFromFile(pathStr);
    auto name = dict.find("textureFilename");
    const std::string sheet = name == dict.end() ? std::string() : name->second.asString();
    const std::string textureFilename = files->confineReference(relPathStr, sheet);
    if (textureFilename.empty()) {
        log("FontCharMap: %s names \"%s\", which is outside the game's folders; it is not loaded", plistFile.c_str(),
            sheet.c_str());
        return nullptr;
    }
    const int width = fontcharmap::intValue(dict, "itemWidth");
    const int height = fontcharmap::intValue(dict, "itemHeight");
    const int startChar = fontcharmap::intValue(dict, "firstChar");
    return create(textureFilename, width, height, startChar);
}

FontCharMap* FontCharMap::create(const std::string& charMapFile, int itemWidth, int itemHeight, int startCharMap)
{
    Director* director = Director::getInstanceIfCreated();
    TextureCache* cache = director ? director->getTextureCache() : nullptr;
    Texture2D* texture = cache ? cache->addImage(charMapFile) : nullptr;
    if (!texture) return nullptr;
    return create(texture, itemWidth, itemHeight, startCharMap);
}

FontCharMap* FontCharMap::create(Texture2D* texture, int itemWidth, int itemHeight, int startCharMap)
{
    auto* font = new (std::nothrow) FontCharMap(texture, itemWidth, itemHeight, startCharMap);
    if (!font) return nullptr;
    font->autorelease();
    return font;
}

FontCharMap::FontCharMap(Texture2D* texture, int itemWidth, int itemHeight, int startCharMap)
    : _texture(texture)
    , _mapStartChar(startCharMap)
    , _itemWidth(itemWidth)
    , _itemHeight(itemHeight)
{
}

int* FontCharMap::getHorizontalKerning(const std::u16string& text, int& numLetters) const
{
    numLetters = static_cast<int>(text.size());
    return nullptr;
}

FontAtlas* FontCharMap::createFontAtlas()
{
    auto* atlas = new (std::nothrow) FontAtlas(*this);
    if (!atlas) return nullptr;

    const Size size = (_texture ? _texture->getContentSizeInPixels() : Size::ZERO);
    // A grid of cells without size has no letters; dividing by it would not give a count.
    const int itemsPerColumn = _itemHeight > 0 ? static_cast<int>(size.height / _itemHeight) : 0;
    const int itemsPerRow = _itemWidth > 0 ? static_cast<int>(size.width / _itemWidth) : 0;

    atlas->setLineHeight(static_cast<float>(_itemHeight));

    const float scale = Director::getContentScaleFactorOrOne();
    FontLetterDefinition definition;
    definition.offsetX = 0;
    definition.offsetY = 0;
    definition.textureID = 0;
    definition.valid = true;
    definition.width = _itemWidth / scale;
    definition.height = _itemHeight / scale;
    definition.xAdvance = _itemWidth;

    // Letters are 16-bit: the character of a cell is the start plus the cell's index, kept to its low
    // 16 bits, and past 65536 cells every character has been given. Counted wide, so a start near the
    // top of the int range does not overflow.
    constexpr long long kLetterCount = 65536;
    long long cell = 0;
    for (int row = 0; row < itemsPerColumn && cell < kLetterCount; ++row) {
        for (int col = 0; col < itemsPerRow && cell < kLetterCount; ++col, ++cell) {
            definition.u = static_cast<float>(col * _itemWidth) / scale;
            definition.v = static_cast<float>(row * _itemHeight) / scale;
            const long long charId = static_cast<long long>(_mapStartChar) + cell;
            atlas->addLetterDefinition(static_cast<char16_t>(charId & 0xFFFF), definition);
        }
    }

    atlas->addTexture(_texture, 0);
    return atlas;
}

} // namespace vexel
