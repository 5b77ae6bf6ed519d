#pragma once

#include <GLES2/gl2.h>

#include "LinearMath/btIDebugDraw.h"
#include "vexel/math/VXTypes.h"
#include "vexel/math/VXMat4.h"
#include "vexel/navmesh/VXNavMeshDebugDraw.h"
#include "vexel/renderer/VXCustomCommand.h"

namespace vexel {

class GLProgram;
class Renderer;

// Collects the line segments Bullet's debug drawing describes (every shape becomes lines) and
// draws them in one call with "ShaderPositionColor". Main thread only; needs a GL context.
class Physics3DDebugDrawer : public btIDebugDraw {
public:
    Physics3DDebugDrawer();
    ~Physics3DDebugDrawer() override;
    Physics3DDebugDrawer(const Physics3DDebugDrawer&) = delete;
    Physics3DDebugDrawer& operator=(const Physics3DDebugDrawer&) = delete;

    using btIDebugDraw::drawLine; // the two-colour form draws in the first colour
    void drawLine(const btVector3& from, const btVector3& to, const btVector3& color) override;
    void drawContactPoint(const btVector3& PointOnB, const btVector3& normalOnB, btScalar distance, int lifeTime,
                          const btVector3& color) override;
    void reportErrorWarning(const char* warningString) override;
    void draw3dText(const btVector3& location, const char* textString) override;
    void setDebugMode(int debugMode) override { _debugMode = debugMode; }
    int getDebugMode() const override { return _debugMode; }

    // Forgets the lines; the buffer and its capacity stay.
    void clear() { _bufferCount = 0; }
    void draw(Renderer* renderer);

    const DebugVertex* getVertices() const { return _buffer; }
    int getVertexCount() const { return _bufferCount; }
    int getCapacity() const { return _bufferCapacity; }

private:
    // Room for `count` more vertices; false when the buffer cannot grow.
    bool ensureCapacity(int count);
    void onDraw(const Mat4& transform, uint32_t flags);

    GLuint _vao = 0;
    GLuint _vbo = 0;
    int _bufferCapacity = 0;
    int _bufferCount = 0;
    DebugVertex* _buffer = nullptr;
    BlendFunc _blendFunc; // (GL_ONE, GL_ZERO): no blending
    CustomCommand _customCommand;
    GLProgram* _program = nullptr;
    bool _dirty = true;
    // Wireframe, constraints and constraint limits.
    int _debugMode = DBG_DrawWireframe | DBG_DrawConstraints | DBG_DrawConstraintLimits;
};

} // namespace vexel
