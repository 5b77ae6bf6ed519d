// The readers of panels, scroll, list and page views and text fields in their three forms.
#include <string>

#include <gtest/gtest.h>

#include "tests/editor-support/vexelstudio/ReaderFormsFixture.h"
#include "vexel/core/VXObjectFactory.h"
#include "vexel/editor-support/vexelstudio/VXExportSerializeContext.h"
#include "vexel/editor-support/vexelstudio/VXLayoutReader.h"
#include "vexel/editor-support/vexelstudio/VXListViewReader.h"
#include "vexel/editor-support/vexelstudio/VXPageViewReader.h"
#include "vexel/editor-support/vexelstudio/VXScrollViewReader.h"
#include "vexel/editor-support/vexelstudio/VXTextFieldReader.h"
#include "vexel/ui/VXLayout.h"
#include "vexel/ui/VXListView.h"
#include "vexel/ui/VXPageView.h"
#include "vexel/ui/VXScrollView.h"
#include "vexel/ui/VXTextField.h"

using vexel::Color3B;
using vexel::Rect;
using vexel::Size;
using vexel::Vec2;
using vexel::ui::Layout;
using vexel::ui::ListView;
using vexel::ui::PageView;
using vexel::ui::ScrollView;
using vexel::ui::TextField;
using vexel::ui::Widget;
using namespace vexelstudio;

namespace {

class PanelReadersTest : public vexel_test::ReaderFormsTest {
protected:
    static int gravityOf(ListView* list) { return int(list->getGravity()); }
};

} // namespace

TEST_F(PanelReadersTest, PanelsWithoutBackgroundKeysTakeTheDefaultsOfTheirKind)
{
    struct Case {
        Layout* panel;
        WidgetReaderProtocol* reader;
        Color3B color;
        Color3B end;
    } cases[] = {
        {Layout::create(), LayoutReader::getInstance(), {150, 200, 255}, {150, 200, 255}},
        {ScrollView::create(), ScrollViewReader::getInstance(), {255, 150, 100}, {255, 150, 100}},
        {ListView::create(), ListViewReader::getInstance(), {150, 150, 255}, {150, 150, 255}},
        {PageView::create(), PageViewReader::getInstance(), {150, 150, 100}, {255, 150, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.panel->getDescription());
        c.panel->setLayoutType(Layout::Type::VERTICAL);
        c.reader->setPropertiesFromJson(c.panel, json("{}"));
        EXPECT_EQ(c.panel->getBackGroundColorType(), Layout::BackGroundColorType::SOLID);
        EXPECT_EQ(c.panel->getBackGroundColor(), c.color);
        EXPECT_EQ(c.panel->getBackGroundStartColor(), Color3B(255, 255, 255));
        EXPECT_EQ(c.panel->getBackGroundEndColor(), c.end);
        EXPECT_EQ(c.panel->getBackGroundColorOpacity(), 100);
        EXPECT_EQ(c.panel->getBackGroundColorVector(), Vec2(0, -0.5f));
        EXPECT_EQ(c.panel->getBackGroundImage(), nullptr);
        // The views place their children themselves; a plain panel keeps the layout type it had.
        if (c.reader == LayoutReader::getInstance()) {
            EXPECT_EQ(c.panel->getLayoutType(), Layout::Type::VERTICAL);
        }
    }
}

TEST_F(PanelReadersTest, PanelsReadImagesInsetsAndLayoutTypeByForm)
{
    writeSolidPng("ui/back.png", 20, 20, 0, 0, 255);
    LayoutReader* reader = LayoutReader::getInstance();
    Layout* nine = Layout::create();
    reader->setPropertiesFromJson(nine, json(R"({"backGroundScale9Enable": true, "backGroundImageData": {"path": "back.png"},
      "layoutType": 2, "colorR": 9, "opacity": 80})"));
    EXPECT_TRUE(nine->getBackGroundImageCapInsets().equals(Rect(0, 0, 1, 1)));
    EXPECT_NE(nine->getBackGroundImage(), nullptr);
    EXPECT_EQ(nine->getLayoutType(), Layout::Type::HORIZONTAL);
    EXPECT_EQ(nine->getBackGroundImageColor(), Color3B(9, 255, 255));
    EXPECT_EQ(nine->getBackGroundImageOpacity(), 80);
    Layout* plain = Layout::create();
    reader->setPropertiesFromJson(plain, json(R"({"capInsetsX": 3, "backGroundImageData": {"path": "back.png"}})"));
    EXPECT_TRUE(plain->getBackGroundImageCapInsets().equals(Rect(0, 0, 0, 0)));
    EXPECT_TRUE(plain->getBackGroundImageTextureSize().equals(Size(20, 20)));

    // Binary: the colours without keys are black, the vector (0, 0), the layout absolute; the colour
    // type stays; an image entry of a short name sets none.
    binary(R"({"panel": {"bgColorG": "9", "backGroundImageData": {"path": "ab", "plist": "", "resourceType": "0"},
                        "colorR": "7", "opacity": "70"}})");
    Layout* old = Layout::create();
    old->setBackGroundColorType(Layout::BackGroundColorType::GRADIENT);
    old->setLayoutType(Layout::Type::VERTICAL);
    reader->setPropertiesFromBinaryTree(old, *tree, option("panel"));
    EXPECT_EQ(old->getBackGroundColorType(), Layout::BackGroundColorType::GRADIENT);
    EXPECT_EQ(old->getBackGroundColor(), Color3B(0, 9, 0));
    EXPECT_EQ(old->getBackGroundEndColor(), Color3B(0, 0, 0));
    EXPECT_EQ(old->getBackGroundColorVector(), Vec2(0, 0));
    EXPECT_EQ(old->getLayoutType(), Layout::Type::ABSOLUTE);
    EXPECT_EQ(old->getBackGroundImage(), nullptr);
    EXPECT_EQ(old->getBackGroundImageColor(), Color3B(7, 255, 255));
    EXPECT_EQ(old->getBackGroundImageOpacity(), 70);
}

