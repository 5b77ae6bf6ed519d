#include "vexel/editor-support/vexelstudio/VXGUIReader.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "vexel/core/VXLimits.h"
#include "vexel/core/VXLog.h"
#include "vexel/core/VXObjectFactory.h"
#include "vexel/editor-support/vexelstudio/VXBinaryTreeReader.h"
#include "vexel/editor-support/vexelstudio/VXButtonReader.h"
#include "vexel/editor-support/vexelstudio/VXCheckBoxReader.h"
#include "vexel/editor-support/vexelstudio/VXImageViewReader.h"
#include "vexel/editor-support/vexelstudio/VXJsonFieldReader.h"
#include "vexel/editor-support/vexelstudio/VXLayoutReader.h"
#include "vexel/editor-support/vexelstudio/VXListViewReader.h"
#include "vexel/editor-support/vexelstudio/VXLoadingBarReader.h"
#include "vexel/editor-support/vexelstudio/VXPageViewReader.h"
#include "vexel/editor-support/vexelstudio/VXScrollViewReader.h"
#include "vexel/editor-support/vexelstudio/VXSliderReader.h"
#include "vexel/editor-support/vexelstudio/VXTextAtlasReader.h"
#include "vexel/editor-support/vexelstudio/VXTextBMFontReader.h"
#include "vexel/editor-support/vexelstudio/VXTextFieldReader.h"
#include "vexel/editor-support/vexelstudio/VXTextReader.h"
#include "vexel/editor-support/vexelstudio/VXWidgetPropertiesReader.h"
#include "vexel/editor-support/vexelstudio/VXWidgetReader.h"
#include "vexel/platform/VXFileUtils.h"
#include "vexel/ui/VXButton.h"
#include "vexel/ui/VXCheckBox.h"
#include "vexel/ui/VXImageView.h"
#include "vexel/ui/VXLayout.h"
#include "vexel/ui/VXListView.h"
#include "vexel/ui/VXLoadingBar.h"
#include "vexel/ui/VXPageView.h"
#include "vexel/ui/VXScrollView.h"
#include "vexel/ui/VXSlider.h"
#include "vexel/ui/VXText.h"
#include "vexel/ui/VXTextField.h"

using vexel::ui::Widget;

