#pragma once

#include <GLES2/gl2.h>

#include <map>
#include <utility>

#include "vexel/core/VXRef.h"

namespace vexel {

class VertexBuffer;

// Where one attribute lies in the vertices of a buffer.
struct VertexStreamAttribute {
    bool normalize = false;
    int offset = 0;   // bytes inside a vertex
    int semantic = 0; // the fixed attribute location: 0 position, 1 colour, 2 texture coordinates ...
    GLenum type = GL_FLOAT;
    int size = 0;     // components
};

// Maps attribute semantics to the vertex buffers that feed them.
class VertexData : public Ref {
public:
    static VertexData* create();

    // Replaces (or adds) the stream of the attribute's semantic. False for a null buffer.
    bool setStream(VertexBuffer* buffer, const VertexStreamAttribute& stream);
    // Null when the semantic has no stream.
    VertexBuffer* getStreamBuffer(int semantic) const;
    const VertexStreamAttribute* getStreamAttribute(int semantic) const;
    int getVertexStreamCount() const { return static_cast<int>(_vertexStreams.size()); }

    // Enables the streams' attribute arrays and points each at its buffer.
    void use();

    ~VertexData() override;

protected:
    VertexData() = default;

    std::map<int, std::pair<VertexBuffer*, VertexStreamAttribute>> _vertexStreams;
};

} // namespace vexel
