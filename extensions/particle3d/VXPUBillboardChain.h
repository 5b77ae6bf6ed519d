#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "extensions/particle3d/VXPUParticle3DEntityRender.h"
#include "vexel/math/VXMat4.h"
#include "vexel/math/VXQuaternion.h"
#include "vexel/math/VXVec3.h"
#include "vexel/math/VXVec4.h"
#include "vexel/renderer/VXRenderState.h"

namespace vexel {

class GLProgramState;
class IndexBuffer;
class MeshCommand;
class ParticleSystem3D;
class Renderer;
class Texture2D;
class VertexBuffer;

// One point of a chain. The orientation is kept for the chain's users; drawing ignores it.
struct PUChainElement {
    PUChainElement() = default;
    PUChainElement(const Vec3& position, float width, float texCoord, const Vec4& colour,
                   const Quaternion& orientation)
        : position(position), width(width), texCoord(texCoord), colour(colour), orientation(orientation)
    {
    }

    Vec3 position;
    float width = 0; // full width of the strip at this point
    float texCoord = 0; // texture coordinate along the chain
    Vec4 colour = Vec4(0, 0, 0, 0);
    Quaternion orientation;
};

// Where a chain's elements lie in the shared element array. head and tail are places inside the
// chain's block; the live elements run from head (the newest) to tail, wrapping at the capacity.
struct PUChainRange {
    size_t start = 0;
    size_t head = 0;
    size_t tail = 0;
};

enum PUChainTexCoordDirection : int {
    ALONG_U = 0, // the element's texCoord is the u coordinate
    ALONG_V = 1, // it is the v coordinate
};

// Camera-facing strips of quads, one per chain, each through the points of a circular element
// buffer: pushing at the head drops the oldest element once the chain is full. The chain builds its
// own vertices, indices and draw command; only what changed is rebuilt.
class PUBillboardChain {
public:
    // Marks an empty chain's head and tail.
    static constexpr size_t NO_ELEMENT = static_cast<size_t>(-1);
    // Two vertices per element, counted in 16 bits.
    static constexpr size_t MAX_ELEMENTS = 32768;

    PUBillboardChain(const std::string& textureFile = std::string(), size_t chainCapacity = 20, size_t chainCount = 1,
                     bool texCoordsEnabled = true, bool vertexColoursEnabled = true, bool dynamic = true);
    virtual ~PUBillboardChain();
    PUBillboardChain(const PUBillboardChain&) = delete;
    PUBillboardChain& operator=(const PUBillboardChain&) = delete;

    virtual void setChainCapacity(size_t capacity);
    virtual size_t getChainCapacity() const { return _chainCapacity; }
    virtual void setChainCount(size_t count);
    virtual size_t getChainCount() const { return _chainCount; }
    virtual void setTexCoordsEnabled(bool enabled);
    virtual bool isTexCoordsEnabled() const { return _texCoordsEnabled; }
    virtual void setTexCoordDirection(PUChainTexCoordDirection direction);
    virtual PUChainTexCoordDirection getTexCoordDirection() const { return _texCoordDirection; }
    virtual void setCrossTexCoordRange(float first, float second);
    virtual const float* getCrossTexCoordRange() const { return _crossTexCoordRange; }
    virtual void setVertexColoursEnabled(bool enabled);
    virtual bool isVertexColoursEnabled() const { return _vertexColoursEnabled; }
    virtual void setDynamic(bool dynamic);
    virtual bool isDynamic() const { return _dynamic; }

    virtual void pushElement(size_t chain, const PUChainElement& element);
    virtual void popTailElement(size_t chain);
    // index 0 is the head. A chain out of range or empty is left alone (set) or reads as a
    // default element (get).
    virtual void setElement(size_t chain, size_t index, const PUChainElement& element);
    virtual const PUChainElement& getElement(size_t chain, size_t index) const;
    virtual size_t getElementCount(size_t chain) const;
    virtual void emptyChain(size_t chain);
    virtual void emptyAllChains();

    virtual void resizeContainers();
    virtual void prepareVertexLayout() {}
    virtual void recreateBuffersIfNeeded();
    virtual void rebuildVertices(const Mat4& cameraWorldTransform);
    virtual void rebuildIndices();

    void render(Renderer* renderer, const Mat4& transform, ParticleSystem3D* system);
    // The particle program applies only the camera's projection: vertices are made in world space,
    // from elements kept in the space of their render (the beam's origin, the trail's space node).
    void setElementToWorld(const Mat4& elementToWorld);
    const Mat4& getElementToWorld() const { return _elementToWorld; }
    void setDepthTest(bool enabled);
    void setDepthWrite(bool enabled);

    const std::vector<PUParticleVertex>& getVertices() const { return _vertices; }
    const std::vector<uint16_t>& getIndices() const { return _indices; }
    // The indices written by the last rebuild: those of the live segments, the ones drawn.
    size_t getLiveIndexCount() const { return _liveIndexCount; }
    const PUChainRange& getRange(size_t chain) const { return _ranges[chain]; }
    RenderState::StateBlock* getDrawStateBlock() const { return _drawStateBlock; }
    Texture2D* getTexture() const { return _texture; }
    GLProgramState* getProgramState() const { return _programState; }

protected:
    void initRenderResources(const std::string& textureFile);
    bool isDrawable(const PUChainRange& range) const { return range.head != NO_ELEMENT && range.head != range.tail; }
    size_t placeAfter(size_t place) const { return place + 1 == _chainCapacity ? 0 : place + 1; }
    size_t placeBefore(size_t place) const { return place == 0 ? _chainCapacity - 1 : place - 1; }
    void markAllDirty() { _buffersDirty = _indicesDirty = _verticesDirty = true; }

    size_t _requestedCapacity; // as asked; the capacity in use gives way to the 16-bit limit
    size_t _chainCapacity;
    size_t _chainCount;
    bool _texCoordsEnabled;
    bool _vertexColoursEnabled;
    bool _dynamic;
    bool _buffersDirty = true;
    bool _indicesDirty = true;
    bool _verticesDirty = true;
    PUChainTexCoordDirection _texCoordDirection = ALONG_U;
    float _crossTexCoordRange[2] = {0, 1};
    Mat4 _elementToWorld = Mat4::IDENTITY;
    std::vector<PUChainElement> _elements;
    std::vector<PUChainRange> _ranges;
    std::unique_ptr<MeshCommand> _meshCommand;
    RenderState::StateBlock* _drawStateBlock = nullptr; // retained
    Texture2D* _texture = nullptr; // retained: the texture cache may let it go
    GLProgramState* _programState = nullptr; // retained
    IndexBuffer* _indexBuffer = nullptr; // retained
    VertexBuffer* _vertexBuffer = nullptr; // retained
    std::vector<PUParticleVertex> _vertices; // two per element
    std::vector<uint16_t> _indices; // six per element
    size_t _liveIndexCount = 0;
};

} // namespace vexel
