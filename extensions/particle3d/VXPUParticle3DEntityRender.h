#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "extensions/particle3d/VXPURender.h"
#include "vexel/math/VXVec2.h"
#include "vexel/math/VXVec3.h"
#include "vexel/math/VXVec4.h"
#include "vexel/renderer/VXRenderState.h"

namespace vexel {

class GLProgramState;
class IndexBuffer;
class MeshCommand;
class Texture2D;
class VertexBuffer;

// The vertex of every particle mesh: 36 bytes, no gaps.
struct PUParticleVertex {
    Vec3 position;
    Vec2 texCoord;
    Vec4 color;
};
static_assert(sizeof(PUParticleVertex) == 36, "the particle programs read a 36-byte vertex");

// The base of the renders that draw all particles of a technique as one indexed triangle mesh with
// 16-bit indices: one program state, one vertex and one index buffer sized for the technique's
// quota, and one mesh command a frame. The mesh draws with its own state block, which takes the
// depth settings once, when the draw resources are set up.
class PUParticle3DEntityRender : public PURender {
public:
    // Picks the coloured or, when the texture loads, the textured particle program. Always true.
    bool setupDrawResources(const std::string& textureFile);

    Texture2D* getTexture() const { return _texture; }
    // The texture's path; empty when the render is untextured.
    const std::string& getTextureFile() const { return _textureFile; }
    RenderState::StateBlock* getDrawStateBlock() const { return _drawStateBlock; }
    GLProgramState* getProgramState() const { return _programState; }
    // This frame's mesh as built on the CPU.
    const std::vector<PUParticleVertex>& getVertices() const { return _vertices; }
    const std::vector<uint16_t>& getIndices() const { return _indices; }
    bool hasBuffers() const { return _vertexBuffer && _indexBuffer; }
    VertexBuffer* getVertexBuffer() const { return _vertexBuffer; }
    IndexBuffer* getIndexBuffer() const { return _indexBuffer; }

protected:
    explicit PUParticle3DEntityRender(bool ignoresRotationOffset);
    ~PUParticle3DEntityRender() override;

    // The first steps of every mesh kind's frame: the technique's pool when the render is visible
    // and the pool has live particles, with both buffers made for the technique's quota (cut to the
    // `limit` particles of this kind that 16-bit indices reach; logged once per render when the
    // quota is higher). Null when nothing is drawn; buffers that could not be made are tried again
    // next frame. `count` = the live particles the mesh holds.
    PUParticle3DPool* beginMesh(ParticleSystem3D* system, unsigned limit, unsigned verticesEach, unsigned indicesEach,
                                size_t* count);
    // Builds what stays the same from frame to frame, for `particles` particles, once the buffers
    // are made.
    virtual void prepareMesh(unsigned short particles) {}
    // Uploads the first vertexCount vertices and indexCount indices and queues the mesh command.
    void drawMesh(Renderer* renderer, const Mat4& transform, const BlendFunc& blendFunc, size_t vertexCount,
                  size_t indexCount);
    // The axes of the camera being visited (world space); the world axes outside a camera's visit.
    static void visitingCameraAxes(Vec3* right, Vec3* up, Vec3* back);
    // The visiting camera's view axis, unit length, and a texture coordinate turned by a rotation
    // about it: how boxes and spheres turn their textures.
    static Vec3 visitingCameraBack();
    static Vec2 turnedTexCoord(const Mat4& turn, float u, float v);

    MeshCommand* _meshCommand = nullptr; // owned
    RenderState::StateBlock* _drawStateBlock = nullptr; // retained
    Texture2D* _texture = nullptr; // the texture cache's
    GLProgramState* _programState = nullptr; // retained
    IndexBuffer* _indexBuffer = nullptr; // retained
    VertexBuffer* _vertexBuffer = nullptr; // retained
    std::vector<PUParticleVertex> _vertices;
    std::vector<uint16_t> _indices;
    std::string _textureFile;

private:
    unsigned meshCapacity(ParticleSystem3D* system, unsigned limit);
    bool makeBuffers(unsigned vertexCount, unsigned indexCount);

    bool _capacityLogged = false;
};

} // namespace vexel
