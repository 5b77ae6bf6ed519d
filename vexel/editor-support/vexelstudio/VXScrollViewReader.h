#pragma once

#include "vexel/editor-support/vexelstudio/VXLayoutReader.h"

namespace vexelstudio {

// Fills a scroll view: the panel part, then the inner container's size, the direction and bouncing.
class ScrollViewReader : public LayoutReader {
public:
    static ScrollViewReader* getInstance();
    static vexel::Ref* createInstance();

    void setPropertiesFromJson(vexel::ui::Widget* widget, const rapidjson::Value& options) override;
    void setPropertiesFromBinaryTree(vexel::ui::Widget* widget, const BinaryTreeReader& reader,
                                     const BinaryTreeNode* options) override;
    flatbuffers::Offset<flatbuffers::Table> buildOptionsFromXml(const tinyxml2::XMLElement* element,
                                                                flatbuffers::FlatBufferBuilder* builder) override;
    void applyOptions(vexel::Node* node, const flatbuffers::Table* options) override;
    vexel::Node* createNodeFromOptions(const flatbuffers::Table* options) override;

protected:
    ScrollViewReader() = default;
    // "InnerNodeSize" of a scroll or list view element; false for other children.
    static bool readInnerSize(OptionsSize& size, const std::string& name, const tinyxml2::XMLElement* child);
};

flatbuffers::Offset<ScrollViewOptionsTable> createScrollViewOptionsTable(
    flatbuffers::FlatBufferBuilder& builder, flatbuffers::Offset<WidgetOptionsTable> widgetOptions,
    flatbuffers::Offset<FileData> backGroundImageData, bool clipAble, const OptionsColor* bgColor,
    const OptionsColor* bgStartColor, const OptionsColor* bgEndColor, int32_t colorType, uint8_t bgColorOpacity,
    const OptionsVec2* colorVector, const OptionsCapInsets* capInsets, const OptionsSize* scale9Size,
    bool backGroundScale9Enable, const OptionsSize* innerSize, int32_t direction, bool bounceEnable);

} // namespace vexelstudio
