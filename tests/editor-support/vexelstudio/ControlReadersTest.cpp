// The readers of buttons, check boxes, sliders, image views and loading bars in their three forms.
#include <string>

#include <gtest/gtest.h>

#include "tests/editor-support/vexelstudio/ReaderFormsFixture.h"
#include "vexel/core/VXObjectFactory.h"
#include "vexel/editor-support/vexelstudio/VXButtonReader.h"
#include "vexel/editor-support/vexelstudio/VXCheckBoxReader.h"
#include "vexel/editor-support/vexelstudio/VXExportSerializeContext.h"
#include "vexel/editor-support/vexelstudio/VXImageViewReader.h"
#include "vexel/editor-support/vexelstudio/VXLoadingBarReader.h"
#include "vexel/editor-support/vexelstudio/VXSliderReader.h"
#include "vexel/scene/VXSprite.h"
#include "vexel/text/VXLabel.h"
#include "vexel/ui/VXButton.h"
#include "vexel/ui/VXCheckBox.h"
#include "vexel/ui/VXImageView.h"
#include "vexel/ui/VXLoadingBar.h"
#include "vexel/ui/VXScale9Sprite.h"
#include "vexel/ui/VXSlider.h"

using vexel::Rect;
using vexel::Size;
using vexel::ui::Button;
using vexel::ui::CheckBox;
using vexel::ui::ImageView;
using vexel::ui::LoadingBar;
using vexel::ui::Slider;
using namespace vexelstudio;

namespace {

class ControlReadersTest : public vexel_test::ReaderFormsTest {
protected:
    void SetUp() override
    {
        ReaderFormsTest::SetUp();
        writeSolidPng("ui/red.png", 8, 6, 255, 0, 0);
        writeSolidPng("ui/green.png", 10, 10, 0, 255, 0);
        writeSolidPng("plain.png", 12, 4, 0, 0, 255);
    }
};

} // namespace

TEST_F(ControlReadersTest, ButtonsTellTheirFormsApart)
{
    ButtonReader* reader = ButtonReader::getInstance();
    EXPECT_EQ(vexel::ObjectFactory::getInstance()->createObject("ButtonReader"), reader);

    // JSON: the images beside the file; scale9 keeping the size of the common keys without its own,
    // a null text leaving the title, the default title font.
    Button* images = Button::create();
    reader->setPropertiesFromJson(images, json(R"({"normalData": {"path": "red.png", "resourceType": 0},
      "pressedData": {"path": "green.png"}, "disabledData": {"path": "red.png", "resourceType": 2}})"));
    EXPECT_TRUE(images->getNormalTextureSize().equals(Size(8, 6)));
    EXPECT_TRUE(images->getRendererClicked()->getContentSize().equals(Size(10, 10)));
    EXPECT_TRUE(images->getRendererDisabled()->getContentSize().equals(Size(0, 0)));
    Button* fromJson = Button::create();
    fromJson->setTitleText("kept");
    reader->setPropertiesFromJson(fromJson, json(R"({"width": 30, "height": 20, "scale9Enable": true,
      "text": null, "capInsetsX": 1, "textColorG": 7})"));
    EXPECT_TRUE(fromJson->isScale9Enabled());
    EXPECT_TRUE(fromJson->getContentSize().equals(Size(30, 20)));
    EXPECT_EQ(fromJson->getTitleText(), "kept");
    EXPECT_EQ(fromJson->getTitleColor(), vexel::Color3B(255, 7, 255));
    EXPECT_EQ(fromJson->getTitleFontSize(), 14);
    EXPECT_EQ(fromJson->getTitleFontName(), "");

    // Binary: the same scale9 button ends 0 by 0; an empty text empties the title; absent font keys
    // leave the font; entries whose file name is shorter than 3 characters load nothing.
    binary(R"({"scale9": {"width": "30", "height": "20", "scale9Enable": "1", "text": "",
                 "normalData": {"path": "red.png", "plist": "", "resourceType": "0"}, "pressedData": {"path": "ab", "plist": "", "resourceType": "0"}},
               "short": {"normalData": {"path": "red.png"}}})");
    Button* fromBinary = Button::create();
    fromBinary->setTitleText("gone");
    fromBinary->setTitleFontSize(21);
    reader->setPropertiesFromBinaryTree(fromBinary, *tree, option("scale9"));
    EXPECT_TRUE(fromBinary->getNormalTextureSize().equals(Size(8, 6)));
    EXPECT_TRUE(fromBinary->getContentSize().equals(Size(0, 0)));
    EXPECT_EQ(fromBinary->getTitleText(), "");
    EXPECT_EQ(fromBinary->getTitleFontSize(), 21);
    EXPECT_EQ(fromBinary->getTitleColor(), vexel::Color3B(255, 255, 255));
    Button* shortEntry = Button::create();
    reader->setPropertiesFromBinaryTree(shortEntry, *tree, option("short"));
    EXPECT_TRUE(shortEntry->getNormalTextureSize().equals(Size(0, 0)));
}

