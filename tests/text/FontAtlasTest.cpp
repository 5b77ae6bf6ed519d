#include <gtest/gtest.h>

#include <unordered_map>

#include "FontTestHelpers.h"
#include "vexel/text/VXFont.h"
#include "vexel/text/VXFontAtlas.h"
#include "vexel/text/VXFontAtlasCache.h"
#include "vexel/text/VXFontFreeType.h"
#include "vexel/text/VXTTFConfig.h"

using vexel::FontAtlas;
using vexel::FontAtlasCache;
using vexel::FontLetterDefinition;
using vexel::GlyphSet;

namespace {

// A font whose letters come from elsewhere: atlases over it pack nothing themselves.
class LettersElsewhere : public vexel::Font {
public:
    FontAtlas* createFontAtlas() override { return nullptr; }
    int* getHorizontalKerning(const std::u16string&, int& numLetters) const override
    {
        numLetters = 0;
        return nullptr;
    }
};

FontAtlas* dynamicAtlas(int size, bool distanceField = false, int outline = 0)
{
    return FontAtlasCache::getFontAtlasTTF(fonttest::dejaVuSans, static_cast<float>(size), GlyphSet::DYNAMIC, nullptr,
                                           distanceField, outline);
}

// Every letter's cell lies inside its page: nothing was written or will be read outside it.
void expectCellsInsidePages(FontAtlas* atlas, const std::u16string& text)
{
    for (char16_t unit : text) {
        FontLetterDefinition letter;
        if (!atlas->getLetterDefinitionForChar(unit, letter) || letter.width == 0) continue;
        EXPECT_GE(letter.u, 0) << static_cast<int>(unit);
        EXPECT_GE(letter.v, 0) << static_cast<int>(unit);
        EXPECT_LE(letter.u + letter.width, 512) << static_cast<int>(unit);
        EXPECT_LE(letter.v + letter.height, 512) << static_cast<int>(unit);
    }
}

} // namespace

TEST(FontAtlas, PreparesOnlyLettersItDoesNotHave)
{
    FontAtlas* atlas = dynamicAtlas(24);
    ASSERT_NE(atlas, nullptr);
    EXPECT_TRUE(atlas->prepareLetterDefinitions(u"AA"));
    EXPECT_FALSE(atlas->prepareLetterDefinitions(u"A"));
    EXPECT_FALSE(atlas->prepareLetterDefinitions(u""));

    FontLetterDefinition a;
    ASSERT_TRUE(atlas->getLetterDefinitionForChar(u'A', a));
    EXPECT_EQ(a.u, 0);
    EXPECT_EQ(a.v, 0);
    EXPECT_EQ(a.textureID, 0);
    EXPECT_GT(a.xAdvance, 10);

    FontLetterDefinition untouched;
    untouched.xAdvance = 77;
    EXPECT_FALSE(atlas->getLetterDefinitionForChar(u'Z', untouched));
    EXPECT_EQ(untouched.xAdvance, 77);

    // The glyph's coverage lies in its cell, one pixel in from the cell's corner.
    const unsigned char* page = atlas->getCurrentPageData();
    int inked = 0;
    for (int y = 0; y < static_cast<int>(a.height); ++y)
        for (int x = 0; x < static_cast<int>(a.width); ++x) inked += page[y * 512 + x] > 0;
    EXPECT_GT(inked, 30);
    for (int x = 0; x < static_cast<int>(a.width); ++x) EXPECT_EQ(page[x], 0) << x;
    EXPECT_TRUE(FontAtlasCache::releaseFontAtlas(atlas));
}

TEST(FontAtlas, ASpaceAdvancesWithoutACellAndMovesThePackerOnePixel)
{
    FontAtlas* atlas = dynamicAtlas(24);
    ASSERT_NE(atlas, nullptr);
    ASSERT_TRUE(atlas->prepareLetterDefinitions(u"H"));
    ASSERT_TRUE(atlas->prepareLetterDefinitions(u" "));
    ASSERT_TRUE(atlas->prepareLetterDefinitions(u"I"));

    FontLetterDefinition h, space, i;
    atlas->getLetterDefinitionForChar(u'H', h);
    EXPECT_TRUE(atlas->getLetterDefinitionForChar(u' ', space));
    atlas->getLetterDefinitionForChar(u'I', i);
    EXPECT_EQ(space.width, 0);
    EXPECT_EQ(space.height, 0);
    EXPECT_GT(space.xAdvance, 0);
    EXPECT_FLOAT_EQ(i.u, h.width + 1 + 1);
    EXPECT_EQ(i.v, 0);
    FontAtlasCache::releaseFontAtlas(atlas);
}

