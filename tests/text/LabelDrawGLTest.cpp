#include <array>
#include <string>

#include "../renderer/LogCapture.h"
#include "FontTestHelpers.h"
#include "LabelTestHelpers.h"
#include "tests/support/DirectorGLTest.h"
#include "vexel/renderer/VXGLProgram.h"
#include "vexel/renderer/VXGLProgramState.h"
#include "vexel/renderer/VXRenderer.h"
#include "vexel/renderer/VXTexture2D.h"
#include "vexel/renderer/VXTextureCache.h"
#include "vexel/scene/VXScene.h"
#include "vexel/scene/VXSprite.h"
#include "vexel/text/VXFontAtlas.h"
#include "vexel/text/VXFontAtlasCache.h"
#include "vexel/text/VXFontCharMap.h"
#include "vexel/text/VXLabel.h"
#include "vexel/text/VXLabelLetter.h"

using vexel::Color4B;
using vexel::Label;
using vexel::LabelEffect;
using vexel::Vec2;
using vexel_test::DirectorGLTest;

namespace {

// Counts the pixels of the frame that a predicate accepts.
template <typename Predicate>
int countPixels(const std::vector<uint8_t>& rgba, Predicate accept)
{
    int count = 0;
    for (size_t i = 0; i + 3 < rgba.size(); i += 4) {
        if (accept(rgba[i], rgba[i + 1], rgba[i + 2])) ++count;
    }
    return count;
}

class LabelDraw : public DirectorGLTest {
protected:
    void SetUp() override
    {
        DirectorGLTest::SetUp();
        scene = vexel::Scene::create();
        director->runWithScene(scene);
    }
    // Adds the label at (x, y) by its bottom-left corner.
    void show(vexel::Node* label, float x, float y)
    {
        label->setAnchorPoint(Vec2::ZERO);
        label->setPosition(x, y);
        scene->addChild(label);
    }
    vexel::Scene* scene = nullptr;
};

} // namespace

TEST_F(LabelDraw, BitmapFontLabelDrawsOneQuadPerLetterAtItsLayoutPlace)
{
    Label* label = Label::createWithBMFont(labeltest::writeGridFont("grid"), "ab");
    ASSERT_NE(label, nullptr);
    show(label, 10, 20);
    tick(2);
    // Cells 10 x 12, 2 below the top of a 16-high line: x 10..30, y 22..34.
    EXPECT_TRUE(labeltest::isWhite(pixel(15, 28)));
    EXPECT_TRUE(labeltest::isWhite(pixel(25, 24)));
    EXPECT_TRUE(labeltest::isBlack(pixel(15, 20)));
    EXPECT_TRUE(labeltest::isBlack(pixel(15, 36)));
    EXPECT_TRUE(labeltest::isBlack(pixel(32, 28)));
    EXPECT_EQ(label->getContentSize().width, 20);
}

TEST_F(LabelDraw, LetterSpriteMovesOnlyItsOwnQuad)
{
    Label* label = Label::createWithBMFont(labeltest::writeGridFont("grid"), "ab");
    ASSERT_NE(label, nullptr);
    show(label, 10, 20);
    vexel::LabelLetter* b = label->getLetter(1);
    ASSERT_NE(b, nullptr);
    b->retain();
    EXPECT_EQ(b->getPosition(), Vec2(15, 8));
    b->setPosition(35, 8);
    tick(2);
    EXPECT_TRUE(labeltest::isWhite(pixel(15, 28))) << "a stays";
    EXPECT_TRUE(labeltest::isBlack(pixel(25, 28))) << "b left its place";
    EXPECT_TRUE(labeltest::isWhite(pixel(45, 28))) << "b is drawn where its sprite went";

    label->setString("a");
    label->getContentSize();
    EXPECT_EQ(b->getParent(), nullptr) << "shortening the text removes the letters beyond it";
    b->release();
    EXPECT_EQ(label->getLetter(1), nullptr);
    EXPECT_EQ(label->getLetter(-1), nullptr);
}

