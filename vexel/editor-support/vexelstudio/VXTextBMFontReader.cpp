#include "vexel/editor-support/vexelstudio/VXTextBMFontReader.h"

#include <new>

#include "vexel/core/VXObjectFactory.h"
#include "vexel/editor-support/vexelstudio/VXBinaryTreeReader.h"
#include "vexel/editor-support/vexelstudio/VXJsonFieldReader.h"
#include "vexel/editor-support/vexelstudio/VXReaderSupport.h"
#include "vexel/text/VXFontAtlasCache.h"
#include "vexel/ui/VXText.h"

using vexel::ui::TextBMFont;
using vexel::ui::Widget;

namespace vexelstudio {
namespace {

const vexel::ObjectFactory::TInfo s_textBMFontReaderRegistration("TextBMFontReader", &TextBMFontReader::createInstance);

// Whether the file is a bitmap font that parses. The look-up's reference is given back at once, so
// the check leaves the cache as the label's own loading leaves it.
bool isBitmapFont(const std::string& path)
{
    vexel::FontAtlas* atlas = vexel::FontAtlasCache::getFontAtlasFNT(path, vexel::Vec2::ZERO);
    if (!atlas) return false;
    vexel::FontAtlasCache::releaseFontAtlas(atlas);
    return true;
}

} // namespace

TextBMFontReader* TextBMFontReader::getInstance()
{
    static TextBMFontReader* instance = nullptr;
    if (!instance) instance = new (std::nothrow) TextBMFontReader();
    return instance;
}

vexel::Ref* TextBMFontReader::createInstance() { return getInstance(); }

void TextBMFontReader::setPropertiesFromJson(Widget* widget, const rapidjson::Value& options)
{
    auto* label = dynamic_cast<TextBMFont*>(widget);
    if (!label) return;
    const JsonFieldReader& j = *JsonFieldReader::getInstance();
    WidgetReader::setPropertiesFromJson(widget, options);
    const rapidjson::Value& file = j.getSubDictionary(options, "fileNameData");
    const char* path = j.getStringValue(file, "path", nullptr);
    if (j.getIntValue(file, "resourceType", 0) == 0 && path) label->setFntFile(fileInUIDirectory(path));
    label->setString(j.getStringValue(options, "text", "Text Label"));
    setColorPropertiesFromJson(widget, options);
}

void TextBMFontReader::setPropertiesFromBinaryTree(Widget* widget, const BinaryTreeReader& reader,
                                                   const BinaryTreeNode* options)
{
    auto* label = dynamic_cast<TextBMFont*>(widget);
    if (!label || !options) return;
    openBasicProperties(widget);
    walkBinaryOptions(widget, reader, options, [&](const std::string& key, const char* value, const BinaryTreeNode* entry) {
        if (key == "fileNameData") {
            int type = 0;
            const std::string name = textureFromBinaryTree(reader, entry, &type);
            if (type == 0) label->setFntFile(name);
        } else if (key == "text") {
            label->setString(value);
        }
    });
    closeBasicProperties(widget);
}

flatbuffers::Offset<flatbuffers::Table> TextBMFontReader::buildOptionsFromXml(const tinyxml2::XMLElement* element,
                                                                              flatbuffers::FlatBufferBuilder* builder)
{
    flatbuffers::FlatBufferBuilder& b = *builder;
    const auto widgetOptions = WidgetReader::getInstance()->buildOptionsFromXml(element, builder);
    std::string text = "Fnt Text Label";
    forEachXmlAttribute(element, [&](const std::string& name, const char* value) {
        if (name == "LabelText") text = value;
    });
    OptionsFileEntry file;
    forEachXmlChild(element, [&](const std::string& name, const tinyxml2::XMLElement* child) {
        if (name == "LabelBMFontFile_CNB") file = readOptionsFileEntry(child, b, false, false);
    });
    const auto data = buildOptionsFileData(b, file);
    const auto textOffset = b.CreateString(text);
    const auto table =
        CreateTextBMFontOptionsTable(b, flatbuffers::Offset<WidgetOptionsTable>(widgetOptions.o), data, textOffset);
    return flatbuffers::Offset<flatbuffers::Table>(table.o);
}

void TextBMFontReader::applyOptions(vexel::Node* node, const flatbuffers::Table* table)
{
    auto* label = dynamic_cast<TextBMFont*>(node);
    if (!label || !table) return;
    const auto* options = reinterpret_cast<const TextBMFontOptionsTable*>(table);
    std::string path;
    int type = 0;
    if (findOptionsFile(options->fileNameData(), &path, &type) && type == 0 && isBitmapFont(path)) label->setFntFile(path);
    label->setString(optionsText(options->text()));
    WidgetReader::getInstance()->applyOptions(node, reinterpret_cast<const flatbuffers::Table*>(options->widgetOptions()));
    label->ignoreContentAdaptWithSize(true);
}

vexel::Node* TextBMFontReader::createNodeFromOptions(const flatbuffers::Table* options)
{
    TextBMFont* label = TextBMFont::create();
    if (label) applyOptions(label, options);
    return label;
}

} // namespace vexelstudio
