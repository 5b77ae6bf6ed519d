#include "vexel/text/VXFontFreeType.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_OUTLINE_H
#include FT_STROKER_H

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <unordered_map>

#include "vexel/core/VXData.h"
#include "vexel/core/VXLimits.h"
#include "vexel/core/VXStringUtils.h"
#include "vexel/platform/VXFileUtils.h"
#include "vexel/text/VXFontAtlas.h"
#include "vexel/core/VXDirector.h"

namespace vexel {

namespace fontfreetype {

FT_Library library = nullptr;
bool libraryInitialised = false;
// Fonts alive, each holding faces or a stroker of the library; the library is only shut down
// once none is left, since closing it closes their faces under them.
int liveFonts = 0;
bool shutdownPending = false;

struct FontDataEntry {
    Data data;
    int useCount = 0;
};
std::unordered_map<std::string, FontDataEntry>& fontDataCache()
{
    static std::unordered_map<std::string, FontDataEntry> cache;
    return cache;
}

FT_Library getLibrary()
{
    if (!libraryInitialised) {
        if (FT_Init_FreeType(&library) != 0) return nullptr;
        libraryInitialised = true;
    }
    return library;
}

const int pageWidth = FontAtlas::CacheTextureWidth;
const double farAway = 1000000.0;
const double sqrt2 = 1.4142136;

// Glyph coverage, a one-byte-a-pixel run of width x rows; FreeType's own buffer when its rows are
// already that, else repacked into the scratch buffer.
unsigned char* compactBitmap(const FT_Bitmap& bitmap, std::vector<unsigned char>& scratch)
{
    const long width = bitmap.width;
    const long rows = bitmap.rows;
    if (!bitmap.buffer || width < 1 || rows < 1) return bitmap.buffer;
    const bool gray = bitmap.pixel_mode == FT_PIXEL_MODE_GRAY;
    if (gray && bitmap.pitch == width) return bitmap.buffer;
    if (!gray && bitmap.pixel_mode != FT_PIXEL_MODE_MONO) return nullptr;

    scratch.assign(static_cast<size_t>(width * rows), 0);
    const long pitch = bitmap.pitch;
    for (long y = 0; y < rows; ++y) {
        // A negative pitch means the rows run upwards from the end of the buffer.
        const unsigned char* row = pitch >= 0 ? bitmap.buffer + y * pitch : bitmap.buffer + (rows - 1 - y) * -pitch;
        for (long x = 0; x < width; ++x) {
            unsigned char value = gray ? row[x] : ((row[x >> 3] >> (7 - (x & 7))) & 1) ? 255 : 0;
            scratch[y * width + x] = value;
        }
    }
    return scratch.data();
}

void computegradient(const double* img, long w, long h, double* gx, double* gy)
{
    for (long i = 1; i < h - 1; ++i) {
        for (long j = 1; j < w - 1; ++j) {
            const long k = i * w + j;
            if (!(img[k] > 0.0 && img[k] < 1.0)) continue;
            gx[k] = -img[k - w - 1] - sqrt2 * img[k - 1] - img[k + w - 1] + img[k - w + 1] + sqrt2 * img[k + 1] +
                    img[k + w + 1];
            gy[k] = -img[k - w - 1] - sqrt2 * img[k - w] - img[k - w + 1] + img[k + w - 1] + sqrt2 * img[k + w] +
                    img[k + w + 1];
            double glength = gx[k] * gx[k] + gy[k] * gy[k];
            if (glength > 0.0) {
                glength = std::sqrt(glength);
                gx[k] /= glength;
                gy[k] /= glength;
            }
        }
    }
}

// Distance from a pixel's centre to the edge, for coverage a and edge normal (gx, gy).
double edgedf(double gx, double gy, double a)
{
    if (gx == 0.0 || gy == 0.0) return 0.5 - a;
    const double glength = std::sqrt(gx * gx + gy * gy);
    if (glength > 0.0) {
        gx /= glength;
        gy /= glength;
    }
    gx = std::fabs(gx);
    gy = std::fabs(gy);
    if (gx < gy) std::swap(gx, gy);
    const double a1 = 0.5 * gy / gx;
    if (a < a1) return 0.5 * (gx + gy) - std::sqrt(2.0 * gx * gy * a);
    if (a < 1.0 - a1) return (0.5 - a) * gx;
    return -0.5 * (gx + gy) + std::sqrt(2.0 * gx * gy * (1.0 - a));
}

// Distance from the pixel at c through the edge pixel that c's offset (xc, yc) names, the pixel
// being (xi, yi) away from that edge pixel.
double distaa3(const double* img, const double* gximg, const double* gyimg, long w, long c, long xc, long yc,
               long xi, long yi)
{
    const long closest = c - xc - yc * w;
    double a = std::min(1.0, std::max(0.0, img[closest]));
    if (a == 0.0) return farAway;
    const double dx = static_cast<double>(xi);
    const double dy = static_cast<double>(yi);
    const double di = std::sqrt(dx * dx + dy * dy);
    if (di == 0.0) return edgedf(gximg[closest], gyimg[closest], a);
    return di + edgedf(dx, dy, a);
}

struct EdtState {
    const double* img;
    const double* gx;
    const double* gy;
    long w;
    short* distx;
    short* disty;
    double* dist;
    bool changed;