TEST_F(PanelReadersTest, PanelElementsBecomeTablesThatApply)
{
    LayoutReader* reader = LayoutReader::getInstance();
    const size_t sheetsBefore = ExportSerializeContext::getInstance()->getTextureIndices().size();
    const auto* lower = xml<LayoutOptionsTable>(reader, R"(<Panel Scale9Enable="true" ComboBoxIndex="0" ClipAble="True">
        <Size X="40" Y="30"/><SingleColor A="1" R="10" G="20" B="30"/>
        <FileData Path="no-such-frame" Type="MarkedSubImage" Plist="sheet.plist"/></Panel>)");
    EXPECT_FALSE(lower->backGroundScale9Enable());
    EXPECT_EQ(lower->scale9Size()->width(), 0);
    EXPECT_FALSE(stores(lower, LayoutOptionsTable::VT_COLORTYPE));
    EXPECT_EQ(lower->colorVector()->y(), -0.5f);
    EXPECT_EQ(lower->bgColor()->a(), 255);
    EXPECT_EQ(lower->backGroundImageData()->resourceType(), 1);
    EXPECT_EQ(ExportSerializeContext::getInstance()->getTextureIndices().size(), sheetsBefore + 1);

    auto* panel = dynamic_cast<Layout*>(reader->createNodeFromOptions(table(lower)));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getBackGroundColorType(), Layout::BackGroundColorType::NONE);
    EXPECT_EQ(panel->getBackGroundColor(), Color3B(10, 20, 30));
    EXPECT_TRUE(panel->isClippingEnabled());
    EXPECT_EQ(panel->getBackGroundImage(), nullptr);
    EXPECT_TRUE(panel->getContentSize().equals(Size(40, 30)));

    // Nine-sliced, the size is the nine slices' even for a panel that ignores its own.
    const auto* sliced = xml<LayoutOptionsTable>(reader, R"(<Panel Scale9Enable="True"><Size X="40" Y="30"/></Panel>)");
    Layout* ignoring = Layout::create();
    reader->applyOptions(ignoring, table(sliced));
    EXPECT_TRUE(ignoring->getContentSize().equals(Size(40, 30)));
}

