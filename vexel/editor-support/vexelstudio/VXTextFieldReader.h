#pragma once

#include "vexel/editor-support/vexelstudio/VXWidgetOptions.h"
#include "vexel/editor-support/vexelstudio/VXWidgetReader.h"

namespace vexelstudio {

// Fills a text field: placeholder, text, font name and size, touch area, maximum length and
// password mode.
class TextFieldReader : public WidgetReader {
public:
    static TextFieldReader* getInstance();
    static vexel::Ref* createInstance();

    void setPropertiesFromJson(vexel::ui::Widget* widget, const rapidjson::Value& options) override;
    void setPropertiesFromBinaryTree(vexel::ui::Widget* widget, const BinaryTreeReader& reader,
                                     const BinaryTreeNode* options) override;
    flatbuffers::Offset<flatbuffers::Table> buildOptionsFromXml(const tinyxml2::XMLElement* element,
                                                                flatbuffers::FlatBufferBuilder* builder) override;
    void applyOptions(vexel::Node* node, const flatbuffers::Table* options) override;
    vexel::Node* createNodeFromOptions(const flatbuffers::Table* options) override;

private:
    TextFieldReader() = default;
};

flatbuffers::Offset<TextFieldOptionsTable> createTextFieldOptionsTable(
    flatbuffers::FlatBufferBuilder& builder, flatbuffers::Offset<WidgetOptionsTable> widgetOptions,
    flatbuffers::Offset<FileData> fontResource, flatbuffers::Offset<flatbuffers::String> fontName, int32_t fontSize,
    flatbuffers::Offset<flatbuffers::String> text, flatbuffers::Offset<flatbuffers::String> placeHolder,
    bool passwordEnable, flatbuffers::Offset<flatbuffers::String> passwordStyleText, bool maxLengthEnable,
    int32_t maxLength, int32_t reserved10, int32_t reserved11, bool isCustomSize);

} // namespace vexelstudio
