#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace hostkit {

// A font face at a size in pixels (one point is one pixel in a bitmap context), over FreeType.
class Font {
public:
    // A font found by name: a font file registered by the application (by its file name without
    // extension, or its family name), or an installed font whose family, full or PostScript name is
    // exactly `name` (case ignored). Null when no font has that name: there is no fallback here.
    static std::shared_ptr<Font> fontWithName(const std::string& name, float size);
    // The system's default sans-serif face. Null only when the system has no usable font.
    static std::shared_ptr<Font> systemFontOfSize(float size);
    // Makes a font file that the application ships findable by name. False when FreeType cannot
    // read it.
    static bool registerFontFile(const std::string& path);
    // Makes font files that the application ships findable by name from the first look-up by name
    // on, which reads them (a start draws no text before its first scene; reading a font takes
    // milliseconds). A file that FreeType cannot read is said so on standard error then.
    static void registerFontFilesOnFirstUse(const std::vector<std::string>& paths);
    // Starts reading the installed fonts' configuration on a thread of its own, for the first
    // look-up of an installed or system font to take. Main thread, before any such look-up.
    static void loadFontConfigurationAhead();
    // The size of the platform's small system font (the caret rectangle is that far above the keyboard).
    static float smallSystemFontSize() { return 12.0f; }

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    float size() const { return _size; }
    float ascender() const { return _ascender; }
    float descender() const { return _descender; } // below the baseline: negative
    float lineHeight() const { return _ascender - _descender; }
    const std::string& familyName() const { return _family; }
    const std::string& filePath() const { return _path; }

    // Advance of one character in pixels (unhinted, fractional).
    float advance(char32_t character) const;

private:
    Font() = default;
    static std::shared_ptr<Font> open(const std::string& path, int faceIndex, float size);
    static bool registerFontFileLocked(const std::string& path);

    friend struct FontAccess;
    void* _face = nullptr; // FT_Face
    float _size = 0;
    float _ascender = 0;
    float _descender = 0;
    std::string _family;
    std::string _path;
};

enum class TextAlignment { Left, Center, Right };

// One line after word wrapping: the characters it shows and its width in pixels, trailing spaces
// not counted.
struct TextLine {
    std::u32string characters;
    float width = 0;
};

// Breaks the UTF-8 text into lines no wider than maxWidth (breaking between words, and inside a
// word only when the word alone is wider), at every newline, and keeps only the lines that fit in
// maxHeight (at least one). Invalid UTF-8 bytes become U+FFFD.
std::vector<TextLine> layoutText(const std::string& utf8, const Font& font, float maxWidth, float maxHeight);

struct TextExtent {
    float width = 0;
    float height = 0;
};
// The bounding size of the laid-out lines: the widest line, and the line count × line height.
TextExtent boundingSizeOfText(const std::string& utf8, const Font& font, float maxWidth, float maxHeight);

// An 8-bit RGBA bitmap context over a caller's buffer of width × height × 4 bytes: premultiplied
// alpha stored last, bytes R, G, B, A in memory, rows top to bottom. Drawing composites "over".
class BitmapContext {
public:
    BitmapContext(uint8_t* pixels, int width, int height);
    bool isValid() const { return _pixels && _width > 0 && _height > 0; }
    int width() const { return _width; }
    int height() const { return _height; }
    uint8_t* pixels() const { return _pixels; }

    // Blends a coverage mask (one byte per pixel, `pitch` bytes a row) of the colour at (x, y), top left.
    void blendCoverage(const uint8_t* coverage, int maskWidth, int maskHeight, int pitch, int x, int y,
                       const float colour[4]);

private:
    uint8_t* _pixels;
    int _width;
    int _height;
};

enum class TextDrawingMode { Fill, Stroke };

struct TextPaint {
    float colour[4] = {1, 1, 1, 1}; // red, green, blue, alpha in 0..1, not premultiplied
    TextDrawingMode mode = TextDrawingMode::Fill;
    float strokeWidth = 0; // pixels, centred on the glyph outline; stroke mode only
};

// Draws the text word-wrapped into the rectangle (pixels, origin at the bitmap's top left, y down):
// each line aligned within the rectangle's width, the first line's top at the rectangle's top. Lines
// that do not fit in the rectangle's height are not drawn; glyphs are clipped to the bitmap.
void drawText(BitmapContext& context, const std::string& utf8, const Font& font, float x, float y, float width,
              float height, TextAlignment alignment, const TextPaint& paint);

} // namespace hostkit
