#pragma once

// The readers of the binary export's plain node kinds: each turns an editor XML element into its
// options table and makes or configures a node from such a table. Registered with the object
// factory under their class names; one instance of each for the whole process.
#include "vexel/core/VXRef.h"
#include "vexel/editor-support/vexelstudio/VXWidgetReader.h"

namespace vexelstudio {

struct WidgetOptionsTable;

#define VX_NODE_READER_CLASS(Reader)                                                                              \
    class Reader : public vexel::Ref, public NodeReaderProtocol {                                                  \
    public:                                                                                                        \
        static Reader* getInstance();                                                                              \
        static vexel::Ref* createInstance();                                                                       \
        flatbuffers::Offset<flatbuffers::Table> buildOptionsFromXml(const tinyxml2::XMLElement* element,           \
                                                                    flatbuffers::FlatBufferBuilder* builder) override; \
        void applyOptions(vexel::Node* node, const flatbuffers::Table* options) override;                         \
        vexel::Node* createNodeFromOptions(const flatbuffers::Table* options) override;                           \
    };

// A plain Node: the common options every other reader applies through it.
VX_NODE_READER_CLASS(NodeReader)
// A plain Node with its options wrapped in a table of its own.
VX_NODE_READER_CLASS(SingleNodeReader)
VX_NODE_READER_CLASS(SpriteReader)
VX_NODE_READER_CLASS(ParticleReader)
VX_NODE_READER_CLASS(GameMapReader)

#undef VX_NODE_READER_CLASS

// The text of the label a tile map with tiles of no tileset is replaced by.
constexpr const char* kTMXLayerErrorFormat = "Some error of gid are in TMX Layer '%s'";

} // namespace vexelstudio
