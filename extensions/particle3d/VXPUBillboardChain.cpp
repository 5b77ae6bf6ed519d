#include "extensions/particle3d/VXPUBillboardChain.h"

#include <algorithm>

#include "extensions/particle3d/VXPUParticleProgramState.h"
#include "extensions/particle3d/VXParticle3DRender.h"
#include "extensions/particle3d/VXParticleSystem3D.h"
#include "vexel/core/VXLog.h"
#include "vexel/renderer/VXGLProgramState.h"
#include "vexel/renderer/VXMeshCommand.h"
#include "vexel/renderer/VXRenderer.h"
#include "vexel/renderer/VXTexture2D.h"
#include "vexel/renderer/VXVertexIndexBuffer.h"
#include "vexel/scene/VXCamera.h"

namespace vexel {

namespace {
const PUParticleVertex kDefaultVertex{Vec3(0, 0, 0), Vec2(0, 0), Vec4(1, 1, 1, 1)};
const PUChainElement kNoElement{};
} // namespace

PUBillboardChain::PUBillboardChain(const std::string& textureFile, size_t chainCapacity, size_t chainCount,
                                   bool texCoordsEnabled, bool vertexColoursEnabled, bool dynamic)
    : _requestedCapacity(chainCapacity), _chainCapacity(chainCapacity), _chainCount(chainCount),
      _texCoordsEnabled(texCoordsEnabled), _vertexColoursEnabled(vertexColoursEnabled), _dynamic(dynamic),
      _meshCommand(std::make_unique<MeshCommand>())
{
    _drawStateBlock = Particle3DRender::createParticleStateBlock();
    // Not the virtual call a derived chain would get: its containers are made by its own constructor.
    PUBillboardChain::resizeContainers();
    initRenderResources(textureFile);
}

PUBillboardChain::~PUBillboardChain()
{
    if (_drawStateBlock) _drawStateBlock->release();
    if (_programState) _programState->release();
    if (_texture) _texture->release();
    if (_vertexBuffer) _vertexBuffer->release();
    if (_indexBuffer) _indexBuffer->release();
}

void PUBillboardChain::initRenderResources(const std::string& textureFile)
{
    _programState = createParticleProgramState(textureFile, &_texture);
    if (_programState) _programState->retain();
    if (_texture) _texture->retain();
    _meshCommand->setTransparent(true);
    _meshCommand->setSkipBatching(true);
    if (!_drawStateBlock) return;
    _drawStateBlock->setDepthTest(true);
    _drawStateBlock->setDepthWrite(false);
    _drawStateBlock->setCullFaceSide(GL_BACK);
    _drawStateBlock->setCullFace(true);
}

void PUBillboardChain::setChainCapacity(size_t capacity)
{
    _requestedCapacity = capacity;
    resizeContainers();
    markAllDirty();
}

void PUBillboardChain::setChainCount(size_t count)
{
    _chainCount = count;
    resizeContainers();
    markAllDirty();
}

void PUBillboardChain::setTexCoordsEnabled(bool enabled)
{
    _texCoordsEnabled = enabled;
    markAllDirty();
}

void PUBillboardChain::setTexCoordDirection(PUChainTexCoordDirection direction)
{
    _texCoordDirection = direction;
    _verticesDirty = true;
}

void PUBillboardChain::setCrossTexCoordRange(float first, float second)
{
    _crossTexCoordRange[0] = first;
    _crossTexCoordRange[1] = second;
    _verticesDirty = true;
}

void PUBillboardChain::setVertexColoursEnabled(bool enabled)
{
    _vertexColoursEnabled = enabled;
    markAllDirty();
}

void PUBillboardChain::setDynamic(bool dynamic)
{
    _dynamic = dynamic;
    markAllDirty();
}

void PUBillboardChain::pushElement(size_t chain, const PUChainElement& element)
{
    if (chain >= _chainCount || _chainCapacity == 0) return;
    PUChainRange& range = _ranges[chain];
    if (range.head == NO_ELEMENT) {
        range.head = range.tail = _chainCapacity - 1;
    } else {
        range.head = placeBefore(range.head);
        // Full: the new head takes the oldest element's place.
        if (range.head == range.tail) range.tail = placeBefore(range.tail);
    }
    _elements[range.start + range.head] = element;
    _verticesDirty = _indicesDirty = true;
}

void PUBillboardChain::popTailElement(size_t chain)
{
    if (chain >= _chainCount) return;
    PUChainRange& range = _ranges[chain];
    if (range.head == NO_ELEMENT) return;
    if (range.head == range.tail)
        range.head = range.tail = NO_ELEMENT;
    else
        range.tail = placeBefore(range.tail);
    _verticesDirty = _indicesDirty = true;
}

void PUBillboardChain::setElement(size_t chain, size_t index, const PUChainElement& element)
{
    if (chain >= _chainCount || _ranges[chain].head == NO_ELEMENT) return;
    const PUChainRange& range = _ranges[chain];
    _elements[range.start + (range.head + index) % _chainCapacity] = element;
    _verticesDirty = true;
}

const PUChainElement& PUBillboardChain::getElement(size_t chain, size_t index) const
{
    if (chain >= _chainCount || _ranges[chain].head == NO_ELEMENT) return kNoElement;
    const PUChainRange& range = _ranges[chain];
    return _elements[range.start + (range.head + index) % _chainCapacity];
}

size_t PUBillboardChain::getElementCount(size_t chain) const
{
    if (chain >= _chainCount) return 0;
    const PUChainRange& range = _ranges[chain];
    if (range.head == NO_ELEMENT) return 0;
    if (range.tail >= range.head) return range.tail - range.head + 1;
    return _chainCapacity + range.tail - range.head + 1;
}

void PUBillboardChain::emptyChain(size_t chain)
{
    if (chain >= _chainCount) return;
    _ranges[chain].head = _ranges[chain].tail = NO_ELEMENT;
    _verticesDirty = _indicesDirty = true;
}

void PUBillboardChain::emptyAllChains()
{
    for (size_t chain = 0; chain < _chainCount; ++chain) emptyChain(chain);
}

void PUBillboardChain::resizeContainers()
{
    // Script values size the chains: the elements of all chains together stay within what 16-bit
    // indices can reach, the capacity of each chain giving way.
    const size_t limit = _chainCount == 0 ? MAX_ELEMENTS : MAX_ELEMENTS / _chainCount;
    _chainCapacity = std::min(_requestedCapacity, limit);
    if (_chainCapacity < _requestedCapacity)
        log("PUBillboardChain: %zu chains of %zu elements exceed %zu elements, each chain keeps %zu", _chainCount,
            _requestedCapacity, MAX_ELEMENTS, _chainCapacity);
    _elements.assign(_chainCapacity * _chainCount, PUChainElement());
    _ranges.resize(_chainCount);
    for (size_t chain = 0; chain < _chainCount; ++chain) {
        _ranges[chain].start = chain * _chainCapacity;
        _ranges[chain].head = _ranges[chain].tail = NO_ELEMENT;
    }
}

void PUBillboardChain::recreateBuffersIfNeeded()
{
    if (!_buffersDirty) return;
    if (_vertexBuffer) _vertexBuffer->release();
    if (_indexBuffer) _indexBuffer->release();
    const size_t vertexCount = 2 * _elements.size();
    const size_t indexCount = 6 * _elements.size();
    _vertexBuffer = VertexBuffer::create(sizeof(PUParticleVertex), static_cast<int>(vertexCount), GL_DYNAMIC_DRAW);
    _indexBuffer = IndexBuffer::create(IndexBuffer::IndexType::INDEX_16_BIT, static_cast<int>(indexCount),
                                       GL_DYNAMIC_DRAW);
    if (_vertexBuffer) _vertexBuffer->retain();
    if (_indexBuffer) _indexBuffer->retain();
    _vertices.assign(vertexCount, kDefaultVertex);
    _indices.assign(indexCount, 0);
    _liveIndexCount = 0;
    _buffersDirty = false;
}

void PUBillboardChain::rebuildVertices(const Mat4& cameraWorldTransform)
{
    recreateBuffersIfNeeded();
    if (!_verticesDirty) return;
    std::fill(_vertices.begin(), _vertices.end(), kDefaultVertex);
    const Vec3 eye(cameraWorldTransform.m[12], cameraWorldTransform.m[13], cameraWorldTransform.m[14]);
    for (const PUChainRange& range : _ranges) {
        if (!isDrawable(range)) continue;
        auto worldOf = [&](size_t place) {
            Vec3 world;
            _elementToWorld.transformPoint(_elements[range.start + place].position, &world);
            return world;
        };
        size_t prev = range.head;
        for (size_t e = range.head;; e = placeAfter(e)) {
            const PUChainElement& element = _elements[range.start + e];
            const Vec3 position = worldOf(e);
            const size_t next = placeAfter(e);
            Vec3 tangent;
            if (e == range.head)
                tangent = worldOf(next) - position;
            else if (e == range.tail)
                tangent = position - worldOf(prev);
            else
                tangent = worldOf(next) - worldOf(prev);
            Vec3 perp;
            Vec3::cross(tangent, eye - position, &perp);
            perp.normalize();
            perp *= element.width * 0.5f;

            PUParticleVertex* pair = &_vertices[2 * (range.start + e)];
            pair[0].position = position - perp;
            pair[1].position = position + perp;
            if (_vertexColoursEnabled) pair[0].color = pair[1].color = element.colour;
            if (_texCoordsEnabled) {
                if (_texCoordDirection == ALONG_U) {
                    pair[0].texCoord = Vec2(element.texCoord, _crossTexCoordRange[0]);
                    pair[1].texCoord = Vec2(element.texCoord, _crossTexCoordRange[1]);
                } else {
                    pair[0].texCoord = Vec2(_crossTexCoordRange[0], element.texCoord);
                    pair[1].texCoord = Vec2(_crossTexCoordRange[1], element.texCoord);
                }
            }
            if (e == range.tail) break;
            prev = e;
        }
    }
    if (_vertexBuffer) _vertexBuffer->updateVertices(_vertices.data(), static_cast<int>(_vertices.size()), 0);
    _verticesDirty = false;
}

void PUBillboardChain::rebuildIndices()
{
    recreateBuffersIfNeeded();
    if (!_indicesDirty) return;
    size_t p = 0;
    for (const PUChainRange& range : _ranges) {
        if (!isDrawable(range)) continue;
        for (size_t e = range.head;; e = placeAfter(e)) {
            const size_t next = placeAfter(e);
            const auto b = static_cast<uint16_t>(2 * (range.start + e));
            const auto n = static_cast<uint16_t>(2 * (range.start + next));
            const uint16_t quad[6] = {b, static_cast<uint16_t>(b + 1), n, static_cast<uint16_t>(b + 1),
                                      static_cast<uint16_t>(n + 1), n};
            std::copy(quad, quad + 6, _indices.begin() + p);
            p += 6;
            if (next == range.tail) break;
        }
    }
    // Indices past the live ones would join stale elements into the strip: they are cleared, and
    // only the live ones are drawn.
    std::fill(_indices.begin() + p, _indices.end(), 0);
    _liveIndexCount = p;
    if (_indexBuffer) _indexBuffer->updateIndices(_indices.data(), static_cast<int>(_indices.size()), 0);
    _indicesDirty = false;
}

void PUBillboardChain::render(Renderer* renderer, const Mat4& transform, ParticleSystem3D* system)
{
    Camera* camera = Camera::getVisitingCamera();
    const Mat4 cameraWorldTransform = camera ? camera->getNodeToWorldTransform() : Mat4::IDENTITY;
    if (_ranges.empty()) return;
    rebuildVertices(cameraWorldTransform);
    rebuildIndices();
    if (_vertices.empty() || _liveIndexCount == 0) return;
    if (!renderer || !_programState || !_drawStateBlock || !_vertexBuffer || !_indexBuffer) return;

    if (system) {
        _drawStateBlock->setBlendSrc(system->getBlendFunc().src);
        _drawStateBlock->setBlendDst(system->getBlendFunc().dst);
    }
    _meshCommand->init(0, _texture ? _texture->getName() : 0, _programState, _drawStateBlock,
                       _vertexBuffer->getVBO(), _indexBuffer->getVBO(), GL_TRIANGLES, GL_UNSIGNED_SHORT,
                       static_cast<int64_t>(_liveIndexCount), transform, RenderCommand::FLAGS_RENDER_AS_3D);
    _meshCommand->setTransparent(true);
    _meshCommand->setSkipBatching(true);
    _programState->setUniformVec4("u_color", Vec4(1, 1, 1, 1));
    renderer->addCommand(_meshCommand.get());
}

void PUBillboardChain::setElementToWorld(const Mat4& elementToWorld)
{
    if (elementToWorld == _elementToWorld) return;
    _elementToWorld = elementToWorld;
    _verticesDirty = true;
}

void PUBillboardChain::setDepthTest(bool enabled)
{
    if (_drawStateBlock) _drawStateBlock->setDepthTest(enabled);
}

void PUBillboardChain::setDepthWrite(bool enabled)
{
    if (_drawStateBlock) _drawStateBlock->setDepthWrite(enabled);
}

} // namespace vexel
