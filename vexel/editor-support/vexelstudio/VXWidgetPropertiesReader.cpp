#include "vexel/editor-support/vexelstudio/VXWidgetPropertiesReader.h"

#include <cstring>

#include "vexel/core/VXDirector.h"
#include "vexel/core/VXLog.h"
#include "vexel/core/VXNumberUtils.h"
#include "vexel/editor-support/vexelstudio/VXActionManagerEx.h"
#include "vexel/editor-support/vexelstudio/VXBinaryTreeReader.h"
#include "vexel/editor-support/vexelstudio/VXGUIReader.h"
#include "vexel/editor-support/vexelstudio/VXJsonFieldReader.h"
#include "vexel/editor-support/vexelstudio/VXWidgetReader.h"
#include "vexel/scene/VXSpriteFrameCache.h"
#include "vexel/ui/VXLayout.h"
#include "vexel/ui/VXListView.h"
#include "vexel/ui/VXPageView.h"

using vexel::Size;
using vexel::ui::Widget;

namespace vexelstudio {
namespace {

bool isZeroSize(const Size& size) { return size.equals(Size(0, 0)); }

// The window size stands in for a design size that is missing or not positive.
void recordDesignSize(const std::string& fileName, float width, float height)
{
    const Size size = width <= 0 || height <= 0 ? vexel::Director::getInstance()->getWinSize() : Size(width, height);
    GUIReader::getInstance()->storeFileDesignSize(fileName, size);
}

// A zero-sized root panel takes the design size.
void sizeRootPanel(Widget* root, float width, float height)
{
    if (root && isZeroSize(root->getContentSize()) && dynamic_cast<vexel::ui::Layout*>(root))
        root->setContentSize(Size(width, height));
}

void addSpriteSheet(const std::string& plist)
{
    if (!plist.empty()) vexel::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(plist);
}

// The first child of an old-binary node with the name, or null.
const BinaryTreeNode* firstChildNamed(const BinaryTreeReader& tree, const BinaryTreeNode* node, const char* name)
{
    const BinaryTreeNode* children = node->getChildArray(tree);
    for (int i = 0; i < node->getChildNum(tree); ++i)
        if (std::strcmp(children[i].getName(tree), name) == 0) return &children[i];
    return nullptr;
}

} // namespace

bool WidgetPropertiesReader::enterNode()
{
    if (_depth >= kMostDepth) {
        if (!_reportedDepth) vexel::log("GUIReader: widgets nested deeper than %d are not read", kMostDepth);
        _reportedDepth = true;
        return false;
    }
    ++_depth;
    return true;
}

Widget* WidgetPropertiesReader::createWidgetFromJson(const rapidjson::Value& document, const std::string& directory,
                                                     const std::string& fileName)
{
    const JsonFieldReader& j = *JsonFieldReader::getInstance();
    filePath = directory;
    for (int i = 0; i < j.getArrayCount(document, "textures", 0); ++i) {
        const char* sheet = j.getStringFromArray(document, "textures", i, nullptr);
        if (sheet && *sheet) addSpriteSheet(WidgetReader::fileInUIDirectory(sheet));
    }
    const float width = j.getFloatValue(document, "designWidth", 0);
    const float height = j.getFloatValue(document, "designHeight", 0);
    recordDesignSize(fileName, width, height);

    Widget* root = widgetFromJson(j.getSubDictionary(document, "widgetTree"));
    sizeRootPanel(root, width, height);
    if (ActionManagerEx* actions = ActionManagerEx::getInstance())
        actions->initWithDictionary(fileName, j.getSubDictionary(document, "animation"), root);
    return root;
}

// ---- 0300

Widget* WidgetPropertiesReader0300::widgetFromJson(const rapidjson::Value& node)
{
    const JsonFieldReader& j = *JsonFieldReader::getInstance();
    const char* className = j.getStringValue(node, "classname", nullptr);
    if (!className) return nullptr;
    GUIReader* gui = GUIReader::getInstance();
    Widget* widget = gui->createWidgetByClassName(className);
    if (!widget || !enterNode()) return nullptr;

    const rapidjson::Value& options = j.getSubDictionary(node, "options");
    if (WidgetReaderProtocol* reader = gui->readerByName(GUIReader::readerClassName(className))) {
        setPropsFromJson(reader, widget, options);
    } else {
        // A custom class: the reader of its nearest known class, then its own handler.
        if (WidgetReaderProtocol* nearest = gui->readerByName(GUIReader::readerNameForWidget(widget)))
            setPropsFromJson(nearest, widget, options);
        rapidjson::Document custom;
        parseJsonDocument(custom, j.getStringValue(options, "customProperty", ""));
        setCustomPropsFromJson(className, widget, custom);
    }

    for (int i = 0; i < j.getArrayCount(node, "children", 0); ++i) {
        if (Widget* child = widgetFromJson(j.getArrayItem(node, "children", i))) attachChild(widget, child);
    }
    leaveNode();
    return widget;
}

void WidgetPropertiesReader0300::setPropsFromJson(WidgetReaderProtocol* reader, Widget* widget,
                                                  const rapidjson::Value& options)
{
    reader->setPropertiesFromJson(widget, options);
}

void WidgetPropertiesReader0300::setCustomPropsFromJson(const std::string& className, Widget* widget,
                                                        const rapidjson::Value& customProperty)
{
    GUIReader::getInstance()->callCustomWidgetHandler(className, widget, customProperty);
}

void WidgetPropertiesReader0300::attachChild(Widget* parent, Widget* child)
{
    using namespace vexel::ui;
    if (auto* pages = dynamic_cast<PageView*>(parent)) {
        // Every child is a page: one that is no layout gets a page of its own.
        if (auto* page = dynamic_cast<Layout*>(child))
            pages->addPage(page);
        else
            pages->addWidgetToPage(child, pages->getPages().size(), true);
    } else if (auto* list = dynamic_cast<ListView*>(parent)) {
        list->pushBackCustomItem(child);
    } else if (dynamic_cast<Layout*>(parent)) {
        parent->addChild(child);
    } else {
        // A plain widget's children are placed from its anchor point.
        if (child->getPositionType() == Widget::PositionType::PERCENT)
            child->setPositionPercent(child->getPositionPercent() + parent->getAnchorPoint());
        child->setPosition(child->getPosition() + parent->getAnchorPointInPoints());
        parent->addChild(child);
    }
}

Widget* WidgetPropertiesReader0300::createWidgetFromBinaryTree(const BinaryTreeReader& tree, const BinaryTreeNode* root,
                                                               const std::string& fileName)
{
    float width = 0, height = 0;
    Widget* rootWidget = nullptr;
    const BinaryTreeNode* children = root->getChildArray(tree);
    for (int i = 0; i < root->getChildNum(tree); ++i) {
        const BinaryTreeNode* child = &children[i];
        const std::string key = child->getName(tree);
        if (key == "textures") {
            const BinaryTreeNode* sheets = child->getChildArray(tree);
            for (int k = 0; k < child->getChildNum(tree); ++k)
                addSpriteSheet(WidgetReader::confinedName(sheets[k].getValue(tree)));
        } else if (key == "designWidth") {
            width = static_cast<float>(vexel::atofTruncated(child->getValue(tree)));
        } else if (key == "designHeight") {
            height = static_cast<float>(vexel::atofTruncated(child->getValue(tree)));
        } else if (key == "widgetTree") {
            recordDesignSize(fileName, width, height);
            if (child->getType(tree) == BinaryTreeNode::OBJECT) rootWidget = widgetFromBinaryTree(tree, child);
            sizeRootPanel(rootWidget, width, height);
        }
    }
    if (const BinaryTreeNode* animation = firstChildNamed(tree, root, "animation")) {
        if (ActionManagerEx* actions = ActionManagerEx::getInstance())
            actions->initWithBinary(fileName, rootWidget, tree, animation);
    }
    return rootWidget;
}

Widget* WidgetPropertiesReader0300::widgetFromBinaryTree(const BinaryTreeReader& tree, const BinaryTreeNode* node)
{
    GUIReader* gui = GUIReader::getInstance();
    std::string className;
    Widget* widget = nullptr;
    const BinaryTreeNode* childrenNode = nullptr;
    const BinaryTreeNode* options = nullptr;
    const BinaryTreeNode* entries = node->getChildArray(tree);
    for (int i = 0; i < node->getChildNum(tree); ++i) {
        const std::string key = entries[i].getName(tree);
        if (key == "classname") {
            const char* value = entries[i].getValue(tree);
            if (*value) {
                className = value;
                widget = gui->createWidgetByClassName(className);
            }
        } else if (key == "children") {
            childrenNode = &entries[i];
        } else if (key == "options") {
            options = &entries[i];
        }
    }
    if (!widget || !enterNode()) return nullptr;

    if (WidgetReaderProtocol* reader = gui->readerByName(GUIReader::readerClassName(className))) {
        if (options) setPropsFromBinaryTree(reader, widget, tree, options);
    } else {
        WidgetReaderProtocol* nearest = gui->readerByName(GUIReader::readerNameForWidget(widget));
        if (nearest && options) setPropsFromBinaryTree(nearest, widget, tree, options);
        const BinaryTreeNode* custom = options ? firstChildNamed(tree, options, "customProperty") : nullptr;
        rapidjson::Document document;
        parseJsonDocument(document, custom ? custom->getValue(tree) : "");
        setCustomPropsFromJson(className, widget, document);
    }

    if (childrenNode && childrenNode->getType(tree) == BinaryTreeNode::ARRAY) {
        const BinaryTreeNode* items = childrenNode->getChildArray(tree);
        for (int i = 0; i < childrenNode->getChildNum(tree); ++i) {
            if (items[i].getType(tree) != BinaryTreeNode::OBJECT) continue;
            if (Widget* child = widgetFromBinaryTree(tree, &items[i])) attachChild(widget, child);
        }
    }
    leaveNode();
    return widget;
}

void WidgetPropertiesReader0300::setPropsFromBinaryTree(WidgetReaderProtocol* reader, Widget* widget,
                                                        const BinaryTreeReader& tree, const BinaryTreeNode* options)
{
    reader->setPropertiesFromBinaryTree(widget, tree, options);
}

} // namespace vexelstudio
