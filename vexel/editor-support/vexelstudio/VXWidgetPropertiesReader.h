#pragma once

#include <string>

#include <rapidjson/document.h>

#include "vexel/core/VXLimits.h"
#include "vexel/core/VXRef.h"

namespace vexel {
namespace ui {
class Widget;
}
} // namespace vexel

namespace vexelstudio {

class BinaryTreeNode;
class BinaryTreeReader;
class WidgetReaderProtocol;

// Reads one UI file's document: loads its sprite sheets, records its design size, builds the widget
// tree and hands the file's UI actions to the action manager. The file reader makes one for each
// load, of the kind the file's version asks for.
class WidgetPropertiesReader : public vexel::Ref {
public:
    // Deeper widget trees are cut there (with a log line), so that reading one stays shallow.
    static constexpr int kMostDepth = vexel::limits::kMaxDocumentDepth;
    // A widget puts its children at most two levels below it (a scroll view's go into its inner
    // container), and a UI file builds no tree of other files: its nodes fit a node tree anywhere
    // in the upper half of one.
    static_assert(2 * kMostDepth <= vexel::limits::kMaxNodeDepth / 2, "a UI file's tree fits a node tree");

    ~WidgetPropertiesReader() override = default;

    virtual vexel::ui::Widget* createWidgetFromJson(const rapidjson::Value& document, const std::string& directory,
                                                    const std::string& fileName);
    virtual vexel::ui::Widget* widgetFromJson(const rapidjson::Value& node) = 0;
    virtual void setPropsFromJson(WidgetReaderProtocol* reader, vexel::ui::Widget* widget,
                                  const rapidjson::Value& options) = 0;
    virtual void setCustomPropsFromJson(const std::string& className, vexel::ui::Widget* widget,
                                        const rapidjson::Value& customProperty) = 0;
    virtual vexel::ui::Widget* createWidgetFromBinaryTree(const BinaryTreeReader& reader, const BinaryTreeNode* root,
                                                          const std::string& fileName) = 0;
    virtual vexel::ui::Widget* widgetFromBinaryTree(const BinaryTreeReader& reader, const BinaryTreeNode* node) = 0;
    virtual void setPropsFromBinaryTree(WidgetReaderProtocol* reader, vexel::ui::Widget* widget,
                                        const BinaryTreeReader& tree, const BinaryTreeNode* options) = 0;

protected:
    // Counts the nesting of the widget node being read; false (logged once per file) past the
    // deepest allowed.
    bool enterNode();
    void leaveNode() { --_depth; }

    // The directory of the UI file, ending with '/' or empty.
    std::string filePath;

private:
    int _depth = 0;
    bool _reportedDepth = false;
};

// The reader of files of version 0.2.5.0 and later, and of the older binary form: widgets and their
// readers come from the object factory by class name, and the widget readers read each node.
class WidgetPropertiesReader0300 : public WidgetPropertiesReader {
public:
    vexel::ui::Widget* widgetFromJson(const rapidjson::Value& node) override;
    void setPropsFromJson(WidgetReaderProtocol* reader, vexel::ui::Widget* widget,
                          const rapidjson::Value& options) override;
    void setCustomPropsFromJson(const std::string& className, vexel::ui::Widget* widget,
                                const rapidjson::Value& customProperty) override;
    vexel::ui::Widget* createWidgetFromBinaryTree(const BinaryTreeReader& reader, const BinaryTreeNode* root,
                                                  const std::string& fileName) override;
    vexel::ui::Widget* widgetFromBinaryTree(const BinaryTreeReader& reader, const BinaryTreeNode* node) override;
    void setPropsFromBinaryTree(WidgetReaderProtocol* reader, vexel::ui::Widget* widget, const BinaryTreeReader& tree,
                                const BinaryTreeNode* options) override;

    // How a child joins its parent: a page of a page view, an item of a list view, a child of any
    // other layout, or a child of a plain widget placed relative to the parent's anchor point.
    static void attachChild(vexel::ui::Widget* parent, vexel::ui::Widget* child);
};

// The reader of JSON files older than 0.2.5.0 (or without a version): a fixed list of classes, each
// read by an operation of its own with the older key set. It reads nothing of the binary form.
class WidgetPropertiesReader0250 : public WidgetPropertiesReader {
public:
    vexel::ui::Widget* widgetFromJson(const rapidjson::Value& node) override;
    void setPropsFromJson(WidgetReaderProtocol*, vexel::ui::Widget*, const rapidjson::Value&) override {}
    void setCustomPropsFromJson(const std::string&, vexel::ui::Widget*, const rapidjson::Value&) override {}
    vexel::ui::Widget* createWidgetFromBinaryTree(const BinaryTreeReader&, const BinaryTreeNode*,
                                                  const std::string&) override
    {
        return nullptr;
    }
    vexel::ui::Widget* widgetFromBinaryTree(const BinaryTreeReader&, const BinaryTreeNode*) override { return nullptr; }
    void setPropsFromBinaryTree(WidgetReaderProtocol*, vexel::ui::Widget*, const BinaryTreeReader&,
                                const BinaryTreeNode*) override
    {
    }

    virtual void readWidgetProps(vexel::ui::Widget* widget, const rapidjson::Value& options);
    virtual void readColorProps(vexel::ui::Widget* widget, const rapidjson::Value& options);
    virtual void readButtonProps(vexel::ui::Widget* widget, const rapidjson::Value& options);
    virtual void readCheckBoxProps(vexel::ui::Widget* widget, const rapidjson::Value& options);
    virtual void readImageViewProps(vexel::ui::Widget* widget, const rapidjson::Value& options);
    virtual void readLabelProps(vexel::ui::Widget* widget, const rapidjson::Value& options);
    virtual void readLabelAtlasProps(vexel::ui::Widget* widget, const rapidjson::Value& options);
    virtual void readLabelBMFontProps(vexel::ui::Widget* widget, const rapidjson::Value& options);
    virtual void readLoadingBarProps(vexel::ui::Widget* widget, const rapidjson::Value& options);
    virtual void readSliderProps(vexel::ui::Widget* widget, const rapidjson::Value& options);
    virtual void readTextFieldProps(vexel::ui::Widget* widget, const rapidjson::Value& options);
    virtual void readPanelProps(vexel::ui::Widget* widget, const rapidjson::Value& options);
    virtual void readScrollViewProps(vexel::ui::Widget* widget, const rapidjson::Value& options);

private:
    // A texture name of these files: as written for a merged sprite sheet (a sprite frame), else in
    // the file's directory; the empty text for a missing or empty name.
    std::string textureName(const rapidjson::Value& options, const char* key, int* resourceType) const;
};

} // namespace vexelstudio
