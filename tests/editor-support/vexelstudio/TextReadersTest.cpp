// The readers of texts, char-map labels and bitmap-font labels in their three forms, and a UI file
// holding one of each widget kind these readers serve, drawn.
#include <string>

#include <gtest/gtest.h>

#include "tests/editor-support/vexelstudio/ReaderFormsFixture.h"
#include "vexel/editor-support/vexelstudio/VXTextAtlasReader.h"
#include "vexel/editor-support/vexelstudio/VXTextBMFontReader.h"
#include "vexel/editor-support/vexelstudio/VXTextReader.h"
#include "vexel/text/VXFontAtlas.h"
#include "vexel/text/VXFontAtlasCache.h"
#include "vexel/text/VXLabel.h"
#include "vexel/ui/VXButton.h"
#include "vexel/ui/VXCheckBox.h"
#include "vexel/ui/VXHelper.h"
#include "vexel/ui/VXImageView.h"
#include "vexel/ui/VXLoadingBar.h"
#include "vexel/ui/VXSlider.h"
#include "vexel/ui/VXText.h"

using vexel::Size;
using vexel::ui::Text;
using vexel::ui::TextAtlas;
using vexel::ui::TextBMFont;
using vexel::ui::Widget;
using namespace vexelstudio;

namespace {

class TextReadersTest : public vexel_test::ReaderFormsTest {
protected:
    void SetUp() override
    {
        ReaderFormsTest::SetUp();
        // Ten white cells of 24 x 32 for the digits from "0".
        writeSolidPng("ui/digits.png", 240, 32, 255, 255, 255);
        writeGridFont("ui/grid.fnt");
        vexel_test::writeFileContents(folder + "/ui/face.ttf", vexel_test::readFileContents(systemFontFile()));
    }

    // A TrueType file of the system, to stand for a font shipped beside a UI file.
    static std::string systemFontFile()
    {
        for (const char* path : {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                                 "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf"})
            if (!vexel_test::readFileContents(path).empty()) return path;
        return "";
    }
};

} // namespace

TEST_F(TextReadersTest, TextsReadStringFontAndAreaByForm)
{
    TextReader* reader = TextReader::getInstance();
    Text* defaults = Text::create();
    reader->setPropertiesFromJson(defaults, json(R"({"fontName": "face.ttf", "areaWidth": 50})"));
    EXPECT_EQ(defaults->getString(), "Text Label");
    EXPECT_EQ(defaults->getFontSize(), 20);
    EXPECT_EQ(defaults->getFontName(), "ui/face.ttf");
    EXPECT_EQ(defaults->getType(), vexel::ui::FontType::TTF);
    EXPECT_TRUE(defaults->getTextAreaSize().equals(Size(0, 0)));
    Text* system = Text::create();
    reader->setPropertiesFromJson(system, json(R"({"fontName": "Helvetica", "hAlignment": 2, "areaWidth": 50, "areaHeight": 20})"));
    EXPECT_EQ(system->getFontName(), "Helvetica");
    EXPECT_EQ(system->getTextHorizontalAlignment(), vexel::TextHAlignment::RIGHT);
    EXPECT_TRUE(system->getTextAreaSize().equals(Size(50, 20)));

    binary(R"({"area": {"areaHeight": "40", "fontName": "face.ttf"}, "none": {"tag": "2"}})");
    Text* area = Text::create();
    area->setTextAreaSize(Size(100, 0));
    area->setString("kept");
    reader->setPropertiesFromBinaryTree(area, *tree, option("area"));
    EXPECT_TRUE(area->getTextAreaSize().equals(Size(100, 40)));
    EXPECT_EQ(area->getString(), "kept");
    EXPECT_EQ(area->getFontName(), "ui/face.ttf");
}

