#include "vexel/renderer/VXVertexIndexBuffer.h"

#include <new>

namespace vexel {

namespace {

// Clamps an update of `count` elements from `begin` to a buffer of `capacity` elements; answers
// the number of elements to write (not positive when there is nothing to write).
int clampBufferUpdate(int& begin, int count, int capacity)
{
    if (begin < 0) begin = 0;
    if (begin >= capacity) return 0;
    if (count > capacity - begin) count = capacity - begin;
    return count;
}

GLuint makeGLBuffer(GLenum target, GLsizeiptr bytes, GLenum usage)
{
    GLuint vbo = 0;
    glGenBuffers(1, &vbo);
    glBindBuffer(target, vbo);
    glBufferData(target, bytes, nullptr, usage);
    glBindBuffer(target, 0);
    return vbo;
}

void deleteGLBuffer(GLuint& vbo)
{
    if (vbo && glIsBuffer(vbo)) glDeleteBuffers(1, &vbo);
    vbo = 0;
}

} // namespace

VertexBuffer* VertexBuffer::create(int sizePerVertex, int vertexNumber, GLenum usage)
{
    return createAutoreleased(new (std::nothrow) VertexBuffer(),
                              [&](VertexBuffer* b) { return b->init(sizePerVertex, vertexNumber, usage); });
}

bool VertexBuffer::init(int sizePerVertex, int vertexNumber, GLenum usage)
{
    // The total size must be a positive GL size; negative numbers would wrap into a huge request.
    if (sizePerVertex <= 0 || vertexNumber <= 0) return false;
    _sizePerVertex = sizePerVertex;
    _vertexNumber = vertexNumber;
    _usage = usage;
    _vbo = makeGLBuffer(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(sizePerVertex) * vertexNumber, usage);
    return true;
}

VertexBuffer::~VertexBuffer()
{
    deleteGLBuffer(_vbo);
}

bool VertexBuffer::updateVertices(const void* verts, int count, int begin)
{
    if (!verts || count <= 0) return false;
    count = clampBufferUpdate(begin, count, _vertexNumber);
    if (count <= 0) return true;
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(begin) * _sizePerVertex,
                    static_cast<GLsizeiptr>(count) * _sizePerVertex, verts);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    return true;
}

IndexBuffer* IndexBuffer::create(IndexType type, int number, GLenum usage)
{
    return createAutoreleased(new (std::nothrow) IndexBuffer(),
                              [&](IndexBuffer* b) { return b->init(type, number, usage); });
}

bool IndexBuffer::init(IndexType type, int number, GLenum usage)
{
    if (number < 1) return false;
    _indexType = type;
    _indexNumber = number;
    _usage = usage;
    _vbo = makeGLBuffer(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(getSizePerIndex()) * number, usage);
    return true;
}

IndexBuffer::~IndexBuffer()
{
    deleteGLBuffer(_vbo);
}

bool IndexBuffer::updateIndices(const void* indices, int count, int begin)
{
    if (!indices || count < 1) return false;
    count = clampBufferUpdate(begin, count, _indexNumber);
    if (count <= 0) return true;
    const int bytesPerIndex = getSizePerIndex();
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _vbo);
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLintptr>(begin) * bytesPerIndex,
                    static_cast<GLsizeiptr>(count) * bytesPerIndex, indices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    return true;
}

} // namespace vexel
