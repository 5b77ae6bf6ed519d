#include "vexel/editor-support/vexelstudio/VXTextAtlasReader.h"

#include <new>

#include "vexel/core/VXObjectFactory.h"
#include "vexel/editor-support/vexelstudio/VXBinaryTreeReader.h"
#include "vexel/editor-support/vexelstudio/VXJsonFieldReader.h"
#include "vexel/editor-support/vexelstudio/VXReaderSupport.h"
#include "vexel/ui/VXText.h"

using vexel::ui::TextAtlas;
using vexel::ui::Widget;

namespace vexelstudio {
namespace {

const vexel::ObjectFactory::TInfo s_textAtlasReaderRegistration("TextAtlasReader", &TextAtlasReader::createInstance);

// The cell size of the JSON form, also where the older binary form gives none.
constexpr int kDefaultItemWidth = 24;
constexpr int kDefaultItemHeight = 32;

} // namespace

TextAtlasReader* TextAtlasReader::getInstance()
{
    static TextAtlasReader* instance = nullptr;
    if (!instance) instance = new (std::nothrow) TextAtlasReader();
    return instance;
}

vexel::Ref* TextAtlasReader::createInstance() { return getInstance(); }

void TextAtlasReader::setPropertiesFromJson(Widget* widget, const rapidjson::Value& options)
{
    auto* atlas = dynamic_cast<TextAtlas*>(widget);
    if (!atlas) return;
    const JsonFieldReader& j = *JsonFieldReader::getInstance();
    WidgetReader::setPropertiesFromJson(widget, options);
    const rapidjson::Value& file = j.getSubDictionary(options, "charMapFileData");
    const char* path = j.getStringValue(file, "path", nullptr);
    if (j.getIntValue(file, "resourceType", 0) == 0 && path) {
        const std::string charMap = fileInUIDirectory(path);
        if (!charMap.empty() || !*path)
            atlas->setProperty(j.getStringValue(options, "stringValue", "12345678"), charMap,
                               j.getIntValue(options, "itemWidth", kDefaultItemWidth),
                               j.getIntValue(options, "itemHeight", kDefaultItemHeight),
                               j.getStringValue(options, "startCharMap", ""));
    }
    setColorPropertiesFromJson(widget, options);
}

void TextAtlasReader::setPropertiesFromBinaryTree(Widget* widget, const BinaryTreeReader& reader,
                                                  const BinaryTreeNode* options)
{
    auto* atlas = dynamic_cast<TextAtlas*>(widget);
    if (!atlas || !options) return;
    openBasicProperties(widget);
    std::string stringValue, charMap, startCharMap;
    int type = 0;
    float itemWidth = kDefaultItemWidth, itemHeight = kDefaultItemHeight;
    walkBinaryOptions(widget, reader, options, [&](const std::string& key, const char* value, const BinaryTreeNode* entry) {
        if (key == "stringValue") stringValue = value;
        else if (key == "charMapFileData") charMap = textureFromBinaryTree(reader, entry, &type);
        else if (key == "itemWidth") itemWidth = textToFloat(value);
        else if (key == "itemHeight") itemHeight = textToFloat(value);
        else if (key == "startCharMap") startCharMap = value;
    });
    if (type == 0)
        atlas->setProperty(stringValue, charMap, truncateToInt(itemWidth), truncateToInt(itemHeight), startCharMap);
    closeBasicProperties(widget);
}

flatbuffers::Offset<flatbuffers::Table> TextAtlasReader::buildOptionsFromXml(const tinyxml2::XMLElement* element,
                                                                             flatbuffers::FlatBufferBuilder* builder)
{
    flatbuffers::FlatBufferBuilder& b = *builder;
    const auto widgetOptions = WidgetReader::getInstance()->buildOptionsFromXml(element, builder);
    std::string stringValue = "0123456789", startChar;
    int itemWidth = 0, itemHeight = 0;
    forEachXmlAttribute(element, [&](const std::string& name, const char* value) {
        if (name == "LabelText") stringValue = value;
        else if (name == "CharWidth") itemWidth = xmlInt(value);
        else if (name == "CharHeight") itemHeight = xmlInt(value);
        else if (name == "StartChar") startChar = value;
    });
    OptionsFileEntry file;
    forEachXmlChild(element, [&](const std::string& name, const tinyxml2::XMLElement* child) {
        if (name == "LabelAtlasFileImage_CNB") file = readOptionsFileEntry(child, b, false, false);
    });
    const auto data = buildOptionsFileData(b, file);
    const auto stringOffset = b.CreateString(stringValue);
    const auto startOffset = b.CreateString(startChar);
    const auto table = CreateTextAtlasOptionsTable(b, flatbuffers::Offset<WidgetOptionsTable>(widgetOptions.o), data,
                                                   stringOffset, startOffset, itemWidth, itemHeight);
    return flatbuffers::Offset<flatbuffers::Table>(table.o);
}

void TextAtlasReader::applyOptions(vexel::Node* node, const flatbuffers::Table* table)
{
    auto* atlas = dynamic_cast<TextAtlas*>(node);
    if (!atlas || !table) return;
    const auto* options = reinterpret_cast<const TextAtlasOptionsTable*>(table);
    std::string path;
    int type = 0;
    if (findOptionsFile(options->charMapFileData(), &path, &type) && type == 0)
        atlas->setProperty(optionsText(options->stringValue()), path, options->itemWidth(), options->itemHeight(),
                           optionsText(options->startCharMap()));
    WidgetReader::getInstance()->applyOptions(node, reinterpret_cast<const flatbuffers::Table*>(options->widgetOptions()));
    atlas->ignoreContentAdaptWithSize(true);
}

vexel::Node* TextAtlasReader::createNodeFromOptions(const flatbuffers::Table* options)
{
    TextAtlas* atlas = TextAtlas::create();
    if (atlas) applyOptions(atlas, options);
    return atlas;
}

} // namespace vexelstudio