TEST_F(LabelDraw, BitmapFontShadowDrawsFirstInItsColourAtItsOffset)
{
    Label* label = Label::createWithBMFont(labeltest::writeGridFont("grid"), "ab");
    ASSERT_NE(label, nullptr);
    label->enableShadow(Color4B(255, 0, 0, 255), vexel::Size(4, -4));
    show(label, 10, 20);
    tick(2);
    const auto shadowOnly = pixel(32, 20);
    EXPECT_GT(shadowOnly[0], 200);
    EXPECT_LT(shadowOnly[1], 40);
    EXPECT_TRUE(labeltest::isWhite(pixel(15, 30))) << "the text covers its shadow";
    EXPECT_TRUE(labeltest::isWhite(pixel(29, 33)));
}

TEST_F(LabelDraw, CharMapLabelCutsConsecutiveCellsFromItsImage)
{
    const std::string dir = labeltest::scratchFolder("label-charmap");
    labeltest::writeWhiteImage(dir + "/digits.png", 80, 8);
    Label* label = Label::createWithCharMap(dir + "/digits.png", 8, 8, '0');
    ASSERT_NE(label, nullptr);
    label->setString("12");
    EXPECT_EQ(label->getContentSize().width, 16);
    show(label, 4, 4);
    tick(2);
    EXPECT_TRUE(labeltest::isWhite(pixel(6, 8)));
    EXPECT_TRUE(labeltest::isWhite(pixel(18, 8)));
    EXPECT_TRUE(labeltest::isBlack(pixel(22, 8)));
}

TEST_F(LabelDraw, CharMapStartingNearTheTopOfTheIntRangeKeepsTheLow16Bits)
{
    const std::string dir = labeltest::scratchFolder("label-charmap-top");
    labeltest::writeWhiteImage(dir + "/cells.png", 16, 16);
    vexel::FontCharMap* font = vexel::FontCharMap::create(dir + "/cells.png", 8, 8, 2147483647);
    ASSERT_NE(font, nullptr);
    vexel::FontAtlas* atlas = font->createFontAtlas();
    ASSERT_NE(atlas, nullptr);
    vexel::FontLetterDefinition definition;
    for (char16_t letter : {char16_t(0xFFFF), char16_t(0), char16_t(1), char16_t(2)}) {
        EXPECT_TRUE(atlas->getLetterDefinitionForChar(letter, definition)) << int(letter);
    }
    EXPECT_FALSE(atlas->getLetterDefinitionForChar(char16_t(3), definition));
    atlas->release();
}

TEST_F(LabelDraw, TrueTypeLabelDrawsItsGlyphsInTheTextColour)
{
    Label* label = Label::createWithTTF("H", fonttest::dejaVuSans, 40);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getLabelType(), vexel::LabelType::TRUETYPE);
    label->setTextColor(Color4B(0, 255, 0, 255));
    show(label, 8, 8);
    tick(2);
    const auto frame = readAll();
    EXPECT_GT(countPixels(frame, [](int r, int g, int b) { return g > 200 && r < 40 && b < 40; }), 60);
    EXPECT_EQ(countPixels(frame, [](int r, int, int) { return r > 100; }), 0);
    EXPECT_GT(label->getContentSize().height, 30);
}

