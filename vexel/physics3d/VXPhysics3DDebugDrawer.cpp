#include "vexel/physics3d/VXPhysics3DDebugDrawer.h"

#include <algorithm>
#include <cstdlib>

#include "vexel/core/VXConfiguration.h"
#include "vexel/core/VXDirector.h"
#include "vexel/renderer/VXGLExtensions.h"
#include "vexel/renderer/VXGLProgram.h"
#include "vexel/renderer/VXGLProgramCache.h"
#include "vexel/renderer/VXGLStateCache.h"
#include "vexel/renderer/VXRenderState.h"
#include "vexel/renderer/VXRenderer.h"

namespace vexel {

namespace {

constexpr int kFirstCapacity = 512;

bool usesVertexArrays()
{
    return Configuration::getInstance()->supportsShareableVAO();
}

void pointAttributes()
{
    glVertexAttribPointer(GLProgram::VERTEX_ATTRIB_POSITION, 3, GL_FLOAT, GL_FALSE, sizeof(DebugVertex),
                          reinterpret_cast<const void*>(offsetof(DebugVertex, position)));
    glVertexAttribPointer(GLProgram::VERTEX_ATTRIB_COLOR, 4, GL_FLOAT, GL_FALSE, sizeof(DebugVertex),
                          reinterpret_cast<const void*>(offsetof(DebugVertex, color)));
}

} // namespace

Physics3DDebugDrawer::Physics3DDebugDrawer()
{
    if (GLProgramCache* cache = GLProgramCache::getInstance()) {
        _program = cache->getGLProgram(GLProgram::SHADER_NAME_POSITION_COLOR);
    }
    ensureCapacity(kFirstCapacity);
    if (usesVertexArrays()) {
        GLExtensions::genVertexArrays(1, &_vao);
        GLStateCache::bindVAO(_vao);
    }
    glGenBuffers(1, &_vbo);
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(sizeof(DebugVertex) * _bufferCapacity), _buffer, GL_STREAM_DRAW);
    glEnableVertexAttribArray(GLProgram::VERTEX_ATTRIB_POSITION);
    glEnableVertexAttribArray(GLProgram::VERTEX_ATTRIB_COLOR);
    pointAttributes();
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    if (_vao) GLStateCache::bindVAO(0);
}

Physics3DDebugDrawer::~Physics3DDebugDrawer()
{
    std::free(_buffer);
    if (_vao) GLExtensions::deleteVertexArrays(1, &_vao);
    if (_vbo) glDeleteBuffers(1, &_vbo);
}

bool Physics3DDebugDrawer::ensureCapacity(int count)
{
    if (_bufferCount + count <= _bufferCapacity) return true;
    const int capacity = _bufferCapacity + std::max(_bufferCapacity, count);
    auto* grown = static_cast<DebugVertex*>(std::realloc(_buffer, sizeof(DebugVertex) * static_cast<size_t>(capacity)));
    // Without more room the line is dropped; the lines already held stay.
    if (!grown) return false;
    _buffer = grown;
    _bufferCapacity = capacity;
    return true;
}

void Physics3DDebugDrawer::drawLine(const btVector3& from, const btVector3& to, const btVector3& color)
{
    if (!ensureCapacity(2)) return;
    const DebugVertex ends[2] = {{{from.x(), from.y(), from.z()}, {color.x(), color.y(), color.z(), 1.0f}},
                                 {{to.x(), to.y(), to.z()}, {color.x(), color.y(), color.z(), 1.0f}}};
    _buffer[_bufferCount++] = ends[0];
    _buffer[_bufferCount++] = ends[1];
    _dirty = true;
}

void Physics3DDebugDrawer::drawContactPoint(const btVector3& PointOnB, const btVector3& normalOnB, btScalar distance,
                                            int lifeTime, const btVector3& color)
{
    (void)lifeTime;
    drawLine(PointOnB, PointOnB + normalOnB * distance, color);
}

void Physics3DDebugDrawer::reportErrorWarning(const char* warningString)
{
    (void)warningString;
}

void Physics3DDebugDrawer::draw3dText(const btVector3& location, const char* textString)
{
    (void)location, (void)textString;
}

void Physics3DDebugDrawer::draw(Renderer* renderer)
{
    if (!renderer) return;
    _customCommand.init(0.0f, Mat4::IDENTITY, 0);
    _customCommand.func = [this]() { onDraw(Mat4::IDENTITY, 0); };
    renderer->addCommand(&_customCommand);
}

void Physics3DDebugDrawer::onDraw(const Mat4& transform, uint32_t flags)
{
    (void)flags;
    if (!_program || !_vbo) return;
    _program->use();
    _program->setUniformsForBuiltins(transform);
    glEnable(GL_DEPTH_TEST);
    GLStateCache::blendFunc(_blendFunc.src, _blendFunc.dst);
    if (_dirty) {
        glBindBuffer(GL_ARRAY_BUFFER, _vbo);
        // The whole capacity, so the buffer object keeps the size it was made with as it grows.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(sizeof(DebugVertex) * _bufferCapacity), _buffer,
                     GL_STREAM_DRAW);
        _dirty = false;
    }
    if (_vao) {
        GLStateCache::bindVAO(_vao);
    } else {
        GLStateCache::enableVertexAttribs(GLStateCache::VERTEX_ATTRIB_FLAG_POSITION | GLStateCache::VERTEX_ATTRIB_FLAG_COLOR);
        glBindBuffer(GL_ARRAY_BUFFER, _vbo);
        pointAttributes();
    }
    glDrawArrays(GL_LINES, 0, _bufferCount);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    if (_vao) GLStateCache::bindVAO(0);
    if (Director* director = Director::getInstanceIfCreated()) {
        if (Renderer* renderer = director->getRenderer()) {
            renderer->addDrawCalls(1);
            renderer->addDrawnIndices(static_cast<uint64_t>(_bufferCount));
        }
    }
    glDisable(GL_DEPTH_TEST);
    if (RenderState::StateBlock* defaults = RenderState::StateBlock::getDefaultState()) defaults->setDepthTest(false);
}

} // namespace vexel
