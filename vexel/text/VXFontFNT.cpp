#include "vexel/text/VXFontFNT.h"

#include <new>

#include "vexel/text/VXBMFontConfiguration.h"
#include "vexel/text/VXFontAtlas.h"
#include "vexel/core/VXDirector.h"
#include "vexel/renderer/VXTextureCache.h"

namespace vexel {

FontFNT* FontFNT::create(const std::string& fntFilePath, const Vec2& imageOffset)
{
    BMFontConfiguration* configuration = BMFontConfiguration::create(fntFilePath);
    if (!configuration) return nullptr;
    Director* director = Director::getInstanceIfCreated();
    TextureCache* cache = director ? director->getTextureCache() : nullptr;
    if (!cache || !cache->addImage(configuration->getAtlasName())) return nullptr;

    auto* font = new (std::nothrow) FontFNT(configuration, imageOffset);
    if (!font) return nullptr;
    font->autorelease();
    return font;
}

FontFNT::FontFNT(BMFontConfiguration* configuration, const Vec2& imageOffset)
    : _configuration(configuration)
    , _imageOffset(imageOffset / Director::getContentScaleFactorOrOne())
{
    _configuration->retain();
}

FontFNT::~FontFNT()
{
    _configuration->release();
}

int FontFNT::getHorizontalKerningForChars(unsigned short firstChar, unsigned short secondChar) const
{
    if (!_configuration->hasKerning()) return 0;
    const uint32_t key = (static_cast<uint32_t>(firstChar) << 16) | secondChar;
    return _configuration->getKerningAmount(key);
}

int* FontFNT::getHorizontalKerning(const std::u16string& text, int& numLetters) const
{
    numLetters = static_cast<int>(text.size());
    if (text.empty()) return nullptr;
    int* sizes = new (std::nothrow) int[text.size()]();
    if (!sizes) return nullptr;
    for (size_t i = 1; i < text.size(); ++i) sizes[i] = getHorizontalKerningForChars(text[i - 1], text[i]);
    return sizes;
}

FontAtlas* FontFNT::createFontAtlas()
{
    auto* atlas = new (std::nothrow) FontAtlas(*this);
    if (!atlas) return nullptr;

    const std::set<unsigned int>* characterSet = _configuration->getCharacterSet();
    if (_configuration->getCharacterCount() == 0 || !characterSet || characterSet->empty() ||
        _configuration->getCommonHeight() == 0) {
        atlas->release();
        return nullptr;
    }
    atlas->setLineHeight(static_cast<float>(_configuration->getCommonHeight()));

    const float scale = Director::getContentScaleFactorOrOne();
    _configuration->forEachCharacter([&](const BMFontDef& fontDef) {
        FontLetterDefinition definition;
        definition.u = fontDef.x / scale + _imageOffset.x;
        definition.v = fontDef.y / scale + _imageOffset.y;
        definition.width = fontDef.width / scale;
        definition.height = fontDef.height / scale;
        definition.offsetX = fontDef.xOffset;
        definition.offsetY = fontDef.yOffset;
        definition.textureID = 0;
        definition.valid = true;
        definition.xAdvance = fontDef.xAdvance;
        atlas->addLetterDefinition(static_cast<char16_t>(fontDef.charID & 0xFFFF), definition);
    });

    Director* director = Director::getInstanceIfCreated();

    TextureCache* cache = director ? director->getTextureCache() : nullptr;

    Texture2D* page = cache ? cache->addImage(_configuration->getAtlasName()) : nullptr;
    if (!page) {
        atlas->release();
        return nullptr;
    }
    atlas->addTexture(page, 0);
    return atlas;
}

} // namespace vexel
