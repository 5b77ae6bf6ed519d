#pragma once

#include "vexel/editor-support/vexelstudio/VXScrollViewReader.h"

namespace vexelstudio {

// Fills a list view: the scroll view part, then the list's direction, its items' alignment and the
// margin between them.
class ListViewReader : public ScrollViewReader {
public:
    static ListViewReader* getInstance();
    static vexel::Ref* createInstance();

    void setPropertiesFromJson(vexel::ui::Widget* widget, const rapidjson::Value& options) override;
    void setPropertiesFromBinaryTree(vexel::ui::Widget* widget, const BinaryTreeReader& reader,
                                     const BinaryTreeNode* options) override;
    flatbuffers::Offset<flatbuffers::Table> buildOptionsFromXml(const tinyxml2::XMLElement* element,
                                                                flatbuffers::FlatBufferBuilder* builder) override;
    void applyOptions(vexel::Node* node, const flatbuffers::Table* options) override;
    vexel::Node* createNodeFromOptions(const flatbuffers::Table* options) override;

private:
    ListViewReader() = default;
};

flatbuffers::Offset<ListViewOptionsTable> createListViewOptionsTable(
    flatbuffers::FlatBufferBuilder& builder, flatbuffers::Offset<WidgetOptionsTable> widgetOptions,
    flatbuffers::Offset<FileData> backGroundImageData, bool clipAble, const OptionsColor* bgColor,
    const OptionsColor* bgStartColor, const OptionsColor* bgEndColor, int32_t colorType, uint8_t bgColorOpacity,
    const OptionsVec2* colorVector, const OptionsCapInsets* capInsets, const OptionsSize* scale9Size,
    bool backGroundScale9Enable, const OptionsSize* innerSize, int32_t direction, bool bounceEnable,
    int32_t itemMargin, flatbuffers::Offset<flatbuffers::String> directionType,
    flatbuffers::Offset<flatbuffers::String> horizontalType, flatbuffers::Offset<flatbuffers::String> verticalType);

} // namespace vexelstudio