TEST_F(ControlReadersTest, ButtonElementsBecomeTablesThatApply)
{
    ButtonReader* reader = ButtonReader::getInstance();
    const size_t sheetsBefore = ExportSerializeContext::getInstance()->getTextureIndices().size();
    const auto* lower = xml<ButtonOptionsTable>(reader, R"(<Button Scale9Enable="true" FontSize="0" ButtonText="go">
        <Size X="40" Y="30"/><TextColor A="9" R="1" G="2" B="3"/>
        <NormalFileData Path="no-such-frame" Type="MarkedSubImage" Plist="sheet.plist"/>
        <PressedFileData Path="ui/green.png" Type="Normal"/></Button>)");
    EXPECT_FALSE(lower->scale9Enabled());
    EXPECT_EQ(lower->scale9Size()->width(), 0);
    EXPECT_EQ(lower->textColor()->a(), 255);
    EXPECT_FALSE(stores(lower, ButtonOptionsTable::VT_FONTSIZE));
    EXPECT_EQ(lower->normalData()->resourceType(), 1);
    EXPECT_EQ(ExportSerializeContext::getInstance()->getTextureIndices().size(), sheetsBefore + 1);
    EXPECT_TRUE(lower->displayState());

    // The missing sprite frame is skipped; the rest applies, and the size comes from the common
    // options once they are applied.
    auto* button = dynamic_cast<Button*>(reader->createNodeFromOptions(table(lower)));
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->getNormalTextureSize().equals(Size(0, 0)));
    EXPECT_EQ(button->getTitleText(), "go");
    EXPECT_EQ(button->getTitleFontSize(), 0);
    EXPECT_EQ(button->getTitleColor(), vexel::Color3B(1, 2, 3));
    EXPECT_TRUE(button->isBright());
    EXPECT_TRUE(button->isEnabled());

    const auto* sized = xml<ButtonOptionsTable>(reader, R"(<Button Scale9Enable="True" DisplayState="False"
        Scale9OriginX="1" Scale9Width="2" OutlineEnabled="True" OutlineSize="2">
        <Size X="40" Y="30"/><OutlineColor A="255" R="0" G="0" B="255"/><NormalFileData Path="ui/red.png" Type="Normal"/></Button>)");
    auto* nine = dynamic_cast<Button*>(reader->createNodeFromOptions(table(sized)));
    ASSERT_NE(nine, nullptr);
    EXPECT_TRUE(nine->isScale9Enabled());
    EXPECT_TRUE(nine->getContentSize().equals(Size(40, 30)));
    EXPECT_EQ(nine->getCapInsetsNormalRenderer().size.width, 2);
    EXPECT_FALSE(nine->isBright());
    EXPECT_FALSE(nine->isEnabled());
    EXPECT_EQ(nine->getTitleRenderer()->getLabelEffectType(), vexel::LabelEffect::OUTLINE);
}

TEST_F(ControlReadersTest, CheckBoxesLoadTheirImagesAndOnlyTablesSelect)
{
    CheckBoxReader* reader = CheckBoxReader::getInstance();
    CheckBox* fromJson = CheckBox::create();
    fromJson->setSelected(false);
    reader->setPropertiesFromJson(fromJson, json(R"({"backGroundBoxData": {"path": "green.png"}, "selectedState": true,
      "frontCrossData": {"path": "red.png"}})"));
    EXPECT_FALSE(fromJson->isSelected());
    EXPECT_TRUE(fromJson->getRendererBackground()->getContentSize().equals(Size(10, 10)));
    EXPECT_TRUE(fromJson->getRendererFrontCross()->getContentSize().equals(Size(8, 6)));

    binary(R"({"box": {"backGroundBoxData": {"path": "green.png", "plist": "", "resourceType": "0"},
               "frontCrossData": {"path": "ab", "plist": "", "resourceType": "0"}}})");
    CheckBox* fromBinary = CheckBox::create();
    const bool madeSelected = fromBinary->isSelected();
    reader->setPropertiesFromBinaryTree(fromBinary, *tree, option("box"));
    EXPECT_EQ(fromBinary->isSelected(), madeSelected);
    EXPECT_TRUE(fromBinary->getRendererBackground()->getContentSize().equals(Size(10, 10)));
    EXPECT_TRUE(fromBinary->getRendererFrontCross()->getContentSize().equals(Size(0, 0)));

    // Not checked is written out (the table's default is checked); "True" is not written.
    const auto* plain = xml<CheckBoxOptionsTable>(reader, R"(<CheckBox><NormalBackFileData Path="ui/green.png" Type="Normal"/>
        <NodeNormalFileData Path="missing" Type="Default"/></CheckBox>)");
    EXPECT_TRUE(stores(plain, CheckBoxOptionsTable::VT_SELECTEDSTATE));
    auto* unchecked = dynamic_cast<CheckBox*>(reader->createNodeFromOptions(table(plain)));
    ASSERT_NE(unchecked, nullptr);
    EXPECT_FALSE(unchecked->isSelected());
    EXPECT_TRUE(unchecked->isEnabled());
    EXPECT_TRUE(unchecked->getRendererBackground()->getContentSize().equals(Size(10, 10)));
    const auto* checked = xml<CheckBoxOptionsTable>(reader, R"(<CheckBox CheckedState="True"/>)");
    EXPECT_FALSE(stores(checked, CheckBoxOptionsTable::VT_SELECTEDSTATE));
    EXPECT_TRUE(dynamic_cast<CheckBox*>(reader->createNodeFromOptions(table(checked)))->isSelected());
    EXPECT_FALSE(xml<CheckBoxOptionsTable>(reader, R"(<CheckBox CheckedState="true"/>)")->selectedState());
}

