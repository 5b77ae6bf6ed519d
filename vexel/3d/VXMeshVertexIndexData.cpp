#include "vexel/3d/VXMeshVertexIndexData.h"

#include <new>

#include "vexel/core/VXLog.h"
#include "vexel/renderer/VXVertexIndexBuffer.h"
#include "vexel/renderer/VXVertexIndexData.h"

namespace vexel {

MeshIndexData* MeshIndexData::create(const std::string& id, MeshVertexData* vertexData, IndexBuffer* indexBuffer,
                                     const AABB& aabb)
{
    auto* data = new (std::nothrow) MeshIndexData();
    if (!data) return nullptr;
    data->_id = id;
    data->_vertexData = vertexData;
    data->_vertexBuffer = vertexData ? vertexData->getVertexBuffer() : nullptr;
    VX_SAFE_RETAIN(data->_vertexBuffer);
    data->_indexBuffer = indexBuffer;
    VX_SAFE_RETAIN(indexBuffer);
    data->_aabb = aabb;
    data->autorelease();
    return data;
}

MeshIndexData::~MeshIndexData()
{
    VX_SAFE_RELEASE(_indexBuffer);
    VX_SAFE_RELEASE(_vertexBuffer);
}

MeshVertexData* MeshVertexData::create(const MeshData& meshdata)
{
    return createAutoreleased(new (std::nothrow) MeshVertexData(), [&](MeshVertexData* d) { return d->init(meshdata); });
}

bool MeshVertexData::init(const MeshData& meshdata)
{
    const int stride = meshdata.getPerVertexSize();
    const size_t vertexCount = meshdata.getVertexCount();
    if (vertexCount == 0) {
        log("MeshVertexData: a mesh without whole vertices");
        return false;
    }
    if (!meshdata.indicesWithinVertices()) {
        log("MeshVertexData: a mesh part names a vertex past its %zu vertices", vertexCount);
        return false;
    }
    _vertexBuffer = VertexBuffer::create(stride, static_cast<int>(vertexCount), GL_STATIC_DRAW);
    _vertexData = VertexData::create();
    if (!_vertexBuffer || !_vertexData) {
        _vertexBuffer = nullptr;
        _vertexData = nullptr;
        return false;
    }
    _vertexBuffer->retain();
    _vertexData->retain();

    int offset = 0;
    for (const MeshVertexAttrib& attribute : meshdata.attributes) {
        VertexStreamAttribute stream;
        stream.normalize = false;
        stream.offset = offset;
        stream.semantic = attribute.vertexAttrib;
        stream.type = attribute.type;
        stream.size = attribute.size;
        _vertexData->setStream(_vertexBuffer, stream);
        offset += attribute.attribSizeBytes;
    }
    _attribs = meshdata.attributes;
    _vertexBuffer->updateVertices(meshdata.vertices.data(), static_cast<int>(vertexCount), 0);

    const bool boxesGiven = meshdata.partAABBs.size() == meshdata.partIndices.size();
    for (size_t i = 0; i < meshdata.partIndices.size(); ++i) {
        const std::vector<unsigned short>& indices = meshdata.partIndices[i];
        const std::string id = i < meshdata.partIds.size() ? meshdata.partIds[i] : std::string();
        // A part without indices keeps its place and id, with no buffer: it draws nothing.
        IndexBuffer* indexBuffer = indices.empty() ? nullptr
            : IndexBuffer::create(IndexBuffer::IndexType::INDEX_16_BIT, static_cast<int>(indices.size()), GL_STATIC_DRAW);
        if (indexBuffer) indexBuffer->updateIndices(indices.data(), static_cast<int>(indices.size()), 0);
        const AABB box = boxesGiven ? meshdata.partAABBs[i] : calculateAABB(meshdata.vertices, stride, indices);
        if (MeshIndexData* part = MeshIndexData::create(id, this, indexBuffer, box)) _indexs.pushBack(part);
    }
    return true;
}

MeshVertexData::~MeshVertexData()
{
    for (MeshIndexData* part : _indexs) part->_vertexData = nullptr;
    _indexs.clear();
    VX_SAFE_RELEASE(_vertexData);
    VX_SAFE_RELEASE(_vertexBuffer);
}

bool MeshVertexData::hasVertexAttrib(int attrib) const
{
    for (const MeshVertexAttrib& attribute : _attribs) {
        if (attribute.vertexAttrib == attrib) return true;
    }
    return false;
}

MeshIndexData* MeshVertexData::findIndexDataById(const std::string& id) const
{
    for (MeshIndexData* part : _indexs) {
        if (part->getId() == id) return part;
    }
    return nullptr;
}

} // namespace vexel
