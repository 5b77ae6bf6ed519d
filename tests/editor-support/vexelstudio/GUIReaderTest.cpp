#include <string>

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include "tests/editor-support/vexelstudio/UIFileFixture.h"
#include "tests/renderer/LogCapture.h"
#include "tests/scene/SpriteSheetFixtures.h"
#include "vexel/core/VXLimits.h"
#include "vexel/editor-support/vexelstudio/VXGUIReader.h"
#include "vexel/editor-support/vexelstudio/VXWidgetPropertiesReader.h"
#include "vexel/scene/VXSpriteFrameCache.h"
#include "vexel/ui/VXHelper.h"
#include "vexel/ui/VXImageView.h"
#include "vexel/ui/VXLayout.h"
#include "vexel/ui/VXListView.h"
#include "vexel/ui/VXPageView.h"
#include "vexel/ui/VXRadioButton.h"
#include "vexel/ui/VXScrollView.h"
#include "vexel/ui/VXText.h"

using vexel::Size;
using vexel::Vec2;
using vexel::ui::Layout;
using vexel::ui::Widget;
using vexelstudio::GUIReader;

namespace {

class GUIReaderTest : public vexel_test::UIFileTest {
protected:
    GUIReader* reader = GUIReader::getInstance();

    // A sheet of four 32 x 32 frames named prefix + "red", "green", "blue" and "white".
    std::string writeSheet(const std::string& plistName, const std::string& prefix)
    {
        using namespace sprite_fixtures;
        const std::string png = plistName.substr(0, plistName.size() - 6) + ".png";
        writeQuadrantSheet(folder + "/" + png);
        const std::string textureName = png.substr(png.find_last_of('/') + 1);
        writeText(folder + "/" + plistName,
                  plist(metadata(2, textureName) + "<key>frames</key><dict>" + frame2(prefix + "red", "{{0,0},{32,32}}") +
                        frame2(prefix + "green", "{{32,0},{32,32}}") + frame2(prefix + "blue", "{{0,32},{32,32}}") +
                        frame2(prefix + "white", "{{32,32},{32,32}}") + "</dict>"));
        return plistName;
    }

    static bool hasFrame(const std::string& name)
    {
        return vexel::SpriteFrameCache::getInstance()->getSpriteFrameByName(name) != nullptr;
    }
};

// Recorded by a handler of a custom widget class.
struct CustomHandler : vexel::Ref {
    void handle(const std::string& className, Widget* widget, const rapidjson::Value& custom)
    {
        classNames += className + ";";
        lastWidget = widget;
        hp = custom.IsObject() && custom.HasMember("hp") && custom["hp"].IsInt() ? custom["hp"].GetInt() : -1;
    }
    std::string classNames;
    Widget* lastWidget = nullptr;
    int hp = 0;
};

} // namespace

TEST_F(GUIReaderTest, TheVersionChoosesTheReaderOfTheFile)
{
    EXPECT_EQ(GUIReader::versionToInteger("0.2.5.0"), 250);
    EXPECT_EQ(GUIReader::versionToInteger("1.2.0.0"), 1200);
    EXPECT_EQ(GUIReader::versionToInteger("0.2.4.0"), 240);
    EXPECT_EQ(GUIReader::versionToInteger("1.6"), 0);
    EXPECT_EQ(GUIReader::versionToInteger("99999999999.1.1.1"), 9999 * 1000 + 111);

    // "DragPanel" is a class of the older reader only: it makes a scroll view there and nothing in
    // the newer one.
    struct Case {
        const char* version;
        bool older;
    } cases[] = {{"\"1.6.0.0\"", false}, {"\"0.2.4.9\"", true}, {"\"0.2.5.0\"", false}, {"\"1.6\"", true}, {nullptr, true}};
    for (const Case& c : cases) {
        const std::string version = c.version ? std::string("\"version\": ") + c.version + ", " : "";
        const std::string file = writeJson("drag.json", "{" + version + R"("widgetTree": {"classname": "DragPanel"}})");
        Widget* root = reader->createWidgetFromJsonFile(file);
        EXPECT_EQ(dynamic_cast<vexel::ui::ScrollView*>(root) != nullptr, c.older) << (c.version ? c.version : "none");
    }
}