TEST_F(ControlReadersTest, SlidersTakeTheirPercentAndLength)
{
    SliderReader* reader = SliderReader::getInstance();
    Slider* scaled = Slider::create();
    reader->setPropertiesFromJson(scaled, json(R"({"height": 12, "scale9Enable": true,
      "barFileNameData": {"path": "red.png"}, "ballNormalData": {"path": "green.png"}})"));
    EXPECT_TRUE(scaled->getContentSize().equals(Size(290, 12)));
    EXPECT_EQ(scaled->getPercent(), 0);
    EXPECT_TRUE(scaled->getSlidBallNormalRenderer()->getContentSize().equals(Size(10, 10)));
    for (int percent : {150, -5}) {
        Slider* clamped = Slider::create();
        reader->setPropertiesFromJson(clamped, json("{\"percent\": " + std::to_string(percent) + "}"));
        EXPECT_EQ(clamped->getPercent(), percent > 0 ? clamped->getMaxPercent() : 0);
    }

    binary(R"({"none": {"tag": "1"}, "some": {"percent": "30", "length": "77"}})");
    Slider* kept = Slider::create();
    kept->setPercent(40);
    reader->setPropertiesFromBinaryTree(kept, *tree, option("none"));
    EXPECT_EQ(kept->getPercent(), 40);
    reader->setPropertiesFromBinaryTree(kept, *tree, option("some"));
    EXPECT_EQ(kept->getPercent(), 30);

    // A document without "PercentInfo" is written as 0; a table without the field reads 50. The
    // percent is set last, after the images and the common options.
    const auto* zero = xml<SliderOptionsTable>(reader, R"(<Slider DisplayState="False"><BackGroundData Path="ui/red.png" Type="Normal"/></Slider>)");
    EXPECT_TRUE(stores(zero, SliderOptionsTable::VT_PERCENT));
    auto* disabled = dynamic_cast<Slider*>(reader->createNodeFromOptions(table(zero)));
    ASSERT_NE(disabled, nullptr);
    EXPECT_EQ(disabled->getPercent(), 0);
    EXPECT_FALSE(disabled->isEnabled());
    EXPECT_FALSE(disabled->isBright());
    builders.emplace_back();
    builders.back().Finish(CreateSliderOptionsTable(builders.back()));
    auto* half = dynamic_cast<Slider*>(
        reader->createNodeFromOptions(flatbuffers::GetRoot<flatbuffers::Table>(builders.back().GetBufferPointer())));
    ASSERT_NE(half, nullptr);
    EXPECT_EQ(half->getPercent(), 50);
}