TEST(FontAtlas, OffsetsPlaceEveryGlyphAtItsBearing)
{
    FontAtlas* atlas = dynamicAtlas(30);
    ASSERT_NE(atlas, nullptr);
    auto* font = static_cast<vexel::FontFreeType*>(atlas->getFont());
    atlas->prepareLetterDefinitions(u"g");
    FontLetterDefinition g;
    ASSERT_TRUE(atlas->getLetterDefinitionForChar(u'g', g));
    long width = 0, height = 0;
    vexel::Rect rect;
    int advance = 0;
    font->getGlyphBitmap('g', width, height, rect, advance);
    EXPECT_FLOAT_EQ(g.offsetX, rect.origin.x - 1);
    EXPECT_FLOAT_EQ(g.offsetY, rect.origin.y + font->getFontAscender() - 1);
    FontAtlasCache::releaseFontAtlas(atlas);
}

TEST(FontAtlas, FullRowsWrapAndAFullPageStartsANewOneAtItsOrigin)
{
    FontAtlas* atlas = dynamicAtlas(110);
    ASSERT_NE(atlas, nullptr);
    std::u16string text;
    for (char16_t c = u'A'; c <= u'Z'; ++c) text.push_back(c);
    for (char16_t c = u'a'; c <= u'z'; ++c) text.push_back(c);
    for (char16_t unit : text) atlas->prepareLetterDefinitions(std::u16string(1, unit));

    FontLetterDefinition previous;
    atlas->getLetterDefinitionForChar(text[0], previous);
    int rowBreaks = 0, pageBreaks = 0;
    for (size_t k = 1; k < text.size(); ++k) {
        FontLetterDefinition letter;
        ASSERT_TRUE(atlas->getLetterDefinitionForChar(text[k], letter));
        if (letter.textureID != previous.textureID) {
            ++pageBreaks;
            EXPECT_EQ(letter.textureID, previous.textureID + 1);
            EXPECT_EQ(letter.u, 0);
            EXPECT_EQ(letter.v, 0);
        } else if (letter.v != previous.v) {
            ++rowBreaks;
            EXPECT_EQ(letter.u, 0);
            EXPECT_GT(previous.u + previous.width + 1 + letter.width, 512);
            EXPECT_GE(letter.v, previous.v + previous.height);
        } else {
            EXPECT_FLOAT_EQ(letter.u, previous.u + previous.width + 1);
        }
        previous = letter;
    }
    EXPECT_GT(rowBreaks, 2);
    EXPECT_GT(pageBreaks, 0);
    EXPECT_EQ(atlas->getCurrentPage(), previous.textureID);
    expectCellsInsidePages(atlas, text);
    FontAtlasCache::releaseFontAtlas(atlas);
}

TEST(FontAtlas, CellsTallerThanALineStayInsideTheirPage)
{
    // Distance-field cells are 8 pixels taller than their glyph, and the bracket pieces reach past
    // a line: at these sizes the row of pieces starts where a line still fits but their cells do not.
    std::u16string text;
    for (char16_t c = u'A'; c <= u'Z'; ++c) text.push_back(c);
    for (char16_t c = 0xC0; c <= 0xFF; ++c) text.push_back(c);
    for (char16_t c = 0x239B; c <= 0x23AD; ++c) text.push_back(c);
    for (int size : {60, 103}) {
        FontAtlas* atlas = dynamicAtlas(size, true, 0);
        ASSERT_NE(atlas, nullptr);
        for (char16_t unit : text) atlas->prepareLetterDefinitions(std::u16string(1, unit));
        EXPECT_GT(atlas->getCurrentPage(), 0);
        expectCellsInsidePages(atlas, text);
        FontAtlasCache::releaseFontAtlas(atlas);
    }
}

TEST(FontAtlas, AGlyphLargerThanAPageIsClippedToIt)
{
    FontAtlas* atlas = dynamicAtlas(710);
    ASSERT_NE(atlas, nullptr);
    EXPECT_GE(atlas->getLineHeight(), 512);
    EXPECT_TRUE(atlas->prepareLetterDefinitions(u"W"));
    EXPECT_TRUE(atlas->prepareLetterDefinitions(u"M"));
    FontLetterDefinition m;
    atlas->getLetterDefinitionForChar(u'M', m);
    EXPECT_EQ(m.textureID, 1);
    FontAtlasCache::releaseFontAtlas(atlas);
}

TEST(FontAtlas, ContentScaleTurnsPagePixelsIntoPoints)
{
    fonttest::ScaleGuard scale(2.0f);
    FontAtlas* atlas = dynamicAtlas(12);
    ASSERT_NE(atlas, nullptr);
    atlas->prepareLetterDefinitions(u"HI");
    FontLetterDefinition h, i;
    atlas->getLetterDefinitionForChar(u'H', h);
    atlas->getLetterDefinitionForChar(u'I', i);
    const FontLetterDefinition& first = h.u < i.u ? h : i;
    const FontLetterDefinition& second = h.u < i.u ? i : h;
    // Points: half the pixels of the cell and of the packer's pen.
    EXPECT_FLOAT_EQ(second.u, first.width + 0.5f);
    EXPECT_GT(h.xAdvance, 2 * h.width - 8); // the advance stays in font pixels
    FontAtlasCache::releaseFontAtlas(atlas);
}

