#include "vexel/editor-support/vexelstudio/VXTextReader.h"

#include <new>

#include "vexel/core/VXObjectFactory.h"
#include "vexel/editor-support/vexelstudio/VXBinaryTreeReader.h"
#include "vexel/editor-support/vexelstudio/VXJsonFieldReader.h"
#include "vexel/editor-support/vexelstudio/VXReaderSupport.h"
#include "vexel/ui/VXText.h"

using vexel::Size;
using vexel::ui::Text;
using vexel::ui::Widget;

namespace vexelstudio {
namespace {

const vexel::ObjectFactory::TInfo s_textReaderRegistration("TextReader", &TextReader::createInstance);

vexel::TextHAlignment textHAlignment(int value) { return static_cast<vexel::TextHAlignment>(value); }
vexel::TextVAlignment textVAlignment(int value) { return static_cast<vexel::TextVAlignment>(value); }

} // namespace

TextReader* TextReader::getInstance()
{
    static TextReader* instance = nullptr;
    if (!instance) instance = new (std::nothrow) TextReader();
    return instance;
}

vexel::Ref* TextReader::createInstance() { return getInstance(); }

void TextReader::setPropertiesFromJson(Widget* widget, const rapidjson::Value& options)
{
    auto* text = dynamic_cast<Text*>(widget);
    if (!text) return;
    const JsonFieldReader& j = *JsonFieldReader::getInstance();
    WidgetReader::setPropertiesFromJson(widget, options);
    text->setTouchScaleChangeEnabled(j.getBoolValue(options, "touchScaleEnable", false));
    text->setString(j.getStringValue(options, "text", "Text Label"));
    text->setFontSize(static_cast<float>(j.getIntValue(options, "fontSize", 20)));
    text->setFontName(fontInUIDirectory(j.getStringValue(options, "fontName", "")));
    if (j.hasMember(options, "areaWidth") && j.hasMember(options, "areaHeight"))
        text->setTextAreaSize(Size(j.getFloatValue(options, "areaWidth", 0), j.getFloatValue(options, "areaHeight", 0)));
    if (j.hasMember(options, "hAlignment")) text->setTextHorizontalAlignment(textHAlignment(j.getIntValue(options, "hAlignment", 0)));
    if (j.hasMember(options, "vAlignment")) text->setTextVerticalAlignment(textVAlignment(j.getIntValue(options, "vAlignment", 0)));
    setColorPropertiesFromJson(widget, options);
}

void TextReader::setPropertiesFromBinaryTree(Widget* widget, const BinaryTreeReader& reader, const BinaryTreeNode* options)
{
    auto* text = dynamic_cast<Text*>(widget);
    if (!text || !options) return;
    openBasicProperties(widget);
    walkBinaryOptions(widget, reader, options, [&](const std::string& key, const char* value, const BinaryTreeNode*) {
        if (key == "touchScaleEnable") text->setTouchScaleChangeEnabled(textToBool(value));
        else if (key == "text") text->setString(value);
        else if (key == "fontSize") text->setFontSize(static_cast<float>(textToInt(value)));
        else if (key == "fontName") text->setFontName(fontInUIDirectory(value));
        else if (key == "areaWidth") text->setTextAreaSize(Size(textToFloat(value), text->getTextAreaSize().height));
        else if (key == "areaHeight") text->setTextAreaSize(Size(text->getTextAreaSize().width, textToFloat(value)));
        else if (key == "hAlignment") text->setTextHorizontalAlignment(textHAlignment(textToInt(value)));
        else if (key == "vAlignment") text->setTextVerticalAlignment(textVAlignment(textToInt(value)));
    });
    closeBasicProperties(widget);
}

flatbuffers::Offset<flatbuffers::Table> TextReader::buildOptionsFromXml(const tinyxml2::XMLElement* element,
                                                                        flatbuffers::FlatBufferBuilder* builder)
{
    flatbuffers::FlatBufferBuilder& b = *builder;
    const auto widgetOptions = WidgetReader::getInstance()->buildOptionsFromXml(element, builder);
    bool touchScale = false, customSize = false, outline = false, shadow = false;
    std::string text = "Text Label", fontName;
    int fontSize = 20, areaWidth = 0, areaHeight = 0, hAlignment = 0, vAlignment = 0, outlineSize = 1, shadowBlur = 0;
    float shadowX = 2.0f, shadowY = -2.0f;
    forEachXmlAttribute(element, [&](const std::string& name, const char* value) {
        const std::string v = value;
        if (name == "TouchScaleChangeAble") touchScale = xmlIsTrue(value);
        else if (name == "LabelText") text = v;
        else if (name == "FontSize") fontSize = xmlInt(value);
        else if (name == "FontName") fontName = v;
        else if (name == "AreaWidth") areaWidth = xmlInt(value);
        else if (name == "AreaHeight") areaHeight = xmlInt(value);
        else if (name == "HorizontalAlignmentType") hAlignment = v == "HT_Left" ? 0 : v == "HT_Center" ? 1 : v == "HT_Right" ? 2 : hAlignment;
        else if (name == "VerticalAlignmentType") vAlignment = v == "VT_Top" ? 0 : v == "VT_Center" ? 1 : v == "VT_Bottom" ? 2 : vAlignment;
        else if (name == "IsCustomSize") customSize = xmlIsTrue(value);
        else if (name == "OutlineEnabled") outline = xmlIsTrue(value);
        else if (name == "OutlineSize") outlineSize = xmlInt(value);
        else if (name == "ShadowEnabled") shadow = xmlIsTrue(value);
        else if (name == "ShadowOffsetX") shadowX = xmlFloat(value);
        else if (name == "ShadowOffsetY") shadowY = xmlFloat(value);
        else if (name == "ShadowBlurRadius") shadowBlur = xmlInt(value);
    });
    OptionsFileEntry font;
    OptionsColor outlineColor(255, 0, 0, 0), shadowColor(255, 0, 0, 0);
    forEachXmlChild(element, [&](const std::string& name, const tinyxml2::XMLElement* child) {
        if (name == "FontResource") font = readOptionsFileEntry(child, b, false, false);
        else if (name == "OutlineColor") outlineColor = xmlColor(child, outlineColor, true);
        else if (name == "ShadowColor") shadowColor = xmlColor(child, shadowColor, true);
    });
    const auto fontData = buildOptionsFileData(b, font);
    const auto fontNameOffset = b.CreateString(fontName);
    const auto textOffset = b.CreateString(text);
    const auto table = createTextOptionsTable(
        b, flatbuffers::Offset<WidgetOptionsTable>(widgetOptions.o), fontData, fontNameOffset, fontSize, textOffset,
        areaWidth, areaHeight, hAlignment, vAlignment, touchScale, customSize, outline, &outlineColor, outlineSize, shadow,
        &shadowColor, shadowX, shadowY, shadowBlur);
    return flatbuffers::Offset<flatbuffers::Table>(table.o);
}

// The colour of the common options colours the glyphs, not the node.
void TextReader::applyOptions(vexel::Node* node, const flatbuffers::Table* table)
{
    auto* text = dynamic_cast<Text*>(node);
    if (!text || !table) return;
    const auto* options = reinterpret_cast<const TextOptionsTable*>(table);
    text->setTouchScaleChangeEnabled(options->touchScaleEnabled());
    text->setFontSize(static_cast<float>(options->fontSize()));
    const Size area(static_cast<float>(options->areaWidth()), static_cast<float>(options->areaHeight()));
    if (!area.equals(Size(0, 0))) text->setTextAreaSize(area);
    const std::string fontFile = existingFontFile(options->fontResource());
    text->setFontName(!fontFile.empty() ? fontFile : confinedName(optionsText(options->fontName())));
    text->setTextHorizontalAlignment(textHAlignment(options->hAlignment()));
    text->setTextVerticalAlignment(textVAlignment(options->vAlignment()));
    if (options->outlineEnabled() && options->outlineColor())
        text->enableOutline(rgbaOf(*options->outlineColor()), options->outlineSize());
    if (options->shadowEnabled() && options->shadowColor())
        text->enableShadow(rgbaOf(*options->shadowColor()), Size(options->shadowOffsetX(), options->shadowOffsetY()),
                           options->shadowBlurRadius());
    text->setString(optionsText(options->text()));

    const vexel::Color3B nodeColor = text->getColor();
    const WidgetOptionsTable* common = options->widgetOptions();
    WidgetReader::getInstance()->applyOptions(node, reinterpret_cast<const flatbuffers::Table*>(common));
    text->setColor(nodeColor);
    const OptionsColor* glyphs = common ? common->color() : nullptr;
    text->setTextColor(glyphs ? rgbaOf(*glyphs) : vexel::Color4B(255, 255, 255, 255));

    text->setUnifySizeEnabled(false);
    text->ignoreContentAdaptWithSize(!options->isCustomSize());
    if (!text->isIgnoreContentAdaptWithSize()) text->setContentSize(widgetOptionsSize(common));
}

vexel::Node* TextReader::createNodeFromOptions(const flatbuffers::Table* options)
{
    Text* text = Text::create();
    if (text) applyOptions(text, options);
    return text;
}

flatbuffers::Offset<TextOptionsTable> createTextOptionsTable(
    flatbuffers::FlatBufferBuilder& builder, flatbuffers::Offset<WidgetOptionsTable> widgetOptions,
    flatbuffers::Offset<FileData> fontResource, flatbuffers::Offset<flatbuffers::String> fontName, int32_t fontSize,
    flatbuffers::Offset<flatbuffers::String> text, int32_t areaWidth, int32_t areaHeight, int32_t hAlignment,
    int32_t vAlignment, bool touchScaleEnabled, bool isCustomSize, bool outlineEnabled, const OptionsColor* outlineColor,
    int32_t outlineSize, bool shadowEnabled, const OptionsColor* shadowColor, float shadowOffsetX, float shadowOffsetY,
    int32_t shadowBlurRadius)
{
    return CreateTextOptionsTable(builder, widgetOptions, fontResource, fontName, fontSize, text, areaWidth, areaHeight,
                                  hAlignment, vAlignment, touchScaleEnabled, isCustomSize, outlineEnabled, outlineColor,
                                  outlineSize, shadowEnabled, shadowColor, shadowOffsetX, shadowOffsetY, shadowBlurRadius);
}

} // namespace vexelstudio
