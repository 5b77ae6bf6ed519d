#include "vexel/editor-support/vexelstudio/VXImageViewReader.h"

#include <new>

#include "vexel/core/VXObjectFactory.h"
#include "vexel/editor-support/vexelstudio/VXBinaryTreeReader.h"
#include "vexel/editor-support/vexelstudio/VXJsonFieldReader.h"
#include "vexel/editor-support/vexelstudio/VXReaderSupport.h"
#include "vexel/ui/VXImageView.h"

using vexel::Rect;
using vexel::Size;
using vexel::ui::ImageView;
using vexel::ui::Widget;

namespace vexelstudio {
namespace {

const vexel::ObjectFactory::TInfo s_imageViewReaderRegistration("ImageViewReader", &ImageViewReader::createInstance);

} // namespace

ImageViewReader* ImageViewReader::getInstance()
{
    static ImageViewReader* instance = nullptr;
    if (!instance) instance = new (std::nothrow) ImageViewReader();
    return instance;
}

vexel::Ref* ImageViewReader::createInstance() { return getInstance(); }

void ImageViewReader::setPropertiesFromJson(Widget* widget, const rapidjson::Value& options)
{
    auto* image = dynamic_cast<ImageView*>(widget);
    if (!image) return;
    const JsonFieldReader& j = *JsonFieldReader::getInstance();
    WidgetReader::setPropertiesFromJson(widget, options);
    const rapidjson::Value& file = j.getSubDictionary(options, "fileNameData");
    const int type = j.getIntValue(file, "resourceType", 0);
    const char* path = j.getStringValue(file, "path", "");
    if (*path) image->loadTexture(texturePathFromJson(file, "path", type), static_cast<Widget::TextureResType>(type));
    const bool scale9 = j.getBoolValue(options, "scale9Enable", false);
    image->setScale9Enabled(scale9);
    if (scale9) {
        image->setContentSize(Size(j.getFloatValue(options, "scale9Width", 80), j.getFloatValue(options, "scale9Height", 80)));
        image->setCapInsets(Rect(j.getFloatValue(options, "capInsetsX", 0), j.getFloatValue(options, "capInsetsY", 0),
                                 j.getFloatValue(options, "capInsetsWidth", 1), j.getFloatValue(options, "capInsetsHeight", 1)));
    }
    setColorPropertiesFromJson(widget, options);
}

void ImageViewReader::setPropertiesFromBinaryTree(Widget* widget, const BinaryTreeReader& reader,
                                                  const BinaryTreeNode* options)
{
    auto* image = dynamic_cast<ImageView*>(widget);
    if (!image || !options) return;
    WidgetReader::setPropertiesFromBinaryTree(widget, reader, options);
    openBasicProperties(widget);
    Rect capInsets;
    walkBinaryOptions(widget, reader, options, [&](const std::string& key, const char* value, const BinaryTreeNode* entry) {
        if (key == "scale9Enable") {
            image->setScale9Enabled(textToBool(value));
        } else if (key == "fileNameData") {
            int type = 0;
            const std::string name = textureFromBinaryTree(reader, entry, &type);
            image->loadTexture(name, static_cast<Widget::TextureResType>(type));
        } else if (key == "scale9Width") {
            image->setContentSize(Size(textToFloat(value), image->getContentSize().height));
        } else if (key == "scale9Height") {
            image->setContentSize(Size(image->getContentSize().width, textToFloat(value)));
        } else if (key == "capInsetsX") {
            capInsets.origin.x = textToFloat(value);
        } else if (key == "capInsetsY") {
            capInsets.origin.y = textToFloat(value);
        } else if (key == "capInsetsWidth") {
            capInsets.size.width = textToFloat(value);
        } else if (key == "capInsetsHeight") {
            capInsets.size.height = textToFloat(value);
        }
    });
    if (image->isScale9Enabled()) image->setCapInsets(capInsets);
    closeBasicProperties(widget);
}

flatbuffers::Offset<flatbuffers::Table> ImageViewReader::buildOptionsFromXml(const tinyxml2::XMLElement* element,
                                                                             flatbuffers::FlatBufferBuilder* builder)
{
    flatbuffers::FlatBufferBuilder& b = *builder;
    const auto widgetOptions = WidgetReader::getInstance()->buildOptionsFromXml(element, builder);
    bool scale9 = false;
    float insets[4] = {0, 0, 0, 0};
    forEachXmlAttribute(element, [&](const std::string& name, const char* value) {
        if (name == "Scale9Enable") scale9 = scale9 || xmlIsTrue(value);
        else if (name == "Scale9OriginX") insets[0] = xmlFloat(value);
        else if (name == "Scale9OriginY") insets[1] = xmlFloat(value);
        else if (name == "Scale9Width") insets[2] = xmlFloat(value);
        else if (name == "Scale9Height") insets[3] = xmlFloat(value);
    });
    OptionsSize scale9Size(0, 0);
    OptionsFileEntry file;
    forEachXmlChild(element, [&](const std::string& name, const tinyxml2::XMLElement* child) {
        if (name == "Size" && scale9) scale9Size = OptionsSize(xmlFloat(child->Attribute("X")), xmlFloat(child->Attribute("Y")));
        else if (name == "FileData") file = readOptionsFileEntry(child, b, true, true);
    });
    const auto data = buildOptionsFileData(b, file);
    const OptionsCapInsets capInsets(insets[0], insets[1], insets[2], insets[3]);
    const auto table = CreateImageViewOptionsTable(b, flatbuffers::Offset<WidgetOptionsTable>(widgetOptions.o), data,
                                                   &capInsets, &scale9Size, scale9);
    return flatbuffers::Offset<flatbuffers::Table>(table.o);
}

void ImageViewReader::applyOptions(vexel::Node* node, const flatbuffers::Table* table)
{
    auto* image = dynamic_cast<ImageView*>(node);
    if (!image || !table) return;
    const auto* options = reinterpret_cast<const ImageViewOptionsTable*>(table);
    std::string path;
    int type = 0;
    if (findOptionsFile(options->fileNameData(), &path, &type)) image->loadTexture(path, static_cast<Widget::TextureResType>(type));
    image->setScale9Enabled(options->scale9Enabled());
    WidgetReader::getInstance()->applyOptions(node, reinterpret_cast<const flatbuffers::Table*>(options->widgetOptions()));
    if (options->scale9Enabled()) {
        image->setUnifySizeEnabled(false);
        image->ignoreContentAdaptWithSize(false);
        image->setContentSize(optionsSize(options->scale9Size()));
        if (const OptionsCapInsets* insets = options->capInsets()) image->setCapInsets(optionsRect(*insets));
    } else {
        image->setContentSize(widgetOptionsSize(options->widgetOptions()));
    }
}

vexel::Node* ImageViewReader::createNodeFromOptions(const flatbuffers::Table* options)
{
    ImageView* image = ImageView::create();
    if (image) applyOptions(image, options);
    return image;
}

} // namespace vexelstudio
