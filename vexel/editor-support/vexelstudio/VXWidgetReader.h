#pragma once

#include <functional>
#include <string>

#include <rapidjson/document.h>

#include "vexel/core/VXRef.h"
#include "vexel/math/VXGeometry.h"
#include "vexel/math/VXTypes.h"

namespace tinyxml2 {
class XMLElement;
}
namespace flatbuffers {
class FlatBufferBuilder;
class Table;
template <typename T>
struct Offset;
} // namespace flatbuffers

namespace vexel {
class Node;
namespace ui {
class Widget;
}
} // namespace vexel

namespace vexelstudio {

class BinaryTreeReader;
class BinaryTreeNode;
struct LayoutComponentOptionsTable;

class WidgetReaderProtocol {
public:
    virtual ~WidgetReaderProtocol() = default;
    virtual void setPropertiesFromJson(vexel::ui::Widget* widget, const rapidjson::Value& options) = 0;
    virtual void setPropertiesFromBinaryTree(vexel::ui::Widget* widget, const BinaryTreeReader& reader,
                                             const BinaryTreeNode* options) = 0;
};

// Also the base of the node readers of the skeletal-animation formats.
class NodeReaderProtocol {
public:
    virtual ~NodeReaderProtocol() = default;
    virtual flatbuffers::Offset<flatbuffers::Table> buildOptionsFromXml(const tinyxml2::XMLElement* element,
                                                                        flatbuffers::FlatBufferBuilder* builder) = 0;
    virtual void applyOptions(vexel::Node* node, const flatbuffers::Table* options) = 0;
    virtual vexel::Node* createNodeFromOptions(const flatbuffers::Table* options) = 0;
};

// The base of every widget reader: copies the properties all widgets share from one node of an
// editor UI description (a JSON object, a node of the older binary form, or an XML element turned
// into a WidgetOptionsTable) onto a widget. One instance per reader class for the whole process.
class WidgetReader : public vexel::Ref, public WidgetReaderProtocol, public NodeReaderProtocol {
public:
    static WidgetReader* getInstance();
    // The object factory's creation function of "WidgetReader": answers the singleton.
    static vexel::Ref* createInstance();

    // A file that a UI file names, in the directory of the UI file being read
    // (GUIReader::getFilePath). A name that is absolute or climbs with ".." is refused (logged, empty
    // text): UI files may come by hot update and must not choose files outside the game's folders.
    static std::string fileInUIDirectory(const std::string& name);
    // A name that a UI file gives and that may name a file (a font): itself when it is a plain
    // relative name, else the empty text (logged).
    static std::string confinedName(const std::string& name);
    // A font name of a UI file: the file of that name beside the UI file when it exists, else the
    // name itself (a system font name); names outside the game's folders are refused.
    static std::string fontInUIDirectory(const std::string& name);

    ~WidgetReader() override = default;

    void setPropertiesFromJson(vexel::ui::Widget* widget, const rapidjson::Value& options) override;
    virtual void setColorPropertiesFromJson(vexel::ui::Widget* widget, const rapidjson::Value& options);
    void setPropertiesFromBinaryTree(vexel::ui::Widget* widget, const BinaryTreeReader& reader,
                                     const BinaryTreeNode* options) override;
    flatbuffers::Offset<flatbuffers::Table> buildOptionsFromXml(const tinyxml2::XMLElement* element,
                                                                flatbuffers::FlatBufferBuilder* builder) override;
    void applyOptions(vexel::Node* node, const flatbuffers::Table* options) override;
    vexel::Node* createNodeFromOptions(const flatbuffers::Table* options) override;
    // The common node options of an editor XML element as a WidgetOptionsTable, shared with the
    // plain-node readers (which leave the callback type and name out).
    static flatbuffers::Offset<flatbuffers::Table> buildNodeOptionsFromXml(const tinyxml2::XMLElement* element,
                                                                          flatbuffers::FlatBufferBuilder* builder,
                                                                          bool readsCallbacks);
    // The layout-component part of the common node options, bound to the node's layout component.
    static void applyLayoutComponentOptions(vexel::Node* node, const LayoutComponentOptionsTable* layout);

    // The texture-path rules: type 1 (sprite frame) answers the name itself, type 0 (local file)
    // fileInUIDirectory of the name, any other type the empty text.
    std::string texturePathFromJson(const rapidjson::Value& object, const char* key, int resourceType) const;
    // The entry's first child is the file name (shorter than 3 characters: none).
    std::string texturePathFromBinaryTree(const BinaryTreeReader& reader, const BinaryTreeNode* entry,
                                          int resourceType) const;
    // The entry's third child holds the resource type; an entry with fewer children has type 0.
    int resourceTypeFromBinaryTree(const BinaryTreeReader& reader, const BinaryTreeNode* entry) const;
    // A texture reference of a widget's options: the JSON sub-object under the key ("path" and
    // "resourceType", default 0), or an old-binary entry (path, plist file and type, in this order;
    // an entry with fewer than three children is absent). Answers the file name and sets the type.
    std::string textureFromJson(const rapidjson::Value& options, const char* key, int* resourceType) const;
    std::string textureFromBinaryTree(const BinaryTreeReader& reader, const BinaryTreeNode* entry, int* resourceType) const;
    // "Type" of an XML file reference: "Normal" and "Default" 0, "MarkedSubImage" 1 outside the
    // simulator, anything else 1.
    int getResourceType(const std::string& type) const;

    // The opening and closing steps of one old-binary pass, and the keys every pass reads (the
    // common keys, the layout parameter and the colour keys). Answers false for a key it does not
    // know, so that a derived reader's own ladder goes on with it.
    void openBasicProperties(vexel::ui::Widget* widget);
    void closeBasicProperties(vexel::ui::Widget* widget);
    bool readBasicProperty(vexel::ui::Widget* widget, const BinaryTreeReader& reader, const BinaryTreeNode* entry);
    bool readColorProperty(vexel::ui::Widget* widget, const BinaryTreeReader& reader, const BinaryTreeNode* entry);
    // One walk of a derived reader's old-binary pass: each entry of the options node goes to the basic
    // keys, then the colour keys, then the reader's own (key, value, entry).
    using OwnBinaryKey = std::function<void(const std::string& key, const char* value, const BinaryTreeNode* entry)>;
    void walkBinaryOptions(vexel::ui::Widget* widget, const BinaryTreeReader& reader, const BinaryTreeNode* options,
                           const OwnBinaryKey& own);

    // Converters of the old binary form's value texts.
    std::function<int(const char*)> textToInt;
    std::function<bool(const char*)> textToBool;
    std::function<float(const char*)> textToFloat;

protected:
    WidgetReader();

    void readLayoutParameter(vexel::ui::Widget* widget, const BinaryTreeReader& reader, const BinaryTreeNode* node);

    vexel::Vec2 recordedSizePercent;
    vexel::Vec2 recordedPositionPercent;
    vexel::Size recordedSize;
    vexel::Color3B recordedColor;
    int recordedOpacity = 255;
    vexel::Vec2 recordedPosition;
    // Set by the layout reader: the size follows the window.
    bool adaptToScreen = false;
    vexel::Vec2 recordedAnchorPoint;
};

} // namespace vexelstudio
