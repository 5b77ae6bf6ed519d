#include "vexel/editor-support/vexelstudio/VXTextFieldReader.h"

#include <new>

#include "vexel/core/VXObjectFactory.h"
#include "vexel/editor-support/vexelstudio/VXBinaryTreeReader.h"
#include "vexel/editor-support/vexelstudio/VXJsonFieldReader.h"
#include "vexel/editor-support/vexelstudio/VXReaderSupport.h"
#include "vexel/text/VXLabel.h"
#include "vexel/ui/VXTextField.h"

using vexel::Size;
using vexel::ui::TextField;
using vexel::ui::Widget;

namespace vexelstudio {
namespace {

const vexel::ObjectFactory::TInfo s_textFieldReaderRegistration("TextFieldReader", &TextFieldReader::createInstance);

} // namespace

TextFieldReader* TextFieldReader::getInstance()
{
    static TextFieldReader* instance = nullptr;
    if (!instance) instance = new (std::nothrow) TextFieldReader();
    return instance;
}

vexel::Ref* TextFieldReader::createInstance() { return getInstance(); }

void TextFieldReader::setPropertiesFromJson(Widget* widget, const rapidjson::Value& options)
{
    auto* field = dynamic_cast<TextField*>(widget);
    if (!field) return;
    const JsonFieldReader& j = *JsonFieldReader::getInstance();
    WidgetReader::setPropertiesFromJson(widget, options);
    if (j.hasMember(options, "placeHolder")) field->setPlaceHolder(j.getStringValue(options, "placeHolder", "input words here"));
    field->setString(j.getStringValue(options, "text", "Text Tield"));
    field->setFontSize(j.getIntValue(options, "fontSize", 20));
    field->setFontName(fontInUIDirectory(j.getStringValue(options, "fontName", "")));
    if (j.hasMember(options, "touchSizeWidth") && j.hasMember(options, "touchSizeHeight"))
        field->setTouchSize(Size(j.getFloatValue(options, "touchSizeWidth", 0), j.getFloatValue(options, "touchSizeHeight", 0)));
    const bool limited = j.getBoolValue(options, "maxLengthEnable", false);
    field->setMaxLengthEnabled(limited);
    if (limited) field->setMaxLength(j.getIntValue(options, "maxLength", 10));
    const bool password = j.getBoolValue(options, "passwordEnable", false);
    field->setPasswordEnabled(password);
    if (password) field->setPasswordStyleText(j.getStringValue(options, "passwordStyleText", "*"));
    setColorPropertiesFromJson(widget, options);
}

void TextFieldReader::setPropertiesFromBinaryTree(Widget* widget, const BinaryTreeReader& reader,
                                                  const BinaryTreeNode* options)
{
    auto* field = dynamic_cast<TextField*>(widget);
    if (!field || !options) return;
    openBasicProperties(widget);
    walkBinaryOptions(widget, reader, options, [&](const std::string& key, const char* value, const BinaryTreeNode*) {
        if (key == "placeHolder") field->setPlaceHolder(value);
        else if (key == "text") field->setString(value);
        else if (key == "fontSize") field->setFontSize(textToInt(value));
        else if (key == "fontName") field->setFontName(confinedName(value));
        else if (key == "touchSizeWidth") field->setTouchSize(Size(textToFloat(value), field->getTouchSize().height));
        else if (key == "touchSizeHeight") field->setTouchSize(Size(field->getTouchSize().width, textToFloat(value)));
        else if (key == "maxLengthEnable") field->setMaxLengthEnabled(textToBool(value));
        else if (key == "maxLength") field->setMaxLength(textToInt(value));
        else if (key == "passwordEnable") field->setPasswordEnabled(textToBool(value));
        else if (key == "passwordStyleText") field->setPasswordStyleText(value);
    });
    closeBasicProperties(widget);
}

flatbuffers::Offset<flatbuffers::Table> TextFieldReader::buildOptionsFromXml(const tinyxml2::XMLElement* element,
                                                                             flatbuffers::FlatBufferBuilder* builder)
{
    flatbuffers::FlatBufferBuilder& b = *builder;
    const auto widgetOptions = WidgetReader::getInstance()->buildOptionsFromXml(element, builder);
    std::string placeHolder = "Text Field", text, fontName, passwordStyle = "*";
    int fontSize = 20, maxLength = 10;
    bool limited = false, password = false, customSize = false;
    forEachXmlAttribute(element, [&](const std::string& name, const char* value) {
        if (name == "PlaceHolderText") placeHolder = value;
        else if (name == "LabelText") text = value;
        else if (name == "FontSize") fontSize = xmlInt(value);
        else if (name == "FontName") fontName = value;
        else if (name == "MaxLengthEnable") limited = xmlIsTrue(value);
        else if (name == "MaxLengthText") maxLength = xmlInt(value);
        else if (name == "PasswordEnable") password = xmlIsTrue(value);
        else if (name == "PasswordStyleText") passwordStyle = value;
        else if (name == "IsCustomSize") customSize = xmlIsTrue(value);
    });
    OptionsFileEntry font;
    forEachXmlChild(element, [&](const std::string& name, const tinyxml2::XMLElement* child) {
        if (name == "FontResource") font = readOptionsFileEntry(child, b, false, false);
    });
    const auto fontData = buildOptionsFileData(b, font);
    const auto fontNameOffset = b.CreateString(fontName);
    const auto textOffset = b.CreateString(text);
    const auto placeHolderOffset = b.CreateString(placeHolder);
    const auto passwordOffset = b.CreateString(passwordStyle);
    const auto table = createTextFieldOptionsTable(b, flatbuffers::Offset<WidgetOptionsTable>(widgetOptions.o), fontData,
                                                   fontNameOffset, fontSize, textOffset, placeHolderOffset, password,
                                                   passwordOffset, limited, maxLength, 0, 0, customSize);
    return flatbuffers::Offset<flatbuffers::Table>(table.o);
}

// The size always comes from the common options, whatever "isCustomSize" says.
void TextFieldReader::applyOptions(vexel::Node* node, const flatbuffers::Table* table)
{
    auto* field = dynamic_cast<TextField*>(node);
    if (!field || !table) return;
    const auto* options = reinterpret_cast<const TextFieldOptionsTable*>(table);
    field->setPlaceHolder(optionsText(options->placeHolder()));
    field->setString(optionsText(options->text()));
    field->setFontSize(options->fontSize());
    field->setFontName(confinedName(optionsText(options->fontName())));
    field->setMaxLengthEnabled(options->maxLengthEnable());
    if (options->maxLengthEnable()) field->setMaxLength(options->maxLength());
    field->setPasswordEnabled(options->passwordEnable());
    if (options->passwordEnable()) field->setPasswordStyleText(optionsText(options->passwordStyleText()));
    const std::string fontFile = existingFontFile(options->fontResource());
    if (!fontFile.empty()) field->setFontName(fontFile);

    WidgetReader::getInstance()->applyOptions(node, reinterpret_cast<const flatbuffers::Table*>(options->widgetOptions()));
    field->setUnifySizeEnabled(false);
    field->ignoreContentAdaptWithSize(false);
    if (!field->isIgnoreContentAdaptWithSize()) {
        if (auto* label = dynamic_cast<vexel::Label*>(field->getVirtualRenderer())) label->setLineBreakWithoutSpace(true);
        field->setContentSize(widgetOptionsSize(options->widgetOptions()));
    }
}

vexel::Node* TextFieldReader::createNodeFromOptions(const flatbuffers::Table* options)
{
    TextField* field = TextField::create();
    if (field) applyOptions(field, options);
    return field;
}

flatbuffers::Offset<TextFieldOptionsTable> createTextFieldOptionsTable(
    flatbuffers::FlatBufferBuilder& builder, flatbuffers::Offset<WidgetOptionsTable> widgetOptions,
    flatbuffers::Offset<FileData> fontResource, flatbuffers::Offset<flatbuffers::String> fontName, int32_t fontSize,
    flatbuffers::Offset<flatbuffers::String> text, flatbuffers::Offset<flatbuffers::String> placeHolder,
    bool passwordEnable, flatbuffers::Offset<flatbuffers::String> passwordStyleText, bool maxLengthEnable,
    int32_t maxLength, int32_t reserved10, int32_t reserved11, bool isCustomSize)
{
    return CreateTextFieldOptionsTable(builder, widgetOptions, fontResource, fontName, fontSize, text, placeHolder,
                                       passwordEnable, passwordStyleText, maxLengthEnable, maxLength, reserved10,
                                       reserved11, isCustomSize);
}

} // namespace vexelstudio
