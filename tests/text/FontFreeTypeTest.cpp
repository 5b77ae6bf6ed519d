#include <gtest/gtest.h>

#include <memory>

#include "FontTestHelpers.h"
#include "tests/renderer/LogCapture.h"
#include "vexel/core/VXLimits.h"
#include "vexel/text/VXFontAtlas.h"
#include "vexel/text/VXFontAtlasCache.h"
#include "vexel/text/VXFontFreeType.h"

using vexel::FileUtils;
using vexel::FontAtlas;
using vexel::FontAtlasCache;
using vexel::FontFreeType;
using vexel::FontLetterDefinition;
using vexel::GlyphSet;
using vexel::Rect;

namespace {

// A font handed straight to its atlas, so the atlas (and with it the font) is released at the end.
struct OwnedFont {
    OwnedFont(const std::string& file, int size, bool distanceField = false, int outline = 0)
    {
        font = FontFreeType::create(file, size, GlyphSet::DYNAMIC, nullptr, distanceField, outline);
        if (font) atlas = font->createFontAtlas();
    }
    ~OwnedFont()
    {
        if (atlas) atlas->release();
    }
    FontFreeType* font = nullptr;
    FontAtlas* atlas = nullptr;
};

} // namespace

TEST(FontFreeType, RendersGlyphCoverageAndReportsAdvances)
{
    OwnedFont owned(fonttest::dejaVuSans, 24);
    ASSERT_NE(owned.font, nullptr);
    EXPECT_GT(owned.font->getFontMaxHeight(), 24);
    EXPECT_GT(owned.font->getFontAscender(), 15);

    long width = 0, height = 0;
    Rect rect;
    int advance = 0;
    unsigned char* bitmap = owned.font->getGlyphBitmap('A', width, height, rect, advance);
    ASSERT_NE(bitmap, nullptr);
    EXPECT_GT(width, 10);
    EXPECT_GT(height, 10);
    EXPECT_GT(advance, 10);
    EXPECT_LT(rect.origin.y, 0); // above the baseline
    int covered = 0;
    for (long i = 0; i < width * height; ++i) covered += bitmap[i] == 255;
    EXPECT_GT(covered, 10);

    bitmap = owned.font->getGlyphBitmap(' ', width, height, rect, advance);
    EXPECT_TRUE(bitmap == nullptr || width == 0);
    EXPECT_GT(advance, 0);
}

TEST(FontFreeType, FailsWithoutAReadableFace)
{
    EXPECT_EQ(FontFreeType::create("/nonexistent/font.ttf", 24, GlyphSet::DYNAMIC, nullptr, false, 0), nullptr);
    EXPECT_EQ(FontFreeType::create(std::string(VX_TEST_FIXTURES) + "/../CMakeLists.txt", 24, GlyphSet::DYNAMIC,
                                   nullptr, false, 0),
              nullptr);
    EXPECT_EQ(FontAtlasCache::getFontAtlasTTF("/nonexistent/font.ttf", 24, GlyphSet::DYNAMIC, nullptr, false, 0),
              nullptr);
}

TEST(FontFreeType, RefusesSizesPastTheLimitBeforeScalingThem)
{
    OwnedFont largest(fonttest::dejaVuSans, vexel::limits::kMaxFontSize);
    EXPECT_NE(largest.font, nullptr);
    for (int size : {vexel::limits::kMaxFontSize + 1, 2147483647}) {
        LogCapture log;
        EXPECT_EQ(FontFreeType::create(fonttest::dejaVuSans, size, GlyphSet::DYNAMIC, nullptr, false, 0), nullptr);
        EXPECT_EQ(LogCapture::lines(), std::vector<std::string>{"FontFreeType: font size " + std::to_string(size) +
                                                                " is over the limit of 1024\n"});
    }
}

TEST(FontFreeType, ReadsAFileOnceForAllItsSizesAndForgetsItWithTheLastFont)
{
    auto* files = new fonttest::CountingFileUtils();
    files->watched = fonttest::dejaVuMono;
    FileUtils::setDelegate(files);
    {
        OwnedFont small(fonttest::dejaVuMono, 12);
        OwnedFont large(fonttest::dejaVuMono, 40);
        ASSERT_NE(small.font, nullptr);
        ASSERT_NE(large.font, nullptr);
        EXPECT_EQ(files->reads, 1);
    }
    OwnedFont again(fonttest::dejaVuMono, 12);
    ASSERT_NE(again.font, nullptr);
    EXPECT_EQ(files->reads, 2);
    FileUtils::destroyInstance();
}

