#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "vexel/math/VXGeometry.h"
#include "vexel/text/VXFont.h"

struct FT_FaceRec_;
struct FT_StrokerRec_;

namespace vexel {

// Which letters a TrueType atlas renders as soon as it is made.
enum class GlyphSet {
    DYNAMIC = 0, // nothing in advance
    ASCII = 1,   // U+0020 to U+007E
    LATIN = 2,   // ASCII and U+00A1 to U+00FE
    CUSTOM = 3,  // the custom glyph string
};

// A FreeType-readable font file opened at one size: renders glyphs as 8-bit coverage, as outline
// and fill pairs (two bytes a pixel) or as distance fields into its atlas's page buffer, and answers
// kerning and line metrics. The file's bytes are read once per file name and shared.
class FontFreeType : public Font {
public:
    // Distance-map spread in pixels: a distance-field glyph gets this many empty pixels each side.
    static const int DistanceMapSpread = 3;

    // Not autoreleased: the one reference goes to the atlas in createFontAtlas. Null when the file,
    // the face, its character maps or the size fail.
    static FontFreeType* create(const std::string& fontName, int fontSize, GlyphSet glyphs,
                                const char* customGlyphs, bool distanceFieldEnabled, int outline);
    // Closes the FreeType library; while fonts are alive it waits for the last of them.
    static void shutdownFreeType();

    FontAtlas* createFontAtlas() override;
    int* getHorizontalKerning(const std::u16string& text, int& numLetters) const override;
    int getFontMaxHeight() const override { return _lineHeight; }

    int getHorizontalKerningForChars(unsigned short firstChar, unsigned short secondChar) const;
    int getFontAscender() const;
    // The FT_Encoding of the selected character map (FT_ENCODING_UNICODE unless the face has none).
    uint32_t getEncoding() const { return _encoding; }
    bool isDistanceFieldEnabled() const { return _distanceFieldEnabled; }
    // Pixels (the requested outline times the content scale factor); 0 without outline.
    float getOutlineSize() const { return _outlineSize; }
    const std::string& getFontName() const { return _fontName; }

    // The glyph's pixels (outWidth x outHeight; two bytes a pixel with outline, then owned by the
    // caller and freed by renderCharAt, else FreeType's until the next glyph load), its box (origin
    // x, -bearing y, size) and advance. Null when the glyph cannot be loaded or outlined.
    unsigned char* getGlyphBitmap(unsigned short charCode, long& outWidth, long& outHeight, Rect& outRect,
                                  int& xAdvance);
    // Writes a glyph bitmap into a page buffer of 512-pixel rows (pageHeight rows), clipped to the page.
    void renderCharAt(unsigned char* dest, int posX, int posY, unsigned char* bitmap, long bitmapWidth,
                      long bitmapHeight, int pageHeight = 512);

    // (width + 6) x (height + 6) bytes of distance field for a coverage bitmap (owned by the
    // caller, delete[]); glyph row j lies in row j + 3. 128 is the edge, more is inside.
    static unsigned char* makeDistanceMap(const unsigned char* img, long width, long height);

private:
    FontFreeType(bool distanceFieldEnabled, int outline);
    ~FontFreeType() override;

    bool createFontObject(const std::string& fontName, int fontSize);
    // The stroked outside border of the glyph as 8-bit coverage (malloc, owned by the caller) and
    // its grid-fitted box in pixels; null on any failure.
    unsigned char* getGlyphBitmapWithOutline(unsigned short charCode, long& minX, long& maxX, long& minY,
                                             long& maxY);
    std::u16string presetGlyphs() const;

    FT_FaceRec_* _fontRef = nullptr;
    FT_StrokerRec_* _stroker = nullptr;
    uint32_t _encoding;
    std::string _fontName;
    bool _distanceFieldEnabled = false;
    float _outlineSize = 0;
    int _lineHeight = 0;
    FontAtlas* _fontAtlas = nullptr;
    GlyphSet _usedGlyphs = GlyphSet::LATIN;
    std::string _customGlyphs;
    // Whether this font holds a use of its file's cached bytes.
    bool _holdsFontData = false;
    // Glyph pixels repacked one byte a pixel when FreeType's rows are padded or one bit a pixel.
    std::vector<unsigned char> _glyphScratch;
};

} // namespace vexel
