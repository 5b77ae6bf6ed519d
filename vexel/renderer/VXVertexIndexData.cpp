#include "vexel/renderer/VXVertexIndexData.h"

#include <new>

#include "vexel/renderer/VXGLStateCache.h"
#include "vexel/renderer/VXVertexIndexBuffer.h"

namespace vexel {

VertexData* VertexData::create()
{
    return createAutoreleased(new (std::nothrow) VertexData(), [](VertexData*) { return true; });
}

VertexData::~VertexData()
{
    for (auto& entry : _vertexStreams) entry.second.first->release();
}

bool VertexData::setStream(VertexBuffer* buffer, const VertexStreamAttribute& stream)
{
    if (!buffer) return false;
    auto found = _vertexStreams.find(stream.semantic);
    buffer->retain();
    if (found != _vertexStreams.end()) {
        found->second.first->release();
        found->second = {buffer, stream};
    } else {
        _vertexStreams.emplace(stream.semantic, std::make_pair(buffer, stream));
    }
    return true;
}

VertexBuffer* VertexData::getStreamBuffer(int semantic) const
{
    auto found = _vertexStreams.find(semantic);
    return found == _vertexStreams.end() ? nullptr : found->second.first;
}

const VertexStreamAttribute* VertexData::getStreamAttribute(int semantic) const
{
    auto found = _vertexStreams.find(semantic);
    return found == _vertexStreams.end() ? nullptr : &found->second.second;
}

void VertexData::use()
{
    uint32_t flags = 0;
    for (const auto& entry : _vertexStreams) {
        // Semantics beyond the state cache's 32-bit mask cannot be enabled through it.
        if (entry.first >= 0 && entry.first < 32) flags |= 1u << entry.first;
    }
    GLStateCache::enableVertexAttribs(flags);
    for (const auto& entry : _vertexStreams) {
        const VertexBuffer* buffer = entry.second.first;
        const VertexStreamAttribute& attribute = entry.second.second;
        glBindBuffer(GL_ARRAY_BUFFER, buffer->getVBO());
        glVertexAttribPointer(static_cast<GLuint>(attribute.semantic), attribute.size, attribute.type,
                              attribute.normalize ? GL_TRUE : GL_FALSE, buffer->getSizePerVertex(),
                              reinterpret_cast<const GLvoid*>(static_cast<intptr_t>(attribute.offset)));
    }
}

} // namespace vexel
