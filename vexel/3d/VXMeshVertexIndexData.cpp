#include "vexel/3d/VXMeshVertexIndexData.h"

#include <new>

#include "vexel/renderer/VXVertexIndexBuffer.h"

namespace vexel {

MeshVertexData* MeshVertexData::create(VertexBuffer* vertexBuffer, const std::vector<MeshVertexAttrib>& layout)
{
    return createAutoreleased(new (std::nothrow) MeshVertexData(),
                              [&](MeshVertexData* d) { return d->init(vertexBuffer, layout); });
}

bool MeshVertexData::init(VertexBuffer* vertexBuffer, const std::vector<MeshVertexAttrib>& layout)
{
    if (!vertexBuffer) return false;
    _vertexBuffer = vertexBuffer;
    _vertexBuffer->retain();
    _attributes = layout;
    return true;
}

MeshVertexData::~MeshVertexData()
{
    VX_SAFE_RELEASE(_vertexBuffer);
}

MeshIndexData* MeshIndexData::create(IndexBuffer* indexBuffer, MeshVertexData* vertexData)
{
    return createAutoreleased(new (std::nothrow) MeshIndexData(),
                              [&](MeshIndexData* d) { return d->init(indexBuffer, vertexData); });
}

bool MeshIndexData::init(IndexBuffer* indexBuffer, MeshVertexData* vertexData)
{
    if (!indexBuffer || !vertexData) return false;
    _indexBuffer = indexBuffer;
    _indexBuffer->retain();
    _vertexData = vertexData;
    _vertexData->retain();
    return true;
}

MeshIndexData::~MeshIndexData()
{
    VX_SAFE_RELEASE(_indexBuffer);
    VX_SAFE_RELEASE(_vertexData);
}

VertexBuffer* MeshIndexData::getVertexBuffer() const
{
    return _vertexData ? _vertexData->getVertexBuffer() : nullptr;
}

} // namespace vexel
