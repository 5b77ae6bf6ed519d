#include <string>

#include <flatbuffers/flatbuffers.h>
#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <tinyxml2.h>

#include "tests/editor-support/vexelstudio/BinaryTreeFixture.h"
#include "tests/support/DirectorGLTest.h"
#include "vexel/editor-support/vexelstudio/VXBinaryTreeReader.h"
#include "vexel/editor-support/vexelstudio/VXComExtensionData.h"
#include "vexel/editor-support/vexelstudio/VXGUIReader.h"
#include "vexel/editor-support/vexelstudio/VXWidgetOptions.h"
#include "vexel/editor-support/vexelstudio/VXWidgetReader.h"
#include "vexel/core/VXObjectFactory.h"
#include "vexel/ui/VXLayoutComponent.h"
#include "vexel/ui/VXLayoutParameter.h"
#include "vexel/ui/VXWidget.h"

using vexel::Size;
using vexel::Vec2;
using vexel::ui::LayoutComponent;
using vexel::ui::LinearLayoutParameter;
using vexel::ui::Widget;
using vexelstudio::BinaryTreeReader;
using vexelstudio::WidgetReader;

namespace {

// The window is 64 x 48 points, so the "adaptScreen" size shows.
class WidgetReaderTest : public vexel_test::DirectorGLTestOf<64, 48> {
protected:
    Widget* fromJson(const char* options)
    {
        document.Parse(options);
        EXPECT_FALSE(document.HasParseError()) << options;
        Widget* widget = Widget::create();
        reader->setPropertiesFromJson(widget, document);
        reader->setColorPropertiesFromJson(widget, document);
        return widget;
    }

    // The options node of a binary file whose root object is the options themselves.
    void fromBinary(Widget* widget, const std::string& options)
    {
        file = vexel_test::writeBinaryTree(options);
        tree = std::make_unique<BinaryTreeReader>();
        ASSERT_TRUE(tree->readBuffer(vexel_test::bytesOf(file), file.size()));
        reader->setPropertiesFromBinaryTree(widget, *tree, tree->getRootNode());
    }

    const vexelstudio::WidgetOptionsTable* fromXml(const char* xml)
    {
        EXPECT_EQ(xmlDocument.Parse(xml), tinyxml2::XML_SUCCESS);
        builder.Clear();
        builder.Finish(reader->buildOptionsFromXml(xmlDocument.RootElement(), &builder));
        flatbuffers::Verifier verifier(builder.GetBufferPointer(), builder.GetSize());
        EXPECT_TRUE(verifier.VerifyBuffer<vexelstudio::WidgetOptionsTable>(nullptr));
        return flatbuffers::GetRoot<vexelstudio::WidgetOptionsTable>(builder.GetBufferPointer());
    }

    WidgetReader* reader = WidgetReader::getInstance();
    rapidjson::Document document;
    std::string file;
    std::unique_ptr<BinaryTreeReader> tree;
    tinyxml2::XMLDocument xmlDocument;
    flatbuffers::FlatBufferBuilder builder;
};

} // namespace

TEST_F(WidgetReaderTest, IsTheFactorysWidgetReader)
{
    EXPECT_EQ(vexel::ObjectFactory::getInstance()->createObject("WidgetReader"), reader);
}

TEST_F(WidgetReaderTest, JsonMissingAndNullKeysTakeTheirDefaults)
{
    Widget* missing = fromJson(R"({"width": 100, "height": 20, "x": 3})");
    EXPECT_FLOAT_EQ(missing->getScaleX(), 1.0f);
    EXPECT_TRUE(missing->isVisible());
    EXPECT_EQ(missing->getName(), "default");
    EXPECT_EQ(missing->getContentSize().width, 100);
    EXPECT_EQ(missing->getPosition(), Vec2(3, 0));
    EXPECT_EQ(missing->getColor().r, 255);

    Widget* nulls = fromJson(R"({"scaleX": null, "visible": null, "colorR": null, "adaptScreen": null, "width": 100})");
    EXPECT_FLOAT_EQ(nulls->getScaleX(), 1.0f);
    EXPECT_FALSE(nulls->isVisible());
    EXPECT_EQ(nulls->getColor().r, 0);
    EXPECT_EQ(nulls->getColor().g, 255);
    EXPECT_EQ(nulls->getContentSize().width, 100);
}