TEST_F(PanelReadersTest, ScrollViewsReadInnerSizeDirectionAndBounce)
{
    ScrollViewReader* reader = ScrollViewReader::getInstance();
    ScrollView* defaults = ScrollView::create();
    reader->setPropertiesFromJson(defaults, json(R"({"width": 50, "height": 40})"));
    EXPECT_TRUE(defaults->getInnerContainerSize().equals(Size(200, 200)));
    EXPECT_EQ(defaults->getDirection(), ScrollView::Direction::VERTICAL);
    EXPECT_FALSE(defaults->isBounceEnabled());
    struct Case {
        const char* direction;
        ScrollView::Direction expected;
    } cases[] = {{"2.9", ScrollView::Direction::HORIZONTAL}, {"-0.5", ScrollView::Direction::NONE}};
    for (const Case& c : cases) {
        ScrollView* scroll = ScrollView::create();
        reader->setPropertiesFromJson(scroll, json(std::string("{\"direction\": ") + c.direction + "}"));
        EXPECT_EQ(scroll->getDirection(), c.expected) << c.direction;
    }

    binary(R"({"view": {"width": "60", "height": "40", "bounceEnable": "1"}})");
    ScrollView* old = ScrollView::create();
    old->ignoreContentAdaptWithSize(false);
    reader->setPropertiesFromBinaryTree(old, *tree, option("view"));
    EXPECT_TRUE(old->getInnerContainerSize().equals(Size(60, 40)));
    EXPECT_TRUE(old->isBounceEnabled());

    const auto* plain = xml<ScrollViewOptionsTable>(reader, R"(<ScrollView IsBounceEnabled="true"/>)");
    EXPECT_FALSE(stores(plain, ScrollViewOptionsTable::VT_DIRECTION));
    EXPECT_FALSE(plain->bounceEnable());
    EXPECT_EQ(plain->innerSize()->height(), 300);
    EXPECT_EQ(xml<ScrollViewOptionsTable>(reader, R"(<ScrollView ScrollDirectionType="Both"/>)")->direction(), 0);
    auto* fromTable = dynamic_cast<ScrollView*>(reader->createNodeFromOptions(table(
        xml<ScrollViewOptionsTable>(reader, R"(<ScrollView ScrollDirectionType="Vertical_Horizontal"><Size X="50" Y="40"/>
          <InnerNodeSize Width="120" Height="90"/></ScrollView>)"))));
    ASSERT_NE(fromTable, nullptr);
    EXPECT_EQ(fromTable->getDirection(), ScrollView::Direction::BOTH);
    EXPECT_TRUE(fromTable->getInnerContainerSize().equals(Size(120, 90)));
    EXPECT_EQ(dynamic_cast<ScrollView*>(reader->createNodeFromOptions(table(plain)))->getDirection(),
              ScrollView::Direction::NONE);
}

TEST_F(PanelReadersTest, ListViewsReadDirectionGravityAndMargin)
{
    ListViewReader* reader = ListViewReader::getInstance();
    ListView* defaults = ListView::create();
    reader->setPropertiesFromJson(defaults, json(R"({"itemMargin": 7.5})"));
    EXPECT_EQ(defaults->getDirection(), ScrollView::Direction::HORIZONTAL);
    EXPECT_EQ(defaults->getItemsMargin(), 7.5f);
    EXPECT_TRUE(defaults->getInnerContainerSize().width >= 200);
    EXPECT_EQ(defaults->getBackGroundColor(), Color3B(150, 150, 255));
    EXPECT_EQ(gravityOf(defaults), int(ListView::Gravity::TOP));

    binary(R"({"list": {"direction": "1", "gravity": "2", "itemMargin": "4.5"}, "none": {}})");
    ListView* old = ListView::create();
    reader->setPropertiesFromBinaryTree(old, *tree, option("list"));
    EXPECT_EQ(old->getDirection(), ScrollView::Direction::VERTICAL);
    EXPECT_EQ(old->getItemsMargin(), 4.5f);
    EXPECT_EQ(gravityOf(old), int(ListView::Gravity::CENTER_HORIZONTAL));

    EXPECT_EQ(xml<ListViewOptionsTable>(reader, R"(<ListView ItemMargin="7.5"/>)")->itemMargin(), 7);
    EXPECT_FALSE(stores(xml<ListViewOptionsTable>(reader, R"(<ListView ScrollDirectionType="Vertical"/>)"),
                        ListViewOptionsTable::VT_DIRECTION));
    struct Case {
        const char* element;
        ScrollView::Direction direction;
        int gravity;
    } cases[] = {
        {R"(<ListView/>)", ScrollView::Direction::HORIZONTAL, int(ListView::Gravity::TOP)},
        {R"(<ListView VerticalType="Align_Bottom"/>)", ScrollView::Direction::HORIZONTAL, int(ListView::Gravity::BOTTOM)},
        {R"(<ListView DirectionType="Vertical" HorizontalType="Align_Right"/>)", ScrollView::Direction::VERTICAL,
         int(ListView::Gravity::RIGHT)},
        // Texts that name nothing change nothing.
        {R"(<ListView DirectionType="Vertical" HorizontalType="Align_Bottom"/>)", ScrollView::Direction::VERTICAL,
         int(ListView::Gravity::CENTER_VERTICAL)},
        {R"(<ListView DirectionType="Horizontal"/>)", ScrollView::Direction::NONE, int(ListView::Gravity::CENTER_VERTICAL)},
    };
    for (const Case& c : cases) {
        ListView* list = ListView::create();
        list->setDirection(ScrollView::Direction::NONE);
        list->setGravity(ListView::Gravity::CENTER_VERTICAL);
        reader->applyOptions(list, table(xml<ListViewOptionsTable>(reader, c.element)));
        EXPECT_EQ(list->getDirection(), c.direction) << c.element;
        EXPECT_EQ(gravityOf(list), c.gravity) << c.element;
    }
}

TEST_F(PanelReadersTest, PageViewsAreReadAsPanels)
{
    PageViewReader* reader = PageViewReader::getInstance();
    PageView* pages = PageView::create();
    const PageView::Direction before = pages->getDirection();
    reader->setPropertiesFromJson(pages, json(R"({"direction": 1, "bgColorR": 1})"));
    EXPECT_EQ(pages->getDirection(), before);
    EXPECT_EQ(pages->getBackGroundColor(), Color3B(1, 150, 100));
    EXPECT_NE(dynamic_cast<PageView*>(reader->createNodeFromOptions(table(xml<LayoutOptionsTable>(reader, "<PageView/>")))),
              nullptr);
    EXPECT_EQ(vexel::ObjectFactory::getInstance()->createObject("PageViewReader"), reader);
}

TEST_F(PanelReadersTest, TextFieldsReadTextLimitsAndTouchSizeByForm)
{
    vexel_test::writeFileContents(folder + "/ui/face.ttf", "not a font, but a file beside the UI file");
    TextFieldReader* reader = TextFieldReader::getInstance();
    TextField* defaults = TextField::create();
    defaults->setPlaceHolder("own");
    reader->setPropertiesFromJson(defaults, json(R"({"maxLengthEnable": false, "maxLength": 5, "touchSizeWidth": 30,
      "fontName": "face.ttf"})"));
    EXPECT_EQ(defaults->getString(), "Text Tield");
    EXPECT_EQ(defaults->getPlaceHolder(), "own");
    EXPECT_FALSE(defaults->isMaxLengthEnabled());
    EXPECT_NE(defaults->getMaxLength(), 5);
    EXPECT_TRUE(defaults->getTouchSize().equals(Size(0, 0)));
    EXPECT_EQ(defaults->getFontName(), "ui/face.ttf");
    EXPECT_EQ(defaults->getFontSize(), 20);

    binary(R"({"field": {"maxLengthEnable": "0", "maxLength": "5", "touchSizeWidth": "30", "fontName": "Courier",
                        "placeHolder": "type"}})");
    TextField* old = TextField::create();
    old->setTouchSize(Size(1, 9));
    old->setString("kept");
    reader->setPropertiesFromBinaryTree(old, *tree, option("field"));
    EXPECT_EQ(old->getMaxLength(), 5);
    EXPECT_FALSE(old->isMaxLengthEnabled());
    EXPECT_TRUE(old->getTouchSize().equals(Size(30, 9)));
    EXPECT_EQ(old->getString(), "kept");
    EXPECT_EQ(old->getPlaceHolder(), "type");
    EXPECT_EQ(old->getFontName(), "Courier");

    const auto* plain = xml<TextFieldOptionsTable>(reader, R"(<TextField FontSize="0" IsCustomSize="True">
        <FontResource Path="ui/face.ttf" Type="MarkedSubImage"/><Size X="70" Y="20"/></TextField>)");
    EXPECT_EQ(plain->placeHolder()->str(), "Text Field");
    EXPECT_EQ(plain->maxLength(), 10);
    EXPECT_FALSE(stores(plain, TextFieldOptionsTable::VT_FONTSIZE));
    EXPECT_EQ(plain->fontResource()->resourceType(), 0);
    auto* field = dynamic_cast<TextField*>(reader->createNodeFromOptions(table(plain)));
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->getFontSize(), 0);
    EXPECT_EQ(field->getFontName(), "ui/face.ttf");
    EXPECT_TRUE(field->getContentSize().equals(Size(70, 20)));
    EXPECT_EQ(xml<TextFieldOptionsTable>(reader, "<TextField/>")->fontSize(), 20);
}
