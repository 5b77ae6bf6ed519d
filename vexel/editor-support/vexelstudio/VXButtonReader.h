#pragma once

#include "vexel/editor-support/vexelstudio/VXWidgetOptions.h"
#include "vexel/editor-support/vexelstudio/VXWidgetReader.h"

namespace vexelstudio {

// Fills a button: its three images, nine-slice cap insets and size, and its title (text, colour,
// font, size; outline and shadow in the options form).
class ButtonReader : public WidgetReader {
public:
    static ButtonReader* getInstance();
    static vexel::Ref* createInstance();

    void setPropertiesFromJson(vexel::ui::Widget* widget, const rapidjson::Value& options) override;
    void setPropertiesFromBinaryTree(vexel::ui::Widget* widget, const BinaryTreeReader& reader,
                                     const BinaryTreeNode* options) override;
    flatbuffers::Offset<flatbuffers::Table> buildOptionsFromXml(const tinyxml2::XMLElement* element,
                                                                flatbuffers::FlatBufferBuilder* builder) override;
    void applyOptions(vexel::Node* node, const flatbuffers::Table* options) override;
    vexel::Node* createNodeFromOptions(const flatbuffers::Table* options) override;

private:
    ButtonReader() = default;
};

flatbuffers::Offset<ButtonOptionsTable> createButtonOptionsTable(
    flatbuffers::FlatBufferBuilder& builder, flatbuffers::Offset<WidgetOptionsTable> widgetOptions,
    flatbuffers::Offset<FileData> normalData, flatbuffers::Offset<FileData> pressedData,
    flatbuffers::Offset<FileData> disabledData, flatbuffers::Offset<FileData> fontResource,
    flatbuffers::Offset<flatbuffers::String> text, flatbuffers::Offset<flatbuffers::String> fontName, int32_t fontSize,
    const OptionsColor* textColor, const OptionsCapInsets* capInsets, const OptionsSize* scale9Size, bool scale9Enabled,
    bool displayState, bool outlineEnabled, const OptionsColor* outlineColor, int32_t outlineSize, bool shadowEnabled,
    const OptionsColor* shadowColor, float shadowOffsetX, float shadowOffsetY, int32_t shadowBlurRadius);

} // namespace vexelstudio
