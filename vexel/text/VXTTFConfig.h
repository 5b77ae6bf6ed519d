#pragma once

#include <string>

#include "vexel/text/VXFontFreeType.h"

namespace vexel {

// How a label asks for a TrueType font atlas.
struct TTFConfig {
    std::string fontFilePath;
    int fontSize = 12; // pixels
    GlyphSet glyphs = GlyphSet::DYNAMIC;
    const char* customGlyphs = nullptr;
    bool distanceFieldEnabled = false;
    int outlineSize = 0;

    TTFConfig() = default;
    TTFConfig(const std::string& path, int size = 12, GlyphSet glyphSet = GlyphSet::DYNAMIC,
              const char* custom = nullptr, bool distanceField = false, int outline = 0)
        : fontFilePath(path), fontSize(size), glyphs(glyphSet), customGlyphs(custom),
          distanceFieldEnabled(distanceField), outlineSize(outline)
    {
    }
};

} // namespace vexel
