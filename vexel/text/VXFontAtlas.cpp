#include "vexel/text/VXFontAtlas.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

#include "vexel/text/VXFontFreeType.h"
#include "vexel/core/VXDirector.h"
#include "vexel/core/VXEventDispatcher.h"
#include "vexel/renderer/VXTexture2D.h"

namespace vexel {

const char* const FontAtlas::CMD_PURGE_FONTATLAS = "__vx_PURGE_FONTATLAS";
const char* const FontAtlas::CMD_RESET_FONTATLAS = "__vx_RESET_FONTATLAS";

namespace {
const iconv_t fontAtlasNoConverter = reinterpret_cast<iconv_t>(-1);
} // namespace

FontAtlas::FontAtlas(Font& theFont)
    : _font(&theFont)
{
    _font->retain();
    _fontFreeType = dynamic_cast<FontFreeType*>(_font);
    if (!_fontFreeType) return;

    _lineHeight = static_cast<float>(_font->getFontMaxHeight());
    _fontAscender = _fontFreeType->getFontAscender();
    if (_fontFreeType->isDistanceFieldEnabled()) _letterPadding = 2 * FontFreeType::DistanceMapSpread;

    const float outlineSize = _fontFreeType->getOutlineSize();
    _currentPageDataSize = CacheTextureWidth * CacheTextureHeight;
    if (outlineSize > 0) {
        _lineHeight += 2 * outlineSize;
        _currentPageDataSize *= 2;
    }
    _currentPageData = new unsigned char[_currentPageDataSize]();

    if (Texture2D* page = createPageTexture()) {
        addTexture(page, 0);
        page->release();
    }
}

FontAtlas::~FontAtlas()
{
    _font->release();
    for (auto& page : _atlasTextures) VX_SAFE_RELEASE(page.second);
    _atlasTextures.clear();
    delete[] _currentPageData;
    if (_iconv != fontAtlasNoConverter) iconv_close(_iconv);
}

void FontAtlas::addLetterDefinition(char16_t letter, const FontLetterDefinition& letterDefinition)
{
    _letterDefinitions[letter] = letterDefinition;
}

bool FontAtlas::getLetterDefinitionForChar(char16_t letter, FontLetterDefinition& letterDefinition) const
{
    auto it = _letterDefinitions.find(letter);
    if (it == _letterDefinitions.end()) return false;
    letterDefinition = it->second;
    return letterDefinition.valid;
}

void FontAtlas::addTexture(Texture2D* texture, int slot)
{
    VX_SAFE_RETAIN(texture);
    auto it = _atlasTextures.find(slot);
    if (it != _atlasTextures.end()) VX_SAFE_RELEASE(it->second);
    _atlasTextures[slot] = texture;
}

Texture2D* FontAtlas::getTexture(int slot) const
{
    auto it = _atlasTextures.find(slot);
    return it == _atlasTextures.end() ? nullptr : it->second;
}

void FontAtlas::purgeTexturesAtlas()
{
    // The pages of a TrueType atlas are numbered 0 to the current one.
    if (!_fontFreeType || _currentPage == 0) return;
    // Users may give the atlas up on the purge event and so destroy it: nothing of it is read after.
    Director* director = Director::getInstanceIfCreated();
    EventDispatcher* dispatcher = director ? director->getEventDispatcher() : nullptr;
    if (!dispatcher) return;
    dispatcher->dispatchCustomEvent(CMD_PURGE_FONTATLAS, this);
    dispatcher->dispatchCustomEvent(CMD_RESET_FONTATLAS, this);
}

void FontAtlas::conversionU16TOGB2312(const std::u16string& u16Text,
                                      std::unordered_map<char16_t, unsigned int>& charCodeMap)
{
    const size_t strLen = u16Text.length();
    const size_t gbLen = strLen * 2;
    std::vector<char> gbText(gbLen + 1, 0);

    if (_iconv == fontAtlasNoConverter) _iconv = iconv_open("gb2312", "utf-16le");
    if (_iconv != fontAtlasNoConverter) {
        // iconv reads little-endian bytes; build them explicitly rather than trust the host order.
        std::vector<char> utf16le(strLen * 2);
        for (size_t i = 0; i < strLen; ++i) {
            utf16le[2 * i] = static_cast<char>(u16Text[i] & 0xFF);
            utf16le[2 * i + 1] = static_cast<char>(u16Text[i] >> 8);
        }
        char* in = utf16le.data();
        size_t inLeft = utf16le.size();
        char* out = gbText.data();
        size_t outLeft = gbLen;
        iconv(_iconv, nullptr, nullptr, nullptr, nullptr);
        iconv(_iconv, &in, &inLeft, &out, &outLeft);
    }

    size_t index = 0;
    for (char16_t unit : u16Text) {
        if (unit < 256) {
            charCodeMap[unit] = unit;
            index += 1;
            continue;
        }
        unsigned int code = 0;
        if (index + 1 < gbLen + 1) {
            code = (static_cast<unsigned char>(gbText[index]) << 8) | static_cast<unsigned char>(gbText[index + 1]);
        }
        charCodeMap[unit] = code;
        index += 2;
    }
}

void FontAtlas::findNewCharacters(const std::u16string& u16Text,
                                  std::unordered_map<char16_t, unsigned int>& charCodeMap)
{
    std::u16string newChars;
    if (_letterDefinitions.empty()) {
        newChars = u16Text;
    } else {
        for (char16_t unit : u16Text) {
            if (_letterDefinitions.find(unit) == _letterDefinitions.end()) newChars.push_back(unit);
        }
    }
    if (newChars.empty()) return;

    switch (_fontFreeType->getEncoding()) {
    case FT_ENCODING_UNICODE:
        for (char16_t unit : newChars) charCodeMap[unit] = unit;
        break;
    case FT_ENCODING_GB2312:
        conversionU16TOGB2312(newChars, charCodeMap);
        break;
    default:
        break;
    }
}

int FontAtlas::bytesPerPixel() const
{
    return _fontFreeType && _fontFreeType->getOutlineSize() > 0 ? 2 : 1;
}

void FontAtlas::uploadCurrentPageRows(int startY, int height)
{
    startY = std::max(0, startY);
    height = std::min(height, CacheTextureHeight - startY);
    if (height <= 0) return;
    Texture2D* page = getTexture(_currentPage);
    if (!page) return;
    const size_t rowBytes = static_cast<size_t>(CacheTextureWidth) * bytesPerPixel();
    page->updateWithData(_currentPageData + rowBytes * startY, 0, startY, CacheTextureWidth, height);
}

// A page texture (one reference for the caller) over the current page's pixels: one byte of alpha
// per pixel, two (outline and fill) with an outline. Null without a GL context.
Texture2D* FontAtlas::createPageTexture() const
{
    auto* texture = new (std::nothrow) Texture2D();
    if (!texture) return nullptr;
    const auto format = bytesPerPixel() == 2 ? Texture2D::PixelFormat::AI88 : Texture2D::PixelFormat::A8;
    if (!texture->initWithData(_currentPageData, _currentPageDataSize, format, CacheTextureWidth, CacheTextureHeight,
                               Size(static_cast<float>(CacheTextureWidth), static_cast<float>(CacheTextureHeight)))) {
        texture->release();
        return nullptr;
    }
    if (_antialiasEnabled) texture->setAntiAliasTexParameters();
    else texture->setAliasTexParameters();
    return texture;
}

void FontAtlas::startNewPage()
{
    std::memset(_currentPageData, 0, _currentPageDataSize);
    _currentPage++;
    if (Texture2D* page = createPageTexture()) {
        addTexture(page, _currentPage);
        page->release();
    }
}

bool FontAtlas::prepareLetterDefinitions(const std::u16string& utf16Text)
{
    if (!_fontFreeType) return false;

    std::unordered_map<char16_t, unsigned int> codeMapOfNewChar;
    findNewCharacters(utf16Text, codeMapOfNewChar);
    if (codeMapOfNewChar.empty()) return false;

    const int adjustForDistanceMap = _letterPadding / 2;
    const int adjustForExtend = _letterEdgeExtend / 2;
    const float scaleFactor = Director::getContentScaleFactorOrOne();
    const int pageWidth = CacheTextureWidth;
    const int pageHeight = CacheTextureHeight;
    float startY = _currentPageOrigY;

    for (const auto& entry : codeMapOfNewChar) {
        FontLetterDefinition letter;
        long bitmapWidth = 0;
        long bitmapHeight = 0;
        Rect glyphRect;
        unsigned char* bitmap = _fontFreeType->getGlyphBitmap(static_cast<unsigned short>(entry.second), bitmapWidth,
                                                              bitmapHeight, glyphRect, letter.xAdvance);
        if (!bitmap || bitmapWidth < 1 || bitmapHeight < 1) {
            // A letter without image (a space): it still advances the pen.
            if (bitmap && _fontFreeType->getOutlineSize() > 0) free(bitmap);
            letter.valid = letter.xAdvance != 0;
            _currentPageOrigX += 1;
            _letterDefinitions[entry.first] = letter;
            continue;
        }

        letter.valid = true;
        const int cellWidth = static_cast<int>(bitmapWidth) + _letterPadding + _letterEdgeExtend;
        const int cellHeight = static_cast<int>(bitmapHeight) + _letterPadding + _letterEdgeExtend;
        // Cells hold adjustForExtend (and the distance-map margin) empty pixels before the glyph;
        // the offsets take them back so every glyph sits at its own bearing.
        letter.offsetX = glyphRect.origin.x - adjustForDistanceMap - adjustForExtend;
        letter.offsetY = glyphRect.origin.y + _fontAscender - adjustForDistanceMap - adjustForExtend;

        if (_currentPageOrigX + cellWidth > pageWidth) {
            _currentPageOrigY += _currLineHeight;
            _currLineHeight = 0;
            _currentPageOrigX = 0;
        }
        // The room the glyph needs is its own cell as well as a line, so that a tall outline or
        // distance-field glyph never runs past the page; a fresh page is never left for another.
        const float neededHeight = std::max(_lineHeight, static_cast<float>(cellHeight));
        if (_currentPageOrigY > 0 && _currentPageOrigY + neededHeight >= pageHeight) {
            uploadCurrentPageRows(static_cast<int>(startY), pageHeight - static_cast<int>(startY));
            _currentPageOrigY = 0;
            _currentPageOrigX = 0;
            _currLineHeight = 0;
            startNewPage();
            startY = 0;
        }
        if (bitmapHeight > _currLineHeight) {
            _currLineHeight = static_cast<int>(bitmapHeight) + _letterPadding + _letterEdgeExtend + 1;
        }

        _fontFreeType->renderCharAt(_currentPageData, static_cast<int>(_currentPageOrigX + adjustForExtend),
                                    static_cast<int>(_currentPageOrigY + adjustForExtend), bitmap, bitmapWidth,
                                    bitmapHeight, pageHeight);

        letter.textureID = _currentPage;
        letter.u = _currentPageOrigX / scaleFactor;
        letter.v = _currentPageOrigY / scaleFactor;
        letter.width = cellWidth / scaleFactor;
        letter.height = cellHeight / scaleFactor;
        _currentPageOrigX += cellWidth + 1;
        _letterDefinitions[entry.first] = letter;
    }

    // The rows filled in this call: the current row reaches as far down as its tallest cell, which
    // can be more than a line.
    const float rowBottom = _currentPageOrigY + std::max(_lineHeight, static_cast<float>(_currLineHeight));
    uploadCurrentPageRows(static_cast<int>(startY), static_cast<int>(rowBottom - startY));
    return true;
}

} // namespace vexel
