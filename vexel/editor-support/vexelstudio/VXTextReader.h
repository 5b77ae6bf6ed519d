#pragma once

#include "vexel/editor-support/vexelstudio/VXWidgetOptions.h"
#include "vexel/editor-support/vexelstudio/VXWidgetReader.h"

namespace vexelstudio {

// Fills a text: string, font (a font file beside the UI file, else a system font), size, text area,
// alignments and touch scaling; outline, shadow and glyph colour in the options form.
class TextReader : public WidgetReader {
public:
    static TextReader* getInstance();
    static vexel::Ref* createInstance();

    void setPropertiesFromJson(vexel::ui::Widget* widget, const rapidjson::Value& options) override;
    void setPropertiesFromBinaryTree(vexel::ui::Widget* widget, const BinaryTreeReader& reader,
                                     const BinaryTreeNode* options) override;
    flatbuffers::Offset<flatbuffers::Table> buildOptionsFromXml(const tinyxml2::XMLElement* element,
                                                                flatbuffers::FlatBufferBuilder* builder) override;
    void applyOptions(vexel::Node* node, const flatbuffers::Table* options) override;
    vexel::Node* createNodeFromOptions(const flatbuffers::Table* options) override;

private:
    TextReader() = default;
};

flatbuffers::Offset<TextOptionsTable> createTextOptionsTable(
    flatbuffers::FlatBufferBuilder& builder, flatbuffers::Offset<WidgetOptionsTable> widgetOptions,
    flatbuffers::Offset<FileData> fontResource, flatbuffers::Offset<flatbuffers::String> fontName, int32_t fontSize,
    flatbuffers::Offset<flatbuffers::String> text, int32_t areaWidth, int32_t areaHeight, int32_t hAlignment,
    int32_t vAlignment, bool touchScaleEnabled, bool isCustomSize, bool outlineEnabled, const OptionsColor* outlineColor,
    int32_t outlineSize, bool shadowEnabled, const OptionsColor* shadowColor, float shadowOffsetX, float shadowOffsetY,
    int32_t shadowBlurRadius);

} // namespace vexelstudio