TEST_F(GUIReaderTest, TheFilePathIsTheDirectoryOfTheFileReadLast)
{
    reader->createWidgetFromJsonFile(writeJson("ui/a.json", "{}"));
    EXPECT_EQ(reader->getFilePath(), "ui/");
    reader->createWidgetFromBinaryFile("b.vsb");
    EXPECT_EQ(reader->getFilePath(), "");
}

TEST_F(GUIReaderTest, ClassNamesMapToWidgetsAndReaders)
{
    EXPECT_EQ(GUIReader::legacyClassName("Panel"), "Layout");
    EXPECT_EQ(GUIReader::legacyClassName("LabelBMFont"), "TextBMFont");
    EXPECT_EQ(GUIReader::readerClassName("TextButton"), "ButtonReader");
    EXPECT_EQ(GUIReader::readerClassName("Slider"), "SliderReader");
    EXPECT_NE(dynamic_cast<Layout*>(reader->createWidgetByClassName("Panel")), nullptr);
    EXPECT_NE(dynamic_cast<vexel::ui::Text*>(reader->createWidgetByClassName("TextArea")), nullptr);
    EXPECT_EQ(reader->createWidgetByClassName("NoSuchWidget"), nullptr);
    EXPECT_EQ(reader->readerByName("NoSuchReader"), nullptr);
    EXPECT_NE(reader->readerByName("WidgetReader"), nullptr);

    struct Case {
        Widget* widget;
        const char* reader;
    } cases[] = {
        {vexel::ui::ListView::create(), "ListViewReader"}, {vexel::ui::PageView::create(), "PageViewReader"},
        {vexel::ui::TextAtlas::create(), "TextAtlasReader"}, {vexel::ui::ScrollView::create(), "ScrollViewReader"},
        {vexel::ui::Text::create(), "TextReader"},         {Layout::create(), "LayoutReader"},
        {vexel::ui::RadioButton::create(), "WidgetReader"}, {nullptr, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(GUIReader::readerNameForWidget(c.widget), c.reader);
}

TEST_F(GUIReaderTest, ChildrenJoinTheirParentByItsKind)
{
    using vexelstudio::WidgetPropertiesReader0300;
    auto* image = vexel::ui::ImageView::create();
    image->setContentSize(Size(40, 30));
    image->setAnchorPoint(Vec2(0.5f, 0.5f));
    Widget* placed = Widget::create();
    placed->setPosition(Vec2(10, 20));
    Widget* percent = Widget::create();
    percent->setPositionType(Widget::PositionType::PERCENT);
    percent->setPositionPercent(Vec2(0.25f, 0.25f));
    WidgetPropertiesReader0300::attachChild(image, placed);
    WidgetPropertiesReader0300::attachChild(image, percent);
    EXPECT_EQ(placed->getParent(), image);
    EXPECT_EQ(placed->getPosition(), Vec2(30, 35));
    EXPECT_EQ(percent->getPositionPercent(), Vec2(0.75f, 0.75f));

    Layout* panel = Layout::create();
    panel->setAnchorPoint(Vec2(0.5f, 0.5f));
    panel->setContentSize(Size(40, 30));
    Widget* unmoved = Widget::create();
    unmoved->setPosition(Vec2(10, 20));
    WidgetPropertiesReader0300::attachChild(panel, unmoved);
    EXPECT_EQ(unmoved->getPosition(), Vec2(10, 20));

    auto* list = vexel::ui::ListView::create();
    WidgetPropertiesReader0300::attachChild(list, Widget::create());
    EXPECT_EQ(list->getItems().size(), 1);
    auto* pages = vexel::ui::PageView::create();
    WidgetPropertiesReader0300::attachChild(pages, Layout::create());
    EXPECT_EQ(pages->getPages().size(), 1);
}

TEST_F(GUIReaderTest, DesignSizesAreRecordedAndSizeAZeroRootPanel)
{
    const std::string file = writeJson("design.json", R"({"version": "1.6.0.0", "designWidth": 480, "designHeight": 320,
      "widgetTree": {"classname": "Panel", "options": {}}})");
    Widget* root = reader->createWidgetFromJsonFile(file);
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(root->getContentSize().equals(Size(480, 320)));
    EXPECT_TRUE(reader->getFileDesignSize(file).equals(Size(480, 320)));

    // Without a design width the window size is recorded, yet the root is sized with what was read.
    writeJson("design.json", R"({"version": "1.6.0.0", "designWidth": 0, "designHeight": 320,
      "widgetTree": {"classname": "Panel"}})");
    root = reader->createWidgetFromJsonFile(file);
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(root->getContentSize().equals(Size(0, 320)));
    EXPECT_TRUE(reader->getFileDesignSize(file).equals(Size(kViewWidth, kViewHeight)));
}

