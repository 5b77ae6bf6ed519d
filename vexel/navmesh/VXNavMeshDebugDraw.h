#pragma once

#include <GLES2/gl2.h>

#include <cstdint>
#include <vector>

#include "DebugDraw.h"
#include "vexel/math/VXMat4.h"
#include "vexel/renderer/VXCustomCommand.h"
#include "vexel/renderer/VXRenderState.h"

namespace vexel {

class GLProgram;
class Renderer;

// One vertex of the debug views: position then colour, 28 bytes, as the GPU reads it.
struct DebugVertex {
    float position[3];
    float color[4]; // 0 to 1
};
static_assert(sizeof(DebugVertex) == 28, "the debug vertex is read by the GPU as 28 bytes");

// One run of vertices drawn with one GL primitive type, depth write and line width.
struct DebugPrimitive {
    GLenum type = GL_POINTS;
    bool depthMask = true;
    // 32-bit, so that a view of more than 65,535 vertices still draws each run where it lies.
    uint32_t start = 0;
    uint32_t end = 0;
    float size = 1.0f;
};

// Collects what Recast's debug drawing describes into primitives and draws them with
// "ShaderPositionColor" from a 3D custom command. Main thread only; needs a GL context.
class NavMeshDebugDraw : public duDebugDraw {
public:
    NavMeshDebugDraw();
    ~NavMeshDebugDraw() override;
    NavMeshDebugDraw(const NavMeshDebugDraw&) = delete;
    NavMeshDebugDraw& operator=(const NavMeshDebugDraw&) = delete;

    void depthMask(bool state) override;
    void texture(bool state) override;
    void begin(duDebugDrawPrimitives primitive, float size = 1.0f) override;
    void vertex(const float* position, unsigned int color) override;
    void vertex(const float x, const float y, const float z, unsigned int color) override;
    void vertex(const float* position, unsigned int color, const float* uv) override;
    void vertex(const float x, const float y, const float z, unsigned int color, const float u, const float v) override;
    void end() override;

    // Forgets every vertex and primitive; the open primitive and the depth mask stay.
    void clear();
    // Queues the command that draws the collected primitives.
    void draw(Renderer* renderer);

    const std::vector<DebugVertex>& getVertices() const { return _vertices; }
    const std::vector<DebugPrimitive*>& getPrimitives() const { return _primitives; }
    bool isPrimitiveOpen() const { return _currentPrimitive != nullptr; }

private:
    void onDraw(const Mat4& transform, uint32_t flags);

    std::vector<DebugVertex> _vertices;
    std::vector<DebugPrimitive*> _primitives; // owned
    DebugPrimitive* _currentPrimitive = nullptr; // owned while open
    GLProgram* _program = nullptr;
    CustomCommand _customCommand;
    RenderState::StateBlock* _stateBlock = nullptr; // retained
    bool _currentDepthMask = true;
    GLuint _vertexBuffer = 0;
    bool _dirty = true;
};

} // namespace vexel