TEST(FontFreeType, KerningArraysHaveOneEntryPerUnitAndZeroFirst)
{
    OwnedFont sans(fonttest::dejaVuSans, 40);
    OwnedFont mono(fonttest::dejaVuMono, 40);
    ASSERT_NE(sans.font, nullptr);
    ASSERT_NE(mono.font, nullptr);

    int count = -1;
    EXPECT_EQ(sans.font->getHorizontalKerning(u"", count), nullptr);
    EXPECT_EQ(count, 0);

    std::unique_ptr<int[]> kerning(mono.font->getHorizontalKerning(u"AVA", count));
    ASSERT_NE(kerning, nullptr);
    EXPECT_EQ(count, 3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(kerning[i], 0);

    kerning.reset(sans.font->getHorizontalKerning(u"AV", count));
    ASSERT_NE(kerning, nullptr);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(kerning[0], 0);
    EXPECT_LT(kerning[1], 0);
    EXPECT_EQ(kerning[1], sans.font->getHorizontalKerningForChars('A', 'V'));
}

TEST(FontFreeType, OutlineScalesWithContentAndWidensThePage)
{
    fonttest::ScaleGuard scale(2.0f);
    OwnedFont plain(fonttest::dejaVuSans, 20);
    OwnedFont outlined(fonttest::dejaVuSans, 20, false, 2);
    ASSERT_NE(outlined.font, nullptr);
    EXPECT_FLOAT_EQ(outlined.font->getOutlineSize(), 4.0f);
    EXPECT_EQ(plain.atlas->getCurrentPageDataSize(), 262144u);
    EXPECT_EQ(outlined.atlas->getCurrentPageDataSize(), 524288u);
    EXPECT_FLOAT_EQ(outlined.atlas->getLineHeight(), plain.atlas->getLineHeight() + 8);

    long width = 0, height = 0, plainWidth = 0, plainHeight = 0;
    Rect rect, plainRect;
    int advance = 0, plainAdvance = 0;
    plain.font->getGlyphBitmap('O', plainWidth, plainHeight, plainRect, plainAdvance);
    unsigned char* pair = outlined.font->getGlyphBitmap('O', width, height, rect, advance);
    ASSERT_NE(pair, nullptr);
    // The stroke reaches about its radius beyond the fill on each side.
    EXPECT_GE(width, plainWidth + 6);
    EXPECT_GE(height, plainHeight + 6);
    EXPECT_EQ(advance, plainAdvance);
    int outlineOnly = 0, fill = 0;
    for (long i = 0; i < width * height; ++i) {
        outlineOnly += pair[2 * i] > 200 && pair[2 * i + 1] == 0;
        fill += pair[2 * i + 1] == 255;
    }
    EXPECT_GT(outlineOnly, 50);
    EXPECT_GT(fill, 50);
    std::free(pair);

    advance = 0;
    EXPECT_EQ(outlined.font->getGlyphBitmap(' ', width, height, rect, advance), nullptr);
    EXPECT_GT(advance, 0);
}

TEST(FontFreeType, DistanceMapOfABlockIsEdgeAtTheBorderAndFallsOffOutside)
{
    const long width = 10, height = 12;
    std::vector<unsigned char> block(width * height, 255);
    std::unique_ptr<unsigned char[]> map(FontFreeType::makeDistanceMap(block.data(), width, height));
    ASSERT_NE(map, nullptr);
    const long mapWidth = width + 6;
    auto at = [&](long x, long y) { return static_cast<int>(map[y * mapWidth + x]); };

    // Glyph pixel (0, 0) lies at (3, 3): three empty rows above the glyph as on each side.
    EXPECT_NEAR(at(3, 3 + height / 2), 128, 16);
    EXPECT_NEAR(at(3 + width / 2, 3), 128, 16);
    EXPECT_NEAR(at(3 + width - 1, 3 + height / 2), 128, 16);
    EXPECT_NEAR(at(3 + width / 2, 3 + height - 1), 128, 16);
    EXPECT_GT(at(3 + width / 2, 3 + height / 2), 160);
    EXPECT_LT(at(0, 3 + height / 2), 100);
    EXPECT_LT(at(3 + width / 2, 0), 100);
    // Symmetric block, symmetric field.
    EXPECT_EQ(at(2, 9), at(mapWidth - 1 - 2, 9));
}

TEST(FontFreeType, DistanceFieldGlyphsFillTheirPaddedCell)
{
    OwnedFont owned(fonttest::dejaVuSans, 32, true, 0);
    ASSERT_NE(owned.font, nullptr);
    ASSERT_TRUE(owned.font->isDistanceFieldEnabled());
    ASSERT_TRUE(owned.atlas->prepareLetterDefinitions(u"I"));
    FontLetterDefinition letter;
    ASSERT_TRUE(owned.atlas->getLetterDefinitionForChar(u'I', letter));

    long width = 0, height = 0;
    Rect rect;
    int advance = 0;
    owned.font->getGlyphBitmap('I', width, height, rect, advance);
    EXPECT_FLOAT_EQ(letter.width, width + 6 + 2);
    EXPECT_FLOAT_EQ(letter.height, height + 6 + 2);
    EXPECT_FLOAT_EQ(letter.offsetX, rect.origin.x - 3 - 1);

    const unsigned char* page = owned.atlas->getCurrentPageData();
    const int x0 = static_cast<int>(letter.u) + 1;
    const int y0 = static_cast<int>(letter.v) + 1;
    // Far outside the stem is low, its middle is high: the field spans the cell, not just the glyph.
    EXPECT_LT(page[(y0 + 3 + height / 2) * 512 + x0], 100);
    EXPECT_GT(page[(y0 + 3 + height / 2) * 512 + x0 + 3 + width / 2], 128);
}

TEST(FontFreeType, ShuttingFreeTypeDownWaitsForTheLastFont)
{
    {
        OwnedFont living(fonttest::dejaVuSans, 18, false, 1);
        ASSERT_NE(living.font, nullptr);
        FontFreeType::shutdownFreeType();
        long width = 0, height = 0;
        Rect rect;
        int advance = 0;
        unsigned char* pair = living.font->getGlyphBitmap('A', width, height, rect, advance);
        EXPECT_NE(pair, nullptr);
        std::free(pair);
    }
    OwnedFont later(fonttest::dejaVuSans, 18);
    EXPECT_NE(later.font, nullptr);
}
