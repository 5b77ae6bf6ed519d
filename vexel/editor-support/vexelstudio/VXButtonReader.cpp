#include "vexel/editor-support/vexelstudio/VXButtonReader.h"

#include <new>

#include "vexel/core/VXObjectFactory.h"
#include "vexel/editor-support/vexelstudio/VXBinaryTreeReader.h"
#include "vexel/editor-support/vexelstudio/VXJsonFieldReader.h"
#include "vexel/editor-support/vexelstudio/VXReaderSupport.h"
#include "vexel/text/VXLabel.h"
#include "vexel/ui/VXButton.h"

using vexel::Rect;
using vexel::Size;
using vexel::ui::Button;
using vexel::ui::Widget;

namespace vexelstudio {
namespace {

const vexel::ObjectFactory::TInfo s_buttonReaderRegistration("ButtonReader", &ButtonReader::createInstance);

Widget::TextureResType buttonTextureType(int type) { return static_cast<Widget::TextureResType>(type); }

} // namespace

ButtonReader* ButtonReader::getInstance()
{
    static ButtonReader* instance = nullptr;
    if (!instance) instance = new (std::nothrow) ButtonReader();
    return instance;
}

vexel::Ref* ButtonReader::createInstance() { return getInstance(); }

void ButtonReader::setPropertiesFromJson(Widget* widget, const rapidjson::Value& options)
{
    auto* button = dynamic_cast<Button*>(widget);
    if (!button) return;
    const JsonFieldReader& j = *JsonFieldReader::getInstance();
    WidgetReader::setPropertiesFromJson(widget, options);
    const bool scale9 = j.getBoolValue(options, "scale9Enable", false);
    button->setScale9Enabled(scale9);
    int type = 0;
    std::string name = textureFromJson(options, "normalData", &type);
    button->loadTextureNormal(name, buttonTextureType(type));
    name = textureFromJson(options, "pressedData", &type);
    button->loadTexturePressed(name, buttonTextureType(type));
    name = textureFromJson(options, "disabledData", &type);
    button->loadTextureDisabled(name, buttonTextureType(type));
    if (scale9) {
        button->setCapInsets(Rect(j.getFloatValue(options, "capInsetsX", 0), j.getFloatValue(options, "capInsetsY", 0),
                                  j.getFloatValue(options, "capInsetsWidth", 0),
                                  j.getFloatValue(options, "capInsetsHeight", 0)));
        if (j.hasMember(options, "scale9Width") && j.hasMember(options, "scale9Height"))
            button->setContentSize(Size(j.getFloatValue(options, "scale9Width", 0), j.getFloatValue(options, "scale9Height", 0)));
    }
    if (const char* text = j.getStringValue(options, "text", nullptr)) button->setTitleText(text);
    button->setTitleColor(vexel::Color3B(static_cast<uint8_t>(j.getIntValue(options, "textColorR", 255)),
                                         static_cast<uint8_t>(j.getIntValue(options, "textColorG", 255)),
                                         static_cast<uint8_t>(j.getIntValue(options, "textColorB", 255))));
    button->setTitleFontSize(static_cast<float>(j.getIntValue(options, "fontSize", 14)));
    button->setTitleFontName(confinedName(j.getStringValue(options, "fontName", "")));
    setColorPropertiesFromJson(widget, options);
}

void ButtonReader::setPropertiesFromBinaryTree(Widget* widget, const BinaryTreeReader& reader,
                                               const BinaryTreeNode* options)
{
    auto* button = dynamic_cast<Button*>(widget);
    if (!button || !options) return;
    WidgetReader::setPropertiesFromBinaryTree(widget, reader, options);
    openBasicProperties(widget);
    Rect capInsets;
    Size scale9Size;
    uint8_t title[3] = {255, 255, 255};
    walkBinaryOptions(widget, reader, options, [&](const std::string& key, const char* value, const BinaryTreeNode* entry) {
        int type = 0;
        if (key == "scale9Enable") {
            button->setScale9Enabled(textToBool(value));
        } else if (key == "normalData") {
            const std::string name = textureFromBinaryTree(reader, entry, &type);
            button->loadTextureNormal(name, buttonTextureType(type));
        } else if (key == "pressedData") {
            const std::string name = textureFromBinaryTree(reader, entry, &type);
            button->loadTexturePressed(name, buttonTextureType(type));
        } else if (key == "disabledData") {
            const std::string name = textureFromBinaryTree(reader, entry, &type);
            button->loadTextureDisabled(name, buttonTextureType(type));
        } else if (key == "text") {
            button->setTitleText(value);
        } else if (key == "capInsetsX") {
            capInsets.origin.x = textToFloat(value);
        } else if (key == "capInsetsY") {
            capInsets.origin.y = textToFloat(value);
        } else if (key == "capInsetsWidth") {
            capInsets.size.width = textToFloat(value);
        } else if (key == "capInsetsHeight") {
            capInsets.size.height = textToFloat(value);
        } else if (key == "scale9Width") {
            scale9Size.width = textToFloat(value);
        } else if (key == "scale9Height") {
            scale9Size.height = textToFloat(value);
        } else if (key == "textColorR") {
            title[0] = static_cast<uint8_t>(textToInt(value));
        } else if (key == "textColorG") {
            title[1] = static_cast<uint8_t>(textToInt(value));
        } else if (key == "textColorB") {
            title[2] = static_cast<uint8_t>(textToInt(value));
        } else if (key == "fontSize") {
            button->setTitleFontSize(textToFloat(value));
        } else if (key == "fontName") {
            button->setTitleFontName(confinedName(value));
        }
    });
    closeBasicProperties(widget);
    if (button->isScale9Enabled()) {
        button->setCapInsets(capInsets);
        button->setContentSize(scale9Size);
    }
    button->setTitleColor(vexel::Color3B(title[0], title[1], title[2]));
}

flatbuffers::Offset<flatbuffers::Table> ButtonReader::buildOptionsFromXml(const tinyxml2::XMLElement* element,
                                                                          flatbuffers::FlatBufferBuilder* builder)
{
    flatbuffers::FlatBufferBuilder& b = *builder;
    const auto widgetOptions = WidgetReader::getInstance()->buildOptionsFromXml(element, builder);
    bool scale9 = false, displayState = true, outline = false, shadow = false;
    float insets[4] = {0, 0, 0, 0};
    std::string text, fontName;
    int fontSize = 14, outlineSize = 1, shadowBlur = 0;
    float shadowX = 2.0f, shadowY = -2.0f;
    OptionsColor textColor(255, 255, 255, 255), outlineColor(255, 0, 0, 0), shadowColor(255, 0, 0, 0);
    OptionsSize scale9Size(0, 0);
    forEachXmlAttribute(element, [&](const std::string& name, const char* value) {
        if (name == "Scale9Enable") scale9 = scale9 || xmlIsTrue(value);
        else if (name == "Scale9OriginX") insets[0] = xmlFloat(value);
        else if (name == "Scale9OriginY") insets[1] = xmlFloat(value);
        else if (name == "Scale9Width") insets[2] = xmlFloat(value);
        else if (name == "Scale9Height") insets[3] = xmlFloat(value);
        else if (name == "ButtonText") text = value;
        else if (name == "FontSize") fontSize = xmlInt(value);
        else if (name == "FontName") fontName = value;
        else if (name == "DisplayState") displayState = xmlIsTrue(value);
        else if (name == "OutlineEnabled") outline = xmlIsTrue(value);
        else if (name == "OutlineSize") outlineSize = xmlInt(value);
        else if (name == "ShadowEnabled") shadow = xmlIsTrue(value);
        else if (name == "ShadowOffsetX") shadowX = xmlFloat(value);
        else if (name == "ShadowOffsetY") shadowY = xmlFloat(value);
        else if (name == "ShadowBlurRadius") shadowBlur = xmlInt(value);
    });
    OptionsFileEntry files[4];
    forEachXmlChild(element, [&](const std::string& name, const tinyxml2::XMLElement* child) {
        if (name == "Size" && scale9) {
            scale9Size = OptionsSize(xmlFloat(child->Attribute("X")), xmlFloat(child->Attribute("Y")));
        } else if (name == "TextColor") {
            textColor = xmlColor(child, OptionsColor(255, 255, 255, 255), false);
        } else if (name == "NormalFileData") {
            files[0] = readOptionsFileEntry(child, b, true, true);
        } else if (name == "PressedFileData") {
            files[1] = readOptionsFileEntry(child, b, true, true);
        } else if (name == "DisabledFileData") {
            files[2] = readOptionsFileEntry(child, b, true, true);
        } else if (name == "FontResource") {
            files[3] = readOptionsFileEntry(child, b, true, false);
        } else if (name == "OutlineColor") {
            outlineColor = xmlColor(child, outlineColor, true);
        } else if (name == "ShadowColor") {
            shadowColor = xmlColor(child, shadowColor, true);
        }
    });
    flatbuffers::Offset<FileData> data[4];
    for (int i = 0; i < 4; ++i) data[i] = buildOptionsFileData(b, files[i]);
    const auto textOffset = b.CreateString(text);
    const auto fontNameOffset = b.CreateString(fontName);
    const OptionsCapInsets capInsets(insets[0], insets[1], insets[2], insets[3]);
    const auto table = createButtonOptionsTable(
        b, flatbuffers::Offset<WidgetOptionsTable>(widgetOptions.o), data[0], data[1], data[2], data[3], textOffset,
        fontNameOffset, fontSize, &textColor, &capInsets, &scale9Size, scale9, displayState, outline, &outlineColor,
        outlineSize, shadow, &shadowColor, shadowX, shadowY, shadowBlur);
    return flatbuffers::Offset<flatbuffers::Table>(table.o);
}

void ButtonReader::applyOptions(vexel::Node* node, const flatbuffers::Table* table)
{
    auto* button = dynamic_cast<Button*>(node);
    if (!button || !table) return;
    const auto* options = reinterpret_cast<const ButtonOptionsTable*>(table);
    button->setScale9Enabled(options->scale9Enabled());
    std::string path;
    int type = 0;
    if (findOptionsFile(options->normalData(), &path, &type)) button->loadTextureNormal(path, buttonTextureType(type));
    if (findOptionsFile(options->pressedData(), &path, &type)) button->loadTexturePressed(path, buttonTextureType(type));
    if (findOptionsFile(options->disabledData(), &path, &type)) button->loadTextureDisabled(path, buttonTextureType(type));

    button->setTitleText(optionsText(options->text()));
    const OptionsColor* textColor = options->textColor();
    button->setTitleColor(textColor ? rgbOf(*textColor) : vexel::Color3B(255, 255, 255));
    button->setTitleFontSize(static_cast<float>(options->fontSize()));
    button->setTitleFontName(confinedName(optionsText(options->fontName())));
    const std::string fontFile = existingFontFile(options->fontResource());
    if (!fontFile.empty()) button->setTitleFontName(fontFile);
    button->setBright(options->displayState());
    button->setEnabled(options->displayState());

    if (vexel::Label* title = button->getTitleRenderer()) {
        if (options->outlineEnabled() && options->outlineColor())
            title->enableOutline(rgbaOf(*options->outlineColor()), options->outlineSize());
        if (options->shadowEnabled() && options->shadowColor())
            title->enableShadow(rgbaOf(*options->shadowColor()), Size(options->shadowOffsetX(), options->shadowOffsetY()),
                                options->shadowBlurRadius());
    }

    WidgetReader::getInstance()->applyOptions(node, reinterpret_cast<const flatbuffers::Table*>(options->widgetOptions()));
    if (options->scale9Enabled()) {
        button->setUnifySizeEnabled(false);
        button->ignoreContentAdaptWithSize(false);
        if (const OptionsCapInsets* insets = options->capInsets()) button->setCapInsets(optionsRect(*insets));
        button->setContentSize(optionsSize(options->scale9Size()));
    } else {
        button->setContentSize(widgetOptionsSize(options->widgetOptions()));
    }
    button->setBright(options->displayState());
}

vexel::Node* ButtonReader::createNodeFromOptions(const flatbuffers::Table* options)
{
    Button* button = Button::create();
    if (button) applyOptions(button, options);
    return button;
}

flatbuffers::Offset<ButtonOptionsTable> createButtonOptionsTable(
    flatbuffers::FlatBufferBuilder& builder, flatbuffers::Offset<WidgetOptionsTable> widgetOptions,
    flatbuffers::Offset<FileData> normalData, flatbuffers::Offset<FileData> pressedData,
    flatbuffers::Offset<FileData> disabledData, flatbuffers::Offset<FileData> fontResource,
    flatbuffers::Offset<flatbuffers::String> text, flatbuffers::Offset<flatbuffers::String> fontName, int32_t fontSize,
    const OptionsColor* textColor, const OptionsCapInsets* capInsets, const OptionsSize* scale9Size, bool scale9Enabled,
    bool displayState, bool outlineEnabled, const OptionsColor* outlineColor, int32_t outlineSize, bool shadowEnabled,
    const OptionsColor* shadowColor, float shadowOffsetX, float shadowOffsetY, int32_t shadowBlurRadius)
{
    return CreateButtonOptionsTable(builder, widgetOptions, normalData, pressedData, disabledData, fontResource, text,
                                    fontName, fontSize, textColor, capInsets, scale9Size, scale9Enabled, displayState,
                                    outlineEnabled, outlineColor, outlineSize, shadowEnabled, shadowColor,
                                    shadowOffsetX, shadowOffsetY, shadowBlurRadius);
}

} // namespace vexelstudio
