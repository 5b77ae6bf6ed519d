#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "tests/text/LabelTestHelpers.h"
#include "tests/ui/UITestSupport.h"
#include "vexel/text/VXLabel.h"
#include "vexel/ui/VXButton.h"
#include "vexel/ui/VXScale9Sprite.h"

using namespace vexel;
using vexel::ui::Button;
using vexel::ui::FontType;
using vexel::ui::Scale9Sprite;
using vexel_test::near;
using vexel_test::Rgba;

namespace {

const std::string kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const Rgba kRed{255, 0, 0, 255};
const Rgba kBlue{0, 0, 255, 255};
const Rgba kBlack{0, 0, 0, 255};

class ButtonTest : public vexel_test::UITest {
protected:
    void SetUp() override
    {
        vexel_test::UITest::SetUp();
        normal = vexel_test::writeSolidPng("button-normal.png", 20, 10, kRed);
        pressed = vexel_test::writeSolidPng("button-pressed.png", 20, 10, kBlue);
    }
    Button* show(Button* button)
    {
        button->setPosition(Vec2(32, 32));
        scene->addChild(button);
        tick();
        return button;
    }
    std::string normal, pressed;
};

TEST_F(ButtonTest, TakesItsNormalImageSizeAndSwapsImagesWhilePressed)
{
    Button* button = show(Button::create(normal, pressed));
    EXPECT_EQ(button->getDescription(), "Button");
    EXPECT_TRUE(button->getContentSize().equals(Size(20, 10)));
    EXPECT_TRUE(near(at(32, 32), kRed));

    int clicks = 0;
    button->addClickEventListener([&clicks](Ref*) { ++clicks; });
    touch(0, 32, 32);
    tick();
    EXPECT_TRUE(near(at(32, 32), kBlue));
    EXPECT_FALSE(button->getRendererNormal()->isVisible());
    touch(2, 32, 32);
    tick();
    EXPECT_TRUE(near(at(32, 32), kRed));
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, WithoutAPressedImageTheNormalImageZoomsAtOnce)
{
    Button* button = show(Button::create(normal));
    touch(0, 32, 32);
    EXPECT_FLOAT_EQ(button->getRendererNormal()->getScaleX(), 1.1f);
    EXPECT_TRUE(button->getRendererClicked()->isVisible());
    EXPECT_EQ(button->getRendererNormal()->getNumberOfRunningActions(), 0);
    touch(2, 32, 32);
    EXPECT_FLOAT_EQ(button->getRendererNormal()->getScaleX(), 1.0f);
}

TEST_F(ButtonTest, WithThePressedActionThePressedImageGrowsOverTime)
{
    Button* button = show(Button::create(normal, pressed));
    button->setPressedActionEnabled(true);
    touch(0, 32, 32);
    EXPECT_EQ(button->getRendererClicked()->getNumberOfRunningActions(), 1);
    tick(6); // 0.1 s, past the 0.05 s zoom
    EXPECT_FLOAT_EQ(button->getRendererClicked()->getScaleX(), 1.1f);
    touch(2, 32, 32);
    EXPECT_FLOAT_EQ(button->getRendererClicked()->getScaleX(), 1.0f); // snaps back
}

TEST_F(ButtonTest, ADisabledButtonWithoutADisabledImageIsGrey)
{
    Button* button = show(Button::create(normal));
    button->setEnabled(false);
    tick();
    const Rgba grey = at(32, 32);
    EXPECT_EQ(grey[0], grey[1]);
    EXPECT_GT(grey[0], 0);
    EXPECT_EQ(button->getRendererNormal()->getState(), Scale9Sprite::State::GRAY);
}

TEST_F(ButtonTest, NineSlicingRefusesToIgnoreTheSizeAndRestoresTheFlagAfterwards)
{
    Button* button = Button::create(normal);
    EXPECT_TRUE(button->isIgnoreContentAdaptWithSize());
    button->setScale9Enabled(true);
    EXPECT_FALSE(button->isIgnoreContentAdaptWithSize());
    button->setContentSize(Size(40, 30));
    button->ignoreContentAdaptWithSize(true);
    EXPECT_FALSE(button->isIgnoreContentAdaptWithSize());
    show(button);
    EXPECT_TRUE(button->getRendererNormal()->getContentSize().equals(Size(40, 30)));
    EXPECT_TRUE(near(at(14, 18), kRed));
    button->setScale9Enabled(false);
    EXPECT_TRUE(button->isIgnoreContentAdaptWithSize());
}

TEST_F(ButtonTest, CapInsetsAreRestrictedToTheTexture)
{
    Button* early = Button::create();
    early->setCapInsetsNormalRenderer(Rect(1, 1, 4, 4)); // no texture yet: both dimensions lost
    EXPECT_TRUE(early->getCapInsetsNormalRenderer().equals(Rect(0, 0, 0, 0)));
    Button* button = Button::create(normal);
    button->setCapInsets(Rect(2, 2, 30, 4));
    EXPECT_TRUE(button->getCapInsetsNormalRenderer().equals(Rect(0, 2, 0, 4)));
}

TEST_F(ButtonTest, LoadingAnImageResetsTheCustomSize)
{
    Button* button = Button::create();
    button->ignoreContentAdaptWithSize(false);
    button->setContentSize(Size(50, 50));
    button->loadTextureNormal(normal);
    EXPECT_TRUE(button->getContentSize().equals(Size(20, 10)));
    EXPECT_TRUE(button->getCustomSize().equals(Size(20, 10)));
    button->loadTextureNormal(""); // ignored
    EXPECT_TRUE(button->getNormalTextureSize().equals(Size(20, 10)));
}

TEST_F(ButtonTest, TheTitleSetsItsFontAndGivesATextOnlyButtonItsSize)
{
    Button* button = Button::create();
    button->setTitleText("");
    EXPECT_EQ(button->getTitleRenderer(), nullptr);
    button->setTitleText("OK");
    ASSERT_NE(button->getTitleRenderer(), nullptr);
    EXPECT_EQ(button->getTitleText(), "OK");
    const Size titleSize = button->getTitleRenderer()->getContentSize();
    EXPECT_GT(titleSize.width, 0);
    EXPECT_TRUE(button->getContentSize().equals(titleSize));

    button->setTitleFontSize(12.7f);
    EXPECT_EQ(button->getTitleFontSize(), 12.0f);
    button->setTitleFontName(kDejaVu);
    EXPECT_EQ(button->getTitleFontType(), FontType::TTF);
    EXPECT_EQ(button->getTitleRenderer()->getTTFConfig().fontSize, 12);
    EXPECT_EQ(button->getTitleFontName(), kDejaVu);
    button->setTitleFontName("Some Font");
    EXPECT_EQ(button->getTitleFontType(), FontType::SYSTEM);
    EXPECT_EQ(button->getTitleFontName(), "Some Font");

    // An existing file with ".fnt" in any letter case is a bitmap font.
    const std::string font = labeltest::writeGridFont("button-grid");
    const std::string upper = font.substr(0, font.size() - 4) + ".FNT";
    std::ifstream in(font, std::ios::binary);
    labeltest::writeBytes(upper, std::string(std::istreambuf_iterator<char>(in), {}));
    button->setTitleFontName(upper);
    EXPECT_EQ(button->getTitleFontType(), FontType::BMFONT);
    EXPECT_EQ(button->getTitleFontName(), upper);

    button->setTitleColor(Color3B(1, 2, 3));
    EXPECT_EQ(button->getTitleColor(), Color3B(1, 2, 3));
    EXPECT_EQ(Button::create()->getTitleColor(), Color3B::WHITE);
}

TEST_F(ButtonTest, AClonedButtonShowsTheSameImagesAndTitle)
{
    Button* model = Button::create(normal, pressed);
    model->setTitleText("Go");
    model->setZoomScale(0.3f);
    Button* copy = dynamic_cast<Button*>(model->clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getTitleText(), "Go");
    EXPECT_EQ(copy->getZoomScale(), 0.3f);
    EXPECT_TRUE(copy->getNormalTextureSize().equals(Size(20, 10)));
    show(copy);
    EXPECT_TRUE(near(at(24, 28), kRed));
    touch(0, 32, 32);
    tick();
    EXPECT_TRUE(near(at(24, 28), kBlue));
    touch(2, 32, 32);
}

TEST_F(ButtonTest, AZeroWidthTextureLeavesTheRendererAtScaleOne)
{
    Button* button = Button::create();
    button->ignoreContentAdaptWithSize(false);
    button->setContentSize(Size(30, 30));
    show(button);
    EXPECT_EQ(button->getRendererNormal()->getScaleX(), 1.0f);
    EXPECT_EQ(button->getRendererNormal()->getPosition(), Vec2::ZERO);
    EXPECT_TRUE(near(at(32, 32), kBlack));
}

} // namespace
