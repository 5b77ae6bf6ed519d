#include <string>

#include "../renderer/LogCapture.h"
#include "LabelTestHelpers.h"
#include "tests/support/DirectorGLTest.h"
#include "tests/support/MidRenderNode.h"
#include "vexel/renderer/VXTextureAtlas.h"
#include "vexel/scene/VXScene.h"
#include "vexel/text/VXLabel.h"
#include "vexel/text/VXLabelAtlas.h"
#include "vexel/text/VXLabelBMFont.h"
#include "vexel/text/VXLabelLetter.h"
#include "vexel/text/VXLabelTTF.h"

using vexel::LabelAtlas;
using vexel::LabelBMFont;
using vexel::LabelTTF;
using vexel::Vec2;
using vexel_test::DirectorGLTest;

namespace {

// Ten 8 x 16 cells of the digits in one row; only the cell of 9 is white, so a drawn 9 is the
// only white.
std::string writeDigitsImage()
{
    const std::string dir = labeltest::scratchFolder("label-atlas");
    std::vector<uint8_t> pixels(80 * 16 * 4, 0);
    for (int y = 0; y < 16; ++y) {
        for (int x = 72; x < 80; ++x) {
            for (int c = 0; c < 4; ++c) pixels[(y * 80 + x) * 4 + c] = 255;
        }
    }
    const std::vector<uint8_t> png = hostkit::encodePNG(pixels.data(), 80, 16, 4);
    labeltest::writeBytes(dir + "/digits.png", std::string(png.begin(), png.end()));
    return dir + "/digits.png";
}

} // namespace

TEST_F(DirectorGLTest, LabelAtlasShowsOneCellPerByte)
{
    LabelAtlas* label = LabelAtlas::create("907", writeDigitsImage(), 8, 16, '0');
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->getContentSize().equals(vexel::Size(24, 16)));
    EXPECT_EQ(label->getDescription(), "<LabelAtlas | Tag = -1, Label = '907'>");
    const vexel::V3F_C4B_T2F_Quad* quads = label->getTextureAtlas()->getQuads();
    EXPECT_FLOAT_EQ(quads[0].tl.texCoords.u, 0.9f);
    EXPECT_FLOAT_EQ(quads[1].tl.texCoords.u, 0.0f);
    EXPECT_FLOAT_EQ(quads[2].tl.texCoords.u, 0.7f);
    EXPECT_FLOAT_EQ(quads[2].br.vertices.x, 24);

    vexel::Scene* scene = vexel::Scene::create();
    label->setAnchorPoint(Vec2::ZERO);
    label->setPosition(4, 4);
    scene->addChild(label);
    director->runWithScene(scene);
    tick(2);
    EXPECT_TRUE(labeltest::isWhite(pixel(8, 12))) << "the 9";
    EXPECT_TRUE(labeltest::isBlack(pixel(16, 12))) << "the 0";

    label->setString("9");
    EXPECT_TRUE(label->getContentSize().equals(vexel::Size(8, 16)));
    EXPECT_EQ(label->getTextureAtlas()->getTotalQuads(), 3) << "a shorter text keeps the quads";
    EXPECT_EQ(label->getQuadsToDraw(), 1);
    label->setString("\xc3\xa9/");
    EXPECT_EQ(label->getContentSize().width, 24) << "one cell per byte";
    // '/' is one below '0': the cell index wraps to 255.
    EXPECT_FLOAT_EQ(label->getTextureAtlas()->getQuads()[2].tl.texCoords.u, (255 % 10) * 0.1f);
}

TEST_F(DirectorGLTest, LabelAtlasRefusesCellsItCannotCutAndMissingCharacterMaps)
{
    const std::string image = writeDigitsImage();
    EXPECT_EQ(LabelAtlas::create("1", image, 0, 16, '0'), nullptr);
    EXPECT_EQ(LabelAtlas::create("1", image + ".missing", 8, 16, '0'), nullptr);

    const std::string dir = labeltest::scratchFolder("label-atlas");
    labeltest::writeBytes(dir + "/digits.plist",
                          "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
                          "<key>textureFilename</key><string>digits.png</string>"
                          "<key>itemWidth</key><integer>8</integer><key>itemHeight</key><integer>16</integer>"
                          "<key>firstChar</key><integer>48</integer></dict></plist>\n");
    LabelAtlas* fromList = LabelAtlas::create("99", dir + "/digits.plist");
    ASSERT_NE(fromList, nullptr);
    EXPECT_TRUE(fromList->getContentSize().equals(vexel::Size(16, 16)));

    LogCapture log;
    EXPECT_EQ(LabelAtlas::create("99", dir + "/missing.plist"), nullptr);
    EXPECT_TRUE(log.contains("cannot read the character map"));
}