TEST_F(ControlReadersTest, ImageViewsSizeTheirNineSlicesByForm)
{
    ImageViewReader* reader = ImageViewReader::getInstance();
    ImageView* defaults = ImageView::create();
    reader->setPropertiesFromJson(defaults, json(R"({"fileNameData": {"path": "green.png"}, "scale9Enable": true})"));
    EXPECT_TRUE(defaults->getVirtualRendererSize().equals(Size(10, 10)));
    EXPECT_TRUE(defaults->getContentSize().equals(Size(80, 80)));
    EXPECT_TRUE(defaults->getCapInsets().equals(Rect(0, 0, 1, 1)));
    ImageView* plain = ImageView::create();
    reader->setPropertiesFromJson(plain, json(R"({"fileNameData": {"path": ""}, "scale9Width": 200, "capInsetsX": 3})"));
    EXPECT_FALSE(plain->isScale9Enabled());
    EXPECT_TRUE(plain->getVirtualRendererSize().equals(Size(0, 0)));
    EXPECT_TRUE(plain->getCapInsets().equals(Rect(0, 0, 0, 0)));

    // Binary: nine slices without cap-inset keys take empty insets.
    binary(R"({"nine": {"scale9Enable": "1", "fileNameData": {"path": "green.png", "plist": "", "resourceType": "0"}}})");
    ImageView* nine = ImageView::create();
    nine->setCapInsets(Rect(1, 1, 1, 1));
    reader->setPropertiesFromBinaryTree(nine, *tree, option("nine"));
    EXPECT_TRUE(nine->getCapInsets().equals(Rect(0, 0, 0, 0)));
    EXPECT_TRUE(nine->getVirtualRendererSize().equals(Size(10, 10)));

    const auto* lower = xml<ImageViewOptionsTable>(reader, R"(<ImageView Scale9Enable="true"><Size X="40" Y="30"/>
        <FileData Path="ui/green.png" Type="Normal"/></ImageView>)");
    EXPECT_FALSE(lower->scale9Enabled());
    EXPECT_EQ(lower->scale9Size()->width(), 0);
    EXPECT_FALSE(stores(lower->fileNameData(), FileData::VT_RESOURCETYPE));
    const auto* missing = xml<ImageViewOptionsTable>(reader, R"(<ImageView><Size X="40" Y="30"/>
        <FileData Path="no-such-frame" Type="MarkedSubImage"/></ImageView>)");
    auto* sized = dynamic_cast<ImageView*>(reader->createNodeFromOptions(table(missing)));
    ASSERT_NE(sized, nullptr);
    EXPECT_TRUE(sized->getVirtualRendererSize().equals(Size(0, 0)));
    EXPECT_TRUE(sized->getContentSize().equals(Size(40, 30)));
}

TEST_F(ControlReadersTest, LoadingBarsReadPercentAndDirection)
{
    LoadingBarReader* reader = LoadingBarReader::getInstance();
    struct Case {
        const char* options;
        float percent;
    } cases[] = {{"{}", 100}, {R"({"percent": 150})", 100}, {R"({"percent": -5})", 0}, {R"({"percent": 30})", 30}};
    for (const Case& c : cases) {
        LoadingBar* bar = LoadingBar::create();
        reader->setPropertiesFromJson(bar, json(c.options));
        EXPECT_EQ(bar->getPercent(), c.percent) << c.options;
    }
    // The bar's own size replaces the common one, the window's included.
    LoadingBar* sized = LoadingBar::create();
    sized->ignoreContentAdaptWithSize(false);
    reader->setPropertiesFromJson(sized, json(R"({"adaptScreen": true, "textureData": {"path": "red.png"}, "direction": 1})"));
    EXPECT_TRUE(sized->getContentSize().equals(Size(0, 0)));
    EXPECT_EQ(sized->getDirection(), LoadingBar::Direction::RIGHT);
    EXPECT_TRUE(sized->getVirtualRendererSize().equals(Size(8, 6)));

    binary(R"({"bar": {"direction": "2", "percent": "37.9"}, "none": {}})");
    LoadingBar* odd = LoadingBar::create();
    reader->setPropertiesFromBinaryTree(odd, *tree, option("bar"));
    EXPECT_EQ(int(odd->getDirection()), 2);
    EXPECT_EQ(odd->getPercent(), 37);
    LoadingBar* fresh = LoadingBar::create();
    reader->setPropertiesFromBinaryTree(fresh, *tree, option("none"));
    EXPECT_EQ(fresh->getPercent(), 100);

    EXPECT_EQ(xml<LoadingBarOptionsTable>(reader, R"(<LoadingBar ProgressType=""/>)")->direction(), 1);
    EXPECT_EQ(xml<LoadingBarOptionsTable>(reader, R"(<LoadingBar ProgressType="Left_To_Right"/>)")->direction(), 0);
    EXPECT_FALSE(stores(xml<LoadingBarOptionsTable>(reader, R"(<LoadingBar ProgressInfo="80"/>)"),
                        LoadingBarOptionsTable::VT_PERCENT));
    const auto* empty = xml<LoadingBarOptionsTable>(reader, R"(<LoadingBar ProgressInfo="0"/>)");
    EXPECT_TRUE(stores(empty, LoadingBarOptionsTable::VT_PERCENT));
    EXPECT_EQ(dynamic_cast<LoadingBar*>(reader->createNodeFromOptions(table(empty)))->getPercent(), 0);
    EXPECT_EQ(dynamic_cast<LoadingBar*>(reader->createNodeFromOptions(table(xml<LoadingBarOptionsTable>(reader, "<L/>"))))
                  ->getPercent(),
              80);
}