TEST_F(LabelDraw, OutlinedTrueTypeLabelDrawsTheOutlineAroundTheFill)
{
    Label* label = Label::createWithTTF("H", fonttest::dejaVuSans, 40);
    ASSERT_NE(label, nullptr);
    label->enableOutline(Color4B(255, 0, 0, 255), 3);
    EXPECT_EQ(label->getLabelEffectType(), LabelEffect::OUTLINE);
    EXPECT_EQ(label->getTTFConfig().outlineSize, 3);
    EXPECT_EQ(label->getGLProgramState(),
              vexel::GLProgramState::getOrCreateWithGLProgramName(vexel::GLProgram::SHADER_NAME_LABEL_OUTLINE));
    show(label, 8, 8);
    tick(2);
    const auto frame = readAll();
    EXPECT_GT(countPixels(frame, [](int r, int g, int b) { return r > 200 && g < 60 && b < 60; }), 20);
    EXPECT_GT(countPixels(frame, [](int r, int g, int b) { return r > 200 && g > 200 && b > 200; }), 20);

    label->disableEffect(LabelEffect::OUTLINE);
    EXPECT_EQ(label->getLabelEffectType(), LabelEffect::NORMAL);
    EXPECT_EQ(label->getTTFConfig().outlineSize, 0);
}

TEST_F(LabelDraw, GlowingTrueTypeLabelDrawsItsDistanceFieldWithAGlow)
{
    Label* label = Label::createWithTTF("H", fonttest::dejaVuSans, 40);
    ASSERT_NE(label, nullptr);
    label->enableGlow(Color4B(0, 0, 255, 255));
    EXPECT_EQ(label->getLabelEffectType(), LabelEffect::GLOW);
    EXPECT_TRUE(label->getTTFConfig().distanceFieldEnabled);
    EXPECT_EQ(label->getGLProgramState(), vexel::GLProgramState::getOrCreateWithGLProgramName(
                                              vexel::GLProgram::SHADER_NAME_LABEL_DISTANCEFIELD_GLOW));
    show(label, 8, 8);
    tick(2);
    const auto frame = readAll();
    EXPECT_GT(countPixels(frame, [](int r, int g, int b) { return b > 50 && b > r + 25 && b > g + 25; }), 10)
        << "a blue halo around the white glyph";
    EXPECT_GT(countPixels(frame, [](int r, int g, int b) { return r > 200 && g > 200 && b > 200; }), 20);
}

TEST_F(LabelDraw, GlowAndOutlineRulesOfTheFontKinds)
{
    Label* bitmap = Label::createWithBMFont(labeltest::writeGridFont("grid"), "ab");
    ASSERT_NE(bitmap, nullptr);
    bitmap->enableGlow(Color4B::GREEN);
    EXPECT_EQ(bitmap->getLabelEffectType(), LabelEffect::NORMAL) << "only TrueType labels glow";
    bitmap->enableOutline(Color4B::GREEN);
    EXPECT_EQ(bitmap->getLabelEffectType(), LabelEffect::NORMAL) << "the default size asks for nothing";

    vexel::TTFConfig both(fonttest::dejaVuSans, 20, vexel::GlyphSet::DYNAMIC, nullptr, true, 2);
    Label* label = Label::createWithTTF(both, "ab");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getLabelEffectType(), LabelEffect::OUTLINE);
    EXPECT_FALSE(label->getTTFConfig().distanceFieldEnabled);
}

TEST_F(LabelDraw, SystemFontLabelShowsItsTextAndShadowThroughSprites)
{
    Label* label = Label::createWithSystemFont("H", "DejaVu Sans", 40);
    ASSERT_NE(label, nullptr);
    label->enableShadow(Color4B(255, 0, 0, 255), vexel::Size(3, -3));
    show(label, 8, 8);
    tick(2);
    ASSERT_NE(label->getTextSprite(), nullptr);
    ASSERT_NE(label->getShadowSprite(), nullptr);
    EXPECT_TRUE(label->getContentSize().equals(label->getTextSprite()->getContentSize()));
    EXPECT_EQ(label->getLetter(0), nullptr) << "system-font labels have no letter sprites";
    const auto frame = readAll();
    EXPECT_GT(countPixels(frame, [](int r, int g, int b) { return r > 200 && g > 200 && b > 200; }), 40);
    EXPECT_GT(countPixels(frame, [](int r, int g, int b) { return r > 200 && g < 60 && b < 60; }), 10);
}