TEST_F(TextReadersTest, TextElementsBecomeTablesThatColourTheGlyphs)
{
    TextReader* reader = TextReader::getInstance();
    const auto* table = xml<TextOptionsTable>(reader, R"(<Text HorizontalAlignmentType="HT_Right"
        VerticalAlignmentType="VT_Middle" OutlineEnabled="true" FontSize="20" ShadowEnabled="True">
        <FontResource Path="ui/face.ttf" Type="MarkedSubImage"/><CColor A="255" R="255" G="0" B="0"/>
        <Size X="70" Y="30"/></Text>)");
    EXPECT_EQ(table->hAlignment(), 2);
    EXPECT_EQ(table->vAlignment(), 0);
    EXPECT_FALSE(table->outlineEnabled());
    EXPECT_EQ(table->fontResource()->resourceType(), 0);
    EXPECT_TRUE(stores(table, TextOptionsTable::VT_FONTSIZE));
    EXPECT_EQ(table->text()->str(), "Text Label");

    // Not a custom size: the text follows its content; the red of the common options goes to the
    // glyphs, the node keeps its colour.
    Text* text = Text::create();
    text->setColor(vexel::Color3B(10, 20, 30));
    reader->applyOptions(text, this->table(table));
    EXPECT_EQ(text->getFontName(), "ui/face.ttf");
    EXPECT_EQ(text->getTextColor(), vexel::Color4B(255, 0, 0, 255));
    EXPECT_EQ(text->getColor(), vexel::Color3B(10, 20, 30));
    EXPECT_TRUE(text->isIgnoreContentAdaptWithSize());
    EXPECT_EQ(text->getTextHorizontalAlignment(), vexel::TextHAlignment::RIGHT);

    const auto* custom = xml<TextOptionsTable>(reader, R"(<Text IsCustomSize="True" FontName="Helvetica" LabelText="hi"><Size X="70" Y="30"/></Text>)");
    auto* sized = dynamic_cast<Text*>(reader->createNodeFromOptions(this->table(custom)));
    ASSERT_NE(sized, nullptr);
    EXPECT_TRUE(sized->getContentSize().equals(Size(70, 30)));
    EXPECT_EQ(sized->getFontName(), "Helvetica");
    EXPECT_EQ(sized->getString(), "hi");

    // A table written elsewhere may ask for a shadow without its colour: there is none then.
    builders.emplace_back();
    builders.back().Finish(createTextOptionsTable(builders.back(), 0, 0, 0, 0, 0, 0, 0, 0, 0, false, false, false,
                                                  nullptr, 1, true, nullptr, 2, -2, 0));
    auto* bare = dynamic_cast<Text*>(
        reader->createNodeFromOptions(flatbuffers::GetRoot<flatbuffers::Table>(builders.back().GetBufferPointer())));
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->getFontSize(), 0);
    EXPECT_FALSE(bare->getLabelRenderer()->isShadowEnabled());
}

TEST_F(TextReadersTest, CharMapsTakeTheirCellsAndStartCharacter)
{
    TextAtlasReader* reader = TextAtlasReader::getInstance();
    TextAtlas* defaults = TextAtlas::create();
    reader->setPropertiesFromJson(defaults, json(R"({"charMapFileData": {"path": "digits.png"}, "startCharMap": "0"})"));
    EXPECT_EQ(defaults->getString(), "12345678");
    EXPECT_TRUE(defaults->getVirtualRendererSize().equals(Size(8 * 24, 32)));
    TextAtlas* sprite = TextAtlas::create();
    reader->setPropertiesFromJson(sprite, json(R"({"charMapFileData": {"path": "digits.png", "resourceType": 1}})"));
    EXPECT_EQ(sprite->getString(), "");

    binary(R"({"cells": {"stringValue": "12", "itemWidth": "23.7", "itemHeight": "32", "startCharMap": "0",
                         "charMapFileData": {"path": "digits.png", "plist": "", "resourceType": "0"}},
               "short": {"stringValue": "9", "charMapFileData": {"path": "ab", "plist": "", "resourceType": "0"}}})");
    TextAtlas* cells = TextAtlas::create();
    reader->setPropertiesFromBinaryTree(cells, *tree, option("cells"));
    EXPECT_EQ(cells->getLabelRenderer()->getLabelType(), vexel::LabelType::CHAR_MAP);
    EXPECT_TRUE(cells->getVirtualRendererSize().equals(Size(2 * 23, 32)));
    TextAtlas* shortEntry = TextAtlas::create();
    reader->setPropertiesFromBinaryTree(shortEntry, *tree, option("short"));
    EXPECT_NE(shortEntry->getLabelRenderer()->getLabelType(), vexel::LabelType::CHAR_MAP);

    const auto* plain = xml<TextAtlasOptionsTable>(reader, R"(<TextAtlas StartChar="0">
        <LabelAtlasFileImage_CNB Path="ui/digits.png" Type="MarkedSubImage"/></TextAtlas>)");
    EXPECT_EQ(plain->stringValue()->str(), "0123456789");
    EXPECT_FALSE(stores(plain, TextAtlasOptionsTable::VT_ITEMWIDTH));
    EXPECT_EQ(plain->charMapFileData()->resourceType(), 0);
    const auto* missing = xml<TextAtlasOptionsTable>(reader, R"(<TextAtlas LabelText="12" CharWidth="24" CharHeight="32" Tag="6">
        <LabelAtlasFileImage_CNB Path="ui/nothing.png"/></TextAtlas>)");
    auto* empty = dynamic_cast<TextAtlas*>(reader->createNodeFromOptions(table(missing)));
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->getString(), "");
    EXPECT_EQ(empty->getTag(), 6);
    EXPECT_TRUE(empty->isIgnoreContentAdaptWithSize());
}

