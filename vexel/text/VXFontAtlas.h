#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include <iconv.h>

#include "vexel/core/VXRef.h"

namespace vexel {

class Font;
class FontFreeType;
class Texture2D;

// Where one letter lies in its page and how it sits on a line.
struct FontLetterDefinition {
    float u = 0;      // top-left of the cell in its page, points
    float v = 0;
    float width = 0;  // cell size, points
    float height = 0;
    float offsetX = 0; // cell position against the pen and the line top, font pixels
    float offsetY = 0;
    int textureID = 0; // page index
    bool valid = false; // whether the letter is drawn or advances the pen at all
    int xAdvance = 0;  // font pixels
};

// The pages of one font and a letter definition per UTF-16 code unit. A TrueType atlas packs glyphs
// into 512 x 512 pages as text asks for them (A8, or AI88 when the font has an outline), keeping the
// page being filled in a CPU-side buffer and uploading the rows that changed.
class FontAtlas : public Ref {
public:
    static const int CacheTextureWidth = 512;
    static const int CacheTextureHeight = 512;
    // Custom events sent, with the atlas as user data, when a multi-page atlas is purged.
    static const char* const CMD_PURGE_FONTATLAS;
    static const char* const CMD_RESET_FONTATLAS;

    explicit FontAtlas(Font& theFont);
    ~FontAtlas() override;

    void addLetterDefinition(char16_t letter, const FontLetterDefinition& letterDefinition);
    // False when the letter has no definition (out untouched); else copies it and answers `valid`.
    bool getLetterDefinitionForChar(char16_t letter, FontLetterDefinition& letterDefinition) const;
    // Renders the letters of the text that have no definition yet (TrueType atlases only); false
    // when there were none.
    bool prepareLetterDefinitions(const std::u16string& utf16String);

    // Retains the texture; a texture already in the slot is released.
    void addTexture(Texture2D* texture, int slot);
    Texture2D* getTexture(int slot) const;
    const std::unordered_map<int64_t, Texture2D*>& getTextures() const { return _atlasTextures; }

    float getLineHeight() const { return _lineHeight; }
    void setLineHeight(float newHeight) { _lineHeight = newHeight; }
    Font* getFont() const { return _font; }

    // For a TrueType atlas of more than one page: sends the purge and then the reset event.
    void purgeTexturesAtlas();

    // The page being filled (TrueType atlases only): its index and CPU-side pixels (512 rows of
    // 512 or 1024 bytes).
    int getCurrentPage() const { return _currentPage; }
    const unsigned char* getCurrentPageData() const { return _currentPageData; }
    size_t getCurrentPageDataSize() const { return _currentPageDataSize; }

    // The GB2312 code of each code unit of the text: units below 256 keep themselves, others take
    // their two GB2312 bytes high byte first (0 when the text cannot be converted).
    void conversionU16TOGB2312(const std::u16string& u16Text, std::unordered_map<char16_t, unsigned int>& charCodeMap);

private:
    void findNewCharacters(const std::u16string& u16Text, std::unordered_map<char16_t, unsigned int>& charCodeMap);
    // Uploads page rows [startY, startY + height) of the buffer, clipped to the page.
    void uploadCurrentPageRows(int startY, int height);
    Texture2D* createPageTexture() const;
    void startNewPage();
    int bytesPerPixel() const;

    std::unordered_map<int64_t, Texture2D*> _atlasTextures;
    std::unordered_map<char16_t, FontLetterDefinition> _letterDefinitions;
    float _lineHeight = 0;
    Font* _font = nullptr;
    FontFreeType* _fontFreeType = nullptr;
    iconv_t _iconv = reinterpret_cast<iconv_t>(-1);

    int _currentPage = 0;
    unsigned char* _currentPageData = nullptr;
    size_t _currentPageDataSize = 0;
    float _currentPageOrigX = 0;
    float _currentPageOrigY = 0;
    int _letterPadding = 0;
    int _letterEdgeExtend = 2;
    int _fontAscender = 0;
    int _currLineHeight = 0;
    bool _antialiasEnabled = true;
};

} // namespace vexel