TEST_F(LabelDraw, LabelOutsideTheScreenIsNotDrawnUntilItMovesIn)
{
    Label* label = Label::createWithBMFont(labeltest::writeGridFont("grid"), "ab");
    ASSERT_NE(label, nullptr);
    show(label, 10, 20);
    tick(1);
    const auto onScreen = director->getRenderer()->getDrawCallCount();
    label->setPosition(200, 200);
    tick(1);
    EXPECT_LT(director->getRenderer()->getDrawCallCount(), onScreen);
    label->setPosition(10, 20);
    tick(1);
    EXPECT_EQ(director->getRenderer()->getDrawCallCount(), onScreen);
    EXPECT_TRUE(labeltest::isWhite(pixel(15, 28)));
}

TEST_F(LabelDraw, BadFontFilesGiveALogLineAndNoLabel)
{
    const std::string dir = labeltest::scratchFolder("label-bad-fonts");
    labeltest::writeBytes(dir + "/garbage.ttf", "this is not a font");
    labeltest::writeBytes(dir + "/garbage.fnt", "info face=\"x\"\ncommon lineHeight=0\n");
    LogCapture log;
    EXPECT_EQ(Label::createWithTTF("a", dir + "/missing.ttf", 12), nullptr);
    EXPECT_TRUE(log.contains("no font file"));
    EXPECT_EQ(Label::createWithTTF("a", dir + "/garbage.ttf", 12), nullptr);
    EXPECT_TRUE(log.contains("cannot load the TrueType font"));
    EXPECT_EQ(Label::createWithBMFont(dir + "/garbage.fnt", "a"), nullptr);
    EXPECT_TRUE(log.contains("cannot load the bitmap font"));
    EXPECT_EQ(Label::createWithCharMap(dir + "/missing.png", 8, 8, '0'), nullptr);
    EXPECT_TRUE(log.contains("cannot load the character map"));

    Label* label = Label::createWithBMFont(labeltest::writeGridFont("grid"), "ab");
    ASSERT_NE(label, nullptr);
    EXPECT_FALSE(label->setBMFontFilePath(dir + "/garbage.fnt"));
    EXPECT_EQ(label->getLabelType(), vexel::LabelType::SYSTEM_FONT) << "a failed change resets the label";
    EXPECT_EQ(label->getString(), "");
}

TEST_F(LabelDraw, LabelStateRulesOfTheSetters)
{
    Label* label = Label::createWithBMFont(labeltest::writeGridFont("grid"), "ab");
    ASSERT_NE(label, nullptr);
    label->getContentSize();
    label->setString("ab");
    EXPECT_FALSE(label->isContentDirty()) << "the same text leaves the content clean";
    label->setDimensions(50, 0);
    label->setMaxLineWidth(10);
    EXPECT_EQ(label->getMaxLineWidth(), 50) << "a width fixes the line width";
    label->setTag(3);
    EXPECT_EQ(label->getDescription(), "<Label | Tag = 3, Label = >ab");
}

TEST_F(LabelDraw, TrueTypeLabelRebuildsItsTextAfterItsMultiPageAtlasIsPurged)
{
    Label* label = Label::createWithTTF("WM", fonttest::dejaVuSans, 700);
    ASSERT_NE(label, nullptr);
    show(label, 0, 0);
    tick(1);
    ASSERT_EQ(label->getBatchNodes().size(), 2u) << "two glyphs of 700 pixels fill two pages";
    vexel::LabelLetter* w = label->getLetter(0);
    ASSERT_NE(w, nullptr);

    vexel::FontAtlasCache::purgeCachedData();
    ASSERT_NE(label->getFontAtlas(), nullptr);
    EXPECT_NE(w->getTexture(), nullptr) << "the reset gave the letter its texture back";
    tick(1);
    EXPECT_EQ(label->getBatchNodes().size(), 2u);
    EXPECT_EQ(label->getLetter(0), w);
}
