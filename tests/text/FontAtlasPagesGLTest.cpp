#include <gtest/gtest.h>

#include <GLES2/gl2.h>

#include <vector>

#include "../platform/GLTextureSampler.h"
#include "FontTestHelpers.h"
#include "vexel/renderer/VXGLStateCache.h"
#include "vexel/renderer/VXTexture2D.h"
#include "vexel/text/VXFontAtlas.h"
#include "vexel/text/VXFontAtlasCache.h"
#include "vexel/text/VXFontCharMap.h"

using vexel::FontAtlas;
using vexel::FontAtlasCache;
using vexel::FontLetterDefinition;
using vexel::GlyphSet;
using vexel::Texture2D;

namespace {

// A current ES 2.0 context whose textures are drawn 1:1 and read back.
class PageReader : public ::testing::Test {
protected:
    // The sampler binds with plain GL calls, past the engine's state cache, in a context of its own.
    void SetUp() override
    {
        ASSERT_TRUE(_sampler.ok());
        vexel::GLStateCache::invalidateStateCache();
    }

    // RGBA rows of the texture, row 0 first.
    std::vector<uint8_t> read(Texture2D* texture)
    {
        std::vector<uint8_t> rgba = _sampler.sampleTexture(texture->getName(), 512, 512);
        vexel::GLStateCache::invalidateStateCache();
        return rgba;
    }

    // Rows of the page texture that differ from the atlas's own page buffer (A8 pages: alpha).
    static int differingRows(const std::vector<uint8_t>& rgba, const unsigned char* page, int firstRow, int lastRow)
    {
        int rows = 0;
        for (int y = firstRow; y < lastRow; ++y) {
            for (int x = 0; x < 512; ++x) {
                if (rgba[(y * 512 + x) * 4 + 3] != page[y * 512 + x]) {
                    ++rows;
                    break;
                }
            }
        }
        return rows;
    }

private:
    vexel_test::GLTextureSampler _sampler;
};

} // namespace

TEST_F(PageReader, TrueTypePagesAreTexturesThatGetTheRowsThatChanged)
{
    FontAtlas* atlas = FontAtlasCache::getFontAtlasTTF(fonttest::dejaVuSans, 33, GlyphSet::DYNAMIC, nullptr, false, 0);
    ASSERT_NE(atlas, nullptr);
    Texture2D* page = atlas->getTexture(0);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->getPixelFormat(), Texture2D::PixelFormat::A8);
    EXPECT_EQ(page->getPixelsWide(), 512);
    EXPECT_EQ(page->getPixelsHigh(), 512);

    ASSERT_TRUE(atlas->prepareLetterDefinitions(u"Hg"));
    std::vector<uint8_t> texture = read(page);
    EXPECT_EQ(differingRows(texture, atlas->getCurrentPageData(), 0, 512), 0);

    // Letters enough for further rows: each call uploads what it drew, and the page matches again.
    for (char16_t c = u'A'; c <= u'Z'; ++c) atlas->prepareLetterDefinitions(std::u16string(1, c));
    FontLetterDefinition z;
    ASSERT_TRUE(atlas->getLetterDefinitionForChar(u'Z', z));
    ASSERT_GT(z.v, 0);
    texture = read(page);
    EXPECT_EQ(differingRows(texture, atlas->getCurrentPageData(), 0, 512), 0);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    FontAtlasCache::releaseFontAtlas(atlas);
}

TEST_F(PageReader, OutlinedFontsGetTwoChannelPagesAndFullPagesGetSuccessors)
{
    FontAtlas* outlined = FontAtlasCache::getFontAtlasTTF(fonttest::dejaVuSans, 20, GlyphSet::DYNAMIC, nullptr, false, 2);
    ASSERT_NE(outlined, nullptr);
    ASSERT_NE(outlined->getTexture(0), nullptr);
    EXPECT_EQ(outlined->getTexture(0)->getPixelFormat(), Texture2D::PixelFormat::AI88);
    FontAtlasCache::releaseFontAtlas(outlined);

    FontAtlas* large = FontAtlasCache::getFontAtlasTTF(fonttest::dejaVuSans, 690, GlyphSet::DYNAMIC, nullptr, false, 0);
    ASSERT_NE(large, nullptr);
    large->prepareLetterDefinitions(u"W");
    large->prepareLetterDefinitions(u"M");
    ASSERT_EQ(large->getCurrentPage(), 1);
    ASSERT_NE(large->getTexture(1), nullptr);
    EXPECT_NE(large->getTexture(1)->getName(), large->getTexture(0)->getName());
    std::vector<uint8_t> texture = read(large->getTexture(1));
    EXPECT_EQ(differingRows(texture, large->getCurrentPageData(), 0, 512), 0);
    FontAtlasCache::releaseFontAtlas(large);
}

TEST_F(PageReader, CharacterMapsCutTheirTextureIntoConsecutiveCharacters)
{
    auto* texture = new Texture2D();
    std::vector<uint8_t> pixels(256 * 64 * 4, 255);
    ASSERT_TRUE(texture->initWithData(pixels.data(), pixels.size(), Texture2D::PixelFormat::RGBA8888, 256, 64,
                                      vexel::Size(256, 64)));
    FontAtlas* atlas = FontAtlasCache::getFontAtlasCharMap(texture, 32, 32, 48);
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(atlas->getTexture(0), texture);
    EXPECT_FLOAT_EQ(atlas->getLineHeight(), 32);
    for (int i = 0; i < 16; ++i) {
        FontLetterDefinition letter;
        ASSERT_TRUE(atlas->getLetterDefinitionForChar(static_cast<char16_t>(48 + i), letter)) << i;
        EXPECT_FLOAT_EQ(letter.u, (i % 8) * 32.0f);
        EXPECT_FLOAT_EQ(letter.v, (i / 8) * 32.0f);
        EXPECT_FLOAT_EQ(letter.width, 32);
        EXPECT_EQ(letter.xAdvance, 32);
    }
    FontLetterDefinition outside;
    EXPECT_FALSE(atlas->getLetterDefinitionForChar(u'@', outside));
    EXPECT_FALSE(atlas->getLetterDefinitionForChar(static_cast<char16_t>(48 + 16), outside));
    EXPECT_EQ(FontAtlasCache::getFontAtlasCharMap(texture, 32, 32, 48), atlas);
    EXPECT_EQ(atlas->getReferenceCount(), 2u);
    FontAtlasCache::releaseFontAtlas(atlas);
    FontAtlasCache::releaseFontAtlas(atlas);
    texture->release();
}
