#include "extensions/particle3d/VXPUParticle3DEntityRender.h"

#include <algorithm>
#include <cstddef>

#include "extensions/particle3d/VXPUParticleSystem3D.h"
#include "vexel/core/VXDirector.h"
#include "vexel/core/VXLog.h"
#include "vexel/renderer/VXGLProgram.h"
#include "vexel/renderer/VXGLProgramCache.h"
#include "vexel/renderer/VXGLProgramState.h"
#include "vexel/renderer/VXMeshCommand.h"
#include "vexel/renderer/VXRenderer.h"
#include "vexel/renderer/VXTexture2D.h"
#include "vexel/renderer/VXTextureCache.h"
#include "vexel/renderer/VXVertexIndexBuffer.h"
#include "vexel/scene/VXCamera.h"

namespace vexel {

PUParticle3DEntityRender::PUParticle3DEntityRender(bool ignoresRotationOffset) : PURender(ignoresRotationOffset)
{
    _drawStateBlock = RenderState::StateBlock::create();
    if (!_drawStateBlock) return;
    _drawStateBlock->retain();
    _drawStateBlock->setCullFace(false);
    _drawStateBlock->setCullFaceSide(GL_BACK);
    _drawStateBlock->setDepthTest(false);
    _drawStateBlock->setDepthWrite(false);
    _drawStateBlock->setBlend(true);
}

PUParticle3DEntityRender::~PUParticle3DEntityRender()
{
    delete _meshCommand;
    if (_drawStateBlock) _drawStateBlock->release();
    if (_programState) _programState->release();
    if (_vertexBuffer) _vertexBuffer->release();
    if (_indexBuffer) _indexBuffer->release();
}

bool PUParticle3DEntityRender::setupDrawResources(const std::string& textureFile)
{
    const char* programName = GLProgram::SHADER_3D_PARTICLE_COLOR;
    if (!textureFile.empty()) {
        Director* director = Director::getInstance();
        TextureCache* cache = director ? director->getTextureCache() : nullptr;
        Texture2D* texture = cache ? cache->addImage(textureFile) : nullptr;
        if (texture) {
            _texture = texture;
            _textureFile = textureFile;
            programName = GLProgram::SHADER_3D_PARTICLE_TEXTURE;
        }
    }
    GLProgramCache* programs = GLProgramCache::getInstance();
    GLProgram* program = programs ? programs->getGLProgram(programName) : nullptr;
    if (_programState) _programState->release();
    _programState = program ? GLProgramState::create(program) : nullptr;
    if (_programState) {
        _programState->retain();
        const GLsizei stride = sizeof(PUParticleVertex);
        _programState->setVertexAttribPointer(GLProgram::ATTRIBUTE_NAME_POSITION, 3, GL_FLOAT, GL_FALSE, stride,
                                              reinterpret_cast<GLvoid*>(offsetof(PUParticleVertex, position)));
        _programState->setVertexAttribPointer(GLProgram::ATTRIBUTE_NAME_TEX_COORD, 2, GL_FLOAT, GL_FALSE, stride,
                                              reinterpret_cast<GLvoid*>(offsetof(PUParticleVertex, texCoord)));
        _programState->setVertexAttribPointer(GLProgram::ATTRIBUTE_NAME_COLOR, 4, GL_FLOAT, GL_FALSE, stride,
                                              reinterpret_cast<GLvoid*>(offsetof(PUParticleVertex, color)));
    }
    if (!_meshCommand) _meshCommand = new MeshCommand();
    _meshCommand->setTransparent(true);
    _meshCommand->setSkipBatching(true);
    if (_drawStateBlock) {
        _drawStateBlock->setDepthTest(_depthTest);
        _drawStateBlock->setDepthWrite(_depthWrite);
        _drawStateBlock->setCullFaceSide(GL_BACK);
        _drawStateBlock->setCullFace(true);
    }
    return true;
}

unsigned PUParticle3DEntityRender::meshCapacity(ParticleSystem3D* system, unsigned limit)
{
    const unsigned quota = system ? system->getParticleQuota() : 0;
    if (quota <= limit) return quota;
    if (!_capacityLogged) {
        _capacityLogged = true;
        log("PUParticle3DEntityRender: a quota of %u is above the %u particles this render can draw; the rest are "
            "not drawn",
            quota, limit);
    }
    return limit;
}

bool PUParticle3DEntityRender::makeBuffers(unsigned vertexCount, unsigned indexCount)
{
    if (_vertexBuffer && _indexBuffer) return true;
    if (!_vertexBuffer) {
        _vertexBuffer = VertexBuffer::create(sizeof(PUParticleVertex), static_cast<int>(vertexCount), GL_DYNAMIC_DRAW);
        if (_vertexBuffer) _vertexBuffer->retain();
    }
    if (!_indexBuffer) {
        _indexBuffer =
            IndexBuffer::create(IndexBuffer::IndexType::INDEX_16_BIT, static_cast<int>(indexCount), GL_DYNAMIC_DRAW);
        if (_indexBuffer) _indexBuffer->retain();
    }
    return _vertexBuffer && _indexBuffer;
}

PUParticle3DPool* PUParticle3DEntityRender::beginMesh(ParticleSystem3D* system, unsigned limit, unsigned verticesEach,
                                                     unsigned indicesEach, size_t* count)
{
    auto* technique = dynamic_cast<PUParticleSystem3D*>(system);
    if (!_visible || !technique) return nullptr;
    PUParticle3DPool& pool = technique->getPUParticlePool();
    if (pool.empty()) return nullptr;
    const unsigned capacity = meshCapacity(system, limit);
    if (capacity == 0) return nullptr;
    if (!hasBuffers()) {
        if (!makeBuffers(capacity * verticesEach, capacity * indicesEach)) return nullptr;
        prepareMesh(static_cast<unsigned short>(capacity));
    }
    *count = std::min<size_t>(pool.activeCount(), capacity);
    return &pool;
}

void PUParticle3DEntityRender::drawMesh(Renderer* renderer, const Mat4& transform, const BlendFunc& blendFunc,
                                        size_t vertexCount, size_t indexCount)
{
    if (vertexCount == 0 || indexCount == 0 || !_meshCommand || !_programState || !hasBuffers()) return;
    _vertexBuffer->updateVertices(_vertices.data(), static_cast<int>(vertexCount), 0);
    _indexBuffer->updateIndices(_indices.data(), static_cast<int>(indexCount), 0);
    if (_drawStateBlock) {
        _drawStateBlock->setBlendSrc(blendFunc.src);
        _drawStateBlock->setBlendDst(blendFunc.dst);
    }
    const GLuint textureName = _texture ? _texture->getName() : 0;
    _meshCommand->init(0, textureName, _programState, _drawStateBlock, _vertexBuffer->getVBO(), _indexBuffer->getVBO(),
                       GL_TRIANGLES, GL_UNSIGNED_SHORT, static_cast<int64_t>(indexCount), transform,
                       RenderCommand::FLAGS_RENDER_AS_3D);
    _meshCommand->setTransparent(true);
    _meshCommand->setSkipBatching(true);
    _programState->setUniformVec4("u_color", Vec4(1, 1, 1, 1));
    if (renderer) renderer->addCommand(_meshCommand);
}

void PUParticle3DEntityRender::visitingCameraAxes(Vec3* right, Vec3* up, Vec3* back)
{
    Camera* camera = Camera::getVisitingCamera();
    if (!camera) {
        *right = Vec3(1, 0, 0);
        *up = Vec3(0, 1, 0);
        *back = Vec3(0, 0, 1);
        return;
    }
    const Mat4 world = camera->getNodeToWorldTransform();
    *right = Vec3(world.m[0], world.m[1], world.m[2]);
    *up = Vec3(world.m[4], world.m[5], world.m[6]);
    *back = Vec3(world.m[8], world.m[9], world.m[10]);
}

Vec3 PUParticle3DEntityRender::visitingCameraBack()
{
    Vec3 right, up, back;
    visitingCameraAxes(&right, &up, &back);
    return back.getNormalized();
}

Vec2 PUParticle3DEntityRender::turnedTexCoord(const Mat4& turn, float u, float v)
{
    Vec3 uv;
    turn.transformVector(Vec3(u, v, 0), &uv);
    return Vec2(uv.x, uv.y);
}

} // namespace vexel
