#include "vexel/navmesh/VXNavMeshDebugDraw.h"

#include <new>

#include "vexel/core/VXConfiguration.h"
#include "vexel/core/VXDirector.h"
#include "vexel/renderer/VXGLProgram.h"
#include "vexel/renderer/VXGLProgramCache.h"
#include "vexel/renderer/VXGLStateCache.h"
#include "vexel/renderer/VXRenderer.h"

namespace vexel {

NavMeshDebugDraw::NavMeshDebugDraw()
{
    _customCommand.set3D(true);
    _customCommand.setTransparent(true);
    _stateBlock = RenderState::StateBlock::create();
    if (_stateBlock) {
        _stateBlock->retain();
        _stateBlock->setCullFace(true);
        _stateBlock->setCullFaceSide(GL_BACK);
        _stateBlock->setDepthTest(true);
        _stateBlock->setBlend(true);
        _stateBlock->setBlendSrc(GL_SRC_ALPHA);
        _stateBlock->setBlendDst(GL_ONE_MINUS_SRC_ALPHA);
    }
    if (GLProgramCache* cache = GLProgramCache::getInstance()) {
        _program = cache->getGLProgram(GLProgram::SHADER_NAME_POSITION_COLOR);
    }
    glGenBuffers(1, &_vertexBuffer);
}

NavMeshDebugDraw::~NavMeshDebugDraw()
{
    VX_SAFE_RELEASE_NULL(_stateBlock);
    for (DebugPrimitive* primitive : _primitives) delete primitive;
    delete _currentPrimitive;
    if (_vertexBuffer) glDeleteBuffers(1, &_vertexBuffer);
}

void NavMeshDebugDraw::depthMask(bool state)
{
    _currentDepthMask = state;
}

void NavMeshDebugDraw::texture(bool state)
{
    (void)state;
}

void NavMeshDebugDraw::begin(duDebugDrawPrimitives primitive, float size)
{
    // A second begin continues the open primitive as it is.
    if (_currentPrimitive) return;
    auto* opened = new (std::nothrow) DebugPrimitive();
    if (!opened) return;
    switch (primitive) {
    case DU_DRAW_TRIS: opened->type = GL_TRIANGLES; break;
    case DU_DRAW_LINES: opened->type = GL_LINES; break;
    default: opened->type = GL_POINTS; break; // points and quads
    }
    opened->depthMask = _currentDepthMask;
    opened->start = static_cast<uint32_t>(_vertices.size());
    opened->size = size;
    _currentPrimitive = opened;
}

void NavMeshDebugDraw::vertex(const float* position, unsigned int color)
{
    vertex(position[0], position[1], position[2], color);
}

void NavMeshDebugDraw::vertex(const float x, const float y, const float z, unsigned int color)
{
    if (!_currentPrimitive) return;
    constexpr float kByte = 1.0f / 255.0f;
    DebugVertex added;
    added.position[0] = x;
    added.position[1] = y;
    added.position[2] = z;
    for (int channel = 0; channel < 4; ++channel) {
        added.color[channel] = static_cast<float>((color >> (8 * channel)) & 0xFF) * kByte;
    }
    _vertices.push_back(added);
    _dirty = true;
}

void NavMeshDebugDraw::vertex(const float* position, unsigned int color, const float* uv)
{
    vertex(position[0], position[1], position[2], color, uv[0], uv[1]);
}

void NavMeshDebugDraw::vertex(const float x, const float y, const float z, unsigned int color, const float u,
                              const float v)
{
    // Textured vertices are not drawn.
    (void)x, (void)y, (void)z, (void)color, (void)u, (void)v;
}

void NavMeshDebugDraw::end()
{
    if (!_currentPrimitive) return;
    _currentPrimitive->end = static_cast<uint32_t>(_vertices.size());
    _primitives.push_back(_currentPrimitive);
    _currentPrimitive = nullptr;
}

void NavMeshDebugDraw::clear()
{
    _vertices.clear();
    for (DebugPrimitive* primitive : _primitives) delete primitive;
    _primitives.clear();
}

void NavMeshDebugDraw::draw(Renderer* renderer)
{
    if (!renderer) return;
    _customCommand.init(0.0f, Mat4::IDENTITY, RenderCommand::FLAGS_RENDER_AS_3D);
    _customCommand.func = [this]() { onDraw(Mat4::IDENTITY, 0); };
    renderer->addCommand(&_customCommand);
}

void NavMeshDebugDraw::onDraw(const Mat4& transform, uint32_t flags)
{
    (void)flags;
    if (!_program || !_vertexBuffer) return;
    _program->use();
    _program->setUniformsForBuiltins(transform);
    // Attribute pointers set below must not land in a vertex array object someone left bound.
    if (Configuration::getInstance()->supportsShareableVAO()) GLStateCache::bindVAO(0);
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    GLStateCache::enableVertexAttribs(GLStateCache::VERTEX_ATTRIB_FLAG_POSITION | GLStateCache::VERTEX_ATTRIB_FLAG_COLOR);
    glVertexAttribPointer(GLProgram::VERTEX_ATTRIB_POSITION, 3, GL_FLOAT, GL_FALSE, sizeof(DebugVertex),
                          reinterpret_cast<const void*>(offsetof(DebugVertex, position)));
    glVertexAttribPointer(GLProgram::VERTEX_ATTRIB_COLOR, 4, GL_FLOAT, GL_FALSE, sizeof(DebugVertex),
                          reinterpret_cast<const void*>(offsetof(DebugVertex, color)));
    if (_dirty) {
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_vertices.size() * sizeof(DebugVertex)),
                     _vertices.data(), GL_STATIC_DRAW);
        _dirty = false;
    }
    Renderer* renderer = Director::getInstanceIfCreated() ? Director::getInstanceIfCreated()->getRenderer() : nullptr;
    for (const DebugPrimitive* primitive : _primitives) {
        if (primitive->end <= primitive->start) continue;
        if (_stateBlock) _stateBlock->setDepthWrite(primitive->depthMask);
        if (primitive->type == GL_LINES) glLineWidth(primitive->size);
        if (_stateBlock) _stateBlock->bind();
        const uint32_t count = primitive->end - primitive->start;
        glDrawArrays(primitive->type, static_cast<GLint>(primitive->start), static_cast<GLsizei>(count));
        if (renderer) {
            renderer->addDrawCalls(1);
            renderer->addDrawnIndices(count);
        }
    }
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

} // namespace vexel