    // Offers pixel i the edge pixel of neighbour n, one (stepX, stepY) further away.
    void test(long i, long n, int stepX, int stepY)
    {
        const long cdistx = distx[n];
        const long cdisty = disty[n];
        const long newdistx = cdistx + stepX;
        const long newdisty = cdisty + stepY;
        const double newdist = distaa3(img, gx, gy, w, n, cdistx, cdisty, newdistx, newdisty);
        if (newdist < dist[i] - 0.001) {
            distx[i] = static_cast<short>(newdistx);
            disty[i] = static_cast<short>(newdisty);
            dist[i] = newdist;
            changed = true;
        }
    }
};

void edtaa3(const double* img, const double* gx, const double* gy, long w, long h, short* distx, short* disty,
            double* dist)
{
    const long count = w * h;
    for (long i = 0; i < count; ++i) {
        distx[i] = 0;
        disty[i] = 0;
        if (img[i] <= 0.0) dist[i] = farAway;
        else if (img[i] < 1.0) dist[i] = edgedf(gx[i], gy[i], img[i]);
        else dist[i] = 0.0;
    }

    EdtState s{img, gx, gy, w, distx, disty, dist, false};
    do {
        s.changed = false;
        for (long y = 1; y < h; ++y) {
            long i = y * w;
            if (dist[i] > 0) {
                s.test(i, i - w, 0, 1);
                s.test(i, i - w + 1, -1, 1);
            }
            for (++i; i < y * w + w - 1; ++i) {
                if (dist[i] <= 0) continue;
                s.test(i, i - 1, 1, 0);
                s.test(i, i - w - 1, 1, 1);
                s.test(i, i - w, 0, 1);
                s.test(i, i - w + 1, -1, 1);
            }
            if (dist[i] > 0) {
                s.test(i, i - 1, 1, 0);
                s.test(i, i - w - 1, 1, 1);
                s.test(i, i - w, 0, 1);
            }
            for (i = y * w + w - 2; i >= y * w; --i) {
                if (dist[i] > 0) s.test(i, i + 1, -1, 0);
            }
        }
        for (long y = h - 2; y >= 0; --y) {
            long i = y * w + w - 1;
            if (dist[i] > 0) {
                s.test(i, i + w, 0, -1);
                s.test(i, i + w - 1, 1, -1);
            }
            for (--i; i > y * w; --i) {
                if (dist[i] <= 0) continue;
                s.test(i, i + 1, -1, 0);
                s.test(i, i + w + 1, -1, -1);
                s.test(i, i + w, 0, -1);
                s.test(i, i + w - 1, 1, -1);
            }
            if (dist[i] > 0) {
                s.test(i, i + 1, -1, 0);
                s.test(i, i + w + 1, -1, -1);
                s.test(i, i + w, 0, -1);
            }
            for (i = y * w + 1; i < y * w + w; ++i) {
                if (dist[i] > 0) s.test(i, i - 1, 1, 0);
            }
        }
    } while (s.changed);
}

// Copies rows of `rowBytes` into a page of `pageRowBytes`-long rows, dropping what lies outside it.
void copyRowsClipped(unsigned char* dest, int pageRowBytes, int pageHeight, int destX, int posY,
                     const unsigned char* src, long rowBytes, long rows)
{
    const long firstByte = std::max<long>(0, -destX);
    const long lastByte = std::min<long>(rowBytes, pageRowBytes - destX);
    if (lastByte <= firstByte) return;
    for (long row = 0; row < rows; ++row) {
        const long y = posY + row;
        if (y < 0 || y >= pageHeight) continue;
        std::memcpy(dest + y * pageRowBytes + destX + firstByte, src + row * rowBytes + firstByte,
                    static_cast<size_t>(lastByte - firstByte));
    }
}

} // namespace fontfreetype

FontFreeType* FontFreeType::create(const std::string& fontName, int fontSize, GlyphSet glyphs,
                                   const char* customGlyphs, bool distanceFieldEnabled, int outline)
{
    auto* font = new (std::nothrow) FontFreeType(distanceFieldEnabled, outline);
    if (!font) return nullptr;
    font->_usedGlyphs = glyphs;
    if (glyphs == GlyphSet::CUSTOM && customGlyphs) font->_customGlyphs = customGlyphs;
    if (!font->createFontObject(fontName, fontSize)) {
        font->release();
        return nullptr;
    }
    return font;
}

void FontFreeType::shutdownFreeType()
{
    if (!fontfreetype::libraryInitialised) return;
    if (fontfreetype::liveFonts > 0) {
        fontfreetype::shutdownPending = true;
        return;
    }
    fontfreetype::shutdownPending = false;
    FT_Done_FreeType(fontfreetype::library);
    fontfreetype::library = nullptr;
    fontfreetype::libraryInitialised = false;
}

FontFreeType::FontFreeType(bool distanceFieldEnabled, int outline)
    : _encoding(FT_ENCODING_UNICODE)
    // Distance fields are made from one coverage channel; an outlined glyph has two.
    , _distanceFieldEnabled(distanceFieldEnabled && outline <= 0)
{
    ++fontfreetype::liveFonts;
    if (outline <= 0) return;
    _outlineSize = outline * Director::getContentScaleFactorOrOne();
    FT_Library library = fontfreetype::getLibrary();
    FT_Stroker stroker = nullptr;
    if (library && FT_Stroker_New(library, &stroker) == 0) {
        _stroker = stroker;
        FT_Stroker_Set(stroker, static_cast<FT_Fixed>(_outlineSize * 64), FT_STROKER_LINECAP_ROUND,
                       FT_STROKER_LINEJOIN_ROUND, 0);
    }
}

FontFreeType::~FontFreeType()
{
    if (_stroker) FT_Stroker_Done(_stroker);
    if (_fontRef) FT_Done_Face(_fontRef);
    if (_holdsFontData) {
        auto& cache = fontfreetype::fontDataCache();
        auto it = cache.find(_fontName);
        if (it != cache.end() && --it->second.useCount <= 0) cache.erase(it);
    }
    if (--fontfreetype::liveFonts == 0 && fontfreetype::shutdownPending) shutdownFreeType();
}

bool FontFreeType::createFontObject(const std::string& fontName, int fontSize)
{
    _fontName = fontName;
    // Sizes come from files and scripts; FreeType takes them in 64ths of a point.
    if (!limits::withinLimit("FontFreeType", "font size", fontSize, limits::kMaxFontSize)) return false;
    auto& cache = fontfreetype::fontDataCache();
    auto it = cache.find(fontName);
    if (it != cache.end()) {
        it->second.useCount++;
    } else {
        it = cache.emplace(fontName, fontfreetype::FontDataEntry{}).first;
        it->second.useCount = 1;
        it->second.data = FileUtils::getInstance()->getDataFromFile(fontName);
    }
    _holdsFontData = true;
    const Data& data = it->second.data;
    if (data.isNull()) return false;

    FT_Library library = fontfreetype::getLibrary();
    if (!library) return false;
    FT_Face face = nullptr;
    if (FT_New_Memory_Face(library, data.getBytes(), static_cast<FT_Long>(data.getSize()), 0, &face) != 0) {
        return false;
    }

    if (FT_Select_Charmap(face, FT_ENCODING_UNICODE) != 0) {
        FT_CharMap found = nullptr;
        for (int i = 0; i < face->num_charmaps; ++i) {
            if (face->charmaps[i]->encoding != FT_ENCODING_NONE) {
                found = face->charmaps[i];
                break;
            }
        }
        if (!found || FT_Select_Charmap(face, found->encoding) != 0) {
            FT_Done_Face(face);
            return false;
        }
        _encoding = found->encoding;
    }

    const auto size = static_cast<FT_F26Dot6>(fontSize * 64.0 * Director::getContentScaleFactorOrOne());
    if (FT_Set_Char_Size(face, size, size, 72, 72) != 0) {
        FT_Done_Face(face);
        return false;
    }

    _fontRef = face;
    _lineHeight = static_cast<int>(face->size->metrics.height >> 6);
    return true;
}

std::u16string FontFreeType::presetGlyphs() const
{
    std::u16string glyphs;
    switch (_usedGlyphs) {
    case GlyphSet::ASCII:
        glyphs.push_back(u' ');
        for (char16_t c = 0x21; c <= 0x7E; ++c) glyphs.push_back(c);
        break;
    case GlyphSet::LATIN:
        for (char16_t c = 0x21; c <= 0x7E; ++c) glyphs.push_back(c);
        for (char16_t c = 0xA1; c <= 0xFE; ++c) glyphs.push_back(c);
        glyphs.push_back(u' ');
        break;
    case GlyphSet::CUSTOM:
        if (!StringUtils::UTF8ToUTF16(_customGlyphs, glyphs)) glyphs.clear();
        break;
    case GlyphSet::DYNAMIC:
        break;
    }
    return glyphs;
}

FontAtlas* FontFreeType::createFontAtlas()
{
    if (_fontAtlas) return _fontAtlas;
    _fontAtlas = new (std::nothrow) FontAtlas(*this);
    if (!_fontAtlas) return nullptr;
    const std::u16string glyphs = presetGlyphs();
    if (!glyphs.empty()) _fontAtlas->prepareLetterDefinitions(glyphs);
    // The atlas holds the font from now on.
    release();
    return _fontAtlas;
}

int* FontFreeType::getHorizontalKerning(const std::u16string& text, int& numLetters) const
{
    numLetters = static_cast<int>(text.size());
    if (!_fontRef || text.empty()) return nullptr;
    int* sizes = new (std::nothrow) int[text.size()]();
    if (!sizes) return nullptr;
    if (FT_HAS_KERNING(_fontRef) && text.size() >= 2) {
        for (size_t i = 1; i < text.size(); ++i) sizes[i] = getHorizontalKerningForChars(text[i - 1], text[i]);
    }
    return sizes;
}

int FontFreeType::getHorizontalKerningForChars(unsigned short firstChar, unsigned short secondChar) const
{
    if (!_fontRef) return 0;
    const FT_UInt glyphIndex1 = FT_Get_Char_Index(_fontRef, firstChar);
    const FT_UInt glyphIndex2 = FT_Get_Char_Index(_fontRef, secondChar);
    if (!glyphIndex1 || !glyphIndex2) return 0;
    FT_Vector kerning;
    if (FT_Get_Kerning(_fontRef, glyphIndex1, glyphIndex2, FT_KERNING_DEFAULT, &kerning) != 0) return 0;
    return static_cast<int>(kerning.x >> 6);
}

int FontFreeType::getFontAscender() const
{
    return _fontRef ? static_cast<int>(_fontRef->size->metrics.ascender >> 6) : 0;
}

unsigned char* FontFreeType::getGlyphBitmap(unsigned short charCode, long& outWidth, long& outHeight, Rect& outRect,
                                            int& xAdvance)
{
    FT_Int32 flags = FT_LOAD_RENDER | FT_LOAD_NO_AUTOHINT;
    if (_distanceFieldEnabled) flags |= FT_LOAD_NO_HINTING;
    if (!_fontRef || FT_Load_Char(_fontRef, charCode, flags) != 0) {
        outRect.size.width = 0;
        outRect.size.height = 0;
        xAdvance = 0;
        return nullptr;
    }

    const FT_GlyphSlot slot = _fontRef->glyph;
    const FT_Glyph_Metrics& metrics = slot->metrics;
    outRect.origin.x = static_cast<float>(metrics.horiBearingX >> 6);
    outRect.origin.y = static_cast<float>(-(metrics.horiBearingY >> 6));
    outRect.size.width = static_cast<float>(metrics.width >> 6);
    outRect.size.height = static_cast<float>(metrics.height >> 6);
    xAdvance = static_cast<int>(metrics.horiAdvance >> 6);
    outWidth = slot->bitmap.width;
    outHeight = slot->bitmap.rows;
    unsigned char* fill = fontfreetype::compactBitmap(slot->bitmap, _glyphScratch);
    if (_outlineSize <= 0) return fill;

    const long fillWidth = outWidth;
    const long fillHeight = outHeight;
    unsigned char* copyBitmap = static_cast<unsigned char*>(std::malloc(std::max<long>(1, fillWidth * fillHeight)));
    if (!copyBitmap) return nullptr;
    if (fill && fillWidth > 0 && fillHeight > 0) std::memcpy(copyBitmap, fill, fillWidth * fillHeight);

    long outlineMinX = 0, outlineMaxX = 0, outlineMinY = 0, outlineMaxY = 0;
    unsigned char* outlineBitmap = getGlyphBitmapWithOutline(charCode, outlineMinX, outlineMaxX, outlineMinY, outlineMaxY);
    if (!outlineBitmap) {
        std::free(copyBitmap);
        outRect.size.width = 0;
        outRect.size.height = 0;
        return nullptr;
    }

    const long glyphMinX = static_cast<long>(outRect.origin.x);
    const long glyphMaxX = static_cast<long>(outRect.origin.x + fillWidth);
    const long glyphMinY = static_cast<long>(-fillHeight - outRect.origin.y);
    const long glyphMaxY = static_cast<long>(-outRect.origin.y);

    const long blendMinX = std::min(outlineMinX, glyphMinX);
    const long blendMaxY = std::max(outlineMaxY, glyphMaxY);
    const long blendWidth = std::max(outlineMaxX, glyphMaxX) - blendMinX;
    const long blendHeight = blendMaxY - std::min(outlineMinY, glyphMinY);

    outRect.origin.x = static_cast<float>(blendMinX);
    outRect.origin.y = static_cast<float>(-blendMaxY) + _outlineSize;

    unsigned char* blendImage = nullptr;
    if (blendWidth > 0 && blendHeight > 0) {
        blendImage = static_cast<unsigned char*>(std::calloc(static_cast<size_t>(blendWidth * blendHeight * 2), 1));
    }
    if (blendImage) {
        // Both boxes lie inside the blend box by construction; the clip guards against FreeType's
        // metrics and bitmap disagreeing by a pixel.
        auto put = [&](long x, long y, int channel, unsigned char value) {
            if (x < 0 || y < 0 || x >= blendWidth || y >= blendHeight) return;
            blendImage[(y * blendWidth + x) * 2 + channel] = value;
        };
        const long outlineWidth = outlineMaxX - outlineMinX;
        const long outlineHeight = outlineMaxY - outlineMinY;
        for (long y = 0; y < outlineHeight; ++y) {
            for (long x = 0; x < outlineWidth; ++x) {
                put(x + outlineMinX - blendMinX, y + blendMaxY - outlineMaxY, 0, outlineBitmap[y * outlineWidth + x]);
            }
        }
        for (long y = 0; y < fillHeight; ++y) {
            for (long x = 0; x < fillWidth; ++x) {
                put(x + glyphMinX - blendMinX, y + blendMaxY - glyphMaxY, 1, copyBitmap[y * fillWidth + x]);
            }
        }
    }

    outRect.size.width = static_cast<float>(blendWidth);
    outRect.size.height = static_cast<float>(blendHeight);
    outWidth = blendImage ? blendWidth : 0;
    outHeight = blendImage ? blendHeight : 0;
    std::free(outlineBitmap);
    std::free(copyBitmap);
    return blendImage;
}

unsigned char* FontFreeType::getGlyphBitmapWithOutline(unsigned short charCode, long& minX, long& maxX, long& minY,
                                                       long& maxY)
{
    if (!_fontRef || !_stroker) return nullptr;
    if (FT_Load_Char(_fontRef, charCode, FT_LOAD_NO_BITMAP) != 0) return nullptr;
    if (_fontRef->glyph->format != FT_GLYPH_FORMAT_OUTLINE) return nullptr;

    FT_Glyph glyph = nullptr;
    if (FT_Get_Glyph(_fontRef->glyph, &glyph) != 0) return nullptr;
    FT_Glyph_StrokeBorder(&glyph, _stroker, 0, 1);
    if (!glyph || glyph->format != FT_GLYPH_FORMAT_OUTLINE) {
        if (glyph) FT_Done_Glyph(glyph);
        return nullptr;
    }

    FT_Outline* outline = &reinterpret_cast<FT_OutlineGlyph>(glyph)->outline;
    FT_BBox bbox;
    FT_Glyph_Get_CBox(glyph, FT_GLYPH_BBOX_GRIDFIT, &bbox);
    const long width = (bbox.xMax - bbox.xMin) >> 6;
    const long rows = (bbox.yMax - bbox.yMin) >> 6;
    unsigned char* buffer = nullptr;
    if (width > 0 && rows > 0) buffer = static_cast<unsigned char*>(std::calloc(static_cast<size_t>(width * rows), 1));
    if (!buffer) {
        FT_Done_Glyph(glyph);
        return nullptr;
    }

    FT_Bitmap bitmap;
    std::memset(&bitmap, 0, sizeof(bitmap));
    bitmap.buffer = buffer;
    bitmap.width = static_cast<unsigned int>(width);
    bitmap.rows = static_cast<unsigned int>(rows);
    bitmap.pitch = static_cast<int>(width);
    bitmap.pixel_mode = FT_PIXEL_MODE_GRAY;
    bitmap.num_grays = 256;

    FT_Raster_Params params;
    std::memset(&params, 0, sizeof(params));
    params.source = outline;
    params.target = &bitmap;
    params.flags = FT_RASTER_FLAG_AA;
    FT_Outline_Translate(outline, -bbox.xMin, -bbox.yMin);
    const FT_Error error = FT_Outline_Render(fontfreetype::getLibrary(), outline, &params);
    FT_Done_Glyph(glyph);
    if (error != 0) {
        std::free(buffer);
        return nullptr;
    }

    minX = bbox.xMin >> 6;
    maxX = bbox.xMax >> 6;
    minY = bbox.yMin >> 6;
    maxY = bbox.yMax >> 6;
    return buffer;
}

void FontFreeType::renderCharAt(unsigned char* dest, int posX, int posY, unsigned char* bitmap, long bitmapWidth,
                                long bitmapHeight, int pageHeight)
{
    if (!dest || !bitmap) return;
    const int spread2 = 2 * DistanceMapSpread;
    if (_distanceFieldEnabled) {
        unsigned char* map = makeDistanceMap(bitmap, bitmapWidth, bitmapHeight);
        if (!map) return;
        fontfreetype::copyRowsClipped(dest, fontfreetype::pageWidth, pageHeight, posX, posY, map,
                                      bitmapWidth + spread2, bitmapHeight + spread2);
        delete[] map;
    } else if (_outlineSize > 0) {
        fontfreetype::copyRowsClipped(dest, fontfreetype::pageWidth * 2, pageHeight, posX * 2, posY, bitmap,
                                      bitmapWidth * 2, bitmapHeight);
        std::free(bitmap);
    } else {
        fontfreetype::copyRowsClipped(dest, fontfreetype::pageWidth, pageHeight, posX, posY, bitmap, bitmapWidth,
                                      bitmapHeight);
    }
}

unsigned char* FontFreeType::makeDistanceMap(const unsigned char* img, long width, long height)
{
    if (!img || width < 0 || height < 0) return nullptr;
    const long spread = DistanceMapSpread;
    const long outWidth = width + 2 * spread;
    const long outHeight = height + 2 * spread;
    const size_t pixelAmount = static_cast<size_t>(outWidth * outHeight);

    std::vector<double> data(pixelAmount, 0.0);
    std::vector<double> gx(pixelAmount, 0.0);
    std::vector<double> gy(pixelAmount, 0.0);
    std::vector<double> outside(pixelAmount, 0.0);
    std::vector<double> inside(pixelAmount, 0.0);
    std::vector<short> xdist(pixelAmount, 0);
    std::vector<short> ydist(pixelAmount, 0);

    for (long j = 0; j < height; ++j) {
        for (long i = 0; i < width; ++i) {
            data[(j + spread) * outWidth + i + spread] = img[j * width + i] / 255.0;
        }
    }

    fontfreetype::computegradient(data.data(), outWidth, outHeight, gx.data(), gy.data());
    fontfreetype::edtaa3(data.data(), gx.data(), gy.data(), outWidth, outHeight, xdist.data(), ydist.data(),
                         outside.data());
    for (double& d : outside) d = std::max(d, 0.0);

    std::fill(gx.begin(), gx.end(), 0.0);
    std::fill(gy.begin(), gy.end(), 0.0);
    for (double& a : data) a = 1.0 - a;
    fontfreetype::computegradient(data.data(), outWidth, outHeight, gx.data(), gy.data());
    fontfreetype::edtaa3(data.data(), gx.data(), gy.data(), outWidth, outHeight, xdist.data(), ydist.data(),
                         inside.data());
    for (double& d : inside) d = std::max(d, 0.0);

    auto* out = new (std::nothrow) unsigned char[pixelAmount];
    if (!out) return nullptr;
    for (size_t i = 0; i < pixelAmount; ++i) {
        const double value = 128.0 - 16.0 * (outside[i] - inside[i]);
        out[i] = static_cast<unsigned char>(static_cast<int>(std::min(std::max(value, 0.0), 255.0)));
    }
    return out;
}

} // namespace vexel
