#include "vexel/editor-support/vexelstudio/VXListViewReader.h"

#include <new>

#include "vexel/core/VXObjectFactory.h"
#include "vexel/editor-support/vexelstudio/VXBinaryTreeReader.h"
#include "vexel/editor-support/vexelstudio/VXJsonFieldReader.h"
#include "vexel/ui/VXListView.h"

using vexel::ui::ListView;
using vexel::ui::ScrollView;
using vexel::ui::Widget;

namespace vexelstudio {
namespace {

const vexel::ObjectFactory::TInfo s_listViewReaderRegistration("ListViewReader", &ListViewReader::createInstance);

ListView::Gravity listGravity(int gravity) { return static_cast<ListView::Gravity>(gravity); }

} // namespace

ListViewReader* ListViewReader::getInstance()
{
    static ListViewReader* instance = nullptr;
    if (!instance) instance = new (std::nothrow) ListViewReader();
    return instance;
}

vexel::Ref* ListViewReader::createInstance() { return getInstance(); }

// Without "direction" a list is horizontal: the scroll view's step set it vertical first.
void ListViewReader::setPropertiesFromJson(Widget* widget, const rapidjson::Value& options)
{
    auto* list = dynamic_cast<ListView*>(widget);
    if (!list) return;
    const JsonFieldReader& j = *JsonFieldReader::getInstance();
    ScrollViewReader::setPropertiesFromJson(widget, options);
    list->setDirection(static_cast<ScrollView::Direction>(truncateToInt(j.getFloatValue(options, "direction", 2.0f))));
    list->setGravity(listGravity(j.getIntValue(options, "gravity", 3)));
    list->setItemsMargin(j.getFloatValue(options, "itemMargin", 0));
}

void ListViewReader::setPropertiesFromBinaryTree(Widget* widget, const BinaryTreeReader& reader, const BinaryTreeNode* options)
{
    auto* list = dynamic_cast<ListView*>(widget);
    if (!list || !options) return;
    ScrollViewReader::setPropertiesFromBinaryTree(widget, reader, options);
    const BinaryTreeNode* entries = options->getChildArray(reader);
    for (int i = 0; i < options->getChildNum(reader); ++i) {
        const std::string key = entries[i].getName(reader);
        const char* value = entries[i].getValue(reader);
        if (key == "direction") list->setDirection(static_cast<ScrollView::Direction>(textToInt(value)));
        else if (key == "gravity") list->setGravity(listGravity(textToInt(value)));
        else if (key == "itemMargin") list->setItemsMargin(textToFloat(value));
    }
}

// The list's direction travels in "DirectionType", never in the scroll view's field.
flatbuffers::Offset<flatbuffers::Table> ListViewReader::buildOptionsFromXml(const tinyxml2::XMLElement* element,
                                                                            flatbuffers::FlatBufferBuilder* builder)
{
    flatbuffers::FlatBufferBuilder& b = *builder;
    const auto widgetOptions = WidgetReader::getInstance()->buildOptionsFromXml(element, builder);
    PanelElement panel;
    bool bounce = false;
    int itemMargin = 0;
    std::string directionType, horizontalType, verticalType;
    forEachXmlAttribute(element, [&](const std::string& name, const char* value) {
        if (readPanelAttribute(panel, name, value)) return;
        if (name == "IsBounceEnabled") bounce = xmlIsTrue(value);
        else if (name == "DirectionType") directionType = value;
        else if (name == "HorizontalType") horizontalType = value;
        else if (name == "VerticalType") verticalType = value;
        else if (name == "ItemMargin") itemMargin = xmlInt(value);
    });
    OptionsSize inner(200, 300);
    forEachXmlChild(element, [&](const std::string& name, const tinyxml2::XMLElement* child) {
        if (!readPanelChild(panel, name, child, b)) readInnerSize(inner, name, child);
    });
    const auto image = buildOptionsFileData(b, panel.image);
    const auto directionOffset = b.CreateString(directionType);
    const auto horizontalOffset = b.CreateString(horizontalType);
    const auto verticalOffset = b.CreateString(verticalType);
    const OptionsCapInsets capInsets = panel.capInsetsOption();
    const auto table = createListViewOptionsTable(
        b, flatbuffers::Offset<WidgetOptionsTable>(widgetOptions.o), image, panel.clipAble, &panel.bgColor,
        &panel.bgStartColor, &panel.bgEndColor, panel.colorType, panel.bgColorOpacity, &panel.colorVector, &capInsets,
        &panel.scale9Size, panel.scale9Enabled, &inner, 0, bounce, itemMargin, directionOffset, horizontalOffset,
        verticalOffset);
    return flatbuffers::Offset<flatbuffers::Table>(table.o);
}

void ListViewReader::applyOptions(vexel::Node* node, const flatbuffers::Table* table)
{
    auto* list = dynamic_cast<ListView*>(node);
    if (!list || !table) return;
    const auto* options = reinterpret_cast<const ListViewOptionsTable*>(table);
    const auto* panel = reinterpret_cast<const LayoutOptionsTable*>(table);
    applyPanelOptions(list, panel);
    list->setInnerContainerSize(optionsSize(options->innerSize()));
    list->setBounceEnabled(options->bounceEnable());

    const std::string direction = optionsText(options->directionType());
    const std::string horizontal = optionsText(options->horizontalType());
    const std::string vertical = optionsText(options->verticalType());
    if (direction.empty()) {
        list->setDirection(ScrollView::Direction::HORIZONTAL);
        if (vertical.empty()) list->setGravity(ListView::Gravity::TOP);
        else if (vertical == "Align_Bottom") list->setGravity(ListView::Gravity::BOTTOM);
        else if (vertical == "Align_VerticalCenter") list->setGravity(ListView::Gravity::CENTER_VERTICAL);
    } else if (direction == "Vertical") {
        list->setDirection(ScrollView::Direction::VERTICAL);
        if (horizontal.empty()) list->setGravity(ListView::Gravity::LEFT);
        else if (horizontal == "Align_Right") list->setGravity(ListView::Gravity::RIGHT);
        else if (horizontal == "Align_HorizontalCenter") list->setGravity(ListView::Gravity::CENTER_HORIZONTAL);
    }
    list->setItemsMargin(static_cast<float>(options->itemMargin()));
    WidgetReader::getInstance()->applyOptions(node, reinterpret_cast<const flatbuffers::Table*>(options->widgetOptions()));
    applyPanelSize(list, panel);
}

vexel::Node* ListViewReader::createNodeFromOptions(const flatbuffers::Table* options)
{
    ListView* list = ListView::create();
    if (list) applyOptions(list, options);
    return list;
}

flatbuffers::Offset<ListViewOptionsTable> createListViewOptionsTable(
    flatbuffers::FlatBufferBuilder& builder, flatbuffers::Offset<WidgetOptionsTable> widgetOptions,
    flatbuffers::Offset<FileData> backGroundImageData, bool clipAble, const OptionsColor* bgColor,
    const OptionsColor* bgStartColor, const OptionsColor* bgEndColor, int32_t colorType, uint8_t bgColorOpacity,
    const OptionsVec2* colorVector, const OptionsCapInsets* capInsets, const OptionsSize* scale9Size,
    bool backGroundScale9Enable, const OptionsSize* innerSize, int32_t direction, bool bounceEnable,
    int32_t itemMargin, flatbuffers::Offset<flatbuffers::String> directionType,
    flatbuffers::Offset<flatbuffers::String> horizontalType, flatbuffers::Offset<flatbuffers::String> verticalType)
{
    return CreateListViewOptionsTable(builder, widgetOptions, backGroundImageData, clipAble, bgColor, bgStartColor,
                                      bgEndColor, colorType, bgColorOpacity, colorVector, capInsets, scale9Size,
                                      backGroundScale9Enable, innerSize, direction, bounceEnable, itemMargin,
                                      directionType, horizontalType, verticalType);
}

} // namespace vexelstudio