TEST_F(GUIReaderTest, CustomClassesAreReadByTheNearestReaderAndTheirHandler)
{
    auto* handler = new CustomHandler();
    reader->registerCustomWidgetHandler("RadioButton", handler,
                                        static_cast<GUIReader::CustomWidgetHandler>(&CustomHandler::handle));
    const char* tree = R"({"version": "1.6.0.0", "widgetTree": {"classname": "RadioButton",
      "options": {"name": "radio", "tag": 5, "customProperty": "{\"hp\": 3}"}}})";
    Widget* fromJson = reader->createWidgetFromJsonFile(writeJson("custom.json", tree));
    ASSERT_NE(dynamic_cast<vexel::ui::RadioButton*>(fromJson), nullptr);
    EXPECT_EQ(fromJson->getName(), "radio");
    EXPECT_EQ(fromJson->getTag(), 5);
    EXPECT_EQ(handler->lastWidget, fromJson);
    EXPECT_EQ(handler->hp, 3);

    Widget* fromBinary = reader->createWidgetFromBinaryFile(writeBinary("custom.vsb", tree));
    ASSERT_NE(fromBinary, nullptr);
    EXPECT_EQ(fromBinary->getName(), "radio");
    EXPECT_EQ(handler->lastWidget, fromBinary);
    EXPECT_EQ(handler->hp, 3);
    EXPECT_EQ(handler->classNames, "RadioButton;RadioButton;");
    reader->registerCustomWidgetHandler("RadioButton", nullptr, nullptr);
    handler->release();
}

// The same tree in both forms: sprite sheets of the JSON form lie beside the file, those of the
// binary form are named as they are written.
TEST_F(GUIReaderTest, BothFormsBuildTheSameTree)
{
    writeSheet("ui/jsonsheet.plist", "json-");
    writeSheet("ui/binsheet.plist", "bin-");
    const std::string tree = R"({"version": "1.6.0.0", "designWidth": 64, "designHeight": 48, "textures": [TEXTURES],
      "widgetTree": {"classname": "Panel", "options": {}, "children": [
        {"classname": "RadioButton", "options": {"name": "first", "tag": 1, "x": 5, "y": 6}},
        {"classname": "RadioButton", "options": {"name": "second", "tag": 2}, "children": [
          {"classname": "RadioButton", "options": {"name": "inner", "tag": 3}}]}]}})";
    auto withTextures = [&](const std::string& textures) {
        std::string text = tree;
        return text.replace(text.find("TEXTURES"), 8, textures);
    };
    Widget* fromJson = reader->createWidgetFromJsonFile(writeJson("ui/tree.json", withTextures("\"jsonsheet.plist\"")));
    Widget* fromBinary =
        reader->createWidgetFromBinaryFile(writeBinary("ui/tree.vsb", withTextures("\"ui/binsheet.plist\"")));
    EXPECT_TRUE(hasFrame("json-red"));
    EXPECT_TRUE(hasFrame("bin-red"));
    for (Widget* root : {fromJson, fromBinary}) {
        ASSERT_NE(dynamic_cast<Layout*>(root), nullptr);
        EXPECT_TRUE(root->getContentSize().equals(Size(64, 48)));
        ASSERT_EQ(root->getChildrenCount(), 2);
        auto* first = dynamic_cast<Widget*>(root->getChildByName("first"));
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->getTag(), 1);
        EXPECT_EQ(first->getPosition(), Vec2(5, 6));
        Widget* inner = vexel::ui::Helper::seekWidgetByName(root, "inner");
        ASSERT_NE(inner, nullptr);
        EXPECT_EQ(inner->getParent()->getName(), "second");
    }
}

