#include "vexel/editor-support/vexelstudio/VXScrollViewReader.h"

#include <new>

#include "vexel/core/VXObjectFactory.h"
#include "vexel/editor-support/vexelstudio/VXBinaryTreeReader.h"
#include "vexel/editor-support/vexelstudio/VXJsonFieldReader.h"
#include "vexel/ui/VXScrollView.h"

using vexel::Size;
using vexel::ui::ScrollView;
using vexel::ui::Widget;

namespace vexelstudio {
namespace {

const vexel::ObjectFactory::TInfo s_scrollViewReaderRegistration("ScrollViewReader", &ScrollViewReader::createInstance);

ScrollView::Direction scrollDirection(int direction) { return static_cast<ScrollView::Direction>(direction); }

} // namespace

ScrollViewReader* ScrollViewReader::getInstance()
{
    static ScrollViewReader* instance = nullptr;
    if (!instance) instance = new (std::nothrow) ScrollViewReader();
    return instance;
}

vexel::Ref* ScrollViewReader::createInstance() { return getInstance(); }

void ScrollViewReader::setPropertiesFromJson(Widget* widget, const rapidjson::Value& options)
{
    auto* scroll = dynamic_cast<ScrollView*>(widget);
    if (!scroll) return;
    const JsonFieldReader& j = *JsonFieldReader::getInstance();
    LayoutReader::setPropertiesFromJson(widget, options);
    scroll->setInnerContainerSize(Size(j.getFloatValue(options, "innerWidth", 200), j.getFloatValue(options, "innerHeight", 200)));
    scroll->setDirection(scrollDirection(truncateToInt(j.getFloatValue(options, "direction", 1.0f))));
    scroll->setBounceEnabled(j.getBoolValue(options, "bounceEnable", false));
    setColorPropertiesFromJson(widget, options);
}

void ScrollViewReader::setPropertiesFromBinaryTree(Widget* widget, const BinaryTreeReader& reader,
                                                   const BinaryTreeNode* options)
{
    auto* scroll = dynamic_cast<ScrollView*>(widget);
    if (!scroll || !options) return;
    LayoutReader::setPropertiesFromBinaryTree(widget, reader, options);
    Size inner(0, 0);
    const BinaryTreeNode* entries = options->getChildArray(reader);
    for (int i = 0; i < options->getChildNum(reader); ++i) {
        const std::string key = entries[i].getName(reader);
        const char* value = entries[i].getValue(reader);
        if (key == "innerWidth") inner.width = textToFloat(value);
        else if (key == "innerHeight") inner.height = textToFloat(value);
        else if (key == "direction") scroll->setDirection(scrollDirection(textToInt(value)));
        else if (key == "bounceEnable") scroll->setBounceEnabled(textToBool(value));
    }
    // Without inner-size keys the inner container is asked for 0 by 0, which the view raises to
    // its own size.
    scroll->setInnerContainerSize(inner);
}

bool ScrollViewReader::readInnerSize(OptionsSize& size, const std::string& name, const tinyxml2::XMLElement* child)
{
    if (name != "InnerNodeSize") return false;
    float width = size.width(), height = size.height();
    forEachXmlAttribute(child, [&](const std::string& attribute, const char* value) {
        if (attribute == "Width") width = xmlFloat(value);
        else if (attribute == "Height") height = xmlFloat(value);
    });
    size = OptionsSize(width, height);
    return true;
}

flatbuffers::Offset<flatbuffers::Table> ScrollViewReader::buildOptionsFromXml(const tinyxml2::XMLElement* element,
                                                                              flatbuffers::FlatBufferBuilder* builder)
{
    flatbuffers::FlatBufferBuilder& b = *builder;
    const auto widgetOptions = WidgetReader::getInstance()->buildOptionsFromXml(element, builder);
    PanelElement panel;
    int direction = 0;
    bool bounce = false;
    forEachXmlAttribute(element, [&](const std::string& name, const char* value) {
        if (readPanelAttribute(panel, name, value)) return;
        const std::string text = value;
        if (name == "ScrollDirectionType")
            direction = text == "Vertical" ? 1 : text == "Horizontal" ? 2 : text == "Vertical_Horizontal" ? 3 : direction;
        else if (name == "IsBounceEnabled") bounce = xmlIsTrue(value);
    });
    OptionsSize inner(200, 300);
    forEachXmlChild(element, [&](const std::string& name, const tinyxml2::XMLElement* child) {
        if (!readPanelChild(panel, name, child, b)) readInnerSize(inner, name, child);
    });
    const auto image = buildOptionsFileData(b, panel.image);
    const OptionsCapInsets capInsets = panel.capInsetsOption();
    const auto table = createScrollViewOptionsTable(
        b, flatbuffers::Offset<WidgetOptionsTable>(widgetOptions.o), image, panel.clipAble, &panel.bgColor,
        &panel.bgStartColor, &panel.bgEndColor, panel.colorType, panel.bgColorOpacity, &panel.colorVector, &capInsets,
        &panel.scale9Size, panel.scale9Enabled, &inner, direction, bounce);
    return flatbuffers::Offset<flatbuffers::Table>(table.o);
}

// The table begins with the fields of a panel table.
void ScrollViewReader::applyOptions(vexel::Node* node, const flatbuffers::Table* table)
{
    auto* scroll = dynamic_cast<ScrollView*>(node);
    if (!scroll || !table) return;
    const auto* options = reinterpret_cast<const ScrollViewOptionsTable*>(table);
    const auto* panel = reinterpret_cast<const LayoutOptionsTable*>(table);
    applyPanelOptions(scroll, panel);
    scroll->setInnerContainerSize(optionsSize(options->innerSize()));
    scroll->setDirection(scrollDirection(options->direction()));
    scroll->setBounceEnabled(options->bounceEnable());
    WidgetReader::getInstance()->applyOptions(node, reinterpret_cast<const flatbuffers::Table*>(options->widgetOptions()));
    applyPanelSize(scroll, panel);
}

vexel::Node* ScrollViewReader::createNodeFromOptions(const flatbuffers::Table* options)
{
    ScrollView* scroll = ScrollView::create();
    if (scroll) applyOptions(scroll, options);
    return scroll;
}

flatbuffers::Offset<ScrollViewOptionsTable> createScrollViewOptionsTable(
    flatbuffers::FlatBufferBuilder& builder, flatbuffers::Offset<WidgetOptionsTable> widgetOptions,
    flatbuffers::Offset<FileData> backGroundImageData, bool clipAble, const OptionsColor* bgColor,
    const OptionsColor* bgStartColor, const OptionsColor* bgEndColor, int32_t colorType, uint8_t bgColorOpacity,
    const OptionsVec2* colorVector, const OptionsCapInsets* capInsets, const OptionsSize* scale9Size,
    bool backGroundScale9Enable, const OptionsSize* innerSize, int32_t direction, bool bounceEnable)
{
    return CreateScrollViewOptionsTable(builder, widgetOptions, backGroundImageData, clipAble, bgColor, bgStartColor,
                                        bgEndColor, colorType, bgColorOpacity, colorVector, capInsets, scale9Size,
                                        backGroundScale9Enable, innerSize, direction, bounceEnable);
}

} // namespace vexelstudio