TEST_F(WidgetReaderTest, JsonReadsTheCommonKeys)
{
    Widget* w = fromJson(R"({"name": "ok", "tag": 4, "actiontag": 9, "touchAble": true, "scaleY": 2, "rotation": 30,
      "ZOrder": 3, "adaptScreen": true, "width": 1, "height": 1, "opacity": 300, "colorG": 7, "anchorPointY": 0.25,
      "flipX": true, "sizePercentX": 0.5, "positionType": 1, "positionPercentY": 0.75})");
    EXPECT_EQ(w->getName(), "ok");
    EXPECT_EQ(w->getTag(), 4);
    EXPECT_EQ(w->getActionTag(), 9);
    EXPECT_TRUE(w->isTouchEnabled());
    EXPECT_FLOAT_EQ(w->getScaleY(), 2);
    EXPECT_FLOAT_EQ(w->getRotation(), 30);
    EXPECT_EQ(w->getLocalZOrder(), 3);
    EXPECT_TRUE(w->getContentSize().equals(Size(64, 48)));
    EXPECT_EQ(w->getOpacity(), 300 & 255);
    EXPECT_EQ(w->getColor().g, 7);
    EXPECT_EQ(w->getAnchorPoint(), Vec2(0.5f, 0.25f));
    EXPECT_TRUE(w->isFlippedX());
    EXPECT_FLOAT_EQ(w->getSizePercent().x, 0.5f);
    EXPECT_FLOAT_EQ(w->getPositionPercent().y, 0.75f);
}

TEST_F(WidgetReaderTest, JsonLayoutParameterOfTypeOneIsLinearAndOtherTypesGiveNone)
{
    Widget* linear = fromJson(R"({"layoutParameter": {"type": 1, "gravity": 2, "marginLeft": 1, "marginTop": 2,
      "marginRight": 3, "marginDown": 4}})");
    auto* parameter = dynamic_cast<LinearLayoutParameter*>(linear->getLayoutParameter());
    ASSERT_NE(parameter, nullptr);
    EXPECT_EQ(int(parameter->getGravity()), 2);
    EXPECT_EQ(parameter->getMargin().left, 1);
    EXPECT_EQ(parameter->getMargin().bottom, 4);
    Widget* none = fromJson(R"({"layoutParameter": {"type": 3, "gravity": 2}})");
    EXPECT_EQ(none->getLayoutParameter(), nullptr);
}

TEST_F(WidgetReaderTest, BinaryConvertsTextsAsTheOldForm)
{
    // A plain widget starts out ignoring its content size: this one follows it.
    Widget* widget = Widget::create();
    widget->ignoreContentAdaptWithSize(false);
    widget->setPosition(Vec2(5, 6));
    fromBinary(widget, R"({"name": "", "visible": "true", "x": "12.5", "tag": "3", "width": "30", "height": "40",
      "layoutParameter": {"type": "2", "relativeName": "me", "marginTop": "2"}})");
    EXPECT_EQ(widget->getName(), "default");
    EXPECT_FALSE(widget->isVisible());
    EXPECT_EQ(widget->getPosition(), Vec2(12.5f, 6));
    EXPECT_EQ(widget->getTag(), 3);
    EXPECT_EQ(widget->getContentSize().width, 30);
    EXPECT_EQ(widget->getContentSize().height, 40);
    auto* relative = dynamic_cast<vexel::ui::RelativeLayoutParameter*>(widget->getLayoutParameter());
    ASSERT_NE(relative, nullptr);
    EXPECT_EQ(relative->getRelativeName(), "me");
    EXPECT_EQ(relative->getMargin().top, 2);

    Widget* shown = Widget::create();
    shown->setVisible(false);
    fromBinary(shown, R"({"visible": "1"})");
    EXPECT_TRUE(shown->isVisible());

    Widget* ignoring = Widget::create();
    ignoring->ignoreContentAdaptWithSize(true);
    const Size before = ignoring->getContentSize();
    fromBinary(ignoring, R"({"width": "30", "height": "40"})");
    EXPECT_TRUE(ignoring->getContentSize().equals(before));
}

