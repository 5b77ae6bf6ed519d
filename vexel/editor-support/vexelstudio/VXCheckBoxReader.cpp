#include "vexel/editor-support/vexelstudio/VXCheckBoxReader.h"

#include <new>

#include "vexel/core/VXObjectFactory.h"
#include "vexel/editor-support/vexelstudio/VXBinaryTreeReader.h"
#include "vexel/editor-support/vexelstudio/VXReaderSupport.h"
#include "vexel/ui/VXCheckBox.h"

using vexel::ui::CheckBox;
using vexel::ui::Widget;

namespace vexelstudio {
namespace {

const vexel::ObjectFactory::TInfo s_checkBoxReaderRegistration("CheckBoxReader", &CheckBoxReader::createInstance);

using CheckBoxLoader = void (vexel::ui::AbstractCheckButton::*)(const std::string&, Widget::TextureResType);

// The five images in the order of every form: key, XML element, loader.
struct CheckBoxImage {
    const char* key;
    const char* element;
    CheckBoxLoader load;
};
const CheckBoxImage kCheckBoxImages[] = {
    {"backGroundBoxData", "NormalBackFileData", &vexel::ui::AbstractCheckButton::loadTextureBackGround},
    {"backGroundBoxSelectedData", "PressedBackFileData", &vexel::ui::AbstractCheckButton::loadTextureBackGroundSelected},
    {"frontCrossData", "NodeNormalFileData", &vexel::ui::AbstractCheckButton::loadTextureFrontCross},
    {"backGroundBoxDisabledData", "DisableBackFileData", &vexel::ui::AbstractCheckButton::loadTextureBackGroundDisabled},
    {"frontCrossDisabledData", "NodeDisableFileData", &vexel::ui::AbstractCheckButton::loadTextureFrontCrossDisabled},
};

const FileData* checkBoxImageData(const CheckBoxOptionsTable* options, int index)
{
    switch (index) {
    case 0: return options->backGroundBoxData();
    case 1: return options->backGroundBoxSelectedData();
    case 2: return options->frontCrossData();
    case 3: return options->backGroundBoxDisabledData();
    default: return options->frontCrossDisabledData();
    }
}

} // namespace

CheckBoxReader* CheckBoxReader::getInstance()
{
    static CheckBoxReader* instance = nullptr;
    if (!instance) instance = new (std::nothrow) CheckBoxReader();
    return instance;
}

vexel::Ref* CheckBoxReader::createInstance() { return getInstance(); }

// The selection is not read: a check box keeps the one it was made with.
void CheckBoxReader::setPropertiesFromJson(Widget* widget, const rapidjson::Value& options)
{
    auto* box = dynamic_cast<CheckBox*>(widget);
    if (!box) return;
    WidgetReader::setPropertiesFromJson(widget, options);
    for (const CheckBoxImage& image : kCheckBoxImages) {
        int type = 0;
        const std::string name = textureFromJson(options, image.key, &type);
        (box->*image.load)(name, static_cast<Widget::TextureResType>(type));
    }
    setColorPropertiesFromJson(widget, options);
}

void CheckBoxReader::setPropertiesFromBinaryTree(Widget* widget, const BinaryTreeReader& reader,
                                                 const BinaryTreeNode* options)
{
    auto* box = dynamic_cast<CheckBox*>(widget);
    if (!box || !options) return;
    openBasicProperties(widget);
    walkBinaryOptions(widget, reader, options, [&](const std::string& key, const char*, const BinaryTreeNode* entry) {
        for (const CheckBoxImage& image : kCheckBoxImages) {
            if (key != image.key) continue;
            int type = 0;
            const std::string name = textureFromBinaryTree(reader, entry, &type);
            (box->*image.load)(name, static_cast<Widget::TextureResType>(type));
        }
    });
    closeBasicProperties(widget);
}

flatbuffers::Offset<flatbuffers::Table> CheckBoxReader::buildOptionsFromXml(const tinyxml2::XMLElement* element,
                                                                            flatbuffers::FlatBufferBuilder* builder)
{
    flatbuffers::FlatBufferBuilder& b = *builder;
    const auto widgetOptions = WidgetReader::getInstance()->buildOptionsFromXml(element, builder);
    bool selected = false, displayState = true;
    forEachXmlAttribute(element, [&](const std::string& name, const char* value) {
        if (name == "CheckedState") selected = xmlIsTrue(value);
        else if (name == "DisplayState") displayState = xmlIsTrue(value);
    });
    OptionsFileEntry files[5];
    forEachXmlChild(element, [&](const std::string& name, const tinyxml2::XMLElement* child) {
        for (int i = 0; i < 5; ++i)
            if (name == kCheckBoxImages[i].element) files[i] = readOptionsFileEntry(child, b, true, true);
    });
    flatbuffers::Offset<FileData> data[5];
    for (int i = 0; i < 5; ++i) data[i] = buildOptionsFileData(b, files[i]);
    const auto table = CreateCheckBoxOptionsTable(b, flatbuffers::Offset<WidgetOptionsTable>(widgetOptions.o), data[0],
                                                  data[1], data[2], data[3], data[4], selected, displayState);
    return flatbuffers::Offset<flatbuffers::Table>(table.o);
}

void CheckBoxReader::applyOptions(vexel::Node* node, const flatbuffers::Table* table)
{
    auto* box = dynamic_cast<CheckBox*>(node);
    if (!box || !table) return;
    const auto* options = reinterpret_cast<const CheckBoxOptionsTable*>(table);
    for (int i = 0; i < 5; ++i) {
        std::string path;
        int type = 0;
        const auto load = kCheckBoxImages[i].load;
        if (findOptionsFile(checkBoxImageData(options, i), &path, &type))
            (box->*load)(path, static_cast<Widget::TextureResType>(type));
    }
    box->setSelected(options->selectedState());
    box->setBright(options->displayState());
    box->setEnabled(options->displayState());
    WidgetReader::getInstance()->applyOptions(node, reinterpret_cast<const flatbuffers::Table*>(options->widgetOptions()));
}

vexel::Node* CheckBoxReader::createNodeFromOptions(const flatbuffers::Table* options)
{
    CheckBox* box = CheckBox::create();
    if (box) applyOptions(box, options);
    return box;
}

} // namespace vexelstudio
