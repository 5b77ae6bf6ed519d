#include "vexel/editor-support/vexelstudio/VXLayoutReader.h"

#include <new>

#include "vexel/core/VXDirector.h"
#include "vexel/core/VXObjectFactory.h"
#include "vexel/editor-support/vexelstudio/VXBinaryTreeReader.h"
#include "vexel/editor-support/vexelstudio/VXJsonFieldReader.h"
#include "vexel/ui/VXLayout.h"
#include "vexel/ui/VXListView.h"
#include "vexel/ui/VXPageView.h"
#include "vexel/ui/VXScrollView.h"

using vexel::Color3B;
using vexel::Rect;
using vexel::Size;
using vexel::Vec2;
using vexel::ui::Layout;
using vexel::ui::Widget;

namespace vexelstudio {
namespace {

const vexel::ObjectFactory::TInfo s_layoutReaderRegistration("LayoutReader", &LayoutReader::createInstance);

// The background colour defaults of the JSON form, by the panel's kind: the plain colour and the
// gradient's end (its start is white for all).
struct PanelColorDefaults {
    Color3B color;
    Color3B end;
};

PanelColorDefaults panelColorDefaults(Widget* widget)
{
    if (dynamic_cast<vexel::ui::PageView*>(widget)) return {Color3B(150, 150, 100), Color3B(255, 150, 100)};
    if (dynamic_cast<vexel::ui::ListView*>(widget)) return {Color3B(150, 150, 255), Color3B(150, 150, 255)};
    if (dynamic_cast<vexel::ui::ScrollView*>(widget)) return {Color3B(255, 150, 100), Color3B(255, 150, 100)};
    return {Color3B(150, 200, 255), Color3B(150, 200, 255)};
}

Color3B panelColor(const rapidjson::Value& options, const char* r, const char* g, const char* b, const Color3B& defaults)
{
    const JsonFieldReader& j = *JsonFieldReader::getInstance();
    return Color3B(static_cast<uint8_t>(j.getIntValue(options, r, defaults.r)),
                   static_cast<uint8_t>(j.getIntValue(options, g, defaults.g)),
                   static_cast<uint8_t>(j.getIntValue(options, b, defaults.b)));
}

} // namespace

LayoutReader* LayoutReader::getInstance()
{
    static LayoutReader* instance = nullptr;
    if (!instance) instance = new (std::nothrow) LayoutReader();
    return instance;
}

vexel::Ref* LayoutReader::createInstance() { return getInstance(); }

void LayoutReader::setPropertiesFromJson(Widget* widget, const rapidjson::Value& options)
{
    auto* panel = dynamic_cast<Layout*>(widget);
    if (!panel) return;
    const JsonFieldReader& j = *JsonFieldReader::getInstance();
    WidgetReader::setPropertiesFromJson(widget, options);
    Size size(j.getFloatValue(options, "width", 0), j.getFloatValue(options, "height", 0));
    if (j.hasMember(options, "adaptScreen") && j.getBoolValue(options, "adaptScreen", false))
        size = vexel::Director::getInstance()->getWinSize();
    panel->setContentSize(size);
    panel->setClippingEnabled(j.getBoolValue(options, "clipAble", false));
    const bool scale9 = j.getBoolValue(options, "backGroundScale9Enable", false);
    panel->setBackGroundImageScale9Enabled(scale9);

    const PanelColorDefaults defaults = panelColorDefaults(widget);
    const Color3B color = panelColor(options, "bgColorR", "bgColorG", "bgColorB", defaults.color);
    const Color3B start = panelColor(options, "bgStartColorR", "bgStartColorG", "bgStartColorB", Color3B(255, 255, 255));
    const Color3B end = panelColor(options, "bgEndColorR", "bgEndColorG", "bgEndColorB", defaults.end);
    panel->setBackGroundColorVector(Vec2(j.getFloatValue(options, "vectorX", 0), j.getFloatValue(options, "vectorY", -0.5f)));
    const int opacity = j.getIntValue(options, "bgColorOpacity", 100);
    panel->setBackGroundColorType(static_cast<Layout::BackGroundColorType>(j.getIntValue(options, "colorType", 1)));
    panel->setBackGroundColor(start, end);
    panel->setBackGroundColor(color);
    panel->setBackGroundColorOpacity(static_cast<uint8_t>(opacity));

    int type = 0;
    const std::string image = textureFromJson(options, "backGroundImageData", &type);
    panel->setBackGroundImage(image, static_cast<Widget::TextureResType>(type));
    if (scale9)
        panel->setBackGroundImageCapInsets(Rect(j.getFloatValue(options, "capInsetsX", 0), j.getFloatValue(options, "capInsetsY", 0),
                                                j.getFloatValue(options, "capInsetsWidth", 1),
                                                j.getFloatValue(options, "capInsetsHeight", 1)));
    if (j.hasMember(options, "layoutType"))
        panel->setLayoutType(static_cast<Layout::Type>(j.getIntValue(options, "layoutType", 0)));
    panel->setBackGroundImageColor(panelColor(options, "colorR", "colorG", "colorB", Color3B(255, 255, 255)));
    panel->setBackGroundImageOpacity(static_cast<uint8_t>(j.getIntValue(options, "opacity", 255)));
    setColorPropertiesFromJson(widget, options);
}

void LayoutReader::setPropertiesFromBinaryTree(Widget* widget, const BinaryTreeReader& reader, const BinaryTreeNode* options)
{
    auto* panel = dynamic_cast<Layout*>(widget);
    if (!panel || !options) return;
    WidgetReader::setPropertiesFromBinaryTree(widget, reader, options);
    openBasicProperties(widget);
    uint8_t bg[3] = {0, 0, 0}, start[3] = {0, 0, 0}, end[3] = {0, 0, 0};
    Vec2 vector(0, 0);
    Rect capInsets;
    int layoutType = 0;
    int opacity = panel->getBackGroundColorOpacity();
    auto channel = [this](const char* value) { return static_cast<uint8_t>(textToInt(value)); };
    walkBinaryOptions(widget, reader, options, [&](const std::string& key, const char* value, const BinaryTreeNode* entry) {
        if (key == "adaptScreen") adaptToScreen = textToBool(value);
        else if (key == "clipAble") panel->setClippingEnabled(textToBool(value));
        else if (key == "backGroundScale9Enable") panel->setBackGroundImageScale9Enabled(textToBool(value));
        else if (key == "bgColorR") bg[0] = channel(value);
        else if (key == "bgColorG") bg[1] = channel(value);
        else if (key == "bgColorB") bg[2] = channel(value);
        else if (key == "bgStartColorR") start[0] = channel(value);
        else if (key == "bgStartColorG") start[1] = channel(value);
        else if (key == "bgStartColorB") start[2] = channel(value);
        else if (key == "bgEndColorR") end[0] = channel(value);
        else if (key == "bgEndColorG") end[1] = channel(value);
        else if (key == "bgEndColorB") end[2] = channel(value);
        else if (key == "vectorX") vector.x = textToFloat(value);
        else if (key == "vectorY") vector.y = textToFloat(value);
        else if (key == "bgColorOpacity") opacity = channel(value);
        else if (key == "colorType") panel->setBackGroundColorType(static_cast<Layout::BackGroundColorType>(textToInt(value)));
        else if (key == "capInsetsX") capInsets.origin.x = textToFloat(value);
        else if (key == "capInsetsY") capInsets.origin.y = textToFloat(value);
        else if (key == "capInsetsWidth") capInsets.size.width = textToFloat(value);
        else if (key == "capInsetsHeight") capInsets.size.height = textToFloat(value);
        else if (key == "layoutType") layoutType = textToInt(value);
        else if (key == "backGroundImageData") {
            int type = 0;
            const std::string image = textureFromBinaryTree(reader, entry, &type);
            panel->setBackGroundImage(image, static_cast<Widget::TextureResType>(type));
        }
    });
    panel->setBackGroundColor(Color3B(start[0], start[1], start[2]), Color3B(end[0], end[1], end[2]));
    panel->setBackGroundColor(Color3B(bg[0], bg[1], bg[2]));
    panel->setBackGroundColorVector(vector);
    panel->setBackGroundColorOpacity(static_cast<uint8_t>(opacity));
    panel->setBackGroundImageColor(recordedColor);
    panel->setBackGroundImageOpacity(static_cast<uint8_t>(recordedOpacity));
    if (panel->isBackGroundImageScale9Enabled()) panel->setBackGroundImageCapInsets(capInsets);
    panel->setLayoutType(static_cast<Layout::Type>(layoutType));
    closeBasicProperties(widget);
}

bool LayoutReader::readPanelAttribute(PanelElement& panel, const std::string& name, const char* value)
{
    if (name == "ClipAble") panel.clipAble = xmlIsTrue(value);
    else if (name == "ComboBoxIndex") panel.colorType = xmlInt(value);
    else if (name == "BackColorAlpha") panel.bgColorOpacity = xmlByte(value);
    else if (name == "Scale9Enable") panel.scale9Enabled = panel.scale9Enabled || xmlIsTrue(value);
    else if (name == "Scale9OriginX") panel.capInsets[0] = xmlFloat(value);
    else if (name == "Scale9OriginY") panel.capInsets[1] = xmlFloat(value);
    else if (name == "Scale9Width") panel.capInsets[2] = xmlFloat(value);
    else if (name == "Scale9Height") panel.capInsets[3] = xmlFloat(value);
    else return false;
    return true;
}

// "Size" belongs to the panel only when nine-sliced; otherwise it is the widget size of the
// common options.
bool LayoutReader::readPanelChild(PanelElement& panel, const std::string& name, const tinyxml2::XMLElement* child,
                                  flatbuffers::FlatBufferBuilder& builder)
{
    if (name == "Size") {
        if (panel.scale9Enabled) panel.scale9Size = OptionsSize(xmlFloat(child->Attribute("X")), xmlFloat(child->Attribute("Y")));
    } else if (name == "SingleColor") {
        panel.bgColor = xmlColor(child, panel.bgColor, false);
    } else if (name == "FirstColor") {
        panel.bgStartColor = xmlColor(child, panel.bgStartColor, false);
    } else if (name == "EndColor") {
        panel.bgEndColor = xmlColor(child, panel.bgEndColor, false);
    } else if (name == "ColorVector") {
        panel.colorVector = OptionsVec2(xmlFloat(child->Attribute("ScaleX")), xmlFloat(child->Attribute("ScaleY")));
    } else if (name == "FileData") {
        panel.image = readOptionsFileEntry(child, builder, true, true);
    } else {
        return false;
    }
    return true;
}

flatbuffers::Offset<flatbuffers::Table> LayoutReader::buildOptionsFromXml(const tinyxml2::XMLElement* element,
                                                                          flatbuffers::FlatBufferBuilder* builder)
{
    flatbuffers::FlatBufferBuilder& b = *builder;
    const auto widgetOptions = WidgetReader::getInstance()->buildOptionsFromXml(element, builder);
    PanelElement panel;
    forEachXmlAttribute(element, [&](const std::string& name, const char* value) { readPanelAttribute(panel, name, value); });
    forEachXmlChild(element, [&](const std::string& name, const tinyxml2::XMLElement* child) {
        readPanelChild(panel, name, child, b);
    });
    const auto image = buildOptionsFileData(b, panel.image);
    const OptionsCapInsets capInsets = panel.capInsetsOption();
    const auto table = createLayoutOptionsTable(
        b, flatbuffers::Offset<WidgetOptionsTable>(widgetOptions.o), image, panel.clipAble, &panel.bgColor,
        &panel.bgStartColor, &panel.bgEndColor, panel.colorType, panel.bgColorOpacity, &panel.colorVector,
        &capInsets, &panel.scale9Size, panel.scale9Enabled);
    return flatbuffers::Offset<flatbuffers::Table>(table.o);
}

void LayoutReader::applyPanelOptions(Layout* panel, const LayoutOptionsTable* options)
{
    panel->setClippingEnabled(options->clipAble());
    panel->setBackGroundImageScale9Enabled(options->backGroundScale9Enable());
    const OptionsVec2* vector = options->colorVector();
    panel->setBackGroundColorVector(vector ? Vec2(vector->x(), vector->y()) : Vec2(0, -0.5f));
    panel->setBackGroundColorType(static_cast<Layout::BackGroundColorType>(options->colorType()));
    const OptionsColor black(255, 0, 0, 0);
    panel->setBackGroundColor(rgbOf(options->bgStartColor() ? *options->bgStartColor() : black),
                              rgbOf(options->bgEndColor() ? *options->bgEndColor() : black));
    panel->setBackGroundColor(rgbOf(options->bgColor() ? *options->bgColor() : black));
    panel->setBackGroundColorOpacity(options->bgColorOpacity());
    std::string path;
    int type = 0;
    if (findOptionsFile(options->backGroundImageData(), &path, &type))
        panel->setBackGroundImage(path, static_cast<Widget::TextureResType>(type));
    const WidgetOptionsTable* common = options->widgetOptions();
    const OptionsColor* color = common ? common->color() : nullptr;
    panel->setColor(color ? rgbOf(*color) : Color3B(255, 255, 255));
    panel->setOpacity(common ? common->alpha() : 255);
}

void LayoutReader::applyPanelSize(Layout* panel, const LayoutOptionsTable* options)
{
    if (options->backGroundScale9Enable()) {
        if (const OptionsCapInsets* insets = options->capInsets()) panel->setBackGroundImageCapInsets(optionsRect(*insets));
        panel->setContentSize(optionsSize(options->scale9Size()));
    } else if (!panel->isIgnoreContentAdaptWithSize()) {
        panel->setContentSize(widgetOptionsSize(options->widgetOptions()));
    }
}

void LayoutReader::applyOptions(vexel::Node* node, const flatbuffers::Table* table)
{
    auto* panel = dynamic_cast<Layout*>(node);
    if (!panel || !table) return;
    const auto* options = reinterpret_cast<const LayoutOptionsTable*>(table);
    applyPanelOptions(panel, options);
    WidgetReader::getInstance()->applyOptions(node, reinterpret_cast<const flatbuffers::Table*>(options->widgetOptions()));
    applyPanelSize(panel, options);
}

vexel::Node* LayoutReader::createNodeFromOptions(const flatbuffers::Table* options)
{
    Layout* panel = Layout::create();
    if (panel) applyOptions(panel, options);
    return panel;
}

flatbuffers::Offset<LayoutOptionsTable> createLayoutOptionsTable(
    flatbuffers::FlatBufferBuilder& builder, flatbuffers::Offset<WidgetOptionsTable> widgetOptions,
    flatbuffers::Offset<FileData> backGroundImageData, bool clipAble, const OptionsColor* bgColor,
    const OptionsColor* bgStartColor, const OptionsColor* bgEndColor, int32_t colorType, uint8_t bgColorOpacity,
    const OptionsVec2* colorVector, const OptionsCapInsets* capInsets, const OptionsSize* scale9Size,
    bool backGroundScale9Enable)
{
    return CreateLayoutOptionsTable(builder, widgetOptions, backGroundImageData, clipAble, bgColor, bgStartColor,
                                    bgEndColor, colorType, bgColorOpacity, colorVector, capInsets, scale9Size,
                                    backGroundScale9Enable);
}

} // namespace vexelstudio