namespace vexelstudio {
namespace {

// Version numbers above this one are read by the widget readers; older files by the 0250 reader.
constexpr int kLastOldVersion = 249;

// One part of a version text, as the C library's atoi would read it, kept within four digits so
// that the sum cannot overflow.
int versionPart(const std::string& text)
{
    const long value = std::strtol(text.c_str(), nullptr, 10);
    return static_cast<int>(std::max(-9999L, std::min(value, 9999L)));
}

std::unique_ptr<WidgetPropertiesReader> propertiesReaderFor(const std::string& version)
{
    if (GUIReader::versionToInteger(version) > kLastOldVersion)
        return std::unique_ptr<WidgetPropertiesReader>(new (std::nothrow) WidgetPropertiesReader0300());
    return std::unique_ptr<WidgetPropertiesReader>(new (std::nothrow) WidgetPropertiesReader0250());
}

// Whether a file's widget tree stays within the widgets one load may build: its root and, below each
// widget, the objects of its "children" array, counted before any is built. A binary tree may share
// children between parents, so a small file can stand for an enormous tree; the count stops at the
// limit.
bool jsonWidgetsFit(const rapidjson::Value& document, const std::string& fileName)
{
    const JsonFieldReader& j = *JsonFieldReader::getInstance();
    std::vector<const rapidjson::Value*> pending{&j.getSubDictionary(document, "widgetTree")};
    long long widgets = 1;
    while (!pending.empty()) {
        const rapidjson::Value& node = *pending.back();
        pending.pop_back();
        for (int i = 0; i < j.getArrayCount(node, "children", 0); ++i) {
            const rapidjson::Value& child = j.getArrayItem(node, "children", i);
            if (!child.IsObject()) continue;
            if (++widgets > vexel::limits::kMaxWidgetsPerLoad) {
                vexel::log("GUIReader: %s is refused: it holds more than %d widgets", fileName.c_str(),
                           vexel::limits::kMaxWidgetsPerLoad);
                return false;
            }
            pending.push_back(&child);
        }
    }
    return true;
}

bool binaryWidgetsFit(const BinaryTreeReader& tree, const BinaryTreeNode* root, const std::string& fileName)
{
    std::vector<const BinaryTreeNode*> pending;
    long long widgets = 0;
    auto addWidget = [&](const BinaryTreeNode* node) {
        if (node->getType(tree) != BinaryTreeNode::OBJECT) return true;
        if (++widgets > vexel::limits::kMaxWidgetsPerLoad) {
            vexel::log("GUIReader: %s is refused: it holds more than %d widgets", fileName.c_str(),
                       vexel::limits::kMaxWidgetsPerLoad);
            return false;
        }
        pending.push_back(node);
        return true;
    };
    // Every "widgetTree" member of the root is read.
    const BinaryTreeNode* members = root->getChildArray(tree);
    for (int i = 0; i < root->getChildNum(tree); ++i) {
        if (std::string(members[i].getName(tree)) == "widgetTree" && !addWidget(&members[i])) return false;
    }
    while (!pending.empty()) {
        const BinaryTreeNode* node = pending.back();
        pending.pop_back();
        const BinaryTreeNode* entries = node->getChildArray(tree);
        for (int i = 0; i < node->getChildNum(tree); ++i) {
            const BinaryTreeNode& entry = entries[i];
            if (entry.getType(tree) != BinaryTreeNode::ARRAY || std::string(entry.getName(tree)) != "children") continue;
            const BinaryTreeNode* items = entry.getChildArray(tree);
            for (int k = 0; k < entry.getChildNum(tree); ++k) {
                if (!addWidget(&items[k])) return false;
            }
        }
    }
    return true;
}

} // namespace

GUIReader* GUIReader::getInstance()
{
    static GUIReader* instance = new (std::nothrow) GUIReader();
    return instance;
}

// The widget classes register themselves where they are defined; the readers are registered here
// again so that every reader this file reader may ask for is linked in with it.
GUIReader::GUIReader()
{
    using vexel::ObjectFactory;
    const ObjectFactory::TInfo widgets[] = {
        {"Button", &vexel::ui::Button::createInstance},       {"CheckBox", &vexel::ui::CheckBox::createInstance},
        {"ImageView", &vexel::ui::ImageView::createInstance}, {"Text", &vexel::ui::Text::createInstance},
        {"TextAtlas", &vexel::ui::TextAtlas::createInstance}, {"TextBMFont", &vexel::ui::TextBMFont::createInstance},
        {"LoadingBar", &vexel::ui::LoadingBar::createInstance}, {"Slider", &vexel::ui::Slider::createInstance},
        {"TextField", &vexel::ui::TextField::createInstance}, {"Layout", &vexel::ui::Layout::createInstance},
        {"ListView", &vexel::ui::ListView::createInstance},   {"PageView", &vexel::ui::PageView::createInstance},
        {"ScrollView", &vexel::ui::ScrollView::createInstance},
    };
    (void)widgets;
    const ObjectFactory::TInfo readers[] = {
        {"ButtonReader", &ButtonReader::createInstance},         {"CheckBoxReader", &CheckBoxReader::createInstance},
        {"SliderReader", &SliderReader::createInstance},         {"ImageViewReader", &ImageViewReader::createInstance},
        {"LoadingBarReader", &LoadingBarReader::createInstance}, {"TextAtlasReader", &TextAtlasReader::createInstance},
        {"TextReader", &TextReader::createInstance},             {"TextBMFontReader", &TextBMFontReader::createInstance},
        {"TextFieldReader", &TextFieldReader::createInstance},   {"LayoutReader", &LayoutReader::createInstance},
        {"PageViewReader", &PageViewReader::createInstance},     {"ScrollViewReader", &ScrollViewReader::createInstance},
        {"ListViewReader", &ListViewReader::createInstance},     {"WidgetReader", &WidgetReader::createInstance},
    };
    (void)readers;
}

GUIReader::~GUIReader()
{
    for (auto& target : _customWidgetTargets) VX_SAFE_RELEASE(target.second);
}

int GUIReader::versionToInteger(const std::string& text)
{
    if (text.size() < 7) return 0;
    std::string parts[4];
    size_t start = 0;
    for (int i = 0; i < 4; ++i) {
        const size_t dot = i < 3 ? text.find('.', start) : std::string::npos;
        if (dot == std::string::npos) {
            // A missing dot: this part and every later one are the whole rest of the text.
            for (int j = i; j < 4; ++j) parts[j] = text.substr(start);
            break;
        }
        parts[i] = text.substr(start, dot - start);
        start = dot + 1;
    }
    return versionPart(parts[0]) * 1000 + versionPart(parts[1]) * 100 + versionPart(parts[2]) * 10 +
        versionPart(parts[3]);
}

void GUIReader::rememberDirectoryOf(const std::string& fileName)
{
    const size_t slash = fileName.find_last_of('/');
    _filePath = slash == std::string::npos ? std::string() : fileName.substr(0, slash + 1);
}

Widget* GUIReader::createWidgetFromJsonFile(const std::string& fileName)
{
    rememberDirectoryOf(fileName);
    const std::string text = vexel::FileUtils::getInstance()->getStringFromFile(fileName);
    if (text.empty()) {
        vexel::log("GUIReader: %s is refused: it cannot be read or is empty", fileName.c_str());
        return nullptr;
    }
    rapidjson::Document document;
    const std::string refused = "GUIReader: " + fileName + " is refused";
    if (!parseJsonDocument(document, text, refused.c_str())) return nullptr;
    if (!document.IsObject()) {
        vexel::log("%s: it is not a JSON object", refused.c_str());
        return nullptr;
    }
    if (!jsonWidgetsFit(document, fileName)) return nullptr;
    const char* version = JsonFieldReader::getInstance()->getStringValue(document, "version", "");
    std::unique_ptr<WidgetPropertiesReader> reader = propertiesReaderFor(version);
    if (!reader) return nullptr;
    Widget* root = reader->createWidgetFromJson(document, _filePath, fileName);
    if (!root) vexel::log("%s: its widget tree names no widget class that can be made", refused.c_str());
    return root;
}

Widget* GUIReader::createWidgetFromBinaryFile(const std::string& fileName)
{
    rememberDirectoryOf(fileName);
    vexel::FileUtils* files = vexel::FileUtils::getInstance();
    const vexel::Data data = files->getDataFromFile(files->fullPathForFilename(fileName));
    if (data.isNull()) return nullptr;
    BinaryTreeReader tree;
    if (!tree.readBuffer(data.getBytes(), static_cast<size_t>(data.getSize()))) return nullptr;
    const BinaryTreeNode* root = tree.getRootNode();
    const int type = root ? root->getType(tree) : -1;
    if (type != BinaryTreeNode::OBJECT && type != BinaryTreeNode::ARRAY) {
        vexel::log("GUIReader: %s is refused: its root is neither an object nor an array", fileName.c_str());
        return nullptr;
    }
    if (!binaryWidgetsFit(tree, root, fileName)) return nullptr;

    std::string version;
    const BinaryTreeNode* children = root->getChildArray(tree);
    for (int i = 0; i < root->getChildNum(tree); ++i) {
        if (std::string(children[i].getName(tree)) == "version") {
            version = children[i].getValue(tree);
            break;
        }
    }
    std::unique_ptr<WidgetPropertiesReader> reader = propertiesReaderFor(version);
    if (!reader) return nullptr;
    return reader->createWidgetFromBinaryTree(tree, root, fileName);
}

void GUIReader::storeFileDesignSize(const std::string& fileName, const vexel::Size& size)
{
    _fileDesignSizes[fileName + "width"] = vexel::Value(size.width);
    _fileDesignSizes[fileName + "height"] = vexel::Value(size.height);
}

vexel::Size GUIReader::getFileDesignSize(const std::string& fileName) const
{
    const auto width = _fileDesignSizes.find(fileName + "width");
    const auto height = _fileDesignSizes.find(fileName + "height");
    if (width == _fileDesignSizes.end() || height == _fileDesignSizes.end()) return vexel::Size(0, 0);
    return vexel::Size(width->second.asFloat(), height->second.asFloat());
}

std::string GUIReader::legacyClassName(const std::string& name)
{
    static const std::pair<const char*, const char*> legacy[] = {
        {"Panel", "Layout"},  {"TextArea", "Text"},        {"TextButton", "Button"},
        {"Label", "Text"},    {"LabelAtlas", "TextAtlas"}, {"LabelBMFont", "TextBMFont"},
    };
    for (const auto& entry : legacy)
        if (name == entry.first) return entry.second;
    return name;
}

std::string GUIReader::readerClassName(const std::string& name) { return legacyClassName(name) + "Reader"; }

Widget* GUIReader::createWidgetByClassName(const std::string& name) const
{
    return dynamic_cast<Widget*>(vexel::ObjectFactory::getInstance()->createObject(legacyClassName(name)));
}

WidgetReaderProtocol* GUIReader::readerByName(const std::string& typeName) const
{
    return dynamic_cast<WidgetReaderProtocol*>(vexel::ObjectFactory::getInstance()->createObject(typeName));
}

// Derived classes are tested before their bases: a list view is also a scroll view and a layout.
std::string GUIReader::readerNameForWidget(Widget* widget)
{
    using namespace vexel::ui;
    if (!widget) return std::string();
    if (dynamic_cast<Button*>(widget)) return "ButtonReader";
    if (dynamic_cast<CheckBox*>(widget)) return "CheckBoxReader";
    if (dynamic_cast<ImageView*>(widget)) return "ImageViewReader";
    if (dynamic_cast<TextAtlas*>(widget)) return "TextAtlasReader";
    if (dynamic_cast<TextBMFont*>(widget)) return "TextBMFontReader";
    if (dynamic_cast<Text*>(widget)) return "TextReader";
    if (dynamic_cast<LoadingBar*>(widget)) return "LoadingBarReader";
    if (dynamic_cast<Slider*>(widget)) return "SliderReader";
    if (dynamic_cast<TextField*>(widget)) return "TextFieldReader";
    if (dynamic_cast<ListView*>(widget)) return "ListViewReader";
    if (dynamic_cast<PageView*>(widget)) return "PageViewReader";
    if (dynamic_cast<ScrollView*>(widget)) return "ScrollViewReader";
    if (dynamic_cast<Layout*>(widget)) return "LayoutReader";
    return "WidgetReader";
}

void GUIReader::registerCustomWidgetHandler(const std::string& className, vexel::Ref* target,
                                            CustomWidgetHandler handler)
{
    VX_SAFE_RETAIN(target);
    auto found = _customWidgetTargets.find(className);
    if (found != _customWidgetTargets.end()) VX_SAFE_RELEASE(found->second);
    _customWidgetTargets[className] = target;
    _customWidgetHandlers[className] = handler;
}

void GUIReader::callCustomWidgetHandler(const std::string& className, Widget* widget,
                                        const rapidjson::Value& customProperty) const
{
    const auto target = _customWidgetTargets.find(className);
    const auto handler = _customWidgetHandlers.find(className);
    if (target == _customWidgetTargets.end() || handler == _customWidgetHandlers.end()) return;
    if (target->second && handler->second) (target->second->*(handler->second))(className, widget, customProperty);
}

} // namespace vexelstudio