// A node without size or percent keys keeps its own, not the ones the previous node of the same
// reader left.
TEST_F(WidgetReaderTest, BinaryNodesDoNotInheritThePreviousNodesValues)
{
    Widget* first = Widget::create();
    first->ignoreContentAdaptWithSize(false);
    fromBinary(first, R"({"width": "30", "height": "40", "sizePercentX": "0.5", "positionPercentX": "0.25"})");
    Widget* second = Widget::create();
    second->ignoreContentAdaptWithSize(false);
    second->setContentSize(Size(7, 8));
    fromBinary(second, R"({"tag": "1"})");
    EXPECT_TRUE(second->getContentSize().equals(Size(7, 8)));
    EXPECT_FLOAT_EQ(second->getSizePercent().x, 0);
    EXPECT_FLOAT_EQ(second->getPositionPercent().x, 0);
}

TEST_F(WidgetReaderTest, TexturePathsFollowTheResourceTypeAndStayInsideTheGame)
{
    // Reading a file, even one that is missing, makes its directory the current one.
    vexelstudio::GUIReader::getInstance()->createWidgetFromJsonFile("ui/missing.json");
    document.Parse(R"({"file": "a/b.png", "up": "../secret.png", "inner": "a/..x/c.png", "abs": "/etc/passwd",
      "short": ""})");
    EXPECT_EQ(reader->texturePathFromJson(document, "file", 0), "ui/a/b.png");
    EXPECT_EQ(reader->texturePathFromJson(document, "file", 1), "a/b.png");
    EXPECT_EQ(reader->texturePathFromJson(document, "file", 2), "");
    EXPECT_EQ(reader->texturePathFromJson(document, "short", 0), "ui/");
    EXPECT_EQ(reader->texturePathFromJson(document, "missing", 1), "");
    EXPECT_EQ(reader->texturePathFromJson(document, "missing", 0), "");
    EXPECT_EQ(reader->texturePathFromJson(document, "inner", 0), "ui/a/..x/c.png");
    EXPECT_EQ(reader->texturePathFromJson(document, "up", 0), "");
    EXPECT_EQ(reader->texturePathFromJson(document, "abs", 0), "");

    file = vexel_test::writeBinaryTree(R"({"image": {"path": "bg.png", "plist": "", "resourceType": "1"},
      "tiny": {"path": "ab"}, "bare": {}, "escape": {"path": "../../x.png"}})");
    BinaryTreeReader binary;
    ASSERT_TRUE(binary.readBuffer(vexel_test::bytesOf(file), file.size()));
    const auto* root = binary.getRootNode();
    const auto* image = vexel_test::childNamed(binary, root, "image");
    EXPECT_EQ(reader->resourceTypeFromBinaryTree(binary, image), 1);
    EXPECT_EQ(reader->texturePathFromBinaryTree(binary, image, 0), "ui/bg.png");
    EXPECT_EQ(reader->texturePathFromBinaryTree(binary, vexel_test::childNamed(binary, root, "tiny"), 0), "");
    const auto* bare = vexel_test::childNamed(binary, root, "bare");
    EXPECT_EQ(reader->texturePathFromBinaryTree(binary, bare, 0), "");
    EXPECT_EQ(reader->resourceTypeFromBinaryTree(binary, bare), 0);
    EXPECT_EQ(reader->texturePathFromBinaryTree(binary, vexel_test::childNamed(binary, root, "escape"), 0), "");
    vexelstudio::GUIReader::getInstance()->createWidgetFromJsonFile("missing.json");

    EXPECT_EQ(reader->getResourceType("Normal"), 0);
    EXPECT_EQ(reader->getResourceType("Default"), 0);
    EXPECT_EQ(reader->getResourceType("MarkedSubImage"), 1);
    EXPECT_EQ(reader->getResourceType(""), 1);
}

