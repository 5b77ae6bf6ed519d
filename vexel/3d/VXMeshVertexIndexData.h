#pragma once

#include <GLES2/gl2.h>

#include <string>
#include <sys/types.h>
#include <vector>

#include "vexel/3d/VXAABB.h"
#include "vexel/3d/VXBundle3DData.h"
#include "vexel/core/VXRef.h"
#include "vexel/core/VXVector.h"

namespace vexel {

class IndexBuffer;
class MeshVertexData;
class VertexBuffer;
class VertexData;

// One part of a 3D mesh: a 16-bit index buffer into the vertices of its MeshVertexData, its
// primitive, its model-space box and its id. What a Mesh draws.
class MeshIndexData : public Ref {
public:
    // Retains the index buffer (null for a part without indices); the vertex data is the owner,
    // which is not retained.
    static MeshIndexData* create(const std::string& id, MeshVertexData* vertexData, IndexBuffer* indexBuffer,
                                 const AABB& aabb);
    ~MeshIndexData() override;

    IndexBuffer* getIndexBuffer() const { return _indexBuffer; }
    // The owner's vertex buffer; it stays valid while this part lives, also after the owner is gone.
    VertexBuffer* getVertexBuffer() const { return _vertexBuffer; }
    // Null once the owner is gone.
    MeshVertexData* getMeshVertexData() const { return _vertexData; }
    GLenum getPrimitiveType() const { return _primitiveType; }
    void setPrimitiveType(GLenum primitive) { _primitiveType = primitive; }
    const AABB& getAABB() const { return _aabb; }
    const std::string& getId() const { return _id; }

protected:
    friend class MeshVertexData;
    MeshIndexData() = default;

    IndexBuffer* _indexBuffer = nullptr;   // retained
    MeshVertexData* _vertexData = nullptr; // the owner, cleared when it dies
    VertexBuffer* _vertexBuffer = nullptr; // retained
    AABB _aabb;
    std::string _id;
    GLenum _primitiveType = GL_TRIANGLES;
};

// The vertices of one model mesh on the GPU: one static vertex buffer with its attribute layout and
// one MeshIndexData per part, shared by every Mesh and Sprite3D that shows the model.
class MeshVertexData : public Ref {
public:
    // Null (logged) for a mesh without whole vertices or with an index past them.
    static MeshVertexData* create(const MeshData& meshdata);
    ~MeshVertexData() override;

    VertexBuffer* getVertexBuffer() const { return _vertexBuffer; }
    VertexData* getVertexData() const { return _vertexData; }
    ssize_t getMeshVertexAttribCount() const { return static_cast<ssize_t>(_attribs.size()); }
    // The index must be below the count.
    const MeshVertexAttrib& getMeshVertexAttrib(ssize_t index) const { return _attribs[static_cast<size_t>(index)]; }
    bool hasVertexAttrib(int attrib) const;

    ssize_t getMeshIndexDataCount() const { return _indexs.size(); }
    // Null outside the list.
    MeshIndexData* getMeshIndexDataByIndex(ssize_t index) const { return _indexs.at(index); }
    // The first part with that id, or null.
    MeshIndexData* findIndexDataById(const std::string& id) const;

protected:
    MeshVertexData() = default;
    bool init(const MeshData& meshdata);

    VertexData* _vertexData = nullptr;     // retained
    VertexBuffer* _vertexBuffer = nullptr; // retained
    Vector<MeshIndexData*> _indexs;
    std::vector<MeshVertexAttrib> _attribs;
};

} // namespace vexel