TEST_F(TextReadersTest, BitmapFontLabelsCheckTheirFontWithoutKeepingIt)
{
    TextBMFontReader* reader = TextBMFontReader::getInstance();
    TextBMFont* defaults = TextBMFont::create();
    reader->setPropertiesFromJson(defaults, json(R"({"fileNameData": {"path": "grid.fnt"}})"));
    EXPECT_EQ(defaults->getString(), "Text Label");
    EXPECT_EQ(defaults->getLabelRenderer()->getBMFontFilePath(), "ui/grid.fnt");
    TextBMFont* frame = TextBMFont::create();
    reader->setPropertiesFromJson(frame, json(R"({"fileNameData": {"path": "grid.fnt", "resourceType": 1}, "text": "ab"})"));
    EXPECT_EQ(frame->getLabelRenderer()->getBMFontFilePath(), "");
    EXPECT_EQ(frame->getString(), "ab");

    // Stored order: the string first, then the font, which then sizes the label to it.
    binary(R"({"label": {"text": "abc", "fileNameData": {"path": "grid.fnt", "plist": "", "resourceType": "0"}}})");
    TextBMFont* ordered = TextBMFont::create();
    reader->setPropertiesFromBinaryTree(ordered, *tree, option("label"));
    EXPECT_EQ(ordered->getString(), "abc");
    EXPECT_EQ(ordered->getVirtualRendererSize().width, 30);

    EXPECT_EQ(xml<TextBMFontOptionsTable>(reader, "<TextBMFont/>")->text()->str(), "Fnt Text Label");
    vexel_test::writeFileContents(folder + "/ui/broken.fnt", "no font here");
    const auto* broken = xml<TextBMFontOptionsTable>(reader, R"(<TextBMFont LabelText="ab">
        <LabelBMFontFile_CNB Path="ui/broken.fnt"/></TextBMFont>)");
    auto* unset = dynamic_cast<TextBMFont*>(reader->createNodeFromOptions(table(broken)));
    ASSERT_NE(unset, nullptr);
    EXPECT_EQ(unset->getString(), "ab");
    EXPECT_EQ(unset->getLabelRenderer()->getBMFontFilePath(), "");

    // A label made from a table holds one use of the font, as one that loads it itself does: the
    // check gave its own back.
    vexel::FontAtlas* atlas = vexel::FontAtlasCache::getFontAtlasFNT("ui/grid.fnt");
    ASSERT_NE(atlas, nullptr);
    const unsigned before = atlas->getReferenceCount();
    const auto* good = xml<TextBMFontOptionsTable>(reader, R"(<TextBMFont><LabelBMFontFile_CNB Path="ui/grid.fnt"/></TextBMFont>)");
    auto* label = dynamic_cast<TextBMFont*>(reader->createNodeFromOptions(table(good)));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getLabelRenderer()->getBMFontFilePath(), "ui/grid.fnt");
    EXPECT_EQ(atlas->getReferenceCount(), before + 1);
    vexel::FontAtlasCache::releaseFontAtlas(atlas);
}

// One widget of each kind, read from a UI file with its images, fonts and percentages, drawn.
TEST_F(TextReadersTest, AFileWithOneOfEachDrawsAsItsFieldsSay)
{
    writeSolidPng("ui/red.png", 16, 16, 255, 0, 0);
    writeSolidPng("ui/green.png", 16, 16, 0, 255, 0);
    writeSolidPng("ui/blue.png", 32, 8, 0, 0, 255);
    writeSolidPng("ui/yellow.png", 16, 16, 255, 255, 0);
    writeSolidPng("ui/cyan.png", 32, 8, 0, 255, 255);
    // tests/fixtures/editor/widgets.json
    const std::string file =
        writeJson("ui/widgets.json", vexel_test::readFileContents(VX_TEST_FIXTURES "/editor/widgets.json"));
    Widget* root = vexelstudio::GUIReader::getInstance()->createWidgetFromJsonFile(file);
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(root->getChildrenCount(), 8);
    auto* bar = dynamic_cast<vexel::ui::LoadingBar*>(vexel::ui::Helper::seekWidgetByName(root, "bar"));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getPercent(), 50);
    scene->addChild(root);
    tick();

    EXPECT_TRUE(pixelNear(8, 56, 255, 0, 0));    // button
    EXPECT_TRUE(pixelNear(28, 56, 0, 255, 0));   // check box
    EXPECT_TRUE(pixelNear(48, 56, 255, 0, 0));   // image, tinted without green
    EXPECT_TRUE(pixelNear(10, 40, 0, 0, 255));   // slider bar
    EXPECT_TRUE(pixelNear(54, 40, 0, 255, 255)); // the filled half of the loading bar
    EXPECT_TRUE(pixelNear(74, 40, 0, 0, 0));     // and its empty half
    EXPECT_TRUE(pixelNear(44, 16, 255, 255, 255)); // the char-map cells
    EXPECT_TRUE(pixelNear(78, 16, 255, 255, 255)); // the bitmap-font letters
    int lit = 0;
    for (int x = 8; x < 24; ++x)
        for (int y = 8; y < 24; ++y) lit += pixel(x, y)[0] > 128;
    EXPECT_GT(lit, 10); // the text's glyph
}