TEST_F(GUIReaderTest, EveryRefusedFileSaysWhyOnce)
{
    struct Case {
        std::string file;
        const char* logged;
    } cases[] = {
        {"missing.json", "cannot be read or is empty"},
        {writeJson("empty.json", ""), "cannot be read or is empty"},
        {writeJson("broken.json", "{\"widgetTree\": {"), "is malformed at offset"},
        {writeJson("array.json", "[1, 2]"), "it is not a JSON object"},
        {writeJson("notree.json", R"({"version": "1.6.0.0"})"), "names no widget class that can be made"},
        {writeJson("unknown.json", R"({"version": "1.6.0.0", "widgetTree": {"classname": "Gizmo"}})"),
         "names no widget class that can be made"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        EXPECT_EQ(reader->createWidgetFromJsonFile(c.file), nullptr) << c.file;
        ASSERT_EQ(LogCapture::lines().size(), 1u) << c.file;
        EXPECT_NE(LogCapture::lines()[0].find(c.file + " is refused"), std::string::npos) << LogCapture::lines()[0];
        EXPECT_TRUE(log.contains(c.logged)) << c.file << ": " << LogCapture::lines()[0];
    }
}

// Counted before anything is built, in both forms.
TEST_F(GUIReaderTest, FilesOfMoreWidgetsThanALoadMayBuildAreRefused)
{
    // A root panel of `rows` panels, each holding `columns` panels (a binary node has at most 255
    // children).
    auto panels = [](int rows, int columns) {
        std::string row = R"({"classname": "Panel", "children": [)";
        for (int i = 0; i < columns; ++i) row += std::string(i ? "," : "") + R"({"classname": "Panel"})";
        row += "]}";
        std::string text = R"({"version": "1.6.0.0", "widgetTree": {"classname": "Panel", "children": [)";
        for (int i = 0; i < rows; ++i) text += (i ? "," : "") + row;
        return text + "]}}";
    };
    ASSERT_EQ(1 + 127 + 127 * 128, vexel::limits::kMaxWidgetsPerLoad);
    Widget* fits = reader->createWidgetFromJsonFile(writeJson("fits.json", panels(127, 128)));
    ASSERT_NE(fits, nullptr);
    EXPECT_EQ(fits->getChildrenCount(), 127);
    for (bool binary : {false, true}) {
        LogCapture log;
        Widget* root = binary ? reader->createWidgetFromBinaryFile(writeBinary("many.vsb", panels(128, 128)))
                              : reader->createWidgetFromJsonFile(writeJson("many.json", panels(128, 128)));
        EXPECT_EQ(root, nullptr) << binary;
        EXPECT_TRUE(log.contains("is refused: it holds more than 16384 widgets")) << binary;
    }
}

TEST_F(GUIReaderTest, FilesThatYieldNoTreeGiveNull)
{
    EXPECT_EQ(reader->createWidgetFromJsonFile("missing.json"), nullptr);
    EXPECT_EQ(reader->createWidgetFromJsonFile(writeJson("empty.json", "")), nullptr);
    EXPECT_EQ(reader->createWidgetFromJsonFile(writeJson("broken.json", "{\"widgetTree\": {")), nullptr);
    EXPECT_EQ(reader->createWidgetFromJsonFile(writeJson("notree.json", R"({"version": "1.6.0.0"})")), nullptr);
    EXPECT_EQ(reader->createWidgetFromJsonFile(
                  writeJson("unknown.json", R"({"version": "1.6.0.0", "widgetTree": {"classname": "Gizmo"}})")),
              nullptr);
    EXPECT_EQ(reader->createWidgetFromBinaryFile("missing.vsb"), nullptr);
    EXPECT_EQ(reader->createWidgetFromBinaryFile(writeJson("empty.vsb", "")), nullptr);
    EXPECT_EQ(reader->createWidgetFromBinaryFile(writeJson("garbage.vsb", std::string(200, 'x'))), nullptr);
    EXPECT_EQ(reader->createWidgetFromBinaryFile(writeBinary("scalar.vsb", "\"text\"")), nullptr);
    // The older reader builds nothing from the binary form.
    EXPECT_EQ(reader->createWidgetFromBinaryFile(
                  writeBinary("old.vsb", R"({"version": "0.2.4.0", "widgetTree": {"classname": "Panel"}})")),
              nullptr);
    EXPECT_NE(reader->createWidgetFromBinaryFile(
                  writeBinary("new.vsb", R"({"version": "1.0.0.0", "widgetTree": {"classname": "Panel"}})")),
              nullptr);
}

TEST_F(GUIReaderTest, DeepTreesAreRefusedAndNamesOutsideTheGameAreRefused)
{
    // Each widget level is two levels of JSON (its object and its children array).
    auto nested = [](int levels) {
        std::string text = R"({"version": "1.6.0.0", "widgetTree": )";
        for (int i = 0; i < levels; ++i) text += R"({"classname": "Panel", "children": [)";
        text += "{}";
        for (int i = 0; i < levels; ++i) text += "]}";
        return text + "}";
    };
    Widget* root = reader->createWidgetFromJsonFile(writeJson("fits.json", nested(120)));
    ASSERT_NE(root, nullptr);
    int depth = 1;
    for (vexel::Node* node = root; node->getChildrenCount() > 0; node = node->getChildren().at(0)) ++depth;
    EXPECT_EQ(depth, 120);
    {
        LogCapture log;
        EXPECT_EQ(reader->createWidgetFromJsonFile(writeJson("deep.json", nested(300))), nullptr);
        EXPECT_TRUE(log.contains("deep.json is refused: the JSON text nests arrays or objects deeper than 256 levels"));
    }

    // A sheet one folder above the UI file, and one by absolute path: neither is read.
    writeSheet("outside.plist", "outside-");
    const std::string absolute = folder + "/" + writeSheet("absolute.plist", "absolute-");
    reader->createWidgetFromJsonFile(writeJson("ui/escape.json", R"({"version": "1.6.0.0", "textures": ["../outside.plist", ")" +
                                                                    absolute + R"("], "widgetTree": {"classname": "Panel"}})"));
    EXPECT_FALSE(hasFrame("outside-red"));
    EXPECT_FALSE(hasFrame("absolute-red"));
}

