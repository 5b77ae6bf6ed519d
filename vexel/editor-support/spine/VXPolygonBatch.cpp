#include "vexel/editor-support/spine/VXPolygonBatch.h"

#include <cstddef>
#include <new>

#include "vexel/core/VXDirector.h"
#include "vexel/core/VXLog.h"
#include "vexel/renderer/VXGLProgram.h"
#include "vexel/renderer/VXGLStateCache.h"
#include "vexel/renderer/VXRenderer.h"
#include "vexel/renderer/VXTexture2D.h"

namespace spine {

using vexel::V2F_C4B_T2F;

// 16-bit indices address at most this many vertices in one call.
static const int maxBatchVertices = 65536;

PolygonBatch* PolygonBatch::createWithCapacity(int capacity)
{
    auto* batch = new (std::nothrow) PolygonBatch();
    if (batch && batch->initWithCapacity(capacity)) {
        batch->autorelease();
        return batch;
    }
    delete batch;
    return nullptr;
}

bool PolygonBatch::initWithCapacity(int capacity)
{
    if (capacity <= 0 || capacity > maxBatchVertices) return false;
    _capacity = capacity;
    _vertices = new (std::nothrow) V2F_C4B_T2F[static_cast<size_t>(capacity)];
    _triangles = new (std::nothrow) uint16_t[static_cast<size_t>(capacity) * 3];
    return _vertices && _triangles;
}

PolygonBatch::~PolygonBatch()
{
    delete[] _vertices;
    delete[] _triangles;
}

bool PolygonBatch::add(const vexel::Texture2D* texture, const float* vertices, const float* uvs, int verticesCount,
    const int* triangles, int trianglesCount, const vexel::Color4B& color)
{
    int points = verticesCount / 2;
    if (points > _capacity || trianglesCount > _capacity * 3 || points < 0 || trianglesCount < 0) {
        vexel::log("Spine: a mesh of %d points and %d indices does not fit a batch of %d points", points, trianglesCount, _capacity);
        return false;
    }
    for (int i = 0; i < trianglesCount; ++i)
        if (triangles[i] < 0 || triangles[i] >= points) return false;
    if (texture != _texture || _verticesCount + points > _capacity || _trianglesCount + trianglesCount > _capacity * 3) {
        flush();
        _texture = texture;
    }
    for (int i = 0; i < trianglesCount; ++i) _triangles[_trianglesCount++] = static_cast<uint16_t>(triangles[i] + _verticesCount);
    for (int i = 0; i < points; ++i) {
        V2F_C4B_T2F& vertex = _vertices[_verticesCount++];
        vertex.vertices.x = vertices[i * 2];
        vertex.vertices.y = vertices[i * 2 + 1];
        vertex.colors = color;
        vertex.texCoords.u = uvs[i * 2];
        vertex.texCoords.v = uvs[i * 2 + 1];
    }
    return true;
}

void PolygonBatch::flush()
{
    if (_verticesCount == 0) return;
    vexel::GLStateCache::bindTexture2D(_texture ? _texture->getName() : 0);
    vexel::GLStateCache::bindVAO(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    vexel::GLStateCache::enableVertexAttribs(vexel::GLStateCache::VERTEX_ATTRIB_FLAG_POS_COLOR_TEX);
    const char* base = reinterpret_cast<const char*>(_vertices);
    glVertexAttribPointer(vexel::GLProgram::VERTEX_ATTRIB_POSITION, 2, GL_FLOAT, GL_FALSE, sizeof(V2F_C4B_T2F),
        base + offsetof(V2F_C4B_T2F, vertices));
    glVertexAttribPointer(vexel::GLProgram::VERTEX_ATTRIB_COLOR, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(V2F_C4B_T2F),
        base + offsetof(V2F_C4B_T2F, colors));
    glVertexAttribPointer(vexel::GLProgram::VERTEX_ATTRIB_TEX_COORD, 2, GL_FLOAT, GL_FALSE, sizeof(V2F_C4B_T2F),
        base + offsetof(V2F_C4B_T2F, texCoords));
    glDrawElements(GL_TRIANGLES, _trianglesCount, GL_UNSIGNED_SHORT, _triangles);
    if (vexel::Renderer* renderer = vexel::Director::getInstance()->getRenderer()) {
        renderer->addDrawCalls(1);
        renderer->addDrawnIndices(static_cast<uint64_t>(_verticesCount));
    }
    _verticesCount = 0;
    _trianglesCount = 0;
}

} // namespace spine
