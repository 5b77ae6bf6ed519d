#pragma once

#include <string>

#include "vexel/editor-support/vexelstudio/VXReaderSupport.h"
#include "vexel/editor-support/vexelstudio/VXWidgetOptions.h"
#include "vexel/editor-support/vexelstudio/VXWidgetReader.h"

namespace vexel {
namespace ui {
class Layout;
}
} // namespace vexel

namespace vexelstudio {

// Fills a panel: background colour (none, solid or gradient along a vector, with opacity),
// background image (plain or nine-sliced), clipping and layout type. The base of the scroll view,
// list view and page view readers, which read the panel part of their widgets through it.
class LayoutReader : public WidgetReader {
public:
    static LayoutReader* getInstance();
    static vexel::Ref* createInstance();

    void setPropertiesFromJson(vexel::ui::Widget* widget, const rapidjson::Value& options) override;
    void setPropertiesFromBinaryTree(vexel::ui::Widget* widget, const BinaryTreeReader& reader,
                                     const BinaryTreeNode* options) override;
    flatbuffers::Offset<flatbuffers::Table> buildOptionsFromXml(const tinyxml2::XMLElement* element,
                                                                flatbuffers::FlatBufferBuilder* builder) override;
    void applyOptions(vexel::Node* node, const flatbuffers::Table* options) override;
    vexel::Node* createNodeFromOptions(const flatbuffers::Table* options) override;

protected:
    LayoutReader() = default;

    // The panel part of an editor element, which the scroll view and list view elements share.
    struct PanelElement {
        bool clipAble = false;
        OptionsColor bgColor{255, 0, 0, 0};
        OptionsColor bgStartColor{255, 0, 0, 0};
        OptionsColor bgEndColor{255, 0, 0, 0};
        int colorType = 0;
        uint8_t bgColorOpacity = 255;
        OptionsVec2 colorVector{0, -0.5f};
        float capInsets[4] = {0, 0, 0, 0};
        OptionsSize scale9Size{0, 0};
        bool scale9Enabled = false;
        OptionsFileEntry image;
        OptionsCapInsets capInsetsOption() const { return OptionsCapInsets(capInsets[0], capInsets[1], capInsets[2], capInsets[3]); }
    };
    // False for an attribute or child that is not the panel's.
    static bool readPanelAttribute(PanelElement& panel, const std::string& name, const char* value);
    static bool readPanelChild(PanelElement& panel, const std::string& name, const tinyxml2::XMLElement* child,
                               flatbuffers::FlatBufferBuilder& builder);
    // A panel table's first steps (clipping, colours, image, the widget's own colour) and its size
    // once the common options are in. The scroll and list view tables begin with the same fields.
    static void applyPanelOptions(vexel::ui::Layout* panel, const LayoutOptionsTable* options);
    static void applyPanelSize(vexel::ui::Layout* panel, const LayoutOptionsTable* options);
};

flatbuffers::Offset<LayoutOptionsTable> createLayoutOptionsTable(
    flatbuffers::FlatBufferBuilder& builder, flatbuffers::Offset<WidgetOptionsTable> widgetOptions,
    flatbuffers::Offset<FileData> backGroundImageData, bool clipAble, const OptionsColor* bgColor,
    const OptionsColor* bgStartColor, const OptionsColor* bgEndColor, int32_t colorType, uint8_t bgColorOpacity,
    const OptionsVec2* colorVector, const OptionsCapInsets* capInsets, const OptionsSize* scale9Size,
    bool backGroundScale9Enable);

} // namespace vexelstudio
