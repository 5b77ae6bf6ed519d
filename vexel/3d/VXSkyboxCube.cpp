#include "vexel/3d/VXSkyboxCube.h"

#include "vexel/core/VXConfiguration.h"
#include "vexel/renderer/VXGLExtensions.h"
#include "vexel/renderer/VXGLProgram.h"
#include "vexel/renderer/VXGLProgramCache.h"
#include "vexel/renderer/VXGLProgramState.h"
#include "vexel/renderer/VXGLStateCache.h"
#include "vexel/renderer/VXRenderState.h"
#include "vexel/renderer/VXRenderer.h"
#include "vexel/scene/VXCamera.h"

namespace vexel {

namespace {

const GLfloat kCorners[8 * 3] = {
    1, -1, 1, 1, 1, 1, -1, 1, 1, -1, -1, 1, 1, -1, -1, 1, 1, -1, -1, 1, -1, -1, -1, -1,
};
const GLubyte kIndices[36] = {
    2, 1, 0, 3, 2, 0, 1, 5, 4, 1, 4, 0, 4, 5, 6, 4, 6, 7, 7, 6, 2, 7, 2, 3, 2, 6, 5, 2, 5, 1, 3, 0, 4, 3, 4, 7,
};
constexpr GLsizei kIndexCount = 36;
constexpr uint64_t kVertexCount = 8;

bool usesVertexArrays()
{
    return Configuration::getInstance()->supportsShareableVAO();
}

} // namespace

void SkyboxCube::build(GLProgramState* state)
{
    const bool withVertexArray = usesVertexArrays();
    _vertexArray = 0;
    if (withVertexArray) {
        GLExtensions::genVertexArrays(1, &_vertexArray);
        GLStateCache::bindVAO(_vertexArray);
    }
    glGenBuffers(1, &_vertexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, sizeof(kCorners), kCorners, GL_STATIC_DRAW);
    glGenBuffers(1, &_indexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof(kIndices), kIndices, GL_STATIC_DRAW);
    if (withVertexArray) {
        glEnableVertexAttribArray(0);
        if (state) state->applyAttributes(false);
        GLStateCache::bindVAO(0);
    }
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    if (!withVertexArray) glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}

void SkyboxCube::destroy()
{
    if (_vertexBuffer) glDeleteBuffers(1, &_vertexBuffer);
    if (_indexBuffer) glDeleteBuffers(1, &_indexBuffer);
    _vertexBuffer = _indexBuffer = 0;
    if (_vertexArray) {
        GLStateCache::bindVAO(0);
        GLExtensions::deleteVertexArrays(1, &_vertexArray);
        _vertexArray = 0;
    }
}

void SkyboxCube::draw(Renderer* renderer) const
{
    if (!isBuilt()) return;
    // A cube built without a vertex array object (or with one the configuration no longer allows)
    // is set up here from its buffers.
    const bool withVertexArray = _vertexArray != 0 && usesVertexArrays();
    if (withVertexArray) {
        GLStateCache::bindVAO(_vertexArray);
    } else {
        GLStateCache::enableVertexAttribs(GLStateCache::VERTEX_ATTRIB_FLAG_POSITION);
        glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 3 * sizeof(GLfloat), nullptr);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
    }
    glDrawElements(GL_TRIANGLES, kIndexCount, GL_UNSIGNED_BYTE, nullptr);
    if (withVertexArray) {
        GLStateCache::bindVAO(0);
    } else {
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    }
    if (renderer) {
        renderer->addDrawCalls(1);
        renderer->addDrawnIndices(kVertexCount);
    }
}

void SkyboxCube::applyDrawState(GLenum depthFunction, bool writeDepth)
{
    RenderState::StateBlock* defaults = RenderState::StateBlock::getDefaultState();
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(depthFunction);
    if (writeDepth) glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);
    if (!defaults) return;
    defaults->setDepthTest(true);
    defaults->setDepthFunction(depthFunction);
    if (writeDepth) defaults->setDepthWrite(true);
    defaults->setCullFace(true);
    defaults->setCullFaceSide(GL_BACK);
    defaults->setBlend(false);
}

GLProgramState* SkyboxCube::createProgramState()
{
    GLProgramCache* cache = GLProgramCache::getInstance();
    GLProgram* program = cache ? cache->getGLProgram(GLProgram::SHADER_3D_SKYBOX) : nullptr;
    GLProgramState* state = program ? GLProgramState::create(program) : nullptr;
    if (state) {
        state->setVertexAttribPointer(GLProgram::ATTRIBUTE_NAME_POSITION, 3, GL_FLOAT, GL_FALSE, 3 * sizeof(GLfloat),
                                      nullptr);
    }
    return state;
}

Mat4 SkyboxCube::cameraRotation(const Camera* camera)
{
    Mat4 rotation = camera->getNodeToWorldTransform();
    rotation.m[12] = rotation.m[13] = rotation.m[14] = 0.0f;
    return rotation;
}

} // namespace vexel
