#include "vexel/3d/VXCameraBackgroundBrush.h"

#include <GLES2/gl2.h>

#include <new>

#include "vexel/core/VXDirector.h"
#include "vexel/renderer/VXGLProgram.h"
#include "vexel/renderer/VXGLProgramCache.h"
#include "vexel/renderer/VXGLStateCache.h"
#include "vexel/renderer/VXRenderer.h"

namespace vexel {

CameraBackgroundBrush* CameraBackgroundBrush::createNoneBrush()
{
    return createAutoreleased(new (std::nothrow) CameraBackgroundBrush(),
                              [](CameraBackgroundBrush* brush) { return brush->init(); });
}

CameraBackgroundDepthBrush* CameraBackgroundBrush::createDepthBrush(float depth)
{
    return CameraBackgroundDepthBrush::create(depth);
}

CameraBackgroundDepthBrush* CameraBackgroundDepthBrush::create(float depth)
{
    auto* brush = new (std::nothrow) CameraBackgroundDepthBrush();
    if (brush) brush->_depth = depth;
    return createAutoreleased(brush, [](CameraBackgroundDepthBrush* made) { return made->init(); });
}

CameraBackgroundDepthBrush::~CameraBackgroundDepthBrush()
{
    VX_SAFE_RELEASE_NULL(_program);
}

// The program is looked up when the brush first draws: cameras can be made before the GL view.
bool CameraBackgroundDepthBrush::init()
{
    return true;
}

void CameraBackgroundDepthBrush::drawBackground(Camera* camera)
{
    (void)camera;
    // Without a view there is no surface, and no GL context to build the program in.
    Director* director = Director::getInstanceIfCreated();
    if (!director || !director->getOpenGLView()) return;
    if (!_program) {
        GLProgram* program = GLProgramCache::getInstance()->getGLProgram(GLProgram::SHADER_CAMERA_CLEAR);
        if (!program) return;
        program->retain();
        _program = program;
        _depthLocation = _program->getUniformLocation("depth");
    }

    GLboolean depthTest = glIsEnabled(GL_DEPTH_TEST);
    GLboolean depthWrite = GL_TRUE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrite);
    GLint depthFunc = GL_LESS;
    glGetIntegerv(GL_DEPTH_FUNC, &depthFunc);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_ALWAYS);
    glDepthMask(GL_TRUE);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);

    // Clip space: the viewport the camera applied decides which pixels this covers.
    static const GLfloat corners[] = {-1.0f, -1.0f, 0.0f, 1.0f, -1.0f, 0.0f, -1.0f, 1.0f, 0.0f, 1.0f, 1.0f, 0.0f};
    _program->use();
    _program->setUniformLocationWith1f(_depthLocation, _depth);
    GLStateCache::enableVertexAttribs(GLStateCache::VERTEX_ATTRIB_FLAG_POSITION);
    GLStateCache::bindVAO(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glVertexAttribPointer(GLProgram::VERTEX_ATTRIB_POSITION, 3, GL_FLOAT, GL_FALSE, 0, corners);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    if (Renderer* renderer = director->getRenderer()) {
        renderer->addDrawCalls(1);
        renderer->addDrawnIndices(4);
    }

    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(depthWrite);
    glDepthFunc(static_cast<GLenum>(depthFunc));
    if (depthTest) {
        glEnable(GL_DEPTH_TEST);
    } else {
        glDisable(GL_DEPTH_TEST);
    }
}

} // namespace vexel
