#include "vexel/editor-support/vexelstudio/VXSliderReader.h"

#include <new>

#include "vexel/core/VXObjectFactory.h"
#include "vexel/editor-support/vexelstudio/VXBinaryTreeReader.h"
#include "vexel/editor-support/vexelstudio/VXJsonFieldReader.h"
#include "vexel/editor-support/vexelstudio/VXReaderSupport.h"
#include "vexel/ui/VXSlider.h"

using vexel::Size;
using vexel::ui::Slider;
using vexel::ui::Widget;

namespace vexelstudio {
namespace {

const vexel::ObjectFactory::TInfo s_sliderReaderRegistration("SliderReader", &SliderReader::createInstance);

using SliderLoader = void (Slider::*)(const std::string&, Widget::TextureResType);

// The five images in table order: key, XML element, loader.
struct SliderImage {
    const char* key;
    const char* element;
    SliderLoader load;
};
const SliderImage kSliderImages[] = {
    {"barFileNameData", "BackGroundData", &Slider::loadBarTexture},
    {"ballNormalData", "BallNormalData", &Slider::loadSlidBallTextureNormal},
    {"ballPressedData", "BallPressedData", &Slider::loadSlidBallTexturePressed},
    {"ballDisabledData", "BallDisabledData", &Slider::loadSlidBallTextureDisabled},
    {"progressBarData", "ProgressBarData", &Slider::loadProgressBarTexture},
};

const FileData* sliderImageData(const SliderOptionsTable* options, int index)
{
    switch (index) {
    case 0: return options->barFileNameData();
    case 1: return options->ballNormalData();
    case 2: return options->ballPressedData();
    case 3: return options->ballDisabledData();
    default: return options->progressBarData();
    }
}

} // namespace

SliderReader* SliderReader::getInstance()
{
    static SliderReader* instance = nullptr;
    if (!instance) instance = new (std::nothrow) SliderReader();
    return instance;
}

vexel::Ref* SliderReader::createInstance() { return getInstance(); }

void SliderReader::setPropertiesFromJson(Widget* widget, const rapidjson::Value& options)
{
    auto* slider = dynamic_cast<Slider*>(widget);
    if (!slider) return;
    const JsonFieldReader& j = *JsonFieldReader::getInstance();
    WidgetReader::setPropertiesFromJson(widget, options);
    const bool scale9 = j.getBoolValue(options, "scale9Enable", false);
    slider->setScale9Enabled(scale9);
    slider->setPercent(j.getIntValue(options, "percent", 0));
    const float length = j.getFloatValue(options, "length", 290);
    for (const SliderImage& image : kSliderImages) {
        int type = 0;
        const std::string name = textureFromJson(options, image.key, &type);
        (slider->*image.load)(name, static_cast<Widget::TextureResType>(type));
        // The bar's length follows the bar image, before the ball's.
        if (image.load == &Slider::loadBarTexture && scale9)
            slider->setContentSize(Size(length, slider->getContentSize().height));
    }
    setColorPropertiesFromJson(widget, options);
}

void SliderReader::setPropertiesFromBinaryTree(Widget* widget, const BinaryTreeReader& reader,
                                               const BinaryTreeNode* options)
{
    auto* slider = dynamic_cast<Slider*>(widget);
    if (!slider || !options) return;
    openBasicProperties(widget);
    int percent = slider->getPercent();
    float length = 0;
    walkBinaryOptions(widget, reader, options, [&](const std::string& key, const char* value, const BinaryTreeNode* entry) {
        if (key == "scale9Enable") {
            slider->setScale9Enabled(textToBool(value));
        } else if (key == "percent") {
            percent = textToInt(value);
        } else if (key == "length") {
            length = textToFloat(value);
        } else {
            for (const SliderImage& image : kSliderImages) {
                if (key != image.key) continue;
                int type = 0;
                const std::string name = textureFromBinaryTree(reader, entry, &type);
                (slider->*image.load)(name, static_cast<Widget::TextureResType>(type));
            }
        }
    });
    if (slider->isScale9Enabled()) slider->setContentSize(Size(length, slider->getContentSize().height));
    slider->setPercent(percent);
    closeBasicProperties(widget);
}

flatbuffers::Offset<flatbuffers::Table> SliderReader::buildOptionsFromXml(const tinyxml2::XMLElement* element,
                                                                          flatbuffers::FlatBufferBuilder* builder)
{
    flatbuffers::FlatBufferBuilder& b = *builder;
    const auto widgetOptions = WidgetReader::getInstance()->buildOptionsFromXml(element, builder);
    int percent = 0;
    bool displayState = true;
    forEachXmlAttribute(element, [&](const std::string& name, const char* value) {
        if (name == "PercentInfo") percent = xmlInt(value);
        else if (name == "DisplayState") displayState = xmlIsTrue(value);
    });
    OptionsFileEntry files[5];
    forEachXmlChild(element, [&](const std::string& name, const tinyxml2::XMLElement* child) {
        for (int i = 0; i < 5; ++i)
            if (name == kSliderImages[i].element) files[i] = readOptionsFileEntry(child, b, true, true);
    });
    flatbuffers::Offset<FileData> data[5];
    for (int i = 0; i < 5; ++i) data[i] = buildOptionsFileData(b, files[i]);
    const auto table = CreateSliderOptionsTable(b, flatbuffers::Offset<WidgetOptionsTable>(widgetOptions.o), data[0],
                                                data[1], data[2], data[3], data[4], percent, displayState);
    return flatbuffers::Offset<flatbuffers::Table>(table.o);
}

// The percent comes last, once the images and the common options are in place.
void SliderReader::applyOptions(vexel::Node* node, const flatbuffers::Table* table)
{
    auto* slider = dynamic_cast<Slider*>(node);
    if (!slider || !table) return;
    const auto* options = reinterpret_cast<const SliderOptionsTable*>(table);
    const int percent = options->percent();
    for (int i = 0; i < 5; ++i) {
        std::string path;
        int type = 0;
        const auto load = kSliderImages[i].load;
        if (findOptionsFile(sliderImageData(options, i), &path, &type))
            (slider->*load)(path, static_cast<Widget::TextureResType>(type));
    }
    slider->setBright(options->displayState());
    slider->setEnabled(options->displayState());
    WidgetReader::getInstance()->applyOptions(node, reinterpret_cast<const flatbuffers::Table*>(options->widgetOptions()));
    slider->setPercent(percent);
}

vexel::Node* SliderReader::createNodeFromOptions(const flatbuffers::Table* options)
{
    Slider* slider = Slider::create();
    if (slider) applyOptions(slider, options);
    return slider;
}

} // namespace vexelstudio
