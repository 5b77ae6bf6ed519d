#include "vexel/renderer/VXStencilState.h"

#include "vexel/core/VXDirector.h"
#include "vexel/renderer/VXGLProgram.h"
#include "vexel/renderer/VXGLProgramCache.h"
#include "vexel/renderer/VXGLStateCache.h"
#include "vexel/renderer/VXRenderState.h"
#include "vexel/renderer/VXRenderer.h"

namespace vexel {

namespace {

void setDefaultDepthWrite(bool enabled)
{
    if (RenderState::StateBlock* block = RenderState::StateBlock::getDefaultState()) block->setDepthWrite(enabled);
}

} // namespace

void StencilState::saveAndStopDepthWrites()
{
    glGetBooleanv(GL_STENCIL_TEST, &enabled);
    GLint value = 0;
    glGetIntegerv(GL_STENCIL_WRITEMASK, &value);
    writeMask = static_cast<GLuint>(value);
    glGetIntegerv(GL_STENCIL_FUNC, &value);
    func = static_cast<GLenum>(value);
    glGetIntegerv(GL_STENCIL_REF, &ref);
    glGetIntegerv(GL_STENCIL_VALUE_MASK, &value);
    valueMask = static_cast<GLuint>(value);
    glGetIntegerv(GL_STENCIL_FAIL, &value);
    fail = static_cast<GLenum>(value);
    glGetIntegerv(GL_STENCIL_PASS_DEPTH_FAIL, &value);
    passDepthFail = static_cast<GLenum>(value);
    glGetIntegerv(GL_STENCIL_PASS_DEPTH_PASS, &value);
    passDepthPass = static_cast<GLenum>(value);

    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWriteMask);
    glDepthMask(GL_FALSE);
    setDefaultDepthWrite(false);
}

void StencilState::restoreDepthWrite() const
{
    glDepthMask(depthWriteMask);
    setDefaultDepthWrite(depthWriteMask != GL_FALSE);
}

void StencilState::restoreTest() const
{
    glStencilFunc(func, ref, valueMask);
    glStencilOp(fail, passDepthFail, passDepthPass);
    glStencilMask(writeMask);
    if (!enabled) glDisable(GL_STENCIL_TEST);
}

void StencilState::drawFullScreenQuad(Director* director)
{
    director->pushMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW);
    director->loadIdentityMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW);
    director->pushMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_PROJECTION);
    director->loadIdentityMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_PROJECTION);

    static const GLfloat kScreenCorners[] = {-1, -1, 1, -1, 1, 1, -1, 1};
    if (GLProgram* program = GLProgramCache::getInstance()->getGLProgram(GLProgram::SHADER_NAME_POSITION_U_COLOR)) {
        const GLint colorLocation = program->getUniformLocation("u_color");
        const GLfloat white[] = {1, 1, 1, 1};
        program->use();
        program->setUniformsForBuiltins();
        program->setUniformLocationWith4fv(colorLocation, white, 1);
        GLStateCache::bindVAO(0);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        GLStateCache::enableVertexAttribs(GLStateCache::VERTEX_ATTRIB_FLAG_POSITION);
        glVertexAttribPointer(GLProgram::VERTEX_ATTRIB_POSITION, 2, GL_FLOAT, GL_FALSE, 0, kScreenCorners);
        glDrawArrays(GL_TRIANGLE_FAN, 0, 4);
        if (Renderer* renderer = director->getRenderer()) {
            renderer->addDrawCalls(1);
            renderer->addDrawnIndices(4);
        }
    }

    director->popMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_PROJECTION);
    director->popMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW);
}

} // namespace vexel
