#pragma once

#include <GLES2/gl2.h>

#include "vexel/core/VXRef.h"

namespace vexel {

// One GL array buffer of fixed size, for the 3D code's geometry. It keeps no copy of its contents,
// and nothing recreates it after a GL context loss.
class VertexBuffer : public Ref {
public:
    // Null when either number is not positive.
    static VertexBuffer* create(int sizePerVertex, int vertexNumber, GLenum usage = GL_STATIC_DRAW);

    // Writes `count` vertices from vertex `begin` (a negative begin counts as 0), clamped to the
    // buffer's end. False for no data or a non-positive count.
    bool updateVertices(const void* verts, int count, int begin);

    int getSizePerVertex() const { return _sizePerVertex; }
    int getVertexNumber() const { return _vertexNumber; }
    GLuint getVBO() const { return _vbo; }

    ~VertexBuffer() override;

protected:
    VertexBuffer() = default;
    bool init(int sizePerVertex, int vertexNumber, GLenum usage);

    int _sizePerVertex = 0;
    int _vertexNumber = 0;
    GLuint _vbo = 0;
    GLenum _usage = GL_STATIC_DRAW;
};

// One GL element array buffer of 16- or 32-bit indices, of fixed size.
class IndexBuffer : public Ref {
public:
    enum class IndexType {
        INDEX_16_BIT = 0,
        INDEX_32_BIT = 1,
    };

    // Null when `number` is below 1.
    static IndexBuffer* create(IndexType type, int number, GLenum usage = GL_STATIC_DRAW);

    // Writes `count` indices from index `begin`, clamped like VertexBuffer::updateVertices.
    bool updateIndices(const void* indices, int count, int begin);

    int getSizePerIndex() const { return _indexType == IndexType::INDEX_32_BIT ? 4 : 2; }
    IndexType getIndexType() const { return _indexType; }
    int getIndexNumber() const { return _indexNumber; }
    GLuint getVBO() const { return _vbo; }

    ~IndexBuffer() override;

protected:
    IndexBuffer() = default;
    bool init(IndexType type, int number, GLenum usage);

    IndexType _indexType = IndexType::INDEX_16_BIT;
    int _indexNumber = 0;
    GLuint _vbo = 0;
    GLenum _usage = GL_STATIC_DRAW;
};

} // namespace vexel
