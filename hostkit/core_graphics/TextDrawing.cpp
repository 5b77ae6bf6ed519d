#include "hostkit/core_graphics/TextDrawing.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_STROKER_H
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <future>
#include <map>
#include <mutex>
#include <strings.h>
#include <system_error>

namespace hostkit {

namespace {

struct FreeTypeLibrary {
    FT_Library library = nullptr;
    FreeTypeLibrary()
    {
        if (FT_Init_FreeType(&library) != 0) library = nullptr;
    }
    ~FreeTypeLibrary()
    {
        if (library) FT_Done_FreeType(library);
    }
};

// Fonts are made and used on the main thread; the lock only keeps the shared tables sound.
std::mutex s_fontMutex;

FT_Library freeType()
{
    static FreeTypeLibrary shared;
    return shared.library;
}

// Registered application fonts: lower-cased file stem and family name -> file path.
std::map<std::string, std::string>& registeredFonts()
{
    static std::map<std::string, std::string> fonts;
    return fonts;
}

// Application font files to register at the first look-up by name. Under s_fontMutex.
std::vector<std::string>& fontFilesForFirstUse()
{
    static std::vector<std::string> files;
    return files;
}

std::string lowerCased(std::string text)
{
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

std::string fileStem(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const size_t dot = name.find_last_of('.');
    return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

// fontconfig's set-up (reading its configuration files) being done on a thread of its own, if
// loadFontConfigurationAhead started it.
std::future<bool> s_fontconfigAhead;
bool s_fontconfigTaken = false;

bool initializeFontconfig() { return FcInit() == FcTrue; }

bool fontconfigReady()
{
    static bool ready = [] {
        s_fontconfigTaken = true;
        return s_fontconfigAhead.valid() ? s_fontconfigAhead.get() : initializeFontconfig();
    }();
    return ready;
}

// fontconfig's best match for the pattern, which it consumes; null when there is none.
FcPattern* bestFontMatch(FcPattern* pattern)
{
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    return match;
}

// The file of an installed font whose names include `name`; empty when none does. fontconfig
// always answers its best match, so the match is checked against the name asked for.
std::string matchInstalledFont(const std::string& name, int* faceIndex)
{
    if (!fontconfigReady() || name.empty()) return {};
    FcPattern* pattern = FcPatternCreate();
    if (!pattern) return {};
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
    FcPattern* match = bestFontMatch(pattern);
    if (!match) return {};

    bool named = false;
    for (const char* object : {FC_FAMILY, FC_FULLNAME, FC_POSTSCRIPT_NAME}) {
        FcChar8* value = nullptr;
        for (int i = 0; !named && FcPatternGetString(match, object, i, &value) == FcResultMatch; ++i) {
            named = strcasecmp(reinterpret_cast<const char*>(value), name.c_str()) == 0;
        }
    }
    std::string path;
    FcChar8* file = nullptr;
    if (named && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
        path = reinterpret_cast<const char*>(file);
        int index = 0;
        FcPatternGetInteger(match, FC_INDEX, 0, &index);
        *faceIndex = index;
    }
    FcPatternDestroy(match);
    return path;
}

std::string matchSystemFont(int* faceIndex)
{
    if (!fontconfigReady()) return {};
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif"));
    if (!pattern) return {};
    FcPattern* match = bestFontMatch(pattern);
    if (!match) return {};
    std::string path;
    FcChar8* file = nullptr;
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) path = reinterpret_cast<const char*>(file);
    int index = 0;
    FcPatternGetInteger(match, FC_INDEX, 0, &index);
    *faceIndex = index;
    FcPatternDestroy(match);
    return path;
}

// What fontconfig answered for each name asked for, and for the system font: the installed fonts
// do not change while the process runs, a match takes about a millisecond, and every label asks
// for its font again. Read and written under s_fontMutex. A game uses a few names; past this many
// the answers for further names are not kept, so names made up by a script cannot grow it.
constexpr size_t kRememberedFontNames = 64;
struct FontMatch {
    std::string path;
    int faceIndex = 0;
};
std::map<std::string, FontMatch>& installedFontMatches()
{
    static std::map<std::string, FontMatch> matches;
    return matches;
}

// fontconfig compares family names without regard to case, and so does the check of its answer.
FontMatch installedFontMatch(const std::string& name)
{
    auto& matches = installedFontMatches();
    const std::string key = lowerCased(name);
    auto found = matches.find(key);
    if (found != matches.end()) return found->second;
    FontMatch match;
    match.path = matchInstalledFont(name, &match.faceIndex);
    if (matches.size() < kRememberedFontNames) matches.emplace(key, match);
    return match;
}

FontMatch systemFontMatch()
{
    static const FontMatch match = [] {
        FontMatch made;
        made.path = matchSystemFont(&made.faceIndex);
        return made;
    }();
    return match;
}

std::u32string decodeUTF8(const std::string& text)
{
    std::u32string out;
    out.reserve(text.size());
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const size_t size = text.size();
    size_t i = 0;
    while (i < size) {
        const unsigned char lead = bytes[i];
        int extra = 0;
        char32_t code = 0;
        if (lead < 0x80) {
            code = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            extra = 1;
            code = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2;
            code = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3;
            code = lead & 0x07;
        } else {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        bool valid = true;
        for (int k = 1; k <= extra; ++k) {
            if (i + static_cast<size_t>(k) >= size || (bytes[i + k] & 0xC0) != 0x80) {
                valid = false;
                break;
            }
            code = (code << 6) | (bytes[i + k] & 0x3F);
        }
        if (!valid) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(code);
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

bool isBreakingSpace(char32_t c)
{
    return c == ' ' || c == '\t';
}

} // namespace

struct FontAccess {
    static FT_Face face(const Font& font) { return static_cast<FT_Face>(font._face); }
};

std::shared_ptr<Font> Font::open(const std::string& path, int faceIndex, float size)
{
    FT_Library library = freeType();
    if (!library || path.empty() || !(size > 0)) return nullptr;
    FT_Face face = nullptr;
    if (FT_New_Face(library, path.c_str(), faceIndex, &face) != 0) return nullptr;
    if (!FT_IS_SCALABLE(face) || FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(std::lround(size * 64)), 72, 72) != 0) {
        FT_Done_Face(face);
        return nullptr;
    }
    std::shared_ptr<Font> font(new Font());
    font->_face = face;
    font->_size = size;
    const float unitsToPixels = size / static_cast<float>(face->units_per_EM);
    font->_ascender = static_cast<float>(face->ascender) * unitsToPixels;
    font->_descender = static_cast<float>(face->descender) * unitsToPixels;
    font->_family = face->family_name ? face->family_name : "";
    font->_path = path;
    return font;
}

Font::~Font()
{
    std::lock_guard<std::mutex> lock(s_fontMutex);
    if (_face) FT_Done_Face(static_cast<FT_Face>(_face));
}

void Font::loadFontConfigurationAhead()
{
    if (s_fontconfigTaken || s_fontconfigAhead.valid()) return;
    try {
        s_fontconfigAhead = std::async(std::launch::async, initializeFontconfig);
    } catch (const std::system_error&) {
        // No thread to be had: the first look-up reads the configuration itself.
    }
}

std::shared_ptr<Font> Font::fontWithName(const std::string& name, float size)
{
    std::lock_guard<std::mutex> lock(s_fontMutex);
    for (const std::string& path : fontFilesForFirstUse()) {
        if (!registerFontFileLocked(path)) std::fprintf(stderr, "hostkit: the font file %s cannot be read\n", path.c_str());
    }
    fontFilesForFirstUse().clear();
    auto& fonts = registeredFonts();
    auto found = fonts.find(lowerCased(name));
    if (found != fonts.end()) return open(found->second, 0, size);
    const FontMatch match = installedFontMatch(name);
    return open(match.path, match.faceIndex, size);
}

std::shared_ptr<Font> Font::systemFontOfSize(float size)
{
    std::lock_guard<std::mutex> lock(s_fontMutex);
    const FontMatch match = systemFontMatch();
    return open(match.path, match.faceIndex, size);
}

bool Font::registerFontFile(const std::string& path)
{
    std::lock_guard<std::mutex> lock(s_fontMutex);
    return registerFontFileLocked(path);
}

void Font::registerFontFilesOnFirstUse(const std::vector<std::string>& paths)
{
    std::lock_guard<std::mutex> lock(s_fontMutex);
    fontFilesForFirstUse().insert(fontFilesForFirstUse().end(), paths.begin(), paths.end());
}

bool Font::registerFontFileLocked(const std::string& path)
{
    FT_Library library = freeType();
    FT_Face face = nullptr;
    if (!library || FT_New_Face(library, path.c_str(), 0, &face) != 0) return false;
    auto& fonts = registeredFonts();
    fonts[lowerCased(fileStem(path))] = path;
    if (face->family_name) fonts.emplace(lowerCased(face->family_name), path);
    FT_Done_Face(face);
    return true;
}

float Font::advance(char32_t character) const
{
    FT_Face face = FontAccess::face(*this);
    if (FT_Load_Char(face, character, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0) return 0;
    return static_cast<float>(face->glyph->advance.x) / 64.0f;
}

std::vector<TextLine> layoutText(const std::string& utf8, const Font& font, float maxWidth, float maxHeight)
{
    std::vector<TextLine> lines;
    const std::u32string text = decodeUTF8(utf8);
    std::map<char32_t, float> advances;
    auto advanceOf = [&](char32_t c) {
        auto it = advances.find(c);
        if (it != advances.end()) return it->second;
        const float a = font.advance(c);
        advances.emplace(c, a);
        return a;
    };
    auto widthOf = [&](const std::u32string& chars) {
        size_t end = chars.size();
        while (end > 0 && isBreakingSpace(chars[end - 1])) --end;
        float width = 0;
        for (size_t i = 0; i < end; ++i) width += advanceOf(chars[i]);
        return width;
    };
    auto finishLine = [&](std::u32string& chars) {
        TextLine line;
        line.width = widthOf(chars);
        line.characters = std::move(chars);
        lines.push_back(std::move(line));
        chars.clear();
    };

    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find(U'\n', start);
        if (end == std::u32string::npos) end = text.size();
        std::u32string paragraph = text.substr(start, end - start);
        if (!paragraph.empty() && paragraph.back() == U'\r') paragraph.pop_back();

        std::u32string current;
        float currentWidth = 0; // trailing spaces included
        bool wrapped = false;
        size_t i = 0;
        while (i < paragraph.size()) {
            // A token is a run of spaces or a run of other characters.
            const bool space = isBreakingSpace(paragraph[i]);
            size_t j = i;
            float tokenWidth = 0;
            while (j < paragraph.size() && isBreakingSpace(paragraph[j]) == space) tokenWidth += advanceOf(paragraph[j++]);
            std::u32string token = paragraph.substr(i, j - i);
            i = j;
            if (space) {
                // Spaces hang past the edge at a line's end and never start a wrapped line.
                if (!(current.empty() && wrapped)) {
                    current += token;
                    currentWidth += tokenWidth;
                }
                continue;
            }
            if (currentWidth + tokenWidth <= maxWidth) {
                current += token;
                currentWidth += tokenWidth;
                continue;
            }
            if (!current.empty()) {
                finishLine(current);
                currentWidth = 0;
                wrapped = true;
            }
            if (tokenWidth <= maxWidth) {
                current = token;
                currentWidth = tokenWidth;
                continue;
            }
            // A word wider than the line is broken between characters.
            for (char32_t c : token) {
                const float a = advanceOf(c);
                if (!current.empty() && currentWidth + a > maxWidth) {
                    finishLine(current);
                    currentWidth = 0;
                    wrapped = true;
                }
                current.push_back(c);
                currentWidth += a;
            }
        }
        finishLine(current);
        if (end == text.size()) break;
        start = end + 1;
    }

    const float lineHeight = font.lineHeight();
    size_t fitting = lineHeight > 0 ? static_cast<size_t>(std::floor(maxHeight / lineHeight + 1e-4f)) : lines.size();
    fitting = std::max<size_t>(1, fitting);
    if (lines.size() > fitting) lines.resize(fitting);
    return lines;
}

TextExtent boundingSizeOfText(const std::string& utf8, const Font& font, float maxWidth, float maxHeight)
{
    TextExtent extent;
    if (utf8.empty()) return extent;
    const std::vector<TextLine> lines = layoutText(utf8, font, maxWidth, maxHeight);
    for (const TextLine& line : lines) extent.width = std::max(extent.width, line.width);
    extent.height = static_cast<float>(lines.size()) * font.lineHeight();
    return extent;
}

BitmapContext::BitmapContext(uint8_t* pixels, int width, int height) : _pixels(pixels), _width(width), _height(height) {}

void BitmapContext::blendCoverage(const uint8_t* coverage, int maskWidth, int maskHeight, int pitch, int x, int y,
                                  const float colour[4])
{
    if (!isValid()) return;
    const float alpha = std::clamp(colour[3], 0.0f, 1.0f);
    const float premultiplied[3] = {std::clamp(colour[0], 0.0f, 1.0f) * alpha, std::clamp(colour[1], 0.0f, 1.0f) * alpha,
                                    std::clamp(colour[2], 0.0f, 1.0f) * alpha};
    for (int row = 0; row < maskHeight; ++row) {
        const int py = y + row;
        if (py < 0 || py >= _height) continue;
        for (int col = 0; col < maskWidth; ++col) {
            const int px = x + col;
            if (px < 0 || px >= _width) continue;
            const uint8_t cover = coverage[row * pitch + col];
            if (cover == 0) continue;
            const float c = static_cast<float>(cover) / 255.0f;
            uint8_t* dst = _pixels + (static_cast<size_t>(py) * static_cast<size_t>(_width) + static_cast<size_t>(px)) * 4;
            const float srcA = alpha * c;
            const float keep = 1.0f - srcA;
            for (int k = 0; k < 3; ++k) {
                const float v = premultiplied[k] * c * 255.0f + static_cast<float>(dst[k]) * keep;
                dst[k] = static_cast<uint8_t>(std::lround(std::min(v, 255.0f)));
            }
            const float a = srcA * 255.0f + static_cast<float>(dst[3]) * keep;
            dst[3] = static_cast<uint8_t>(std::lround(std::min(a, 255.0f)));
        }
    }
}

void drawText(BitmapContext& context, const std::string& utf8, const Font& font, float x, float y, float width,
              float height, TextAlignment alignment, const TextPaint& paint)
{
    if (!context.isValid() || utf8.empty()) return;
    std::lock_guard<std::mutex> lock(s_fontMutex);
    FT_Face face = FontAccess::face(font);
    FT_Library library = freeType();
    FT_Stroker stroker = nullptr;
    if (paint.mode == TextDrawingMode::Stroke) {
        if (!(paint.strokeWidth > 0) || FT_Stroker_New(library, &stroker) != 0) return;
        FT_Stroker_Set(stroker, static_cast<FT_Fixed>(std::lround(paint.strokeWidth * 32.0f)), FT_STROKER_LINECAP_ROUND,
                       FT_STROKER_LINEJOIN_ROUND, 0);
    }

    const std::vector<TextLine> lines = layoutText(utf8, font, width, height);
    const float lineHeight = font.lineHeight();
    for (size_t n = 0; n < lines.size(); ++n) {
        const TextLine& line = lines[n];
        float pen = x;
        if (alignment == TextAlignment::Center) pen = x + (width - line.width) / 2.0f;
        else if (alignment == TextAlignment::Right) pen = x + width - line.width;
        const float baseline = y + static_cast<float>(n) * lineHeight + font.ascender();

        for (char32_t c : line.characters) {
            if (FT_Load_Char(face, c, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0) continue;
            const float advance = static_cast<float>(face->glyph->advance.x) / 64.0f;
            FT_Glyph glyph = nullptr;
            if (face->glyph->format == FT_GLYPH_FORMAT_OUTLINE && FT_Get_Glyph(face->glyph, &glyph) == 0) {
                // Glyphs sit at fractional pen positions: no quantisation to whole pixels.
                const float originX = std::floor(pen);
                const float originY = std::floor(baseline);
                FT_Vector delta;
                delta.x = static_cast<FT_Pos>(std::lround((pen - originX) * 64.0f));
                delta.y = static_cast<FT_Pos>(std::lround((originY - baseline) * 64.0f));
                bool ok = true;
                if (stroker) ok = FT_Glyph_Stroke(&glyph, stroker, 1) == 0;
                if (ok) ok = FT_Glyph_Transform(glyph, nullptr, &delta) == 0;
                if (ok) ok = FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_NORMAL, nullptr, 1) == 0;
                if (ok) {
                    auto* bitmapGlyph = reinterpret_cast<FT_BitmapGlyph>(glyph);
                    const FT_Bitmap& bitmap = bitmapGlyph->bitmap;
                    if (bitmap.pixel_mode == FT_PIXEL_MODE_GRAY && bitmap.buffer) {
                        context.blendCoverage(bitmap.buffer, static_cast<int>(bitmap.width), static_cast<int>(bitmap.rows),
                                              bitmap.pitch, static_cast<int>(originX) + bitmapGlyph->left,
                                              static_cast<int>(originY) - bitmapGlyph->top, paint.colour);
                    }
                }
                FT_Done_Glyph(glyph);
            }
            pen += advance;
        }
    }
    if (stroker) FT_Stroker_Done(stroker);
}

} // namespace hostkit
