#include "vexel/editor-support/vexelstudio/VXLoadingBarReader.h"

#include <new>

#include "vexel/core/VXObjectFactory.h"
#include "vexel/editor-support/vexelstudio/VXBinaryTreeReader.h"
#include "vexel/editor-support/vexelstudio/VXJsonFieldReader.h"
#include "vexel/editor-support/vexelstudio/VXReaderSupport.h"
#include "vexel/ui/VXLoadingBar.h"

using vexel::Rect;
using vexel::Size;
using vexel::ui::LoadingBar;
using vexel::ui::Widget;

namespace vexelstudio {
namespace {

const vexel::ObjectFactory::TInfo s_loadingBarReaderRegistration("LoadingBarReader", &LoadingBarReader::createInstance);

LoadingBar::Direction barDirection(int direction) { return static_cast<LoadingBar::Direction>(direction); }

} // namespace

LoadingBarReader* LoadingBarReader::getInstance()
{
    static LoadingBarReader* instance = nullptr;
    if (!instance) instance = new (std::nothrow) LoadingBarReader();
    return instance;
}

vexel::Ref* LoadingBarReader::createInstance() { return getInstance(); }

void LoadingBarReader::setPropertiesFromJson(Widget* widget, const rapidjson::Value& options)
{
    auto* bar = dynamic_cast<LoadingBar*>(widget);
    if (!bar) return;
    const JsonFieldReader& j = *JsonFieldReader::getInstance();
    WidgetReader::setPropertiesFromJson(widget, options);
    int type = 0;
    const std::string name = textureFromJson(options, "textureData", &type);
    bar->loadTexture(name, static_cast<Widget::TextureResType>(type));
    const bool scale9 = j.getBoolValue(options, "scale9Enable", false);
    bar->setScale9Enabled(scale9);
    const Rect capInsets(j.getFloatValue(options, "capInsetsX", 0), j.getFloatValue(options, "capInsetsY", 0),
                         j.getFloatValue(options, "capInsetsWidth", 1), j.getFloatValue(options, "capInsetsHeight", 1));
    if (scale9) bar->setCapInsets(capInsets);
    // The bar's own size, also where the common keys took the window's.
    bar->setContentSize(Size(j.getFloatValue(options, "width", 0), j.getFloatValue(options, "height", 0)));
    bar->setDirection(barDirection(j.getIntValue(options, "direction", 0)));
    bar->setPercent(static_cast<float>(j.getIntValue(options, "percent", 100)));
    setColorPropertiesFromJson(widget, options);
}

void LoadingBarReader::setPropertiesFromBinaryTree(Widget* widget, const BinaryTreeReader& reader,
                                                   const BinaryTreeNode* options)
{
    auto* bar = dynamic_cast<LoadingBar*>(widget);
    if (!bar || !options) return;
    WidgetReader::setPropertiesFromBinaryTree(widget, reader, options);
    openBasicProperties(widget);
    int percent = truncateToInt(bar->getPercent());
    Rect capInsets;
    walkBinaryOptions(widget, reader, options, [&](const std::string& key, const char* value, const BinaryTreeNode* entry) {
        if (key == "scale9Enable") {
            bar->setScale9Enabled(textToBool(value));
        } else if (key == "textureData") {
            int type = 0;
            const std::string name = textureFromBinaryTree(reader, entry, &type);
            bar->loadTexture(name, static_cast<Widget::TextureResType>(type));
        } else if (key == "capInsetsX") {
            capInsets.origin.x = textToFloat(value);
        } else if (key == "capInsetsY") {
            capInsets.origin.y = textToFloat(value);
        } else if (key == "capInsetsWidth") {
            capInsets.size.width = textToFloat(value);
        } else if (key == "capInsetsHeight") {
            capInsets.size.height = textToFloat(value);
        } else if (key == "direction") {
            bar->setDirection(barDirection(textToInt(value)));
        } else if (key == "percent") {
            percent = textToInt(value);
        }
    });
    if (bar->isScale9Enabled()) bar->setCapInsets(capInsets);
    bar->setPercent(static_cast<float>(percent));
    closeBasicProperties(widget);
}

flatbuffers::Offset<flatbuffers::Table> LoadingBarReader::buildOptionsFromXml(const tinyxml2::XMLElement* element,
                                                                              flatbuffers::FlatBufferBuilder* builder)
{
    flatbuffers::FlatBufferBuilder& b = *builder;
    const auto widgetOptions = WidgetReader::getInstance()->buildOptionsFromXml(element, builder);
    int percent = 80, direction = 0;
    forEachXmlAttribute(element, [&](const std::string& name, const char* value) {
        if (name == "ProgressType") direction = std::string(value) == "Left_To_Right" ? 0 : 1;
        else if (name == "ProgressInfo") percent = xmlInt(value);
    });
    OptionsFileEntry file;
    forEachXmlChild(element, [&](const std::string& name, const tinyxml2::XMLElement* child) {
        if (name == "ImageFileData") file = readOptionsFileEntry(child, b, true, true);
    });
    const auto data = buildOptionsFileData(b, file);
    const auto table = CreateLoadingBarOptionsTable(b, flatbuffers::Offset<WidgetOptionsTable>(widgetOptions.o), data,
                                                    percent, direction);
    return flatbuffers::Offset<flatbuffers::Table>(table.o);
}

void LoadingBarReader::applyOptions(vexel::Node* node, const flatbuffers::Table* table)
{
    auto* bar = dynamic_cast<LoadingBar*>(node);
    if (!bar || !table) return;
    const auto* options = reinterpret_cast<const LoadingBarOptionsTable*>(table);
    std::string path;
    int type = 0;
    if (findOptionsFile(options->textureData(), &path, &type)) bar->loadTexture(path, static_cast<Widget::TextureResType>(type));
    bar->setDirection(barDirection(options->direction()));
    bar->setPercent(static_cast<float>(options->percent()));
    WidgetReader::getInstance()->applyOptions(node, reinterpret_cast<const flatbuffers::Table*>(options->widgetOptions()));
}

vexel::Node* LoadingBarReader::createNodeFromOptions(const flatbuffers::Table* options)
{
    LoadingBar* bar = LoadingBar::create();
    if (bar) applyOptions(bar, options);
    return bar;
}

} // namespace vexelstudio