TEST(FontAtlas, PresetGlyphSetsArePreparedWithTheAtlas)
{
    FontAtlas* latin = FontAtlasCache::getFontAtlasTTF(fonttest::dejaVuSans, 14, GlyphSet::LATIN, nullptr, false, 0);
    FontAtlas* custom =
        FontAtlasCache::getFontAtlasTTF(fonttest::dejaVuSans, 15, GlyphSet::CUSTOM, "漢é", false, 0);
    ASSERT_NE(latin, nullptr);
    ASSERT_NE(custom, nullptr);
    FontLetterDefinition letter;
    EXPECT_TRUE(latin->getLetterDefinitionForChar(u'þ', letter));
    EXPECT_TRUE(latin->getLetterDefinitionForChar(u' ', letter));
    EXPECT_FALSE(latin->getLetterDefinitionForChar(u'ÿ', letter));
    EXPECT_FALSE(latin->prepareLetterDefinitions(u"Hello, wörld!"));
    EXPECT_TRUE(custom->getLetterDefinitionForChar(u'é', letter));
    EXPECT_FALSE(custom->getLetterDefinitionForChar(u'e', letter));
    FontAtlasCache::releaseFontAtlas(latin);
    FontAtlasCache::releaseFontAtlas(custom);
}

TEST(FontAtlas, GB2312CodesKeepSingleBytesAndReadPairsHighByteFirst)
{
    LettersElsewhere font;
    FontAtlas* atlas = new FontAtlas(font);
    std::unordered_map<char16_t, unsigned int> codes;
    atlas->conversionU16TOGB2312(u"A中b文", codes);
    EXPECT_EQ(codes[u'A'], 0x41u);
    EXPECT_EQ(codes[u'中'], 0xD6D0u);
    EXPECT_EQ(codes[u'b'], 0x62u);
    EXPECT_EQ(codes[u'文'], 0xCEC4u);
    EXPECT_FALSE(atlas->prepareLetterDefinitions(u"A"));
    atlas->release();
    EXPECT_EQ(font.getReferenceCount(), 1u);
}

TEST(FontAtlasCache, SharesAtlasesByKeyAndForgetsThemWithTheirLastUser)
{
    FontAtlas* first = dynamicAtlas(24);
    FontAtlas* second = dynamicAtlas(24);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    EXPECT_EQ(first->getReferenceCount(), 2u);

    FontAtlas* outlined = dynamicAtlas(24, false, 1);
    FontAtlas* distance = dynamicAtlas(24, true, 0);
    FontAtlas* outlinedDistance = dynamicAtlas(24, true, 1);
    EXPECT_NE(outlined, first);
    EXPECT_NE(distance, first);
    EXPECT_EQ(outlinedDistance, outlined); // an outline turns the distance field off

    EXPECT_TRUE(FontAtlasCache::releaseFontAtlas(first));
    EXPECT_EQ(dynamicAtlas(24), first);
    EXPECT_TRUE(FontAtlasCache::releaseFontAtlas(first));
    EXPECT_TRUE(FontAtlasCache::releaseFontAtlas(first));
    EXPECT_FALSE(FontAtlasCache::releaseFontAtlas(nullptr));

    LettersElsewhere font;
    FontAtlas* stranger = new FontAtlas(font);
    EXPECT_FALSE(FontAtlasCache::releaseFontAtlas(stranger));
    EXPECT_EQ(stranger->getReferenceCount(), 1u);
    stranger->release();

    FontAtlasCache::releaseFontAtlas(outlined);
    FontAtlasCache::releaseFontAtlas(outlinedDistance);
    FontAtlasCache::releaseFontAtlas(distance);
}

TEST(FontAtlasCache, ATTFConfigurationNamesTheSameAtlasAsItsFields)
{
    FontAtlas* byFields = dynamicAtlas(24);
    vexel::TTFConfig config(fonttest::dejaVuSans, 24);
    EXPECT_EQ(FontAtlasCache::getFontAtlasTTF(&config), byFields);
    EXPECT_EQ(FontAtlasCache::getFontAtlasTTF(nullptr), nullptr);
    vexel::TTFConfig missing("/no/such/font.ttf", 24);
    EXPECT_EQ(FontAtlasCache::getFontAtlasTTF(&missing), nullptr);
    FontAtlasCache::releaseFontAtlas(byFields);
    FontAtlasCache::releaseFontAtlas(byFields);
}

TEST(FontAtlasCache, KeysJoinTheFileTheDistanceFieldAndTheSize)
{
    EXPECT_EQ(FontAtlasCache::generateFontName("a.ttf", 24, false), "a.ttf24");
    EXPECT_EQ(FontAtlasCache::generateFontName("a.ttf", 24, true), "a.ttfdf24");
    EXPECT_EQ(FontAtlasCache::generateFontName("b.fnt", 0, false), "b.fnt0");
}
