#pragma once

#include "vexel/editor-support/vexelstudio/VXWidgetOptions.h"
#include "vexel/editor-support/vexelstudio/VXWidgetReader.h"

namespace vexelstudio {

// Fills an image view: its image and, nine-sliced, its size and cap insets.
class ImageViewReader : public WidgetReader {
public:
    static ImageViewReader* getInstance();
    static vexel::Ref* createInstance();

    void setPropertiesFromJson(vexel::ui::Widget* widget, const rapidjson::Value& options) override;
    void setPropertiesFromBinaryTree(vexel::ui::Widget* widget, const BinaryTreeReader& reader,
                                     const BinaryTreeNode* options) override;
    flatbuffers::Offset<flatbuffers::Table> buildOptionsFromXml(const tinyxml2::XMLElement* element,
                                                                flatbuffers::FlatBufferBuilder* builder) override;
    void applyOptions(vexel::Node* node, const flatbuffers::Table* options) override;
    vexel::Node* createNodeFromOptions(const flatbuffers::Table* options) override;

private:
    ImageViewReader() = default;
};

} // namespace vexelstudio
