#pragma once

#include <GLES2/gl2.h>

#include <sys/types.h>
#include <vector>

#include "vexel/3d/VXBundle3DData.h"
#include "vexel/core/VXRef.h"

namespace vexel {

class IndexBuffer;
class VertexBuffer;

// The vertices that the parts of a 3D model share: one vertex buffer and its layout.
// (What the renderer reads of it; the 3D code builds it from model data.)
class MeshVertexData : public Ref {
public:
    static MeshVertexData* create(VertexBuffer* vertexBuffer, const std::vector<MeshVertexAttrib>& layout);
    ~MeshVertexData() override;

    VertexBuffer* getVertexBuffer() const { return _vertexBuffer; }
    ssize_t getMeshVertexAttribCount() const { return static_cast<ssize_t>(_attributes.size()); }
    const MeshVertexAttrib& getMeshVertexAttrib(ssize_t index) const { return _attributes[static_cast<size_t>(index)]; }

protected:
    MeshVertexData() = default;
    bool init(VertexBuffer* vertexBuffer, const std::vector<MeshVertexAttrib>& layout);

    VertexBuffer* _vertexBuffer = nullptr; // retained
    std::vector<MeshVertexAttrib> _attributes;
};

// One part of a 3D mesh: its 16-bit indices into the shared vertices.
class MeshIndexData : public Ref {
public:
    static MeshIndexData* create(IndexBuffer* indexBuffer, MeshVertexData* vertexData);
    ~MeshIndexData() override;

    IndexBuffer* getIndexBuffer() const { return _indexBuffer; }
    VertexBuffer* getVertexBuffer() const;
    MeshVertexData* getMeshVertexData() const { return _vertexData; }

protected:
    MeshIndexData() = default;
    bool init(IndexBuffer* indexBuffer, MeshVertexData* vertexData);

    IndexBuffer* _indexBuffer = nullptr;  // retained
    MeshVertexData* _vertexData = nullptr; // retained
};

} // namespace vexel
