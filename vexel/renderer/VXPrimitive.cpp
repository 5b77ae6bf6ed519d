#include "vexel/renderer/VXPrimitive.h"

#include <new>

#include "vexel/renderer/VXVertexIndexBuffer.h"
#include "vexel/renderer/VXVertexIndexData.h"

namespace vexel {

Primitive* Primitive::create(VertexData* vertexData, IndexBuffer* indices, GLenum primitiveType)
{
    return createAutoreleased(new (std::nothrow) Primitive(),
                              [&](Primitive* p) { return p->init(vertexData, indices, primitiveType); });
}

bool Primitive::init(VertexData* vertexData, IndexBuffer* indices, GLenum primitiveType)
{
    if (!vertexData) return false;
    _vertexData = vertexData;
    _vertexData->retain();
    _indices = indices;
    VX_SAFE_RETAIN(_indices);
    _primitiveType = primitiveType;
    return true;
}

Primitive::~Primitive()
{
    VX_SAFE_RELEASE(_vertexData);
    VX_SAFE_RELEASE(_indices);
}

void Primitive::draw()
{
    if (!_vertexData) return;
    _vertexData->use();
    if (_indices) {
        const bool wide = _indices->getIndexType() == IndexBuffer::IndexType::INDEX_32_BIT;
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indices->getVBO());
        glDrawElements(_primitiveType, _count, wide ? GL_UNSIGNED_INT : GL_UNSIGNED_SHORT,
                       reinterpret_cast<const GLvoid*>(static_cast<intptr_t>(_start) * _indices->getSizePerIndex()));
    } else {
        glDrawArrays(_primitiveType, _start, _count);
    }
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}

} // namespace vexel
