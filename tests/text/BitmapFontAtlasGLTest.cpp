#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "../platform/GLTextureSampler.h"
#include "hostkit/uikit/ImageEncoding.h"
#include "vexel/core/VXDirector.h"
#include "vexel/renderer/VXGLStateCache.h"
#include "vexel/renderer/VXTexture2D.h"
#include "vexel/text/VXFontAtlas.h"
#include "vexel/text/VXFontAtlasCache.h"
#include "vexel/text/VXFontFNT.h"
#include "tests/support/ScratchFolder.h"

using vexel::FontAtlas;
using vexel::FontAtlasCache;
using vexel::FontLetterDefinition;

namespace {

std::string bitmapFontFolder()
{
    return vexel_test::ownFolder("text-bitmap-fonts");
}

void writeBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

void writeImage(const std::string& path, int width, int height)
{
    std::vector<uint8_t> pixels(width * height * 4, 255);
    const std::vector<uint8_t> png = hostkit::encodePNG(pixels.data(), width, height, 4);
    writeBytes(path, std::string(png.begin(), png.end()));
}

// Loading the page needs the director's texture cache and a current GL context.
class BitmapFontAtlas : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(_sampler.ok());
        vexel::GLStateCache::invalidateStateCache();
        ASSERT_NE(vexel::Director::getInstance()->getTextureCache(), nullptr);
    }
    vexel_test::GLTextureSampler _sampler;
};

} // namespace

TEST_F(BitmapFontAtlas, LettersComeFromTheDescriptionAndThePageFromItsImage)
{
    const std::string dir = bitmapFontFolder();
    writeImage(dir + "/letters.png", 64, 32);
    writeBytes(dir + "/letters.fnt",
               "info face=\"T\" size=20 padding=0,0,0,0\n"
               "common lineHeight=24 base=20 scaleW=64 scaleH=32 pages=1\n"
               "page id=0 file=\"letters.png\"\n"
               "chars count=3\n"
               "char id=65 x=2 y=3 width=10 height=12 xoffset=1 yoffset=4 xadvance=11 page=0 chnl=15\n"
               "char id=86 x=14 y=3 width=9 height=12 xoffset=0 yoffset=4 xadvance=10 page=0 chnl=15\n"
               "char id=65626 x=30 y=3 width=5 height=5 xoffset=0 yoffset=0 xadvance=6 page=0 chnl=15\n"
               "kernings count=1\n"
               "kerning first=65 second=86 amount=-2\n");

    FontAtlas* atlas = FontAtlasCache::getFontAtlasFNT(dir + "/letters.fnt", vexel::Vec2(4, 8));
    ASSERT_NE(atlas, nullptr);
    ASSERT_NE(atlas->getTexture(0), nullptr);
    EXPECT_EQ(atlas->getTexture(0)->getPixelsWide(), 64);
    EXPECT_FLOAT_EQ(atlas->getLineHeight(), 24);

    FontLetterDefinition a;
    ASSERT_TRUE(atlas->getLetterDefinitionForChar(u'A', a));
    EXPECT_FLOAT_EQ(a.u, 2 + 4);
    EXPECT_FLOAT_EQ(a.v, 3 + 8);
    EXPECT_FLOAT_EQ(a.width, 10);
    EXPECT_FLOAT_EQ(a.offsetX, 1);
    EXPECT_FLOAT_EQ(a.offsetY, 4);
    EXPECT_EQ(a.xAdvance, 11);
    FontLetterDefinition high;
    ASSERT_TRUE(atlas->getLetterDefinitionForChar(static_cast<char16_t>(65626 & 0xFFFF), high));
    EXPECT_EQ(high.xAdvance, 6);

    int count = 0;
    std::unique_ptr<int[]> kerning(atlas->getFont()->getHorizontalKerning(u"AV", count));
    ASSERT_NE(kerning, nullptr);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(kerning[0], 0);
    EXPECT_EQ(kerning[1], -2);
    EXPECT_EQ(atlas->getFont()->getFontMaxHeight(), 0);

    // The image offset is not part of the key.
    EXPECT_EQ(FontAtlasCache::getFontAtlasFNT(dir + "/letters.fnt"), atlas);
    FontAtlasCache::releaseFontAtlas(atlas);
    FontAtlasCache::releaseFontAtlas(atlas);
}

TEST_F(BitmapFontAtlas, CharacterMapsReadTheirGridFromAPropertyList)
{
    const std::string dir = bitmapFontFolder();
    writeImage(dir + "/digits.png", 256, 64);
    writeBytes(dir + "/digits.plist",
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
               "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
               "<plist version=\"1.0\"><dict>\n"
               "<key>textureFilename</key><string>digits.png</string>\n"
               "<key>itemWidth</key><integer>32</integer>\n"
               "<key>itemHeight</key><integer>32</integer>\n"
               "<key>firstChar</key><integer>48</integer>\n"
               "</dict></plist>\n");
    FontAtlas* atlas = FontAtlasCache::getFontAtlasCharMap(dir + "/digits.plist");
    ASSERT_NE(atlas, nullptr);
    FontLetterDefinition nine, question;
    ASSERT_TRUE(atlas->getLetterDefinitionForChar(u'9', nine));
    EXPECT_FLOAT_EQ(nine.u, 32);
    EXPECT_FLOAT_EQ(nine.v, 32);
    ASSERT_TRUE(atlas->getLetterDefinitionForChar(u'?', question));
    EXPECT_FLOAT_EQ(question.u, 7 * 32);
    FontAtlasCache::releaseFontAtlas(atlas);
}