TEST_F(DirectorGLTest, LabelBMFontForwardsToItsInnerLabelAndTakesItsSize)
{
    const std::string font = labeltest::writeGridFont("grid");
    LabelBMFont* label = LabelBMFont::create("ab cd", font, 35);
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->getContentSize().equals(vexel::Size(20, 32)));
    EXPECT_EQ(label->getFntFile(), font);
    EXPECT_EQ(label->getDescription(), "<LabelBMFont | Tag = -1, Label = 'ab cd'>");
    label->setString("abc");
    EXPECT_TRUE(label->getContentSize().equals(vexel::Size(30, 16)));
    EXPECT_EQ(label->getChildByTag(1), static_cast<vexel::Node*>(label->getLetter(1)));
    EXPECT_NE(label->getLetter(1), nullptr);

    vexel::Label* inner = label->getInnerLabel();
    label->setFntFile(font);
    EXPECT_EQ(inner->getBMFontFilePath(), font) << "the same file does nothing";

    EXPECT_EQ(LabelBMFont::create("a", font + ".missing"), nullptr);
}

TEST_F(DirectorGLTest, LabelTTFForwardsToASystemFontLabel)
{
    LabelTTF* label = LabelTTF::create("Hi", "DejaVu Sans", 20);
    ASSERT_NE(label, nullptr);
    const vexel::Size size = label->getContentSize();
    EXPECT_GT(size.width, 10);
    EXPECT_GT(size.height, 10);
    EXPECT_EQ(label->getFontName(), "DejaVu Sans");
    EXPECT_EQ(label->getFontSize(), 20);

    label->enableStroke(vexel::Color3B::RED, 2);
    EXPECT_EQ(label->getInnerLabel()->getLabelEffectType(), vexel::LabelEffect::OUTLINE);
    label->enableShadow(vexel::Size(2, -2), 0.5f, 0);
    EXPECT_TRUE(label->getInnerLabel()->isShadowEnabled());
    label->disableShadow();
    EXPECT_FALSE(label->getInnerLabel()->isShadowEnabled());
    EXPECT_EQ(label->getInnerLabel()->getLabelEffectType(), vexel::LabelEffect::NORMAL)
        << "disabling the shadow removes the stroke too";

    label->setFlippedX(true);
    label->setFlippedX(true);
    EXPECT_EQ(label->getInnerLabel()->getScaleX(), -1);

    label->setFontFillColor(vexel::Color3B::GREEN);
    EXPECT_EQ(label->getTextDefinition()._fontFillColor, vexel::Color3B::GREEN);
    EXPECT_TRUE(label->getContentSize().equals(size));
}

// A node drawn before the label runs code in the middle of the render, as a script's GL node does,
// that makes the label longer than its atlas: the draw queued with the old quads reads them after
// the atlas has grown (the sanitizer run sees a read of them once freed).
TEST_F(DirectorGLTest, ALabelAtlasGrownInTheMiddleOfTheRenderKeepsTheQuadsItsDrawWasQueuedWith)
{
    LabelAtlas* label = LabelAtlas::create("9", writeDigitsImage(), 8, 16, '0');
    ASSERT_NE(label, nullptr);
    vexel::Scene* scene = vexel::Scene::create();
    auto* meddler = vexel_test::MidRenderNode::make();
    scene->addChild(meddler, 0);
    label->setAnchorPoint(Vec2::ZERO);
    label->setPosition(4, 4);
    scene->addChild(label, 1);
    director->runWithScene(scene);
    tick(2);
    ASSERT_TRUE(labeltest::isWhite(pixel(8, 12)));
    meddler->during = [label] { label->setString(std::string(200, '9')); };
    tick();
    meddler->during = nullptr;
    EXPECT_TRUE(labeltest::isWhite(pixel(8, 12))) << "the frame of the old quads";
    EXPECT_GE(label->getTextureAtlas()->getCapacity(), 200);
    tick();
    EXPECT_TRUE(labeltest::isWhite(pixel(60, 12))) << "the longer text";
}