TEST_F(WidgetReaderTest, XmlAttributesAndChildrenBecomeTheOptionsTable)
{
    const auto* o = fromXml(R"(<AbstractNodeData Name="panel" ActionTag="-12" Tag="5" ZOrder="2" Alpha="300"
        VisibleForFrame="true" FlipX="True" TouchEnable="True" UserData="hp" CallBackType="Click" CallBackName="go"
        HorizontalEdge="BothEdge" VerticalEdge="Middle" LeftMargin="1.5" PercentWidthEnabled="True">
      <Position X="10" Y="20"/><Scale/><AnchorPoint ScaleX="0.5" ScaleY="1"/><CColor A="1" R="2" G="3" B="4"/>
      <Size X="30" Y="40"/><PreSize X="0.5" Y="0.25"/><Unknown X="9"/></AbstractNodeData>)");
    EXPECT_EQ(o->name()->str(), "panel");
    EXPECT_EQ(o->actionTag(), -12);
    EXPECT_EQ(o->tag(), 5);
    EXPECT_EQ(o->alpha(), 300 & 255);
    EXPECT_FALSE(o->visible());
    EXPECT_TRUE(o->flipX());
    EXPECT_FALSE(o->flipY());
    EXPECT_EQ(o->position()->y(), 20);
    EXPECT_EQ(o->scale()->x(), 1);
    EXPECT_EQ(o->anchorPoint()->x(), 0.5f);
    EXPECT_EQ(o->color()->b(), 4);
    EXPECT_EQ(o->size()->width(), 30);
    EXPECT_EQ(o->layoutComponent()->percentHeight(), 0.25f);
    EXPECT_TRUE(o->layoutComponent()->percentWidthEnabled());
    EXPECT_EQ(o->layoutComponent()->horizontalEdge()->str(), "BothEdge");

    const auto* plain = fromXml("<AbstractNodeData/>");
    EXPECT_TRUE(plain->visible());
    EXPECT_EQ(plain->alpha(), 255);
    EXPECT_EQ(plain->color()->r(), 255);
}

TEST_F(WidgetReaderTest, OptionsTablesBecomeWidgetsWithOneExtensionComponent)
{
    const auto* o = fromXml(R"(<N Name="w" ActionTag="3" UserData="first" Tag="8" TouchEnable="True" CallBackName="go"
        HorizontalEdge="BothEdge" VerticalEdge="Sideways" TopMargin="6"><Size X="30" Y="40"/><CColor R="9" G="8" B="7"/>
        <Position X="1" Y="2"/></N>)");
    auto* widget = dynamic_cast<Widget*>(reader->createNodeFromOptions(reinterpret_cast<const flatbuffers::Table*>(o)));
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->getName(), "w");
    EXPECT_EQ(widget->getTag(), 8);
    EXPECT_EQ(widget->getActionTag(), 3);
    EXPECT_TRUE(widget->isTouchEnabled());
    EXPECT_EQ(widget->getCallbackName(), "go");
    EXPECT_TRUE(widget->getContentSize().equals(Size(30, 40)));
    EXPECT_EQ(widget->getColor().r, 9);
    EXPECT_EQ(widget->getPosition(), Vec2(1, 2));
    auto* layout = dynamic_cast<LayoutComponent*>(widget->getComponent("__ui_layout"));
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(int(layout->getHorizontalEdge()), 3);
    EXPECT_EQ(int(layout->getVerticalEdge()), 0);
    EXPECT_EQ(layout->getTopMargin(), 6);

    const auto* second = fromXml(R"(<N ActionTag="4" UserData="second"/>)");
    reader->applyOptions(widget, reinterpret_cast<const flatbuffers::Table*>(second));
    auto* data = dynamic_cast<vexelstudio::ComExtensionData*>(widget->getComponent("ComExtensionData"));
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->getCustomProperty(), "second");
    EXPECT_EQ(data->getActionTag(), 4);
    // Only one: once it is removed, no older one is left under the name.
    widget->removeComponent("ComExtensionData");
    EXPECT_EQ(widget->getComponent("ComExtensionData"), nullptr);
}

// A table written by another writer may lack structs and strings: they read as their defaults.
TEST_F(WidgetReaderTest, ATableWithoutStructsOrStringsAppliesDefaults)
{
    builder.Finish(vexelstudio::CreateWidgetOptionsTable(builder));
    const auto* table = flatbuffers::GetRoot<flatbuffers::Table>(builder.GetBufferPointer());
    auto* widget = dynamic_cast<Widget*>(reader->createNodeFromOptions(table));
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->getName(), "");
    EXPECT_FLOAT_EQ(widget->getScaleX(), 1);
    EXPECT_TRUE(widget->getContentSize().equals(Size(0, 0)));
    EXPECT_EQ(widget->getComponent("__ui_layout"), nullptr);
}