// Files older than 0.2.5.0 are read with their own key set; this one draws a blue panel with a red
// image from a merged sprite sheet (named as written, without the file's directory).
TEST_F(GUIReaderTest, OlderFilesReadTheirOwnKeysAndDraw)
{
    writeSheet("ui/old-sheet.plist", "old-");
    const std::string file = writeJson("ui/old.json", R"({"version": "0.2.4.0", "textures": ["old-sheet.plist"],
      "widgetTree": {"classname": "Panel", "options": {"width": 64, "height": 48, "colorType": 1, "bgColorR": 0,
        "bgColorG": 0, "bgColorB": 255, "bgColorOpacity": 255, "name": "root"},
        "children": [{"classname": "ImageView", "options": {"fileName": "old-red", "useMergedTexture": true,
          "x": 16, "y": 24, "tag": 7}},
          {"classname": "DragPanel", "options": {"clipAble": false, "innerWidth": 100, "innerHeight": 80,
           "direction": 2.9, "width": 10, "height": 10, "x": 100}}]}})");
    Widget* root = reader->createWidgetFromJsonFile(file);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getName(), "root");
    auto* drag = dynamic_cast<vexel::ui::ScrollView*>(root->getChildren().at(1));
    ASSERT_NE(drag, nullptr);
    EXPECT_TRUE(drag->isClippingEnabled());
    EXPECT_EQ(drag->getDirection(), vexel::ui::ScrollView::Direction::HORIZONTAL);
    EXPECT_TRUE(drag->getInnerContainerSize().equals(Size(100, 80)));

    scene->addChild(root);
    tick();
    EXPECT_TRUE(pixelNear(16, 24, 255, 0, 0));
    EXPECT_TRUE(pixelNear(60, 44, 0, 0, 255));
}
