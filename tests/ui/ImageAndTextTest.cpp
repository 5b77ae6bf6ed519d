#include <gtest/gtest.h>

#include <string>

#include "tests/text/LabelTestHelpers.h"
#include "tests/ui/UITestSupport.h"
#include "vexel/core/VXObjectFactory.h"
#include "vexel/scene/VXSprite.h"
#include "vexel/text/VXLabel.h"
#include "vexel/ui/VXImageView.h"
#include "vexel/ui/VXLayout.h"
#include "vexel/ui/VXScale9Sprite.h"
#include "vexel/ui/VXText.h"

using namespace vexel;
using vexel::ui::FontType;
using vexel::ui::ImageView;
using vexel::ui::Layout;
using vexel::ui::Text;
using vexel::ui::TextAtlas;
using vexel::ui::TextBMFont;
using vexel::ui::Widget;
using vexel_test::near;
using vexel_test::Rgba;

namespace {

const std::string kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const Rgba kRed{255, 0, 0, 255};
const Rgba kBlack{0, 0, 0, 255};

class ImageViewTest : public vexel_test::UITest {};

TEST_F(ImageViewTest, TakesThePictureSizeOrScalesItToACustomSize)
{
    ImageView* image = ImageView::create(vexel_test::writeSolidPng("image.png", 10, 8, kRed));
    EXPECT_TRUE(image->getContentSize().equals(Size(10, 8)));
    image->setPosition(Vec2(32, 32));
    scene->addChild(image);
    tick();
    EXPECT_TRUE(near(at(32, 32), kRed));
    EXPECT_TRUE(near(at(32, 40), kBlack));

    image->ignoreContentAdaptWithSize(false);
    image->setContentSize(Size(40, 40));
    tick();
    EXPECT_FLOAT_EQ(image->getVirtualRenderer()->getScaleX(), 4);
    EXPECT_TRUE(near(at(32, 50), kRed));

    // A texture rectangle changes only what the sprite shows; the fit still uses the recorded size.
    image->setTextureRect(Rect(0, 0, 5, 8));
    image->setContentSize(Size(20, 20));
    tick();
    EXPECT_FLOAT_EQ(image->getVirtualRenderer()->getScaleX(), 2);
}

TEST_F(ImageViewTest, NineSlicingForcesTheCustomSizeAndRestoresTheFlag)
{
    ImageView* image = ImageView::create(vexel_test::writeSolidPng("image.png", 10, 8, kRed));
    image->setScale9Enabled(true);
    EXPECT_FALSE(image->isIgnoreContentAdaptWithSize());
    image->ignoreContentAdaptWithSize(true);
    EXPECT_FALSE(image->isIgnoreContentAdaptWithSize());
    image->setTextureRect(Rect(0, 0, 1, 1)); // ignored while nine-sliced
    image->setCapInsets(Rect(2, 2, 20, 2));
    EXPECT_TRUE(image->getCapInsets().equals(Rect(0, 2, 0, 2)));
    image->setContentSize(Size(30, 30));
    scene->addChild(image);
    tick();
    auto* renderer = static_cast<vexel::ui::Scale9Sprite*>(image->getVirtualRenderer());
    EXPECT_TRUE(renderer->getPreferredSize().equals(Size(30, 30)));
    image->setScale9Enabled(false);
    EXPECT_TRUE(image->isIgnoreContentAdaptWithSize());

    ImageView* copy = dynamic_cast<ImageView*>(image->clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->getVirtualRendererSize().equals(Size(10, 8)));
}

class TextWidgetTest : public vexel_test::UITestOf<128, 64> {};

TEST_F(TextWidgetTest, ANewTextUsesItsDefaultsAndFollowsTheLabel)
{
    Text* text = Text::create();
    EXPECT_EQ(text->getFontName(), "Thonburi");
    EXPECT_EQ(text->getFontSize(), 10);
    EXPECT_EQ(text->getType(), FontType::SYSTEM);
    EXPECT_EQ(text->getDescription(), "Label");

    text->setString("Hello");
    EXPECT_EQ(text->getString(), "Hello");
    EXPECT_EQ(text->getStringLength(), 5);
    EXPECT_GT(text->getContentSize().width, 0);
    EXPECT_TRUE(text->getContentSize().equals(text->getLabelRenderer()->getContentSize()));
}

TEST_F(TextWidgetTest, TrueTypeFontsTruncateTheSizeAndSwitchBackToSystemFonts)
{
    Text* text = Text::create("Hi", kDejaVu, 13.6f);
    EXPECT_EQ(text->getType(), FontType::TTF);
    EXPECT_EQ(text->getLabelRenderer()->getTTFConfig().fontSize, 13);
    EXPECT_FLOAT_EQ(text->getFontSize(), 13.6f);
    text->setFontName("Some System Font");
    EXPECT_EQ(text->getType(), FontType::SYSTEM);
    EXPECT_EQ(text->getLabelRenderer()->getSystemFontName(), "Some System Font");
}

TEST_F(TextWidgetTest, WithACustomSizeTheLabelWrapsAndScalesToFillIt)
{
    Text* text = Text::create("wrap these words please", kDejaVu, 12);
    text->ignoreContentAdaptWithSize(false);
    text->setContentSize(Size(60, 40));
    text->setPosition(Vec2(64, 32));
    scene->addChild(text);
    tick();
    Label* label = text->getLabelRenderer();
    EXPECT_TRUE(label->getDimensions().equals(Size(60, 40)));
    EXPECT_NEAR(label->getContentSize().width * label->getScaleX(), 60, 0.01);
    EXPECT_NEAR(label->getContentSize().height * label->getScaleY(), 40, 0.01);

    text->setTouchEnabled(true);
    text->setTouchScaleChangeEnabled(true);
    const float normal = label->getScaleX();
    touch(0, 64, 32);
    EXPECT_FLOAT_EQ(label->getScaleX(), normal + 0.5f);
    touch(2, 64, 32);
    EXPECT_FLOAT_EQ(label->getScaleX(), normal);
}

TEST_F(TextWidgetTest, BitmapAndAtlasTextsShowTheirGlyphs)
{
    TextBMFont* early = TextBMFont::create();
    early->setString("abc"); // no font yet: stored, no resize
    EXPECT_EQ(early->getString(), "abc");
    EXPECT_TRUE(early->getContentSize().equals(Size::ZERO));

    TextBMFont* bm = TextBMFont::create("ab", labeltest::writeGridFont("ui-grid"));
    EXPECT_GT(bm->getContentSize().width, 0);
    bm->setPosition(Vec2(32, 32));
    scene->addChild(bm);

    const std::string map = labeltest::scratchFolder("ui-atlas") + "/digits.png";
    labeltest::writeWhiteImage(map, 100, 10);
    TextAtlas* atlas = TextAtlas::create("123", map, 10, 10, "0");
    EXPECT_TRUE(atlas->getContentSize().equals(Size(30, 10)));
    atlas->setPosition(Vec2(96, 32));
    scene->addChild(atlas);
    tick();
    EXPECT_TRUE(labeltest::isWhite(pixel(32, 32)));
    EXPECT_TRUE(labeltest::isWhite(pixel(96, 32)));
    EXPECT_TRUE(labeltest::isBlack(pixel(96, 50)));

    auto* copy = dynamic_cast<TextAtlas*>(atlas->clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getString(), "123");
    EXPECT_TRUE(TextAtlas::create("1", map, 10, 10, "")->getContentSize().width >= 0); // start 0
}

TEST_F(TextWidgetTest, TextWidgetsInAVerticalLayoutStack)
{
    Layout* column = Layout::create();
    column->setLayoutType(Layout::Type::VERTICAL);
    column->setContentSize(Size(128, 64));
    Text* first = Text::create("one", kDejaVu, 12);
    Text* second = Text::create("two", kDejaVu, 12);
    column->addChild(first);
    column->addChild(second);
    scene->addChild(column);
    tick();
    EXPECT_FLOAT_EQ(first->getTopBoundary(), 64);
    EXPECT_FLOAT_EQ(second->getTopBoundary(), first->getBottomBoundary());

    for (const char* name : {"Button", "CheckBox", "RadioButton", "Slider", "LoadingBar", "ImageView", "Text",
                             "TextBMFont", "TextAtlas"}) {
        EXPECT_NE(dynamic_cast<Widget*>(ObjectFactory::getInstance()->createObject(name)), nullptr) << name;
    }
}

} // namespace
